/*
 * Polls the animator once per frame in two stages: first until the trigger has been consumed, then
 * until the state current at that moment finishes or is left. Both stages add unscaled time to the
 * same counter, so slowing the time scale does not stretch the limit.
 */
#include "story/facility/AnimationWait.h"

#include "engine/Time.h"
#include "engine/anim/Animator.h"

namespace VantrelPuzzle::Dialogue::Facility {

namespace {

bool Playing(const Engine::Animator* a) { return a && a->isActiveAndEnabled() && a->runtimeAnimatorController(); }

}  // namespace

Engine::Routine WaitForTriggeredAnimation(Engine::Ref<Engine::Animator> animator, std::string trigger,
                                          float limitSeconds) {
  constexpr int kTriggerFrames = 4;
  float waited = 0.0f;
  for (int frame = 0; Playing(animator.Get()) && animator->IsTriggerSet(trigger); ++frame) {
    // With the trigger still set on frame 4, after four yields, no transition has taken it.
    if (frame >= kTriggerFrames) co_return;
    co_yield nullptr;
    waited += Engine::Time::unscaledDeltaTime();
  }
  // A state that ends by moving on to the next one has played too.
  const int entered = Playing(animator.Get()) ? animator->GetCurrentAnimatorStateInfo(0).shortNameHash : 0;
  while (Playing(animator.Get()) && waited < limitSeconds) {
    const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.shortNameHash != entered || info.normalizedTime >= 1.0f || info.length <= 0.0f) co_return;
    co_yield nullptr;
    waited += Engine::Time::unscaledDeltaTime();
  }
}

}  // namespace VantrelPuzzle::Dialogue::Facility
