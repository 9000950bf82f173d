/*
 * Runs the day and week quest window: it turns the mirror's quest records into rows, shows one tab
 * of them in a recycled grid, and lets the player claim single quests, all ready quests or the
 * clear-count boxes on the bar. DayWeekListDataMgr owns the rows and the window redraws from it.
 * Opening builds the manager first, then the grid, then a tab, since each step reads the one
 * before. After a claim or a quest notice, ResetListItems rebuilds the rows from the mirror.
 * Callbacks that may outlive a window, row or box hold an Engine::Ref and test it before use.
 */
#include "quest/UIDayWeekQuest.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/BaseItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/RewardViewer.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "lobby/DotAlarmComponent.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/state/DotAlarmController.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestMoveToPage.h"
#include "quest/QuestRowButtons.h"

namespace VantrelPuzzle::Quest {

using Data::QuestProgressState;
using Network::ServerDataContainer;
using WindowParts::AddImage;
using WindowParts::AddText;
using WindowParts::Child;
using WindowParts::SetShown;
using WindowParts::SetText;

namespace {

// Null while no container is assigned, so each caller tests the result before it reads or sends.
ServerDataContainer* Mirror() { return ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr; }

// The bound action is empty on purpose for the caller: the real work is attached afterwards to the
// button's normal and disabled click events, as Make does.
Drovane::DisableStateButton* AddStateButton(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler) {
  auto* button = Child(parent, name)->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  return button;
}

// The address is taken by value because the row's iconAddress can change during the await, and the
// check after it compares the two. If icon A finishes loading after the row moved on to B, A is
// dropped.
Engine::Task<> LoadIcon(Engine::Ref<DayWeeListItem> self, std::string address) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  std::shared_ptr<Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  DayWeeListItem* row = self.Get();
  // The row was filled again meanwhile: the icon is no longer its.
  if (!row || row->iconAddress != address || !sprite) co_return;
  if (Engine::Image* image = row->icon.Get()) image->sprite = sprite;
}

int CountState(const std::vector<DayWeekListDataMgr::Row>& rows, QuestProgressState state) {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [state](const auto& r) { return r->stateType == state; }));
}

}  // namespace

// ---- rows ----

void DayWeekListDataMgr::_MakeRepeatQuestDatas() {
  // Cleared before the checks below, so a missing mirror or table leaves empty lists and not the
  // rows of an earlier build.
  _dayListDatas.clear();
  _weekListDatas.clear();
  _viewListDatas.clear();
  ServerDataContainer* mirror = Mirror();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!mirror || !mirror->QuestRepeatList || !tables || !tables->questTable) return;
  // Static, because the rows are rebuilt after claims and notices: an id without a table row is
  // logged once per run, not on each rebuild.
  static std::set<int32_t> reported;
  for (const PellowBase::QuestData& record : *mirror->QuestRepeatList) {
    std::vector<Row>* list = record.QuestType == PellowBase::QuestType::Day    ? &_dayListDatas
                             : record.QuestType == PellowBase::QuestType::Week ? &_weekListDatas
                                                                               : nullptr;
    if (!list) continue;
    const Data::QuestTableData* quest = tables->questTable->FindTableData(record.QuestTableId);
    if (!quest) {
      if (reported.insert(record.QuestTableId).second)
        Engine::Log::Warningf("quest: day/week quest {} has no quest row; not listed", record.QuestTableId);
      continue;
    }
    auto row = std::make_shared<QuestProgressData>();
    row->questTableData = quest;
    row->serverQuestData = record;
    // Being done and being claimed are separate: a met condition gives COMPLET if the reward was
    // received, else GETITEMREADY. An unmet one leaves the state the row was created with.
    if (QuestCondition::CheckSubQuestSucces(quest->Id, record.Value))
      row->stateType = record.ReceiveReward ? QuestProgressState::COMPLET : QuestProgressState::GETITEMREADY;
    // The position within the row's own list, before sorting. The first week quest gets 0 even if
    // three day quests came earlier.
    row->index = static_cast<int32_t>(list->size());
    list->push_back(std::move(row));
  }
  // The view falls back to the day rows on every rebuild, so a caller with the week tab open must
  // select its tab again, as _ShowRows does. The copy shares the row objects, and sorting it
  // leaves _dayListDatas in record order.
  _viewListDatas = _dayListDatas;
  Sort(_viewListDatas);
}

