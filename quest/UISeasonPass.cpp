/*
 * Runs the season pass window: the column of level rewards, the pass quest pop-up and the pop-up
 * that buys a level. The server data mirror is the source of truth; the window clones the pass
 * record from it, joins it with the pass tables and derives the receivable levels, the next key
 * reward and the buying deadline. Init must run before any refresh, and each filling step returns
 * false once it has closed the window, so callers stop there. Claims and purchases go through one
 * request helper that locks input until an answer or an error arrives. List rows are copies of a
 * template, so their references are remapped, their listeners are wired once and their contents
 * are refilled for each index.
 */
#include "quest/UISeasonPass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/PassTable.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "framework/core/UtilsScreen.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/CommonToggleButton.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/BaseItemComponent.h"
#include "gameui/item/ItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/RewardViewer.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/NetworkController.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestMoveToPage.h"
#include "quest/QuestRowButtons.h"

namespace VantrelPuzzle::Quest {

namespace CG = PellowShare::Packet::CGPacket;
using CGPacketId = PellowShare::Packet::CGPacketId;
using Data::QuestProgressState;
using Network::ServerDataContainer;
using PellowBase::ResetType;
using WindowParts::AddImage;
using WindowParts::AddText;
using WindowParts::Child;
using WindowParts::SetShown;
using WindowParts::SetText;

namespace {

// Asks whether a container is assigned before fetching it, so the result is null when there is
// none. The callers treat null as having no records or no diamonds.
ServerDataContainer* Mirror() { return ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr; }

// Null both without a controller and when the controller has no session. Request tests for it
// before it locks input.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// Binds the handler name to an empty action. The work is attached by the caller through the
// button's normal click event and, where wanted, its disabled click event.
Drovane::DisableStateButton* AddStateButton(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler) {
  auto* button = Child(parent, name)->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  return button;
}

// An answer without items opens no reward window.
void ShowRewards(const std::vector<PellowBase::SimpleRewardItem>& rewards) {
  if (!rewards.empty()) ShowQuestRewards(rewards);
}

// Parallel id and count arrays pair up to the shorter (the cells too): an index past it would read outside the array.
void AddPairs(std::vector<PellowBase::SimpleRewardItem>& out, const std::vector<int32_t>& ids,
              const std::vector<int32_t>& counts) {
  // Appends to the list without clearing it, so rewards of several levels can be gathered in one.
  // Ids 11, 12, 13 with counts 5, 6 add two entries, 11 with 5 and 12 with 6; the third id is
  // dropped.
  for (size_t i = 0; i < std::min(ids.size(), counts.size()); ++i) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = ids[i];
    item.ItemAmount = counts[i];
    out.push_back(item);
  }
}

// Sends a packet and passes its typed answer to the handler. Without a session it logs and returns
// before the lock is taken, so input is not left blocked and the handler does not run.
template <class Answer>
void Request(std::unique_ptr<PellowBase::PacketBase> packet, CGPacketId answerId, const char* what,
             std::function<void(Answer&)> onAnswer) {
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Warningf("season pass: no game session; {} not sent", what);
    return;
  }
  // Locked before sending, so that no second claim can be touched while this one is under way. The
  // answer and the error path both cancel this same lock id; a further way out would have to
  // cancel it too.
  Drovane::UIInputLockManager::StartLock(SeasonPassQuestLockId, -1.0f, true);
  session->SendPacket<Answer>(
      std::move(packet), answerId, std::function<void(Answer&)>([onAnswer = std::move(onAnswer)](Answer& answer) {
        // The lock goes before the handler runs, so a handler may return early or open a reward
        // window without leaving input blocked.
        Drovane::UIInputLockManager::CancelLock(SeasonPassQuestLockId);
        onAnswer(answer);
      }),
      [](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(SeasonPassQuestLockId); });
}

// Takes the row as a reference and the address by value, because the row may be destroyed or
// refilled while the load is suspended.
Engine::Task<> LoadQuestIcon(Engine::Ref<SeasonPassQuestSlot> self, std::string address) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  std::shared_ptr<Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  // The row is looked up again after the wait. If it first asked for icon A and was then refilled
  // with icon B, a late A finds B in iconAddress and stops, so it can't overwrite the newer
  // picture. A destroyed row or a failed load ends here too.
  SeasonPassQuestSlot* row = self.Get();
  if (!row || row->iconAddress != address || !sprite) co_return;
  if (Engine::Image* image = row->icon.Get()) image->sprite = sprite;
}

// Runs the action one frame later, and only if the window still exists by then. Used for work that
// depends on objects created or laid out in the current frame.
Engine::Task<> NextFrameThen(Engine::Ref<UISeasonPass> self, std::function<void(UISeasonPass*)> then) {
  co_await Engine::Task<>::NextFrame();
  if (UISeasonPass* ui = self.Get()) then(ui);
}

// Rows returns a reference, so a category without entries needs an empty list that outlives the
// call. The static one serves them all.
const std::vector<std::shared_ptr<QuestProgressData>>& NoRows() {
  static const std::vector<std::shared_ptr<QuestProgressData>> none;
  return none;
}

// Tab order to reset type: 0 is daily, 1 weekly and any other index the one-time quests. The order
// must match the tabs made in SeasonPassQuestPop::Build.
ResetType CategoryOf(int idx) {
  switch (idx) {
    case 0:
      return ResetType::Day;
    case 1:
      return ResetType::Week;
    default:
      return ResetType::Once;
  }
}

}  // namespace

// ---- reward cell ----

void SeasonPassItem::SetItem(int32_t itemId, int64_t amount) {
  // The amount is kept beside the item row because the information window opened by ShowItemInfo
  // needs both.
  _Amount = amount;
  ItemData = GameItem::BaseItemComponent::FindItem(itemId, "season pass: reward cell");
  if (GameItem::ItemComponent* view = item.Get()) {
    view->gameObject()->SetActive(true);
    // An id without a row shows an empty cell.
    view->SetItemAsync(itemId, amount).Forget();
  }
}

// Clearing ItemData also turns ShowItemInfo into a no-op for this cell. The lock and the end mark
// are left as they were.
void SeasonPassItem::SetEmpty() {
  SetShown(item, false);
  SetShown(canGetFxObj, false);
  ItemData = nullptr;
}

void SeasonPassItem::SetCanGetFX(bool on) { SetShown(canGetFxObj, on); }
// The lock and the end mark are more than pictures: SeasonPassSlot::Init reads their active flags
// back to decide whether a cell can be received, so they have to be set before it gets to that
// point.
void SeasonPassItem::SetLock(bool on) { SetShown(lockObj, on); }
void SeasonPassItem::SetEndMark(bool on) { SetShown(endGetObj, on); }

// Does nothing for a cell that was emptied or whose id had no item row.
void SeasonPassItem::ShowItemInfo() {
  if (ItemData) GameItem::BaseItemComponent::OpenItemInfo(ItemData, _Amount, GameItem::ItemViewType::Reward);
}

SeasonPassItem* SeasonPassItem::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Child(parent, name);
  auto* cell = go->AddComponent<SeasonPassItem>();
  Engine::GameObject* view = Child(go, "item");
  cell->item = view->AddComponent<GameItem::ItemComponent>();
  cell->item->count = AddText(view, "count");
  cell->canGetFxObj = Child(go, "canGetFxObj");
  cell->endGetObj = Child(go, "endGetObj");
  cell->lockObj = Child(go, "lockObj");
  cell->touchGraphic = Child(go, "touchGraphic");
  // A new cell starts without marks; filling the row turns on the ones that apply.
  for (auto* mark : {cell->canGetFxObj.Get(), cell->endGetObj.Get(), cell->lockObj.Get()}) mark->SetActive(false);
  cell->showInfoBtn = WindowParts::AddButton(go, "showInfoBtn");
  // Cells live in list rows copied from a template: each row wires its own (Wire).
  Drovane::ButtonBinding::Bind(cell->showInfoBtn.Get(), "ShowItemInfo", [] {});
  return cell;
}

// After a copy these references would still name the template's parts, and filling one row would
// draw into the template. A new reference to a child needs a line here. The item row and amount
// are set by SetItem and need no remapping.
void SeasonPassItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(item);
  map.Remap(canGetFxObj);
  map.Remap(endGetObj);
  map.Remap(lockObj);
  map.Remap(touchGraphic);
  map.Remap(showInfoBtn);
}

// ---- level badge ----

void SeasonPassLevelSlot::SetLevel(int32_t level) {
  // The number is stored as well as drawn, because the window later searches its badges by
  // PassLevel to place the level-up marker.
  _passLevel = level;
  SetText(levelTxt, std::to_string(level));
}

SeasonPassLevelSlot* SeasonPassLevelSlot::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Child(parent, name);
  auto* badge = go->AddComponent<SeasonPassLevelSlot>();
  badge->levelTxt = AddText(go, "levelTxt");
  return badge;
}

// The window makes its column of badges by copying one origin badge; without this each copy would
// write its number into the origin's text.
void SeasonPassLevelSlot::RemapReferences(const Engine::CloneMap& map) { map.Remap(levelTxt); }

