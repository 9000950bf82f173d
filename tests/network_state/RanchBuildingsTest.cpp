/*
 * Tests for the buildings part of the client's mirror of server state, from table loading and
 * server records to the list of characters on show. The base fixture writes small tables and
 * leaves the building map unmade, so a test either calls Building(), which fills the map, or feeds
 * records through OverwriteBuildingData. The second fixture adds a server and a login on top, then
 * drives add and remove calls through a request and its answer. Expectations read the mirror, the
 * logged errors, the recorded refreshes and the server's own store, so both sides of a save are
 * compared.
 */
#include <algorithm>
#include <memory>

#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "network/GameSession.h"
#include "ranch/testing/RanchRefreshRecorder.h"
#include "server/StoredRows.h"

using VantrelPuzzle::Network::BuildingDataContainer;
using LevelUp = BuildingDataContainer::BuildingLevelUpState;
using json = nlohmann::json;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

constexpr int32_t kTownHall = 1;
constexpr int32_t kStation = 3;
constexpr int32_t kPub = 14;

// Passing the same time for lastUpdated and end describes a building with no level-up running; an
// end later than lastUpdated describes one that has been started.
PellowBase::BuildingData Record(int32_t id, int16_t level, Engine::DateTime lastUpdated, Engine::DateTime end) {
  PellowBase::BuildingData d;
  d.TableId = id;
  d.Level = level;
  d.LastUpdatedTime = lastUpdated;
  d.EndTime = end;
  return d;
}

// A character id of 0 means an empty slot: such entries are not counted by GetAssignAmount.
PellowBase::AssignData Slot(int64_t characterId) {
  PellowBase::AssignData a;
  a.AssignId = characterId;
  return a;
}

// The ids are taken as given, zeros and surplus entries included, so a test can send more than the
// five slots a building has.
PellowBase::BuildingAssignData Slots(int32_t buildingId, std::vector<int64_t> ids) {
  PellowBase::BuildingAssignData a;
  a.TableId = buildingId;
  for (int64_t id : ids) a.AssignDatas.emplace_back(Slot(id));
  return a;
}

PellowBase::BuildingMarkCharacterData Shown(int32_t buildingId, std::vector<int64_t> ids) {
  PellowBase::BuildingMarkCharacterData m;
  m.TableId = buildingId;
  m.CharacterIds = std::move(ids);
  return m;
}

}  // namespace

class RanchBuildingsTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    VantrelPuzzle::Ranch::Testing::InstallRanchRecorder({kTownHall});
    // Row order matters here: town hall, station, pub is the order in which the assigned-character
    // queries later walk the buildings.
    json ranch = json::array({
        {{"Id", 10}, {"BuildingId", kTownHall}, {"Type", 1}, {"Name", "Ranch/TownHall"}},
        {{"Id", 11}, {"BuildingId", kStation}, {"Type", 3}, {"Name", "Ranch/Station"}},
        {{"Id", 12}, {"BuildingId", kPub}, {"Type", 14}, {"Name", "Ranch/Pub"}},
    });
    // Rows out of level order on purpose; the second level's costs pair two ids with one count.
    json levels = json::array({
        {{"Id", 1},
         {"BuildingID", kTownHall},
         {"Level", 1},
         {"RequireCostItemId_array", {101, 102}},
         {"RequireCostItemCount_array", {5}}},
        {{"Id", 2},
         {"BuildingID", kTownHall},
         {"Level", 0},
         {"RequireCostItemId_array", {101}},
         {"RequireCostItemCount_array", {5}}},
        {{"Id", 3},
         {"BuildingID", kTownHall},
         {"Level", 2},
         {"RequireCostItemId_array", {101, 102}},
         {"RequireCostItemCount_array", {5, 1}}},
        {{"Id", 4}, {"BuildingID", kTownHall}, {"Level", 3}},
    });
    // The town hall may show two characters. The other buildings have no row, which the station
    // test reads back as a limit of 0.
    json limits = json::array({{{"Id", 1}, {"BuildingId", kTownHall}, {"RanchExposeCharacterCount", 2}}});
    MakeRoot(
        {{"RanchBuildingTable", Rows("datas", ranch)},
         {"BuildingLevelTable", Rows("datas", levels)},
         {"BuildingAssignLimitTable", Rows("datas", limits)},
         {"ItemTable", ItemTableFile({{101, PellowBase::ItemType::Material}, {102, PellowBase::ItemType::Material}})}});
  }

  // Sets the held amount and does not add to it: holding 5 and then 4 of an item leaves 4, which
  // the cost test relies on.
  void Hold(int32_t itemId, int64_t amount) {
    PellowBase::Item item;
    item.TableId = itemId;
    item.Amount = amount;
    M()->UpdateItem(item);
  }
  // Makes sure the map exists before looking the building up. Calling it after records were
  // applied keeps them, so tests may mix the two freely. The result is dereferenced unchecked, so
  // the id must be one from the building table.
  BuildingDataContainer& Building(int32_t id) {
    M()->InitBuildingDataContainer();
    return *M()->FindBuilding(id);
  }
  // Counts messages that contain the text, not occurrences within a message, so one message naming
  // an id twice counts once.
  size_t ErrorsMentioning(const std::string& text) const {
    return static_cast<size_t>(
        std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != e.npos; }));
  }
};

