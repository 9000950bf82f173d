/*
 * Drives the ranch production, station, craft, gym and warehouse methods of the M() state
 * directly, without going through the packet table. Full lists are passed by pointer, and the
 * tests pin down how a null pointer, an empty list and a single record differ, which is not the
 * same for every kind of data. Badges are counts of entries whose time has come; when the mission
 * or craft count is zero, one pooled timer waits for the earliest end. Time-based tests therefore
 * need the device clock and the engine's frames to move together, which the fixture's Seconds
 * does.
 */
#include <algorithm>

#include "MirrorFixture.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "framework/core/TimerManager.h"

using json = nlohmann::json;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

// These are the building ids that Load puts into the ranch table. An id outside them, such as 77
// below, counts as unknown.
constexpr int32_t kMine = 11;
constexpr int32_t kFarmland = 12;

// Complete 0 stands for a mission not yet started and received 1 for a reward already taken;
// neither kind counts for the badge. The mission id follows from the slot, so slot 3 gets id 103.
PellowBase::MissionData Mission(uint8_t slot, uint8_t complete, uint8_t received, Engine::DateTime end,
                                std::set<int64_t> characters = {}) {
  PellowBase::MissionData m;
  m.MissionId = 100 + slot;
  m.SlotIndex = slot;
  m.Complete = complete;
  m.ReceivedReward = received;
  m.EndTime = end;
  m.CharacterIdSet = std::move(characters);
  return m;
}

PellowBase::CraftData Craft(int64_t id, Engine::DateTime end) {
  PellowBase::CraftData c;
  c.CraftId = id;
  c.RecipeId = 7;
  c.EndTime = end;
  return c;
}

}  // namespace

class RanchProductionTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    Load(json{{"StationBaseMissionSlotCount", 5}});
    // The manager is created and run for a frame here, so that its start-up does not disturb the
    // timer counts which the tests compare.
    Drovane::TimerManager::Instance();
    Frame();  // the timer manager's first frame
  }
  // Kept apart from SetUp so that a test can rebuild the root with another building configuration.
  void Load(const json& config) {
    json ranch = json::array(
        {{{"Id", 1}, {"BuildingId", kMine}, {"Type", 11}}, {{"Id", 2}, {"BuildingId", kFarmland}, {"Type", 12}}});
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingConfigTable", json{{"keyValues", config}}.dump()},
              {"ItemTable", ItemTableFile({{301, PellowBase::ItemType::Iron}})}});
  }
  // Timers handed out by the pool: a spawn counts at once, a despawn or an end gives it back.
  size_t Timers() const { return static_cast<size_t>(Drovane::TimerManager::Instance()->TimerPool()->SpawnedCount()); }
  // Moves the device clock and the game time on together, one second per frame.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the step. A timer that fires during the step recomputes its badge
      // against the clock, and in the opposite order it would read a time one second too early.
      clock.Advance(Engine::TimeSpan::FromSeconds(1));
      Engine::World::Step(1.0f);
    }
  }
  size_t ErrorsMentioning(const std::string& text) const {
    return static_cast<size_t>(
        std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != e.npos; }));
  }
};