// ---- level row ----

int32_t SeasonPassSlot::SlotId() const { return _passLevelTableData ? _passLevelTableData->Id : 0; }

// The steps depend on each other: _SetRewardItem reads the table row and the cash flag stored just
// before it, and the loops below read the active flags and marks it leaves on the cells. The row
// is recycled, so each call must set every state again.
void SeasonPassSlot::Init(bool isCashOn, bool isBlackCoverOn, const Data::PassLevelTableData* levelTableData) {
  _passLevelTableData = levelTableData;
  _isCashOn = isCashOn;
  _SetRewardItem();
  SetShown(blackCoverObj, isBlackCoverOn);
  // A receivable cell passes its touch to the row's receive button; any other opens the item's information.
  bool anyFree = false;
  // Cells past the number of rewards were hidden by _SetRewardItem and are skipped, so they can't
  // make the receive button active.
  for (const auto& ref : freeRewardItem) {
    SeasonPassItem* cell = ref.Get();
    if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
    // A free cell is blocked when its level isn't reached or its reward is already taken. Blocked
    // cells show the touch graphic and react to the information button; open ones show the effect
    // and leave the touch to the receive button.
    const bool blocked = isBlackCoverOn || (cell->endGetObj.Get() && cell->endGetObj->activeSelf());
    SetShown(cell->touchGraphic, blocked);
    if (auto* info = cell->showInfoBtn.Get()) info->SetInteractable(blocked);
    SetShown(cell->canGetFxObj, !blocked);
    anyFree = anyFree || !blocked;
  }
  // One open cell is enough to enable the button. A row with no free rewards, or with all of them
  // blocked, ends with it disabled.
  if (auto* get = getFreeRewardBtn.Get()) get->SetInteractable(anyFree);
  bool anyGold = false;
  for (const auto& ref : goldRewardItem) {
    SeasonPassItem* cell = ref.Get();
    if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
    // The cash side has a third reason to be blocked: the lock, which _SetRewardItem puts on while
    // no cash pass is held.
    const bool blocked = isBlackCoverOn || (cell->endGetObj.Get() && cell->endGetObj->activeSelf()) ||
                         (cell->lockObj.Get() && cell->lockObj->activeSelf());
    SetShown(cell->touchGraphic, blocked);
    if (auto* info = cell->showInfoBtn.Get()) info->SetInteractable(blocked);
    // The lock already blocks the cell without a cash pass; the extra test keeps the effect off
    // even if the cell has no lock object.
    SetShown(cell->canGetFxObj, !blocked && isCashOn);
    anyGold = anyGold || !blocked;
  }
  if (auto* get = getGoldRewardBtn.Get()) get->SetInteractable(anyGold);
}

// Reads the level's receipt record from the mirror and redraws both sides. It runs from Init and
// again after a successful claim. The old record is dropped first, so a recycled row can't keep
// the receipts of the level it showed before.
void SeasonPassSlot::_SetRewardItem() {
  _passEventLevelRewardData.reset();
  if (!_passLevelTableData) return;
  const Data::PassLevelTableData& row = *_passLevelTableData;
  if (ServerDataContainer* mirror = Mirror())
    if (const auto* record = mirror->GetSeasonPassEventLevelRewardData(row.PassLevel))
      _passEventLevelRewardData = record->Clone();
  auto fill = [&](std::vector<Engine::Ref<SeasonPassItem>>& cells, const std::vector<int32_t>& ids,
                  const std::vector<int32_t>& counts, bool received, bool locked) {
    // The shorter of the two arrays decides how many cells are filled.
    const size_t n = std::min(ids.size(), counts.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      SeasonPassItem* cell = cells[i].Get();
      if (!cell) continue;
      // Set in both directions, because a recycled row may have hidden cells the new level needs.
      // With two rewards, cells 0 and 1 are shown and filled and the rest are hidden.
      cell->gameObject()->SetActive(i < n);
      if (i >= n) continue;
      cell->SetItem(ids[i], counts[i]);
      cell->SetEndMark(received);
      cell->SetLock(locked);
    }
  };
  // No record counts as nothing received on either side.
  const auto& record = _passEventLevelRewardData;
  fill(freeRewardItem, row.FreeRewardItemId_array, row.FreeRewardCount_array, record && record->FreeReceiveReward,
       false);
  // Without a cash pass the cash rewards are still shown, but locked; the free side is filled with
  // no lock.
  fill(goldRewardItem, row.CashRewardItemId_array, row.CashRewardCount1_array, record && record->CashReceiveReward,
       !_isCashOn);
}

// Checks the cover, the table row and the receipt itself rather than relying on the button state,
// since _Receive uses the table row without testing it.
void SeasonPassSlot::OnClickGetFreeReward() {
  if ((blackCoverObj.Get() && blackCoverObj->activeSelf()) || !_passLevelTableData) return;
  if (_passEventLevelRewardData && _passEventLevelRewardData->FreeReceiveReward) return;
  _Receive(true);
}

// Same checks as the free side, plus the cash pass.
void SeasonPassSlot::OnClickGetGoldReward() {
  if ((blackCoverObj.Get() && blackCoverObj->activeSelf()) || !_passLevelTableData || !_isCashOn) return;
  if (_passEventLevelRewardData && _passEventLevelRewardData->CashReceiveReward) return;
  _Receive(false);
}

// Claims one side of this level. The caller must have made sure that the table row is set. The
// reward list built here is for the storage check only; the packet names just the level and the
// side.
void SeasonPassSlot::_Receive(bool free) {
  const Data::PassLevelTableData& row = *_passLevelTableData;
  std::vector<PellowBase::SimpleRewardItem> rewards;
  if (free)
    AddPairs(rewards, row.FreeRewardItemId_array, row.FreeRewardCount_array);
  else
    AddPairs(rewards, row.CashRewardItemId_array, row.CashRewardCount1_array);
  // Level and side are captured by value and the row as a reference, because the row may be
  // recycled for another level or destroyed before the storage check calls back.
  const int32_t level = row.PassLevel;
  Engine::Ref<SeasonPassSlot> self(this);
  // The packet is built and sent inside the callback, so nothing goes out, and no lock is taken,
  // unless the storage check runs it.
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, rewards, [self, level, free] {
    auto packet = std::make_unique<CG::CGReceivePassEventRewardReqPacket>();
    packet->ReceivePassLevel = level;
    // The two flags are opposites, so one request claims exactly one side of the level.
    packet->FreeReceiveReward = free;
    packet->CashReceiveReward = !free;
    Request<CG::GCReceivePassEventRewardAnsPacket>(std::move(packet), CGPacketId::GC_ReceivePassEventRewardAnsPacketId,
                                                   "the pass level reward",
                                                   [self](CG::GCReceivePassEventRewardAnsPacket& answer) {
                                                     // An answer without items leaves the row and the
                                                     // screen unchanged.
                                                     if (answer.RewardItems.empty()) return;
                                                     // If the row is gone its redraw is skipped, but the
                                                     // reward window still opens. The redraw reads the
                                                     // receipts for whichever level the row shows now.
                                                     if (SeasonPassSlot* slot = self.Get()) slot->_SetRewardItem();
                                                     ShowRewards(answer.RewardItems);
                                                   });
  });
}

// Builds the template row. The receive buttons get empty actions here because listeners that point
// at the template would be wrong for its copies; Wire attaches the real ones.
SeasonPassSlot* SeasonPassSlot::Build(Engine::GameObject* go) {
  auto* slot = go->AddComponent<SeasonPassSlot>();
  slot->getFreeRewardBtn = WindowParts::AddButton(go, "getFreeRewardBtn");
  slot->getGoldRewardBtn = WindowParts::AddButton(go, "getGoldRewardBtn");
  Drovane::ButtonBinding::Bind(slot->getFreeRewardBtn.Get(), "OnClickGetFreeReward", [] {});
  Drovane::ButtonBinding::Bind(slot->getGoldRewardBtn.Get(), "OnClickGetGoldReward", [] {});
  // Both sides get the same number of cells; a level with fewer rewards hides the surplus when the
  // row is filled.
  for (int i = 0; i < CellsPerSide; ++i) {
    slot->freeRewardItem.emplace_back(SeasonPassItem::Build(go, "freeRewardItem" + std::to_string(i)));
    slot->goldRewardItem.emplace_back(SeasonPassItem::Build(go, "goldRewardItem" + std::to_string(i)));
  }
  slot->blackCoverObj = Child(go, "blackCoverObj");
  slot->blackCoverObj->SetActive(false);
  return slot;
}

