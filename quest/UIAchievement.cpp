/*
 * Runs the achievement window: its tabs, its sorted list of rows and the claiming of rewards one
 * by one or for a whole tab. AchievementListDataMgr joins the mirror's entries with the
 * achievement and quest tables into one full list, from which it derives the filtered, sorted view
 * of the current tab. The grid asks OnGetMainItemByIndex for each visible row, which fills a
 * recycled AchievementListItem from that view. A quest notice leads to ResetListItems, which
 * rebuilds the full list and then the view. Callbacks hold an Engine::Ref and look the object up
 * again, since the window or row may be gone by then.
 */
#include "quest/UIAchievement.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/DataTable.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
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
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/RewardViewer.h"
#include "gameui/item/UIMaxStack.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestMoveToPage.h"
#include "quest/QuestRowButtons.h"

namespace VantrelPuzzle::Quest {

using Data::AchievementTabType;
using Data::QuestProgressState;
using Network::ServerDataContainer;
using WindowParts::AddImage;
using WindowParts::AddText;
using WindowParts::Child;
using WindowParts::SetShown;
using WindowParts::SetText;

namespace {

// Null when no container is assigned. Callbacks that run later call it again rather than keep the
// pointer from before.
ServerDataContainer* Mirror() { return ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr; }

// Sort position of a state, lowest first: claimable rows lead, then those going on, then finished
// ones, and locked rows come last.
int StateRank(QuestProgressState state) {
  switch (state) {
    case QuestProgressState::GETITEMREADY:
      return 0;
    case QuestProgressState::ONGOING:
      return 1;
    case QuestProgressState::COMPLET:
      return 2;
    case QuestProgressState::LOCK:
      break;
  }
  return 3;
}

// The bound action is empty since the real work hangs on the two listeners: `normal` for the
// enabled button and `disabled` for the greyed one. Either may be empty and is then not added.
Drovane::DisableStateButton* AddStateButton(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler, std::function<void()> normal,
                                            std::function<void()> disabled) {
  auto* button = Child(parent, name)->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  if (normal) button->OnClickNoraml().AddPersistentListener(std::move(normal));
  if (disabled) button->OnClickDisable().AddPersistentListener(std::move(disabled));
  return button;
}

// Takes the reference and the address by value, because the coroutine outlives the call that
// started it. The row is looked up only after the await, as it may have been destroyed during the
// load.
Engine::Task<> LoadIcon(Engine::Ref<AchievementListItem> self, std::string address) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  std::shared_ptr<Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  AchievementListItem* row = self.Get();
  // The row was filled again meanwhile: the icon is no longer its.
  if (!row || row->iconAddress != address || !sprite) co_return;
  if (Engine::Image* image = row->icon.Get()) image->sprite = sprite;
}

}  // namespace

// ---- rows ----

void AchievementListDataMgr::_MakeAchievementDatas() {
  // Both lists are emptied before the checks, so a missing mirror or table gives an empty list
  // rather than stale rows.
  _mAchievListDatas.clear();
  _ViewListDatas.clear();
  ServerDataContainer* mirror = Mirror();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!mirror || !mirror->AchievementList || !tables || !tables->achievementTable || !tables->questTable) return;
  // Static, so a bad achievement id is logged once for the whole run and not again at each
  // rebuild.
  static std::set<int32_t> reported;
  for (const PellowBase::AchievementData& entry : *mirror->AchievementList) {
    const Data::AchievementTableData* achievement = tables->achievementTable->GetTableData(entry.AcivementTableId);
    const Data::QuestTableData* quest = tables->questTable->FindTableData(entry.QuestTableId);
    // Rows are stored only with both table rows present. The counting and collecting methods below
    // rely on this and use the pointers without a test.
    if (!achievement || !quest) {
      if (reported.insert(entry.AcivementTableId).second)
        Engine::Log::Warningf("quest: achievement {} (quest {}) has no achievement or quest row; not listed",
                              entry.AcivementTableId, entry.QuestTableId);
      continue;
    }
    auto row = std::make_shared<ItemDataAchievement>();
    // The row's place in the full list, not in the server's list: if the second of three entries
    // is skipped, the other two get 0 and 1. OnGetMainItemByIndex looks rows up by it, so
    // _mAchievListDatas must keep its order and only the view may be sorted.
    row->index = static_cast<int32_t>(_mAchievListDatas.size());
    row->achivTData = achievement;
    row->myQuestTData = quest;
    row->serverData = entry;
    // A met condition is claimable on an earlier step but counts as finished on the last one. An
    // unmet condition leaves the row's default state.
    if (QuestCondition::CheckSubQuestSucces(entry.QuestTableId, entry.Value))
      row->stateType = entry.IsLastStep ? QuestProgressState::COMPLET : QuestProgressState::GETITEMREADY;
    _mAchievListDatas.push_back(std::move(row));
  }
  // The view shares the row objects with the full list and copies only the pointers.
  _ViewListDatas = _mAchievListDatas;
  std::stable_sort(_ViewListDatas.begin(), _ViewListDatas.end(),
                   [](const Row& a, const Row& b) { return _Sort(*a, *b) < 0; });
}

