/*
 * Tests the keyed input lock: locks are started, cancelled, timed out and restarted, and the
 * results are read back through the static queries. The fixture builds a canvas first, because the
 * statics act on an existing manager and create none themselves. Timed locks move on only when a
 * test steps frames. Several tests end by checking the record pools, so a lock that ends without
 * giving its record back fails there.
 */
#include "AddressablesFixture.h"
#include "framework/core/TimerManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIInputLockManager.h"

using Drovane::UIInputLockManager;
using Locks = Drovane::UIInputLockManager;

namespace {

class UIInputLockManagerTest : public AddressablesTest {
 protected:
  void SetUp() override {
    AddressablesTest::SetUp();
    Drovane::UICanvasTemplate::Build({});
    manager = UIInputLockManager::Instance();
  }
  bool Dimmed() const { return manager->dimmedPanel->activeSelf(); }
  // Sums the finite and infinite pools, so 0 means that neither timed nor untimed locks still hold
  // a record.
  int OutOfPool() const { return manager->FinitePool()->SpawnedCount() + manager->InfinitePool()->SpawnedCount(); }

  UIInputLockManager* manager = nullptr;
};

TEST_F(UIInputLockManagerTest, PanelStaysUntilTheLastKeyEnds) {
  EXPECT_FALSE(Locks::IsLock());
  Locks::StartLock("A");
  Locks::StartLock("B");
  EXPECT_TRUE(Locks::IsLock());
  std::vector<std::string> keys;
  ASSERT_TRUE(Locks::TryGetLockInfos(keys));
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
  Locks::CancelLock("A");
  EXPECT_TRUE(Locks::IsLock());
  EXPECT_FALSE(Locks::IsLock("A"));
  Locks::CancelLock("B");
  EXPECT_FALSE(Locks::IsLock());
  EXPECT_FALSE(Locks::TryGetLockInfos(keys));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(OutOfPool(), 0);
}

TEST_F(UIInputLockManagerTest, FiniteLockEndsOnGameTimeUnlessCancelled) {
  int ended = 0, updates = 0;
  Locks::StartLock(
      "timed", 1.0f, false, [&] { ++ended; }, [&](Drovane::BaseTimer*) { ++updates; });
  Locks::StartLock("cut", 1.0f, false, [&] { ended += 100; });
  // 32 frames stay short of the 1 second both locks ask for, and the 33 after the cancel pass it.
  // The cut lock would add 100, so a final count of 1 proves that cancelling skips the end
  // callback.
  Frame(32);
  Locks::CancelLock("cut");
  EXPECT_TRUE(Locks::IsLock("timed"));
  Frame(33);
  EXPECT_EQ(ended, 1);
  EXPECT_GT(updates, 0);
  EXPECT_FALSE(Locks::IsLock("timed"));
  EXPECT_FALSE(Locks::IsLock());
  EXPECT_EQ(OutOfPool(), 0);  // the expired record went back too
}

TEST_F(UIInputLockManagerTest, HeldKeyIgnoresASecondStart) {
  int ended = 0;
  Locks::StartLock("A", -1.0f);
  // The first lock has no time limit, so nothing of this second call may take effect: neither its
  // 0.25 seconds, its dimming nor its callback.
  Locks::StartLock("A", 0.25f, true, [&] { ++ended; });
  Frame(32);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(Locks::IsLock("A"));
  EXPECT_FALSE(Dimmed());
  Locks::CancelLockAll();
  EXPECT_FALSE(Locks::IsLock());
}

TEST_F(UIInputLockManagerTest, MostRecentStartedLockDecidesTheDimmedPanel) {
  Locks::StartLock("A", -1.0f, true);
  EXPECT_TRUE(Dimmed());
  Locks::StartLock("B", -1.0f, false);
  EXPECT_FALSE(Dimmed());
  Locks::StartLock("A", -1.0f, true);  // held: ignored
  EXPECT_FALSE(Dimmed());
}

TEST_F(UIInputLockManagerTest, ExpiredRecordLetsGoOfItsTimerAndARestartedKeyStays) {
  // The end callback restarts its own key; the new lock must survive the old one's end.
  Locks::StartLock("A", 0.25f, false, [] {
    Locks::CancelLock("A");
    Locks::StartLock("A");
  });
  Frame(17);
  EXPECT_TRUE(Locks::IsLock("A"));
  EXPECT_TRUE(Locks::IsLock());
  Locks::CancelLock("A");

  // A timer handed out after an expiry is not stopped by later use of the record.
  Locks::StartLock("B", 0.25f);
  Frame(17);
  ASSERT_FALSE(Locks::IsLock("B"));
  int fired = 0;
  Drovane::TimerManager::Instance()->Spawn(0.25, [&] { ++fired; });
  // Twelve start and cancel rounds put pooled records back to use. A record still holding B's
  // expired timer could stop the timer spawned above, and fired would stay 0.
  for (int i = 0; i < 12; ++i) {
    Locks::StartLock("C" + std::to_string(i), 1.0f);
    Locks::CancelLock("C" + std::to_string(i));
  }
  Frame(17);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(OutOfPool(), 0);
}

TEST(UIInputLockManagerAbsent, StaticsDoNothingAndCreateNothing) {
  Engine::World::Reset();
  UIInputLockManager::StartLock("A");
  EXPECT_FALSE(UIInputLockManager::IsLock());
  EXPECT_FALSE(UIInputLockManager::IsLock("A"));
  std::vector<std::string> keys;
  EXPECT_FALSE(UIInputLockManager::TryGetLockInfos(keys));
  UIInputLockManager::CancelLockAll();
  EXPECT_FALSE(UIInputLockManager::IsAssigned());
}

}  // namespace