// Attaches the listeners to this particular copy. Call it once per row: a second call would add
// the listeners again, and one touch would then run each handler twice.
void SeasonPassSlot::Wire() {
  Engine::Ref<SeasonPassSlot> self(this);
  if (auto* free = getFreeRewardBtn.Get())
    free->onClick.AddListener([self] {
      if (SeasonPassSlot* s = self.Get()) s->OnClickGetFreeReward();
    });
  if (auto* gold = getGoldRewardBtn.Get())
    gold->onClick.AddListener([self] {
      if (SeasonPassSlot* s = self.Get()) s->OnClickGetGoldReward();
    });
  for (auto* cells : {&freeRewardItem, &goldRewardItem})
    for (const auto& ref : *cells)
      if (SeasonPassItem* cell = ref.Get())
        if (auto* info = cell->showInfoBtn.Get()) {
          // Each information button holds a reference to its own cell, so the listener stays
          // harmless after the cell is destroyed.
          Engine::Ref<SeasonPassItem> c(cell);
          info->onClick.AddListener([c] {
            if (SeasonPassItem* item = c.Get()) item->ShowItemInfo();
          });
        }
}

// Both cell lists are remapped entry by entry; the cells' inner references are handled by the
// cells' own RemapReferences.
void SeasonPassSlot::RemapReferences(const Engine::CloneMap& map) {
  for (auto& c : freeRewardItem) map.Remap(c);
  for (auto& c : goldRewardItem) map.Remap(c);
  map.Remap(blackCoverObj);
  map.Remap(getFreeRewardBtn);
  map.Remap(getGoldRewardBtn);
}

// ---- pass quest row ----

void SeasonPassQuestSlot::Init(std::shared_ptr<QuestProgressData> data, int index, std::function<void()> action) {
  // The data is stored before anything else because SetItemText and the click handlers read it
  // from the row, not from arguments.
  _passQuestData = std::move(data);
  _index = index;
  _CallBackAction = std::move(action);
  // Without data or a quest row nothing is drawn. SetItemText, OnClickGoto and OnClickGetItem
  // repeat this test, so a touch on such a row does nothing either.
  if (!_passQuestData || !_passQuestData->questTableData) return;
  const Data::QuestTableData& quest = *_passQuestData->questTableData;
  SetText(title, QuestCondition::MakeStringDecColor(_passQuestData->stateType, quest.QuestMissionNameLocal(), true));
  // Progress comes from the pass record, with 0 standing in when the row has none.
  SetItemText(_passQuestData->passEventQuestData ? _passQuestData->passEventQuestData->Value : 0);
  if (GameItem::RewardViewer* viewer = itemViewer.Get()) viewer->SetReward(quest.RewardId, quest.RewardCount).Forget();
  ShowQuestRowState(_passQuestData->stateType, quest.Id, gotoBtn, getItemBtn, completImg);
  // The address is the atlas path followed by the sprite name in square brackets. It is stored
  // before the load starts, because LoadQuestIcon compares against it when the sprite arrives.
  iconAddress = Hero::GetGameUIAtlasPath::GetAtlasTypeName(Hero::GetGameUIAtlasPath::AtlasTypes::Farm) + "[" +
                quest.QuestIcon + "]";
  LoadQuestIcon(Engine::Ref<SeasonPassQuestSlot>(this), iconAddress).Forget();
}

// Builds the description from the quest id and the count reached, coloured by the row's state. The
// second argument is not used here.
void SeasonPassQuestSlot::SetItemText(int64_t havecount, int64_t) {
  if (!_passQuestData || !_passQuestData->questTableData) return;
  SetText(dec, QuestCondition::MakeStringDecColor(
                   _passQuestData->stateType,
                   QuestCondition::QuestDecString(_passQuestData->questTableData->Id, havecount), true));
}

// The window closes only when the move to the target page reports success; otherwise the player
// stays on the pass.
void SeasonPassQuestSlot::OnClickGoto() {
  if (!_passQuestData || !_passQuestData->questTableData) return;
  if (!QuestMoveToPage::FromQuestMoveToPage(*_passQuestData->questTableData)) return;
  if (auto* manager = Drovane::UIManager::Instance())
    if (auto* pass = manager->GetUI<UISeasonPass>()) pass->Close();
}

void SeasonPassQuestSlot::OnClickNotGoto() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/GoToMove_Not"));
}

// Claims a single quest. The answer handler only shows the rewards and touches no row, so it needs
// no reference to this one.
void SeasonPassQuestSlot::OnClickGetItem() {
  if (!_passQuestData || !_passQuestData->questTableData) return;
  auto packet = std::make_unique<CG::CGCompletePassEventQuestReqPacket>();
  packet->QuestTableId = _passQuestData->questTableData->Id;
  // No storage check: the server refuses a claim that would overflow.
  Request<CG::GCCompletePassEventQuestAnsPacket>(
      std::move(packet), CGPacketId::GC_CompletePassEventQuestAnsPacketId, "the pass quest completion",
      [](CG::GCCompletePassEventQuestAnsPacket& answer) { ShowRewards(answer.RewardItems); });
}

SeasonPassQuestSlot* SeasonPassQuestSlot::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<SeasonPassQuestSlot>();
  row->BuildParts(go);
  return row;
}

// Covers the shared row parts only; a reference added to this class itself would need its own
// remap.
void SeasonPassQuestSlot::RemapReferences(const Engine::CloneMap& map) { RemapParts(map); }

// ---- pass quest pop-up ----

void SeasonPassQuestPop::Init() {
  // Each toggle is given its position, the same index its button passes to OnClickChangeCategory.
  for (size_t i = 0; i < categoryBtns.size(); ++i)
    if (CommonToggleButton* tab = categoryBtns[i].Get()) tab->Init(static_cast<int>(i));
  // The rows must exist before the grid is set up, since the grid is started with their count.
  _SetPassEventQuestInfo();
  // The grid is started once. On later openings the category change at the end of this method sets
  // the new count and redraws.
  if (Engine::LoopGridView* list = seasonPassQuestSlotList.Get(); list && !_isInit) {
    Engine::Ref<SeasonPassQuestPop> self(this);
    list->InitGridView(static_cast<int>(Rows(_currentQuestResetType).size()),
                       [self](Engine::LoopGridView* grid, int index, int, int) -> Engine::LoopGridViewItem* {
                         SeasonPassQuestPop* pop = self.Get();
                         return pop ? pop->OnSeasonPassSlotByIndex(grid, index) : nullptr;
                       });
    _isInit = true;
  }
  if (UITimeCounterAutoFillComponent* counter = timeCounterAutoFill.Get()) {
    Engine::Ref<SeasonPassQuestPop> self(this);
    // Each opening sets the countdown again from the current time. The callback holds the pop-up
    // as a reference, as the countdown may end after it is gone.
    counter->SetData(GameTime::GetRemainingTime(1, resetQTime), {}, [self](bool expired) {
      if (SeasonPassQuestPop* pop = self.Get()) pop->EndTimeCallBack(expired);
    });
  }
  // Comes last because it refreshes the grid, which has to be initialised and have its data by
  // then. Each opening therefore starts on the daily tab.
  OnClickChangeCategory(0);
}

// A linear search through at most one entry per reset type. The returned reference points into the
// dictionary, so it must not be kept across _SetPassEventQuestInfo, which clears it.
const std::vector<std::shared_ptr<QuestProgressData>>& SeasonPassQuestPop::Rows(ResetType type) const {
  for (const auto& [key, rows] : _passEventQuestDic)
    if (key == type) return rows;
  return NoRows();
}

// Rebuilds all categories from the mirror's quest records, then the list of ids ready to collect.
// With no mirror, records or quest table the result is empty and receive-all is disabled.
void SeasonPassQuestPop::_SetPassEventQuestInfo() {
  _passEventQuestDic.clear();
  ServerDataContainer* mirror = Mirror();
  const Data::DataTable* tables = Tables();
  const auto* records = mirror ? mirror->GetSeasonPassEventQuestDatas() : nullptr;
  if (records && tables && tables->questTable) {
    // Static, so a quest id without a row is reported once rather than at each rebuild.
    static std::set<int32_t> reported;
    for (const PellowBase::PassEventQuestData& record : *records) {
      const Data::QuestTableData* quest = tables->questTable->FindTableData(record.QuestTableId);
      if (!quest) {
        if (reported.insert(record.QuestTableId).second)
          Engine::Log::Warningf("quest: pass quest {} has no quest row; not listed", record.QuestTableId);
        continue;
      }
      // Finds the category of the record's reset type, or appends a new one at its first record.
      auto it = std::find_if(_passEventQuestDic.begin(), _passEventQuestDic.end(),
                             [&](const auto& entry) { return entry.first == record.ResetType; });
      if (it == _passEventQuestDic.end())
        it = _passEventQuestDic.insert(_passEventQuestDic.end(), {record.ResetType, {}});
      auto row = std::make_shared<QuestProgressData>();
      row->questTableData = quest;
      // A copy, so the row doesn't depend on how long the mirror keeps its own record.
      row->passEventQuestData = record.Clone();
      // An unfulfilled quest keeps the default state. A fulfilled one is ready to collect while
      // ReceiveReward is false and complete once it is true.
      if (QuestCondition::CheckSubQuestSucces(quest->Id, record.Value))
        row->stateType = record.ReceiveReward ? QuestProgressState::COMPLET : QuestProgressState::GETITEMREADY;
      // The position before sorting: the first record of a category gets 0, the second 1. Sorting
      // below may move the row, so this is not its place on screen.
      row->index = static_cast<int32_t>(it->second.size());
      it->second.push_back(std::move(row));
    }
  }
  _questCanReciveTableIds.clear();
  // Receive-all covers every category, not just the selected tab, so ids are gathered over all of
  // them.
  for (auto& [type, rows] : _passEventQuestDic) {
    for (const auto& r : rows)
      if (r->stateType == QuestProgressState::GETITEMREADY) _questCanReciveTableIds.push_back(r->questTableData->Id);
    DayWeekListDataMgr::Sort(rows);
  }
  // The button still reports clicks in its disabled state; they lead to the message that there is
  // nothing to collect.
  if (auto* all = allReceiveQuestRewardBtn.Get()) all->SetDisableState(_questCanReciveTableIds.empty());
}