TEST_F(RanchBuildingsTest, LevelUpStateFollowsTheServerClockAndOnlyFinishedOnesCountForTheBadge) {
  const auto ten = Utc(2026, 3, 14, 10, 0, 0);
  const auto eleven = Utc(2026, 3, 14, 11, 0, 0);
  struct Case {
    const char* name;
    int16_t level;
    Engine::DateTime lastUpdated, end, now;
    LevelUp expected;
  } cases[] = {
      {"no level-up running", 2, ten, ten, Utc(2026, 3, 14, 10, 30), LevelUp::Idle},
      {"half way", 2, ten, eleven, Utc(2026, 3, 14, 10, 30), LevelUp::LevelUpProgress},
      {"at the end exactly", 2, ten, eleven, eleven, LevelUp::CanFinishLevelUp},
      {"level 0 is not built", 0, ten, eleven, eleven, LevelUp::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock goes first, so that the state and the badge are both worked out at this case's
    // time.
    clock.Set(c.now);
    std::vector<PellowBase::BuildingData> list{Record(kTownHall, c.level, c.lastUpdated, c.end)};
    // The same building is overwritten in each round. The level 0 case comes right after the
    // finished one, so it also checks that a badge count of 1 falls back to 0.
    M()->OverwriteBuildingData(&list);
    // With an end of 11:00, 10:30 is still in progress and 11:00 itself can be finished: the end
    // time is inclusive.
    EXPECT_EQ(Building(kTownHall).GetBuildingLevelUpState(), c.expected);
    EXPECT_EQ(AlarmCount(Alarm::건물_레벨업_시간_완료), c.expected == LevelUp::CanFinishLevelUp ? 1 : 0);
  }
  // Never sent by the server: None, whatever its fields say.
  BuildingDataContainer& station = Building(kStation);
  // The clock still stands at 11:00 from the last case, so level 2 with this end could pass for a
  // finished level-up if the created flag were not consulted.
  station.Level = 2;
  station.EndTime = eleven;
  EXPECT_FALSE(station.BuildingCreated);
  EXPECT_EQ(station.GetBuildingLevelUpState(), LevelUp::None);
}

TEST_F(RanchBuildingsTest, LevelRowsAreReadInLevelOrderAndLevelsOutsideThemGiveNone) {
  BuildingDataContainer& hall = Building(kTownHall);
  ASSERT_EQ(hall.LevelDataTables.size(), 4u);
  // This is the highest level, not the number of rows: levels 0 to 3 make four rows and a maximum
  // of 3.
  EXPECT_EQ(hall.MaxTableLevel, 3);
  EXPECT_EQ(hall.MaxExposeCount, 2);
  // Row 2 holds level 0 although it comes second in the table, so a lookup by file position would
  // return row 1 instead.
  EXPECT_EQ(hall.GetLevelData(0)->Id, 2);
  EXPECT_EQ(hall.GetLevelData(-1), nullptr);
  EXPECT_EQ(hall.GetLevelData(4), nullptr);
  hall.Level = 3;
  EXPECT_FALSE(hall.CanLevelUp());
  EXPECT_EQ(hall.NextLevelData(), nullptr);
  // Both items are held in plenty, so a false result below can't come from a shortage.
  Hold(101, 1000);
  Hold(102, 1000);
  EXPECT_FALSE(hall.IsEnoughLevelUpRequireAssets());  // at the top, items are not even read
  hall.Level = 40;                                    // a level the server knows and the tables do not
  EXPECT_EQ(hall.CurrentLevelData(), nullptr);
  EXPECT_FALSE(hall.IsEnoughLevelUpRequireAssets());

  BuildingDataContainer& station = Building(kStation);  // no level rows at all
  EXPECT_TRUE(station.LevelDataTables.empty());
  EXPECT_EQ(station.MaxTableLevel, 0);
  EXPECT_EQ(station.MaxExposeCount, 0);
  EXPECT_EQ(station.CurrentLevelData(), nullptr);
}

TEST_F(RanchBuildingsTest, LevelUpCostsReadEachIdsCountAndACountListShorterThanItsIdsRaises) {
  // Costs come from the row of the current level, not of the next one, so setting Level picks
  // which cost lists are read.
  BuildingDataContainer& hall = Building(kTownHall);
  Hold(101, 5);
  hall.Level = 1;  // ids 101, 102 with the one count 5: 101 is enough, 102 has no count
  // The 5 held of item 101 meet its cost of 5, so the check moves on to 102 and looks for a second
  // count in a list of one. Had 101 been short, the check might have ended before reaching it.
  EXPECT_THROW(hall.IsEnoughLevelUpRequireAssets(), VantrelPuzzle::Data::OutOfRangeError);
  hall.Level = 2;  // 101 x5 and 102 x1, and no 102 held
  EXPECT_FALSE(hall.IsEnoughLevelUpRequireAssets());
  Hold(102, 1);
  EXPECT_TRUE(hall.IsEnoughLevelUpRequireAssets());
  hall.Level = 0;
  // Level 0 asks for five of item 101, so four is one short.
  Hold(101, 4);
  EXPECT_FALSE(hall.IsEnoughLevelUpRequireAssets());
}

TEST_F(RanchBuildingsTest, FullAnswerSkipsBuildingsTheTableLacksAndAppliesTheRest) {
  int changes = 0;
  M()->BuildingMapChageAction.Add(VantrelPuzzle::Network::CallbackId::Make(), [&] { ++changes; });
  const auto t = Utc(2026, 3, 14, 8, 0, 0);
  // Building 99 is missing from the table and sits between two known ones, which shows that
  // skipping it does not stop the rest of the list.
  std::vector<PellowBase::BuildingData> datas{Record(kTownHall, 2, t, t), Record(99, 1, t, t), Record(kPub, 1, t, t)};
  std::vector<PellowBase::BuildingAssignData> assigns{Slots(99, {1, 2, 3, 4, 5}),
                                                      Slots(kTownHall, {7, 0, 8, 0, 9, 10})};
  std::vector<PellowBase::BuildingMarkCharacterData> marks{Shown(99, {1}), Shown(kTownHall, {7, 8})};
  M()->OverwriteBuildingData(&datas, &assigns, &marks);

  ASSERT_TRUE(M()->BuildingMap.has_value());
  // The size follows the table and not the answer: the station is present without a record, and 99
  // is not added.
  EXPECT_EQ(M()->BuildingMap->size(), 3u);
  EXPECT_TRUE(M()->IsInitedBuildingContainer);
  EXPECT_EQ(M()->GetBuildingLevel(kTownHall), 2);
  EXPECT_EQ(M()->GetBuildingLevel(kPub), 1);
  // An unknown building gives -1, while a known one without a record gives 0, so callers can tell
  // the two apart.
  EXPECT_EQ(M()->GetBuildingLevel(99), -1);
  EXPECT_EQ(M()->GetBuildingLevel(kStation), 0);
  EXPECT_TRUE(M()->FindBuilding(kPub)->BuildingCreated);
  EXPECT_FALSE(M()->FindBuilding(kStation)->BuildingCreated);
  EXPECT_EQ(M()->FindBuilding(kTownHall)->ExposeCharacterIds, (std::vector<int64_t>{7, 8}));
  EXPECT_EQ(M()->FindBuilding(kTownHall)->GetAssignAmount(), 3);  // the sixth record is ignored
  // One error for each of the three lists that name 99.
  EXPECT_EQ(ErrorsMentioning("99"), 3u);
  // The town hall's slots, the town hall's record and the pub's record each raise the action. The
  // show list does not, and neither does anything sent for 99.
  EXPECT_EQ(changes, 3);  // one slot array and two records
  // Refreshes run once for the whole answer, not once for each record applied.
  EXPECT_EQ(VantrelPuzzle::Ranch::Testing::RecordedRefreshCount("BuildingHud.UpdateHudUI " + std::to_string(kTownHall)),
            1u);
  EXPECT_EQ(VantrelPuzzle::Ranch::Testing::RecordedRefreshCount("BuildingManager.RefreshOpenUIs"), 1u);
}

TEST_F(RanchBuildingsTest, TheFullAnswerRefreshesTheHudAndThenTheOpenWindowsAfterTheRecords) {
  using VantrelPuzzle::Network::ServerDataContainer;
  const auto id = VantrelPuzzle::Network::CallbackId::Make();
  M()->BuildingMapChageAction.Add(id, [this] { Mark("record"); });
  // The level is read inside the callback, so the trace proves that the record was already in
  // place when the HUD was told to refresh.
  ServerDataContainer::OnBuildingHudRefresh.Add(id, [this](int32_t building) {
    Mark("hud " + std::to_string(building) + ", level " + std::to_string(M()->GetBuildingLevel(kTownHall)));
  });
  ServerDataContainer::OnBuildingUIsRefresh.Add(id, [this] { Mark("windows"); });
  Frame();
  // Read after the frame has advanced and before the call, so the expected trace requires all
  // three marks to fall within this one frame.
  const int frame = Engine::Time::frameCount();
  const auto t = Utc(2026, 3, 14, 8, 0, 0);
  std::vector<PellowBase::BuildingData> datas{Record(kTownHall, 2, t, t)};
  VantrelPuzzle::Ranch::Testing::RecordedRefreshes().clear();
  M()->OverwriteBuildingData(&datas, nullptr, nullptr);
  // These two events are static and outlive the test, while their callbacks capture this test
  // object. They must be removed before it goes away.
  ServerDataContainer::OnBuildingHudRefresh.Remove(id);
  ServerDataContainer::OnBuildingUIsRefresh.Remove(id);
  EXPECT_EQ(trace, InFrame(frame, {"record", "hud 0, level 2", "windows"}));
  // The ranch's own refreshes, in the same order.
  EXPECT_EQ(VantrelPuzzle::Ranch::Testing::RecordedRefreshes(),
            (std::vector<std::string>{"BuildingHud.UpdateHudUI " + std::to_string(kTownHall),
                                      "BuildingManager.RefreshOpenUIs"}));
}

TEST_F(RanchBuildingsTest, SingleListNotifyBeforeTheFullAnswerCreatesTheMap) {
  const auto t = Utc(2026, 3, 14, 8, 0, 0);
  std::vector<PellowBase::BuildingData> datas{Record(kStation, 4, t, t)};
  // Nothing has built the map yet; the notify has to do so itself before it can store the
  // station's level.
  M()->OverwriteBuildingData(&datas);
  ASSERT_TRUE(M()->BuildingMap.has_value());
  EXPECT_EQ(M()->GetBuildingLevel(kStation), 4);
  // An empty notify only marks the map as initialised.
  Mirror* fresh = M();
  // This is the same mirror put back to its state before any building data, not a new one.
  fresh->BuildingMap.reset();
  fresh->IsInitedBuildingContainer = false;
  fresh->OverwriteBuildingData(nullptr);
  EXPECT_TRUE(fresh->IsInitedBuildingContainer);
  EXPECT_FALSE(fresh->BuildingMap.has_value());
}

TEST_F(RanchBuildingsTest, WorkSlotsAlwaysNumberFiveAndBadIndexesAreIgnored) {
  BuildingDataContainer& hall = Building(kTownHall);
  std::vector<std::optional<PellowBase::AssignData>> five{Slot(1), Slot(2), Slot(3), Slot(4), Slot(5)};
  hall.SetBuildingAssignData(&five);
  EXPECT_EQ(hall.GetAssignAmount(), 5);
  std::vector<std::optional<PellowBase::AssignData>> three{Slot(1), Slot(2), Slot(3)};
  // A list of the wrong length is not applied in part: the five slots remain but all are emptied,
  // so the count is 0 rather than 3 or the earlier 5.
  hall.SetBuildingAssignData(&three);
  ASSERT_EQ(hall.AssignCharacterDatas.size(), 5u);
  EXPECT_EQ(hall.GetAssignAmount(), 0);

  const auto a = Slot(42);
  // Slot numbers start at 1, so slot 3 is element 2 of the vector.
  hall.SetBuildingAssignData(3, &a);
  for (int32_t bad : {0, 6, -1}) hall.SetBuildingAssignData(bad, &a);
  EXPECT_EQ(ErrorsMentioning("outside 1-5"), 3u);
  EXPECT_EQ(hall.AssignCharacterDatas[2].AssignId, 42);
  EXPECT_EQ(hall.GetAssignAmount(), 1);
  // A null record empties the slot.
  hall.SetBuildingAssignData(3, nullptr);
  EXPECT_EQ(hall.GetAssignAmount(), 0);
}

TEST_F(RanchBuildingsTest, AssignedCharacterQueriesWalkTheTableOrder) {
  EXPECT_TRUE(M()->GetLockedCharacterIds().empty());  // no map yet
  M()->InitBuildingDataContainer();
  // Empty slots contribute their id of 0, so the set holds 0 as soon as a map exists.
  EXPECT_EQ(M()->GetLockedCharacterIds(), (std::set<int64_t>{0}));

  const auto a = Slot(77), b = Slot(88);
  M()->FindBuilding(kPub)->SetBuildingAssignData(1, &a);
  M()->FindBuilding(kStation)->SetBuildingAssignData(2, &a);  // the same character twice
  M()->FindBuilding(kStation)->SetBuildingAssignData(5, &b);

  EXPECT_EQ(M()->GetCheckAssignCharacter(77), PellowBase::BuildingType::Station);  // station precedes the pub
  EXPECT_EQ(M()->GetCheckAssignCharacter(5), PellowBase::BuildingType::None);
  auto ids = M()->GetBuildingAssignedCharacterIds();
  // Five entries per building in table order, empty slots included: the town hall is all zeros,
  // the station has 77 in slot 2 (index 6) and 88 in slot 5 (index 9), and the pub has 77 in slot
  // 1 (index 10).
  EXPECT_EQ(ids, (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 77, 0, 0, 88, 77, 0, 0, 0, 0}));
  // Unlike the list, the dictionary leaves out 0, and a character found twice keeps the first
  // building in table order.
  auto dic = M()->GetBuildingAssignedDic();
  EXPECT_EQ(dic.size(), 2u);
  EXPECT_EQ(dic.at(77), PellowBase::BuildingType::Station);
  EXPECT_EQ(dic.at(88), PellowBase::BuildingType::Station);
  EXPECT_EQ(M()->GetLockedCharacterIds(), (std::set<int64_t>{0, 77, 88}));
}

