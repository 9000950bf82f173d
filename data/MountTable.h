/*
 * Declares the row types of the mount sheets and the tables that own them. A row type has a
 * RowColumns specialization beside it that ties the sheet's column names to its members; a table's
 * Load takes the JSON document and the look-ups then work on the loaded rows. Rows live in the
 * public `datas` vector, so a pointer or reference to one lasts only until that vector is replaced
 * or grows. Where a table keeps a private map next to `datas`, the two have to describe the same
 * rows, so call Load first and do not edit `datas` behind the map's back.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/IItem.h"
#include "data/IUpgradable.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

// One mount row that also serves as an inventory item, a character and an upgradable collection
// entry. Two numberings meet here: GetTableId gives the raw sheet Id, while ItemID adds 2000000.
// Row 101 is table id 101 but item id 2000101, so an id has to be passed to the side that expects
// its numbering.
class MountTableData final : public IItem, public ICharacter, public Collection::IUpgradable {
 public:
  int32_t Id = 0;
  std::string Name;
  PellowBase::MountType MountType = PellowBase::MountType::None;
  PellowBase::EquipmentRarityType Rarity = PellowBase::EquipmentRarityType::None;
  // The class, element and stat types start at ordinary members, whereas MountType and Rarity
  // start at None. A default-built row therefore reads as an Attack mount of the Fire element, and
  // these fields alone cannot show whether a value was ever set.
  MountClass ClassType = MountClass::Attack;
  PellowBase::CharacterElementType ElementType = PellowBase::CharacterElementType::Fire;
  Defs::CharEffectType CharEffectType = Defs::CharEffectType::Normal;
  ElementalStatType MainStatType = ElementalStatType::FireAttack;
  int32_t MainStatValue = 0;
  ElementalStatType SubStatType = ElementalStatType::FireAttack;
  int32_t SubStatValue = 0;
  // Names the group of level bands in MountLevelGroupTable; several mounts can share one group.
  int32_t MountLevelGroupId = 0;
  int32_t MainSkillId = 0;
  int32_t GradeUnlock1 = 0;
  int32_t GradeSkillId1 = 0;
  int32_t GradeUnlock2 = 0;
  int32_t GradeSkillId2 = 0;
  std::string GameIcon;
  std::string ModelPrefab;
  std::string RanchPrefab;
  std::string RanchMaterial;
  std::string Parts1;
  std::string Parts2;
  std::string Parts3;
  std::string Parts4;
  std::string Parts5;
  std::string Parts6;
  int32_t ShowOrder = 0;
  // Columns SellAmount, SellItemID; the names go to the IItem members.
  int32_t SellAmount_ = 0;
  int32_t SellItemID_ = 0;
  int32_t FirstGetRewardId = 0;
  int32_t FirstGetRewardAmount = 0;
  int32_t CollectionExp = 0;
  int32_t CollectionExpAfterMax = 0;
  // The three lists come from three separate columns, and nothing in this type forces them to
  // equal length. Change them together in the sheet.
  std::vector<int32_t> UpgradeNeedCount_array;
  std::vector<int32_t> UpgradeNeedItemId_array;
  std::vector<int32_t> UpgradeNeedItemCount_array;
  int32_t IsShow = 0;

  // IItem and ICharacter
  int32_t ItemID() const override { return Id + 2000000; }
  // Returned by value, so the caller owns the text and may keep it after the row is gone, unlike
  // the reference from IconPath.
  std::string LocalizedName() const override;
  // A mount has no description column, so the name stands in for it.
  std::string ItemDescription() const override { return LocalizedName(); }
  const std::string& IconPath() const override;
  PellowBase::ItemType ItemType() const override { return PellowBase::ItemType::Mount; }
  int32_t ItemValue() const override { return 0; }
  // With a limit of one, two copies of the same mount do not share a stack.
  int64_t StackLimit() const override { return 1; }
  // Inside the class the method name ItemShowType hides the enum of the same name, so the return
  // type needs its `Data::` qualifier to compile.
  Data::ItemShowType ItemShowType() const override { return Data::ItemShowType::Normal; }
  int32_t SellItemID() const override { return SellItemID_; }
  int32_t SellAmount() const override { return SellAmount_; }
  int32_t MainOrder() const override { return ShowOrder; }
  // The same number as ItemID. Two mounts with equal ShowOrder still differ here as long as their
  // Ids differ, which gives a sort by MainOrder and then SubOrder a fixed result.
  int32_t SubOrder() const override { return Id + 2000000; }
  PellowBase::CharacterElementType Element() const override { return ElementType; }

  // IUpgradable, as for equipment.
  int32_t GetTableId() const override { return Id; }
  // The row is shared sheet data and holds no player state, so the current grade comes in as an
  // argument here and in the next two methods, and IsUpgradable takes the player's record.
  int32_t GetCollectionExp(int32_t currentGrade) const override;
  int32_t GetCountForUpgrade(int32_t currentGrade) const override;
  int32_t GetItemIdForUpgrade(int32_t currentGrade) const override;
  int32_t GetItemCountForUpgrade(int32_t currentGrade) const override;
  bool IsUpgradable(const Network::ClientCollectionData& record) const override;

  // False for the five resistances.
  bool IsMainElementalTypeAttack() const;
  bool IsSubElementalTypeAttack() const;

 private:
  // Mutable so that a const method can fill it. IconPath is const and returns a reference, which
  // needs a string that outlives the call. No column is tied to it.
  mutable std::string _icon;
};

// Ties column names to members. The specialization has to be visible before anything instantiates
// RowColumns for this row type, so keep it in the header directly after the class.
template <>
struct RowColumns<MountTableData> {
  using R = MountTableData;
  // The tuple's type is deduced from its entries, so a new column needs a member and one Col line
  // here. The text is the sheet's spelling and need not equal the member's: SellAmount fills
  // SellAmount_, because the plain name is taken by the IItem method.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Name", &R::Name),
                                          Col("MountType", &R::MountType),
                                          Col("Rarity", &R::Rarity),
                                          Col("ClassType", &R::ClassType),
                                          Col("ElementType", &R::ElementType),
                                          Col("CharEffectType", &R::CharEffectType),
                                          Col("MainStatType", &R::MainStatType),
                                          Col("MainStatValue", &R::MainStatValue),
                                          Col("SubStatType", &R::SubStatType),
                                          Col("SubStatValue", &R::SubStatValue),
                                          Col("MountLevelGroupId", &R::MountLevelGroupId),
                                          Col("MainSkillId", &R::MainSkillId),
                                          Col("GradeUnlock1", &R::GradeUnlock1),
                                          Col("GradeSkillId1", &R::GradeSkillId1),
                                          Col("GradeUnlock2", &R::GradeUnlock2),
                                          Col("GradeSkillId2", &R::GradeSkillId2),
                                          Col("GameIcon", &R::GameIcon),
                                          Col("ModelPrefab", &R::ModelPrefab),
                                          Col("RanchPrefab", &R::RanchPrefab),
                                          Col("RanchMaterial", &R::RanchMaterial),
                                          Col("Parts1", &R::Parts1),
                                          Col("Parts2", &R::Parts2),
                                          Col("Parts3", &R::Parts3),
                                          Col("Parts4", &R::Parts4),
                                          Col("Parts5", &R::Parts5),
                                          Col("Parts6", &R::Parts6),
                                          Col("ShowOrder", &R::ShowOrder),
                                          Col("SellAmount", &R::SellAmount_),
                                          Col("SellItemID", &R::SellItemID_),
                                          Col("FirstGetRewardId", &R::FirstGetRewardId),
                                          Col("FirstGetRewardAmount", &R::FirstGetRewardAmount),
                                          Col("CollectionExp", &R::CollectionExp),
                                          Col("CollectionExpAfterMax", &R::CollectionExpAfterMax),
                                          Col("UpgradeNeedCount_array", &R::UpgradeNeedCount_array),
                                          Col("UpgradeNeedItemId_array", &R::UpgradeNeedItemId_array),
                                          Col("UpgradeNeedItemCount_array", &R::UpgradeNeedItemCount_array),
                                          Col("IsShow", &R::IsShow)};
};

// Owns the mount rows and finds them by raw sheet Id, not by the item id with 2000000 added. An
// item id has to have the offset taken off before it is used here.
class MountTable {
 public:
  static constexpr std::string_view ExcelName = "MountTable";
  static constexpr int32_t ElementCount = 5;
  std::vector<MountTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  bool CheckMountTableID(int32_t Id) const;
  // A reference cannot express "not found". When an Id may be absent, ask CheckMountTableID first
  // or use FindMountData, whose results can say so.
  const MountTableData& GetMountData(int32_t Id) const;
  const MountTableData* FindMountData(int32_t Id) const;
  // Empties `list`, then appends matching rows (ALL / None match any).
  void GetFilteredList(std::vector<const MountTableData*>& list, PellowBase::CharacterElementType elementType,
                       PellowBase::MountType mountType) const;

 private:
  // Holds numbers rather than row addresses, so a copied table's map does not refer to the rows of
  // the source table. Contrast the pointer cache in MountLevelGroupTable.
  std::unordered_map<int32_t, uint32_t> _byId;
};

// One baby mount row: the taming costs, rates and gauge values, plus the mount named by
// SuccessMountId. It is an item but neither a character nor an upgradable entry, so it has no
// element or grade methods.
class MountBabyTableData final : public IItem {
 public:
  int32_t Id = 0;
  int32_t BaseTameTime = 0;
  int32_t SuccessMountId = 0;
  int32_t TameRequireGauge = 0;
  int32_t TameTryCostItemId = 0;
  int32_t TameTryCostValue = 0;
  int32_t TameTrySuccessRate = 0;
  int32_t TameTryFailGaugeIncMin = 0;
  int32_t TameTryFailGaugeIncMax = 0;
  std::string Icon;
  std::string Name;
  PellowBase::EquipmentRarityType Rarity = PellowBase::EquipmentRarityType::None;

  // Not an override: this class does not derive from IUpgradable. The method only mirrors the
  // mount's, so code that works through that interface cannot take a baby.
  int32_t GetTableId() const { return Id; }
  // Babies start at 4000000 and mounts at 2000000, so the ranges stay apart only while mount Ids
  // are below 2000000. Mount 2000007 would yield 4000007, the same item id as baby 7.
  int32_t ItemID() const override { return Id + 4000000; }
  std::string LocalizedName() const override;
  std::string ItemDescription() const override { return LocalizedName(); }
  const std::string& IconPath() const override;
  PellowBase::ItemType ItemType() const override { return PellowBase::ItemType::MountBaby; }
  int32_t ItemValue() const override { return 0; }
  int64_t StackLimit() const override { return 1; }
  Data::ItemShowType ItemShowType() const override { return Data::ItemShowType::Normal; }
  // This sheet has no sell columns, so both sell methods return -1 where a mount returns its
  // column values.
  int32_t SellItemID() const override { return -1; }
  int32_t SellAmount() const override { return -1; }
  // The same for every baby, so among babies the order is decided by SubOrder, which rises with
  // Id.
  int32_t MainOrder() const override { return -1; }
  int32_t SubOrder() const override { return Id + 4000000; }

 private:
  // Mutable for the same reason as in MountTableData: a const IconPath has to return a reference
  // to a string that lives on.
  mutable std::string _icon;
};

template <>
struct RowColumns<MountBabyTableData> {
  using R = MountBabyTableData;
  // Twelve columns for twelve public fields. `_icon` is left out because it is derived data, not
  // sheet data.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("BaseTameTime", &R::BaseTameTime),
                                          Col("SuccessMountId", &R::SuccessMountId),
                                          Col("TameRequireGauge", &R::TameRequireGauge),
                                          Col("TameTryCostItemId", &R::TameTryCostItemId),
                                          Col("TameTryCostValue", &R::TameTryCostValue),
                                          Col("TameTrySuccessRate", &R::TameTrySuccessRate),
                                          Col("TameTryFailGaugeIncMin", &R::TameTryFailGaugeIncMin),
                                          Col("TameTryFailGaugeIncMax", &R::TameTryFailGaugeIncMax),
                                          Col("Icon", &R::Icon),
                                          Col("Name", &R::Name),
                                          Col("Rarity", &R::Rarity)};
};

// Owns the baby rows, with the same three kinds of look-up as MountTable. Ids are again raw sheet
// Ids, without the 4000000.
class MountBabyTable {
 public:
  static constexpr std::string_view ExcelName = "MountBabyTable";
  std::vector<MountBabyTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  bool CheckMountBabyTableID(int32_t Id) const;
  const MountBabyTableData& GetMountBabyData(int32_t Id) const;
  // The pointer refers to a row the table owns: do not delete it, and do not keep it across
  // another Load.
  const MountBabyTableData* FindMountBabyData(int32_t Id) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

// Links an Id to a rank and carries nothing else.
class MountTameData {
 public:
  int32_t Id = 0;
  PellowBase::RankType Rank = PellowBase::RankType::None;
};

template <>
struct RowColumns<MountTameData> {
  using R = MountTameData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("Rank", &R::Rank)};
};

class MountTameTable {
 public:
  static constexpr std::string_view ExcelName = "MountTameTable";
  std::vector<MountTameData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Despite its name it returns a MountTameData row. This is the table's only look-up and it
  // returns a reference, so there is no call here that merely tests whether an Id exists.
  const MountTameData& GetRiderData(int32_t Id) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

// One band of levels, LevelMin to LevelMax, with its main and sub stat increases. Rows with the
// same MountLevelGroupId belong together and describe one growth curve.
class MountLevelGroupTableData {
 public:
  // Lower case here and in the column text below, whereas the other mount rows use `Id`. The two
  // spellings are different keys in JSON.
  int32_t id = 0;
  int32_t MountLevelGroupId = 0;
  int32_t LevelMin = 0;
  int32_t LevelMax = 0;
  int32_t IncreaseMainStatValue = 0;
  int32_t IncreaseSubStatValue = 0;
};

template <>
struct RowColumns<MountLevelGroupTableData> {
  using R = MountLevelGroupTableData;
  static constexpr auto list = std::tuple{Col("id", &R::id),
                                          Col("MountLevelGroupId", &R::MountLevelGroupId),
                                          Col("LevelMin", &R::LevelMin),
                                          Col("LevelMax", &R::LevelMax),
                                          Col("IncreaseMainStatValue", &R::IncreaseMainStatValue),
                                          Col("IncreaseSubStatValue", &R::IncreaseSubStatValue)};
};

// Owns the level bands and a cache that gathers them by group id.
class MountLevelGroupTable {
 public:
  // The group cache points into `datas`.
  MountLevelGroupTable() = default;
  // A copied map would still hold the addresses of the source table's rows. Deleting the copy
  // operations also keeps the compiler from supplying move operations, so the table has to stay
  // where it is built and be passed by reference. It is also why the default constructor is
  // spelled out.
  MountLevelGroupTable(const MountLevelGroupTable&) = delete;
  MountLevelGroupTable& operator=(const MountLevelGroupTable&) = delete;

  static constexpr std::string_view ExcelName = "MountLevelGroupTable";
  std::vector<MountLevelGroupTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Returns a reference to a list the caller does not own; the list and the rows it points to must
  // not be used after another Load.
  const std::vector<const MountLevelGroupTableData*>& GetMountLevelTableDatas(int32_t levelGroupId) const;
  int32_t GetAccumulatedStatValue(int32_t levelGroupId, int32_t mountLevel, bool isMainStat) const;

 private:
  // Raw pointers into `datas`. Adding a row can move the vector's storage and leave each of them
  // dangling, so the cache has to be rebuilt whenever `datas` changes.
  std::unordered_map<int32_t, std::vector<const MountLevelGroupTableData*>> _cachedMountLevelDictionary;
};

// The grade, level and main-option sheets: defined with their spreadsheets but
// held by no table root, so the client never loads them; a tool or a server
// that does gets the same strict look-ups as the held tables.
class MountGradeData {
 public:
  int32_t Id = 0;
  // Grade and ElementType together form the look-up key; Id plays no part in GetMountGradeData.
  int32_t Grade = 0;
  PellowBase::CharacterElementType ElementType = PellowBase::CharacterElementType::Fire;
  int32_t MaxLevel = 0;
  int32_t MaxPassiveSkillLevel = 0;
  // Requirements come in numbered pairs: RequireItemCount1 belongs to RequireItemId1, and likewise
  // for 2.
  int32_t RequireItemId1 = 0;
  int32_t RequireItemCount1 = 0;
  int32_t RequireItemId2 = 0;
  int32_t RequireItemCount2 = 0;
  int32_t RequireMountCount = 0;
};

template <>
struct RowColumns<MountGradeData> {
  using R = MountGradeData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Grade", &R::Grade),
                                          Col("ElementType", &R::ElementType),
                                          Col("MaxLevel", &R::MaxLevel),
                                          Col("MaxPassiveSkillLevel", &R::MaxPassiveSkillLevel),
                                          Col("RequireItemId1", &R::RequireItemId1),
                                          Col("RequireItemCount1", &R::RequireItemCount1),
                                          Col("RequireItemId2", &R::RequireItemId2),
                                          Col("RequireItemCount2", &R::RequireItemCount2),
                                          Col("RequireMountCount", &R::RequireMountCount)};
};

// Keeps no map, because its look-up goes by a pair of values rather than by Id. With `datas` as
// its only state, there is nothing to rebuild after the rows change.
class MountGradeTable {
 public:
  static constexpr std::string_view ExcelName = "MountGradeTable";
  std::vector<MountGradeData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // gradeNum is compared with the Grade column, not with the row's Id, so the same grade can
  // appear once per element.
  const MountGradeData& GetMountGradeData(int32_t gradeNum, PellowBase::CharacterElementType elementType) const;
};

class MountLevelData {
 public:
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t RequireItemId1 = 0;
  int32_t RequireItemCount1 = 0;
  int32_t RequireItemId2 = 0;
  int32_t RequireItemCount2 = 0;
};

template <>
struct RowColumns<MountLevelData> {
  using R = MountLevelData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Level", &R::Level),
                                          Col("RequireItemId1", &R::RequireItemId1),
                                          Col("RequireItemCount1", &R::RequireItemCount1),
                                          Col("RequireItemId2", &R::RequireItemId2),
                                          Col("RequireItemCount2", &R::RequireItemCount2)};
};

class MountLevelTable {
 public:
  static constexpr std::string_view ExcelName = "MountLevelTable";
  std::vector<MountLevelData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Takes the row's Id, which is a separate column from Level. Passing a level gives the right row
  // only where the sheet numbers the two alike.
  const MountLevelData& GetMountLevelData(int32_t Id) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

// One candidate main option: a stat with its base and per-level values, at a given rank, within an
// option group.
class MountMainOptionTableData {
 public:
  int32_t Id = 0;
  int32_t OptionGroupId = 0;
  PellowBase::RankType Rank = PellowBase::RankType::None;
  PellowBase::StatType StatId = PellowBase::StatType::None;
  int32_t ProbabilityWeight = 0;
  // The column text is lower case at the start as well; renaming the member alone does not change
  // which key is read.
  int32_t baseStat = 0;
  int32_t IncreaseLevelStat = 0;
};

template <>
struct RowColumns<MountMainOptionTableData> {
  using R = MountMainOptionTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("OptionGroupId", &R::OptionGroupId),
                                          Col("Rank", &R::Rank),
                                          Col("StatId", &R::StatId),
                                          Col("ProbabilityWeight", &R::ProbabilityWeight),
                                          Col("baseStat", &R::baseStat),
                                          Col("IncreaseLevelStat", &R::IncreaseLevelStat)};
};

class MountMainOptionTable {
 public:
  static constexpr std::string_view ExcelName = "MountMainOptionTable";
  std::vector<MountMainOptionTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Finds a single row by its own id. Code that needs a whole OptionGroupId has to walk `datas`,
  // since no look-up here takes a group.
  const MountMainOptionTableData& GetData(int32_t id) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

}  // namespace VantrelPuzzle::Data