// Deselects all tabs, then selects one. An index outside the list leaves no tab selected, and one
// outside 0 to 2 leaves the category as it was.
void SeasonPassQuestPop::OnClickChangeCategory(int idx) {
  for (const auto& ref : categoryBtns)
    if (CommonToggleButton* tab = ref.Get()) tab->SelectTab(false);
  if (idx >= 0 && static_cast<size_t>(idx) < categoryBtns.size())
    if (CommonToggleButton* tab = categoryBtns[static_cast<size_t>(idx)].Get()) tab->SelectTab(true);
  if (idx >= 0 && idx <= 2) _ChangeCategory(CategoryOf(idx));
}

// The type is stored before the refresh because the grid's row callback looks up its rows by it.
// Before the grid is initialised only the type changes.
void SeasonPassQuestPop::_ChangeCategory(ResetType type) {
  _currentQuestResetType = type;
  if (Engine::LoopGridView* list = seasonPassQuestSlotList.Get(); list && list->IsInited()) {
    list->SetListItemCount(static_cast<int>(Rows(type).size()), false);
    list->RefreshAllShownItem();
  }
}

// Refreshes an open pop-up and keeps the current tab. A hidden one is skipped, since Init rebuilds
// everything at the next opening. The owner is refreshed too, so that its level and experience
// follow the same mirror data.
void SeasonPassQuestPop::ResetQuestPanel() {
  if (!gameObject()->activeInHierarchy()) return;
  _SetPassEventQuestInfo();
  _ChangeCategory(_currentQuestResetType);
  if (UISeasonPass* owner = seasonPassUI.Get()) owner->UpdateCurrentPassLeveInfo();
}

// Supplies one quest row to the grid. An index past the current category yields null, which also
// covers a call made with an older, larger count.
Engine::LoopGridViewItem* SeasonPassQuestPop::OnSeasonPassSlotByIndex(Engine::LoopGridView* listView, int index) {
  const auto& rows = Rows(_currentQuestResetType);
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  Engine::LoopGridViewItem* item = listView->NewListViewItem(ItemTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<SeasonPassQuestSlot>()) {
    // Listeners are attached only on an item's first use; reused items keep them and are just
    // refilled. They act on whatever data the row holds at the time of the touch.
    if (!item->IsInitHandlerCalled) {
      Engine::Ref<SeasonPassQuestSlot> self(row);
      // Clears the old listeners first, so wiring can't double them. An empty second action leaves
      // the disabled click without effect, as for the collect button below.
      auto wire = [](Drovane::DisableStateButton* button, std::function<void()> normal, std::function<void()> off) {
        if (!button) return;
        button->OnClickNoraml().RemoveAllListeners();
        button->OnClickDisable().RemoveAllListeners();
        button->OnClickNoraml().AddListener(std::move(normal));
        if (off) button->OnClickDisable().AddListener(std::move(off));
      };
      wire(
          row->gotoBtn.Get(),
          [self] {
            if (auto* r = self.Get()) r->OnClickGoto();
          },
          [self] {
            if (auto* r = self.Get()) r->OnClickNotGoto();
          });
      wire(row->getItemBtn.Get(),
           [self] {
             if (auto* r = self.Get()) r->OnClickGetItem();
           },
           {});
    }
    // Runs on each call, because a reused row still shows the quest it had before.
    row->Init(rows[static_cast<size_t>(index)], index, {});
  }
  item->IsInitHandlerCalled = true;
  return item;
}

// Sends the ids gathered by the last _SetPassEventQuestInfo in one packet. An empty list sends
// nothing. The ids are copied, so the list stays as it is until the next rebuild.
void SeasonPassQuestPop::OnClickGetAllQuestReward() {
  if (_questCanReciveTableIds.empty()) return;
  auto packet = std::make_unique<CG::CGManyCompletePassEventQuestReqPacket>();
  packet->QuestTableIds = _questCanReciveTableIds;
  Request<CG::GCManyCompletePassQuestAnsPacket>(
      std::move(packet), CGPacketId::GC_ManyCompletePassQuestAnsPacketId, "the pass quest receive-all",
      [](CG::GCManyCompletePassQuestAnsPacket& answer) { ShowRewards(answer.RewardItems); });
}

void SeasonPassQuestPop::OnClickNotGetQuestReward() {
  UIToastMessage::Show(Localization::GetLocalString("SeasonPass/NoRewardToGetDesc"));
}

// Tells the player that the day has changed and closes the quest panel when the box is confirmed.
// The expiry flag is ignored.
void SeasonPassQuestPop::EndTimeCallBack(bool) {
  const std::string title = Localization::GetLocalString("SystemInfo/Notification");
  Engine::Ref<SeasonPassQuestPop> self(this);
  UIMessageBox::ShowOK(Localization::GetLocalString("SystemInfo/DayChange"), &title, [self] {
    if (SeasonPassQuestPop* pop = self.Get())
      if (UISeasonPass* owner = pop->seasonPassUI.Get()) owner->OnClickCloseSeasonPassQuestPop();
  });
  // Sent at once, without waiting for the box to be confirmed.
  if (ServerDataContainer* mirror = Mirror()) mirror->DayWeekQuestResetPacketSend();
}

// Builds the pop-up once as part of its window. Its own buttons are not template copies, so unlike
// the quest rows they can be wired here directly.
SeasonPassQuestPop* SeasonPassQuestPop::Build(Engine::GameObject* go, UISeasonPass* owner) {
  auto* pop = go->AddComponent<SeasonPassQuestPop>();
  pop->seasonPassUI = owner;
  Engine::Ref<SeasonPassQuestPop> self(pop);
  Engine::GameObject* tabs = Child(go, "categoryBtns");
  // The order must agree with CategoryOf, because the loop index is what each tab passes on.
  const char* names[] = {"tabDay", "tabWeek", "tabOnce"};
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject* tab = Child(tabs, names[i]);
    auto* button = tab->AddComponent<Drovane::ButtonEx>();
    // The index is captured by value; by reference, the tabs would read the loop variable after
    // its lifetime had ended.
    Drovane::ButtonBinding::Bind(button, "OnClickChangeCategory", [self, i] {
      if (SeasonPassQuestPop* p = self.Get()) p->OnClickChangeCategory(i);
    });
    auto* toggle = tab->AddComponent<CommonToggleButton>();
    toggle->_selectTab = Child(tab, "select");
    toggle->_notselectTab = Child(tab, "notselect");
    pop->categoryBtns.emplace_back(toggle);
  }
  pop->timeCounterAutoFill = Child(go, "timeCounter")->AddComponent<UITimeCounterAutoFillComponent>();
  pop->timeCounterAutoFill->timeText = AddText(pop->timeCounterAutoFill->gameObject(), "timeText");
  pop->seasonPassQuestSlotList =
      BuildQuestList<SeasonPassQuestSlot>(go, "seasonPassQuestSlotList", ItemTemplate, ShownRows);
  pop->allReceiveQuestRewardBtn = AddStateButton(go, "allReceiveQuestRewardBtn", "OnClickGetAllQuestReward");
  pop->allReceiveQuestRewardBtn->OnClickNoraml().AddPersistentListener([self] {
    if (SeasonPassQuestPop* p = self.Get()) p->OnClickGetAllQuestReward();
  });
  pop->allReceiveQuestRewardBtn->OnClickDisable().AddPersistentListener([self] {
    if (SeasonPassQuestPop* p = self.Get()) p->OnClickNotGetQuestReward();
  });
  return pop;
}

// The owner is included, so that the pop-up of a copied window can refer to that copy.
void SeasonPassQuestPop::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(seasonPassUI);
  map.Remap(timeCounterAutoFill);
  for (auto& b : categoryBtns) map.Remap(b);
  map.Remap(seasonPassQuestSlotList);
  map.Remap(allReceiveQuestRewardBtn);
}

// ---- level purchase pop-up ----

void SeasonPassLevelUpPop::Init(int64_t costValue) {
  // Must run before the new cost is stored, because it takes a nonzero old cost as the sign of a
  // subscription and then sets it to 0. Opening at 100 and again at 150: the second call sees 100,
  // unregisters, and only then is 150 stored and registered. The other way round, the new cost
  // would be wiped.
  _Unsubscribe();
  _costValue = costValue;
  _ResetCost();
  _Subscribe();
}

