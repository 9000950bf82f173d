/*
 * Measures a drag along one chosen direction, always from its starting point rather than from the
 * last step.
 */
#include "framework/ui/DragHandler.h"

namespace VantrelPuzzle::UI {

void DragHandler::OnBeginDrag(Engine::PointerEventData& data) {
  _isDragging = true;
  _dragStartPosition = data.position;
}

void DragHandler::OnDrag(Engine::PointerEventData& data) {
  if (!_isDragging) return;
  const Engine::Vector2 d = data.position - _dragStartPosition;
  float distance = 0.0f;
  // The sign makes the chosen direction positive: for Vertical_down, going from y 300 to 250 gives
  // 50, and moving up gives a negative distance that can't pass a positive threshold.
  switch (dragType) {
    case DragType::Vertical_up:
      distance = d.y;
      break;
    case DragType::Vertical_down:
      distance = -d.y;
      break;
    case DragType::Horizontal_left:
      distance = -d.x;
      break;
    case DragType::Horizontal_right:
      distance = d.x;
      break;
  }
  if (distance > dragDistance) onDragEvent.Invoke();
}

void DragHandler::OnEndDrag(Engine::PointerEventData& data) {
  (void)data;
  _isDragging = false;
}

}  // namespace VantrelPuzzle::UI
