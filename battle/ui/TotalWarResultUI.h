#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "battle/ui/TotalWarResultUIPoint.h"
#include "battle/ui/TotalWarResultUIRank.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "gameui/item/RewardViewer.h"

namespace VantrelPuzzle::InGameUI {

// The total-war result window: reports the battle to the server (4905), then
// shows the new rank, counts up the points and adds the rewards one by one.
// An error answer shows the window without the server's values; both exits
// stay. Steps that matter to tests are kept as triggers and the end state.
class TotalWarResultUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, TotalWarResultUI)
  ENGINE_COMPONENT(TotalWarResultUI)

  static constexpr const char* TemplateKind = "TotalWarResultUI";
  static constexpr const char* _TotalWarInputLockKey = "TotalWarComplete";
  static constexpr int CompleteSound = 4551;

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<TotalWarResultUIRank> resultRank;
  Engine::Ref<TotalWarResultUIPoint> resultPoint;
  Engine::Ref<GameItem::RewardViewer> rewardViewer;

  Engine::Task<> ShowResult(int32_t bossMaxHP, int32_t bossRemainHP, double battleElapseTime);
  void ClickExit();
  void ClickGoToRanch();

  // The whole milliseconds of a battle time: truncated, saturated, NaN as 0.
  static int32_t ToMilliseconds(double seconds);
  // The boss's HP for the report: 0 when negative, else truncated and saturated.
  static int32_t ReportedBossHP(float hp);

  int32_t BattleTimeMilliSecond() const { return _battleTimeMilliSecond; }
  int32_t SentBossHP() const { return _sentBossHP; }
  int32_t Rank() const { return _rank; }
  int32_t GainPoint() const { return _gainPoint; }
  bool Answered() const { return _answered; }
  bool Refused() const { return _refused; }
  bool Completed() const { return _completed; }
  const std::vector<std::string>& Triggers() const { return _triggers; }
  // Every reward added, in order.
  const std::vector<int32_t>& ShownRewards() const { return _shownRewards; }

  static void RegisterTemplateKind();
  static Engine::GameObject* Build();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Leave(int exitType);

  int32_t _battleTimeMilliSecond = 0;
  int32_t _sentBossHP = 0;
  bool _answered = false;
  bool _refused = false;
  bool _completed = false;
  bool _left = false;
  int32_t _rank = 0;
  int32_t _rankDiff = 0;
  int64_t _accumPoint = 0;
  int32_t _gainPoint = 0;
  std::vector<PellowBase::SimpleRewardItem> _rewards;
  std::vector<std::string> _triggers;
  std::vector<int32_t> _shownRewards;
};

}  // namespace VantrelPuzzle::InGameUI
