/*
 * Checks the rules of the building tables, from import-time sums to look-ups and recipe costs. The
 * first two tests work on rows built in memory, with no table load. The last one loads many small
 * tables into one root and asks each about duplicates, missing keys or empty data. Its recipe
 * checks also read the player's holdings from the ServerDataContainer singleton, so their order
 * matters: each check depends on the amounts set before it.
 */
#include "DataFixture.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::BuildingEffectType;

class BuildingTablesTest : public DataTest {};

// Rows are ordered by building, then effect, then level, and the sum starts again for each
// building and effect pair. Building 1 with effect 4 has 5, 5 and 10 at levels 1 to 3, so its sums
// are 5, 10 and 20, while effect 5 starts afresh at 7.
TEST_F(BuildingTablesTest, LevelEffectsBakeToSortedRunningSums) {
  std::vector<BuildingLevelEffectData> rows;
  auto add = [&](int id, int building, int effect, int level, int value) {
    BuildingLevelEffectData r;
    r.Id = id;
    r.BuildingId = building;
    r.BuildingEffectType = static_cast<BuildingEffectType>(effect);
    r.Level = level;
    r.EffectValue = value;
    rows.push_back(r);
  };
  // The arguments are id, building, effect, level and value. The rows are added out of order so
  // that the sort has work to do.
  add(1, 1, 5, 1, 7);
  add(2, 1, 4, 3, 10);
  add(3, 1, 4, 1, 5);
  add(4, 0, 0, 1, 2);
  add(5, 1, 4, 2, 5);
  // Works in place: it both reorders the vector and fills EffectValueSum.
  BuildingLevelEffectTable::PostImport(rows);
  std::vector<std::pair<int, int>> got;
  for (auto& r : rows) got.emplace_back(r.Id, r.EffectValueSum);
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{4, 2}, {3, 5}, {5, 10}, {2, 20}, {1, 7}}));
}

TEST_F(BuildingTablesTest, TextTypesAndAssignEffectValues) {
  EXPECT_TRUE(BuildingLevelEffectTable::IsIntegerTextType(BuildingEffectType::FreeTame));
  EXPECT_TRUE(BuildingLevelEffectTable::IsIntegerTextType(BuildingEffectType::None));
  EXPECT_TRUE(BuildingLevelEffectTable::IsPercentageTextType(BuildingEffectType::IncreaseProduceAmount));
  // A value outside the enum raises an error instead of counting as one of the two text types.
  EXPECT_EQ(ErrorOf<OutOfRangeError>([] { BuildingLevelEffectTable::IsIntegerTextType(BuildingEffectType{15}); }),
            "Specified argument was out of the range of valid values. (Parameter 'buildingEffectType')");

  BuildingAssignEffectData r;
  r.AssignEffectValue1_array = {10, 20, 30, 40, 50};
  r.AssignEffectValue2_array = {1, 2, 3, 4};
  struct Case {
    int slot, grade;
    bool ok;
    int value;
  };
  // Grade n reads element n - 1, so slot 1 at grade 3 gives 30, and grade 0 reads the first
  // element like grade 1. Grade 6 is past the five elements and fails. Slot 2 has a four-element
  // array and is refused even at grade 1.
  for (const Case& c : {Case{6, 0, false, 0}, Case{2, 1, false, 0}, Case{1, 3, true, 30}, Case{1, 0, true, 10},
                        Case{1, 1, true, 10}, Case{1, 5, true, 50}, Case{1, 6, false, 0}}) {
    // Starts at -1 to show that a refused call still writes 0 to the output.
    int v = -1;
    EXPECT_EQ(r.TryGetAssignEffectValue(c.slot, c.grade, v), c.ok) << c.slot << "/" << c.grade;
    EXPECT_EQ(v, c.value) << c.slot << "/" << c.grade;
  }
}

