/*
 * Declares the monster rows, their attack patterns, their skills and the stat revisions by area
 * and level, each with a table class that loads and finds them. A RowColumns specialisation beside
 * each row type lists which JSON column goes to which member. The tables share one shape: Load()
 * fills the public datas vector and a private index, and the const lookups go through that index
 * to a row. Rows stay owned by their table, and callers get references or pointers to them.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowEnums.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "data/TableSchema.h"

namespace VantrelPuzzle::Data {

// Base values of one monster as read from the table. Only the icon path and the localized name are
// worked out on request; the numbers here do not include the area and level revision, which is a
// separate table.
class MonsterData {
 public:
  int32_t Id = 0;
  PellowBase::EquipmentRarityType Rarity = PellowBase::EquipmentRarityType::None;
  std::string Name;
  C_MountType CharacterType = C_MountType::None;
  PellowBase::CharacterElementType ElementType = PellowBase::CharacterElementType::Fire;
  std::string Icon;
  std::string ModelPrefab;
  std::string BattlePrefab;
  // These six columns are numbered and not named by slot, so ModelPartsBySlot(), which needs
  // members such as HairParts, does not compile for this type.
  std::string Parts1;
  std::string Parts2;
  std::string Parts3;
  std::string Parts4;
  std::string Parts5;
  std::string Parts6;
  int32_t Attack = 0;
  int32_t Defense = 0;
  int32_t CriticalRate = 0;
  int32_t CriticalDamage = 0;
  int32_t Hp = 0;
  int32_t FireAttack = 0;
  int32_t IceAttack = 0;
  int32_t WindAttack = 0;
  int32_t LightAttack = 0;
  int32_t DarkAttack = 0;
  int32_t FireResist = 0;
  int32_t IceResist = 0;
  int32_t WindResist = 0;
  int32_t LightResist = 0;
  int32_t DarkResist = 0;
  int32_t CriticalResist = 0;
  int32_t DefenseBreak = 0;
  int32_t CapturePoint = 0;
  int32_t RecommendedCP = 0;
  std::vector<int32_t> Skill_array;
  int32_t AttackPatternId = 0;

  // Raises NotImplementedError for a body type outside Bull..Boar.
  Data::TotalCharacterType TotalCharacterType() const;
  // Builds the path from Icon on the first call and returns the stored string afterwards. The
  // reference points into this row and lives no longer than it does.
  const std::string& MonsterIcon() const;
  std::string LocalizedName() const;

 private:
  // Cache for MonsterIcon(), mutable because that method is const. A first call therefore writes
  // to the row, so it must not run at the same time as another call on the same row.
  mutable std::string _icon;
};

// The member names and the column names are listed separately, so renaming a member here leaves
// the JSON name as it was. The private _icon is left out because it is derived and not read.
template <>
struct RowColumns<MonsterData> {
  using R = MonsterData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Rarity", &R::Rarity),
                                          Col("Name", &R::Name),
                                          Col("CharacterType", &R::CharacterType),
                                          Col("ElementType", &R::ElementType),
                                          Col("Icon", &R::Icon),
                                          Col("ModelPrefab", &R::ModelPrefab),
                                          Col("BattlePrefab", &R::BattlePrefab),
                                          Col("Parts1", &R::Parts1),
                                          Col("Parts2", &R::Parts2),
                                          Col("Parts3", &R::Parts3),
                                          Col("Parts4", &R::Parts4),
                                          Col("Parts5", &R::Parts5),
                                          Col("Parts6", &R::Parts6),
                                          Col("Attack", &R::Attack),
                                          Col("Defense", &R::Defense),
                                          Col("CriticalRate", &R::CriticalRate),
                                          Col("CriticalDamage", &R::CriticalDamage),
                                          Col("Hp", &R::Hp),
                                          Col("FireAttack", &R::FireAttack),
                                          Col("IceAttack", &R::IceAttack),
                                          Col("WindAttack", &R::WindAttack),
                                          Col("LightAttack", &R::LightAttack),
                                          Col("DarkAttack", &R::DarkAttack),
                                          Col("FireResist", &R::FireResist),
                                          Col("IceResist", &R::IceResist),
                                          Col("WindResist", &R::WindResist),
                                          Col("LightResist", &R::LightResist),
                                          Col("DarkResist", &R::DarkResist),
                                          Col("CriticalResist", &R::CriticalResist),
                                          Col("DefenseBreak", &R::DefenseBreak),
                                          Col("CapturePoint", &R::CapturePoint),
                                          Col("RecommendedCP", &R::RecommendedCP),
                                          Col("Skill_array", &R::Skill_array),
                                          Col("AttackPatternId", &R::AttackPatternId)};
};

class MonsterTable {
 public:
  static constexpr std::string_view ExcelName = "MonsterTable";
  // Open for iteration, but adding, removing or reordering rows by hand leaves _byId pointing at
  // the wrong positions; only Load() brings the two back in step.
  std::vector<MonsterData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Throws KeyNotFoundError for an unknown id, and so for any id before Load(). The reference is
  // into datas and ends with the next Load().
  const MonsterData& GetMonsterData(int32_t monsterId) const;

 private:
  // Maps an id to a position in datas. Positions, unlike pointers, still fit when the table object
  // is copied, since the copy has its own vector with the same order.
  std::unordered_map<int32_t, uint32_t> _byId;
};

class MonsterAttackPatternData {
 public:
  int32_t Id = 0;
  std::vector<std::string> Attacks;
};

template <>
struct RowColumns<MonsterAttackPatternData> {
  using R = MonsterAttackPatternData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("Attacks", &R::Attacks)};
};

class MonsterAttackPatternTable {
 public:
  // Has no Table suffix, unlike the class name, so the string cannot be derived from the class.
  static constexpr std::string_view ExcelName = "MonsterAttackPattern";
  std::vector<MonsterAttackPatternData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  const MonsterAttackPatternData& GetMonsterAttackPatternData(int32_t patternId) const;
  // Lets a caller test an id first, since GetMonsterAttackPatternData() throws for one without a
  // row.
  bool Has(int32_t patternId) const { return _byId.count(patternId) != 0; }

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

class MonsterSkillData {
 public:
  int32_t Id = 0;
  std::string Name;
  std::string Description;
  std::string Icon;
  std::string PrefabPath;
  // The three parameters are kept as text, so code that wants a number from them has to convert
  // it.
  std::string Param0;
  std::string Param1;
  std::string Param2;

  std::string LocalizedName() const;
  std::string LocalizedDescription() const;
  // Not cached; "SkillIcon/monster_skill_{Id}.png" when Icon is empty.
  std::string IconPath() const;
};

template <>
struct RowColumns<MonsterSkillData> {
  using R = MonsterSkillData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Name", &R::Name),
                                          Col("Description", &R::Description),
                                          Col("Icon", &R::Icon),
                                          Col("PrefabPath", &R::PrefabPath),
                                          Col("Param0", &R::Param0),
                                          Col("Param1", &R::Param1),
                                          Col("Param2", &R::Param2)};
};

class MonsterSkillTable {
 public:
  static constexpr std::string_view ExcelName = "MonsterSkillTable";
  std::vector<MonsterSkillData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  const MonsterSkillData& GetMonsterSkillData(int32_t skillId) const;
  // Asks the same index as GetMonsterSkillData(), so true means that the getter will not throw for
  // this id.
  bool Has(int32_t skillId) const { return _byId.count(skillId) != 0; }

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
};

// Stat values for one pair of Area and Level. Lookups use that pair; Id is read from the table but
// plays no part in finding the row.
class MonsterStatSearchLevelRevisionData {
 public:
  int32_t Id = 0;
  int32_t Area = 0;
  int32_t Level = 0;
  // Spelled HP here but Hp in MonsterData, and the two column lists differ in the same way.
  int32_t HP = 0;
  int32_t Attack = 0;
  int32_t Defense = 0;
  int32_t FireAttack = 0;
  int32_t IceAttack = 0;
  int32_t WindAttack = 0;
  int32_t LightAttack = 0;
  int32_t DarkAttack = 0;
  int32_t FireResist = 0;
  int32_t IceResist = 0;
  int32_t WindResist = 0;
  int32_t LightResist = 0;
  int32_t DarkResist = 0;
  int32_t RecommendedCP = 0;
};

template <>
struct RowColumns<MonsterStatSearchLevelRevisionData> {
  using R = MonsterStatSearchLevelRevisionData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Area", &R::Area),
                                          Col("Level", &R::Level),
                                          Col("HP", &R::HP),
                                          Col("Attack", &R::Attack),
                                          Col("Defense", &R::Defense),
                                          Col("FireAttack", &R::FireAttack),
                                          Col("IceAttack", &R::IceAttack),
                                          Col("WindAttack", &R::WindAttack),
                                          Col("LightAttack", &R::LightAttack),
                                          Col("DarkAttack", &R::DarkAttack),
                                          Col("FireResist", &R::FireResist),
                                          Col("IceResist", &R::IceResist),
                                          Col("WindResist", &R::WindResist),
                                          Col("LightResist", &R::LightResist),
                                          Col("DarkResist", &R::DarkResist),
                                          Col("RecommendedCP", &R::RecommendedCP)};
};

class MonsterStatSearchLevelRevisionTable {
 public:
  static constexpr std::string_view ExcelName = "MonsterStatSearchLevelRevision";
  std::vector<MonsterStatSearchLevelRevisionData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // A search level below 2 counts as 1; null without a row.
  const MonsterStatSearchLevelRevisionData* GetData(int32_t area, int32_t searchLevel) const;

 private:
  // The key is 64 bits wide because it holds two 32-bit numbers, the area in the upper half and
  // the level in the lower. Load() and GetData() have to build it in the same order, as (3, 7) and
  // (7, 3) are different keys.
  std::unordered_map<int64_t, uint32_t> _byAreaLevel;
};

}  // namespace VantrelPuzzle::Data
