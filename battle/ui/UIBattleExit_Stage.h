#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "battle/modes/StageConditions.h"
#include "data/StageTable.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Battle {

// The pause window of a stage battle: the stage's clear conditions, resume,
// and exit through the give-up confirmation (UIBattleExit). Closing resumes
// the game unless the exit was confirmed; then _onExit runs instead.
class UIBattleExit_Stage : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, UIBattleExit_Stage)
  ENGINE_COMPONENT(UIBattleExit_Stage)

  Engine::Ref<StageClearConditionInfo> stageClearCondition;
  // Run when the window closes after a confirmed exit; may be cleared.
  std::function<void()> _onExit;
  bool _isExiting = false;

  // The window shows the battle's stage from its creation; the mode may set another.
  void Awake() override;
  void SetStageInfo(const Data::StageData& stageData);
  void SetExitCallback(std::function<void()> exitCallback) { _onExit = std::move(exitCallback); }
  void ClickResumeGame();
  // Opens the confirmation with the stage's give-up text.
  void ClickExitGame();
  // The confirmation's exit: close without resuming.
  void ExitStep();
  void OnClose() override;

  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Battle
