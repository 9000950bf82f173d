/*
 * Runs the stage's pause window, where _isExiting decides what closing does. The exit button only
 * opens a confirmation; when that closes with exit chosen, its callback reaches ExitStep, which
 * closes this window too. OnClose then either resumes the battle or runs the exit callback.
 */
#include "battle/ui/UIBattleExit_Stage.h"

#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/UIBattleExit.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "framework/ui/UIManager.h"

namespace VantrelPuzzle::Battle {

void UIBattleExit_Stage::Awake() {
  // Without a stage in the battle info the conditions are left as built.
  if (const auto& stage = BattleInfo::Instance().StageBattleData) SetStageInfo(*stage);
}

void UIBattleExit_Stage::SetStageInfo(const Data::StageData& stageData) {
  if (auto* info = stageClearCondition.Get()) info->SetStageInfo(stageData);
}

void UIBattleExit_Stage::ClickResumeGame() {
  _isExiting = false;
  Close();
}

void UIBattleExit_Stage::ClickExitGame() {
  auto* ui = Drovane::UIManager::Instance();
  if (!ui) return;
  // The confirmation may outlive this window, so its callback holds a Ref and checks it rather
  // than capturing this.
  Engine::Ref<UIBattleExit_Stage> self(this);
  ui->Show<UIBattleExit>([self](UIBattleExit* confirm) {
    if (Engine::Text* desc = confirm->desc.Get())
      desc->SetText(Localization::GetLocalString("Battle/GiveUpBattleDesc_Stage"));
    confirm->SetCallback(
        [self] {
          if (UIBattleExit_Stage* stage = self.Get()) stage->ExitStep();
        },
        nullptr);
  });
}

void UIBattleExit_Stage::ExitStep() {
  // Set before Close, because OnClose reads it to choose between resuming and leaving.
  _isExiting = true;
  Close();
}

void UIBattleExit_Stage::OnClose() {
  BaseUI::OnClose();
  if (!_isExiting) {
    BattleWindows::ResumeGame();
    return;
  }
  // A copy, so the callback may replace or clear _onExit while it runs.
  std::function<void()> callback = _onExit;
  if (callback) callback();
}

Drovane::BaseUI* UIBattleExit_Stage::Build(Engine::GameObject* go, const nlohmann::json&) {
  auto* window = go->AddComponent<UIBattleExit_Stage>();
  window->stageClearCondition = StageClearConditionInfo::Build(go, "StageClearCondition");
  return window;
}

void UIBattleExit_Stage::RemapReferences(const Engine::CloneMap& map) { map.Remap(stageClearCondition); }

}  // namespace VantrelPuzzle::Battle
