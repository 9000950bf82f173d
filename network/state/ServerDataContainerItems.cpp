/*
 * Mirrors the player's item amounts in two views: _ItemsForTableID holds one amount per item id,
 * and _ItemsForType groups the same items by type with a running total. A single update writes the
 * id view first, then the group, then fires the callbacks for the type and the id. A full load
 * resets the id view on page 1, seeds it from assets and warehouse, lays the inventory pages over
 * it, and finally rebuilds the groups. Queries by id therefore follow a load at once, while
 * queries by type lag until that rebuild.
 */
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "network/state/PagedLoad.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ItemType;

// Gives null both when the tables aren't loaded and when the lookup finds no row; callers treat
// the two alike.
const Data::IItem* FindItem(int32_t itemId) {
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!root || !root->itemTable) return nullptr;
  return root->itemTable->TryGetItem(itemId);
}

}  // namespace

// ---- the client records ----

// Amounts come from the server: totals are summed with wrap-around rather than
// signed overflow. Modular sums make the running total exactly the from-scratch
// sum, without walking the group on every store (a rebuild stores thousands).
void ServerItemForType::Store(int32_t id, PellowBase::ItemType type, int64_t amount) {
  // The new amount is added up front and a replaced one taken off below: with a total of 100,
  // changing an item from 30 to 50 gives 100 + 50 - 30 = 120.
  uint64_t total = static_cast<uint64_t>(_itemAmount) + static_cast<uint64_t>(amount);
  auto it = _items.find(id);
  if (it == _items.end()) {
    _items.emplace(id, ServerItem(id, type, amount));
  } else {
    // Must read the old amount before the next line overwrites it.
    total -= static_cast<uint64_t>(it->second.amount);
    it->second.amount = amount;
  }
  _itemAmount = static_cast<int64_t>(total);
}

// Returns false and leaves the total alone when the id isn't in the group.
bool ServerItemForType::Remove(int32_t id) {
  if (_items.erase(id) == 0) return false;
  _Recompute();
  return true;
}

void ServerItemForType::_Recompute() {
  uint64_t sum = 0;
  for (const auto& [id, item] : _items) sum += static_cast<uint64_t>(item.amount);
  _itemAmount = static_cast<int64_t>(sum);
}

// ---- steps shared by the updates ----

std::optional<ItemType> ServerDataContainer::_ResolveItemType(int32_t itemId, const char* what) {
  if (const Data::IItem* item = FindItem(itemId)) return item->ItemType();
  Engine::Log::Errorf("mirror: {} names item {} that no item table knows; skipped", what, itemId);
  return std::nullopt;
}

// Touches only the id view and fires nothing. An entry that already exists keeps its type; only
// its amount changes.
void ServerDataContainer::_SetItemAmount(int32_t id, ItemType type, int64_t amount) {
  auto it = _ItemsForTableID.find(id);
  if (it == _ItemsForTableID.end())
    _ItemsForTableID.emplace(id, ServerItem(id, type, amount));
  else
    it->second.amount = amount;
}

// Stores before firing, so a callback reads the new group total. The id view is not written here;
// callers must have set it already.
void ServerDataContainer::_UpdateItemForType(int32_t id, ItemType type, int64_t amount) {
  _ItemsForType[type].Store(id, type, amount);
  _FireItemType(type);
  _FireItemId(id);
}

void ServerDataContainer::_FireItemType(ItemType type) const {
  // Uses find because operator[] would insert an empty callback list, which a const method can't
  // do.
  auto it = _OnItemUpdate.find(type);
  if (it != _OnItemUpdate.end()) it->second.Fire();
}

void ServerDataContainer::_FireItemId(int32_t id) const {
  auto it = _OnItemByIdUpdate.find(id);
  if (it != _OnItemByIdUpdate.end()) it->second.Fire();
}

void ServerDataContainer::_ApplyAssetsToItems() {
  if (!_assetMap) return;
  for (const auto& [id, amount] : *_assetMap) {
    const Data::IItem* item = FindItem(id);
    if (!item) {
      Engine::Log::Errorf("mirror: asset {} names no known item; skipped", id);
      continue;
    }
    _SetItemAmount(item->ItemID(), item->ItemType(), amount);
  }
}

