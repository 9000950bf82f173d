/*
 * Declares the row types and tables for heroes, hero levels and hero stats, together with the
 * column lists that tie JSON names to row members. Each table owns its rows in a public vector and
 * keeps a private index from key to row position, both set up by Load. Lookups hand out references
 * or pointers into that vector, so they hold only while it is left unchanged. A hero row can also
 * start loading its own models.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "data/TableSchema.h"
#include "engine/Task.h"

namespace VantrelPuzzle::GameItem {
// A forward declaration is enough, since this header only names pointers to the type.
class RiderBase;
}

namespace VantrelPuzzle::Data {

// One hero row. Both model loaders copy the address out of the row before the task runs, so a
// pending load does not depend on the row staying alive.
class HeroTableData {
 public:
  int32_t Id = 0;
  std::string Name;
  int32_t StatGroupId = 0;
  std::string SymbolPath;
  std::string IconPath;
  // The asset address LoadModelCharacter instantiates; LoadBattleModel uses BattlePrefab instead.
  std::string ModelPath;
  std::string BattlePrefab;
  int32_t SkillId = 0;
  std::string HairParts;
  std::string AccParts;
  std::string BodyParts;
  std::string PantsParts;
  std::string ShoesParts;
  std::string GlovesParts;

  // IconPath holds only the name inside the atlas: "hero_a" becomes "CommonUI[hero_a]". An empty
  // column still yields "CommonUI[]", so test IconPath itself to find out whether an icon is set.
  std::string GetIconPath() const { return "CommonUI[" + IconPath + "]"; }
  // Null for a slot without a parts column.
  const std::string* GetDefaultModelPartsName(PellowBase::EquipmentSlotType slotType) const;
  // The caller owns the instance. A template without RiderBase fails the task
  // and the instance is destroyed.
  Engine::Task<GameItem::RiderBase*> LoadModelCharacter(std::vector<std::string> modelParts) const;
  Engine::Task<GameItem::RiderBase*> LoadBattleModel(std::vector<std::string> modelParts) const;
};

// The specialisation must be visible before any code that instantiates RowColumns for this row
// type, so it stays next to the class.
template <>
struct RowColumns<HeroTableData> {
  using R = HeroTableData;
  // Pairs each JSON column name with the member it fills. A new column needs both a member and an
  // entry here; a member without an entry keeps its default value.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Name", &R::Name),
                                          Col("StatGroupId", &R::StatGroupId),
                                          Col("SymbolPath", &R::SymbolPath),
                                          Col("IconPath", &R::IconPath),
                                          Col("ModelPath", &R::ModelPath),
                                          Col("BattlePrefab", &R::BattlePrefab),
                                          Col("SkillId", &R::SkillId),
                                          Col("HairParts", &R::HairParts),
                                          Col("AccParts", &R::AccParts),
                                          Col("BodyParts", &R::BodyParts),
                                          Col("PantsParts", &R::PantsParts),
                                          Col("ShoesParts", &R::ShoesParts),
                                          Col("GlovesParts", &R::GlovesParts)};
};

class HeroTable {
 public:
  static constexpr std::string_view ExcelName = "HeroTable";
  // Adding, removing or reordering rows by hand leaves _byId pointing at the wrong positions;
  // replace the rows through Load.
  std::vector<HeroTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Throws KeyNotFoundError for an unknown id, where FindHeroData returns null.
  const HeroTableData& GetHeroData(int32_t heroId) const;
  const HeroTableData* FindHeroData(int32_t heroId) const;

 private:
  // Hero id to position in datas. Positions, unlike pointers, stay right when the whole table is
  // copied or moved.
  std::unordered_map<int32_t, uint32_t> _byId;
};

// One level's row. Lookups go by Level; Id plays no part in them.
class HeroLevelTableData {
 public:
  int32_t Id = 0;
  int32_t Level = 0;
  int32_t NeedExp = 0;
  int32_t NeedItemId = 0;
  int32_t NeedItemCount = 0;
};

template <>
struct RowColumns<HeroLevelTableData> {
  using R = HeroLevelTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id), Col("Level", &R::Level), Col("NeedExp", &R::NeedExp),
                                          Col("NeedItemId", &R::NeedItemId), Col("NeedItemCount", &R::NeedItemCount)};
};

class HeroLevelTable {
 public:
  static constexpr std::string_view ExcelName = "HeroLevelTable";
  // Row order matters here: GetHeroMaxLevel reads the last row's level.
  std::vector<HeroLevelTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Throws KeyNotFoundError for a level without a row. To probe the level after the current one,
  // use FindHeroLevelTableData, which returns null past the end.
  const HeroLevelTableData& GetHeroLevelTableData(int32_t heroLevel) const;
  // Null for a level without a row.
  const HeroLevelTableData* FindHeroLevelTableData(int32_t heroLevel) const;
  // The load refuses an empty table; an empty one here raises OutOfRangeError.
  int32_t GetHeroMaxLevel() const;

 private:
  std::unordered_map<int32_t, uint32_t> _byLevel;
};

// The stats of one group at one level. StatGroupId and Level together identify the row; the same
// group recurs once for each level it covers.
class HeroStatTableData {
 public:
  int32_t Id = 0;
  int32_t StatGroupId = 0;
  int32_t Level = 0;
  int32_t Attack = 0;
  int32_t Defense = 0;
  int32_t Health = 0;
  int32_t CriticalRate = 0;
  int32_t CriticalDamage = 0;
  std::string SkillPrefabPath;
  int32_t SkillParam0 = 0;
  int32_t SkillParam1 = 0;
  int32_t SkillParam2 = 0;
};

template <>
struct RowColumns<HeroStatTableData> {
  using R = HeroStatTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("StatGroupId", &R::StatGroupId),
                                          Col("Level", &R::Level),
                                          Col("Attack", &R::Attack),
                                          Col("Defense", &R::Defense),
                                          Col("Health", &R::Health),
                                          Col("CriticalRate", &R::CriticalRate),
                                          Col("CriticalDamage", &R::CriticalDamage),
                                          Col("SkillPrefabPath", &R::SkillPrefabPath),
                                          Col("SkillParam0", &R::SkillParam0),
                                          Col("SkillParam1", &R::SkillParam1),
                                          Col("SkillParam2", &R::SkillParam2)};
};

class HeroStatTable {
 public:
  static constexpr std::string_view ExcelName = "HeroStatTable";
  std::vector<HeroStatTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);
  // Throws KeyNotFoundError, naming both numbers, when the pair has no row.
  const HeroStatTableData& GetHeroStatTableData(int32_t heroStatGroupId, int32_t heroLevel) const;
  // True when the group has a row at any level, so a true answer does not promise that
  // GetHeroStatTableData succeeds for a particular level.
  bool HasStatGroup(int32_t heroStatGroupId) const;

 private:
  // The 64-bit key holds the group id in its upper 32 bits and the level in its lower 32, so
  // different pairs never share a key.
  std::unordered_map<int64_t, uint32_t> _byGroupLevel;
};

}  // namespace VantrelPuzzle::Data
