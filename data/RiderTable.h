/*
 * Declares the rider, rider grade and rider level rows with their tables, and a set of static
 * helpers for elements, blocks, trails and stat bonuses. A rider row leads to the others: its
 * LevelGroupId selects a group of level rows, and its ElementType together with a grade selects a
 * grade row. The tables own their rows, keep private indexes of positions in them, and need Load
 * before a lookup can succeed. The helpers hold no state and can be called at any time.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/NeighbourEnums.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

// Not an IItem, though it offers the same names. Its ItemID shares numbers
// with the equipment range: never resolve it through ItemTable::GetItem.
class RiderTableData {
 public:
  int32_t Id = 0;
  // A localization key; LocalizedName() gives the text to show.
  std::string Name;
  C_RiderType RiderType = C_RiderType::None;
  // Key for RiderLevelTable, where many level rows share one group.
  int32_t LevelGroupId = 0;
  int32_t BirthGrade = 0;
  // A fresh row starts as Fire, a real element, so the default cannot be told apart from a row
  // that was set to Fire.
  PellowBase::CharacterElementType ElementType = PellowBase::CharacterElementType::Fire;
  int32_t Attack = 0;
  int32_t Defense = 0;
  int32_t Hp = 0;
  int32_t CriticalRate = 0;
  int32_t CriticalDamage = 0;
  // None is a stat for which RiderTableUtils::AddStat returns 0, so an id left at its default
  // contributes nothing there.
  PellowBase::StatType GradeStatId1 = PellowBase::StatType::None;
  int32_t GradeStatValue1 = 0;
  PellowBase::StatType GradeStatId2 = PellowBase::StatType::None;
  int32_t GradeStatValue2 = 0;
  PellowBase::StatType GradeStatId3 = PellowBase::StatType::None;
  int32_t GradeStatValue3 = 0;
  int32_t LeaderSkillId = 0;
  int32_t PassiveSkillId = 0;
  // The name from which IconPath() makes the full path, not a path by itself.
  std::string GameIcon;
  std::string BattlePrefab;
  std::string ModelPrefab;
  std::string RanchPrefab;
  std::string RanchMaterial;
  // Six separate string columns, not a list, so code that wants them as a vector has to collect
  // them itself.
  std::string Parts1;
  std::string Parts2;
  std::string Parts3;
  std::string Parts4;
  std::string Parts5;
  std::string Parts6;
  int32_t ShowOrder = 0;
  int32_t SellAmount = 0;
  int32_t SellItemID = 0;

  // Shifts the id by one million: rider 12 has item id 1000012. The sum fits an int32_t for Ids up
  // to 2146483647. RiderTable is keyed by the plain Id, so take the million off before asking it.
  int32_t ItemID() const { return Id + 1000000; }
  std::string LocalizedName() const;
  // Riders have no description column; the localized name stands in for it.
  std::string ItemDescription() const { return LocalizedName(); }
  const std::string& IconPath() const;
  // From here on several answers are constants, the same for every rider, and do not reflect the
  // row: a rider's BirthGrade, for one, has no effect on ItemGrade().
  PellowBase::ItemType ItemType() const { return PellowBase::ItemType::None; }
  int32_t ItemValue() const { return 0; }
  PellowBase::CharacterElementType Element() const { return ElementType; }
  // Written as Data::ItemGrade because inside the class the plain name means this method.
  Data::ItemGrade ItemGrade() const { return Data::ItemGrade::Common; }
  Data::ItemShowType ItemShowType() const { return Data::ItemShowType::Normal; }
  int64_t StackLimit() const { return 1; }
  int32_t MainOrder() const { return ShowOrder; }
  // Equal to ItemID(); change the offset in both places. It separates riders that share a
  // ShowOrder.
  int32_t SubOrder() const { return Id + 1000000; }

 private:
  // Cache for the const IconPath(), which hands out a reference to it. It is not a column, and
  // changing GameIcon after the first call leaves it as it was.
  mutable std::string _icon;
};

template <>
struct RowColumns<RiderTableData> {
  using R = RiderTableData;
  // Lists the column members alone; the private _icon stays out. The entries have different types,
  // enums among them, which is why this is a tuple and not an array.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Name", &R::Name),
                                          Col("RiderType", &R::RiderType),
                                          Col("LevelGroupId", &R::LevelGroupId),
                                          Col("BirthGrade", &R::BirthGrade),
                                          Col("ElementType", &R::ElementType),
                                          Col("Attack", &R::Attack),
                                          Col("Defense", &R::Defense),
                                          Col("Hp", &R::Hp),
                                          Col("CriticalRate", &R::CriticalRate),
                                          Col("CriticalDamage", &R::CriticalDamage),
                                          Col("GradeStatId1", &R::GradeStatId1),
                                          Col("GradeStatValue1", &R::GradeStatValue1),
                                          Col("GradeStatId2", &R::GradeStatId2),
                                          Col("GradeStatValue2", &R::GradeStatValue2),
                                          Col("GradeStatId3", &R::GradeStatId3),
                                          Col("GradeStatValue3", &R::GradeStatValue3),
                                          Col("LeaderSkillId", &R::LeaderSkillId),
                                          Col("PassiveSkillId", &R::PassiveSkillId),
                                          Col("GameIcon", &R::GameIcon),
                                          Col("BattlePrefab", &R::BattlePrefab),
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
                                          Col("SellAmount", &R::SellAmount),
                                          Col("SellItemID", &R::SellItemID)};
};

class RiderTable {
 public:
  static constexpr std::string_view ExcelName = "RiderTable";
  // _byId refers to rows by position, so reordering or removing rows here without a new index
  // breaks the lookups.
  std::vector<RiderTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Tells whether GetRiderData would find the id, for callers that want to avoid its exception.
  bool CheckRiderTableID(int32_t riderId) const;
  const RiderTableData& GetRiderData(int32_t riderId) const;

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

// Looked up by Grade and ElementType together, not by Id. The same grade can therefore have
// different limits and costs for each element.
class RiderGradeData {
 public:
  int32_t Id = 0;
  int32_t Grade = 0;
  PellowBase::CharacterElementType ElementType = PellowBase::CharacterElementType::Fire;
  int32_t MaxLevel = 0;
  int32_t MaxPassiveSkillLevel = 0;
  // Two item slots, each an id with its count, and below them a number of riders.
  int32_t RequireItemId1 = 0;
  int32_t RequireItemCount1 = 0;
  int32_t RequireItemId2 = 0;
  int32_t RequireItemCount2 = 0;
  int32_t RequireRiderCount = 0;
};

template <>
struct RowColumns<RiderGradeData> {
  using R = RiderGradeData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Grade", &R::Grade),
                                          Col("ElementType", &R::ElementType),
                                          Col("MaxLevel", &R::MaxLevel),
                                          Col("MaxPassiveSkillLevel", &R::MaxPassiveSkillLevel),
                                          Col("RequireItemId1", &R::RequireItemId1),
                                          Col("RequireItemCount1", &R::RequireItemCount1),
                                          Col("RequireItemId2", &R::RequireItemId2),
                                          Col("RequireItemCount2", &R::RequireItemCount2),
                                          Col("RequireRiderCount", &R::RequireRiderCount)};
};

class RiderGradeTable {
 public:
  static constexpr std::string_view ExcelName = "RiderGradeTable";
  std::vector<RiderGradeData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Both parts must match one row. There is no fallback to another element, so a missing pair
  // throws.
  const RiderGradeData& GetRiderGradeData(int32_t gradeNum, PellowBase::CharacterElementType elementType) const;

 private:
  // The 64-bit key holds the grade in its upper half and the element in its lower half, so one map
  // serves both.
  std::unordered_map<int64_t, uint32_t> _byGradeElement;
};

// One level of one group. Rows belong together by GroupId, and within a group they are told apart
// by Level; Id plays no part in the lookups of RiderLevelTable.
class RiderLevelData {
 public:
  int32_t Id = 0;
  int32_t GroupId = 0;
  int32_t Level = 0;
  int32_t RequireItemId1 = 0;
  int32_t RequireItemCount1 = 0;
  int32_t RequireItemId2 = 0;
  int32_t RequireItemCount2 = 0;
  int32_t IncreaseAttackValue = 0;
  int32_t IncreaseDefenseValue = 0;
  int32_t IncreaseHpValue = 0;
  int32_t IncreaseCriticalRateValue = 0;
  int32_t IncreaseCriticalDamageValue = 0;
};

template <>
struct RowColumns<RiderLevelData> {
  using R = RiderLevelData;
  // Column names are spelled out as text, so a misspelled one compiles; the compiler checks just
  // the member pointer beside it.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("GroupId", &R::GroupId),
                                          Col("Level", &R::Level),
                                          Col("RequireItemId1", &R::RequireItemId1),
                                          Col("RequireItemCount1", &R::RequireItemCount1),
                                          Col("RequireItemId2", &R::RequireItemId2),
                                          Col("RequireItemCount2", &R::RequireItemCount2),
                                          Col("IncreaseAttackValue", &R::IncreaseAttackValue),
                                          Col("IncreaseDefenseValue", &R::IncreaseDefenseValue),
                                          Col("IncreaseHpValue", &R::IncreaseHpValue),
                                          Col("IncreaseCriticalRateValue", &R::IncreaseCriticalRateValue),
                                          Col("IncreaseCriticalDamageValue", &R::IncreaseCriticalDamageValue)};
};

class RiderLevelTable {
 public:
  static constexpr std::string_view ExcelName = "RiderLevelTable";
  std::vector<RiderLevelData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Scans the rows of the group for the level, so the cost grows with the group's size. Throws
  // when the group or the level is missing.
  const RiderLevelData& GetRiderLevelData(int32_t levelGroupId, int32_t level) const;
  // Gives the rows in the order the index holds them, without sorting by Level. The pointers go
  // stale when datas is loaded again.
  std::vector<const RiderLevelData*> GetRiderLevelDatas(int32_t levelGroupId) const;
  // Lets callers test a group first, since GetRiderLevelDatas throws for an unknown one. It says
  // nothing about which levels the group has.
  bool HasGroup(int32_t levelGroupId) const { return _byGroup.count(levelGroupId) != 0; }

 private:
  // Group id to the positions of its rows in datas; each list is what both getters walk.
  std::unordered_map<int32_t, std::vector<uint32_t>> _byGroup;
};

class RiderTableUtils {
 public:
  // Knows MuscleMan and Lady; other types, None included, throw NotImplementedError.
  static std::string GetRiderPrefabName(C_RiderType riderType);
  static Puzzle::PuzzleBlockType ToPuzzleBlockType(PellowBase::CharacterElementType element);
  static Battle::TrailType ToTrailType(PellowBase::CharacterElementType element);
  // The way back from ToPuzzleBlockType. Blocks without an element give ALL, so a caller that
  // needs one of the five has to rule that out.
  static PellowBase::CharacterElementType ToCharacterElementType(Puzzle::PuzzleBlockType blockType);
  static PellowBase::CharacterElementType GetCharacterElementTypeFromIndex(int32_t index);
  // The increment a bonus adds to a stat, in single precision.
  static float AddStat(PellowBase::StatType statType, float originValue, int32_t addValue);
};

}  // namespace VantrelPuzzle::Data
