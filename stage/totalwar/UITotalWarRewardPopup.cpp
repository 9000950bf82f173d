/*
 * Builds the season reward popup, fills it and collects its rewards. Make creates the widgets and
 * one template row per list; LoadingAsync asks for the player's rank and hands over to _InitData,
 * which loads the reward rows and sets buttons and tabs. The grids then call back for rows by
 * index, so rows, rank and points have to be stored in the popup before a grid is filled. A
 * collection's answer goes into the ServerDataContainer mirror, which the row items read when they
 * redraw. Callbacks check an Engine::Ref, since the popup can be gone by then.
 */
#include "stage/totalwar/UITotalWarRewardPopup.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/SimpleRewardItem.h"
#include "data/TotalWarTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/OperationCanceled.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/RewardViewer.h"
#include "network/GameSession.h"
#include "network/state/ServerDataContainer.h"
#include "stage/totalwar/TotalWarCommon.h"
#include "stage/totalwar/UITotalWar.h"

namespace VantrelPuzzle::Stage {

namespace CG = PellowShare::Packet::CGPacket;
using Drovane::UIInputLockManager;
using Network::ServerDataContainer;
using PellowShare::Packet::CGPacketId;
using WindowParts::Child;
using WindowParts::SetShown;
using WindowParts::SetText;

namespace {

// Pairs the row's parallel id and amount arrays by index. The shorter array sets the count, so
// three ids with two amounts give two rewards. The amount comes first in the braces, then the id.
template <class Row>
std::vector<Network::SimpleRewardItem> Rewards(const Row& row) {
  std::vector<Network::SimpleRewardItem> out;
  const size_t n = std::min(row.RewardItemId_array.size(), row.RewardItemAmount_array.size());
  for (size_t i = 0; i < n; ++i) out.push_back({row.RewardItemAmount_array[i], row.RewardItemId_array[i]});
  return out;
}

// Converts the packet's reward type to the client's, so an answer's list can go to
// RewardUI::ShowReward.
std::vector<Network::SimpleRewardItem> Copy(const std::vector<PellowBase::SimpleRewardItem>& list) {
  std::vector<Network::SimpleRewardItem> out;
  for (const auto& r : list) out.push_back({r.ItemAmount, r.ItemTableId});
  return out;
}

// Turns the named child into a one-column grid. The template comes back through rowObject because
// the caller still has to add the row component and its widgets to it.
Engine::LoopGridView* BuildList(Engine::GameObject* go, const char* name, const char* templateName,
                                Engine::GameObject*& rowObject) {
  Engine::GameObject* list = Child(go, name);
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  rowObject = Child(list, templateName);
  grid->ItemPrefabList.emplace_back(rowObject);
  grid->content = Child(list, "content")->rectTransform();
  return grid;
}

// Starts the grid on the first call and only updates the count and the visible cells on later
// ones, so _InitData can run again. The count must match the popup's stored rows, as the provider
// indexes them.
template <class Popup, class Provider>
void InitList(Engine::LoopGridView* grid, int count, Popup* popup, Provider provider) {
  if (!grid) return;
  if (grid->IsInited()) {
    grid->SetListItemCount(count, true);
    grid->RefreshAllShownItem();
    return;
  }
  Engine::Ref<Popup> self(popup);
  grid->InitGridView(count,
                     [self, provider](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
                       // With the popup destroyed the Ref is empty, and the grid gets no cell
                       // instead of a call on a dead object.
                       Popup* p = self.Get();
                       return p ? (p->*provider)(g, index) : nullptr;
                     });
}

}  // namespace

// ---- UITotalWarRewardItemRank ----

void UITotalWarRewardItemRank::SetData(const Data::TotalWarRankingRewardData& row, bool isMyTier) {
  _tableData = &row;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  SetShown(myTierIndicator, isMyTier);
  // The received mark needs both this tier and the server's flag of 1, so the other tiers stay
  // unmarked after a collection.
  SetShown(rewardReceived,
           isMyTier && mirror && mirror->TotalWarInfo && mirror->TotalWarInfo->ReceivedRankingReward == 1);
  std::string range;
  // An EndRanking below 1 means an open end: 101 to 0 uses RankRangeFormat2 with 101. A tier of 2
  // to 2 takes the key TotalWar/Rank2, 5 to 5 uses RankFormat with 5, and 4 to 10 uses
  // RankRangeFormat with both numbers.
  if (row.EndRanking < 1)
    range = Localization::GetLocalString("TotalWar/RankRangeFormat2", row.StartRanking);
  else if (row.EndRanking == row.StartRanking && row.StartRanking >= 1 && row.StartRanking <= 3)
    range = Localization::GetLocalString("TotalWar/Rank" + std::to_string(row.StartRanking));
  else if (row.EndRanking == row.StartRanking)
    range = Localization::GetLocalString("TotalWar/RankFormat", row.StartRanking);
  else
    range = Localization::GetLocalString("TotalWar/RankRangeFormat", row.StartRanking, row.EndRanking);
  SetText(rankRange, range);
  // Cells are reused for other tiers, so each SetData takes a new number. If a load started under
  // 4 ends after the cell was refilled as 5, _LoadIcon drops the old trophy. The number rises even
  // for a row without an icon, which also voids a load under way.
  const uint64_t generation = ++_generation;
  if (!row.Icon.empty()) _LoadIcon(Engine::Ref<UITotalWarRewardItemRank>(this), row.Icon, generation).Forget();
  if (GameItem::RewardViewer* viewer = rewardViewer.Get()) viewer->SetRewards(Rewards(row)).Forget();
}

// Static and with arguments by value, because the coroutine can outlive both the SetData call that
// starts it and the item. It owns the address text and reaches the item only through the Ref.
Engine::Task<> UITotalWarRewardItemRank::_LoadIcon(Engine::Ref<UITotalWarRewardItemRank> self, std::string address,
                                                   uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  auto sprite = co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  // After the await the item may be destroyed or hold another tier, and the load may have given no
  // sprite, so all three are checked before the image is touched.
  UITotalWarRewardItemRank* item = self.Get();
  if (!item || item->_generation != generation || !sprite) co_return;
  if (Engine::Image* image = item->trophyIcon.Get()) image->sprite = sprite;
}

// A cell cloned from the template must point at its own children, not the template's. A new Ref
// field to a child has to be added here as well.
void UITotalWarRewardItemRank::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(myTierIndicator);
  map.Remap(rewardReceived);
  map.Remap(trophyIcon);
  map.Remap(rankRange);
  map.Remap(rewardViewer);
}

