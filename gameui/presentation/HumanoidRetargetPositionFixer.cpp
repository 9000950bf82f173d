/*
 * Multiplies the hips' local position by adjustmentValue whenever it differs from the value last
 * stored. UpdateType chooses which of the two frame callbacks does this, so it runs at most once a
 * frame.
 */
#include "gameui/presentation/HumanoidRetargetPositionFixer.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle {

void HumanoidRetargetPositionFixer::OnEnable() {
  _modelTarget = transform()->parent();
  _dirty = false;
}

void HumanoidRetargetPositionFixer::Update() {
  if (updateType == UpdateType::Update) _Fix();
}

void HumanoidRetargetPositionFixer::LateUpdate() {
  if (updateType == UpdateType::LateUpdate) _Fix();
}

void HumanoidRetargetPositionFixer::_Fix() {
  Engine::Transform* hips = animationHipsTarget.Get();
  if (_stop || !hips || !_modelTarget) return;
  const Engine::Vector3 now = hips->localPosition();
  // The first pass after enabling only records the position, so scaling starts with the next
  // change.
  if (!_dirty) {
    _animationHipsTargetLocalPositionOld = now;
    _dirty = true;
  }
  // Unchanged since the last scaling: the animation has not moved the hips.
  if (now.x == _animationHipsTargetLocalPositionOld.x && now.y == _animationHipsTargetLocalPositionOld.y &&
      now.z == _animationHipsTargetLocalPositionOld.z)
    return;
  const Engine::Vector3 scaled = now * adjustmentValue;
  hips->SetLocalPosition(scaled);
  // Stores the scaled value, not the animated one. With a factor of 0.5, a y of 1.2 becomes 0.6;
  // finding 0.6 next frame means nothing new was written, so it is not halved again.
  _animationHipsTargetLocalPositionOld = scaled;
}

void HumanoidRetargetPositionFixer::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(animationHipsTarget);
  map.Remap(_modelTarget);
}

}  // namespace VantrelPuzzle
