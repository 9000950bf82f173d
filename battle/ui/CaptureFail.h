#pragma once
#include <nlohmann/json_fwd.hpp>

#include "battle/modes/BaseBattleMode.h"
#include "battle/ui/FullScreenRenderTargetUI.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Battle {

// The defeat window of capture and stage battles. Each button closes it with
// the next loading screen and leaves the battle for its place; the back key
// is the exit button.
class CaptureFail : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CaptureFail)
  ENGINE_COMPONENT(CaptureFail)

  Engine::Ref<FullScreenRenderTargetUI> fullScreenRenderTarget;

  // The battle world behind the window and the dialogue trigger "열림_탐색_결과팝업".
  void OnOpen() override;
  void OnExitButton();
  void ClickCharacterGrowth();
  void ClickCharacterGacha();
  bool OnBackButton() override;

  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Leave(BattleExitType exitType);
};

}  // namespace VantrelPuzzle::Battle