// Negative puts a first, positive puts b first, zero means equal. A ready quest with ShowOrder 9
// comes before an ongoing one with ShowOrder 1, since the state decides before the order; a
// missing table row counts as order 0 and id 0.
int DayWeekListDataMgr::SortQuestProgressData(const QuestProgressData& a, const QuestProgressData& b) {
  if (a.stateType == b.stateType) {
    const int32_t orderA = a.questTableData ? a.questTableData->ShowOrder : 0;
    const int32_t orderB = b.questTableData ? b.questTableData->ShowOrder : 0;
    if (orderA != orderB) return orderA < orderB ? -1 : 1;
    const int32_t idA = a.questTableData ? a.questTableData->Id : 0;
    const int32_t idB = b.questTableData ? b.questTableData->Id : 0;
    return idA == idB ? 0 : (idA < idB ? -1 : 1);
  }
  if (a.stateType == QuestProgressState::GETITEMREADY) return -1;
  if (a.stateType == QuestProgressState::COMPLET) return 1;
  return b.stateType == QuestProgressState::GETITEMREADY ? 1 : -1;
}

void DayWeekListDataMgr::Sort(std::vector<Row>& rows) {
  // The comparison alone orders a locked and an ongoing row each before the other, an order a sort may crash
  // on; the two middle states sort as one (by show order, then id). No list makes locked rows today.
  auto middle = [](QuestProgressState s) { return s == QuestProgressState::LOCK || s == QuestProgressState::ONGOING; };
  std::stable_sort(rows.begin(), rows.end(), [&middle](const Row& a, const Row& b) {
    if (a->stateType != b->stateType && middle(a->stateType) && middle(b->stateType)) {
      const int32_t orderA = a->questTableData ? a->questTableData->ShowOrder : 0;
      const int32_t orderB = b->questTableData ? b->questTableData->ShowOrder : 0;
      if (orderA != orderB) return orderA < orderB;
      return (a->questTableData ? a->questTableData->Id : 0) < (b->questTableData ? b->questTableData->Id : 0);
    }
    // Testing for below zero turns the three-way result into the strict less-than a sort needs:
    // equal rows give false both ways, and the stable sort keeps their order.
    return SortQuestProgressData(*a, *b) < 0;
  });
}

void DayWeekListDataMgr::SelectDayTypeList(::QuestTabDW tab) {
  _viewListDatas = _ListOf(tab);
  Sort(_viewListDatas);
}

QuestProgressData* DayWeekListDataMgr::GetItemDataByIndex(int index) const {
  // Indexes run from 0 to ViewItemCount() - 1 and count the sorted view, not the row's index
  // field. The pointer is borrowed and can dangle once the lists are rebuilt.
  if (index < 0 || index >= ViewItemCount()) return nullptr;
  return _viewListDatas[static_cast<size_t>(index)].get();
}

// Searches the shown tab alone, so a week quest is not found while the day rows are in view.
QuestProgressData* DayWeekListDataMgr::GetItemDataById(int64_t id) const {
  for (const Row& row : _viewListDatas)
    if (row->questTableData && row->questTableData->Id == id) return row.get();
  return nullptr;
}

// Counts claimed quests, not merely finished ones: with five day quests done and three of them
// claimed, the result is 3. The bar and the boxes use this figure.
int DayWeekListDataMgr::GetDayClearCount() const { return CountState(_dayListDatas, QuestProgressState::COMPLET); }
int DayWeekListDataMgr::GetWeekClearCount() const { return CountState(_weekListDatas, QuestProgressState::COMPLET); }
int DayWeekListDataMgr::GetDayGetReadyItemCount() const {
  return CountState(_dayListDatas, QuestProgressState::GETITEMREADY);
}
int DayWeekListDataMgr::GetWeekGetReadyItemCount() const {
  return CountState(_weekListDatas, QuestProgressState::GETITEMREADY);
}

std::map<PellowBase::QuestType, std::vector<int32_t>> DayWeekListDataMgr::GetAllQuestItemList(::QuestTabDW tab) const {
  // Any other tab gives an empty map. A day or week tab with nothing ready still gives one key,
  // with an empty id list.
  if (tab != ::QuestTabDW::Day && tab != ::QuestTabDW::Week) return {};
  std::vector<int32_t> ids;
  for (const Row& r : _ListOf(tab))
    if (r->stateType == QuestProgressState::GETITEMREADY) ids.push_back(r->questTableData->Id);
  // The server finds each quest by id, whatever the key: both tabs send Day.
  return {{PellowBase::QuestType::Day, ids}};
}