// ---- UITotalWarRewardItemScore ----

void UITotalWarRewardItemScore::SetData(int64_t myPoint, const Data::TotalWarScoreRewardData& row) {
  _tableData = &row;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Without total war data from the server nothing counts as collected.
  const int64_t last = mirror && mirror->TotalWarInfo ? mirror->TotalWarInfo->LastReceivedScoreReward : 0;
  // The last collected score marks itself and each lower threshold as done. With 6000 points and
  // 1000 last collected, the 1000 row is Received, 5000 is CanReceive and 10000 is TooLow.
  // Received is tested first, so a collected row stays collected whatever myPoint says.
  _state = last >= row.Score ? Received : myPoint >= row.Score ? CanReceive : TooLow;
  if (auto* selector = rewardState.Get()) selector->Select(_state);
  SetText(pointText,
          Localization::GetLocalString("TotalWar/ScoreRewardItemText", Engine::Format::Number(row.Score, "#,##0")));
  if (GameItem::RewardViewer* viewer = rewardViewer.Get()) viewer->SetRewards(Rewards(row)).Forget();
}

void UITotalWarRewardItemScore::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(rewardState);
  map.Remap(pointText);
  map.Remap(rewardViewer);
}

// ---- UITotalWarRewardPopup ----

Drovane::BaseUI* UITotalWarRewardPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UITotalWarRewardPopup>();
  // Click handlers capture this Ref by value; a raw pointer would dangle if one ran after the
  // popup was destroyed.
  Engine::Ref<UITotalWarRewardPopup> self(ui);
  // Wraps a pair of member functions for one state button: the first for a normal click, the
  // second for a click while the button is disabled.
  auto button = [&](const char* name, const char* handler, void (UITotalWarRewardPopup::*call)(),
                    void (UITotalWarRewardPopup::*disabledCall)()) {
    return TotalWarCommon::BindStateButton(
        go, name, handler,
        [self, call] {
          if (UITotalWarRewardPopup* p = self.Get()) (p->*call)();
        },
        [self, disabledCall] {
          if (UITotalWarRewardPopup* p = self.Get()) (p->*disabledCall)();
        });
  };
  ui->btnRankingRewardReceive =
      button("btnRankingRewardReceive", "OnClickRankRewardReceive", &UITotalWarRewardPopup::OnClickRankRewardReceive,
             &UITotalWarRewardPopup::OnClickRankRewardReceiveDisabled);
  ui->btnScoreRewardReceive =
      button("btnScoreRewardReceive", "OnClickScoreRewardReceive", &UITotalWarRewardPopup::OnClickScoreRewardReceive,
             &UITotalWarRewardPopup::OnClickScoreRewardReceiveDisabled);
  // The dot is looked up under the button, so the button has to be bound before this line.
  ui->rankingRewardDotAlarmObj = Child(ui->btnRankingRewardReceive->gameObject(), "dot");
  ui->scoreRewardDotAlarmObj = Child(ui->btnScoreRewardReceive->gameObject(), "dot");
  Engine::GameObject* rankRow = nullptr;
  ui->listViewRankingReward = BuildList(go, "listViewRankingReward", RankItemTemplate, rankRow);
  // The row component and its parts go on the template before the grid makes any cell, since cells
  // are copies of it.
  auto* rank = rankRow->AddComponent<UITotalWarRewardItemRank>();
  rank->myTierIndicator = Child(rankRow, "myTierIndicator");
  rank->rewardReceived = Child(rankRow, "rewardReceived");
  rank->trophyIcon = WindowParts::AddImage(rankRow, "trophyIcon");
  rank->rankRange = WindowParts::AddText(rankRow, "rankRange");
  rank->rewardViewer = GameItem::RewardViewer::Build(rankRow, "rewardViewer");
  rankRow->SetActive(false);
  Engine::GameObject* scoreRow = nullptr;
  ui->listViewScoreReward = BuildList(go, "listViewScoreReward", ScoreItemTemplate, scoreRow);
  auto* score = scoreRow->AddComponent<UITotalWarRewardItemScore>();
  Engine::GameObject* states = Child(scoreRow, "rewardState");
  auto* selector = states->AddComponent<Drovane::GameObjectSelector>();
  // This order must match State (0 TooLow, 1 CanReceive, 2 Received), because SetData selects by
  // that number.
  for (const char* name : {"TooLow", "CanReceive", "Received"})
    selector->selectObjects.emplace_back(Child(states, name));
  score->rewardState = selector;
  score->pointText = WindowParts::AddText(scoreRow, "pointText");
  score->rewardViewer = GameItem::RewardViewer::Build(scoreRow, "rewardViewer");
  scoreRow->SetActive(false);
  // Slot 0 is the tab's selected look and slot 1 the unselected one, the layout _ChangeTab relies
  // on.
  for (size_t i = 0; i < 2; ++i) {
    ui->rankingRewardTab[i] = Child(go, i == 0 ? "rankingTabOn" : "rankingTabOff");
    ui->scoreRewardTab[i] = Child(go, i == 0 ? "scoreTabOn" : "scoreTabOff");
  }
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "rankingTab"), "OnClickRankingTab", [self] {
    if (UITotalWarRewardPopup* p = self.Get()) p->OnClickRankingTab();
  });
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "scoreTab"), "OnClickScoreTab", [self] {
    if (UITotalWarRewardPopup* p = self.Get()) p->OnClickScoreTab();
  });
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (UITotalWarRewardPopup* p = self.Get()) p->Close();
  });
  // The ranking list shows first.
  ui->listViewScoreReward->gameObject()->SetActive(false);
  return ui;
}

