/*
 * Declares the row types and tables for equipment, its level ranges, its sets and costumes. Each
 * row type is paired with a RowColumns list that ties sheet columns to members, and each table's
 * Load fills datas from it and then builds an index by id or group. Rows refer to one another by
 * number: an equipment row names a level group and a set group, and a set row names up to six
 * equipment ids. The indexes store positions or pointers into datas, so treat datas as read-only
 * once loaded.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/IItem.h"
#include "data/IUpgradable.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

// One piece of equipment, seen both as an item and as something the player collects and upgrades.
// The row holds sheet data only; the player's grade, slot level and registered count are passed in
// by the caller.
class EquipmentTableData final : public IItem, public Collection::IUpgradable {
 public:
  int32_t Id = 0;
  PellowBase::EquipmentRarityType Rarity = PellowBase::EquipmentRarityType::None;
  PellowBase::EquipmentSlotType SlotType = PellowBase::EquipmentSlotType::None;
  // Copied from the sheet as it is; no method of this row checks which hero is asking.
  int32_t HeroId = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  std::string ModelName;
  int32_t EquipmentSetGroupId = 0;
  // Key into EquipmentLevelTable, used by GetMainStatValue. Many rows may share one group.
  int32_t EquipmentLevelGroupId = 0;
  PellowBase::StatType MainStatType = PellowBase::StatType::None;
  // The value before any level increase; GetMainStatValue adds the level part.
  int32_t MainStatValue = 0;
  // Three lines of unlock grade, stat type and value. The methods taking statIdx count them from
  // 0, while those taking n count from 1, as the column names do.
  int32_t GradeStatUnlock1 = 0;
  PellowBase::StatType GradeStatType1 = PellowBase::StatType::None;
  int32_t GradeStatValue1 = 0;
  int32_t GradeStatUnlock2 = 0;
  PellowBase::StatType GradeStatType2 = PellowBase::StatType::None;
  int32_t GradeStatValue2 = 0;
  int32_t GradeStatUnlock3 = 0;
  PellowBase::StatType GradeStatType3 = PellowBase::StatType::None;
  int32_t GradeStatValue3 = 0;
  int32_t FirstGetRewardId = 0;
  int32_t FirstGetRewardAmount = 0;
  int32_t CollectionExp = 0;
  // Replaces CollectionExp once the grade is exactly MaxGrade.
  int32_t CollectionExpAfterMax = 0;
  // The three arrays are read by current grade, each on its own. Their lengths may differ, because
  // a grade past the end of one takes that array's last element.
  std::vector<int32_t> UpgradeNeedCount_array;
  std::vector<int32_t> UpgradeNeedItemId_array;
  std::vector<int32_t> UpgradeNeedItemCount_array;
  // A plain number from the sheet. The lookups return rows whatever it holds, so hiding a row is
  // left to the caller.
  int32_t IsShow = 0;
  int32_t ShowOrder = 0;

  // IItem
  int32_t ItemID() const override { return Id + 1000000; }
  std::string LocalizedName() const override;
  std::string ItemDescription() const override;
  const std::string& IconPath() const override;
  PellowBase::ItemType ItemType() const override { return PellowBase::ItemType::Equipment; }
  // Fixed answers for the parts of IItem that have no column in this sheet.
  int32_t ItemValue() const override { return 0; }
  int64_t StackLimit() const override { return 0; }
  // Inside the class the method hides the type of the same name, so the return type has to be
  // written with its namespace.
  Data::ItemShowType ItemShowType() const override { return Data::ItemShowType::Normal; }
  int32_t SellItemID() const override { return 0; }
  int32_t SellAmount() const override { return 0; }
  // Sorting uses ShowOrder first; the id then separates rows that share it.
  int32_t MainOrder() const override { return ShowOrder; }
  int32_t SubOrder() const override { return Id; }

  // IUpgradable; a negative grade or an empty array raises OutOfRangeError.
  int32_t GetTableId() const override { return Id; }
  // The methods taking currentGrade expect the grade held now, not the one being upgraded to.
  int32_t GetCollectionExp(int32_t currentGrade) const override;
  int32_t GetCountForUpgrade(int32_t currentGrade) const override;
  int32_t GetItemIdForUpgrade(int32_t currentGrade) const override;
  int32_t GetItemCountForUpgrade(int32_t currentGrade) const override;
  // Can raise as well as return false, because it reads the count array for grades below the
  // maximum.
  bool IsUpgradable(const Network::ClientCollectionData& record) const override;

  // Needs the DataTable root to exist and raises if there is none. The level sheet must be loaded
  // first, or the level part comes out as 0.
  int32_t GetMainStatValue(int32_t slotLevel) const;
  bool IsGradeStatOn(int32_t statIdx, int32_t currentGrade) const;
  PellowBase::StatType GetGradeHeroStatType(int32_t statIdx) const;
  // Gives 0 for an index outside 0 to 2, where IsGradeStatOn gives true, so a line that does not
  // exist adds nothing.
  int32_t GetGradeStatValue(int32_t statIdx) const;
  // The grade line numbered n (1 to 3) by its column names; any other n reads as no line.
  int32_t GradeStatUnlock(int32_t n) const {
    return n == 1 ? GradeStatUnlock1 : n == 2 ? GradeStatUnlock2 : n == 3 ? GradeStatUnlock3 : 0;
  }
  PellowBase::StatType GradeStatType(int32_t n) const {
    return n >= 1 && n <= 3 ? GetGradeHeroStatType(n - 1) : PellowBase::StatType::None;
  }
  // No check is needed: n = 0 becomes index -1, which already gives 0.
  int32_t GradeStatValue(int32_t n) const { return GetGradeStatValue(n - 1); }

 private:
  // Cache for IconPath, mutable because that method is const. It is not a sheet column, so it is
  // absent from the column list below.
  mutable std::string _iconPath;
};

// Pairs each column name with the member it belongs to. A new column needs both a member above and
// an entry here. The specialization must be visible before code that reads rows of this type, so
// it sits right after the class.
template <>
struct RowColumns<EquipmentTableData> {
  using R = EquipmentTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Rarity", &R::Rarity),
                                          Col("SlotType", &R::SlotType),
                                          Col("HeroId", &R::HeroId),
                                          Col("Name", &R::Name),
                                          Col("Desc", &R::Desc),
                                          Col("Icon", &R::Icon),
                                          Col("ModelName", &R::ModelName),
                                          Col("EquipmentSetGroupId", &R::EquipmentSetGroupId),
                                          Col("EquipmentLevelGroupId", &R::EquipmentLevelGroupId),
                                          Col("MainStatType", &R::MainStatType),
                                          Col("MainStatValue", &R::MainStatValue),
                                          Col("GradeStatUnlock1", &R::GradeStatUnlock1),
                                          Col("GradeStatType1", &R::GradeStatType1),
                                          Col("GradeStatValue1", &R::GradeStatValue1),
                                          Col("GradeStatUnlock2", &R::GradeStatUnlock2),
                                          Col("GradeStatType2", &R::GradeStatType2),
                                          Col("GradeStatValue2", &R::GradeStatValue2),
                                          Col("GradeStatUnlock3", &R::GradeStatUnlock3),
                                          Col("GradeStatType3", &R::GradeStatType3),
                                          Col("GradeStatValue3", &R::GradeStatValue3),
                                          Col("FirstGetRewardId", &R::FirstGetRewardId),
                                          Col("FirstGetRewardAmount", &R::FirstGetRewardAmount),
                                          Col("CollectionExp", &R::CollectionExp),
                                          Col("CollectionExpAfterMax", &R::CollectionExpAfterMax),
                                          Col("UpgradeNeedCount_array", &R::UpgradeNeedCount_array),
                                          Col("UpgradeNeedItemId_array", &R::UpgradeNeedItemId_array),
                                          Col("UpgradeNeedItemCount_array", &R::UpgradeNeedItemCount_array),
                                          Col("IsShow", &R::IsShow),
                                          Col("ShowOrder", &R::ShowOrder)};
};

// Finds equipment by id. A repeated id disables the whole index instead of letting one of the rows
// win, so bad sheet data shows up at once.
class EquipmentTable {
 public:
  static constexpr std::string_view ExcelName = "EquipmentTable";
  // The top grade. IsUpgradable tests for Grade > 4 with its own literal, so raising this value
  // means changing that test too.
  static constexpr int32_t MaxGrade = 5;
  static constexpr int32_t SlotTypeCount = 6;

  // Rows in sheet order. Lookups return addresses inside this vector, so adding or removing rows
  // by hand invalidates them and leaves the index out of step.
  std::vector<EquipmentTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Raises KeyNotFoundError for a missing id, and DuplicateKeyError on every
  // call when the rows repeat an id.
  const EquipmentTableData& GetEquipmentData(int32_t tableId) const;
  // Null covers two cases, an unknown id and a sheet with a repeated id; DuplicateId tells them
  // apart.
  const EquipmentTableData* FindEquipmentData(int32_t tableId) const;
  // Empty when all ids were unique at the last Load; otherwise the first id seen twice.
  std::optional<int32_t> DuplicateId() const { return _duplicateId; }

 private:
  // The map by id. It is filled at load rather than on the first read so that
  // the load can name a repeated id; reading it then raises DuplicateKeyError.
  const std::unordered_map<int32_t, uint32_t>& DataDictionary() const;

  // Maps an id to its position in datas. A position, unlike a pointer, stays right when the table
  // is copied or moved.
  std::unordered_map<int32_t, uint32_t> _dataDictionary;
  std::optional<int32_t> _duplicateId;
};

// One range of levels within a group and what each level in that range adds to each stat.
class EquipmentLevelTableData {
 public:
  int32_t Id = 0;
  int32_t EquipmentLevelGroupId = 0;
  // Both ends are inclusive: 11 to 20 covers ten levels, hence the + 1 in the span computed by
  // GetAccumulatedStatValue.
  int32_t LevelMin = 0;
  int32_t LevelMax = 0;
  // The increase for a single level, not the total for the range.
  int32_t IncAttack = 0;
  int32_t IncDef = 0;
  int32_t IncHP = 0;
  int32_t IncCrtR = 0;
  int32_t IncCrtDmg = 0;

  // Picks the increase column for a main stat. A stat without a column logs an error and gives 0,
  // and since the sum asks row by row, one bad stat type can log several times.
  int32_t GetIncreaseLevelValue(PellowBase::StatType mainStatType) const;
};

// Column names and members for the level sheet, matched by name and member pointer.
template <>
struct RowColumns<EquipmentLevelTableData> {
  using R = EquipmentLevelTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("EquipmentLevelGroupId", &R::EquipmentLevelGroupId),
                                          Col("LevelMin", &R::LevelMin),
                                          Col("LevelMax", &R::LevelMax),
                                          Col("IncAttack", &R::IncAttack),
                                          Col("IncDef", &R::IncDef),
                                          Col("IncHP", &R::IncHP),
                                          Col("IncCrtR", &R::IncCrtR),
                                          Col("IncCrtDmg", &R::IncCrtDmg)};
};

// Groups level rows by EquipmentLevelGroupId and adds them up for a given level.
class EquipmentLevelTable {
 public:
  // The group cache points into `datas`.
  EquipmentLevelTable() = default;
  // A copied cache would still point at the rows of the source table. Deleting the copy also
  // removes the implicit move, so the table stays where it was created.
  EquipmentLevelTable(const EquipmentLevelTable&) = delete;
  EquipmentLevelTable& operator=(const EquipmentLevelTable&) = delete;

  static constexpr std::string_view ExcelName = "EquipmentLevelTable";
  // The cache holds the addresses of these elements, so anything that reallocates this vector
  // outside Load leaves the cache dangling.
  std::vector<EquipmentLevelTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Shared list of the group's rows in list order; empty for a group without rows.
  const std::vector<const EquipmentLevelTableData*>& GetEquipmentLevelTableDatas(int32_t levelGroupId) const;
  // A level below the group's first LevelMin gives 0. An unknown group also gives 0, but logs an
  // error.
  int32_t GetAccumulatedStatValue(int32_t levelGroupId, int32_t level, PellowBase::StatType mainStatType) const;

 private:
  // Each list keeps the order of datas. The summing code depends on that order being ascending by
  // level.
  std::unordered_map<int32_t, std::vector<const EquipmentLevelTableData*>> _cachedEquipmentLevelDictionary;
};

// One equipment set: up to six pieces and up to three set skills, each skill with its own unlock
// condition.
class EquipmentSetTableData final : public IShowOrder, public Collection::ICollectionData {
 public:
  int32_t Id = 0;
  int32_t HeroId = 0;
  // The key that EquipmentSetTable looks up by; Id is not indexed.
  int32_t EquipmentSetGroupId = 0;
  // One equipment id per slot. Zero or less means the set has no piece there.
  int32_t EquipIdHair = 0;
  int32_t EquipIdBody = 0;
  int32_t EquipIdPants = 0;
  int32_t EquipIdGloves = 0;
  int32_t EquipIdShoes = 0;
  int32_t EquipIdAcc = 0;
  std::string Name;
  int32_t SetSkillUnlockCondition1 = 0;
  int32_t SetSkillId1 = 0;
  int32_t SetSkillUnlockCondition2 = 0;
  int32_t SetSkillId2 = 0;
  int32_t SetSkillUnlockCondition3 = 0;
  int32_t SetSkillId3 = 0;
  int32_t ShowOrder = 0;

  int32_t MainOrder() const override { return ShowOrder; }
  int32_t SubOrder() const override { return EquipmentSetGroupId; }

  // Hair, body, pants, gloves, shoes, acc; ids of 0 or less are left out.
  class EquipmentIds {
   public:
    // Walks slot numbers rather than stored ids, so iterating a set allocates nothing.
    class iterator {
     public:
      using value_type = int32_t;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      // Skips at once, so begin already stands on a used slot, or equals end when the set has no
      // pieces.
      iterator(const EquipmentSetTableData* row, int slot) : row_(row), slot_(slot) { Skip(); }
      int32_t operator*() const { return row_->SlotId(slot_); }
      iterator& operator++() {
        ++slot_;
        Skip();
        return *this;
      }
      iterator operator++(int) {
        auto old = *this;
        ++*this;
        return old;
      }
      // Compares slots only, so both iterators must come from the same row.
      bool operator==(const iterator& o) const { return slot_ == o.slot_; }

     private:
      // Moves on to the next slot with a positive id. With hair 101, body 0, pants 103 and the
      // rest 0, the walk gives 101, then 103, then ends.
      void Skip() {
        while (slot_ < 6 && row_->SlotId(slot_) <= 0) ++slot_;
      }
      const EquipmentSetTableData* row_ = nullptr;
      // One past the last slot, the same as end(). The slot count is also written in Skip, end()
      // and the cases of SlotId, so a seventh slot means changing them all.
      int slot_ = 6;
    };
    // Keeps a pointer to the row, so the range must not outlive it.
    explicit EquipmentIds(const EquipmentSetTableData* row) : row_(row) {}
    iterator begin() const { return iterator(row_, 0); }
    iterator end() const { return iterator(row_, 6); }

   private:
    const EquipmentSetTableData* row_;
  };
  EquipmentIds GetEquipmentIds() const { return EquipmentIds(this); }

  // Asks the current player state on each call and caches nothing, so the answer follows what the
  // player owns now.
  bool CollectAll() const;
  // The result never exceeds MaxGrade, which is also the answer when there is no player state.
  int32_t GetMinGrade() const;
  // Takes a zero-based index and gives -1 outside 0 to 2, whereas SetSkillUnlockCondition counts
  // from 1 and gives 0 outside its range.
  int32_t GetSkillCondition(int32_t skillIdx) const;
  // The set skill numbered n (1 to 3) by its column names; any other n reads as none.
  int32_t SetSkillUnlockCondition(int32_t n) const { return n >= 1 && n <= 3 ? GetSkillCondition(n - 1) : 0; }
  int32_t SetSkillId(int32_t n) const { return n == 1 ? SetSkillId1 : n == 2 ? SetSkillId2 : n == 3 ? SetSkillId3 : 0; }

 private:
  // Turns a slot number from 0 to 5 into its id column, and anything else into 0. Private, yet
  // open to the iterator because nested classes can reach private members.
  int32_t SlotId(int slot) const;
};

// Column names and members for the set sheet.
template <>
struct RowColumns<EquipmentSetTableData> {
  using R = EquipmentSetTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("HeroId", &R::HeroId),
                                          Col("EquipmentSetGroupId", &R::EquipmentSetGroupId),
                                          Col("EquipIdHair", &R::EquipIdHair),
                                          Col("EquipIdBody", &R::EquipIdBody),
                                          Col("EquipIdPants", &R::EquipIdPants),
                                          Col("EquipIdGloves", &R::EquipIdGloves),
                                          Col("EquipIdShoes", &R::EquipIdShoes),
                                          Col("EquipIdAcc", &R::EquipIdAcc),
                                          Col("Name", &R::Name),
                                          Col("SetSkillUnlockCondition1", &R::SetSkillUnlockCondition1),
                                          Col("SetSkillId1", &R::SetSkillId1),
                                          Col("SetSkillUnlockCondition2", &R::SetSkillUnlockCondition2),
                                          Col("SetSkillId2", &R::SetSkillId2),
                                          Col("SetSkillUnlockCondition3", &R::SetSkillUnlockCondition3),
                                          Col("SetSkillId3", &R::SetSkillId3),
                                          Col("ShowOrder", &R::ShowOrder)};
};

// Finds a set by its group id, the number that equipment rows carry in EquipmentSetGroupId.
class EquipmentSetTable {
 public:
  static constexpr std::string_view ExcelName = "EquipmentSetTable";
  std::vector<EquipmentSetTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Null for an unknown group. The pointer leads into datas and lasts until the next Load.
  const EquipmentSetTableData* GetEquipmentSetTableData(int32_t equipmentSetGroupId) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byGroup;
};

// A costume: the model parts it shows for each slot and its flat bonuses. It is an item like
// equipment but has no grades or upgrades.
class EquipCostumeTableData final : public IItem {
 public:
  int32_t Id = 0;
  int32_t HeroId = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  // One parts name per slot; GetModelPartsName picks among them.
  std::string HairParts;
  std::string AccParts;
  std::string BodyParts;
  std::string PantsParts;
  std::string ShoesParts;
  std::string GlovesParts;
  int32_t BonusHp = 0;
  int32_t BonusAtk = 0;
  int32_t BonusDef = 0;
  Defs::CostumeBuyCatergory BuyCatergory = Defs::CostumeBuyCatergory::None;
  int32_t IsShow = 0;
  int32_t ShowOrder = 0;

  // Equipment items are offset by 1000000 and costumes by 3000000, so costume 25 becomes 3000025
  // and does not meet equipment 25 at 1000025. Use Id, not this number, with GetCostumeData.
  int32_t ItemID() const override { return Id + 3000000; }
  std::string LocalizedName() const override;
  std::string ItemDescription() const override;
  const std::string& IconPath() const override;
  PellowBase::ItemType ItemType() const override { return PellowBase::ItemType::Costume; }
  int32_t ItemValue() const override { return 0; }
  int64_t StackLimit() const override { return 1; }
  Data::ItemShowType ItemShowType() const override { return Data::ItemShowType::Normal; }
  int32_t SellItemID() const override { return 0; }
  int32_t SellAmount() const override { return 0; }
  int32_t MainOrder() const override { return ShowOrder; }
  int32_t SubOrder() const override { return Id; }

  // Null for a slot without a parts column.
  const std::string* GetModelPartsName(PellowBase::EquipmentSlotType slotType) const;

 private:
  // Filled by the first IconPath call; the reference that call returns lives as long as the row.
  mutable std::string _iconPath;
};

// Column names and members for the costume sheet; the spelling BuyCatergory is part of the column
// name.
template <>
struct RowColumns<EquipCostumeTableData> {
  using R = EquipCostumeTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("HeroId", &R::HeroId),
                                          Col("Name", &R::Name),
                                          Col("Desc", &R::Desc),
                                          Col("Icon", &R::Icon),
                                          Col("HairParts", &R::HairParts),
                                          Col("AccParts", &R::AccParts),
                                          Col("BodyParts", &R::BodyParts),
                                          Col("PantsParts", &R::PantsParts),
                                          Col("ShoesParts", &R::ShoesParts),
                                          Col("GlovesParts", &R::GlovesParts),
                                          Col("BonusHp", &R::BonusHp),
                                          Col("BonusAtk", &R::BonusAtk),
                                          Col("BonusDef", &R::BonusDef),
                                          Col("BuyCatergory", &R::BuyCatergory),
                                          Col("IsShow", &R::IsShow),
                                          Col("ShowOrder", &R::ShowOrder)};
};

// Finds costumes by Id, through a raising and a null-returning lookup that share one index.
class EquipCostumeTable {
 public:
  static constexpr std::string_view ExcelName = "EquipCostumeTable";
  std::vector<EquipCostumeTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Raises KeyNotFoundError for an unknown id, so the returned reference is always a real row.
  const EquipCostumeTableData& GetCostumeData(int32_t costumeTableId) const;
  // Use this form when the id may be absent, as it returns null instead of raising.
  const EquipCostumeTableData* FindCostumeData(int32_t costumeTableId) const;

 private:
  // Maps an id to its position in datas; rebuilt by each Load.
  std::unordered_map<int32_t, uint32_t> _byId;
};

// The element of an upgrade array at min(grade, last index). A negative grade
// or an empty array (both come from the server or the sheet) raises
// OutOfRangeError naming table, row and array.
int32_t UpgradeArrayAt(const std::vector<int32_t>& values, int32_t grade, std::string_view table, int32_t id,
                       std::string_view column);

}  // namespace VantrelPuzzle::Data