// Runs after the assets in a full load, so where both name the same item the warehouse amount
// stands.
void ServerDataContainer::_ApplyWarehouseToItems() {
  if (!BuildingWarehouseDatas) return;
  for (const auto& [key, record] : *BuildingWarehouseDatas) {
    const auto type = _ResolveItemType(record.ItemTableId, "warehouse resource");
    if (type) _SetItemAmount(record.ItemTableId, *type, record.Amount);
  }
}

// ---- updates ----

void ServerDataContainer::SetAssets(const std::map<int32_t, int64_t>* assetMap) {
  // A null map still leaves _assetMap set, either with its earlier contents or empty.
  if (!_assetMap) _assetMap.emplace();
  if (!assetMap) return;
  *_assetMap = *assetMap;
  // The type groups follow at the next rebuild; no callback fires here.
  _ApplyAssetsToItems();
}

// Merges the listed amounts into _assetMap and the id view, leaving other assets as they were. The
// groups are rebuilt once after the loop rather than per asset.
void ServerDataContainer::UpdateAssets(const std::vector<PellowBase::PlayerAssetInfo>* assets) {
  if (!assets) return;
  for (const PellowBase::PlayerAssetInfo& info : *assets) {
    if (!FindItem(info.TableId)) {
      Engine::Log::Errorf("mirror: asset update names item {} that no item table knows; skipped", info.TableId);
      continue;
    }
    if (!_assetMap) _assetMap.emplace();
    (*_assetMap)[info.TableId] = info.Amount;
    _SetItemAmount(info.TableId, info.ItemType, info.Amount);
  }
  _UpdateItemForTypeAll();
}

void ServerDataContainer::_UpdateItemForTypeAll() {
  // Emptying the groups first drops types that no longer have items. Until the walk ends, a
  // callback sees only the groups filled so far.
  _ItemsForType.clear();
  // Over a snapshot: a callback may update or delete items while the walk goes on.
  struct Entry {
    int32_t id;
    ItemType type;
    int64_t amount;
  };
  std::vector<Entry> items;
  items.reserve(_ItemsForTableID.size());
  for (const auto& [id, item] : _ItemsForTableID) items.push_back({id, item.itemType, item.amount});
  // Fires once per item, so a type holding three items has its type callbacks fired three times.
  for (const Entry& e : items) _UpdateItemForType(e.id, e.type, e.amount);
}

void ServerDataContainer::UpdateItem(const PellowBase::Item& item) {
  const auto type = _ResolveItemType(item.TableId, "item update");
  if (!type) return;
  // The id view goes first, so callbacks fired by the next line see the new amount through either
  // GetItemCount.
  _SetItemAmount(item.TableId, *type, item.Amount);
  _UpdateItemForType(item.TableId, *type, item.Amount);
}

void ServerDataContainer::_UpdateWarehouseItem(const PellowBase::BuildingWarehouseData* data) {
  if (!data) return;
  PellowBase::Item item;
  item.TableId = data->ItemTableId;
  item.Amount = data->Amount;
  UpdateItem(item);
}

void ServerDataContainer::DeleteItem(int32_t itemTableId) {
  const Data::IItem* row = FindItem(itemTableId);
  // Erased before the table check, so an id unknown to the tables still leaves the id view.
  _ItemsForTableID.erase(itemTableId);
  if (!row) {
    Engine::Log::Errorf("mirror: item delete names item {} that no item table knows; removed by id only", itemTableId);
    return;
  }
  const ItemType type = row->ItemType();
  auto group = _ItemsForType.find(type);
  // With no group for the type there is no total to change, and no callback fires.
  if (group == _ItemsForType.end()) return;
  group->second.Remove(itemTableId);
  _FireItemType(type);
  _FireItemId(itemTableId);
}

// Later sources overwrite earlier ones: an item with 100 from the assets and 80 on an inventory
// page ends at 80. Only page 1 resets, so it has to be applied before the others, or their items
// would be cleared. A null list on page 1 still resets and reseeds.
void ServerDataContainer::_InitItems(const std::vector<PellowBase::Item>* items, int32_t page) {
  if (page == 1) {
    _ItemsForTableID.clear();
    _ApplyAssetsToItems();
    _ApplyWarehouseToItems();
  }
  if (!items) return;
  for (const PellowBase::Item& item : *items) {
    const auto type = _ResolveItemType(item.TableId, "inventory page");
    if (!type) continue;
    _SetItemAmount(item.TableId, *type, item.Amount);
    // The groups are rebuilt at the end of the load; subscribers see the old totals meanwhile.
    _FireItemType(*type);
    _FireItemId(item.TableId);
  }
}

