/*
 * Checks mount rows, filtering by element and type, and stat totals summed over level ranges. The
 * first test reads tables held by a root. The second builds tables directly and loads parsed JSON
 * into them, which is enough for lookups because these tables need nothing from a root. Lookups by
 * id or by grade and element raise on a miss, while a missing level group is logged and counts as
 * 0.
 */
#include "DataFixture.h"
#include "PellowEnums.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::CharacterElementType;
using PellowBase::MountType;

TEST_F(DataTest, MountRowsFiltersAndLevelGroups) {
  DataTable* root = MakeRoot({
      {"MountTable", Rows("datas", json::array({{{"Id", 1},
                                                 {"MountType", 1},
                                                 {"ElementType", 1},
                                                 {"GameIcon", "m1"},
                                                 {"MainStatType", 9},
                                                 {"SubStatType", 4},
                                                 {"UpgradeNeedCount_array", {2}},
                                                 {"SellAmount", 7}},
                                                {{"Id", 2}, {"MountType", 2}, {"ElementType", 1}},
                                                {{"Id", 3}, {"MountType", 2}, {"ElementType", 2}}}))},
      {"MountLevelGroupTable", Rows("datas", json::array({{{"id", 1},
                                                           {"MountLevelGroupId", 4},
                                                           {"LevelMin", 1},
                                                           {"LevelMax", 10},
                                                           {"IncreaseMainStatValue", 5},
                                                           {"IncreaseSubStatValue", 1}},
                                                          {{"id", 2},
                                                           {"MountLevelGroupId", 4},
                                                           {"LevelMin", 11},
                                                           {"LevelMax", 20},
                                                           {"IncreaseMainStatValue", 8},
                                                           {"IncreaseSubStatValue", 2}}}))},
      {"MountTameTable", Rows("datas", json::array({{{"Id", 1}, {"Rank", 4}}}))},
  });
  const MountTable& mounts = *root->mountTable;
  const MountTableData& m = mounts.GetMountData(1);
  // Stat 9 in the main slot is not an elemental attack, and stat 4 in the sub slot is. Each slot
  // is judged by its own column.
  EXPECT_FALSE(m.IsMainElementalTypeAttack());
  EXPECT_TRUE(m.IsSubElementalTypeAttack());
  EXPECT_EQ(m.IconPath(), "CharacterIcon/m1.png");
  // Mount item ids are the row Id plus 2,000,000, and SubOrder gives the same number.
  EXPECT_EQ(m.ItemID(), 2000001);
  EXPECT_EQ(m.SubOrder(), 2000001);
  EXPECT_EQ(m.SellAmount(), 7);
  EXPECT_EQ(m.GetCountForUpgrade(4), 2);
  VantrelPuzzle::Network::ClientCollectionData rec;
  rec.Grade = 5;
  rec.RegisteredCount = 9;
  // Nine registered is well above the 2 that grade 4 asks for, and still the answer is no at grade
  // 5. The count alone does not decide.
  EXPECT_FALSE(m.IsUpgradable(rec));
  EXPECT_TRUE(mounts.CheckMountTableID(3));
  EXPECT_FALSE(mounts.CheckMountTableID(4));

  // The list starts with a row in it to show that filtering replaces the contents. If it appended,
  // the first case would give 1, 1, 2, 3.
  std::vector<const MountTableData*> list{&m};
  struct Case {
    CharacterElementType element;
    MountType type;
    std::vector<int> ids;
  };
  // ALL and None each switch their filter off, so the first case returns all three rows in sheet
  // order. Other values must both match: Fire leaves 1 and 2, and Horse then leaves 2. Without a
  // match the list ends up empty and does not keep its old rows.
  const Case cases[] = {{CharacterElementType::ALL, MountType::None, {1, 2, 3}},
                        {CharacterElementType::Fire, MountType::Horse, {2}},
                        {CharacterElementType::Dark, MountType::None, {}}};
  for (const Case& c : cases) {
    mounts.GetFilteredList(list, c.element, c.type);
    std::vector<int> ids;
    for (auto* r : list) ids.push_back(r->Id);
    EXPECT_EQ(ids, c.ids);
  }

  const MountLevelGroupTable& groups = *root->mountLevelGroupTable;
  struct Level {
    int level, main;
  };
  // Each level adds the rate of the range it falls in. Level 15 is 10 * 5 + 5 * 8 = 90, and level
  // 20 is 50 + 80 = 130. Past the last range its rate goes on, so level 25 adds another 5 * 8 and
  // gives 170. Level 0 has gained nothing.
  for (Level c : {Level{1, 5}, Level{10, 50}, Level{15, 90}, Level{20, 130}, Level{25, 170}, Level{0, 0}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(groups.GetAccumulatedStatValue(4, c.level, true), c.main);
  }
  // The false flag selects the sub stat rates: 10 * 1 + 5 * 2 = 20.
  EXPECT_EQ(groups.GetAccumulatedStatValue(4, 15, false), 20);
  // An unknown group does not raise. The 0 looks like an ordinary total, so the log line is the
  // only sign of a wrong group id.
  EXPECT_EQ(groups.GetAccumulatedStatValue(5, 15, true), 0);
  EXPECT_TRUE(LoggedError("마운트 레벨 그룹 정보가 없습니다. MountLevelGroupId :5"));
  // Comparing addresses shows that both calls return a reference to one stored list and do not
  // build a new one each time.
  EXPECT_EQ(&groups.GetMountLevelTableDatas(4), &groups.GetMountLevelTableDatas(4));

  // Rank 4 in the sheet is S. The option table further down has 3 for A.
  EXPECT_EQ(root->mountTameTable->GetRiderData(1).Rank, PellowBase::RankType::S);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->mountTameTable->GetRiderData(2); }),
            "MountTameTable - 잘못된 MountTameData ID : 2");
}