// Adds one entry per ready quest without merging, so two quests that pay the same item give two
// entries. The ready test matches the one in GetAllQuestItemList, which keeps the checked rewards
// and the claimed ids in step.
std::vector<GameItem::RewardInfo> DayWeekListDataMgr::GetAllRewardItemList(::QuestTabDW tab) const {
  std::vector<GameItem::RewardInfo> out;
  for (const Row& r : _ListOf(tab))
    if (r->stateType == QuestProgressState::GETITEMREADY)
      out.push_back({r->questTableData->RewardId, r->questTableData->RewardCount});
  return out;
}

// ---- quest row ----

void DayWeeListItem::Init() {
  Engine::Ref<DayWeeListItem> self(this);
  if (Drovane::DisableStateButton* go = gotoBtn.Get()) {
    // Old listeners are removed before new ones are added, so a second Init would not make one
    // click act twice.
    go->OnClickNoraml().RemoveAllListeners();
    go->OnClickDisable().RemoveAllListeners();
    go->OnClickNoraml().AddListener([self] {
      if (DayWeeListItem* r = self.Get()) r->OnClickGoto();
    });
    go->OnClickDisable().AddListener([self] {
      if (DayWeeListItem* r = self.Get()) r->OnClickNotGoto();
    });
  }
  if (Drovane::DisableStateButton* get = getItemBtn.Get()) {
    get->OnClickNoraml().RemoveAllListeners();
    get->OnClickNoraml().AddListener([self] {
      if (DayWeeListItem* r = self.Get()) r->OnClickGetItem();
    });
  }
}

void DayWeeListItem::SetItemData(std::shared_ptr<QuestProgressData> data, int index, std::function<void()> action) {
  // The fields are stored before the check below, so the click handlers see the new data too; they
  // make the same null test and do nothing without a table row.
  _myData = std::move(data);
  _index = index;
  _CallBackAction = std::move(action);
  if (!_myData || !_myData->questTableData) return;
  const Data::QuestTableData& quest = *_myData->questTableData;
  SetText(title, QuestCondition::MakeStringDecColor(_myData->stateType, quest.QuestMissionNameLocal(), true));
  SetItemText(_myData->serverQuestData.Value);
  if (GameItem::RewardViewer* viewer = itemViewer.Get()) viewer->SetReward(quest.RewardId, quest.RewardCount).Forget();
  ShowQuestRowState(_myData->stateType, quest.Id, gotoBtn, getItemBtn, completImg);
  // The address has the form atlas[sprite]: a QuestIcon of "star" gives the atlas name followed by
  // "[star]". It must be stored before LoadIcon starts, because the loader compares against it
  // when the sprite arrives.
  iconAddress = Hero::GetGameUIAtlasPath::GetAtlasTypeName(Hero::GetGameUIAtlasPath::AtlasTypes::Farm) + "[" +
                quest.QuestIcon + "]";
  LoadIcon(Engine::Ref<DayWeeListItem>(this), iconAddress).Forget();
}

// The second count is ignored here; the text is made from the quest id and the progress alone, and
// coloured by the row's state.
void DayWeeListItem::SetItemText(int64_t havecount, int64_t) {
  if (!_myData || !_myData->questTableData) return;
  SetText(dec, QuestCondition::MakeStringDecColor(
                   _myData->stateType, QuestCondition::QuestDecString(_myData->questTableData->Id, havecount), true));
}

void DayWeeListItem::OnClickGoto() {
  if (!_myData || !_myData->questTableData) return;
  // A move that reports false leaves the window open, so the player stays on the list.
  if (!QuestMoveToPage::FromQuestMoveToPage(*_myData->questTableData)) return;
  if (auto* manager = Drovane::UIManager::Instance()) manager->CloseUI<UIDayWeekQuest>();
}

void DayWeeListItem::OnClickNotGoto() { UIToastMessage::Show(Localization::GetLocalString("SystemInfo/GoToMove_Not")); }

void DayWeeListItem::OnClickGetItem() {
  if (!_myData || !_myData->questTableData) return;
  const Data::QuestTableData& quest = *_myData->questTableData;
  // Passes the row's own lock names, which the shared claim code needs in order to block input
  // under this row's names.
  ClaimQuestReward(quest.QuestType, _myData->serverQuestData.QuestTableId, quest.RewardId, quest.RewardCount,
                   TouchLockMaxItem, TouchLockQuestGetItem);
}

void DayWeeListItem::_ReSetListItems() {
  if (_CallBackAction) _CallBackAction();
}

