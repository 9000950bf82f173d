// The player store's transaction scope: all of a scope's writes or none,
// nested scopes joining the outer one; a scope that only reads holds no write
// lock. Its kept statements serve two threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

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

TEST_F(PlayerStoreBatch, AReadingScopeLetsAnotherWriterInAndAnOvertakenWriteFailsWhole) {
  const std::string path = (dir / "players.db").string();
  PlayerStore store(path);
  PlayerStore other(path);  // another process on the same file
  store.Put(Stored::kAssets, 1, 1001, {100});
  // Only reads: the other's write goes through at once and is seen after.
  store.Batch([&] {
    EXPECT_EQ(store.Get(Stored::kAssets, 1, 1001).value_or(Stored::Amount{-1}).amount, 100);
    other.Put(Stored::kAssets, 1, 1001, {150});
  });
  EXPECT_EQ(store.Get(Stored::kAssets, 1, 1001).value_or(Stored::Amount{-1}).amount, 150);
  // A write after a read the other's commit overtook would write over what
  // the scope never read: it fails, and the scope leaves nothing.
  EXPECT_THROW(store.Batch([&] {
    const int64_t read = store.Get(Stored::kAssets, 1, 1001).value_or(Stored::Amount{-1}).amount;
    other.Put(Stored::kAssets, 1, 1001, {200});
    store.Put(Stored::kQuests, 1, 201, {.taken = 1});
    store.Put(Stored::kAssets, 1, 1001, {read - 10});
  }),
               std::runtime_error);
  EXPECT_FALSE(store.InBatch());
  EXPECT_EQ(store.Get(Stored::kAssets, 1, 1001).value_or(Stored::Amount{-1}).amount, 200);
  EXPECT_FALSE(store.Has(Stored::kQuests, 1, 201));
}

TEST_F(PlayerStoreBatch, TwoThreadsReadingAtOnceEachGetTheirOwnRows) {
  PlayerStore store((dir / "players.db").string());
  store.Put(Stored::kAssets, 1, 1001, {110});
  store.Put(Stored::kAssets, 2, 1001, {220});
  std::atomic<int> wrong{0};
  auto read = [&](int64_t user, int64_t expected) {
    for (int i = 0; i < 2000; ++i)
      if (store.Get(Stored::kAssets, user, 1001).value_or(Stored::Amount{-1}).amount != expected) ++wrong;
  };
  std::thread first(read, 1, 110);
  std::thread second(read, 2, 220);
  first.join();
  second.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
// A write from another thread while a scope runs waits for the scope to end:
// it never joins that scope, so the scope's rollback cannot take it along.
TEST_F(PlayerStoreBatch, AnotherThreadsWriteNeverJoinsARunningScope) {
  PlayerStore store((dir / "players.db").string());
  std::atomic<bool> started{false};
  std::thread writer;
  EXPECT_THROW(store.Batch([&] {
    store.Put(Stored::kQuests, 1, 201, {.taken = 1});
    writer = std::thread([&] {
      started = true;
      store.Put(Stored::kAssets, 1, 1001, {110});
    });
    while (!started) std::this_thread::yield();
    // Time for the writer to reach the store, were it not held off.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    throw std::runtime_error("refused");
  }),
               std::runtime_error);
  writer.join();
  EXPECT_FALSE(store.Has(Stored::kQuests, 1, 201));
  EXPECT_EQ(store.Get(Stored::kAssets, 1, 1001).value_or(Stored::Amount{-1}).amount, 110);
}

}  // namespace VantrelPuzzle::StandIn
