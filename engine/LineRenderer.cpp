/*
 * Stores a line's points behind bounds checks, so a rejected write is not counted either.
 */
#include "engine/LineRenderer.h"

namespace Engine {

// A negative count empties the line instead of wrapping to a huge size_t.
void LineRenderer::SetPositionCount(int count) { points_.resize(count > 0 ? static_cast<size_t>(count) : 0u); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) return;
  points_[static_cast<size_t>(index)] = position;
  ++writes_;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<size_t>(index)];
}

}  // namespace Engine
