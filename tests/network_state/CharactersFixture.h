/*
 * Turns short C++ rows into the JSON text of the tables and supplies record makers whose defaults
 * keep test lines brief. A test first loads the tables, with UseTables or by editing the result of
 * DefaultFiles and passing it to MakeRoot, and then feeds records from Equip, Mount and Hero to
 * the container. Expected values in the tests rest on these rows, so changing a rarity, slot,
 * owner or set group here changes their outcome. SetUp and TearDown also put the global hero
 * window route back to the lobby.
 */
#pragma once
// Tables and record makers of the mount, equipment, hero, collection and
// ranking tests of the mirror.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MirrorFixture.h"
#include "PellowRecords.h"
#include "data/DefsValue.h"

class CharactersTest : public MirrorTest {
 public:
  using Slot = PellowBase::EquipmentSlotType;
  using Element = PellowBase::CharacterElementType;
  using MSlot = PellowBase::MountSlotType;
  using Rarity = PellowBase::EquipmentRarityType;
  using json = nlohmann::json;

  // Rarity: Normal 1, Rare 2, Epic 3, Legend 4.
  struct EquipRow {
    // Rows are brace-initialised by position, so members must keep their order. The trailing
    // defaults mean no set group and show order 0, as in {5, 1, Slot::Pants, 2}.
    int id, hero;
    Slot slot;
    int rarity, setGroup = 0, showOrder = 0;
  };
  struct MountRow {
    int id;
    Element element;
    int rarity;
  };

  // Heroes 1 and 2 have pieces for all six slots, hero 3 has Hair alone. Pieces 1 and 2 share a
  // slot with rarity and show order pulling apart, and 3 and 8 tie on both. Piece 1 must stay
  // first, since a test alters the first row by index.
  static std::vector<EquipRow> DefaultEquipment() {
    return {
        {1, 1, Slot::Hair, 4, 10, 5}, {2, 1, Slot::Hair, 3, 10, 1}, {3, 1, Slot::Acc, 2, 10},
        {4, 1, Slot::Body, 1, 10},    {5, 1, Slot::Pants, 2},       {6, 1, Slot::Shoes, 2},
        {7, 1, Slot::Gloves, 2},      {8, 1, Slot::Acc, 2, 30},     {9, 1, Slot::Pants, 2, 10},
        {11, 2, Slot::Hair, 4, 20},   {12, 2, Slot::Acc, 1, 20},    {13, 2, Slot::Body, 1},
        {14, 2, Slot::Pants, 1},      {15, 2, Slot::Shoes, 1},      {16, 2, Slot::Gloves, 1},
        {21, 3, Slot::Hair, 1},
    };
  }
  // Fire has two mounts so that an element-wide claim covers more than one record; the other
  // elements have one each.
  static std::vector<MountRow> DefaultMounts() {
    return {{1, Element::Fire, 4},  {2, Element::Ice, 3},  {3, Element::Wind, 2},
            {4, Element::Light, 1}, {5, Element::Dark, 2}, {6, Element::Fire, 1}};
  }

  static std::string EquipmentFile(const std::vector<EquipRow>& rows) {
    // Starting from an explicit array makes an empty row list come out as [] and not as null.
    json list = json::array();
    // The braces of name and value pairs become one JSON object per row. The five needs of 2 cover
    // the steps from grade 0 up to grade 5.
    for (auto& r : rows)
      list.push_back({{"Id", r.id},
                      {"HeroId", r.hero},
                      {"SlotType", static_cast<int>(r.slot)},
                      {"Rarity", r.rarity},
                      {"EquipmentSetGroupId", r.setGroup},
                      {"ShowOrder", r.showOrder},
                      {"UpgradeNeedCount_array", {2, 2, 2, 2, 2}}});
    return Rows("datas", list);
  }
  static std::string MountFile(const std::vector<MountRow>& rows) {
    json list = json::array();
    for (auto& r : rows)
      list.push_back({{"Id", r.id},
                      {"ElementType", static_cast<int>(r.element)},
                      {"Rarity", r.rarity},
                      {"UpgradeNeedCount_array", {2, 2, 2, 2, 2}}});
    return Rows("datas", list);
  }
  // Levels 1..10, each needing 100.
  static std::string HeroLevelFile(int maxLevel = 10, int need = 100) {
    json list = json::array();
    // The id equals the level and the last level is included.
    for (int l = 1; l <= maxLevel; ++l) list.push_back({{"Id", l}, {"Level", l}, {"NeedExp", need}});
    return Rows("datas", list);
  }