// Negative when `a` comes first, and 0 only when state, order and id all match. State outweighs
// the rest: a claimable row with ShowOrder 9 stands before an ongoing one with ShowOrder 1. Among
// rows of one state the smaller ShowOrder wins, then the smaller quest id.
int AchievementListDataMgr::_Sort(const ItemDataAchievement& a, const ItemDataAchievement& b) {
  if (a.stateType != b.stateType) return StateRank(a.stateType) < StateRank(b.stateType) ? -1 : 1;
  const int32_t orderA = a.myQuestTData ? a.myQuestTData->ShowOrder : 0;
  const int32_t orderB = b.myQuestTData ? b.myQuestTData->ShowOrder : 0;
  if (orderA != orderB) return orderA < orderB ? -1 : 1;
  const int32_t idA = a.myQuestTData ? a.myQuestTData->Id : 0;
  const int32_t idB = b.myQuestTData ? b.myQuestTData->Id : 0;
  return idA == idB ? 0 : (idA < idB ? -1 : 1);
}

// Filters from the full list each time, so switching from one tab to another loses no rows. The
// full list's own order stays untouched.
void AchievementListDataMgr::SelectAchievementTypeList(AchievementTabType tabtype) {
  _ViewListDatas.clear();
  for (const Row& row : _mAchievListDatas)
    if (row->myQuestTData && row->myQuestTData->AchievementTab == tabtype) _ViewListDatas.push_back(row);
  std::stable_sort(_ViewListDatas.begin(), _ViewListDatas.end(),
                   [](const Row& a, const Row& b) { return _Sort(*a, *b) < 0; });
}

// `index` counts in the filtered view. The pointer is owned by the row lists, so don't keep it
// past a rebuild.
ItemDataAchievement* AchievementListDataMgr::GetItemDataByIndex(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return _ViewListDatas[static_cast<size_t>(index)].get();
}

// Takes an achievement id, not a quest id, and searches just the current view: a row of another
// tab gives null.
ItemDataAchievement* AchievementListDataMgr::GetItemDataById(int itemId) const {
  for (const Row& row : _ViewListDatas)
    if (row->achivTData && row->achivTData->Id == itemId) return row.get();
  return nullptr;
}

// Counts over the full list, so the result for a tab does not depend on which tab is being shown.
int AchievementListDataMgr::GetItemReadyCount(AchievementTabType tabType) const {
  return static_cast<int>(std::count_if(_mAchievListDatas.begin(), _mAchievListDatas.end(), [&](const Row& r) {
    return r->stateType == QuestProgressState::GETITEMREADY && r->myQuestTData->AchievementTab == tabType;
  }));
}

int AchievementListDataMgr::GetItemReadyCount() const {
  return static_cast<int>(std::count_if(_mAchievListDatas.begin(), _mAchievListDatas.end(),
                                        [](const Row& r) { return r->stateType == QuestProgressState::GETITEMREADY; }));
}

// A null `tab` means all tabs. The map has exactly one key even when nothing is ready: ready
// achievements 3 and 8 give {Achievement: [3, 8]}, none gives {Achievement: []}. The ids are
// achievement ids, the same kind that a single claim sends.
std::map<PellowBase::QuestType, std::vector<int32_t>> AchievementListDataMgr::_ReadyIds(
    const AchievementTabType* tab) const {
  std::vector<int32_t> ids;
  for (const Row& r : _mAchievListDatas)
    if (r->stateType == QuestProgressState::GETITEMREADY && (!tab || r->myQuestTData->AchievementTab == *tab))
      ids.push_back(r->achivTData->Id);
  return {{PellowBase::QuestType::Achievement, ids}};
}