DayWeeListItem* DayWeeListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<DayWeeListItem>();
  row->BuildParts(go);
  return row;
}

void DayWeeListItem::RemapReferences(const Engine::CloneMap& map) { RemapParts(map); }

// ---- reward box ----

void DayWeekCompleteRewerdItem::InitItem(::QuestTabDW questType, int index, const QuestCompleteRewardInfo& info,
                                         int nowClearCount, std::function<void()> action) {
  _Index = index;
  // Copied, because the window clears its reward lists on every rebuild while the box can still be
  // clicked.
  _DataInfo = info;
  _NowClearCount = nowClearCount;
  _ClickAction = std::move(action);
  if (info.tableData) SetText(textCount, std::to_string(info.tableData->ClearCount));
  using Lobby::DotALARM_TYPE;
  // The day boxes share one alarm type whatever their index. For the week, index 0 takes the first
  // type and every later index the second, so boxes 1 and 2 would both listen to the second.
  const DotALARM_TYPE dot = questType != ::QuestTabDW::Week ? DotALARM_TYPE::퀘스트_일일퀘_성공_보상_받기_가능
                            : index == 0 ? DotALARM_TYPE::퀘스트_주간퀘_성공_보상1_받기_가능
                                         : DotALARM_TYPE::퀘스트_주간퀘_성공_보상2_받기_가능;
  if (Lobby::DotAlarmComponent* alarm = rewardAlarm.Get()) alarm->ChangeAlarmType(dot);
  SetShown(boxCloseObj, !info.serverData.ReceiveReward);
  SetShown(boxOpenObj, info.serverData.ReceiveReward);
}

void DayWeekCompleteRewerdItem::BtnClick() {
  const Data::QuestCompleteRewardTableData* row = _DataInfo.tableData;
  if (!row) return;
  Drovane::UIInputLockManager::StartLock(TouchLockMaxItem, -1.0f, true);
  // Three cases: with a ClearCount of 3, two claimed quests open the item's details, three claim
  // the box, and a box already received does nothing.
  if (_NowClearCount < row->ClearCount) {
    if (const Data::IItem* item = GameItem::BaseItemComponent::FindItem(row->RewardId, "quest: clear-count box"))
      GameItem::BaseItemComponent::OpenItemInfo(item, row->RewardCount, GameItem::ItemViewType::Reward);
  } else if (!_DataInfo.serverData.ReceiveReward) {
    // The id is copied out because the stack check may call back later, when the box could be gone
    // or hold another reward.
    const int32_t id = row->Id;
    Engine::Ref<DayWeekCompleteRewerdItem> self(this);
    GameItem::UIMaxStack::CheckMaxStack(
        GameItem::MaxStackUIType::ForceEnter, row->RewardId, row->RewardCount, [self, id] {
          ServerDataContainer* mirror = Mirror();
          if (!mirror) return;
          // This second lock covers the wait for the server. It starts after the mirror test, so
          // the early return leaves nothing locked, and both the success and the error callback
          // cancel it.
          Drovane::UIInputLockManager::StartLock(TouchLockQuestGetItem, -1.0f, true);
          mirror->QuestCompleteReceiveRewardPacketSend(
              id,
              [self](const std::vector<PellowBase::SimpleRewardItem>& rewards) {
                Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem);
                ShowQuestRewards(rewards);
                if (DayWeekCompleteRewerdItem* box = self.Get(); box && box->_ClickAction) box->_ClickAction();
              },
              [](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem); });
        });
  }
  // Reached on every path that took the first lock, and it does not wait for the server's answer;
  // the request has its own lock.
  Drovane::UIInputLockManager::CancelLock(TouchLockMaxItem);
}

DayWeekCompleteRewerdItem* DayWeekCompleteRewerdItem::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Child(parent, name);
  auto* button = go->AddComponent<Engine::Button>();
  auto* box = go->AddComponent<DayWeekCompleteRewerdItem>();
  box->textCount = AddText(go, "textCount");
  box->boxCloseObj = Child(go, "boxCloseObj");
  box->boxOpenObj = Child(go, "boxOpenObj");
  // Starts out looking closed; InitItem then shows one of the two objects according to whether the
  // reward was received.
  box->boxOpenObj->SetActive(false);
  box->rewardAlarm = Child(go, "rewardAlarm")->AddComponent<Lobby::DotAlarmComponent>();
  Engine::Ref<DayWeekCompleteRewerdItem> self(box);
  Drovane::ButtonBinding::Bind(button, "BtnClick", [self] {
    if (DayWeekCompleteRewerdItem* b = self.Get()) b->BtnClick();
  });
  return box;
}