TEST_F(RanchProductionTest, MissionBadgeWaitsForTheEarliestEndThroughOneTimer) {
  clock.Set(Utc(2026, 3, 14, 9, 55, 0));
  const size_t before = Timers();
  // With the clock at 9:55, slot 0 ends after 300 seconds and slot 1 after 600. Slots 2 and 3 have
  // ends in the past, so they would raise the badge at once if their flags were ignored.
  std::vector<PellowBase::MissionData> list{Mission(0, 1, 0, Utc(2026, 3, 14, 10, 0, 0)),
                                            Mission(1, 1, 0, Utc(2026, 3, 14, 10, 5, 0)),
                                            Mission(2, 0, 0, Utc(2026, 3, 14, 9, 0, 0)),   // not started
                                            Mission(3, 1, 1, Utc(2026, 3, 14, 9, 0, 0))};  // reward taken
  M()->OverwriteBuildingMissionDatas(&list);
  EXPECT_EQ(AlarmCount(Alarm::기차역_임무_보상_받기_가능), 0);
  EXPECT_EQ(Timers(), before + 1);
  M()->_CheckStationMissionAlarm();  // a recomputation replaces the pending timer
  M()->_CheckStationMissionAlarm();
  EXPECT_EQ(Timers(), before + 1);

  // After 299 seconds it is 9:59:59 and nothing is due. Two more seconds lead to 10:00:01, past
  // the end of slot 0, with a second to spare for the timer to fire.
  Seconds(299);
  EXPECT_EQ(AlarmCount(Alarm::기차역_임무_보상_받기_가능), 0);
  Seconds(2);
  EXPECT_EQ(AlarmCount(Alarm::기차역_임무_보상_받기_가능), 1);
  // The extra frames let the fired timer go back to the pool. Slot 1 still has 299 seconds left,
  // but no timer waits for it while the badge is above zero.
  Frame(2);
  EXPECT_EQ(Timers(), before);  // counted one: the later mission starts no timer
}

TEST_F(RanchProductionTest, MissionSlotsComeFromTheConfigAndGrowForLateSlots) {
  // The configuration gives five slots, and slot index 6 lies beyond them, so the list grows to 7
  // entries, indexes 0 to 6.
  std::vector<PellowBase::MissionData> list{Mission(6, 1, 0, Utc(2026, 3, 14, 12, 0, 0), {11, 12})};
  M()->OverwriteBuildingMissionDatas(&list);
  ASSERT_EQ(M()->StationMissionSlotData.size(), 7u);
  ASSERT_NE(M()->GetStationMissionSlot(6), nullptr);
  EXPECT_EQ(M()->GetStationMissionSlot(6)->CharacterIdSet, (std::set<int64_t>{11, 12}));
  EXPECT_TRUE(M()->HasStationMissionDispatchCharacter(11));
  EXPECT_EQ(M()->GetStationMissionSlot(2), nullptr);  // empty slot
  EXPECT_EQ(M()->GetStationMissionSlot(7), nullptr);  // outside, logged
  EXPECT_EQ(ErrorsMentioning("station slot 7"), 1u);

  // An empty list is a real update here: it clears the slots, returns to the configured five and
  // forgets the dispatched characters. That differs from the null pointer further down.
  std::vector<PellowBase::MissionData> empty;
  M()->OverwriteBuildingMissionDatas(&empty);
  EXPECT_EQ(M()->StationMissionSlotData.size(), 5u);
  EXPECT_TRUE(std::all_of(M()->StationMissionSlotData.begin(), M()->StationMissionSlotData.end(),
                          [](const auto& s) { return !s.has_value(); }));
  EXPECT_FALSE(M()->HasStationMissionDispatchCharacter(11));
  M()->OverwriteBuildingMissionDatas(nullptr);  // no list: nothing changes
  EXPECT_EQ(M()->StationMissionSlotData.size(), 5u);
}

// A missing key and a count of 0 both end in five slots. Slot 1 fits within five, so the size
// checked is the fallback and not the result of growth.
TEST_F(RanchProductionTest, MissingOrBadSlotConfigKeepsFiveSlots) {
  for (const json& config : {json::object(), json{{"StationBaseMissionSlotCount", 0}}}) {
    SCOPED_TRACE(config.dump());
    // The root made by the previous round is cleared before Load builds the next one with the
    // other configuration.
    Engine::World::Reset();
    Load(config);
    std::vector<PellowBase::MissionData> list{Mission(1, 0, 0, Utc(2026, 3, 14, 12, 0, 0))};
    M()->OverwriteBuildingMissionDatas(&list);
    EXPECT_EQ(M()->StationMissionSlotData.size(), 5u);
  }
}

