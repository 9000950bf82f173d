/*
 * Declares the skill rows, the per-level rows and the two tables that serve them. A skill row
 * names a level group, SkillLevelTable maps that group to its level rows, and the matching row
 * supplies the parameters that SkillTable uses for descriptions and for configuring instances.
 * SkillTable keeps its rows in a vector with an id index, whereas SkillLevelTable keeps its rows
 * grouped in a serialized dictionary. Both must be loaded before descriptions or skills are
 * requested.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TableEnums.h"
#include "data/TableSchema.h"
#include "engine/CancellationToken.h"
#include "engine/Task.h"
#include "engine/ui/Sprite.h"
#include "framework/core/IExcelPostImport.h"
#include "framework/core/SerializedDictionary.h"

namespace VantrelPuzzle::Battle::Skill {
class SkillLogicBase;
}

namespace VantrelPuzzle::Data {

class SkillTableData {
 public:
  int32_t Id = 0;
  std::string Name;
  std::string Icon;
  Data::SkillType SkillType = Data::SkillType::Normal;
  // The key into SkillLevelTable's dictionary. Skills with the same value share their level rows.
  int32_t SkillLevelGroupId = 0;
  // Stored without folder and extension; pass GetPrefabPath's result to the asset loaders, not
  // this.
  std::string PrefabPath;

  // "Design/{Id}" when Name is empty.
  std::string LocalizedName() const;
  // Not cached; "SkillIcon/skill_normal_{Id}.png" when Icon is empty.
  std::string IconPath() const;
  const std::string& GetPrefabPath() const;
  // Null when the icon cannot be loaded.
  Engine::Task<std::shared_ptr<const Engine::Sprite>> LoadSkillIconAsync(Engine::CancellationTokenSource* source) const;

 private:
  // Mutable so that the const GetPrefabPath can fill it on first use. That hidden write means a
  // row's first call must not race with another thread's.
  mutable std::string _path;
};

template <>
struct RowColumns<SkillTableData> {
  using R = SkillTableData;
  // _path is left out because it is derived from PrefabPath and is not a column.
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("Name", &R::Name),
                                          Col("Icon", &R::Icon),
                                          Col("SkillType", &R::SkillType),
                                          Col("SkillLevelGroupId", &R::SkillLevelGroupId),
                                          Col("PrefabPath", &R::PrefabPath)};
};

class SkillTable {
 public:
  static constexpr std::string_view ExcelName = "SkillTable";
  std::vector<SkillTableData> datas;

  void Load(const nlohmann::json& root, std::string_view file);

  // Throws KeyNotFoundError for an unknown id, where FindSkillTableData returns null. Use the
  // latter when a missing skill is an expected case.
  const SkillTableData& GetSkillTableData(int32_t skillId) const;
  const SkillTableData* FindSkillTableData(int32_t skillId) const;
  // Assembled once per skill and level from the skill object's parts.
  Engine::Task<std::string> GetSkillDescription(int32_t skillId, int32_t skillLevel);
  // A configured instance under the battle manager, or null for skill id 0.
  Engine::Task<Battle::Skill::SkillLogicBase*> LoadSkill(int32_t skillID, int32_t skillLevel);

 private:
  std::unordered_map<int32_t, uint32_t> _byId;
  // Skill id, then level, then finished text. Entries are added when a description succeeds and
  // are not replaced by later calls.
  std::unordered_map<int32_t, std::unordered_map<int32_t, std::string>> _localizedSkillDesc;
  // Scratch space for GetSkillDescription, kept as a member so its capacity is reused. Its content
  // means nothing between calls.
  std::string _stringBuilder;
};

class SkillLevelTableData {
 public:
  int32_t Id = 0;
  int32_t SkillLevelGroupId = 0;
  int32_t SkillLevel = 0;
  int32_t RequireItemId1 = 0;
  int32_t RequireItemCount1 = 0;
  int32_t RequireItemId2 = 0;
  int32_t RequireItemCount2 = 0;
  int32_t RequireCharacterCount = 0;
  // The three parameters stay text and are passed on unparsed: LoadSkill sets them as numbers 0, 1
  // and 2, and the description hands them to the logic callback in the same order.
  std::string Param0;
  std::string Param1;
  std::string Param2;
  float LeaderSkillPowerRatio = 0.0f;
};

template <>
struct RowColumns<SkillLevelTableData> {
  using R = SkillLevelTableData;
  static constexpr auto list = std::tuple{Col("Id", &R::Id),
                                          Col("SkillLevelGroupId", &R::SkillLevelGroupId),
                                          Col("SkillLevel", &R::SkillLevel),
                                          Col("RequireItemId1", &R::RequireItemId1),
                                          Col("RequireItemCount1", &R::RequireItemCount1),
                                          Col("RequireItemId2", &R::RequireItemId2),
                                          Col("RequireItemCount2", &R::RequireItemCount2),
                                          Col("RequireCharacterCount", &R::RequireCharacterCount),
                                          Col("Param0", &R::Param0),
                                          Col("Param1", &R::Param1),
                                          Col("Param2", &R::Param2),
                                          Col("LeaderSkillPowerRatio", &R::LeaderSkillPowerRatio)};
};

class SkillLevelTableDictionaryValue {
 public:
  // In the JSON a group is a bare array; Load appends its rows here in array order.
  std::vector<SkillLevelTableData> datas;
};

class SkillLevelTableDictionary : public Drovane::SerializedDictionary<int32_t, SkillLevelTableDictionaryValue> {};

class SkillLevelTable : public Drovane::IExcelPostImport {
 public:
  static constexpr std::string_view ExcelName = "SkillLevelTable";
  SkillLevelTableDictionary dictionary;

  void Load(const nlohmann::json& root, std::string_view file);

  const SkillLevelTableData& GetSkillLevelData(int32_t skillLevelGroupID, int32_t level) const;
  int32_t GetSkillLevelMax(int32_t skillLevelGroupID) const;
  // Lets a caller check first, as both getters above throw for an unknown group. A group without
  // rows still counts as present, though GetSkillLevelData would find no level in it.
  bool HasGroup(int32_t skillLevelGroupID) const { return dictionary.count(skillLevelGroupID) != 0; }
};

}  // namespace VantrelPuzzle::Data
