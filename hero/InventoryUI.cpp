/*
 * Shows the player's items in a grid and lets usable ones be spent. _FillItems filters and sorts
 * the container's items into _items, and the grid then asks _OnGetItem for each cell by index into
 * that list. A tap opens the item pop-up, whose use button runs the cell's action, SendUsedItem;
 * after the storage check the request goes out. Each request holds one item-update subscription in
 * _pendingRefresh, which rebuilds the list when the container changes and must be released exactly
 * where the request or the window ends.
 */
#include "hero/InventoryUI.h"

#include <algorithm>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/IShowOrderUtil.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "hero/HeroWidgets.h"
#include "hero/InventoryItem.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "packets/shared/PlayerAssetChecker.h"

namespace VantrelPuzzle::Hero {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;
using PellowBase::ItemType;

// Null when the tables are not there or the id has no row; callers treat that as an empty cell.
const Data::IItem* Row(int32_t itemId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
}

// The rewards reach the player even when the window has gone meanwhile.
void ShowUseRewards(const CG::GCUseItemAnsPacket& answer) {
  // An answer without rewards opens no reward window.
  if (answer.RewardItems.empty()) return;
  std::vector<Network::SimpleRewardItem> rewards;
  for (const auto& r : answer.RewardItems) rewards.push_back(Network::SimpleRewardItem{r.ItemAmount, r.ItemTableId});
  const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
  GameItem::RewardUI::ShowReward(rewards, &title);
}

}  // namespace

// ---- InventoryCheck, InventoryItem ----

bool InventoryCheck::InventoryUseCheckItem(const Data::IItem* item) {
  if (!item) return false;
  const ItemType type = item->ItemType();
  return type == ItemType::Box || type == ItemType::ExploreTicketChargeItem || type == ItemType::StageTicketChargeItem;
}

void InventoryItem::SetItem(int32_t itemId, int64_t amount, UseAction action) {
  const Data::IItem* row = Row(itemId);
  // Must come before the action is stored, because this overload clears _callBackAction.
  SetItem(row, amount);
  // Checked again at each fill: a reused cell of a plain item has no action.
  _callBackAction = row && InventoryCheck::InventoryUseCheckItem(row) ? std::move(action) : UseAction{};
}

// Data and count are kept even when no view is assigned, so ItemData and Amount still answer. A
// null row hides the view and leaves the cell object itself active.
void InventoryItem::SetItem(const Data::IItem* itemData, int64_t amount) {
  _itemData = itemData;
  _amount = amount;
  _callBackAction = {};
  GameItem::ItemComponent* view = item.Get();
  if (!view) return;
  view->gameObject()->SetActive(itemData != nullptr);
  if (itemData) view->SetItem(itemData, amount);
}

Engine::Task<> InventoryItem::SetItemAsync(const Data::IItem* itemData, int64_t amount) {
  // Hands over a Ref instead of `this`, since the cell can be destroyed while the icon is loading.
  return _SetItemAsync(Engine::Ref<InventoryItem>(this), itemData, amount);
}

Engine::Task<> InventoryItem::_SetItemAsync(Engine::Ref<InventoryItem> self, const Data::IItem* itemData,
                                            int64_t amount) {
  InventoryItem* cell = self.Get();
  if (!cell) co_return;
  cell->_itemData = itemData;
  cell->_amount = amount;
  GameItem::ItemComponent* view = cell->item.Get();
  if (!view) co_return;
  // Hidden first, so that a null row or a mount ends with no view, whatever a reused cell showed
  // before.
  view->gameObject()->SetActive(false);
  if (!itemData || itemData->ItemType() == ItemType::Mount) co_return;
  view->gameObject()->SetActive(true);
  Engine::Task<> fill = view->SetItemAsync(itemData, amount);
  // Nothing of the cell or its view is touched after this wait, so neither has to outlive it here.
  co_await fill;
}

// Drops the row as well as the view: with _itemData null, a tap on an empty slot ends at the first
// check of ShowItemInfo.
void InventoryItem::SetEmpty() {
  _itemData = nullptr;
  _amount = 0;
  _callBackAction = {};
  if (GameItem::ItemComponent* view = item.Get()) view->gameObject()->SetActive(false);
}

void InventoryItem::ShowItemInfo() {
  if (!_itemData) return;
  // Decided by the item's kind, not by whether an action is set. Other kinds get the plain pop-up
  // without a use callback.
  if (InventoryCheck::InventoryUseCheckItem(_itemData)) {
    Engine::Ref<InventoryItem> self(this);
    GameItem::ItemInfoUI::ShowItemInventory(
        _itemData,
        [self](int32_t amount) {
          // The pop-up can stay open longer than the cell lives, so the cell is looked up again
          // when the player confirms.
          if (InventoryItem* cell = self.Get()) cell->_DoCallBackAction(amount);
        },
        _amount);
    return;
  }
  GameItem::ItemInfoUI::ShowMyItem(_itemData, _amount);
}