Engine::Task<bool> ServerDataContainer::ReqItemList() {
  // The handlers below reach the container through this reference and do nothing if Get() yields
  // null.
  Engine::Ref<ServerDataContainer> self(this);
  return PagedLoad::Run<CG::GCSendItemListAnsPacket>(
      "item list",
      [](int32_t page) {
        auto request = std::make_unique<CG::CGLoginItemListReqPacket>();
        request->Page = page;
        return std::unique_ptr<PellowBase::PacketBase>(std::move(request));
      },
      PellowShare::Packet::CGPacketId::GC_SendItemListAnsPacketId,
      std::function<void(CG::GCSendItemListAnsPacket&)>([self](CG::GCSendItemListAnsPacket& answer) {
        // Passes the page number from the answer, not the requested one, so the answer decides
        // whether the id view is reset.
        if (ServerDataContainer* m = self.Get()) m->_InitItems(&answer.ItmeDatas, answer.Page);
      }),
      [self] {
        if (ServerDataContainer* m = self.Get()) m->_UpdateItemForTypeAll();
      });
}

// ---- queries ----

int64_t ServerDataContainer::GetItemCount(int32_t itemId) const {
  auto it = _ItemsForTableID.find(itemId);
  return it == _ItemsForTableID.end() ? 0 : it->second.amount;
}

int64_t ServerDataContainer::GetItemCount(ItemType type) const {
  auto it = _ItemsForType.find(type);
  return it == _ItemsForType.end() ? 0 : it->second.ItemAmount();
}

// Either diamond type yields the combined count: 30 CashDiamond and 70 FreeDiamond give 100 for
// both. Other types give their own total.
int64_t ServerDataContainer::GetItemCountForDiamond(ItemType type) const {
  if (type == ItemType::CashDiamond || type == ItemType::FreeDiamond) return GetTotalDiamondCount();
  return GetItemCount(type);
}

int64_t ServerDataContainer::GetTotalDiamondCount() const {
  return static_cast<int64_t>(static_cast<uint64_t>(GetItemCount(ItemType::CashDiamond)) +
                              static_cast<uint64_t>(GetItemCount(ItemType::FreeDiamond)));
}

// Points into _ItemsForType, whose groups are cleared at each rebuild, so don't keep the result
// across updates.
const ServerItemForType* ServerDataContainer::GetItemsByType(ItemType type) const {
  auto it = _ItemsForType.find(type);
  return it == _ItemsForType.end() ? nullptr : &it->second;
}

int64_t ServerDataContainer::GetAllItemCount() const {
  uint64_t sum = 0;
  for (const auto& [type, group] : _ItemsForType) {
    switch (type) {
      case ItemType::Gold:
      case ItemType::CashDiamond:
      case ItemType::FreeDiamond:
      case ItemType::Iron:
      case ItemType::Crop:
        // Inside the switch this moves on to the next group, leaving these five types out of the
        // sum.
        continue;
      default:
        sum += static_cast<uint64_t>(group.ItemAmount());
    }
  }
  return static_cast<int64_t>(sum);
}

// ---- subscriptions ----

void ServerDataContainer::RegistItemUpdateCallback(ItemType type, CallbackId who, std::function<void()> callback) {
  // The first registration for a type creates its callback list.
  _OnItemUpdate[type].Add(who, std::move(callback));
}

void ServerDataContainer::UnRegistItemUpdateCallback(ItemType type, CallbackId who) {
  // Looks the list up without creating one, so removing a callback for a type nobody registered
  // does nothing.
  auto it = _OnItemUpdate.find(type);
  if (it != _OnItemUpdate.end()) it->second.Remove(who);
}

void ServerDataContainer::RegistItemUpdateCallback(int32_t itemId, CallbackId who, std::function<void()> callback) {
  // Id callbacks live in a separate map from type callbacks, so the same subscriber can hold both
  // and must remove each on its own.
  _OnItemByIdUpdate[itemId].Add(who, std::move(callback));
}

void ServerDataContainer::UnRegistItemUpdateCallback(int32_t itemId, CallbackId who) {
  auto it = _OnItemByIdUpdate.find(itemId);
  if (it != _OnItemByIdUpdate.end()) it->second.Remove(who);
}

}  // namespace VantrelPuzzle::Network