Engine::Task<> UITotalWarRewardPopup::LoadingAsync() {
  // The popup can close while the rank request is pending, so after the await nothing may go
  // through this directly.
  Engine::Ref<UITotalWarRewardPopup> self(this);
  // Input stays blocked until the data is in. The release at the end sits outside the popup check,
  // so a popup closed meanwhile does not leave input locked.
  UIInputLockManager::StartLock(InputLockKey, -1.0f, true);
  Network::GameSession* session = TotalWarCommon::Session();
  if (session) {
    // Both callbacks hold a copy of this source, and whichever runs completes the task awaited
    // below. The bool is not read: success and failure continue the same way.
    Engine::TaskCompletionSource<bool> answered;
    auto req = std::make_unique<CG::CGMyRankReqPacket>();
    req->Type = PellowBase::RankingType::TotalWar;
    session->SendPacketAutoLockT<CG::GCMyRankAnsPacket>(
        std::move(req), CGPacketId::GC_MyRankAnsPacketId,
        [answered](CG::GCMyRankAnsPacket& ans) mutable {
          if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
            mirror->SetTotalWarMyRank(ans.MyRankingData ? &*ans.MyRankingData : nullptr);
          answered.TrySetResult(true);
        },
        // Without the answer the popup fills from the rank it already knows.
        [answered](PellowBase::ContentsErrorCode code) mutable {
          Engine::Log::Warningf("totalwar: the rank request failed ({}); the known rank is shown",
                                static_cast<int>(code));
          answered.TrySetResult(false);
        });
    // A cancelled wait is swallowed so that the code below still fills the popup and releases the
    // lock.
    try {
      co_await answered.task();
    } catch (const Engine::OperationCanceled&) {
    }
  } else {
    Engine::Log::Warning("totalwar: no game session for the rank; the known rank is shown");
  }
  if (UITotalWarRewardPopup* popup = self.Get()) popup->_InitData();
  UIInputLockManager::CancelLock(InputLockKey);
}

