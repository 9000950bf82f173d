/*
 * Hides a target object on enable and reveals it when the matching animation event arrives.
 */
#include "story/timeline/AnimationEvent_ActiveObject.h"

#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle {

void AnimationEvent_ActiveObject::OnEnable() { Drovane::Utils::SetObjectActive(target, false); }

void AnimationEvent_ActiveObject::ShowTarget() {
  // Activated before the signal is raised, so listeners run after the target was switched on.
  Drovane::Utils::SetObjectActive(target, true);
  activeEvent.Invoke();
}

void AnimationEvent_ActiveObject::OnAnimationEvent(const Engine::AnimationEvent& event) {
  if (event.functionName == "ShowTarget") ShowTarget();
}

void AnimationEvent_ActiveObject::RemapReferences(const Engine::CloneMap& map) { map.Remap(target); }

}  // namespace VantrelPuzzle
