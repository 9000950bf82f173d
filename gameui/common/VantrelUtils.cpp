/*
 * Works out a hero's battle stats, power rating and model part names from the design tables and
 * the player's mirrored records. GetHeroTotalStat fills one HeroBattleInfo from the level table,
 * then the worn equipment, then the mounts; the power functions turn those sums into a stat map
 * and finally one number. A missing equipment, mount or costume row is logged and skipped so the
 * rest still counts, while a hero without a row or level stats ends the calculation. Results are
 * not cached, so a call reflects the tables and mirror as they are at that moment.
 */
#include "gameui/common/VantrelUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/HeroTable.h"
#include "data/MountTable.h"
#include "data/TableErrors.h"
#include "engine/core/Log.h"
#include "gameui/common/HeroBattleInfo.h"
#include "gameui/common/StatData.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {

using Battle::Skill::StatData;
using Battle::Skill::StatOwnerStatType;
using Data::ElementalStatType;
using PellowBase::EquipmentSlotType;
using PellowBase::StatType;

namespace {

// GetHeroModelInfo stores a part at its slot's enum value minus 1 and reads this array at the same
// index. The order here must therefore follow the enum values from 1 up, and the array must hold
// at least MaxModelSlotCount entries.
constexpr EquipmentSlotType kModelSlots[] = {EquipmentSlotType::Hair,  EquipmentSlotType::Acc,
                                             EquipmentSlotType::Body,  EquipmentSlotType::Pants,
                                             EquipmentSlotType::Shoes, EquipmentSlotType::Gloves};

// The purpose goes into the log line alone, to tell which result is lost. A non-null row also
// proves that DataTable is loaded, which callers rely on.
const Data::HeroTableData* HeroRow(int32_t heroTableId, const char* purpose) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->heroTable) {
    Engine::Log::Errorf("lobby: no hero table; no {} for hero {}", purpose, heroTableId);
    return nullptr;
  }
  const Data::HeroTableData* row = tables->heroTable->FindHeroData(heroTableId);
  if (!row) Engine::Log::Errorf("lobby: hero {} is not in the hero table; no {}", heroTableId, purpose);
  return row;
}

const Data::EquipmentTableData* EquipmentRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::EquipmentTableData* row =
      tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(id) : nullptr;
  if (!row) Engine::Log::Errorf("lobby: equipment {} is not in EquipmentTable; it adds nothing", id);
  return row;
}

const Data::MountTableData* MountRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountTableData* row = tables && tables->mountTable ? tables->mountTable->FindMountData(id) : nullptr;
  if (!row) Engine::Log::Errorf("lobby: mount {} is not in MountTable; it adds nothing", id);
  return row;
}

const Data::EquipCostumeTableData* CostumeRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::EquipCostumeTableData* row =
      tables && tables->costumeTable ? tables->costumeTable->FindCostumeData(id) : nullptr;
  if (!row) Engine::Log::Errorf("lobby: costume {} is not in EquipCostumeTable; its parts are not shown", id);
  return row;
}

// The player's records; none without a mirror.
const Network::ServerDataContainer* Mirror() {
  return Network::ServerDataContainer::IsAssigned() ? Network::ServerDataContainer::Instance() : nullptr;
}

// A mount's main and sub stat at its element slot's level; false when the
// player has no slot of that element.
bool MountStats(const Data::MountTableData& row, int32_t& main, int32_t& sub) {
  // On false, main and sub are left untouched, so callers must test the result before using them.
  const Network::ServerDataContainer* mirror = Mirror();
  const Network::ClientMountSlotData* slot = mirror ? mirror->GetMountSlotData(row.ElementType) : nullptr;
  if (!slot) return false;
  // Not tested for null: callers pass a row that MountRow found, and that needs a loaded
  // DataTable.
  const Data::DataTable* tables = Data::DataTable::Instance();
  main = row.MainStatValue;
  sub = row.SubStatValue;
  // The level group's accumulated bonus is added to the row's base value: a base of 100 and a
  // bonus of 30 give 130. Without that table the base values stand alone.
  if (tables->mountLevelGroupTable) {
    main += tables->mountLevelGroupTable->GetAccumulatedStatValue(row.MountLevelGroupId, slot->Level, true);
    sub += tables->mountLevelGroupTable->GetAccumulatedStatValue(row.MountLevelGroupId, slot->Level, false);
  }
  return true;
}