// The call works in two steps: it closes the missions with Complete 0 whatever the argument is,
// then the one in the named slot. Passing -1 names no slot, so slot 0 is closed and slots 1 and 3
// stay open.
TEST_F(RanchProductionTest, CountEndClosesNotStartedMissionsAndThenTheNamedSlot) {
  const auto later = Utc(2026, 3, 14, 12, 0, 0);
  std::vector<PellowBase::MissionData> list{Mission(0, 0, 0, later), Mission(1, 1, 0, later), Mission(3, 1, 0, later)};
  M()->OverwriteBuildingMissionDatas(&list);
  // The slot is dereferenced without a check, so this may be called just for the filled slots 0, 1
  // and 3.
  auto received = [&](int slot) { return M()->GetStationMissionSlot(slot)->ReceivedReward; };

  M()->SetBuildingMissionCountEnd(-1);
  EXPECT_EQ(received(0), 1);
  EXPECT_EQ(received(1), 0);
  EXPECT_EQ(received(3), 0);
  M()->SetBuildingMissionCountEnd(9);  // outside: only the first part applies
  EXPECT_EQ(ErrorsMentioning("slot 9"), 1u);
  M()->SetBuildingMissionCountEnd(2);  // empty slot: skipped
  M()->SetBuildingMissionCountEnd(3);
  EXPECT_EQ(received(1), 0);
  EXPECT_EQ(received(3), 1);
}

TEST_F(RanchProductionTest, CraftBadgeCountsWhatEndsWithinTheLastFrameAndWaitsForTheRest) {
  clock.Set(Utc(2026, 3, 14, 10, 0, 0));
  const auto now = clock.Now();
  const size_t before = Timers();
  // An end 0.01 seconds ahead already counts as finished, while 30 seconds ahead does not. The
  // badge is 1, so no timer is started for the second craft.
  std::vector<PellowBase::CraftData> list{Craft(1, now.AddSeconds(0.01)), Craft(2, now.AddSeconds(30))};
  M()->OverwriteCraftDatas(&list);
  EXPECT_EQ(AlarmCount(Alarm::대장간_제작_완료), 1);
  EXPECT_EQ(Timers(), before);

  // Removing the finished craft brings the badge to 0, and at that moment a timer is needed for
  // the craft that remains.
  M()->DeleteCraftData(1);
  EXPECT_EQ(AlarmCount(Alarm::대장간_제작_완료), 0);
  EXPECT_EQ(Timers(), before + 1);
  M()->UpdateCraftTime(2, now.AddSeconds(10));  // a time reduction: one timer, the new end
  EXPECT_EQ(Timers(), before + 1);
  // Eleven seconds pass the shortened end at 10 but not the old one at 30, so the badge can rise
  // only if the new time reached the timer.
  Seconds(11);
  EXPECT_EQ(AlarmCount(Alarm::대장간_제작_완료), 1);
}

// Deleting or updating before a list has arrived must not create one; adding does. The second add
// reuses id 5, and recipe 9 survives instead of 10.
TEST_F(RanchProductionTest, CraftOperationsBeforeTheFirstListReadItAsEmpty) {
  M()->DeleteCraftData(5);
  M()->UpdateCraftTime(5, clock.Now());
  EXPECT_FALSE(M()->BuildingCraftDatas.has_value());
  M()->AddCraftData(5, 9, clock.Now(), clock.Now().AddSeconds(60), clock.Now().AddSeconds(60));
  M()->AddCraftData(5, 10, clock.Now(), clock.Now(), clock.Now());  // a held id is left alone
  ASSERT_TRUE(M()->BuildingCraftDatas.has_value());
  ASSERT_EQ(M()->BuildingCraftDatas->size(), 1u);
  EXPECT_EQ(M()->BuildingCraftDatas->front().RecipeId, 9);
  // For crafts a null list empties the stored one, unlike station missions, where null changes
  // nothing.
  M()->OverwriteCraftDatas(nullptr);
  EXPECT_TRUE(M()->BuildingCraftDatas->empty());
}