// Redraws the price whenever either kind of diamond changes, so its colouring of affordable or not
// follows the balance while the pop-up is open. Both registrations share one callback handle,
// which _Unsubscribe uses to remove them.
void SeasonPassLevelUpPop::_Subscribe() {
  ServerDataContainer* mirror = Mirror();
  if (!mirror) return;
  Engine::Ref<SeasonPassLevelUpPop> self(this);
  auto refresh = [self] {
    if (SeasonPassLevelUpPop* pop = self.Get()) pop->_ResetCost();
  };
  mirror->RegistItemUpdateCallback(PellowBase::ItemType::FreeDiamond, _callback, refresh);
  mirror->RegistItemUpdateCallback(PellowBase::ItemType::CashDiamond, _callback, refresh);
  _ResetCost();
}

// Unregisters only for a nonzero cost and then sets it to 0, so a repeated call does nothing more.
void SeasonPassLevelUpPop::_Unsubscribe() {
  if (_costValue != 0)
    if (ServerDataContainer* mirror = Mirror()) {
      mirror->UnRegistItemUpdateCallback(PellowBase::ItemType::FreeDiamond, _callback);
      mirror->UnRegistItemUpdateCallback(PellowBase::ItemType::CashDiamond, _callback);
    }
  _costValue = 0;
}

// A cost of 0 leaves the text untouched. Without a mirror the balance counts as 0.
void SeasonPassLevelUpPop::_ResetCost() {
  if (_costValue == 0) return;
  ServerDataContainer* mirror = Mirror();
  const int64_t have = mirror ? mirror->GetItemCountForDiamond(PellowBase::ItemType::FreeDiamond) : 0;
  SetText(priceText, Drovane::Utils::ToEnoughCostOnly(have, _costValue));
}

// Takes the callbacks out of the mirror, which can outlive this pop-up.
void SeasonPassLevelUpPop::OnDestroy() { _Unsubscribe(); }

void SeasonPassLevelUpPop::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(priceText);
  map.Remap(purchaseForceLevelUpButton);
}

// ---- window ----

int UISeasonPass::ShownLevel(float y, float h) {
  // The list's full height in the layout the formula was made for.
  constexpr float kContent = 9314.0f;
  // Also keeps the divisor below above zero. With the largest integer as result no key level lies
  // beyond the view, so FixedUpdate hides the bottom reward.
  if (h >= kContent) return INT32_MAX;  // the whole column fits: every level is in view
  // Maps the scroll offset to the highest level counted as in view. At the top the fraction is 0,
  // giving 6; at the bottom it is 1, giving 44 + 6 = 50. For h = 1314 and y = 4000 it is 1 -
  // 4000/8000 = 0.5, giving 22 + 6 = 28. Pulling past the top makes the fraction negative: y =
  // -100 gives 5.
  const double shown = std::floor((1.0 - (kContent - y - h) / (kContent - h)) * 44.0) + 6.0;
  return static_cast<int>(shown);
}

std::vector<int> UISeasonPass::StagedScrollSteps(int passLevel) {
  // Rows count from 0 and levels from 1, so level 1 is row 0; the lower bound also turns level 0
  // into row 0.
  const int index = std::max(0, passLevel - 1);
  std::vector<int> out;
  // Far targets get four rounded stops at fifths of the way. Level 31 is row 30 and gives 6, 12,
  // 18, 24, 30; level 12 is row 11 and gives 2, 4, 7, 9, 11. Up to level 11 there is just the
  // target.
  if (index > 10)
    for (int i = 1; i <= 4; ++i) out.push_back(static_cast<int>(std::nearbyint(index * i / 5.0)));
  out.push_back(index);
  return out;
}

void UISeasonPass::_ScaleTop() {
  // Only enlarges, and by the square of the scale: 1.2 gives 1.44 in width and height. A scale of
  // 1 or less leaves the top as built.
  const float s = Drovane::UtilsScreen::GetScreenScale();
  if (s > 1.0f)
    if (Engine::RectTransform* top = topBgRectTr.Get()) top->SetLocalScale({s * s, s * s, 1.0f});
}

// Logs the reason and closes. It doesn't stop the caller, so the caller has to return right after
// it.
void UISeasonPass::_CloseOnDataError(const std::string& why) {
  Engine::Log::Errorf("season pass: {}; the window closes", why);
  Close();
}

void UISeasonPass::Init() {
  // Cleared first, since a window opened again still has the flag from its last closing, and Close
  // would return without doing anything.
  _closing = false;
  ServerDataContainer* mirror = Mirror();
  const PellowBase::PassEventData* record = mirror ? mirror->GetSeasonPassEventData() : nullptr;
  if (!record) {
    Close();
    return;
  }
  // The rest of the window reads this copy, so it changes only when Init or
  // UpdateCurrentPassLeveInfo takes a new one.
  _passEventData = record->Clone();
  mirror->DayWeekQuestResetPacketSend();
  // A second Init starts the badges again.
  for (auto& badge : _levelSlotList)
    if (SeasonPassLevelSlot* b = badge.Get()) Engine::Object::Destroy(b->gameObject());
  // The empty list is the signal for _UpdateCurrentPassLevelInfo to create the badges again;
  // without clearing it, the destroyed ones would be kept.
  _levelSlotList.clear();
  // False means that the window has already been closed, so nothing more may be filled in.
  if (!_SetCurrentSeasonPassInfo()) return;
  _UpdateCurrentPassLevelInfo();
  if (!_UpdateRemainTimeText()) return;
  // Visibility first, contents second: this shows all the bottom cells, and the next call hides
  // those the key level has no reward for. Swapped, the empty cells would reappear.
  _CheckBottomRewards();
  _ChangeBottomRewardInfo();
  if (Engine::LoopGridView* list = seasonPassSlotList.Get()) {
    const int count = static_cast<int>(_passLevelTableDataList.size());
    // The grid is started on the first opening only; later ones pass the new row count.
    if (!list->IsInited()) {
      Engine::Ref<UISeasonPass> self(this);
      list->InitGridView(count, [self](Engine::LoopGridView* grid, int index, int, int) -> Engine::LoopGridViewItem* {
        UISeasonPass* ui = self.Get();
        return ui ? ui->OnSeasonPassSlotByIndex(grid, index) : nullptr;
      });
    } else {
      list->SetListItemCount(count, true);
    }
    list->MovePanelToItemIndex(0);
  }
  // The list starts at row 0 and moves to the current level one frame later, when _StagedScroll
  // checks again that the grid and level data are there.
  NextFrameThen(Engine::Ref<UISeasonPass>(this), [](UISeasonPass* ui) { ui->_StagedScroll(); }).Forget();
  SetShown(questPopPanel, false);
  SetShown(forceLevelUpPopPanel, false);
  SetShown(originLevelSlot, false);
  _CheckSeasonPassButton();
  // Takes the first pass product in the shop with this pass's merchandise id. If there is none the
  // field stays empty and the buy button's handler returns without effect.
  _seasonPassShopData.reset();
  if (mirror->ShopProducts && _passTableData)
    for (const auto& [id, product] : *mirror->ShopProducts)
      if (product.MerchandiseId == _passTableData->MerchandiseId &&
          product.MerchandiseType == PellowBase::ShopMerchandiseType::PassEvent) {
        _seasonPassShopData = product;
        break;
      }
}

// Derives everything the window needs from the pass record and the tables. Each false return comes
// after the window was closed with a logged reason, so a caller only has to stop.
bool UISeasonPass::_SetCurrentSeasonPassInfo() {
  const Data::DataTable* tables = Tables();
  if (!_passEventData || !tables || !tables->seasonPassTable || !tables->seasonPassLevelTable) {
    _CloseOnDataError("no pass tables");
    return false;
  }
  const PellowBase::PassEventData& pass = *_passEventData;
  _passTableData = tables->seasonPassTable->GetPassTableData(pass.PassTableId);
  if (!_passTableData) {
    _CloseOnDataError("pass " + std::to_string(pass.PassTableId) + " has no pass row");
    return false;
  }
  const Data::PassLevelTable& levels = *tables->seasonPassLevelTable;
  _passLevelTableDataList = levels.GetPassLevelTableDatas(_passTableData->PassLevelGroupId);
  // Cleared before the lookup, so that a failed one can't leave the level row of an earlier pass
  // behind. The lookup reports a missing row by throwing.
  _currentPassLevelData = nullptr;
  try {
    _currentPassLevelData = &levels.GetPassLevelTableData(_passTableData->PassLevelGroupId, pass.PassLevel);
  } catch (const std::exception&) {
    _CloseOnDataError("level group " + std::to_string(_passTableData->PassLevelGroupId) + " has no row at level " +
                      std::to_string(pass.PassLevel));
    return false;
  }
  // Keeps the key levels still ahead, in table order. With key levels 10, 20 and 30 and pass level
  // 12, 20 and 30 remain and 20 becomes the current one. FixedUpdate takes the first match in this
  // list, so it relies on ascending levels.
  _keyRewardDataList.clear();
  for (const Data::PassLevelTableData* row : levels.GetPassLevelTableDatas(_passTableData->PassLevelGroupId))
    if (row->IsKeyReward > 0 && row->PassLevel > pass.PassLevel) _keyRewardDataList.push_back(row);
  // -1 stands for no key reward ahead, and the bottom cells are hidden on it.
  _currentKeyRewardDataId = _keyRewardDataList.empty() ? -1 : _keyRewardDataList.front()->Id;
  SetText(titleTxt, _passTableData->LocalizedPassName());
  SetText(seasonTxt, _passTableData->LocalizedPassExplain());
  // Holds pass level numbers, not table row ids; receive-all sends them to the server as levels.
  _levelRewardCanReciveTableIds.clear();
  ServerDataContainer* mirror = Mirror();
  for (const Data::PassLevelTableData* row : _passLevelTableDataList) {
    if (row->PassLevel > pass.PassLevel) continue;
    const auto* r = mirror ? mirror->GetSeasonPassEventLevelRewardData(row->PassLevel) : nullptr;
    // A level is finished when its free side is taken and, with a cash pass, the cash side too.
    // With only the free side taken, level 5 is skipped without a cash pass but listed with one. A
    // missing record means that nothing was taken.
    if (r && r->FreeReceiveReward && (!pass.IsCash || r->CashReceiveReward)) continue;
    _levelRewardCanReciveTableIds.push_back(row->PassLevel);
  }
  if (auto* all = allReceiveRewardBtn.Get()) all->SetDisableState(_levelRewardCanReciveTableIds.empty());
  // Buying stops a fixed time before the pass ends. Reading the end date can throw, and a pass
  // without a readable one closes the window.
  try {
    _seasonPassShopCanBuyTime = _passTableData->SeasonPassEndDate().AddSeconds(-SeasonPassShopAdjTimeSec);
  } catch (const std::exception& e) {
    _CloseOnDataError("pass " + std::to_string(_passTableData->Id) + " has an unreadable end date: " + e.what());
    return false;
  }
  return true;
}