// A Ref field added to the box needs a line here too, so that a cloned box refers to its own
// parts.
void DayWeekCompleteRewerdItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textCount);
  map.Remap(boxCloseObj);
  map.Remap(boxOpenObj);
  map.Remap(rewardAlarm);
}

// ---- window ----

void UIDayWeekQuest::OnOpen() {
  // Comes first because it creates the manager and sets up the grid, and the scroll to the top
  // needs a grid that is set up.
  _PageInit();
  if (Engine::LoopGridView* list = dayWeekListScroll.Get(); list && list->IsInited()) list->MovePanelToItemIndex(0);
  Engine::Ref<UIDayWeekQuest> self(this);
  // The one subscription is under Day, but its handler rebuilds the day and week rows alike,
  // whichever tab is open.
  _questNotice.Subscribe(PellowBase::QuestType::Day, [self] {
    if (UIDayWeekQuest* ui = self.Get()) ui->ResetListItems();
  });
}

void UIDayWeekQuest::OnDestroy() { _questNotice.Unsubscribe(); }

void UIDayWeekQuest::_PageInit() {
  // The grid callback below looks the manager up through the window at each call instead of
  // capturing it, so replacing it here on a later opening is picked up without setting up the grid
  // again.
  _dayweekDataMgr = std::make_shared<DayWeekListDataMgr>();
  _dayweekDataMgr->InitData();
  if (Engine::LoopGridView* list = dayWeekListScroll.Get(); list && !list->IsInited()) {
    Engine::Ref<UIDayWeekQuest> self(this);
    list->InitGridView(_dayweekDataMgr->ViewItemCount(),
                       [self](Engine::LoopGridView* grid, int index, int, int) -> Engine::LoopGridViewItem* {
                         UIDayWeekQuest* ui = self.Get();
                         return ui ? ui->OnGetMainItemByIndex(grid, index) : nullptr;
                       });
  }
  OnClickDayTab();
  if (_ForceMoveState) {
    // Cleared at once, so the request serves a single opening. After ForceMoveOpen(false) the day
    // tab opens first and the week tab then replaces it; after ForceMoveOpen(true) the second day
    // call returns early, as that tab is already open.
    _ForceMoveState = false;
    if (_ForceMoveDayTab)
      OnClickDayTab();
    else
      OnClickWeekTab();
  }
  // Repeats what _OpenTab does, for the case where the tab was already open and its early return
  // skipped that step.
  _MakeRewardClearData();
}

// Has to be called before the window opens, since _PageInit is what reads the request; a later
// call waits for the next opening.
void UIDayWeekQuest::ForceMoveOpen(bool onDayTab) {
  _ForceMoveState = true;
  _ForceMoveDayTab = onDayTab;
}

void UIDayWeekQuest::OnClickDayTab() {
  if (_TapOpenType == ::QuestTabDW::Day) return;
  _OpenTab(::QuestTabDW::Day);
}

void UIDayWeekQuest::OnClickWeekTab() {
  if (_TapOpenType == ::QuestTabDW::Week) return;
  _OpenTab(::QuestTabDW::Week);
}

void UIDayWeekQuest::_OpenTab(::QuestTabDW tab) {
  // Set before the steps below, because the rows, the reward boxes and the receive-all button all
  // read the open tab from this field.
  _TapOpenType = tab;
  _ChageTap(tab);
  _ShowRows();
  if (UITimeCounterAutoFillComponent* counter = timeCounterAutoFill.Get()) {
    if (tab == ::QuestTabDW::Day) {
      Engine::Ref<UIDayWeekQuest> self(this);
      // The day countdown carries the end callback, while the week one passes an empty function,
      // so EndTimeCallBack is tied to the day tab's timer.
      counter->SetData(GameTime::GetRemainingTime(1, resetQTime), {}, [self](bool expired) {
        if (UIDayWeekQuest* ui = self.Get()) ui->EndTimeCallBack(expired);
      });
    } else {
      counter->SetData(GameTime::GetRemainingTime(resetQDay, resetQTime), {}, {});
    }
  }
  _MakeRewardClearData();
  _CheckQuestComplete();
}

