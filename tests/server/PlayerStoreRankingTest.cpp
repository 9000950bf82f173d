// The store's one query across accounts: each account's best key of a family.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/PlayerStore.h"
#include "server/StoredRows.h"

using VantrelPuzzle::StandIn::PlayerStore;

namespace {

// Opens one store on a new file for each test and compares rankings as plain (user id, key) pairs.
class PlayerStoreRanking : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-store-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    store = std::make_unique<PlayerStore>((dir / "store.sqlite").string());
  }
  void TearDown() override {
    // The store goes first, so its database is closed before the directory is removed.
    store.reset();
    std::filesystem::remove_all(dir);
  }
  // Ranks a text family given by name and keeps the order of the result, so comparisons check the
  // ranking itself.
  std::vector<std::pair<int64_t, int64_t>> Ranked(const std::string& family, int64_t offset, int64_t limit) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (auto r : store->RankByHighestKey(family, offset, limit)) out.emplace_back(r.userId, r.key);
    return out;
  }
  std::filesystem::path dir;
  std::unique_ptr<PlayerStore> store;
};

TEST_F(PlayerStoreRanking, AccountsRankByTheirHighestKeyTiesByUserIdPaged) {
  // User 1 cleared stages 1-3, user 2 stages 1-5, user 3 stages 1-3, user 4 none.
  for (int s = 1; s <= 3; ++s) store->PutRow(1, "stage", s, "count=1");
  for (int s = 1; s <= 5; ++s) store->PutRow(2, "stage", s, "count=1");
  for (int s = 1; s <= 3; ++s) store->PutRow(3, "stage", s, "count=1");
  // Key 99 would put user 4 on top if the ranking did not keep to the family asked for.
  store->PutRow(4, "other", 99, "1");
  using Rows = std::vector<std::pair<int64_t, int64_t>>;
  // Users 1 and 3 tie at key 3, and the lower id comes first. The pages below cut this same order:
  // offset 2 starts at user 3.
  EXPECT_EQ(Ranked("stage", 0, 20), (Rows{{2, 5}, {1, 3}, {3, 3}}));
  EXPECT_EQ(Ranked("stage", 0, 2), (Rows{{2, 5}, {1, 3}}));
  EXPECT_EQ(Ranked("stage", 2, 2), (Rows{{3, 3}}));
  EXPECT_TRUE(Ranked("stage", 4, 2).empty());
  EXPECT_TRUE(Ranked("stage", -1, 2).empty());
  EXPECT_TRUE(Ranked("stage", 0, 0).empty());
}

TEST_F(PlayerStoreRanking, AFamilysOwnTableRanksTheSameWay) {
  using VantrelPuzzle::StandIn::Stored::kStages;
  for (int s = 1; s <= 3; ++s) store->Put(kStages, 1, s, {1, {}});
  for (int s = 1; s <= 5; ++s) store->Put(kStages, 2, s, {1, {}});
  // User 3 has one row and user 1 has three, yet both rank at 3: the highest key counts, not the
  // number of rows.
  store->Put(kStages, 3, 3, {1, {}});
  store->PutRow(4, "stage", 9, "count=1");  // text rows of the same name are not the family's
  std::vector<std::pair<int64_t, int64_t>> ranked;
  // Offset 1 skips user 2, who leads with key 5.
  for (auto r : store->RankByHighestKey(kStages, 1, 20)) ranked.emplace_back(r.userId, r.key);
  EXPECT_EQ(ranked, (std::vector<std::pair<int64_t, int64_t>>{{1, 3}, {3, 3}}));
  EXPECT_TRUE(store->RankByHighestKey(kStages, 0, 0).empty());
}

TEST_F(PlayerStoreRanking, TheFamilyIsABoundValueNotSql) {
  store->PutRow(1, "stage", 3, "count=1");
  // Pasted into the SQL text, this quote would end the string and match every row; as a bound
  // value it is just a family name without rows.
  EXPECT_TRUE(Ranked("stage' OR '1'='1", 0, 20).empty());
  EXPECT_TRUE(Ranked("x'; DROP TABLE family_rows; --", 0, 20).empty());
  EXPECT_EQ(Ranked("stage", 0, 20).size(), 1u) << "the rows survive";
}

}  // namespace