// Redraws the level, experience and gauges from the cloned record. The badge column is created
// here as well, but only while its list is empty, so a refresh reuses it.
void UISeasonPass::_UpdateCurrentPassLevelInfo() {
  if (!_passEventData || !_currentPassLevelData) return;
  const int32_t L = _passEventData->PassLevel;
  const int32_t need = _currentPassLevelData->PassLevelupNeedExp;
  // A level with nothing to earn (the last) shows full.
  const double f = need > 0 ? static_cast<double>(_passEventData->PassExp) / need : 1.0;
  if (Engine::Image* gauge = seasonPassLevelGaugeBarImg.Get()) gauge->SetFillAmount(static_cast<float>(f));
  // Takes the last row as the highest level, so the table list has to be in ascending order. An
  // empty list gives 0, and the slider then stays at 0.
  const int32_t M = _passLevelTableDataList.empty() ? 0 : _passLevelTableDataList.back()->PassLevel;
  // Level L covers the stretch from half a step below its mark to half a step above. With M = 50
  // and L = 10, empty experience gives 0.19, half gives 0.20 and full gives 0.21. The lower bound
  // keeps level 0 from starting below zero.
  if (Engine::Slider* slider = currentLevelExpGaugeBarSlider.Get())
    slider->SetValue(M > 0 ? static_cast<float>(std::max(0.0, static_cast<double>(L) / M - 0.5 / M) + f / M) : 0.0f);
  if (SeasonPassLevelSlot* badge = currentSeasonPassLevel.Get()) badge->SetLevel(L);
  if (_levelSlotList.empty())
    if (SeasonPassLevelSlot* origin = originLevelSlot.Get()) {
      Engine::Transform* parent = levelSlotGridRectTr.Get() ? levelSlotGridRectTr->gameObject()->transform()
                                                            : origin->gameObject()->transform()->parent();
      for (const Data::PassLevelTableData* row : _passLevelTableDataList) {
        Engine::GameObject* copy = Engine::GameObject::Instantiate(origin->gameObject(), parent);
        // The origin badge is kept hidden and the copy takes over that state, so each copy has to
        // be switched on.
        copy->SetActive(true);
        auto* badge = copy->GetComponent<SeasonPassLevelSlot>();
        badge->SetLevel(row->PassLevel);
        _levelSlotList.emplace_back(badge);
      }
    }
  // There is a next level to earn or buy only below the highest one. At the top the text reads MAX
  // and the purchase marker is hidden.
  if (M > L) {
    SetText(seasonPassCurrentExpTxt, std::to_string(_passEventData->PassExp) + "/" + std::to_string(need));
    SetShown(upgradeNextLevelRectTr, true);
    SetText(nextLevelNeedDiaTxt, std::to_string(_currentPassLevelData->PassLevelJumpItemCount));
    // Placed a frame later because badges created just now don't have their final positions yet.
    // The level is captured by value, so the marker goes to the badge of the level this call was
    // made for.
    NextFrameThen(Engine::Ref<UISeasonPass>(this), [L](UISeasonPass* ui) {
      Engine::RectTransform* marker = ui->upgradeNextLevelRectTr.Get();
      if (!marker) return;
      for (const auto& ref : ui->_levelSlotList) {
        SeasonPassLevelSlot* badge = ref.Get();
        if (!badge || badge->PassLevel() != L) continue;
        // The lower limit keeps the division below from dividing by zero.
        const float scale = std::max(Drovane::UtilsScreen::GetScreenScale(), 0.0001f);
        const Engine::Vector3 at = marker->gameObject()->transform()->position();
        // The distance below the badge shrinks as the screen scale grows: scale 1 shifts by 92,
        // scale 2 by 46. Only the height follows the badge; the marker keeps its own x.
        const float y = badge->gameObject()->transform()->position().y + -92.0f / scale;
        marker->gameObject()->transform()->SetPosition({at.x, y, 0.0f});
        break;
      }
    }).Forget();
  } else {
    SetText(seasonPassCurrentExpTxt, "MAX");
    SetShown(upgradeNextLevelRectTr, false);
  }
}

// Shows the time left. False means that there was nothing to show or the pass has ended and the
// window was closed, so callers stop on it.
bool UISeasonPass::_UpdateRemainTimeText() {
  if (!_passTableData) return false;
  double seconds = 0.0;
  try {
    seconds = (_passTableData->SeasonPassEndDate() - GameTime::UtcNow()).TotalSeconds();
  } catch (const std::exception&) {
    // An end date that can't be read counts as already over.
    seconds = 0.0;
  }
  if (seconds <= 0.0) {
    // The mirror is given a null pass before the window closes, so the lobby alarm check made by
    // Close comes after that change.
    if (ServerDataContainer* mirror = Mirror()) mirror->UpdateSeasonPassEventData(nullptr);
    Close();
    return false;
  }
  SetText(remainSeasonPassTimeTxt, GameTime::ConvertRemainSecondsToText(seconds));
  return true;
}

// After the buying deadline the button is disabled, and a touch explains why. Before it the button
// is enabled, but hidden once the cash pass is held.
void UISeasonPass::_CheckSeasonPassButton() {
  Drovane::DisableStateButton* buy = buySeasonPassBtn.Get();
  if (!buy) return;
  // The deadline itself already counts as too late.
  if (!(_seasonPassShopCanBuyTime > GameTime::UtcNow())) {
    buy->SetDisableState(true);
    return;
  }
  buy->SetDisableState(false);
  buy->gameObject()->SetActive(!_passEventData || !_passEventData->IsCash);
}

// Only switches the bottom cells, all of them together; how many the key level really needs is
// settled by _ChangeBottomRewardInfo, which has to follow.
void UISeasonPass::_CheckBottomRewards() {
  const bool shown = _currentKeyRewardDataId > 0;
  for (const auto& cell : freeBottomLastRewardItem) SetShown(cell, shown);
  for (const auto& cell : goldBottomLastRewardItem) SetShown(cell, shown);
  SetShown(keyRewardPassLevel, shown);
}

void UISeasonPass::_ChangeBottomRewardInfo() {
  if (_currentKeyRewardDataId < 0) return;
  const Data::DataTable* tables = Tables();
  const Data::PassLevelTableData* row = nullptr;
  // The levels still ahead are searched first. The whole table is the fallback, and an id missing
  // there too leaves the cells as they are.
  for (const Data::PassLevelTableData* r : _keyRewardDataList)
    if (r->Id == _currentKeyRewardDataId) row = r;
  if (!row && tables && tables->seasonPassLevelTable) {
    try {
      row = &tables->seasonPassLevelTable->GetPassLevelTableData(_currentKeyRewardDataId);
    } catch (const std::exception&) {
      return;
    }
  }
  if (!row) return;
  auto fill = [](std::vector<Engine::Ref<GameItem::ItemComponent>>& cells, const std::vector<int32_t>& ids,
                 const std::vector<int32_t>& counts) {
    const size_t n = std::min(ids.size(), counts.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      GameItem::ItemComponent* cell = cells[i].Get();
      if (!cell) continue;
      cell->gameObject()->SetActive(i < n);
      if (i >= n) continue;
      cell->SetItem(ids[i], counts[i]);
      Engine::Transform* t = cell->gameObject()->transform();
      // Stops a running animation before restarting it, so that two don't scale the same cell when
      // key levels change quickly during a scroll. The cell then grows from half to full size in
      // 0.3 seconds, slightly overshooting.
      Engine::Tweens::Kill(t);
      t->SetLocalScale({0.5f, 0.5f, 0.5f});
      Engine::Tweens::Scale(t, Engine::Vector3{1.0f, 1.0f, 1.0f}, 0.3f).SetEase(Engine::Ease::OutBack);
    }
  };
  fill(freeBottomLastRewardItem, row->FreeRewardItemId_array, row->FreeRewardCount_array);
  fill(goldBottomLastRewardItem, row->CashRewardItemId_array, row->CashRewardCount1_array);
  if (SeasonPassLevelSlot* badge = keyRewardPassLevel.Get()) badge->SetLevel(row->PassLevel);
}