// The sheets no table root holds still load and look up strictly.
TEST_F(DataTest, UnheldMountSheetsLookUpStrictly) {
  MountGradeTable grades;
  // Rows gives JSON text, so it is parsed before Load. The file name is passed along separately.
  grades.Load(json::parse(Rows("datas", json::array({{{"Id", 1}, {"Grade", 1}, {"ElementType", 1}, {"MaxLevel", 10}},
                                         {{"Id", 2}, {"Grade", 1}, {"ElementType", 2}, {"MaxLevel", 12},
                                          {"RequireMountCount", 3}}}))),
              "MountGradeTable.json");
  // Both rows have grade 1, so only the element tells them apart. A miss names both parts of the
  // key, with the element by name.
  EXPECT_EQ(grades.GetMountGradeData(1, CharacterElementType::Ice).Id, 2);
  EXPECT_EQ(grades.GetMountGradeData(1, CharacterElementType::Ice).RequireMountCount, 3);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { grades.GetMountGradeData(2, CharacterElementType::Fire); }),
            "MountGradeTable - 잘못된 MountGradeData 데이터 : 2 : Fire");

  MountLevelTable levels;
  levels.Load(json::parse(Rows("datas", json::array({{{"Id", 7}, {"Level", 3}, {"RequireItemId1", 101}, {"RequireItemCount1", 5}}}))),
              "MountLevelTable.json");
  // The key is the row Id 7 and not the Level of 3.
  EXPECT_EQ(levels.GetMountLevelData(7).RequireItemCount1, 5);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { levels.GetMountLevelData(8); }),
            "MountLevelTable - 잘못된 MountLevelData ID : 8");

  MountMainOptionTable options;
  options.Load(json::parse(Rows("datas", json::array({{{"Id", 4},
                                           {"OptionGroupId", 2},
                                           {"Rank", 3},
                                           {"StatId", 1},
                                           {"baseStat", 50},
                                           {"IncreaseLevelStat", 5}}}))),
               "MountMainOptionTable.json");
  // Found by its own Id 4, not by OptionGroupId 2. The numeric Rank and StatId cells come back as
  // enum values.
  const MountMainOptionTableData& option = options.GetData(4);
  EXPECT_EQ(option.Rank, PellowBase::RankType::A);
  EXPECT_EQ(option.StatId, PellowBase::StatType::Attack);
  EXPECT_EQ(option.IncreaseLevelStat, 5);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { options.GetData(5); }),
            "MountMainOptionTable - 잘못된 MountMainOptionData ID : 5");
}