// Works from the mirror and the data tables without a request, so it can be called again. Without
// a current season it returns at once and changes nothing.
void UITotalWarRewardPopup::_InitData() {
  const Data::TotalWarSeasonData* season = TotalWarCommon::CurrentSeason();
  if (!season) return;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Set before the grids start, because the cell providers use both values. Missing rank data
  // counts as 0 points and rank 0.
  _myPoint = mirror && mirror->TotalWarMyRankData ? mirror->TotalWarMyRankData->Point : 0;
  _myRank = mirror && mirror->TotalWarMyRankData ? mirror->TotalWarMyRankData->Rank : 0;
  // Both buttons start hidden and the season state brings them back: both in RewardTakeTime, the
  // score button alone in ChallengeTime or RankingCounting, neither otherwise.
  SetShown(btnRankingRewardReceive, false);
  SetShown(btnScoreRewardReceive, false);
  UISeasonState state = UISeasonState::NoSeason;
  // Unreadable dates leave the state at NoSeason, which hides the buttons but still lets the
  // reward lists load.
  try {
    state = Data::TotalWarSeasonTable::GetSeasonState(GameTime::UtcNow(), *season);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: season dates unreadable: {}", e.what());
  }
  if (state == UISeasonState::RewardTakeTime) {
    SetShown(btnRankingRewardReceive, true);
    SetShown(btnScoreRewardReceive, true);
  } else if (state == UISeasonState::ChallengeTime || state == UISeasonState::RankingCounting) {
    SetShown(btnScoreRewardReceive, true);
  }
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Cleared first, so a missing table or failed lookup gives an empty list and not the rows of an
  // earlier call.
  _rankingRewardListItem.clear();
  _scoreRewardListItem.clear();
  // A throw from the ranking lookup is caught here so that the score list still loads.
  try {
    if (tables && tables->totalWarRankingRewardTable)
      _rankingRewardListItem = tables->totalWarRankingRewardTable->GetDatas(season->RankingRewardGroupId);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: {}", e.what());
  }
  if (tables && tables->totalWarScoreRewardTable)
    if (const auto* rows = tables->totalWarScoreRewardTable->FindDatas(season->ScoreRewardGroupId))
      _scoreRewardListItem = *rows;
  InitList(listViewRankingReward.Get(), static_cast<int>(_rankingRewardListItem.size()), this,
           &UITotalWarRewardPopup::OnGetRankRewardItemByIndex);
  InitList(listViewScoreReward.Get(), static_cast<int>(_scoreRewardListItem.size()), this,
           &UITotalWarRewardPopup::OnGetScoreRewardItemByIndex);
  // The score check walks _scoreRewardListItem, so these updates have to follow the loading.
  _UpdateBtnDisableState_RankingReward();
  _UpdateBtnDisableState_ScoreReward();
  _ChangeTab(true);
}

