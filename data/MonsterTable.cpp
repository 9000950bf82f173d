/*
 * Fills the monster tables from JSON and answers lookups through hash indexes that map a key to a
 * row position in datas. Load() must run first, and it reads the rows before it indexes them. The
 * three lookups by id throw KeyNotFoundError for an unknown id, while the area and level lookup
 * returns null. Results refer to rows inside datas, so a new Load() invalidates them.
 */
#include "data/MonsterTable.h"

#include "PellowEnums.h"
#include "data/DataTableEnum.h"
#include "data/VantrelAtlasPathMaker.h"
#include "data/localization/Localization.h"

namespace VantrelPuzzle::Data {

namespace {
// Packs a into the high 32 bits and b into the low 32: (3, 7) gives 3 * 4294967296 + 7 =
// 12884901895. The uint32_t cast stops a negative b from being sign-extended over the bits of a.
int64_t PairKey(int32_t a, int32_t b) { return (static_cast<int64_t>(a) << 32) | static_cast<uint32_t>(b); }
}  // namespace

Data::TotalCharacterType MonsterData::TotalCharacterType() const {
  return DataTableEnum::ToTotalCharacterType(CharacterType);
}
const std::string& MonsterData::MonsterIcon() const {
  // An empty _icon means not built yet. Once filled it is kept, so a later change to Icon does not
  // show.
  if (_icon.empty()) _icon = VantrelAtlasPathMaker::GetCharacterIconPath(Icon);
  return _icon;
}
std::string MonsterData::LocalizedName() const { return Localization::GetLocalString(Name); }

void MonsterTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MonsterData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MonsterData& r) { return r.Id; });
}

const MonsterData& MonsterTable::GetMonsterData(int32_t monsterId) const {
  auto it = _byId.find(monsterId);
  if (it == _byId.end()) throw KeyNotFoundError("MonsterTable - 잘못된 몬스터 ID : " + std::to_string(monsterId));
  return datas[it->second];
}

void MonsterAttackPatternTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MonsterAttackPatternData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MonsterAttackPatternData& r) { return r.Id; });
}

const MonsterAttackPatternData& MonsterAttackPatternTable::GetMonsterAttackPatternData(int32_t patternId) const {
  auto it = _byId.find(patternId);
  if (it == _byId.end())
    throw KeyNotFoundError("MonsterAttackPatternTable - 잘못된 몬스터 패턴 ID : " + std::to_string(patternId));
  return datas[it->second];
}

std::string MonsterSkillData::LocalizedName() const { return Localization::GetLocalString(Name); }
std::string MonsterSkillData::LocalizedDescription() const { return Localization::GetLocalString(Description); }
std::string MonsterSkillData::IconPath() const {
  if (!Icon.empty()) return "SkillIcon/" + Icon + ".png";
  return "SkillIcon/monster_skill_" + std::to_string(Id) + ".png";
}

void MonsterSkillTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MonsterSkillData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const MonsterSkillData& r) { return r.Id; });
}

const MonsterSkillData& MonsterSkillTable::GetMonsterSkillData(int32_t skillId) const {
  auto it = _byId.find(skillId);
  if (it == _byId.end())
    throw KeyNotFoundError("MonsterSkillTable - 잘못된 몬스터 스킬 ID : " + std::to_string(skillId));
  return datas[it->second];
}

void MonsterStatSearchLevelRevisionTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<MonsterStatSearchLevelRevisionData>(root, file, "datas");
  IndexFirst(datas, _byAreaLevel, [](const MonsterStatSearchLevelRevisionData& r) { return PairKey(r.Area, r.Level); });
}

const MonsterStatSearchLevelRevisionData* MonsterStatSearchLevelRevisionTable::GetData(int32_t area,
                                                                                       int32_t searchLevel) const {
  // Only the low end is clamped: 0 becomes 1 and 5 stays 5. A level above the last row of its area
  // finds nothing and yields null.
  int32_t level = searchLevel < 2 ? 1 : searchLevel;
  auto it = _byAreaLevel.find(PairKey(area, level));
  return it == _byAreaLevel.end() ? nullptr : &datas[it->second];
}

}  // namespace VantrelPuzzle::Data