std::map<PellowBase::QuestType, std::vector<int32_t>> AchievementListDataMgr::GetAllQuestItemList(
    AchievementTabType tabType) const {
  return _ReadyIds(&tabType);
}

std::map<PellowBase::QuestType, std::vector<int32_t>> AchievementListDataMgr::GetAllQuestItemList() const {
  return _ReadyIds(nullptr);
}

// Gives one entry per claimable row without merging: two rows that both pay 5 of the same item
// yield two entries of 5.
std::vector<GameItem::RewardInfo> AchievementListDataMgr::GetAllRewardItemList() const {
  std::vector<GameItem::RewardInfo> out;
  for (const Row& r : _mAchievListDatas)
    if (r->stateType == QuestProgressState::GETITEMREADY)
      out.push_back({r->myQuestTData->RewardId, r->myQuestTData->RewardCount});
  return out;
}

// ---- tab button ----

const char* UIAchievement::TabTitleKey(AchievementTabType tab) {
  // None shares Common's title. A value outside the enum gives null, which is why callers test the
  // key before looking up the text.
  switch (tab) {
    case AchievementTabType::Character:
      return "Quest/AchievementTab_Character";
    case AchievementTabType::Battle:
      return "Quest/AchievementTab_Battle";
    case AchievementTabType::Item:
      return "Quest/AchievementTab_Item";
    case AchievementTabType::Ranch:
      return "Quest/AchievementTab_Ranch";
    case AchievementTabType::None:
    case AchievementTabType::Common:
      return "Quest/AchievementTab_Common";
  }
  return nullptr;
}

// Uses `type`, which Build sets beforehand, to pick the sprite and the title. The tab is left
// drawn as unselected.
void AchievementTabItem::InitTab(std::function<void(AchievementTabType)> action) {
  _ClickAction = std::move(action);
  auto sprite = tabimgs.find(type);
  // The selected and the unselected face each have their own icon, and both get the same sprite.
  // Without a sprite for this type they keep what they have.
  for (const auto& image : icons)
    if (Engine::Image* i = image.Get(); i && sprite != tabimgs.end()) i->sprite = sprite->second;
  if (const char* key = UIAchievement::TabTitleKey(type)) SetText(tmpName, Localization::GetLocalString(key));
  SetShown(selectGO, false);
  SetShown(noSelectGO, true);
}

void AchievementTabItem::OnClick() {
  if (_ClickAction) _ClickAction(type);
}

void AchievementTabItem::ChageTabOn(AchievementTabType selecttype) {
  SetShown(selectGO, selecttype == type);
  SetShown(noSelectGO, selecttype != type);
}

AchievementTabItem* AchievementTabItem::Build(Engine::GameObject* parent, AchievementTabType type) {
  Engine::GameObject* go = Child(parent, std::string("tab") + std::string(Data::EnumName(type)));
  auto* button = go->AddComponent<Engine::Button>();
  auto* tab = go->AddComponent<AchievementTabItem>();
  tab->type = type;
  tab->selectGO = Child(go, "selectGO");
  tab->noSelectGO = Child(go, "noSelectGO");
  tab->icons.emplace_back(AddImage(tab->selectGO.Get(), "icon"));
  tab->icons.emplace_back(AddImage(tab->noSelectGO.Get(), "icon"));
  tab->tmpName = AddText(go, "tmpName");
  Engine::Ref<AchievementTabItem> self(tab);
  Drovane::ButtonBinding::Bind(button, "OnClickTab", [self] {
    if (AchievementTabItem* t = self.Get()) t->OnClick();
  });
  return tab;
}

void AchievementTabItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(selectGO);
  map.Remap(noSelectGO);
  for (auto& image : icons) map.Remap(image);
  map.Remap(tmpName);
}

// ---- list row ----

