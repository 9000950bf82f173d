/*
 * Resolves item ids to displayable rows and expands reward groups into their package entries. Ids
 * inside four reserved ranges belong to the equipment, mount, costume and mount baby tables; all
 * others are looked up among the plain items here. Rewards are resolved in two steps, from a group
 * to its packages and from a package to its rows. Lookups that cross tables go through the shared
 * DataTable root, which must exist first; TryGetItem alone answers null without it.
 */
#include "data/ItemTable.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/VantrelAtlasPathMaker.h"
#include "data/localization/Localization.h"

namespace VantrelPuzzle::Data {

namespace {

const DataTable& Root() {
  const DataTable* root = DataTable::Instance();
  if (!root) throw Engine::Error("tables: no DataTable root has been created");
  return *root;
}

}  // namespace

// Name and Desc hold localisation keys, so the text is looked up on each call and not cached.
std::string ItemTableData::LocalizedName() const { return Localization::GetLocalString(Name); }
std::string ItemTableData::ItemDescription() const { return Localization::GetLocalString(Desc); }
const std::string& ItemTableData::IconPath() const {
  // Built on first use and kept in the row, which lets the method return a reference. Later
  // changes to Icon do not reach a path that is already built.
  if (_iconPath.empty()) _iconPath = VantrelAtlasPathMaker::GetAtlasPath(VantrelAtlasPathMaker::AtlasType::Item, Icon);
  return _iconPath;
}

void ItemTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<ItemTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const ItemTableData& r) { return r.Id; });
}