void UIDayWeekQuest::_ChageTap(::QuestTabDW tab) {
  const bool day = tab != ::QuestTabDW::Week;
  SetText(popupTitle, Localization::GetLocalString(day ? "Quest/Day_Quest_Title" : "Quest/Week_Quest_Title"));
  // Index 0 is the selected look and index 1 the unselected one, in the order Make adds them; a
  // shorter list is left alone.
  if (dayTapImage.size() >= 2) {
    SetShown(dayTapImage[0], day);
    SetShown(dayTapImage[1], !day);
  }
  if (weekTapImage.size() >= 2) {
    SetShown(weekTapImage[0], !day);
    SetShown(weekTapImage[1], day);
  }
}

void UIDayWeekQuest::_ShowRows() {
  if (!_dayweekDataMgr) return;
  _dayweekDataMgr->SelectDayTypeList(_TapOpenType);
  if (Engine::LoopGridView* list = dayWeekListScroll.Get(); list && list->IsInited()) {
    // A claim can change states and order without changing the count, so setting the count is
    // followed by a refresh of the shown items.
    list->SetListItemCount(_dayweekDataMgr->ViewItemCount(), true);
    list->RefreshAllShownItem();
  }
}

Engine::LoopGridViewItem* UIDayWeekQuest::OnGetMainItemByIndex(Engine::LoopGridView* listView, int index) {
  if (index < 0 || !_dayweekDataMgr || !_dayweekDataMgr->GetItemDataByIndex(index)) return nullptr;
  Engine::LoopGridViewItem* item = listView->NewListViewItem(ItemTemplate);
  if (!item) return nullptr;
  item->gameObject()->transform()->SetAsLastSibling();
  auto* row = item->gameObject()->GetComponent<DayWeeListItem>();
  if (!row) return item;
  // The flag is kept on the grid item, so an item that is reused is wired once but filled again on
  // each request.
  if (!item->IsInitHandlerCalled) {
    row->Init();
    item->IsInitHandlerCalled = true;
  }
  Engine::Ref<UIDayWeekQuest> self(this);
  // Hands over the shared pointer and not the raw one, so the row's data outlives a rebuild that
  // clears the manager's lists.
  row->SetItemData(_dayweekDataMgr->ShownRows()[static_cast<size_t>(index)], index, [self] {
    if (UIDayWeekQuest* ui = self.Get()) ui->ResetListItems();
  });
  return item;
}

void UIDayWeekQuest::_MakeRewardClearData() {
  _DicRewardItemDatas.clear();
  _DayMaxClearCount = 0;
  _WeekMaxClearCount = 0;
  std::vector<QuestCompleteRewardInfo> day;
  std::vector<QuestCompleteRewardInfo> week;
  ServerDataContainer* mirror = Mirror();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (mirror && mirror->QuestRepeatCompleteRewardList && tables && tables->questCompleteRewardTable) {
    for (const PellowBase::QuestCompleteRewardData& record : *mirror->QuestRepeatCompleteRewardList) {
      const bool isDay = record.QuestType == PellowBase::QuestType::Day;
      if (!isDay && record.QuestType != PellowBase::QuestType::Week) continue;
      const Data::QuestCompleteRewardTableData* row =
          tables->questCompleteRewardTable->FindTableData(record.QuestCompleteRewardTableId);
      if (!row) {
        Engine::Log::Warningf("quest: clear-count reward {} has no row; not shown", record.QuestCompleteRewardTableId);
        continue;
      }
      std::vector<QuestCompleteRewardInfo>& list = isDay ? day : week;
      int& max = isDay ? _DayMaxClearCount : _WeekMaxClearCount;
      // The highest ClearCount becomes the full length of the bar, whatever the record order: 5,
      // 10 and 3 give 10.
      max = std::max(max, row->ClearCount);
      // The size is read before the push, so the entry's index equals its position, starting at 0.
      list.push_back({static_cast<int32_t>(list.size()), record, row});
    }
  }
  _DicRewardItemDatas[::QuestTabDW::Day] = std::move(day);
  _DicRewardItemDatas[::QuestTabDW::Week] = std::move(week);
  _SetRewardClearItem(_TapOpenType);
}