void AchievementListItem::SetItemData(std::shared_ptr<ItemDataAchievement> data, int index,
                                      std::function<void()> action) {
  // Stored first, because SetItemText below reads the state and the quest from _myData.
  _myData = std::move(data);
  _index = index;
  _CallBackAction = std::move(action);
  if (!_myData || !_myData->myQuestTData) return;
  const Data::QuestTableData& quest = *_myData->myQuestTData;
  SetText(title, QuestCondition::MakeStringDecColor(_myData->stateType, quest.QuestMissionNameLocal(), true));
  SetItemText(_myData->serverData.Value);
  if (GameItem::RewardViewer* viewer = itemViewer.Get()) viewer->SetReward(quest.RewardId, quest.RewardCount).Forget();
  // The last argument makes a locked achievement show the go-to button like one that is going on.
  ShowQuestRowState(_myData->stateType, quest.Id, gotoBtn, getItemBtn, completImg, true);
  // The address is the atlas name followed by the sprite name in brackets, so a QuestIcon of "cup"
  // ends in "[cup]". It must be set before LoadIcon starts, since the load compares it with its
  // own copy to tell whether the row has since been filled with other data.
  iconAddress = Hero::GetGameUIAtlasPath::GetAtlasTypeName(Hero::GetGameUIAtlasPath::AtlasTypes::Farm) + "[" +
                quest.QuestIcon + "]";
  LoadIcon(Engine::Ref<AchievementListItem>(this), iconAddress).Forget();
}

// The second number is ignored; the text is made from the quest id and the current value.
void AchievementListItem::SetItemText(int64_t havecount, int64_t) {
  if (!_myData || !_myData->myQuestTData) return;
  SetText(dec, QuestCondition::MakeStringDecColor(
                   _myData->stateType, QuestCondition::QuestDecString(_myData->myQuestTData->Id, havecount), true));
}

void AchievementListItem::OnClickGoto() {
  if (!_myData || !_myData->myQuestTData) return;
  // The window closes only if the move asks for it; otherwise it stays open.
  if (!QuestMoveToPage::FromQuestMoveToPage(*_myData->myQuestTData)) return;
  if (auto* manager = Drovane::UIManager::Instance()) manager->CloseUI<UIAchievement>();
}

void AchievementListItem::OnClickNotGoto() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/GoToMove_Not"));
}

void AchievementListItem::OnClickGetItem() {
  if (!_myData || !_myData->myQuestTData || !_myData->achivTData) return;
  // An achievement's claim names the achievement, not its current step's quest.
  const Data::QuestTableData& quest = *_myData->myQuestTData;
  // The kind and the reward come from the quest row, while the id is the achievement's.
  ClaimQuestReward(quest.QuestType, _myData->achivTData->Id, quest.RewardId, quest.RewardCount, TouchLockMaxItem,
                   TouchLockQuestGetItem);
}

void AchievementListItem::_ReSetListItems() {
  if (_CallBackAction) _CallBackAction();
}

// Called once per grid item, guarded by IsInitHandlerCalled. Old listeners are removed before new
// ones are added, so that a click cannot run the action twice or reach another row.
void AchievementListItem::Init() {
  // Rows are copies of the template: each copy wires its own buttons to itself.
  Engine::Ref<AchievementListItem> self(this);
  if (Drovane::DisableStateButton* go = gotoBtn.Get()) {
    go->OnClickNoraml().RemoveAllListeners();
    go->OnClickDisable().RemoveAllListeners();
    go->OnClickNoraml().AddListener([self] {
      if (AchievementListItem* r = self.Get()) r->OnClickGoto();
    });
    go->OnClickDisable().AddListener([self] {
      if (AchievementListItem* r = self.Get()) r->OnClickNotGoto();
    });
  }
  // Only the enabled claim button gets a listener here, so a finished row's greyed button has no
  // claim attached by this method.
  if (Drovane::DisableStateButton* get = getItemBtn.Get()) {
    get->OnClickNoraml().RemoveAllListeners();
    get->OnClickNoraml().AddListener([self] {
      if (AchievementListItem* r = self.Get()) r->OnClickGetItem();
    });
  }
}

AchievementListItem* AchievementListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<AchievementListItem>();
  row->BuildParts(go);
  return row;
}

void AchievementListItem::RemapReferences(const Engine::CloneMap& map) { RemapParts(map); }

// ---- window ----

void UIAchievement::OnOpen() {
  _PageInit();
  Engine::Ref<UIAchievement> self(this);
  // Runs at each open, but the first subscription stays in force. OnDestroy gives it back, not
  // Close, so the list can still be rebuilt between the two.
  _questNotice.Subscribe(PellowBase::QuestType::Achievement, [self] {
    if (UIAchievement* ui = self.Get()) ui->ResetListItems();
  });
}

void UIAchievement::OnDestroy() { _questNotice.Unsubscribe(); }