TEST_F(RanchProductionTest, ProductionForUnknownBuildingsIsSkippedAndHarvestKeepsTheCapacity) {
  PellowBase::BuildingProduceData mine, unknown;
  mine.TableId = kMine;
  mine.ProduceStorage = 4;
  mine.MaxProduceStorage = 50;
  unknown.TableId = 77;
  // The unknown building stands first, so skipping it must not end the loop before the mine is
  // reached.
  std::vector<PellowBase::BuildingProduceData> list{unknown, mine};
  M()->OverwriteBuildingProduceDatas(&list);  // before any building answer: the map is made first
  ASSERT_TRUE(M()->BuildingMap.has_value());
  EXPECT_TRUE(M()->FindBuilding(kMine)->HasProduceData);
  EXPECT_FALSE(M()->FindBuilding(kFarmland)->HasProduceData);
  EXPECT_FALSE(M()->BuildingProduceMap.contains(77));
  EXPECT_EQ(ErrorsMentioning("building 77"), 1u);

  // The harvest answer sets the storage and the end time but has no say over the maximum, so the
  // 50 from the full list has to survive.
  CG::GCBuildingProduceGainAnsPacket harvest;
  harvest.BuildingTableId = kMine;
  harvest.ProduceStorage = 0;
  harvest.EndTime = Utc(2026, 3, 14, 11, 0, 0);
  M()->OverwriteBuildingProduceData(harvest);
  harvest.BuildingTableId = kFarmland;  // no production entry: nothing happens
  M()->OverwriteBuildingProduceData(harvest);
  EXPECT_EQ(M()->BuildingProduceMap.at(kMine).ProduceStorage, 0);
  EXPECT_EQ(M()->BuildingProduceMap.at(kMine).MaxProduceStorage, 50);
  EXPECT_EQ(M()->BuildingProduceMap.at(kMine).EndTime, harvest.EndTime);
  EXPECT_FALSE(M()->BuildingProduceMap.contains(kFarmland));
}

TEST_F(RanchProductionTest, FountainBankAndPubBadgesFollowTheirLists) {
  const auto now = clock.Now();
  // The badge counts fountains that have a turn left, not the turns themselves: 2, 0 and 1 turns
  // give 2, where a sum would give 3.
  std::vector<PellowBase::BuildingFountainData> fountains(3);
  fountains[0].OpportunityCount = 2;
  fountains[2].OpportunityCount = 1;
  M()->OverwriteFountainDatas(&fountains);
  EXPECT_EQ(AlarmCount(Alarm::분수대_룰렛_돌리기_가능), 2);
  M()->OverwriteFountainDatas(nullptr);
  EXPECT_EQ(AlarmCount(Alarm::분수대_룰렛_돌리기_가능), 2);  // no list: the badge is not recomputed
  EXPECT_TRUE(M()->BuildingFountainDatas->empty());

  // Ends at now and five seconds ago are due and the one five seconds ahead is not, which gives 2.
  // Unlike the fountains, a null list does recompute this badge, down to 0.
  std::vector<PellowBase::BuildingDepositData> deposits(3);
  deposits[0].EndTime = now;
  deposits[1].EndTime = now.AddSeconds(-5);
  deposits[2].EndTime = now.AddSeconds(5);
  M()->OverWriteBankDepositDatas(&deposits);
  EXPECT_EQ(AlarmCount(Alarm::은행_만기_출금_가능), 2);
  M()->OverWriteBankDepositDatas(nullptr);
  EXPECT_EQ(AlarmCount(Alarm::은행_만기_출금_가능), 0);

  M()->OverwritePubDatas(now.AddSeconds(-1));
  EXPECT_EQ(AlarmCount(Alarm::펍_야바위_가능), 1);
  M()->OverwritePubDatas(now.AddSeconds(60));
  EXPECT_EQ(AlarmCount(Alarm::펍_야바위_가능), 0);
  EXPECT_EQ(M()->PubData.opportunityCount(), 0);
}

