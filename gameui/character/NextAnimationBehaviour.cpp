#include "gameui/character/NextAnimationBehaviour.h"

#include <memory>

#include "framework/core/Utils.h"
#include "gameui/character/CharacterAnimationController.h"

namespace VantrelPuzzle::GameItem {

void NextAnimationBehaviour::Register() {
  Engine::StateMachineBehaviour::Register(Name, [] { return std::make_unique<NextAnimationBehaviour>(); });
}

void NextAnimationBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  if (auto* controller = Drovane::Utils::FindComponent<CharacterAnimationController>(&animator))
    controller->AnimateNext();
}

}  // namespace VantrelPuzzle::GameItem
