// Deck slots: their starting values from a deck entry and the loads of their
// skills at the slot's levels through the skill table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PellowRecords.h"
#include "battle/BattleManager.h"
#include "battle/modes/BattleDeckSlot.h"
#include "bench/BenchTables.h"
#include "data/DataTable.h"
#include "data/SkillTable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTemplates.h"

using namespace VantrelPuzzle::Battle;
using nlohmann::json;
using VantrelPuzzle::Battle::Skill::SkillLogicBase;

namespace {

// Checks a deck slot's starting values and its skill loads, which are tasks that finish over
// stepped frames. The fixture puts one skill object in the asset catalog and installs two skill
// rows that share a level group with three levels. A load needs the skill's row, the level row for
// the slot's level and the named object, and its task fails if one is absent. The world and the
// assets are reset before and after each test, so no instance or table carries over.
void AddSkillObject(const std::string& prefab) {
  Engine::CatalogEntry e;
  e.address = "SkillPrefab/" + prefab + ".prefab";
  e.type = Engine::AssetType::Template;
  e.kind = VantrelPuzzle::Battle::Skill::SkillTemplates::Kind;
  Engine::AssetCatalog::Register(e);
}

class DeckSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    VantrelPuzzle::Battle::Skill::SkillTemplates::RegisterKind();
    AddSkillObject("Fire");
    // Skill 2 names an object the catalog does not have.
    tables = bench::InstallTableRoot(
        {{"SkillTable", json::array({{{"Id", 1}, {"SkillLevelGroupId", 10}, {"PrefabPath", "Fire"}},
                                     {{"Id", 2}, {"SkillLevelGroupId", 10}, {"PrefabPath", "Gone"}}})}});
    // The texts name their parameter and level, so a loaded value such as p0-2 tells which level
    // row was used.
    json levels = json::array();
    for (int level = 1; level <= 3; ++level)
      levels.push_back({{"Id", level},
                        {"SkillLevelGroupId", 10},
                        {"SkillLevel", level},
                        {"Param0", "p0-" + std::to_string(level)},
                        {"Param1", "p1-" + std::to_string(level)},
                        {"Param2", "p2-" + std::to_string(level)}});
    // The level table is keyed by group: the key 10 has to match the SkillLevelGroupId in both
    // skill rows, or no level would be found.
    tables->skillLevelTable->Load(json{{"dictionary", {{"10", levels}}}}, "SkillLevelTable");
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(1.0f / 64.0f);
  }

  VantrelPuzzle::Data::DataTable* tables = nullptr;
};

TEST_F(DeckSlotTest, ASlotFromADeckEntryStartsAtMountLevelOneAndIsNotTheLeader) {
  PellowBase::DeckInfo entry;
  entry.SlotNo = 4;
  entry.MountId = 2000123;
  BattleDeckSlot slot(entry);
  EXPECT_EQ(slot.slotId, 4);
  EXPECT_EQ(slot.MountLevel(), 1);
  EXPECT_EQ(slot.MountSkillLevel(), 1);
  EXPECT_EQ(slot.MountGrade(), 1);
  EXPECT_EQ(slot.MountID(), 0) << "the entry's mount is not taken";
  EXPECT_EQ(slot.RiderID() + slot.RiderLevel() + slot.RiderSkillLevel() + slot.RiderGrade() + slot.MountOptionID(), 0);
  EXPECT_FALSE(slot.IsLeader());
  EXPECT_FALSE(slot.notUse);
  slot.SetIsLeader(true);
  EXPECT_TRUE(slot.IsLeader());
}

TEST_F(DeckSlotTest, SkillIdZeroYieldsNoneAtOnceWithoutTheTables) {
  Engine::World::Reset();  // no table root at all
  auto none = IDeckSlot::LoadSkill(0, 3);
  // No frame has been stepped, so the task must already be complete when it is returned.
  ASSERT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_EQ(none.GetResult(), nullptr);
  BattleDeckSlot slot;
  auto mount = slot.LoadMountSkill(0);
  ASSERT_TRUE(mount.IsCompletedSuccessfully());
  EXPECT_EQ(mount.GetResult(), nullptr);
  // The counterpart to id 0: a real id does go to the tables, and their absence shows up as a
  // faulted task, not as a null result.
  auto unknown = IDeckSlot::LoadSkill(1, 1);
  EXPECT_TRUE(unknown.IsFaulted()) << "without tables a real id fails";
}

TEST_F(DeckSlotTest, EachLoadTakesItsLevelAndParentsTheSkillUnderTheBattle) {
  auto* battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  BattleDeckSlot slot;
  slot.riderSkillLevel = 2;
  slot.mountSkillLevel = 3;
  struct Case {
    const char* name;
    Engine::Task<SkillLogicBase*> load;
    const char* param0;
  };
  // The three loads start while this array is built and are pending together. The slot's two
  // levels differ from each other and from 1, so a load that used the wrong one would return
  // another text.
  Case cases[] = {{"leader, always level 1", slot.LoadLeaderSkill(1), "p0-1"},
                  {"normal, the rider skill level", slot.LoadNormalSkill(1), "p0-2"},
                  {"mount, the mount skill level", slot.LoadMountSkill(1), "p0-3"}};
  Frames(3);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.load.IsCompletedSuccessfully());
    SkillLogicBase* logic = c.load.GetResult();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->SkillParameter(0), c.param0);
    // Skipping two characters of p0-2 leaves -2, so the expected text becomes p1-2, from the same
    // level row.
    EXPECT_EQ(logic->SkillParameter(1), "p1" + std::string(c.param0 + 2));
    EXPECT_EQ(logic->SkillParameter(2), "p2" + std::string(c.param0 + 2));
    EXPECT_EQ(logic->gameObject()->parent(), battle->gameObject());
  }
}

TEST_F(DeckSlotTest, AFailedLoadFailsTheTaskAndParentsNothing) {
  Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  BattleDeckSlot slot;
  // Group 10 ends at level 3, so a rider skill level of 9 matches no row.
  slot.riderSkillLevel = 9;  // no such level row
  auto missingObject = slot.LoadNormalSkill(2);
  auto missingLevel = slot.LoadNormalSkill(1);
  auto missingRow = slot.LoadNormalSkill(77);
  Frames(3);
  EXPECT_TRUE(missingObject.IsFaulted());
  EXPECT_TRUE(missingLevel.IsFaulted());
  EXPECT_TRUE(missingRow.IsFaulted());
  // One more frame before counting, to let any destroy that was put off take effect.
  Frames(1);
  // Skill 1's object does exist in the catalog, so a load that fails on its level must not leave
  // an instance of it behind.
  EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 0u);
  EXPECT_EQ(Engine::GameObject::Find("SkillPrefab/Fire.prefab"), nullptr);
}

}  // namespace