TEST_F(RanchProductionTest, GymListsSortOnFullUpdatesAndANewBabyIsAppended) {
  auto baby = [](int64_t id, int32_t gauge) {
    PellowBase::MountBabyData b;
    b.MountBabyId = id;
    b.CurrentGauge = gauge;
    return b;
  };
  // Babies are sorted by rising gauge: 10, 20, 30, 30 gives ids 2, 4, 1, 3. The sort has to be
  // stable to keep 1 before 3.
  std::vector<PellowBase::MountBabyData> babies{baby(1, 30), baby(2, 10), baby(3, 30), baby(4, 20)};
  M()->UpdateMountBabyDatas(&babies);
  auto order = [&] {
    std::vector<int64_t> ids;
    for (auto& b : M()->MountBabyTrainingDatas) ids.push_back(b.MountBabyId);
    return ids;
  };
  EXPECT_EQ(order(), (std::vector<int64_t>{2, 4, 1, 3}));  // equal gauges keep arrival order

  // A single update does not sort. The newborn has gauge 0, which would put it first, yet it goes
  // to the end. A known id is changed in place, so baby 2 stays in front even with gauge 90.
  auto newborn = baby(5, 0);
  M()->UpdateMountBabyData(&newborn);
  EXPECT_EQ(order(), (std::vector<int64_t>{2, 4, 1, 3, 5}));
  EXPECT_EQ(AlarmCount(Alarm::훈련소_송아지_획득), 1);
  auto grown = baby(2, 90);
  M()->UpdateMountBabyData(&grown);
  EXPECT_EQ(M()->MountBabyTrainingDatas.front().CurrentGauge, 90);
  M()->OnCompleteMountBabyTame(4);
  EXPECT_EQ(order(), (std::vector<int64_t>{2, 1, 3, 5}));

  auto ready = [&](int64_t id, int minute) {
    PellowBase::BuildingMountReadySlotData r;
    r.MountId = id;
    r.CreatedTime = Utc(2026, 3, 14, 8, minute, 0);
    return r;
  };
  // Ready slots are ordered by creation time: 2 and 3 share 8:10 and keep their order, and 1
  // follows at 8:30.
  std::vector<PellowBase::BuildingMountReadySlotData> slots{ready(1, 30), ready(2, 10), ready(3, 10)};
  M()->OverwriteMountReadySlotDatas(&slots);
  std::vector<int64_t> readyOrder;
  for (auto& r : M()->MountReadySlotDatas) readyOrder.push_back(r.MountId);
  EXPECT_EQ(readyOrder, (std::vector<int64_t>{2, 3, 1}));

  PellowBase::BuildingMountTrainingData done, running;
  done.MountId = 1;
  done.EndTime = clock.Now();
  running.MountId = 2;
  running.EndTime = clock.Now().AddSeconds(60);
  // Mount 1 is listed twice on purpose. Ending its taming removes one entry, so two remain, and
  // the finished one among them gives the badge of 1.
  M()->MountTrainingDatas = {done, running, done};
  M()->OnMountTameEnd(1);
  EXPECT_EQ(M()->MountTrainingDatas.size(), 2u);
  EXPECT_EQ(AlarmCount(Alarm::길들이기_완료), 1);
}

TEST_F(RanchProductionTest, WarehouseRecordsAreKeptAndMirroredIntoTheItems) {
  PellowBase::BuildingWarehouseData iron;
  iron.ItemTableId = 301;
  iron.Amount = 40;
  iron.MaxAmount = 100;
  std::vector<PellowBase::BuildingWarehouseData> list{iron};
  // The maximum lives in the warehouse record, while the amount is also copied to the item count.
  // A single record overwrites its entry by item id, so 45 replaces 40 and is not added to it, and
  // null leaves the stored record alone.
  M()->OverwriteBuildingWarehouseDatas(&list);
  EXPECT_EQ(M()->BuildingWarehouseDatas->at(301).MaxAmount, 100);
  EXPECT_EQ(M()->GetItemCount(301), 40);
  iron.Amount = 45;
  M()->OverwriteBuildingWarehouseData(&iron);
  EXPECT_EQ(M()->GetItemCount(301), 45);
  M()->OverwriteBuildingWarehouseData(nullptr);
  EXPECT_EQ(M()->BuildingWarehouseDatas->size(), 1u);
}
