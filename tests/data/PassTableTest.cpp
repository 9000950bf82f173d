/*
 * Checks the pass level lists, the search for key rewards still ahead and the lookup of passes by
 * merchandise id, on tables built from JSON rows. Lookups differ in how they miss: some give an
 * empty list or null, others raise with the ids in the message.
 */
#include "DataFixture.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

class PassTableTest : public DataTest {};

TEST_F(PassTableTest, LevelListsLeaveOutLevelZeroAndKeyRewardsLieAhead) {
  json levels = json::array();
  // Key rewards fall on levels 0, 5 and 10. Ids are 100 plus the level, so a result can be traced
  // back to its row.
  for (int lv = 0; lv <= 12; ++lv)
    levels.push_back(
        {{"Id", 100 + lv}, {"PassLevelGroupId", 1}, {"PassLevel", lv}, {"IsKeyReward", lv % 5 == 0 ? 1 : 0}});
  levels.push_back({{"Id", 200}, {"PassLevelGroupId", 2}, {"PassLevel", 1}});
  auto* root = MakeRoot({{"PassLevelTable", Rows("datas", levels)},
                         {"PassTable", Rows("datas", json::array({{{"Id", 1},
                                                                   {"MerchandiseId", 4001},
                                                                   {"PassIcon", "p"},
                                                                   {"PassStartDate", "not a date"},
                                                                   {"PassEndDate", "2035-12-31"}}}))}});
  const PassLevelTable& t = *root->seasonPassLevelTable;
  auto list = t.GetPassLevelTableDatas(1);
  // Thirteen rows go in for group 1 and twelve come out, because level 0 is dropped.
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(list.front()->PassLevel, 1);
  EXPECT_TRUE(t.GetPassLevelTableDatas(3).empty());
  // The search is strictly past the given level: from 10 nothing is left, from 9 it finds level
  // 10.
  auto keys = t.FindCurrentKeyRewardDatas(1, 10);
  EXPECT_TRUE(keys.empty());
  keys = t.FindCurrentKeyRewardDatas(1, 9);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0]->PassLevel, 10);
  EXPECT_EQ(t.GetPassLevelTableData(1, 3).Id, 103);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetPassLevelTableData(1, 30); }),
            "PassLevelTableData - PassLevelGroupId : 1, PassLevel : 30");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetPassLevelTableData(5); }), "PassLevelTableData - Id : 5");

  const PassTable& p = *root->seasonPassTable;
  EXPECT_EQ(p.GetPassTableDataByMerchandiseId(4001)->Id, 1);
  EXPECT_EQ(p.GetPassTableDataByMerchandiseId(4002), nullptr);
  // A date that cannot be parsed becomes the minimum date instead of raising.
  EXPECT_EQ(p.GetPassTableData(1)->SeasonPassStartDate(), Engine::DateTime::MinValue());
  EXPECT_EQ(p.GetPassTableData(1)->SeasonPassEndDate(), Engine::DateTime(2035, 12, 31));
  EXPECT_EQ(p.GetPassTableData(1)->IconPath(), "EquipmentIcon/p.png");
}
