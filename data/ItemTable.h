/*
 * Declares the rows and tables for plain items and rewards, with the column lists that tie JSON
 * names to row members. A reward is reached in steps: a group id selects RewardInfoTableData rows,
 * their RewardPackageID leads to RewardPackageInfoData rows, and those carry an item id and a
 * count. Lookups by item id hand out IItem pointers, so callers need not know which table holds
 * the row. Load() fills a table and has to come before its lookups.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/IItem.h"
#include "data/RewardItemInfo.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

// The row is itself an IItem, so a lookup can return a pointer to it with no wrapper object. The
// inline getters read straight from the columns.
class ItemTableData final : public IItem {
 public:
  int32_t Id = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  PellowBase::ItemType Type = PellowBase::ItemType::None;
  int32_t Value = 0;
  // Qualified with Data:: because the class also has methods called ItemGrade and ItemShowType,
  // which hide the enum names inside the class.
  Data::ItemGrade Grade = Data::ItemGrade::Common;
  Data::ItemShowType ShowType = Data::ItemShowType::Normal;
  // Columns StackLimit, SellAmount, SellItemID; the names go to the IItem members.
  int64_t StackLimit_ = 0;
  int32_t ShowOrder = 0;
  int32_t SellAmount_ = 0;
  int32_t SellItemID_ = 0;

  int32_t ItemID() const override { return Id; }
  std::string LocalizedName() const override;
  std::string ItemDescription() const override;
  const std::string& IconPath() const override;
  PellowBase::ItemType ItemType() const override { return Type; }
  int32_t ItemValue() const override { return Value; }
  int64_t StackLimit() const override { return StackLimit_; }
  Data::ItemShowType ItemShowType() const override { return ShowType; }
  int32_t SellItemID() const override { return SellItemID_; }
  int32_t SellAmount() const override { return SellAmount_; }
  int32_t MainOrder() const override { return ShowOrder; }
  // Tie-breaker for MainOrder(): rows 101 and 102 that both have ShowOrder 10 yield the pairs (10,
  // 101) and (10, 102), so they still differ.
  int32_t SubOrder() const override { return Id; }
  Data::ItemGrade ItemGrade() const { return Grade; }

 private:
  // mutable lets the const IconPath() store its string here; that method returns a reference, so
  // the text has to outlive the call. No column is bound to it.
  mutable std::string _iconPath;
};

// Comes after the class because the member pointers need its members declared, and must be seen
// before RowColumns<ItemTableData> is first instantiated. A new column needs both a member and an
// entry here.
template <>
struct RowColumns<ItemTableData> {
  using R = ItemTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Name", &R::Name),
                                          Col("Desc", &R::Desc),
                                          Col("Icon", &R::Icon),
                                          Col("Type", &R::Type),
                                          Col("Value", &R::Value),
                                          Col("Grade", &R::Grade),
                                          Col("ShowType", &R::ShowType),
                                          Col("StackLimit", &R::StackLimit_),
                                          Col("ShowOrder", &R::ShowOrder),
                                          Col("SellAmount", &R::SellAmount_),
                                          Col("SellItemID", &R::SellItemID_)};
};

class RewardInfoTableData {
 public:
  int32_t Id = 0;
  int32_t RewardGroupID = 0;
  RewardType GetRewardType = RewardType::All;
  int32_t RewardPackageID = 0;
};

template <>
struct RowColumns<RewardInfoTableData> {
  using R = RewardInfoTableData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("RewardGroupID", &R::RewardGroupID), Col("GetRewardType", &R::GetRewardType),
                 Col("RewardPackageID", &R::RewardPackageID)};
};

class RewardPackageInfoData {
 public:
  int32_t Id = 0;
  int32_t RewardPackageID = 0;
  int32_t RewardItemID = 0;
  int32_t RewardItemCount = 0;
  // 0 disables the entry.
  int32_t RelativeGetRate = 0;
};

template <>
struct RowColumns<RewardPackageInfoData> {
  using R = RewardPackageInfoData;
  static constexpr auto list =
      std::tuple{Col("Id", &R::Id), Col("RewardPackageID", &R::RewardPackageID), Col("RewardItemID", &R::RewardItemID),
                 Col("RewardItemCount", &R::RewardItemCount), Col("RelativeGetRate", &R::RelativeGetRate)};
};

// Plain items and the partition of the item-id space.
class ItemTable {
 public:
  static constexpr std::string_view ExcelName = "ItemTable";
  // Bounds are inclusive and the four ranges adjoin without overlap: 1999999 is the last equipment
  // id and 2000000 the first mount id. An id such as 2500000 thus lies in one range only, while
  // ids below 1000000 or above 4999999 lie in none of them.
  static constexpr int32_t EquipmentItemMinID = 1000000;
  static constexpr int32_t EquipmentItemMaxID = 1999999;
  static constexpr int32_t MountItemMinID = 2000000;
  static constexpr int32_t MountItemMaxID = 2999999;
  static constexpr int32_t CostumeItemMinID = 3000000;
  static constexpr int32_t CostumeItemMaxID = 3999999;
  static constexpr int32_t MountBabyItemMinID = 4000000;
  static constexpr int32_t MountBabyItemMaxID = 4999999;

  std::vector<ItemTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Ranged ids are looked up strictly in their tables; a plain id without a row is null.
  const IItem* GetItem(int32_t itemID) const;
  // As GetItem, but never throws: null for an id without a row in any range
  // (or without a table root). The state mirror resolves ids only through it.
  const IItem* TryGetItem(int32_t itemID) const;
  const IItem* GetItem(PellowBase::ItemType itemType) const;
  PellowBase::ItemType GetItemType(int32_t itemID) const;
  std::vector<const RewardPackageInfoData*> GetBoxPackageInfos(int32_t itemID) const;

  const ItemTableData* FindPlain(int32_t id) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

class RewardInfoTable {
 public:
  static constexpr std::string_view ExcelName = "RewardInfoTable";
  std::vector<RewardInfoTableData> data;

  void Load(const nlohmann::json& root, std::string_view file);

  std::vector<const RewardInfoTableData*> GetRewardInfoDatas(int32_t rewardGroupId) const;
  std::vector<GameItem::RewardItemInfo> GetRewardItemInfos(int32_t rewardGroupId) const;

 private:
  // Holds a list per key, because several rows may share one RewardGroupID.
  std::unordered_map<int32_t, std::vector<uint32_t>> _byGroup;
};

class RewardPackageInfoTable {
 public:
  static constexpr std::string_view ExcelName = "RewardPackageInfoTable";
  std::vector<RewardPackageInfoData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Entries of the package whose weight is not 0, in list order.
  std::vector<const RewardPackageInfoData*> GetRewardPackageInfos(int32_t rewardPackageID) const;
  // The same without a new list.
  std::span<const uint32_t> PackageRows(int32_t rewardPackageID) const;

 private:
  // A span owns no elements, so the lists have to be kept here for PackageRows() to have something
  // to view.
  std::unordered_map<int32_t, std::vector<uint32_t>> _byPackage;
};

}  // namespace VantrelPuzzle::Data