void UIDayWeekQuest::_SetRewardClearItem(::QuestTabDW tab) {
  const bool day = tab == ::QuestTabDW::Day;
  const int now = !_dayweekDataMgr ? 0
                  : day            ? _dayweekDataMgr->GetDayClearCount()
                                   : _dayweekDataMgr->GetWeekClearCount();
  (day ? _DayNowClearCount : _WeekNowClearCount) = now;
  // The bar fills by claimed quests over the highest target: 4 of 10 gives 0.4. A maximum of 0
  // would divide by zero, hence the tests below.
  const int max = day ? _DayMaxClearCount : _WeekMaxClearCount;
  // Without clear-count rewards the bar stays empty and every box at its start.
  if (Engine::Image* slider = questSlider.Get())
    slider->SetFillAmount(max > 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f);
  // All boxes are hidden first, so a tab with fewer rewards does not keep boxes left over from the
  // other tab.
  for (const auto& box : rewardItemObjects) SetShown(box, false);
  const std::vector<QuestCompleteRewardInfo>& list = _DicRewardItemDatas[day ? ::QuestTabDW::Day : ::QuestTabDW::Week];
  const float width = questSlider.Get() ? questSlider->gameObject()->rectTransform()->rect().width : 0.0f;
  Engine::Ref<UIDayWeekQuest> self(this);
  auto reset = [self] {
    if (UIDayWeekQuest* ui = self.Get()) ui->ResetListItems();
  };
  static bool reported = false;
  for (size_t k = 0; k < list.size(); ++k) {
    const QuestCompleteRewardInfo& entry = list[k];
    const bool last = k + 1 == list.size();
    // The last entry in record order goes to the separate finish box. Its box on the bar is filled
    // as well but stays hidden by the SetShown at the end of the loop.
    if (last)
      if (DayWeekCompleteRewerdItem* finish = rewardItemFinishObject.Get())
        finish->InitItem(tab, static_cast<int>(k), entry, now, reset);
    DayWeekCompleteRewerdItem* box = k < rewardItemObjects.size() ? rewardItemObjects[k].Get() : nullptr;
    if (!box) {
      if (!reported) Engine::Log::Warningf("quest: {} clear-count rewards but {} boxes", list.size(), BoxCount);
      reported = true;
      continue;
    }
    Engine::RectTransform* rect = box->gameObject()->rectTransform();
    // Places the box in proportion to its target: on a bar 600 wide with a maximum of 10, a
    // ClearCount of 3 lands at 180. Height and depth keep their values.
    const float x = max > 0 ? width / static_cast<float>(max) * static_cast<float>(entry.tableData->ClearCount) : 0.0f;
    const Engine::Vector3 at = rect->anchoredPosition3D();
    rect->SetAnchoredPosition3D({x, at.y, at.z});
    box->InitItem(tab, static_cast<int>(k), entry, now, reset);
    SetShown(rewardItemObjects[k], !last);
  }
}

void UIDayWeekQuest::_CheckQuestComplete() {
  if (Drovane::DisableStateButton* all = GetAllItemBtn.Get()) {
    const int ready = !_dayweekDataMgr                     ? 0
                      : _TapOpenType == ::QuestTabDW::Week ? _dayweekDataMgr->GetWeekGetReadyItemCount()
                                                           : _dayweekDataMgr->GetDayGetReadyItemCount();
    // With nothing ready the button goes into its disabled state, where a click leads to
    // OnClickGetAllItemDisable and its toast.
    all->SetDisableState(ready == 0);
  }
}

void UIDayWeekQuest::ResetListItems() {
  if (!_dayweekDataMgr) return;
  // The order matters: the clear counts are taken from the rebuilt rows, and _ShowRows must follow
  // because the rebuild puts the day rows back in view.
  _dayweekDataMgr->_MakeRepeatQuestDatas();
  _MakeRewardClearData();
  _ShowRows();
  _CheckQuestComplete();
}

void UIDayWeekQuest::GetAllItemComplet() {
  if (!_dayweekDataMgr) return;
  Drovane::UIInputLockManager::StartLock(TouchLockMaxItem, -1.0f, true);
  std::vector<PellowBase::SimpleRewardItem> rewards;
  // These amounts come from the quest table and serve the stack check; the rewards shown later are
  // the ones the server returns.
  for (const GameItem::RewardInfo& r : _dayweekDataMgr->GetAllRewardItemList(_TapOpenType)) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = r.itemId;
    item.ItemAmount = r.amount;
    rewards.push_back(item);
  }
  // Taken now and captured by value, so the request names the quests that were ready at the press,
  // even if the rows are rebuilt while the stack check is open.
  auto ids = _dayweekDataMgr->GetAllQuestItemList(_TapOpenType);
  Engine::Ref<UIDayWeekQuest> self(this);
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, rewards, [self, ids] {
    ServerDataContainer* mirror = Mirror();
    if (!mirror) return;
    Drovane::UIInputLockManager::StartLock(TouchLockQuestGetItem, -1.0f, true);
    mirror->QuestReceiveManyRewardPacketSend(
        ids,
        [self](const std::vector<PellowBase::SimpleRewardItem>& got) {
          Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem);
          // The refresh is passed to ShowQuestRewards as a callback, whereas the clear-count box
          // calls its own refresh straight after showing the rewards.
          ShowQuestRewards(got, [self](Drovane::BaseUI*) {
            if (UIDayWeekQuest* ui = self.Get()) ui->ResetListItems();
          });
        },
        [](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem); });
  });
  Drovane::UIInputLockManager::CancelLock(TouchLockMaxItem);
}

