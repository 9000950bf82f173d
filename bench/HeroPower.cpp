// The hero screens, team panels and enemy cards all rate a hero with
// GetTotalHeroPower: six pieces of one full set and five mounts must stay
// well under 20 us a call.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BenchTables.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "engine/World.h"
#include "gameui/common/VantrelUtils.h"
#include "network/state/ServerDataContainer.h"

namespace {

using nlohmann::json;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;

// One equipment row. All pieces share level group 1 and set group 500, so a single row in each of
// those two tables serves all six, and wearing them together makes a full set.
json Piece(int id, int slot) {
  return json{{"Id", id},
              {"SlotType", slot},
              {"MainStatType", 1},
              {"MainStatValue", 100},
              {"GradeStatUnlock1", 1},
              {"GradeStatType1", 2},
              {"GradeStatValue1", 10},
              {"EquipmentLevelGroupId", 1},
              {"EquipmentSetGroupId", 500}};
}

// One mount row. The skill ids are derived from the mount id and so differ between mounts: mount
// 21 has 7021 as main skill and 7121 as the skill unlocked by grade.
json MountRow(int id, int element) {
  return json{{"Id", id},          {"ElementType", element},    {"MainStatType", 0},      {"MainStatValue", 100},
              {"SubStatType", 5},  {"SubStatValue", 50},        {"MountLevelGroupId", 9}, {"MainSkillId", 7000 + id},
              {"GradeUnlock1", 2}, {"GradeSkillId1", 7100 + id}};
}

// Builds tables, owned items and a hero that agree with one another by id, then times only the
// power calculation. The hero and the mirror stay unchanged during the loop, so each pass does the
// same work.
void BM_GetTotalHeroPowerSixPiecesFullSetFiveMounts(benchmark::State& state) {
  Engine::World::Reset();
  json pieces = json::array();
  // Pieces get ids 11 to 16 for slots 1 to 6. The mirror's records and the hero's map below use
  // the same 10 + slot, and must change together with it.
  for (int slot = 1; slot <= 6; ++slot) pieces.push_back(Piece(10 + slot, slot));
  json mounts = json::array();
  // Mounts 21 to 25 get elements 2, 3, 4, 1 and 2, so the four mount slots filled below cover each
  // element used.
  for (int i = 1; i <= 5; ++i) mounts.push_back(MountRow(20 + i, 1 + (i % 4)));
  // Rows are joined by group id: 100 for hero stats, 1 for equipment levels, 500 for the set and 9
  // for mount levels. The set's conditions of 2, 4 and 6 pieces are all met by six pieces. Both
  // level ranges, 1 to 10, include the slot levels used below, 3 for equipment and 2 for mounts.
  bench::InstallTableRoot(
      {{"HeroTable", json::array({{{"Id", 1}, {"StatGroupId", 100}, {"HairParts", "hair"}, {"BodyParts", "body"}}})},
       {"HeroStatTable", json::array({{{"Id", 1},
                                       {"StatGroupId", 100},
                                       {"Level", 1},
                                       {"Attack", 100},
                                       {"Defense", 50},
                                       {"Health", 1000},
                                       {"CriticalRate", 500},
                                       {"CriticalDamage", 5000}}})},
       {"EquipmentTable", pieces},
       {"EquipmentLevelTable", json::array({{{"Id", 1},
                                             {"EquipmentLevelGroupId", 1},
                                             {"LevelMin", 1},
                                             {"LevelMax", 10},
                                             {"IncAttack", 2},
                                             {"IncDef", 1},
                                             {"IncHP", 20}}})},
       {"EquipmentSetTable", json::array({{{"Id", 1},
                                           {"EquipmentSetGroupId", 500},
                                           {"SetSkillUnlockCondition1", 2},
                                           {"SetSkillId1", 5001},
                                           {"SetSkillUnlockCondition2", 4},
                                           {"SetSkillId2", 5002},
                                           {"SetSkillUnlockCondition3", 6},
                                           {"SetSkillId3", 5003}}})},
       {"MountTable", mounts},
       {"MountLevelGroupTable", json::array({{{"id", 1},
                                              {"MountLevelGroupId", 9},
                                              {"LevelMin", 1},
                                              {"LevelMax", 10},
                                              {"IncreaseMainStatValue", 10},
                                              {"IncreaseSubStatValue", 1}}})}});
  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  // The dictionaries have to be given a value before they are dereferenced; emplace also leaves
  // them empty, with nothing from before.
  mirror->EquipSlotDictionary.emplace();
  mirror->EquipmentDictionary.emplace();
  for (int slot = 1; slot <= 6; ++slot) {
    (*mirror->EquipSlotDictionary)[static_cast<EquipmentSlotType>(slot)].Level = 3;
    // Level belongs to the slot and grade to the piece, so the two are stored in different
    // dictionaries.
    auto& piece = (*mirror->EquipmentDictionary)[10 + slot];
    piece.TableId = 10 + slot;
    // Above the GradeStatUnlock1 of 1 in the piece rows, so the grade stat takes part in the
    // calculation.
    piece.Grade = 4;
  }
  mirror->MountSlotDictionary.emplace();
  mirror->MountDataDictionary.emplace();
  for (int e = 1; e <= 4; ++e)
    (*mirror->MountSlotDictionary)[static_cast<PellowBase::CharacterElementType>(e)].Level = 2;
  PellowBase::HeroData hero;
  hero.HeroTableId = 1;
  for (int slot = 1; slot <= 6; ++slot) hero.EquipmentMap[static_cast<EquipmentSlotType>(slot)] = 10 + slot;
  for (int i = 1; i <= 5; ++i) {
    auto& m = (*mirror->MountDataDictionary)[20 + i];
    m.TableId = 20 + i;
    // Above the GradeUnlock1 of 2, so the grade skill is unlocked as well as the main one.
    m.Grade = 3;
    hero.MountMap[static_cast<MountSlotType>(i)] = 20 + i;
  }
  for (auto _ : state) benchmark::DoNotOptimize(VantrelPuzzle::VantrelUtils::GetTotalHeroPower(hero, 1));
  Engine::World::Reset();
}
BENCHMARK(BM_GetTotalHeroPowerSixPiecesFullSetFiveMounts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
