#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "PellowRecords.h"
#include "battle/modes/BaseBattleMode.h"
#include "engine/Ref.h"

namespace VantrelPuzzle::Battle {

class StageResultUI;

// A story stage: three clear conditions, a star for each met on a win; a won
// stage with a star reports to the server, a lost one reports nothing.
class BattleMode_Stage : public BaseBattleMode {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleMode_Stage)
  ENGINE_COMPONENT(BattleMode_Stage)

  Engine::Task<> Load() override;
  void OnBattleEvent(BattleEventType battleEvent, const std::any& eventParam = {}) override;
  Engine::Task<> PlayEndBattleAsync(bool userWin) override;

  const std::vector<uint8_t>& ClearConditionResult() const { return _clearConditionResult; }
  const std::optional<std::vector<PellowBase::SimpleRewardItem>>& InitRewards() const { return _initRewards; }
  const std::optional<std::vector<PellowBase::SimpleRewardItem>>& PerfectRewards() const { return _perfectRewards; }

 private:
  void _SendStageEnd(bool win);
  // The won battle judged on the stage's three conditions, into _clearConditionResult.
  void _CalcStageClearConditions();
  void _OnEndStageAnswer(const PellowBase::StageData& stageData,
                         const std::vector<PellowBase::SimpleRewardItem>& initRewards,
                         const std::optional<std::vector<PellowBase::SimpleRewardItem>>& perfectRewards);
  void _ApplyResultWindow();
  void _OnWinCutsceneEnd();
  void _OnLoseCutsceneEnd();

  std::vector<uint8_t> _clearConditionResult;
  std::optional<std::vector<PellowBase::SimpleRewardItem>> _initRewards;
  std::optional<std::vector<PellowBase::SimpleRewardItem>> _perfectRewards;
  Engine::Ref<StageResultUI> _resultUI;
};

}  // namespace VantrelPuzzle::Battle
