/*
 * Paints a row of stars by swapping sprites, in one round or in two, and skips empty references.
 * In the two-round variant Select checks and records the index, then OnSelected paints it.
 */
#include "gameui/presentation/StationMissionGradeVisualizer.h"

namespace VantrelPuzzle {

void StationMissionGradeVisualizer::OnSelected(int index) {
  for (size_t i = 0; i < selectObjects.size(); ++i)
    if (Engine::Image* star = selectObjects[i].Get())
      star->sprite = static_cast<int>(i) <= index ? gradeStar : emptyStar;
}

void StationMissionGradeVisualizer2::Select(int index) {
  if (index < 0 || index >= 2 * static_cast<int>(selectObjects.size())) return;
  SelectedIndex = index;
  OnSelected(index);
}

void StationMissionGradeVisualizer2::OnSelected(int index) {
  _isOver = index >= OverBoundary;
  // Index 12 gives 2: stars 0 to 2 take the over sprite, the others the in-boundary one.
  const int m = index % OverBoundary;
  for (size_t i = 0; i < selectObjects.size(); ++i) {
    Engine::Image* star = selectObjects[i].Get();
    if (!star) continue;
    const bool lit = static_cast<int>(i) <= m;
    if (_isOver)
      star->sprite = lit ? boundaryOverStar : inBoundaryStar;
    else
      star->sprite = lit ? inBoundaryStar : emptyStar;
  }
}

}  // namespace VantrelPuzzle