const ItemTableData* ItemTable::FindPlain(int32_t id) const {
  auto it = _byId.find(id);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const IItem* ItemTable::GetItem(int32_t itemID) const {
  // Ranges are inclusive, and the other table's own id is the offset from the range's start:
  // EquipmentItemMinID + 7 asks for equipment 7.
  if (itemID >= EquipmentItemMinID && itemID <= EquipmentItemMaxID)
    return &Root().equipmentTable->GetEquipmentData(itemID - EquipmentItemMinID);
  if (itemID >= MountItemMinID && itemID <= MountItemMaxID)
    return &Root().mountTable->GetMountData(itemID - MountItemMinID);
  if (itemID >= CostumeItemMinID && itemID <= CostumeItemMaxID)
    return &Root().costumeTable->GetCostumeData(itemID - CostumeItemMinID);
  if (itemID >= MountBabyItemMinID && itemID <= MountBabyItemMaxID)
    return &Root().mountBabyTable->GetMountBabyData(itemID - MountBabyItemMinID);
  // Only a plain id can give null here; the ranged branches return the address of a reference.
  return FindPlain(itemID);
}

const IItem* ItemTable::TryGetItem(int32_t itemID) const {
  // One test spans all four ranges, which relies on their ascending order: equipment, mount,
  // costume, mount baby. The checks below then need only each upper bound. A new range must keep
  // to this order and be added to GetItem as well.
  const bool ranged = itemID >= EquipmentItemMinID && itemID <= MountBabyItemMaxID;
  if (!ranged) return FindPlain(itemID);
  // Never throws: without a root or the owning table the id is simply unknown.
  const DataTable* root = DataTable::Instance();
  if (!root) return nullptr;
  if (itemID <= EquipmentItemMaxID)
    return root->equipmentTable ? root->equipmentTable->FindEquipmentData(itemID - EquipmentItemMinID) : nullptr;
  if (itemID <= MountItemMaxID)
    return root->mountTable ? root->mountTable->FindMountData(itemID - MountItemMinID) : nullptr;
  if (itemID <= CostumeItemMaxID)
    return root->costumeTable ? root->costumeTable->FindCostumeData(itemID - CostumeItemMinID) : nullptr;
  return root->mountBabyTable ? root->mountBabyTable->FindMountBabyData(itemID - MountBabyItemMinID) : nullptr;
}

const IItem* ItemTable::GetItem(PellowBase::ItemType itemType) const {
  if (itemType == PellowBase::ItemType::Mount)
    throw InvalidArgumentError("ItemType.Mount 아이템 테이블에 정의되지 않은 타입.");
  // Several rows may share a type; the first in table order wins, and null means that none has it.
  for (const ItemTableData& row : datas) {
    if (row.Type == itemType) return &row;
  }
  return nullptr;
}

PellowBase::ItemType ItemTable::GetItemType(int32_t itemID) const {
  const IItem* item = GetItem(itemID);
  // A plain id without a row reports None instead of failing.
  return item ? item->ItemType() : PellowBase::ItemType::None;
}

std::vector<const RewardPackageInfoData*> ItemTable::GetBoxPackageInfos(int32_t itemID) const {
  std::vector<const RewardPackageInfoData*> result;
  // A plain id without a row has nothing to expand.
  const IItem* item = GetItem(itemID);
  if (!item) return result;
  if (item->ItemType() != PellowBase::ItemType::Box && item->ItemType() != PellowBase::ItemType::UnpackBox)
    return result;
  const DataTable& root = Root();
  // For a box, ItemValue is the reward group id. A group with two packages of 2 and 3 indexed rows
  // yields 5 pointers, and a package listed twice contributes its rows twice.
  for (const RewardInfoTableData* group : root.rewardInfoTable->GetRewardInfoDatas(item->ItemValue())) {
    for (uint32_t i : root.rewardPackageInfoTable->PackageRows(group->RewardPackageID))
      result.push_back(&root.rewardPackageInfoTable->datas[i]);
  }
  return result;
}

void RewardInfoTable::Load(const nlohmann::json& root, std::string_view file) {
  data = ReadRowList<RewardInfoTableData>(root, file, "data");
  IndexGroups(data, _byGroup, [](const RewardInfoTableData& r) { return r.RewardGroupID; });
}

// Returns pointers into data, valid until the next Load; an unknown group gives an empty list.
std::vector<const RewardInfoTableData*> RewardInfoTable::GetRewardInfoDatas(int32_t rewardGroupId) const {
  std::vector<const RewardInfoTableData*> out;
  auto it = _byGroup.find(rewardGroupId);
  if (it == _byGroup.end()) return out;
  out.reserve(it->second.size());
  for (uint32_t i : it->second) out.push_back(&data[i]);
  return out;
}

std::vector<GameItem::RewardItemInfo> RewardInfoTable::GetRewardItemInfos(int32_t rewardGroupId) const {
  std::vector<GameItem::RewardItemInfo> result;
  const DataTable& root = Root();
  for (const RewardInfoTableData* group : GetRewardInfoDatas(rewardGroupId)) {
    for (uint32_t i : root.rewardPackageInfoTable->PackageRows(group->RewardPackageID)) {
      const RewardPackageInfoData& entry = root.rewardPackageInfoTable->datas[i];
      // Zero rates are already left out of the package index, so this drops the negative ones.
      // GetBoxPackageInfos has no such check and would list them.
      if (entry.RelativeGetRate < 1) continue;
      GameItem::RewardItemInfo info;
      // The item is null for a plain id without a row, and the entry is still added, so callers
      // must check it.
      info.item = root.itemTable->GetItem(entry.RewardItemID);
      info.amount = entry.RewardItemCount;
      result.push_back(info);
    }
  }
  return result;
}

void RewardPackageInfoTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<RewardPackageInfoData>(root, file, "datas");
  // Old positions refer to the replaced rows, so the index is emptied before it is refilled.
  _byPackage.clear();
  for (uint32_t i = 0; i < datas.size(); ++i) {
    // Rows with rate 0 stay in datas but are not indexed, so package lookups never return them.
    if (datas[i].RelativeGetRate != 0) _byPackage[datas[i].RewardPackageID].push_back(i);
  }
}

// The span views the index's own storage and is valid only until the next Load. An unknown package
// gives an empty span, so callers can loop without a check.
std::span<const uint32_t> RewardPackageInfoTable::PackageRows(int32_t rewardPackageID) const {
  auto it = _byPackage.find(rewardPackageID);
  if (it == _byPackage.end()) return {};
  return it->second;
}

std::vector<const RewardPackageInfoData*> RewardPackageInfoTable::GetRewardPackageInfos(int32_t rewardPackageID) const {
  std::vector<const RewardPackageInfoData*> out;
  for (uint32_t i : PackageRows(rewardPackageID)) out.push_back(&datas[i]);
  return out;
}

}  // namespace VantrelPuzzle::Data
