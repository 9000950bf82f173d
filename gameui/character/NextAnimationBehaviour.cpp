/*
 * Steps a model's attack animation each time a state with this behaviour is entered. Register
 * hands the engine a factory that makes a new instance per call, so ownerChracter is not shared.
 */
#include "gameui/character/NextAnimationBehaviour.h"

#include <memory>

#include "framework/core/Utils.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle::GameItem {

void NextAnimationBehaviour::Register() {
  Engine::StateMachineBehaviour::Register(Name, [] { return std::make_unique<NextAnimationBehaviour>(); });
}

void NextAnimationBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  ownerChracter = animator.gameObject()->GetComponentInParent<CharacterBase>();
  CharacterAnimationController* controller = nullptr;
  // Stays null when the owner has no controller assigned, and the lookup below then covers that
  // case too.
  if (CharacterBase* owner = ownerChracter.Get()) controller = owner->animationController.Get();
  // A model without a character above it (a preview model) still steps its own controller.
  if (!controller) controller = Drovane::Utils::FindComponent<CharacterAnimationController>(&animator);
  if (controller) controller->AnimateNext();
}

}  // namespace VantrelPuzzle::GameItem