void InventoryItem::_DoCallBackAction(int32_t amount) {
  if (_callBackAction) _callBackAction(_itemData, amount);
}

void InventoryItem::RemapReferences(const Engine::CloneMap& map) { map.Remap(item); }

// ---- InventoryUI ----

Drovane::BaseUI* InventoryUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  // Builds the window in code: the grid, one cell template and the close button. The template gets
  // its InventoryItem and view here, while its button is left unbound until _OnGetItem meets a
  // copy.
  auto* ui = go->AddComponent<InventoryUI>();
  Engine::GameObject* gridObject = UIChild(go, "ItemGrid");
  auto* grid = gridObject->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 5;
  Engine::GameObject* cell = UIChild(gridObject, CellTemplate);
  auto* inventoryItem = cell->AddComponent<InventoryItem>();
  Engine::GameObject* view = UIChild(cell, "Item");
  auto* plain = view->AddComponent<GameItem::ItemComponent>();
  plain->itemIcon = UIChild(view, "Icon")->AddComponent<Engine::Image>();
  plain->count = UIChild(view, "Count")->AddComponent<Engine::Text>();
  inventoryItem->item = plain;
  // Bound per copy: a template's listener would reach the template.
  UIChild(cell, "Button")->AddComponent<Engine::Button>();
  // The template only serves as the source of copies and must not appear as a cell itself.
  // NewListViewItem later asks for it by the CellTemplate name.
  cell->SetActive(false);
  grid->ItemPrefabList.emplace_back(cell);
  ui->itemGrid = grid;
  Engine::Ref<InventoryUI> self(ui);
  auto* close = UIChild(go, "Close")->AddComponent<Engine::Button>();
  Drovane::ButtonBinding::Bind(close, "OnClose", [self] {
    if (InventoryUI* me = self.Get()) me->Close();
  });
  return ui;
}

// Rebuilds the list from nothing, so items that have left the container vanish too. Without a
// container the list is empty and the grid shows only blank slots.
void InventoryUI::_FillItems() {
  _items.clear();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!mirror) return;
  for (const auto& [id, record] : mirror->ItemsForTableID()) {
    const ItemType type = record.itemType;
    // Player assets, warehouse kinds and mounts get no cell in this window.
    if (PellowBase::PlayerAssetChecker::IsPlayerAsset(type) ||
        PellowBase::PlayerAssetChecker::IsPlayerWarehouse(type) || type == ItemType::Mount)
      continue;
    _items.push_back(record);
  }
  // Stable, so items that compare equal keep the order in which the container gave them and do not
  // swap places between refreshes.
  std::stable_sort(_items.begin(), _items.end(), [](const Network::ServerItem& a, const Network::ServerItem& b) {
    return Data::IShowOrderUtil::Sort(a, b) < 0;
  });
}

void InventoryUI::OnEnable() {
  _FillItems();
  Engine::LoopGridView* grid = itemGrid.Get();
  if (!grid) return;
  // Pads the grid with blank slots: with a minimum of 25, say, 7 items would still give 25 cells,
  // 18 of them empty, while 30 items would give 30.
  const int count = std::max(static_cast<int>(_items.size()), _MinInventorySlotCount);
  // InitGridView runs once per window. Later enables set the count and refresh the shown cells, so
  // changed contents appear even when the count is the same.
  if (_gridInited) {
    grid->SetListItemCount(count);
    grid->RefreshAllShownItem();
    return;
  }
  _gridInited = true;
  Engine::Ref<InventoryUI> self(this);
  grid->InitGridView(count, [self](Engine::LoopGridView* view, int index, int, int) -> Engine::LoopGridViewItem* {
    InventoryUI* me = self.Get();
    return me ? me->_OnGetItem(view, index) : nullptr;
  });
}

// Called by the grid for each slot it needs. An index beyond _items is a padding slot and is
// emptied, since the cell may have shown an item earlier.
Engine::LoopGridViewItem* InventoryUI::_OnGetItem(Engine::LoopGridView* grid, int itemIndex) {
  if (itemIndex < 0) return nullptr;
  Engine::LoopGridViewItem* cellItem = grid->NewListViewItem(CellTemplate);
  if (!cellItem) return nullptr;
  auto* cell = cellItem->gameObject()->GetComponent<InventoryItem>();
  if (!cell) return cellItem;
  // Binds the button once per cell object, not once per fill. The binding stays right when the
  // cell is reused, because ShowItemInfo reads whatever item the cell holds at the time of the
  // tap.
  if (!cellItem->IsInitHandlerCalled) {
    cellItem->IsInitHandlerCalled = true;
    Engine::Ref<InventoryItem> cellRef(cell);
    if (auto* button = cellItem->gameObject()->GetComponentInChildren<Engine::Button>(true))
      Drovane::ButtonBinding::Bind(button, "ShowItemInfo", [cellRef] {
        if (InventoryItem* c = cellRef.Get()) c->ShowItemInfo();
      });
  }
  if (itemIndex < static_cast<int>(_items.size())) {
    const Network::ServerItem& record = _items[static_cast<size_t>(itemIndex)];
    Engine::Ref<InventoryUI> self(this);
    // The action is passed for each item; SetItem drops it again for kinds that cannot be used.
    cell->SetItem(record.tableId, record.amount, [self](const Data::IItem* item, int32_t amount) {
      if (InventoryUI* me = self.Get()) me->SendUsedItem(item, amount);
    });
  } else {
    cell->SetEmpty();
  }
  return cellItem;
}