// Enables the button while the server's flag is 0 and both rank and points are at least 1; rank 12
// with 0 points stays disabled. The season phase is not tested here, as _InitData handles it
// through visibility.
void UITotalWarRewardPopup::_UpdateBtnDisableState_RankingReward() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const bool open = mirror && mirror->TotalWarInfo && mirror->TotalWarInfo->ReceivedRankingReward == 0 &&
                    _myRank >= 1 && _myPoint >= 1;
  if (auto* button = btnRankingRewardReceive.Get()) button->SetDisableState(!open);
  SetShown(rankingRewardDotAlarmObj, open);
}

// One threshold above the last collected score and within the player's points is enough. With 6000
// points and 1000 last collected, a 5000 row opens the button; once 5000 is collected and the next
// row is 10000, it stays disabled.
void UITotalWarRewardPopup::_UpdateBtnDisableState_ScoreReward() {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  bool open = false;
  if (mirror && mirror->TotalWarInfo)
    for (const Data::TotalWarScoreRewardData* row : _scoreRewardListItem)
      if (mirror->TotalWarInfo->LastReceivedScoreReward < row->Score && row->Score <= _myPoint) open = true;
  if (auto* button = btnScoreRewardReceive.Get()) button->SetDisableState(!open);
  SetShown(scoreRewardDotAlarmObj, open);
}

// One flag drives both tabs, so one list and one selected tab show at a time.
void UITotalWarRewardPopup::_ChangeTab(bool isRanking) {
  SetShown(rankingRewardTab[0], isRanking);
  SetShown(rankingRewardTab[1], !isRanking);
  SetShown(listViewRankingReward, isRanking);
  SetShown(scoreRewardTab[0], !isRanking);
  SetShown(scoreRewardTab[1], isRanking);
  SetShown(listViewScoreReward, !isRanking);
}

// Called by the grid for a cell it needs; null means no cell. The bounds check matters because
// _InitData replaces the rows before it updates the grid's count.
Engine::LoopGridViewItem* UITotalWarRewardPopup::OnGetRankRewardItemByIndex(Engine::LoopGridView* grid, int index) {
  if (index < 0 || index >= static_cast<int>(_rankingRewardListItem.size())) return nullptr;
  const Data::TotalWarRankingRewardData* row = _rankingRewardListItem[static_cast<size_t>(index)];
  if (!row) return nullptr;
  Engine::LoopGridViewItem* cell = grid->NewListViewItem(RankItemTemplate);
  if (!cell) return nullptr;
  cell->IsInitHandlerCalled = true;
  // Both ends of a tier are included, so rank 7 marks the tier 4 to 10. An unranked player has
  // rank 0 and matches no tier that starts at 1 or higher.
  if (auto* item = cell->gameObject()->GetComponent<UITotalWarRewardItemRank>())
    item->SetData(*row, row->StartRanking <= _myRank && _myRank <= row->EndRanking);
  return cell;
}

// Works like the rank provider, but passes the points and lets the row work out its own state.
Engine::LoopGridViewItem* UITotalWarRewardPopup::OnGetScoreRewardItemByIndex(Engine::LoopGridView* grid, int index) {
  if (index < 0 || index >= static_cast<int>(_scoreRewardListItem.size())) return nullptr;
  const Data::TotalWarScoreRewardData* row = _scoreRewardListItem[static_cast<size_t>(index)];
  if (!row) return nullptr;
  Engine::LoopGridViewItem* cell = grid->NewListViewItem(ScoreItemTemplate);
  if (!cell) return nullptr;
  cell->IsInitHandlerCalled = true;
  if (auto* item = cell->gameObject()->GetComponent<UITotalWarRewardItemScore>()) item->SetData(_myPoint, *row);
  return cell;
}