// A missing table or key reads as 0 and is not logged.
float ConfigValue(Data::BattleConfigKey key) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->battleConfigTable) return 0.0f;
  const auto& values = tables->battleConfigTable->keyValues;
  auto it = values.find(key);
  return it == values.end() ? 0.0f : it->second;
}

}  // namespace

// 2.5 gives 2 and 3.5 gives 4. Values beyond the int32_t range are pinned to its ends, and NaN
// gives the minimum because the negated comparison below is true for it.
int32_t VantrelUtils::RoundHalfToEven(float value) {
  // The default rounding mode rounds halves to even.
  float rounded = std::nearbyint(value);
  // A design typo must not wrap a stat around to a negative number.
  if (!(rounded > static_cast<float>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
  // The int32_t maximum has no exact float and becomes 2147483648, one too many for the cast
  // below. The test must therefore be >= and not >.
  if (rounded >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

// Every failing exit comes before the first AddStat, so on false info is unchanged.
bool VantrelUtils::GetHeroBasicStat(HeroBattleInfo& info, int32_t heroTableId, int32_t heroLevel) {
  const Data::HeroTableData* hero = HeroRow(heroTableId, "battle stats");
  if (!hero) return false;
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables->heroStatTable) {
    Engine::Log::Errorf("lobby: no hero stat table; no battle stats for hero {}", heroTableId);
    return false;
  }
  const Data::HeroStatTableData* level = nullptr;
  // A missing level is reported by an exception; it is turned into a log line and false here, so
  // one bad level does not unwind through the screen. Other exception types pass through.
  try {
    level = &tables->heroStatTable->GetHeroStatTableData(hero->StatGroupId, heroLevel);
  } catch (const Data::KeyNotFoundError& e) {
    Engine::Log::Errorf("lobby: hero {} has no stats at level {} ({}); no battle stats", heroTableId, heroLevel,
                        e.what());
    return false;
  }
  info.AddStat(StatType::Attack, level->Attack);
  info.AddStat(StatType::Defense, level->Defense);
  info.AddStat(StatType::Hp, level->Health);
  info.AddStat(StatType::CriticalRate, level->CriticalRate);
  info.AddStat(StatType::CriticalDamage, level->CriticalDamage);
  return true;
}

// Works in two passes, because a set's skills depend on how many pieces are worn and on their
// lowest grade, which are known only after the whole equipment map has been read.
HeroBattleInfo& VantrelUtils::GetHeroEquipStat(HeroBattleInfo& info, const PellowBase::HeroData& heroData) {
  const Network::ServerDataContainer* mirror = Mirror();
  // Set groups in the order first met, each with its pieces' grades.
  std::vector<std::pair<int32_t, std::vector<int32_t>>> sets;
  for (const auto& [slotType, equipmentId] : heroData.EquipmentMap) {
    // Id 0 stands for an empty slot and is passed over without a log line.
    if (equipmentId == 0) continue;
    const Data::EquipmentTableData* row = EquipmentRow(equipmentId);
    if (!row) continue;
    const Network::ClientEquipmentSlotData* slot = mirror ? mirror->GetEquipmentSlotData(row->SlotType) : nullptr;
    // Without slot data there is no level to apply, so the piece adds no stats and does not count
    // towards its set.
    if (!slot) continue;
    // Equipment levels belong to the slot, not to the piece.
    info.AddStat(row->MainStatType, row->GetMainStatValue(slot->Level));
    // The mirror cannot be null here, since slot came from it.
    const Network::ClientEquipData* owned = mirror->GetEquipmentData(equipmentId);
    // A piece the mirror does not list as owned keeps the main stat added above, but gets no grade
    // stats and is not counted in its set.
    if (!owned) continue;
    const struct {
      int32_t unlock;
      StatType type;
      int32_t value;
    } grades[] = {{row->GradeStatUnlock1, row->GradeStatType1, row->GradeStatValue1},
                  {row->GradeStatUnlock2, row->GradeStatType2, row->GradeStatValue2},
                  {row->GradeStatUnlock3, row->GradeStatType3, row->GradeStatValue3}};
    // An unlock grade of 0 or less marks an unused entry. With unlocks 1, 2 and 3, a piece of
    // grade 2 gets the first two stats.
    for (const auto& g : grades)
      if (g.unlock > 0 && owned->Grade >= g.unlock) info.AddStat(g.type, g.value);
    if (row->EquipmentSetGroupId == 0) continue;
    auto it =
        std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.first == row->EquipmentSetGroupId; });
    // Appending keeps the groups in the order first met, which is also the order of the set skills
    // in info.
    if (it == sets.end()) it = sets.insert(sets.end(), {row->EquipmentSetGroupId, {}});
    it->second.push_back(owned->Grade);
  }
  const Data::DataTable* tables = Data::DataTable::Instance();
  for (const auto& [groupId, pieceGrades] : sets) {
    // The loop runs only if some equipment row was found, so tables is not null here.
    const Data::EquipmentSetTableData* set =
        tables->equipmentSetTable ? tables->equipmentSetTable->GetEquipmentSetTableData(groupId) : nullptr;
    if (!set) {
      Engine::Log::Errorf("lobby: equipment set group {} is not in EquipmentSetTable; it grants nothing", groupId);
      continue;
    }
    const int32_t count = static_cast<int32_t>(pieceGrades.size());
    // The first condition gates the other two: below it the set grants nothing, even if a later
    // condition is lower.
    if (count < set->SetSkillUnlockCondition1) continue;
    // Skill levels run 1 to 5; a freshly collected piece is grade 0 and its
    // set skill starts at level 1.
    const int32_t level = std::clamp(*std::min_element(pieceGrades.begin(), pieceGrades.end()), 1, 5);
    // The weakest piece sets the level for all of the set's skills: grades 3, 5 and 2 give level
    // 2.
    info.setSkills.push_back({groupId, set->SetSkillId1, level});
    // Skills add up instead of replacing each other. With conditions 2, 4 and 6, four pieces grant
    // the first and second skill.
    if (count >= set->SetSkillUnlockCondition2) info.setSkills.push_back({groupId, set->SetSkillId2, level});
    if (count >= set->SetSkillUnlockCondition3) info.setSkills.push_back({groupId, set->SetSkillId3, level});
  }
  return info;
}

// Picks a single skill by testing the highest step first. With unlocks 3 and 5 and all skills set,
// grade 2 gives Main, grade 4 gives Grade1 and grade 5 gives Grade2. A step whose unlock or skill
// id is 0 is passed over, so the next lower one can apply.
std::optional<ActiveMountSkillInfo> VantrelUtils::ActiveMountSkill(const Data::MountTableData& row, int32_t grade,
                                                                   bool owned) {
  if (!owned) return std::nullopt;
  if (row.GradeUnlock2 != 0 && row.GradeSkillId2 != 0 && grade >= row.GradeUnlock2)
    return ActiveMountSkillInfo{row.GradeSkillId2, MountSkillSlot::Grade2};
  if (row.GradeUnlock1 != 0 && row.GradeSkillId1 != 0 && grade >= row.GradeUnlock1)
    return ActiveMountSkillInfo{row.GradeSkillId1, MountSkillSlot::Grade1};
  if (row.MainSkillId != 0) return ActiveMountSkillInfo{row.MainSkillId, MountSkillSlot::Main};
  return std::nullopt;
}

HeroBattleInfo& VantrelUtils::GetHeroMountStat(HeroBattleInfo& info, const PellowBase::HeroData& heroData) {
  const Network::ServerDataContainer* mirror = Mirror();
  for (const auto& [slotType, mountId] : heroData.MountMap) {
    if (mountId == 0) continue;
    const Data::MountTableData* row = MountRow(mountId);
    if (!row) continue;
    int32_t main = 0;
    int32_t sub = 0;
    // No slot of the mount's element means neither stats nor a skill from this mount.
    if (!MountStats(*row, main, sub)) continue;
    info.AddStat(row->MainStatType, main);
    info.AddStat(row->SubStatType, sub);
    // MountStats returned true, so the mirror exists. A mount that is not owned still added its
    // stats above, but ActiveMountSkill gives it no skill.
    const Network::ClientMountData* owned = mirror->GetMountData(mountId);
    if (auto skill = ActiveMountSkill(*row, owned ? owned->Grade : 0, owned != nullptr))
      info.mountSkills.push_back(skill->skillId);
  }
  return info;
}

std::shared_ptr<HeroBattleInfo> VantrelUtils::GetHeroTotalStat(const PellowBase::HeroData& heroData,
                                                               int32_t heroLevel) {
  auto info = std::make_shared<HeroBattleInfo>();
  // This is the one step that can make the result null; the equipment and mount steps skip what
  // they cannot find.
  if (!GetHeroBasicStat(*info, heroData.HeroTableId, heroLevel)) return nullptr;
  GetHeroEquipStat(*info, heroData);
  GetHeroMountStat(*info, heroData);
  return info;
}

float VantrelUtils::GetTotalHeroPower(const PellowBase::HeroData& heroData, int32_t heroLevel) {
  auto info = GetHeroTotalStat(heroData, heroLevel);
  if (!info) return 0.0f;
  // Must run after equipment and mounts are added and before the stats are read. The overload that
  // takes a HeroBattleInfo leaves this call to its caller.
  info->CalcBaseStatPercent();
  return GetTotalHeroPower(*info);
}

float VantrelUtils::GetTotalHeroPower(const HeroBattleInfo& info) {
  std::map<StatOwnerStatType, StatData> stats;
  auto put = [&](StatOwnerStatType type, int32_t value) { stats.emplace(type, StatData(static_cast<float>(value))); };
  put(StatOwnerStatType::Attack, info[StatType::Attack]);
  put(StatOwnerStatType::Defense, info[StatType::Defense]);
  put(StatOwnerStatType::CriticalRate, info[StatType::CriticalRate]);
  put(StatOwnerStatType::CriticalDamage, info[StatType::CriticalDamage]);
  put(StatOwnerStatType::Hp, info[StatType::Hp]);
  // Copies elemental stats 0 to 9 by offset onto the ten values starting at FireAttack, so both
  // enums must keep the same order without gaps.
  for (int32_t e = 0; e < 10; ++e)
    put(static_cast<StatOwnerStatType>(static_cast<int32_t>(StatOwnerStatType::FireAttack) + e),
        info[static_cast<ElementalStatType>(e)]);
  return UserStatToPower(stats);
}

// Adds an attack part and a health part. Critical rate, critical damage and the elemental sums are
// stored in ten-thousandths and divided down before use; attack, defence and health enter as they
// are.
float VantrelUtils::UserStatToPower(const std::map<StatOwnerStatType, StatData>& stats) {
  using Data::BattleConfigKey;
  const float df = ConfigValue(BattleConfigKey::DefenseFactor);
  const float dt = ConfigValue(BattleConfigKey::DefenseThreshold);
  const float pr = ConfigValue(BattleConfigKey::HeroTotalPowerRevision);
  const float ar = ConfigValue(BattleConfigKey::HeroTotalAttributeRevision);
  const float hr = ConfigValue(BattleConfigKey::HpBattleRevision);
  // A missing required stat is logged and counts as 0; the elemental ones may be absent without a
  // log line.
  auto total = [&](StatOwnerStatType type, bool required) {
    auto it = stats.find(type);
    if (it != stats.end()) return it->second.TotalStat();
    if (required) Engine::Log::Errorf("lobby: power without stat {}; it counts as 0", static_cast<int32_t>(type));
    return 0.0f;
  };
  const float atk = total(StatOwnerStatType::Attack, true);
  const float def = total(StatOwnerStatType::Defense, true);
  const float hp = total(StatOwnerStatType::Hp, true);
  // 2500 becomes 0.25, and anything above 10000 is capped at 1, since otherwise the non-critical
  // share 1 - cr would turn negative. Critical damage has no cap.
  const float cr = std::min(total(StatOwnerStatType::CriticalRate, true) / 10000.0f, 1.0f);
  const float cd = total(StatOwnerStatType::CriticalDamage, true) / 10000.0f;
  float ea = 0.0f;
  float er = 0.0f;
  // Five attacks follow FireAttack and five resistances follow FireResistance; each group is
  // summed over its elements.
  for (int32_t e = 0; e < 5; ++e) {
    ea += total(static_cast<StatOwnerStatType>(static_cast<int32_t>(StatOwnerStatType::FireAttack) + e), false);
    er += total(static_cast<StatOwnerStatType>(static_cast<int32_t>(StatOwnerStatType::FireResistance) + e), false);
  }
  ea /= 10000.0f;
  er /= 10000.0f;
  // The critical factor is an average over hits: cr 0.25 and cd 0.5 give 0.75 + 0.25 * 1.5 =
  // 1.125. The defence share flattens as defence grows: with df 1 and dt 100, a defence of 300
  // gives 300 / 400 = 0.75, and 900 gives 0.9.
  return pr * atk * (1.0f - cr + cr * (1.0f + cd)) * (1.0f + ar * ea) +
         hr * hp * (1.0f + df * def / (dt + df * def) + ar * er);
}

// For a recommended 1000 the bounds are 700 and 1300: 699 is Hard, 700 to 1299 is Normal and 1300
// is Easy. Both bounds belong to the easier side. A recommended 0 makes any deck of 0 or more
// Easy.
C_RelativeDifficulty VantrelUtils::GetRelativeDifficulty(int32_t deckCp, int32_t recommendCp) {
  const int32_t low = RoundHalfToEven(static_cast<float>(recommendCp) * 0.7f);
  if (deckCp < low) return C_RelativeDifficulty::Hard;
  const int32_t high = RoundHalfToEven(static_cast<float>(recommendCp) * 1.3f);
  return deckCp >= high ? C_RelativeDifficulty::Easy : C_RelativeDifficulty::Normal;
}

std::string VantrelUtils::GetRelativeDifficultyColor(int32_t deckCp, int32_t recommendCp) {
  switch (GetRelativeDifficulty(deckCp, recommendCp)) {
    case C_RelativeDifficulty::Easy:
      return "90B640";
    case C_RelativeDifficulty::Normal:
      return "F8D694";
    case C_RelativeDifficulty::Hard:
      return "E54B28";
  }
  // The switch has a case for each of the three results; this closes the path after it with
  // Normal's colour.
  return "F8D694";
}

std::map<ElementalStatType, float> VantrelUtils::GetMountElementalStat(const PellowBase::HeroData& heroData) {
  std::map<ElementalStatType, float> stats;
  // Seeding all ten keys lets callers read any element, even for a hero without mounts.
  for (int32_t e = 0; e < 10; ++e) stats[static_cast<ElementalStatType>(e)] = 0.0f;
  for (const auto& [slotType, mountId] : heroData.MountMap) {
    if (slotType == PellowBase::MountSlotType::None || mountId == 0) continue;
    const Data::MountTableData* row = MountRow(mountId);
    int32_t main = 0;
    int32_t sub = 0;
    if (!row || !MountStats(*row, main, sub)) continue;
    // Added rather than assigned, because several mounts, or one mount's main and sub stat, may
    // share a type.
    stats[row->MainStatType] += static_cast<float>(main);
    stats[row->SubStatType] += static_cast<float>(sub);
  }
  return stats;
}

// A value of 100 with 5 per level at level 10 gives 150. The range test compares enum numbers, so
// it depends on the accepted types lying between Attack and CriticalDamage.
float VantrelUtils::GetMountMainOptionStatSum(StatType statType, float value, float levelstat, int32_t level) {
  const auto type = static_cast<int32_t>(statType);
  if (type < static_cast<int32_t>(StatType::Attack) || type > static_cast<int32_t>(StatType::CriticalDamage))
    return 0.0f;
  return value + levelstat * static_cast<float>(level);
}

// Settles first which source dresses each slot, then looks up the names. Equipment is entered
// before the costume so that the costume overwrites it; a costume entry's value merely marks the
// slot as covered, and the part is found through CostumeTableId.
std::vector<std::string> VantrelUtils::GetHeroModelInfo(const PellowBase::HeroData& heroData) {
  const Data::HeroTableData* hero = HeroRow(heroData.HeroTableId, "model parts");
  if (!hero) return {};
  std::array<CharacterModelPartsInfo, MaxModelSlotCount> parts{};
  // Slot values start at 1 and array positions at 0. A slot of 0 becomes -1 and is dropped by the
  // range checks below, as is one past the last model slot.
  auto index = [](EquipmentSlotType slot) { return static_cast<int32_t>(slot) - 1; };
  for (const auto& [slot, id] : heroData.EquipmentMap)
    if (id != 0 && index(slot) >= 0 && index(slot) < MaxModelSlotCount)
      parts[static_cast<size_t>(index(slot))] = {ModelPartsType::Equipment, id};
  // Costume parts win over equipment in the slots they cover.
  if (heroData.CostumeTableId != 0)
    for (const auto& [slot, covers] : heroData.CostumeEquipMap)
      if (covers != 0 && index(slot) >= 0 && index(slot) < MaxModelSlotCount)
        parts[static_cast<size_t>(index(slot))] = {ModelPartsType::Costume, heroData.CostumeTableId};
  std::vector<std::string> names;
  for (int i = 0; i < MaxModelSlotCount; ++i) {
    // Points into a table row until the name is copied below; null means that no source has
    // supplied a name yet.
    const std::string* name = nullptr;
    const CharacterModelPartsInfo& part = parts[static_cast<size_t>(i)];
    if (part.partsType == ModelPartsType::Costume) {
      if (const auto* costume = CostumeRow(part.tableId)) name = costume->GetModelPartsName(kModelSlots[i]);
    } else if (part.partsType == ModelPartsType::Equipment) {
      if (const auto* equipment = EquipmentRow(part.tableId)) name = &equipment->ModelName;
    }
    // A broken row still dresses the hero in the default part.
    if (!name) name = hero->GetDefaultModelPartsName(kModelSlots[i]);
    // An empty string still takes its place, so a name's position in the list tells its slot.
    names.push_back(name ? *name : std::string());
  }
  return names;
}

// Works from a costume alone, with no hero row to supply default parts, so a slot the costume
// lacks gets an empty string. Id 0 or an unknown costume gives an empty list; otherwise there is
// one entry per slot in kModelSlots, in that order.
std::vector<std::string> VantrelUtils::GetFakeHeroModelInfo(int32_t costumeTableId) {
  if (costumeTableId == 0) return {};
  const Data::EquipCostumeTableData* costume = CostumeRow(costumeTableId);
  if (!costume) return {};
  std::vector<std::string> names;
  for (EquipmentSlotType slot : kModelSlots) {
    const std::string* name = costume->GetModelPartsName(slot);
    names.push_back(name ? *name : std::string());
  }
  return names;
}

}  // namespace VantrelPuzzle
