/*
 * Looks up the owner's animator anew for each call, so nothing is cached and a null owner or a
 * missing animator turns triggers into no-ops.
 */
#include "story/facility/AnimatorMonitor.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "story/facility/AnimationWait.h"

namespace VantrelPuzzle::Dialogue::Facility {

AnimatorMonitor::AnimatorMonitor(Engine::GameObject* owner) : _owner(owner) {}

Engine::Animator* AnimatorMonitor::_Animator() const {
  Engine::GameObject* go = _owner.Get();
  return go ? go->GetComponent<Engine::Animator>() : nullptr;
}

void AnimatorMonitor::SetTrigger(const std::string& trigger) {
  if (Engine::Animator* a = _Animator()) a->SetTrigger(trigger);
}

bool AnimatorMonitor::CanWait() const {
  const Engine::Animator* a = _Animator();
  // The same test `WaitForTriggeredAnimation` makes before each step; the two must stay in
  // agreement.
  return a && a->isActiveAndEnabled() && a->runtimeAnimatorController();
}

Engine::Routine AnimatorMonitor::WaitForTrigger(const std::string& trigger) const {
  return WaitForTriggeredAnimation(_Animator(), trigger);
}

}  // namespace VantrelPuzzle::Dialogue::Facility