TEST_F(BuildingTablesTest, LookUpsKeepTheirDuplicateRules) {
  auto* root = MakeRoot(
      {{"BuildingAssignLimitTable",
        Rows("datas", json::array({{{"Id", 1}, {"BuildingId", 4}}, {{"Id", 2}, {"BuildingId", 4}}}))},
       {"BuildingMissionTable", Rows("datas", json::array({{{"Id", 5}, {"MissionGrade", 1}, {"MissionType", 1}},
                                                           {{"Id", 5}, {"MissionGrade", 2}, {"MissionType", 2}}}))},
       {"BuildingCraftTable", Rows("datas", json::array({{{"Id", 1}, {"CraftLevelGroupIndex", 3}},
                                                         {{"Id", 2}, {"CraftLevelGroupIndex", 1}},
                                                         {{"Id", 3}, {"CraftLevelGroupIndex", 2}},
                                                         {{"Id", 4}, {"CraftLevelGroupIndex", 4}},
                                                         {{"Id", 5}, {"CraftLevelGroupIndex", 1}}}))},
       {"BuildingConfigTable", json{{"keyValues", {{"AssignCoolTime", 60}}}}.dump()},
       {"BuildingTownHallTable",
        Rows("datas", json::array({{{"Id", 1}, {"Level", 1}, {"WanderingRiderId_array", {1}}}}))},
       {"BuildingTimeReduceTable", Rows("datas", json::array())},
       {"ItemTable", Rows("datas", json::array({{{"Id", 1}, {"Type", 1}}, {{"Id", 5001}, {"Type", 25}}}))},
       {"BuildingCraftRecipeTable", Rows("datas", json::array({{{"Id", 1}},
                                                               {{"Id", 2},
                                                                {"CraftMaterialItemID_array", {5001, 6001}},
                                                                {"CraftMaterialItemCount_array", {5}},
                                                                {"GoldCostValue", 100}}}))}});
  // Two rows share BuildingId 4, and the first one answers.
  EXPECT_EQ(root->buildingAssignLimitTable->GetData(4)->Id, 1);
  // Here the rule is the reverse: of two rows with Id 5 the later one answers, the one with grade
  // 2.
  EXPECT_EQ(root->buildingMissionTable->GetMissionDataFromId(5).MissionGrade, 2);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->buildingMissionTable->GetMissionDataFromId(6); }),
            "The given key '6' was not present in the dictionary.");
  EXPECT_EQ(root->buildingMissionTable->GetDispatchList().size(), 1u);
  std::vector<int> ids;
  // Takes the rows with a group index up to 3, ordered by that index, with ties in row order. Rows
  // 2 and 5 have index 1, row 3 has 2 and row 1 has 3, while row 4 with index 4 is left out.
  for (auto* r : root->buildingCraftTable->GetCraftSumDatas(3)) ids.push_back(r->Id);
  EXPECT_EQ(ids, (std::vector<int>{2, 5, 3, 1}));
  EXPECT_EQ(root->buildingConfigTable->GetConfigData(C_BuildingConfigType::AssignCoolTime), 60);
  // A key that the file does not give reads as -1.
  EXPECT_EQ(root->buildingConfigTable->GetConfigData(C_BuildingConfigType::GymBaseTameSlotCount), -1);
  // Only level 1 has a row; another level gives null and does not raise.
  EXPECT_EQ(root->buildingTownHallTable->GetRiderIds(2), nullptr);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->buildingTimeReduceTable->GetData(3); }),
            "BuildingTimeReduceTable - 잘못된 ID : 3");
  // No roulette rows were given, so the table is empty and 1 is the answer for that case.
  EXPECT_EQ(root->buildingDailyRouletteTable->GetLastRouletteDataGroupIndex(), 1);
  EXPECT_EQ(root->buildingLevelTable->GetDatas(1), nullptr);

  auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  // Recipe 1 lists no materials and no gold cost, so it is met while nothing is held.
  EXPECT_TRUE(root->buildingCraftRecipeTable->GetCraftRecipeData(1)->IsEnoughMaterial());
  const auto* recipe = root->buildingCraftRecipeTable->GetCraftRecipeData(2);
  // Puts one asset into the mirror. A later call for the same id replaces the amount and does not
  // add to it: 5001 is set to 5 and then to 4, and the last check fails because 4 is held, not 9.
  auto hold = [&](int32_t id, PellowBase::ItemType type, int64_t amount) {
    PellowBase::PlayerAssetInfo info;
    info.TableId = id;
    info.ItemType = type;
    info.Amount = amount;
    const std::vector<PellowBase::PlayerAssetInfo> list{info};
    mirror->UpdateAssets(&list);
  };
  hold(5001, PellowBase::ItemType::Material, 5);
  EXPECT_FALSE(recipe->IsEnoughMaterial());  // gold short; the unpaired 6001 is not read
  // Item 1 is the gold row of the item table; with 100 held, both the 5 materials and the gold
  // cost are covered.
  hold(1, PellowBase::ItemType::Gold, 100);
  EXPECT_TRUE(recipe->IsEnoughMaterial());
  hold(5001, PellowBase::ItemType::Material, 4);
  EXPECT_FALSE(recipe->IsEnoughMaterial());
}