void UIDayWeekQuest::OnClickGetAllItemDisable() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Not_Get_Reward_Item"));
}

void UIDayWeekQuest::EndTimeCallBack(bool) {
  const std::string title = Localization::GetLocalString("SystemInfo/Notification");
  Engine::Ref<UIDayWeekQuest> self(this);
  UIMessageBox::ShowOK(Localization::GetLocalString("SystemInfo/DayChange"), &title, [self] {
    if (UIDayWeekQuest* ui = self.Get()) ui->Close();
  });
  // The reset request goes out without waiting for the OK button, which just closes the window.
  if (ServerDataContainer* mirror = Mirror()) mirror->DayWeekQuestResetPacketSend();
}

void UIDayWeekQuest::Close() {
  Drovane::BaseUI::Close();
  if (auto* manager = Drovane::UIManager::Instance())
    if (!manager->GetUI<Lobby::VantrelLobbyUI>()) manager->Show<Lobby::VantrelLobbyUI>();
}

Drovane::BaseUI* UIDayWeekQuest::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIDayWeekQuest>();
  ui->popupTitle = AddText(go, "popupTitle");
  Engine::Ref<UIDayWeekQuest> self(ui);
  // The click action copies the Ref and the method pointer, because it runs long after Make and
  // this helper's reference captures are gone.
  auto tab = [&](const std::string& name, const std::string& handler, void (UIDayWeekQuest::*method)(),
                 std::vector<Engine::Ref<Engine::GameObject>>& looks) {
    Engine::GameObject* button = Child(go, name);
    Drovane::ButtonBinding::Bind(button->AddComponent<Engine::Button>(), handler, [self, method] {
      if (UIDayWeekQuest* w = self.Get()) (w->*method)();
    });
    looks.emplace_back(Child(button, "selected"));
    looks.emplace_back(Child(button, "unselected"));
  };
  tab("dayTab", "OnClickDayTab", &UIDayWeekQuest::OnClickDayTab, ui->dayTapImage);
  tab("weekTab", "OnClickWeekTab", &UIDayWeekQuest::OnClickWeekTab, ui->weekTapImage);
  Engine::GameObject* bar = Child(go, "questSlider");
  ui->questSlider = bar->AddComponent<Engine::Image>();
  // The width is set here because the box positions are worked out from the bar's rect; the
  // numbered boxes are children of the bar, while the finish box belongs to the window.
  bar->rectTransform()->SetSizeDelta({BarWidth, 24.0f});
  for (int i = 0; i < BoxCount; ++i)
    ui->rewardItemObjects.emplace_back(DayWeekCompleteRewerdItem::Build(bar, "rewardItem" + std::to_string(i)));
  ui->rewardItemFinishObject = DayWeekCompleteRewerdItem::Build(go, "rewardItemFinishObject");
  ui->timeCounterAutoFill = Child(go, "timeCounter")->AddComponent<UITimeCounterAutoFillComponent>();
  ui->timeCounterAutoFill->timeText = AddText(ui->timeCounterAutoFill->gameObject(), "timeText");
  // The template name has to be the one OnGetMainItemByIndex asks the grid for.
  ui->dayWeekListScroll = BuildQuestList<DayWeeListItem>(go, "dayWeekListScroll", ItemTemplate, ShownRows);
  ui->GetAllItemBtn = AddStateButton(go, "GetAllItemBtn", "GetAllItemComplet");
  // Gives the button its real action, as AddStateButton bound an empty one under the handler's
  // name.
  ui->GetAllItemBtn->OnClickNoraml().AddPersistentListener([self] {
    if (UIDayWeekQuest* w = self.Get()) w->GetAllItemComplet();
  });
  ui->GetAllItemBtn->OnClickDisable().AddPersistentListener([self] {
    if (UIDayWeekQuest* w = self.Get()) w->OnClickGetAllItemDisable();
  });
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIDayWeekQuest* w = self.Get()) w->Close();
  });
  return ui;
}

}  // namespace VantrelPuzzle::Quest