// The tabs are set up before one is chosen, and the data is made before _SortList filters it. On
// the first open the tab choice cannot sort yet, because there is no data manager, so the explicit
// _SortList call is what fills the list.
void UIAchievement::_PageInit() {
  Engine::Ref<UIAchievement> self(this);
  for (const auto& tab : achievementTabItems)
    if (AchievementTabItem* t = tab.Get())
      t->InitTab([self](AchievementTabType type) {
        if (UIAchievement* ui = self.Get()) ui->_ClickChageTab(type);
      });
  _ClickChageTab(AchievementTabType::Character);
  _ListMakeInit();
  _SortList();
  // Scrolling needs a grid that has been initialised, which _ListMakeInit does on the first open.
  if (Engine::LoopGridView* list = achievementListScroll.Get(); list && list->IsInited()) list->MovePanelToItemIndex(0);
}

void UIAchievement::_ListMakeInit() {
  // Each open gets a new data manager, while the grid is initialised just once. This works because
  // the grid's callback goes through the window and so finds the current manager, not the one from
  // the first open.
  _achievDataMgr = std::make_shared<AchievementListDataMgr>();
  _achievDataMgr->InitData();
  Engine::LoopGridView* list = achievementListScroll.Get();
  if (!list || list->IsInited()) return;
  Engine::Ref<UIAchievement> self(this);
  list->InitGridView(_achievDataMgr->GetItemCount(),
                     [self](Engine::LoopGridView* grid, int index, int, int) -> Engine::LoopGridViewItem* {
                       UIAchievement* ui = self.Get();
                       return ui ? ui->OnGetMainItemByIndex(grid, index) : nullptr;
                     });
}

void UIAchievement::_ClickChageTab(AchievementTabType tab) {
  if (tab == _nowTabState) return;
  // Must be set before _SortList, which filters the rows and counts the claimable ones by it.
  _nowTabState = tab;
  for (const auto& item : achievementTabItems)
    if (AchievementTabItem* t = item.Get()) t->ChageTabOn(tab);
  _SortList();
  if (auto sprite = tabimgs.find(tab); sprite != tabimgs.end())
    if (Engine::Image* image = selectImg.Get()) image->sprite = sprite->second;
  if (const char* key = TabTitleKey(tab)) SetText(selectText, Localization::GetLocalString(key));
}

// The order matters: the view is filtered first, then the grid learns its new row count, then the
// visible rows are filled again. The refresh is needed even if the count is unchanged, as two tabs
// with 4 rows each still show different achievements.
void UIAchievement::_SortList() {
  if (!_achievDataMgr) return;
  _achievDataMgr->SelectAchievementTypeList(_nowTabState);
  if (Engine::LoopGridView* list = achievementListScroll.Get(); list && list->IsInited()) {
    list->SetListItemCount(_achievDataMgr->GetItemCount(), true);
    list->RefreshAllShownItem();
  }
  // Outside the grid check, so the claim-all button is updated even while there is no initialised
  // grid.
  _CheckQuestComplet();
}

// Looks at the current tab alone: with 2 claimable rows under Battle and none under Item, the
// button is greyed on Item.
void UIAchievement::_CheckQuestComplet() {
  if (Drovane::DisableStateButton* all = GetAllItemBtn.Get())
    all->SetDisableState(!_achievDataMgr || _achievDataMgr->GetItemReadyCount(_nowTabState) == 0);
}

Engine::LoopGridViewItem* UIAchievement::OnGetMainItemByIndex(Engine::LoopGridView* listView, int index) {
  // An index outside the view gives null, so the grid gets no row for it.
  if (index < 0 || !_achievDataMgr) return nullptr;
  ItemDataAchievement* data = _achievDataMgr->GetItemDataByIndex(index);
  if (!data) return nullptr;
  Engine::LoopGridViewItem* item = listView->NewListViewItem(ItemTemplate);
  if (!item) return nullptr;
  // Recycled rows stand in list order under the content, as the layout shows them.
  item->gameObject()->transform()->SetAsLastSibling();
  auto* row = item->gameObject()->GetComponent<AchievementListItem>();
  if (!row) return item;
  // A recycled item keeps this flag, so its listeners are added once while its data is replaced at
  // every fill.
  if (!item->IsInitHandlerCalled) {
    row->Init();
    item->IsInitHandlerCalled = true;
  }
  // Moves from the view's index to the full list's to get the shared pointer. The view's row 0 may
  // have data->index 7, and then AllRows()[7] is the same object. The list row thus keeps its data
  // alive even after a rebuild has dropped it from the lists.
  std::shared_ptr<ItemDataAchievement> shared = _achievDataMgr->AllRows()[static_cast<size_t>(data->index)];
  Engine::Ref<UIAchievement> self(this);
  row->SetItemData(shared, index, [self] {
    if (UIAchievement* ui = self.Get()) ui->ResetListItems();
  });
  return item;
}

