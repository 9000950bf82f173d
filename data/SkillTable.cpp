/*
 * Turns skill rows into names, asset paths, descriptions and live skill instances. Load builds an
 * id-to-position map for the row lookups, and a row's SkillLevelGroupId then leads to the level
 * row with its three parameters. Descriptions come from a throwaway build of the skill object and
 * are cached per skill and level, while LoadSkill gives its caller an instance placed under the
 * running battle. Both read the object through SkillPartsRegistry callbacks, which must be
 * registered beforehand. Row references are held across co_await, so the tables must not be
 * reloaded while a task is pending.
 */
#include "data/SkillTable.h"

#include <nlohmann/json.hpp>

#include "data/DataTable.h"
#include "data/SkillPartsRegistry.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::Data {

namespace {

// Gives access to the sibling tables, since SkillTable holds no link to them. It throws instead of
// returning null, so callers can use the result directly.
const DataTable& Root() {
  const DataTable* root = DataTable::Instance();
  if (!root) throw Engine::Error("tables: no DataTable root has been created");
  return *root;
}

// One format for skill failures, such as "SkillTable - skill 12 (SkillPrefab/Fire.prefab): no
// SkillLogicBase".
std::string SkillFailure(int32_t skillId, const std::string& address, std::string_view problem) {
  return "SkillTable - skill " + std::to_string(skillId) + " (" + address + "): " + std::string(problem);
}

}  // namespace

std::string SkillTableData::LocalizedName() const {
  // Name is a localization key, not display text, so both branches go through Localization.
  if (!Name.empty()) return Localization::GetLocalString(Name);
  return Localization::GetLocalString("Design/" + std::to_string(Id));
}

std::string SkillTableData::IconPath() const {
  if (!Icon.empty()) return "SkillIcon/" + Icon + ".png";
  return "SkillIcon/skill_normal_" + std::to_string(Id) + ".png";
}

const std::string& SkillTableData::GetPrefabPath() const {
  // An empty _path means not built yet, which is unambiguous because the built string always has
  // the folder and extension. PrefabPath "Fire" gives "SkillPrefab/Fire.prefab". Later changes to
  // PrefabPath are not picked up.
  if (_path.empty()) _path = "SkillPrefab/" + PrefabPath + ".prefab";
  return _path;
}

Engine::Task<std::shared_ptr<const Engine::Sprite>> SkillTableData::LoadSkillIconAsync(
    Engine::CancellationTokenSource* source) const {
  // A local in the coroutine frame, so the string stays valid while the load is suspended.
  std::string path = IconPath();
  // The icons stay loaded for the run (cache type Overall).
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return nullptr;
  std::shared_ptr<const Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(path, Drovane::AssetCacheType::Overall, source);
  co_return sprite;
}

void SkillTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<SkillTableData>(root, file, "datas");
  // Has to follow the assignment, because the map stores positions in datas. Reordering the rows
  // afterwards would make ids resolve to the wrong ones.
  IndexFirst(datas, _byId, [](const SkillTableData& r) { return r.Id; });
}

const SkillTableData* SkillTable::FindSkillTableData(int32_t skillId) const {
  auto it = _byId.find(skillId);
  return it == _byId.end() ? nullptr : &datas[it->second];
}

const SkillTableData& SkillTable::GetSkillTableData(int32_t skillId) const {
  if (const auto* row = FindSkillTableData(skillId)) return *row;
  throw KeyNotFoundError("SkillTable - 잘못된 스킬 ID : " + std::to_string(skillId));
}

