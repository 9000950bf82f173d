// The player store's transaction scope: all of a scope's writes or none,
// nested scopes joining the outer one.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "server/PlayerStore.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {
namespace {

class PlayerStoreBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-batch-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

TEST_F(PlayerStoreBatch, AThrowingScopeLeavesNothingAndNestedScopesCommitOnce) {
  const std::string path = (dir / "players.db").string();
  {
    PlayerStore store(path);
    EXPECT_THROW(store.Batch([&] {
      store.Put(Stored::kQuests, 1, 201, {.taken = 1});
      store.Batch([&] { store.Put(Stored::kAssets, 1, 1001, {110}); });
      throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_FALSE(store.InBatch());
    EXPECT_FALSE(store.Has(Stored::kQuests, 1, 201));
    EXPECT_FALSE(store.Get(Stored::kAssets, 1, 1001));

    store.Batch([&] {
      store.Put(Stored::kQuests, 1, 201, {.taken = 1});
      store.Batch([&] { store.Put(Stored::kAssets, 1, 1001, {110}); });
      EXPECT_TRUE(store.InBatch());
    });
  }
  // A restart on the same file keeps what was committed.
  PlayerStore again(path);
  EXPECT_EQ(again.Get(Stored::kQuests, 1, 201).value_or(Stored::Quest{}).taken, 1);
  EXPECT_EQ(again.Get(Stored::kAssets, 1, 1001).value_or(Stored::Amount{-1}).amount, 110);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn
