/*
 * Declares the reward popup and the two row components that its grids copy from templates. The
 * popup keeps the player's rank and points and the lists of table rows, and its grid callbacks
 * hand one row at a time to an item's SetData. LoadingAsync is the way in and leads to _InitData.
 */
#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
class GameObjectSelector;
}  // namespace Drovane
namespace VantrelPuzzle::Data {
class TotalWarRankingRewardData;
class TotalWarScoreRewardData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::GameItem {
class RewardViewer;
}

namespace VantrelPuzzle::Stage {

// One rank tier: its range, trophy and rewards, marked when it holds the player.
class UITotalWarRewardItemRank : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarRewardItemRank)
  ENGINE_COMPONENT(UITotalWarRewardItemRank)
  Engine::Ref<Engine::GameObject> myTierIndicator, rewardReceived;
  Engine::Ref<Engine::Image> trophyIcon;
  Engine::Ref<Engine::Text> rankRange;
  Engine::Ref<GameItem::RewardViewer> rewardViewer;

  // Can run repeatedly on one item as its cell is reused. The row is kept by address, so it must
  // stay alive while the item refers to it.
  void SetData(const Data::TotalWarRankingRewardData& tableData, bool isMyTier);
  // Null until the first SetData.
  const Data::TotalWarRankingRewardData* tableData() const { return _tableData; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static Engine::Task<> _LoadIcon(Engine::Ref<UITotalWarRewardItemRank> self, std::string address, uint64_t generation);
  const Data::TotalWarRankingRewardData* _tableData = nullptr;
  // Raised by each SetData; an icon load started under an older number is discarded.
  uint64_t _generation = 0;
};

// One score threshold: too low, ready, or received.
class UITotalWarRewardItemScore : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarRewardItemScore)
  ENGINE_COMPONENT(UITotalWarRewardItemScore)
  enum State : int { TooLow = 0, CanReceive = 1, Received = 2 };
  Engine::Ref<Drovane::GameObjectSelector> rewardState;
  Engine::Ref<Engine::Text> pointText;
  Engine::Ref<GameItem::RewardViewer> rewardViewer;

  // myPoint decides between TooLow and CanReceive, while Received comes from the server data
  // mirror.
  void SetData(int64_t myPoint, const Data::TotalWarScoreRewardData& tableData);
  const Data::TotalWarScoreRewardData* tableData() const { return _tableData; }
  // The result of the last SetData. It does not follow the mirror by itself, so the popup
  // refreshes its rows after a collection.
  int state() const { return _state; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const Data::TotalWarScoreRewardData* _tableData = nullptr;
  int _state = TooLow;
};

// The season's rank and score rewards in two tabs, and their collection.
class UITotalWarRewardPopup : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UITotalWarRewardPopup)
  ENGINE_COMPONENT(UITotalWarRewardPopup)
  static constexpr const char* InputLockKey = "UITotalWarRewardPopup";
  // Names both the template child and the item asked of the grid, so the two uses must stay equal.
  static constexpr const char* RankItemTemplate = "UITotalWarRewardItemRank";
  static constexpr const char* ScoreItemTemplate = "UITotalWarRewardItemScore";

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Drovane::DisableStateButton> btnRankingRewardReceive, btnScoreRewardReceive;
  Engine::Ref<Engine::GameObject> rankingRewardDotAlarmObj, scoreRewardDotAlarmObj;
  Engine::Ref<Engine::LoopGridView> listViewRankingReward, listViewScoreReward;
  // Index 0 is the selected look, 1 the unselected one.
  std::array<Engine::Ref<Engine::GameObject>, 2> rankingRewardTab, scoreRewardTab;

  // Asks for the player's rank, then fills the popup; without an answer the mirror's rank serves.
  Engine::Task<> LoadingAsync();
  void OnClickRankRewardReceive();
  void OnClickRankRewardReceiveDisabled();
  void OnClickScoreRewardReceive();
  void OnClickScoreRewardReceiveDisabled();
  void OnClickRankingTab() { _ChangeTab(true); }
  void OnClickScoreTab() { _ChangeTab(false); }

  int64_t myPoint() const { return _myPoint; }
  int32_t myRank() const { return _myRank; }

  // Fills the popup from data already held, without asking the server.
  void _InitData();

 private:
  void _UpdateBtnDisableState_RankingReward();
  void _UpdateBtnDisableState_ScoreReward();
  void _ChangeTab(bool isRanking);
  void _ReceiveRankingReward();
  void _ReceiveScoreReward();
  Engine::LoopGridViewItem* OnGetRankRewardItemByIndex(Engine::LoopGridView* grid, int index);
  Engine::LoopGridViewItem* OnGetScoreRewardItemByIndex(Engine::LoopGridView* grid, int index);

  // Pointers to table rows, not copies, rebuilt by each _InitData that finds a season. A grid
  // index is used directly as an index here.
  std::vector<const Data::TotalWarRankingRewardData*> _rankingRewardListItem;
  std::vector<const Data::TotalWarScoreRewardData*> _scoreRewardListItem;
  // Stays 0, like _myRank, for a player without rank data, which keeps the ranking reward button
  // disabled.
  int64_t _myPoint = 0;
  int32_t _myRank = 0;
};

}  // namespace VantrelPuzzle::Stage