// ---- the show list, saved through the stand-in ----

class RanchShowListTest : public RanchBuildingsTest {
 protected:
  void SetUp() override {
    RanchBuildingsTest::SetUp();
    StartServer();
    ASSERT_TRUE(LoginThroughStandIn());
    // The stored rows below are keyed by user id, so they can't be written before the login has
    // supplied it.
    user = M()->UserId;
    // The stand-in keeps a show list of held mounts at a built building.
    server->Store().Put(VantrelPuzzle::StandIn::Stored::kBuildings, user, kTownHall, {1, 0, 0, 0, 0});
    for (int id : {1, 2, 3})
      server->Store().Put(VantrelPuzzle::StandIn::Stored::kMounts, user, id, {.amount = 1, .grade = 1});
    // The client side is set directly to match: characters 1, 2 and 3 at work and 1 and 2 on show,
    // which fills the limit of two.
    BuildingDataContainer& hall = Building(kTownHall);
    std::vector<std::optional<PellowBase::AssignData>> slots{Slot(1), Slot(2), Slot(3), Slot(0), Slot(0)};
    hall.SetBuildingAssignData(&slots);
    auto shown = Shown(kTownHall, {1, 2});
    hall.SetBuildingMarkCharacterData(&shown);
  }
  // Waits until no answer to a show list save is pending. It does not tell success from refusal,
  // and it also holds when nothing was sent.
  bool AnswerSettled() {
    return Pump([&] {
      return Session()->PendingCount(PellowShare::Packet::CGPacketId::GC_BuildingMarkCharacterAnsPacketId) == 0;
    });
  }
  size_t Saves() const { return server->ReceivedCount(static_cast<int>(CG::CGBuildingMarkCharacterReqPacket::kId)); }
  // The town hall's characters on show, as the stand-in keeps them.
  std::vector<int64_t> StoredShowList() const {
    auto row = server->Store().Get(VantrelPuzzle::StandIn::Stored::kShowing, user, kTownHall);
    return row ? row->characters : std::vector<int64_t>{};
  }
  int64_t user = 0;
};

