#pragma once
#include "engine/Ref.h"
#include "engine/anim/Animator.h"

namespace VantrelPuzzle::GameItem {

class CharacterBase;

// The animation-state behaviour of the attack loop: tells the controller of
// the animator's model to set its next attack. States name it "NextAnimationBehaviour".
class NextAnimationBehaviour : public Engine::StateMachineBehaviour {
 public:
  static constexpr const char* Name = "NextAnimationBehaviour";
  // Safe to call more than once.
  static void Register();
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  // The character among the animator's parents, found on state entry.
  Engine::Ref<CharacterBase> ownerChracter;
};

}  // namespace VantrelPuzzle::GameItem
