#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::InGameUI {

// A plain win or lose panel with a retry (the battle's scene again) and an exit.
class BattleEnd : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, BattleEnd)
  ENGINE_COMPONENT(BattleEnd)

  Engine::Ref<Engine::GameObject> win;
  Engine::Ref<Engine::GameObject> lose;

  void ShowWin();
  void ShowLose();
  // A test battle is not reloaded.
  void OnRetryButton();
  void OnExitButton();

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::InGameUI