Engine::Task<std::string> SkillTable::GetSkillDescription(int32_t skillId, int32_t skillLevel) {
  // A hit returns the stored text without loading the skill object.
  if (auto it = _localizedSkillDesc.find(skillId); it != _localizedSkillDesc.end()) {
    if (auto lv = it->second.find(skillLevel); lv != it->second.end()) co_return lv->second;
  }
  // If a later step throws, this leaves an empty inner map behind. The next call finds no level in
  // it and simply starts over.
  _localizedSkillDesc.try_emplace(skillId);
  // Both rows are resolved before the load, so an unknown skill, level group or level throws
  // before any asset is requested.
  const SkillTableData& row = GetSkillTableData(skillId);
  const SkillLevelTableData& level = Root().skillLevelTable->GetSkillLevelData(row.SkillLevelGroupId, skillLevel);
  std::string address = row.GetPrefabPath();

  // The skill object's asset is kept with the out-game assets (cache type OutGame).
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) throw Engine::Error(SkillFailure(skillId, address, "no asset manager while the application quits"));
  std::shared_ptr<Engine::TemplateAsset> asset =
      co_await assets->LoadAssetAsync<Engine::TemplateAsset>(address, Drovane::AssetCacheType::OutGame);
  if (!asset) throw Engine::Error(SkillFailure(skillId, address, "the skill object did not load"));
  // The parts are read from a build that never wakes: under an inactive holder.
  Engine::GameObject* holder = Engine::GameObject::Create("SkillDescriptionReader");
  // Must come before Instantiate: a build placed under a holder that is still active could wake.
  holder->SetActive(false);
  Engine::GameObject* skillObject = asset->Instantiate(holder->transform());
  if (!skillObject) {
    Engine::Object::DestroyImmediate(holder);
    throw Engine::Error(SkillFailure(skillId, address, "the skill object could not be built"));
  }
  const SkillPartsRegistry& parts = SkillPartsRegistry::Instance();
  // A missing reader is only logged here. The empty parts that replace its result have no logic,
  // so the call still ends in the "no SkillLogicBase" error below.
  if (!parts.ReadParts) Engine::Log::Error("tables: no skill part reader registered; skill " + std::to_string(skillId));
  SkillObjectParts found = parts.ReadParts ? parts.ReadParts(skillObject) : SkillObjectParts{};
  const auto& triggers = found.triggers;
  const auto& conditions = found.conditions;
  const auto& targets = found.targets;
  if (!found.logic) {
    // Destroying the holder is enough, because the skill object was built under it.
    Engine::Object::DestroyImmediate(holder);
    throw Engine::Error(SkillFailure(skillId, address, "no SkillLogicBase"));
  }

  // The buffer is shared by all calls on this table. There is no co_await between the clear and
  // the copy into text, so overlapping calls cannot mix their lines.
  std::string& sb = _stringBuilder;
  sb.clear();
  auto line = [&](const std::string& text) {
    sb += text;
    sb += '\n';
  };
  // A single trigger is written into its own sentence; any other number gets a heading and a list.
  // One trigger, two conditions and no targets give the trigger line, a blank, the condition
  // heading, two "  - " lines, a blank and the effect line.
  if (triggers.size() == 1) {
    line(Localization::GetLocalString("SkillDesc/Trigger", triggers[0]()));
  } else {
    line(Localization::GetLocalString("SkillDesc/Triggers"));
    for (const auto& t : triggers) line("  - " + t());
  }
  line("");
  if (!conditions.empty()) {
    line(Localization::GetLocalString("SkillDesc/Condition"));
    for (const auto& c : conditions) line("  - " + c());
    line("");
  }
  if (!targets.empty()) {
    line(Localization::GetLocalString("SkillDesc/Target"));
    for (const auto& t : targets) line("  - " + t());
    line("");
  }
  line(Localization::GetLocalString("SkillDesc/Effect", found.logic(level.Param0, level.Param1, level.Param2)));
  std::string text = sb;
  // Only after the last part callback has run, since those read the skill object when called.
  Engine::Object::DestroyImmediate(holder);

  auto& inner = _localizedSkillDesc[skillId];
  // An overlapping call may have stored one meanwhile; the first stays.
  auto [stored, inserted] = inner.try_emplace(skillLevel, std::move(text));
  co_return stored->second;
}

Engine::Task<Battle::Skill::SkillLogicBase*> SkillTable::LoadSkill(int32_t skillID, int32_t skillLevel) {
  // Id 0 means no skill and returns before the row lookup, which throws for an id without a row.
  if (skillID == 0) co_return nullptr;
  const SkillTableData& row = GetSkillTableData(skillID);
  std::string address = row.GetPrefabPath();
  // Instantiated by the engine itself: its instances give their load back when
  // destroyed, as the asset manager's do, and the battle's setup keeps its frames.
  auto handle = Engine::Assets::InstantiateAsync(address);
  Engine::GameObject* go = co_await handle;
  if (!go)
    throw Engine::Error(
        SkillFailure(skillID, address, std::string("어셋 로드 실패 : ") + Engine::StatusName(handle.Status())));
  // From here the instance is the caller's only on success.
  auto fail = [&](std::string_view problem) {
    // Building the error also releases the instance, so call this once, directly in a throw, and
    // do not touch go afterwards.
    Engine::Assets::ReleaseInstance(go);
    return Engine::Error(SkillFailure(skillID, address, problem));
  };
  const SkillPartsRegistry& parts = SkillPartsRegistry::Instance();
  // Asked for after the co_await, because the battle may have changed or ended during the load.
  Engine::Transform* battle = parts.BattleTransform ? parts.BattleTransform() : nullptr;
  if (!battle) throw fail("no battle is running (BattleManager.Instance is empty)");
  if (!parts.FindLogic) Engine::Log::Error("tables: no skill part reader registered; skill " + std::to_string(skillID));
  Battle::Skill::SkillLogicBase* logic = parts.FindLogic ? parts.FindLogic(go) : nullptr;
  if (!logic) throw fail("no SkillLogicBase");
  // Reparented only once the logic is found, so the failures above leave the battle's hierarchy
  // untouched.
  go->transform()->SetParent(battle);
  if (parts.SetSkillName) parts.SetSkillName(*logic, row.LocalizedName());
  const SkillLevelTableData* level = nullptr;
  // A missing group or level releases the instance and passes the original exception on. Parameter
  // failures below are instead rewrapped with the skill's id and address.
  try {
    level = &Root().skillLevelTable->GetSkillLevelData(row.SkillLevelGroupId, skillLevel);
  } catch (...) {
    Engine::Assets::ReleaseInstance(go);
    throw;
  }
  if (parts.SetSkillParameter) {
    try {
      parts.SetSkillParameter(*logic, 0, level->Param0);
      parts.SetSkillParameter(*logic, 1, level->Param1);
      parts.SetSkillParameter(*logic, 2, level->Param2);
    } catch (const std::exception& e) {
      throw fail(e.what());
    }
  }
  co_return logic;
}

void SkillLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  const nlohmann::json& map = TableMember(root, file, "dictionary");
  std::string where = std::string(file) + ": dictionary";
  if (!map.is_object()) Detail::ThrowCell(where, "expected an object of group ids");
  dictionary.keyData.clear();
  dictionary.valueData.clear();
  for (auto it = map.begin(); it != map.end(); ++it) {
    const std::string& key = it.key();
    int32_t group = 0;
    // Eleven characters fit the longest 32-bit value, -2147483648, and are too few to overflow
    // stoll's long long.
    bool ok = !key.empty() && key.size() <= 11;
    size_t used = 0;
    if (ok) {
      try {
        long long v = std::stoll(key, &used, 10);
        // Converting back and comparing accepts one spelling per id: "7" passes, while "07", "+7"
        // and "-0" do not. "3000000000" parses but fails the range check.
        ok = used == key.size() && v >= INT32_MIN && v <= INT32_MAX && std::to_string(v) == key;
        group = static_cast<int32_t>(v);
      } catch (...) {
        ok = false;
      }
    }
    if (!ok) Detail::ThrowCell(where, "group key " + key + " is not a decimal 32-bit id");
    if (!it.value().is_array()) Detail::ThrowCell(where + "." + key, "expected an array of rows");
    SkillLevelTableDictionaryValue value;
    std::string rowFile = std::string(file) + ": dictionary." + key;
    for (size_t i = 0; i < it.value().size(); ++i)
      value.datas.push_back(ReadRow<SkillLevelTableData>(it.value()[i], rowFile, i));
    dictionary.keyData.push_back(group);
    // Key and value share a position in the two lists, so both pushes must stay together.
    dictionary.valueData.push_back(std::move(value));
  }
  // Runs after the loop, when both lists are complete; the getters below search the dictionary
  // itself, not the lists.
  dictionary.OnAfterDeserialize();
}

const SkillLevelTableData& SkillLevelTable::GetSkillLevelData(int32_t skillLevelGroupID, int32_t level) const {
  auto it = dictionary.find(skillLevelGroupID);
  if (it == dictionary.end())
    throw KeyNotFoundError("SkillLevelTable - 스킬 레벨 데이터가 없습니다. 스킬 레벨 그룹:" +
                           std::to_string(skillLevelGroupID));
  // Matches the SkillLevel column rather than the position in the group, and the first matching
  // row wins.
  for (const SkillLevelTableData& row : it->second.datas) {
    if (row.SkillLevel == level) return row;
  }
  throw KeyNotFoundError("SkillLevelTable - 스킬 레벨 그룹:" + std::to_string(skillLevelGroupID) +
                         ", 스킬 레벨:" + std::to_string(level));
}

int32_t SkillLevelTable::GetSkillLevelMax(int32_t skillLevelGroupID) const {
  auto it = dictionary.find(skillLevelGroupID);
  if (it == dictionary.end())
    throw KeyNotFoundError("SkillLevelTable - 스킬 레벨 데이터가 없습니다. 스킬 레벨 그룹:" +
                           std::to_string(skillLevelGroupID));
  // This is the number of rows, which equals the highest level as long as a group lists levels 1
  // to n without gaps or repeats. A group with an empty array gives 0.
  return static_cast<int32_t>(it->second.datas.size());
}

}  // namespace VantrelPuzzle::Data