// Follows the scroll position and shows the next key reward below the visible rows. The position
// is read at each step, while the clock and the buy button are only updated about twice a second.
void UISeasonPass::FixedUpdate() {
  if (_keyRewardDataList.empty() || _closing) return;
  _passedRemainTimeChecker += Engine::Time::fixedDeltaTime();
  if (_passedRemainTimeChecker > 0.5f) {
    _passedRemainTimeChecker = 0.0f;
    // The pass may have ended just now, in which case the window is closed and the rest is
    // skipped.
    if (!_UpdateRemainTimeText()) return;
    _CheckSeasonPassButton();
  }
  Engine::LoopGridView* list = seasonPassSlotList.Get();
  if (!list || list->ItemTotalCount() == 0) return;
  // Without a scroll view the calculation assumes the top of the list and the default view height.
  float y = 0.0f, h = ViewHeight;
  if (Engine::ScrollRect* scroll = seasonPassSlotScroll.Get()) {
    if (Engine::RectTransform* content = scroll->content.Get()) y = content->anchoredPosition().y;
    if (Engine::RectTransform* viewport = scroll->viewport.Get()) h = viewport->rect().height;
  }
  const int shown = ShownLevel(y, h);
  int32_t id = -1;
  // Picks the first key level beyond the view. With key levels 20 and 30, a view that reaches 28
  // gives 30, and one that reaches 30 gives none, as a level equal to the limit counts as visible.
  for (const Data::PassLevelTableData* row : _keyRewardDataList)
    if (row->PassLevel > shown) {
      id = row->Id;
      break;
    }
  if (id == -1) {
    _currentKeyRewardDataId = -1;
    _CheckBottomRewards();
  } else if (id != _currentKeyRewardDataId) {
    // Done only when the key level changes; otherwise each step would restart the grow animation.
    // The order is the same as in Init: show all cells, then fill them and hide the surplus.
    _currentKeyRewardDataId = id;
    _CheckBottomRewards();
    _ChangeBottomRewardInfo();
  }
}

// Supplies one level row to the grid. Row objects are reused: the listeners are wired on first
// use, the contents are filled on each call.
Engine::LoopGridViewItem* UISeasonPass::OnSeasonPassSlotByIndex(Engine::LoopGridView* listView, int index) {
  if (index < 0 || static_cast<size_t>(index) >= _passLevelTableDataList.size()) return nullptr;
  Engine::LoopGridViewItem* item = listView->NewListViewItem(ItemTemplate);
  if (!item) return nullptr;
  const Data::PassLevelTableData* row = _passLevelTableDataList[static_cast<size_t>(index)];
  if (auto* slot = item->gameObject()->GetComponent<SeasonPassSlot>()) {
    if (!item->IsInitHandlerCalled) slot->Wire();
    // Without a pass record the row is filled as level 0 with no cash pass, which leaves levels
    // above 0 covered.
    const bool cash = _passEventData && _passEventData->IsCash;
    const int32_t level = _passEventData ? _passEventData->PassLevel : 0;
    // The cover lies over levels not reached yet. At pass level 12 row 12 is open and row 13 is
    // covered.
    slot->Init(cash, level < row->PassLevel, row);
  }
  // A newly supplied row is drawn behind the others.
  item->gameObject()->transform()->SetAsFirstSibling();
  item->IsInitHandlerCalled = true;
  return item;
}

// Makes all the moves in one call, and the last one, to the current level, is where the list ends
// up. Steps at or past the row count are skipped.
void UISeasonPass::_StagedScroll() {
  Engine::LoopGridView* list = seasonPassSlotList.Get();
  if (!list || !list->IsInited() || !_currentPassLevelData) return;
  for (int index : StagedScrollSteps(_currentPassLevelData->PassLevel))
    if (index < list->ItemTotalCount()) list->MovePanelToItemIndex(index);
}

void UISeasonPass::Close() {
  if (_closing) return;
  // Set before the manager is called, so a second Close during or after closing returns at once.
  // FixedUpdate and UpdateCurrentPassLeveInfo also stop on it.
  _closing = true;
  // Without a manager the window just hides itself. Otherwise the lobby's alarm marks are checked
  // first, so they reflect what was collected here.
  if (auto* manager = Drovane::UIManager::TryInstance()) {
    if (auto* lobby = manager->GetUI<Lobby::VantrelLobbyUI>()) lobby->CheckBottomCategoryAlarm();
    manager->CloseUI(this);
  } else {
    gameObject()->SetActive(false);
  }
}

// Refreshes an open window after the server data changed. Unlike Init it leaves the scroll
// position, the level badges and the panels alone, and it has the grid refill the rows in view.
void UISeasonPass::UpdateCurrentPassLeveInfo() {
  // Not filled yet: Init reads everything.
  if (!_passTableData || _closing) return;
  ServerDataContainer* mirror = Mirror();
  const PellowBase::PassEventData* record = mirror ? mirror->GetSeasonPassEventData() : nullptr;
  if (!record) {
    Close();
    return;
  }
  // A fresh copy is needed here, because the steps below read only the clone and not the mirror.
  _passEventData = record->Clone();
  if (!_SetCurrentSeasonPassInfo()) return;
  _UpdateCurrentPassLevelInfo();
  if (!_UpdateRemainTimeText()) return;
  if (Engine::LoopGridView* list = seasonPassSlotList.Get(); list && list->IsInited()) list->RefreshAllShownItem();
  _CheckSeasonPassButton();
}

void UISeasonPass::OnClickGetAllSeasonPassReward() {
  if (!_passEventData) return;
  ServerDataContainer* mirror = Mirror();
  // Collected for the storage check only; the packet carries just the level numbers. The rules
  // match those of the receivable list: reached levels, sides not taken yet, and the cash side
  // only with a cash pass. A level with its free side taken adds its cash rewards alone.
  std::vector<PellowBase::SimpleRewardItem> rewards;
  for (const Data::PassLevelTableData* row : _passLevelTableDataList) {
    if (row->PassLevel > _passEventData->PassLevel) continue;
    const auto* r = mirror ? mirror->GetSeasonPassEventLevelRewardData(row->PassLevel) : nullptr;
    if (!r || !r->FreeReceiveReward) AddPairs(rewards, row->FreeRewardItemId_array, row->FreeRewardCount_array);
    if (_passEventData->IsCash && (!r || !r->CashReceiveReward))
      AddPairs(rewards, row->CashRewardItemId_array, row->CashRewardCount1_array);
  }
  // Copied, because a refresh may rebuild the member list before the storage check calls back.
  std::vector<int32_t> levels = _levelRewardCanReciveTableIds;
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, rewards, [levels] {
    auto packet = std::make_unique<CG::CGReceivePassEventManyRewardReqPacket>();
    packet->ReceiveRewardLevels = levels;
    Request<CG::GCReceivePassEventManyRewardAnsPacket>(
        std::move(packet), CGPacketId::GC_ReceivePassEventManyRewardAnsPacketId, "the pass receive-all",
        [](CG::GCReceivePassEventManyRewardAnsPacket& answer) { ShowRewards(answer.RewardItems); });
  });
}

void UISeasonPass::OnClickNotGetSeasonPassReward() {
  UIToastMessage::Show(Localization::GetLocalString("SeasonPass/NoRewardToGetDesc"));
}

void UISeasonPass::OnClickBuySeasonPass() {
  if (!_seasonPassShopData) return;
  // Tested again at the touch, as the button's state is only updated at intervals and the deadline
  // may have passed in between.
  if (!(_seasonPassShopCanBuyTime > GameTime::UtcNow())) {
    OnClickNoTimeToBuySeasonPass();
    return;
  }
  _seasonPassShopData->ShowProductInfoUI();
}

void UISeasonPass::OnClickNoTimeToBuySeasonPass() {
  UIToastMessage::Show(Localization::GetLocalString("SeasonPass/NoTimeToBuySeasonPass"));
}

// The price is that of the current level's row, with 0 if there is none. Init ends the
// subscription of an earlier opening and starts a new one.
void UISeasonPass::OnClickOpenImmediatePassEventLevelUpPop() {
  SetShown(forceLevelUpPopPanel, true);
  if (SeasonPassLevelUpPop* pop = seasonPassLevelUpPop.Get())
    pop->Init(_currentPassLevelData ? _currentPassLevelData->PassLevelJumpItemCount : 0);
}

