/*
 * Lets an animator state advance the character's animation: on entry, OnStateEnter looks for a
 * CharacterAnimationController through the animator and calls AnimateNext, or does nothing when
 * none is found.
 */
#include "character/NextAnimationBehaviour.h"

#include <memory>

#include "character/CharacterAnimationController.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::GameItem {

void NextAnimationBehaviour::Register() {
  Engine::StateMachineBehaviour::Register(Name, [] { return std::make_unique<NextAnimationBehaviour>(); });
}

void NextAnimationBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  if (auto* controller = Drovane::Utils::FindComponent<CharacterAnimationController>(&animator))
    controller->AnimateNext();
}

}  // namespace VantrelPuzzle::GameItem