TEST_F(RanchShowListTest, FullListOfCharactersAtWorkTakesNoOneAndSendsNothing) {
  BuildingDataContainer& hall = Building(kTownHall);
  // Characters 1 and 2 both still have slots, so neither is dropped and there is no room for 3.
  hall.AddAndSaveExposeCharacter(3);
  hall.AddAndSaveExposeCharacter(1);  // already on show
  // Lets a few frames pass, so that a save sent late would still be caught by the checks below.
  Frame(5);
  EXPECT_EQ(hall.ExposeCharacterIds, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(Session()->PendingCount(), 0u);
  EXPECT_EQ(Saves(), 0u);
}

TEST_F(RanchShowListTest, CharacterThatLeftItsSlotIsDroppedAndTheSaveIsAnsweredFromTheServerState) {
  BuildingDataContainer& hall = Building(kTownHall);
  hall.SetBuildingAssignData(2, nullptr);  // character 2 went home
  // Adding first drops listed characters without a slot: {1, 2} becomes {1}, which leaves room for
  // 3.
  hall.AddAndSaveExposeCharacter(3);
  EXPECT_EQ(hall.ExposeCharacterIds, (std::vector<int64_t>{1, 3}));  // the local change, until the answer
  ASSERT_TRUE(AnswerSettled());
  ASSERT_TRUE(server->WaitFor([&] { return Saves() == 1; }));
  EXPECT_EQ(hall.ExposeCharacterIds, (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(StoredShowList(), (std::vector<int64_t>{1, 3}));

  hall.RemoveAndSaveExposeCharacter(1);
  ASSERT_TRUE(AnswerSettled());
  EXPECT_EQ(hall.ExposeCharacterIds, (std::vector<int64_t>{3}));
  EXPECT_EQ(StoredShowList(), (std::vector<int64_t>{3}));
  // A lower bound, since the recorder is not cleared in this test and may hold earlier refreshes.
  EXPECT_GE(VantrelPuzzle::Ranch::Testing::RecordedRefreshCount("BuildingManager.RefreshOpenUIs"), 2u);
}

TEST_F(RanchShowListTest, RefusedSaveRestoresTheListAsItWasBeforeValidation) {
  // Must be set before the add below, so that its save is the one refused.
  server->SetErrorCode(static_cast<int>(CG::CGBuildingMarkCharacterReqPacket::kId),
                       std::make_unique<CG::GCBuildingMarkCharacterAnsPacket>(),
                       PellowBase::ContentsErrorCode::UNKNOWN);
  BuildingDataContainer& hall = Building(kTownHall);
  hall.SetBuildingAssignData(2, nullptr);
  VantrelPuzzle::Ranch::Testing::RecordedRefreshes().clear();
  hall.AddAndSaveExposeCharacter(3);
  EXPECT_EQ(hall.ExposeCharacterIds, (std::vector<int64_t>{1, 3}));
  ASSERT_TRUE(AnswerSettled());
  // The rollback returns to {1, 2}, not {1}: the copy dates from before character 2 was dropped,
  // even though that character no longer has a slot.
  EXPECT_EQ(hall.ExposeCharacterIds, (std::vector<int64_t>{1, 2}));
  // Exact because the recorder was cleared just before the add: the refused save causes a single
  // refresh of the open windows.
  EXPECT_EQ(VantrelPuzzle::Ranch::Testing::RecordedRefreshCount("BuildingManager.RefreshOpenUIs"), 1u);
  // A refused answer must release the lock held under its type name as well.
  EXPECT_EQ(LockCount(std::string(Engine::TypeName<CG::GCBuildingMarkCharacterAnsPacket>::Full())), 0);
}