void InventoryUI::RefreshAllShowItems() {
  ++_refreshCount;
  _FillItems();
  Engine::LoopGridView* grid = itemGrid.Get();
  // Before the first enable only the list is rebuilt; OnEnable then sets up the grid from a fresh
  // list.
  if (!grid || !_gridInited) return;
  grid->SetListItemCount(std::max(static_cast<int>(_items.size()), _MinInventorySlotCount), true);
  grid->RefreshAllShownItem();
}

// Ignores a missing item or a count below 1, then leaves it to the storage check to continue. The
// packet is sent only if that check runs the callback and the window still exists.
void InventoryUI::SendUsedItem(const Data::IItem* itemData, int32_t useCount) {
  if (!itemData || useCount < 1) return;
  // The pop-up's row may not outlive the wait for the storage window: keep its id and kind.
  const int32_t itemId = itemData->ItemID();
  const ItemType type = itemData->ItemType();
  Engine::Ref<InventoryUI> self(this);
  GameItem::UIMaxStack::CheckMaxStackForInventory(itemData, useCount, [self, itemId, type, useCount] {
    if (InventoryUI* me = self.Get()) me->_SendPacketUsedItem(itemId, type, useCount);
  });
}

void InventoryUI::_SendPacketUsedItem(int32_t itemId, ItemType type, int64_t count) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Checked before anything is registered, so an early return leaves no subscription behind.
  if (!session || !mirror) {
    Engine::Log::Error("hero: no game session; the use of item " + std::to_string(itemId) + " is not sent");
    return;
  }
  // One subscription per request, gone with its answer, its error or the window.
  const Network::CallbackId id = Network::CallbackId::Make();
  Engine::Ref<InventoryUI> self(this);
  // Registered before the send, so an item update that arrives along with the answer already
  // refreshes the grid. Subscriptions are kept per item type, which is why type and id travel
  // together up to the release.
  mirror->RegistItemUpdateCallback(type, id, [self] {
    if (InventoryUI* me = self.Get()) me->RefreshAllShowItems();
  });
  // Lets OnDestroy release the subscription if the window closes before the answer comes.
  _pendingRefresh.push_back(Pending{id, type});
  _usedItem = Row(itemId);
  auto request = std::make_unique<CG::CGUseItemReqPacket>();
  request->ItemTableId = itemId;
  request->ItemAmount = count;
  request->SelectRewardId = 0;
  session->SendPacket<CG::GCUseItemAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_UseItemAnsPacketId,
      std::function<void(CG::GCUseItemAnsPacket&)>([self, id, type](CG::GCUseItemAnsPacket& answer) {
        // With the window gone, OnDestroy has already released the subscription, so only the
        // rewards are left to show.
        if (InventoryUI* me = self.Get())
          me->_ReceivePacketUsedItem(&answer, id, type);
        else
          ShowUseRewards(answer);
      }),
      // The common error boxes have spoken; only the subscription is let go.
      [self, id, type](PellowBase::ContentsErrorCode) {
        if (InventoryUI* me = self.Get()) {
          me->_usedItem = nullptr;
          me->_EndRefresh(id, type);
        }
      });
}

void InventoryUI::_ReceivePacketUsedItem(const CG::GCUseItemAnsPacket* answer, Network::CallbackId id, ItemType type) {
  if (!answer) return;
  ShowUseRewards(*answer);
  _EndRefresh(id, type);
  _usedItem = nullptr;
}

// Removes just the entry with this id: with requests 7 and 8 both waiting, the answer to 7 leaves
// the subscription of 8 in place.
void InventoryUI::_EndRefresh(Network::CallbackId id, ItemType type) {
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) mirror->UnRegistItemUpdateCallback(type, id);
  std::erase_if(_pendingRefresh, [id](const Pending& p) { return p.id.value == id.value; });
}

void InventoryUI::OnDestroy() {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Unregisters directly instead of through _EndRefresh, which erases from _pendingRefresh and
  // would invalidate this loop. The list is cleared afterwards even when the container is already
  // gone.
  for (const Pending& p : _pendingRefresh)
    if (mirror) mirror->UnRegistItemUpdateCallback(p.type, p.id);
  _pendingRefresh.clear();
  BaseUI::OnDestroy();
}

void InventoryUI::RemapReferences(const Engine::CloneMap& map) { map.Remap(itemGrid); }

}  // namespace VantrelPuzzle::Hero