// Makes new row objects from the mirror's present entries and keeps the selected tab. _SortList
// must follow, because the rebuild leaves the view holding all tabs.
void UIAchievement::ResetListItems() {
  if (!_achievDataMgr) return;
  _achievDataMgr->_MakeAchievementDatas();
  _SortList();
}

void UIAchievement::Close() { Drovane::BaseUI::Close(); }

// Claims for the current tab in three steps: storage check, request, answer. As with a single
// claim, the first lock covers the check call and the second one the wait for the answer.
void UIAchievement::GetAllItemComplet() {
  if (!_achievDataMgr) return;
  Drovane::UIInputLockManager::StartLock(TouchLockMaxItem, -1.0f, true);
  std::vector<PellowBase::SimpleRewardItem> rewards;
  for (const GameItem::RewardInfo& r : _achievDataMgr->GetAllRewardItemList()) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = r.itemId;
    item.ItemAmount = r.amount;
    rewards.push_back(item);
  }
  // The stack check covers every tab; the request asks for the current tab's.
  auto ids = _achievDataMgr->GetAllQuestItemList(_nowTabState);
  Engine::Ref<UIAchievement> self(this);
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, rewards, [self, ids] {
    // Looked up when the check lets the claim proceed, since the mirror may have gone in the
    // meantime. Without it nothing is sent, and the second lock is not taken.
    ServerDataContainer* mirror = Mirror();
    if (!mirror) return;
    Drovane::UIInputLockManager::StartLock(TouchLockQuestGetItem, -1.0f, true);
    mirror->QuestReceiveManyRewardPacketSend(
        ids,
        [self](const std::vector<PellowBase::SimpleRewardItem>& got) {
          // The lock is released before the window is looked up, so input comes back even if the
          // window was destroyed while waiting.
          Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem);
          if (UIAchievement* ui = self.Get()) ui->_RewardItemOpen(got);
        },
        [self](PellowBase::ContentsErrorCode code) {
          Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem);
          if (UIAchievement* ui = self.Get()) ui->_PacketError(code);
        });
  });
  Drovane::UIInputLockManager::CancelLock(TouchLockMaxItem);
}

// Shows what the answer paid and does not rebuild the list; ResetListItems is left to the quest
// notice.
void UIAchievement::_RewardItemOpen(const std::vector<PellowBase::SimpleRewardItem>& rewards) {
  ShowQuestRewards(rewards);
}

void UIAchievement::_PacketError(PellowBase::ContentsErrorCode code) {
  // The session's common handling shows the error; the list stays.
  Engine::Log::Infof("quest: the achievements' receive-all was refused ({})", static_cast<int>(code));
}

void UIAchievement::OnClickGetAllItemDisable() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Not_Get_Reward_Item"));
}

// Builds the whole window in code and ignores the JSON argument. Data, tab actions and texts that
// depend on the selected tab come later, in OnOpen.
Drovane::BaseUI* UIAchievement::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIAchievement>();
  Engine::GameObject* tabs = Child(go, "tabs");
  // The tabs are created in this order. None gets no tab of its own.
  for (AchievementTabType type : {AchievementTabType::Character, AchievementTabType::Battle, AchievementTabType::Item,
                                  AchievementTabType::Ranch, AchievementTabType::Common})
    ui->achievementTabItems.emplace_back(AchievementTabItem::Build(tabs, type));
  ui->selectText = AddText(go, "selectText");
  ui->selectImg = AddImage(go, "selectImg");
  ui->achievementListScroll = BuildQuestList<AchievementListItem>(go, "achievementListScroll", ItemTemplate, ShownRows);
  Engine::Ref<UIAchievement> self(ui);
  // The two listeners split the click by state: the enabled button claims, and the greyed one only
  // shows a message that there is nothing to receive.
  ui->GetAllItemBtn = AddStateButton(
      go, "GetAllItemBtn", "GetAllItemComplet",
      [self] {
        if (UIAchievement* w = self.Get()) w->GetAllItemComplet();
      },
      [self] {
        if (UIAchievement* w = self.Get()) w->OnClickGetAllItemDisable();
      });
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIAchievement* w = self.Get()) w->Close();
  });
  return ui;
}

}  // namespace VantrelPuzzle::Quest
