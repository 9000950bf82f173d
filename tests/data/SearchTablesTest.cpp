/*
 * Checks the search tables' lookups by id, map and level, and how tables with repeated ids behave.
 * Repeats are accepted in the first test, where the earliest row wins, and rejected in the second,
 * where lookups raise.
 */
#include "DataFixture.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

class SearchTablesTest : public DataTest {};

TEST_F(SearchTablesTest, GroupsLevelsAndSpots) {
  auto* root = MakeRoot(
      {{"SearchLevelTable", Rows("datas", json::array({{{"MapId", 1}, {"SearchLevel", 1}, {"RewardId", 1}},
                                                       {{"MapId", 1}, {"SearchLevel", 2}},
                                                       {{"MapId", 1}, {"SearchLevel", 1}, {"RewardId", 2}}}))},
       {"SearchGroupTable",
        Rows("datas", json::array({{{"Id", 1}, {"MapId", 1}, {"SearchLevel", 1}, {"EnemyId", 0}, {"RewardMountId", 3}},
                                   {{"Id", 2}, {"MapId", 1}, {"SearchLevel", 2}, {"EnemyId", 5}, {"RewardMountId", 3}},
                                   {{"Id", 1}, {"MapId", 2}, {"SearchLevel", 1}}}))}});
  // Two rows share map 1 and level 1; the single lookup gives the first, with reward 1, while the
  // list for the map keeps all three.
  EXPECT_EQ(root->searchLevelTable->GetSearchLevelData(1, 1)->RewardId, 1);
  EXPECT_EQ(root->searchLevelTable->GetSearchLevelData(3, 1), nullptr);
  EXPECT_EQ(root->searchLevelTable->GetSearchLevelDatas(1)->size(), 3u);
  const SearchGroupTable& g = *root->searchGroupTable;
  EXPECT_EQ(g.GetSearchGroupData(1)->MapId, 1);  // the first row wins
  EXPECT_TRUE(g.GetSearchGroupData(1)->IsRewardSpot());
  // Both spots name reward mount 3, so the enemy id makes the difference: 0 is a reward spot, 5 is
  // not.
  EXPECT_FALSE(g.GetSearchGroupData(2)->IsRewardSpot());
  EXPECT_EQ(g.GetSearchGroupData(1, 2)->size(), 1u);
  // With no matching rows the list accessors give null, not an empty list, so callers must test
  // the pointer before using it.
  EXPECT_EQ(g.GetSearchGroupData(1, 3), nullptr);
  EXPECT_EQ(g.GetSearchLevelData(3), nullptr);
  EXPECT_EQ(g.GetMapDatas(1)->size(), 2u);
}

TEST_F(SearchTablesTest, RejectingMapsRaiseOnEveryUseWhenIdsRepeat) {
  auto* root = MakeRoot({{"SearchMapTable", Rows("datas", json::array({{{"Id", 1}}, {{"Id", 1}}}))},
                         {"SearchCaptureMissionTable", Rows("datas", json::array({{{"Id", 4}}, {{"Id", 4}}}))}});
  // Id 7 is in no row, yet the error is about the repeated id 1, because the duplicate is met
  // before the lookup. Asking twice shows that the failure is not a one-time event.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ErrorOf<DuplicateKeyError>([&] { root->searchMapTable->GetData(7); }),
              "SearchMapTable - An item with the same key has already been added. Key: 1");
    EXPECT_EQ(ErrorOf<DuplicateKeyError>([&] { root->searchCaptureMissionTable->GetData(4); }),
              "SearchCaptureMissionTable - An item with the same key has already been added. Key: 4");
  }
  EXPECT_TRUE(LoggedError("tables/SearchMapTable.json: duplicate Id 1"));
}
