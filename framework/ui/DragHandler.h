#pragma once
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Signal.h"

namespace VantrelPuzzle::UI {

// Raises its event on every drag step that has gone more than `dragDistance`
// pixels in its direction from where the drag began.
class DragHandler : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
 public:
  ENGINE_COMPONENT(DragHandler)

  enum class DragType : int { Vertical_up = 0, Vertical_down = 1, Horizontal_left = 2, Horizontal_right = 3 };
  using DragEvent = Engine::Signal<>;

  DragType dragType = DragType::Vertical_up;
  float dragDistance = 0.1f;

  DragEvent& OnDragEvent() { return onDragEvent; }

  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;

 private:
  DragEvent onDragEvent;
  bool _isDragging = false;
  Engine::Vector2 _dragStartPosition;
};

}  // namespace VantrelPuzzle::UI