// Only hides the panel. The price stays subscribed to diamond changes until the next opening or
// until the pop-up is destroyed.
void UISeasonPass::OnClickCloseImmediatePassEventLevelUpPop() { SetShown(forceLevelUpPopPanel, false); }

void UISeasonPass::OnClickImmediatePassEventLevelUp() {
  if (!_currentPassLevelData) return;
  ServerDataContainer* mirror = Mirror();
  const int64_t have = mirror ? mirror->GetItemCountForDiamond(PellowBase::ItemType::FreeDiamond) : 0;
  // Too few diamonds gives a message and sends nothing. A balance equal to the price is enough.
  if (have < _currentPassLevelData->PassLevelJumpItemCount) {
    UIToastMessage::Show(Localization::GetLocalString("Battle/NotEnoughDiamond"));
    return;
  }
  Engine::Ref<UISeasonPass> self(this);
  // No field of the packet is set here. The answer only closes the panel, and if the server
  // refuses it stays open.
  Request<CG::GCImmediatePassEventLevelUpAnsPacket>(
      std::make_unique<CG::CGImmediatePassEventLevelUpReqPacket>(), CGPacketId::GC_ImmediatePassEventLevelUpAnsPacketId,
      "the pass level purchase", [self](CG::GCImmediatePassEventLevelUpAnsPacket&) {
        if (UISeasonPass* ui = self.Get()) ui->OnClickCloseImmediatePassEventLevelUpPop();
      });
}

// Init runs at each opening, so the pop-up starts from the current records and on its first tab.
void UISeasonPass::OnClickOpenSeasonPassQuestPop() {
  SetShown(questPopPanel, true);
  if (SeasonPassQuestPop* pop = seasonPassQuestPop.Get()) pop->Init();
}

void UISeasonPass::OnClickCloseSeasonPassQuestPop() { SetShown(questPopPanel, false); }

// Builds the object tree and connects the buttons; contents come later with Init. The JSON
// parameters are not used. Listeners hold the window as a reference, so one that fires after the
// window is gone does nothing.
Drovane::BaseUI* UISeasonPass::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UISeasonPass>();
  Engine::Ref<UISeasonPass> self(ui);
  auto bind = [&](Engine::GameObject* parent, const std::string& name, const std::string& handler,
                  void (UISeasonPass::*method)()) {
    auto* button = WindowParts::AddButton(parent, name);
    Drovane::ButtonBinding::Bind(button, handler, [self, method] {
      if (UISeasonPass* w = self.Get()) (w->*method)();
    });
    return button;
  };
  // A button with two outcomes: one method for a click while enabled, another, used for a message,
  // while disabled.
  auto stateButton = [&](const std::string& name, const std::string& handler, void (UISeasonPass::*normal)(),
                         void (UISeasonPass::*disabled)()) {
    auto* button = AddStateButton(go, name, handler);
    button->OnClickNoraml().AddPersistentListener([self, normal] {
      if (UISeasonPass* w = self.Get()) (w->*normal)();
    });
    button->OnClickDisable().AddPersistentListener([self, disabled] {
      if (UISeasonPass* w = self.Get()) (w->*disabled)();
    });
    return button;
  };
  ui->topBgRectTr = Child(go, "topBgRectTr")->rectTransform();
  ui->titleTxt = AddText(go, "titleTxt");
  ui->seasonTxt = AddText(go, "seasonTxt");
  ui->seasonPassLevelGaugeBarImg = AddImage(go, "seasonPassLevelGaugeBarImg");
  ui->seasonPassCurrentExpTxt = AddText(go, "seasonPassCurrentExpTxt");
  ui->currentSeasonPassLevel = SeasonPassLevelSlot::Build(go, "currentSeasonPassLevel");
  Engine::GameObject* bottom = Child(go, "bottomLastReward");
  for (int i = 0; i < BottomCells; ++i) {
    // Both sides are built in the same pass and get equal numbers of cells. The address comparison
    // tells which list is in hand and names the cell accordingly.
    for (auto* cells : {&ui->freeBottomLastRewardItem, &ui->goldBottomLastRewardItem}) {
      const std::string name = (cells == &ui->freeBottomLastRewardItem ? "free" : "gold") + std::to_string(i);
      Engine::GameObject* cell = Child(bottom, name);
      auto* view = cell->AddComponent<GameItem::ItemComponent>();
      view->count = AddText(cell, "count");
      cells->emplace_back(view);
    }
  }
  ui->keyRewardPassLevel = SeasonPassLevelSlot::Build(bottom, "keyRewardPassLevel");
  ui->remainSeasonPassTimeTxt = AddText(go, "remainSeasonPassTimeTxt");
  Engine::GameObject* list = Child(go, "seasonPassSlotList");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  grid->ShownRowCount = ShownRows;
  Engine::GameObject* item = Child(list, ItemTemplate);
  SeasonPassSlot::Build(item);
  // The template is kept hidden and registered with the grid, which hands out rows under its name,
  // so this name and the one asked for in OnSeasonPassSlotByIndex must agree.
  item->SetActive(false);
  grid->ItemPrefabList.emplace_back(item);
  Engine::GameObject* viewport = Child(list, "viewport");
  viewport->rectTransform()->SetSizeDelta({720.0f, ViewHeight});
  grid->content = Child(viewport, "content")->rectTransform();
  auto* scroll = list->AddComponent<Engine::ScrollRect>();
  // Grid and scroll view share one content object. FixedUpdate reads the position through the
  // scroll view, so it sees the moves the grid makes.
  scroll->content = grid->content;
  scroll->viewport = viewport->rectTransform();
  ui->seasonPassSlotScroll = scroll;
  ui->seasonPassSlotList = grid;
  Engine::GameObject* slider = Child(go, "currentLevelExpGaugeBarSlider");
  ui->currentLevelExpGaugeBarSlider = slider->AddComponent<Engine::Slider>();
  ui->levelSlotGridRectTr = Child(go, "levelSlotGridRectTr")->rectTransform();
  ui->originLevelSlot = SeasonPassLevelSlot::Build(ui->levelSlotGridRectTr->gameObject(), "originLevelSlot");
  // The origin badge serves only as the source for the level column and stays hidden.
  ui->originLevelSlot->gameObject()->SetActive(false);
  ui->allReceiveRewardBtn =
      stateButton("allReceiveRewardBtn", "OnClickGetAllSeasonPassReward", &UISeasonPass::OnClickGetAllSeasonPassReward,
                  &UISeasonPass::OnClickNotGetSeasonPassReward);
  ui->buySeasonPassBtn = stateButton("buySeasonPassBtn", "OnClickBuySeasonPass", &UISeasonPass::OnClickBuySeasonPass,
                                     &UISeasonPass::OnClickNoTimeToBuySeasonPass);
  Engine::GameObject* marker = Child(go, "upgradeNextLevelRectTr");
  ui->upgradeNextLevelRectTr = marker->rectTransform();
  ui->nextLevelNeedDiaTxt = AddText(marker, "nextLevelNeedDiaTxt");
  bind(marker, "openLevelUpPop", "OnClickOpenImmediatePassEventLevelUpPop",
       &UISeasonPass::OnClickOpenImmediatePassEventLevelUpPop);
  Engine::GameObject* levelPanel = Child(go, "forceLevelUpPopPanel");
  ui->forceLevelUpPopPanel = levelPanel;
  auto* levelPop = levelPanel->AddComponent<SeasonPassLevelUpPop>();
  levelPop->priceText = AddText(levelPanel, "priceText");
  levelPop->purchaseForceLevelUpButton =
      AddStateButton(levelPanel, "purchaseForceLevelUpButton", "OnClickImmediatePassEventLevelUp");
  // Only the enabled click is connected; a balance that is too low is handled in the method
  // itself.
  levelPop->purchaseForceLevelUpButton->OnClickNoraml().AddPersistentListener([self] {
    if (UISeasonPass* w = self.Get()) w->OnClickImmediatePassEventLevelUp();
  });
  ui->seasonPassLevelUpPop = levelPop;
  bind(levelPanel, "closeLevelUpPop", "OnClickCloseImmediatePassEventLevelUpPop",
       &UISeasonPass::OnClickCloseImmediatePassEventLevelUpPop);
  levelPanel->SetActive(false);
  bind(go, "openQuestPop", "OnClickOpenSeasonPassQuestPop", &UISeasonPass::OnClickOpenSeasonPassQuestPop);
  Engine::GameObject* questPanel = Child(go, "questPopPanel");
  ui->questPopPanel = questPanel;
  ui->seasonPassQuestPop = SeasonPassQuestPop::Build(questPanel, ui);
  bind(questPanel, "closeQuestPop", "OnClickCloseSeasonPassQuestPop", &UISeasonPass::OnClickCloseSeasonPassQuestPop);
  questPanel->SetActive(false);
  bind(go, "closeButton", "Close", &UISeasonPass::Close);
  // Needs the top background reference, so it comes after the parts are built.
  ui->_ScaleTop();
  return ui;
}

}  // namespace VantrelPuzzle::Quest