  // Returns a fresh map from table name to file text, so a test can replace one table without
  // touching the others. Piece 8 names set group 30, which has no set row here. Group 20's third
  // condition is 9, more than the six equipment slots can hold, so skill 203 stays locked.
  Files DefaultFiles() const {
    return {
        {"EquipmentTable", EquipmentFile(DefaultEquipment())},
        {"MountTable", MountFile(DefaultMounts())},
        {"HeroTable", Rows("datas", json::array({{{"Id", 1}}, {{"Id", 2}}, {{"Id", 3}}}))},
        {"HeroLevelTable", HeroLevelFile()},
        {"EquipmentSetTable", Rows("datas", json::array({{{"Id", 1},
                                                          {"HeroId", 1},
                                                          {"EquipmentSetGroupId", 10},
                                                          {"SetSkillUnlockCondition1", 2},
                                                          {"SetSkillId1", 101},
                                                          {"SetSkillUnlockCondition2", 4},
                                                          {"SetSkillId2", 102},
                                                          {"SetSkillUnlockCondition3", 6},
                                                          {"SetSkillId3", 103}},
                                                         {{"Id", 2},
                                                          {"HeroId", 2},
                                                          {"EquipmentSetGroupId", 20},
                                                          {"SetSkillUnlockCondition1", 2},
                                                          {"SetSkillId1", 201},
                                                          {"SetSkillUnlockCondition2", 3},
                                                          {"SetSkillId2", 202},
                                                          {"SetSkillUnlockCondition3", 9},
                                                          {"SetSkillId3", 203}}}))},
        {"EquipCostumeTable",
         Rows("datas", json::array({{{"Id", 1}, {"HeroId", 1}, {"BonusAtk", 10}, {"BonusDef", 0}, {"BonusHp", 50}},
                                    {{"Id", 2}, {"HeroId", 2}, {"BonusAtk", 5}, {"BonusDef", 5}, {"BonusHp", 0}}}))},
    };
  }

  void SetUp() override {
    MirrorTest::SetUp();
    // The route is global state that redirects equipment lookups, so a test must not start with
    // the one another test chose.
    VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromLobby;
  }
  void TearDown() override {
    // Belongs here rather than at the end of a test, because a fatal assertion leaves the test
    // body early while TearDown still runs.
    VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromLobby;
    MirrorTest::TearDown();
  }

  void UseTables() { MakeRoot(DefaultFiles()); }

  // The reward counts as taken by default, so a plain Equip(3, 1) can raise the growth badge but
  // not the first-earn one; pass 0 as the last argument for an unclaimed reward.
  static PellowBase::EquipmentData Equip(int id, int amount = 0, int grade = 0, int registered = 0, int reward = 1) {
    PellowBase::EquipmentData d;
    d.TableId = id;
    d.Amount = amount;
    d.Grade = grade;
    d.RegisteredCount = registered;
    d.ReceivedReward = static_cast<uint8_t>(reward);
    return d;
  }
  // Takes the same argument order and defaults as Equip: Mount(1, 0, 4, 2) is grade 4 with two
  // registered and no copy.
  static PellowBase::MountData2 Mount(int id, int amount = 0, int grade = 0, int registered = 0, int reward = 1) {
    PellowBase::MountData2 d;
    d.TableId = id;
    d.Amount = amount;
    d.Grade = grade;
    d.RegisteredCount = registered;
    d.ReceivedReward = static_cast<uint8_t>(reward);
    return d;
  }
  // With the default maps the hero has a record but wears nothing, which the queries treat
  // differently from a hero without a record.
  static PellowBase::HeroData Hero(int id, std::map<Slot, int32_t> equipment = {},
                                   std::map<MSlot, int32_t> mounts = {}) {
    PellowBase::HeroData h;
    h.HeroTableId = id;
    h.EquipmentMap = std::move(equipment);
    h.MountMap = std::move(mounts);
    return h;
  }
  // Fills the collection with the pieces (the badges are then recomputed by the updates).
  static void Collect(const std::vector<PellowBase::EquipmentData>& pieces) { M()->_InitEquipmentDataList(pieces, 1); }
};