void UITotalWarRewardPopup::OnClickRankRewardReceive() { _ReceiveRankingReward(); }
void UITotalWarRewardPopup::OnClickScoreRewardReceive() { _ReceiveScoreReward(); }

// A click while disabled only shows a toast and sends nothing.
void UITotalWarRewardPopup::OnClickRankRewardReceiveDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Not_Get_Reward_Item"));
}

void UITotalWarRewardPopup::OnClickScoreRewardReceiveDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Not_Get_Reward_Item"));
}

// Changes nothing locally when it sends; button, mirror and rows follow when the answer arrives.
// Without a session the click has no effect.
void UITotalWarRewardPopup::_ReceiveRankingReward() {
  Network::GameSession* session = TotalWarCommon::Session();
  if (!session) return;
  Engine::Ref<UITotalWarRewardPopup> self(this);
  session->SendPacketAutoLockT<CG::GCReceiveTotalWarRankingRewardAnsPacket>(
      std::make_unique<CG::CGReceiveTotalWarRankingRewardReqPacket>(),
      CGPacketId::GC_ReceiveTotalWarRankingRewardAnsPacketId, [self](CG::GCReceiveTotalWarRankingRewardAnsPacket& ans) {
        // If the popup closed before the answer, its widgets are skipped, but the mirror is still
        // updated and the rewards still shown.
        UITotalWarRewardPopup* popup = self.Get();
        ServerDataContainer* mirror = ServerDataContainer::TryInstance();
        if (popup) {
          if (auto* button = popup->btnRankingRewardReceive.Get()) button->SetDisableState(true);
          SetShown(popup->rankingRewardDotAlarmObj, false);
        }
        // Has to be stored before the rows refresh, as SetData reads this flag for the received
        // mark.
        if (mirror && mirror->TotalWarInfo) mirror->TotalWarInfo->ReceivedRankingReward = ans.ReceivedRankingReward;
        GameItem::RewardUI::ShowReward(Copy(ans.RewardList));
        if (popup)
          if (auto* grid = popup->listViewRankingReward.Get(); grid && grid->IsInited()) grid->RefreshAllShownItem();
        if (mirror) mirror->CheckTotalWarRewardDotAlarm();
      });
}

// Follows the same course as the ranking reward, but the answer carries a score: if 5000 comes
// back, the shown rows up to 5000 turn to Received on the refresh.
void UITotalWarRewardPopup::_ReceiveScoreReward() {
  Network::GameSession* session = TotalWarCommon::Session();
  if (!session) return;
  Engine::Ref<UITotalWarRewardPopup> self(this);
  auto req = std::make_unique<CG::CGReceiveTotalWarScoreRewardReqPacket>();
  req->RewardId = 0;
  session->SendPacketAutoLockT<CG::GCReceiveTotalWarScoreRewardAnsPacket>(
      std::move(req), CGPacketId::GC_ReceiveTotalWarScoreRewardAnsPacketId,
      [self](CG::GCReceiveTotalWarScoreRewardAnsPacket& ans) {
        UITotalWarRewardPopup* popup = self.Get();
        ServerDataContainer* mirror = ServerDataContainer::TryInstance();
        if (popup) {
          if (auto* button = popup->btnScoreRewardReceive.Get()) button->SetDisableState(true);
          SetShown(popup->scoreRewardDotAlarmObj, false);
        }
        // Written before the refresh, because SetData compares this value with the row's score.
        if (mirror && mirror->TotalWarInfo) mirror->TotalWarInfo->LastReceivedScoreReward = ans.LastReceivedScoreReward;
        GameItem::RewardUI::ShowReward(Copy(ans.RewardList));
        if (popup)
          if (auto* grid = popup->listViewScoreReward.Get(); grid && grid->IsInited()) grid->RefreshAllShownItem();
        if (mirror) mirror->CheckTotalWarRewardDotAlarm();
      });
}

}  // namespace VantrelPuzzle::Stage
