#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "network/GameSession.h"
#include "network/RequestOperationMirror.h"
#include "server/StoredRows.h"

using json = nlohmann::json;
namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;
namespace Stored = VantrelPuzzle::StandIn::Stored;

// The ranch rows of the stand-in's first after-login step, and the show-list save, end to end.
class RanchStandInTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    json ranch = json::array({{{"Id", 1}, {"BuildingId", 1}, {"Type", 1}}});
    json limits = json::array({{{"Id", 1}, {"BuildingId", 1}, {"RanchExposeCharacterCount", 3}}});
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingAssignLimitTable", Rows("datas", limits)},
              {"BuildingConfigTable", json{{"keyValues", {{"StationBaseMissionSlotCount", 4}}}}.dump()}});
    // Bound before the server starts and the login runs, so a packet that comes with the login
    // already finds its handler.
    M()->BindRanchSearchCommonPackets();
    StartServer();
    ASSERT_TRUE(LoginThroughStandIn());
    user = M()->UserId;
    // Zero is the field's initial value, so this proves that the login supplied an id before rows
    // are stored under it.
    ASSERT_GT(user, 0);
  }
  void TearDown() override {
    MirrorTest::TearDown();
    // The instance is shared by the whole process, so anything left in it would reach the next
    // test.
    VantrelPuzzle::Network::RequestOperationMirror::Instance().Reset();
  }
  // Sends one data request and pumps until its callback has run. The result tells only that an
  // answer came, nothing about its content, so callers check the mirror afterwards.
  bool RunStep(PellowBase::DataRequestStep step) {
    auto req = std::make_unique<CG::CGGameDataAfterLoginReqPacket>();
    req->Step = step;
    bool answered = false;
    Session()->SendPacket<CG::GCGameDataAfterLoginAnsPacket>(
        std::move(req), CGPacketId::GC_GameDataAfterLoginAnsPacketId,
        [&](CG::GCGameDataAfterLoginAnsPacket&) { answered = true; });
    return Pump([&] { return answered; });
  }
  int64_t Unix(Engine::DateTime t) const { return t.ToUnixSeconds(); }
  // The stand-in's rows keep milliseconds.
  int64_t UnixMs(Engine::DateTime t, int64_t seconds) const { return (Unix(t) + seconds) * 1000; }
  // Reads the server's side of the show list, to compare with the client's own. A missing row
  // reads as an empty list, so "never saved" and "saved empty" look alike here.
  std::vector<int64_t> Shown(int32_t building) const {
    auto row = server->Store().Get(Stored::kShowing, user, building);
    return row ? row->characters : std::vector<int64_t>{};
  }
  int64_t user = 0;
};

TEST_F(RanchStandInTest, FirstStepBringsTheStationAndForgeRowsAndTheirBadges) {
  const auto now = clock.Now();
  auto& store = server->Store();
  store.Put(Stored::kStationDay, user, 0, {.completeCount = 3, .resetTime = UnixMs(now, 7200)});
  // Both missions are complete and not yet received, but this one ended 60 s ago while the one in
  // slot 5 ends in 600 s. The reward badge expected below is therefore 1, not 2.
  store.Put(Stored::kMissions, user, 0,
            {.mission = 101,
             .complete = 1,
             .received = 0,
             .start = UnixMs(now, -600),
             .end = UnixMs(now, -60),
             .characters = {21, 22}});
  store.Put(Stored::kMissions, user, 5,
            {.mission = 102, .complete = 1, .received = 0, .start = 0, .end = UnixMs(now, 600), .characters = {23}});
  // The complete flag is 0 and only the end has passed, by one second, yet the craft badge must
  // show 1: the end time decides.
  store.Put(Stored::kCrafts, user, 77,
            {.recipe = 9, .start = 0, .end = UnixMs(now, -1), .complete = 0, .originEnd = UnixMs(now, -1)});

  ASSERT_TRUE(RunStep(PellowBase::DataRequestStep::Step1));
  EXPECT_EQ(M()->StationMissionCompleteCount, 3);
  EXPECT_EQ(M()->StationMissionResetTime.ToUnixSeconds(), Unix(now) + 7200);
  ASSERT_EQ(M()->StationMissionSlotData.size(), 6u);  // 4 from the config, grown for slot 5
  ASSERT_NE(M()->GetStationMissionSlot(0), nullptr);
  EXPECT_EQ(M()->GetStationMissionSlot(0)->MissionId, 101);
  // Slots 1 to 4 exist without a mission, and the getter gives null for such a slot.
  EXPECT_EQ(M()->GetStationMissionSlot(2), nullptr);
  // The set joins the characters of both missions, the one still running included.
  EXPECT_EQ(M()->StationMissionDispatchCharacters, (std::set<int64_t>{21, 22, 23}));
  EXPECT_EQ(AlarmCount(Alarm::기차역_임무_보상_받기_가능), 1);
  ASSERT_TRUE(M()->BuildingCraftDatas.has_value());
  ASSERT_EQ(M()->BuildingCraftDatas->size(), 1u);
  EXPECT_EQ(M()->BuildingCraftDatas->front().CraftId, 77);
  EXPECT_EQ(AlarmCount(Alarm::대장간_제작_완료), 1);
}

TEST_F(RanchStandInTest, ShowListSaveRoundTripsAndARefusalRestoresTheList) {
  // The stand-in keeps a show list of held mounts at a built building.
  server->Store().Put(Stored::kBuildings, user, 1, {1, 0, 0, 0, 0});
  for (int id : {10, 11, 12}) server->Store().Put(Stored::kMounts, user, id, {.amount = 1, .grade = 1});
  M()->InitBuildingDataContainer();
  auto* hall = M()->FindBuilding(1);
  std::vector<std::optional<PellowBase::AssignData>> slots(5);
  for (int i = 0; i < 5; ++i) {
    // Slot i holds mount 10 + i, so mounts 10 to 14 are assigned and the three used below are
    // among them.
    slots[static_cast<size_t>(i)].emplace();
    slots[static_cast<size_t>(i)]->AssignId = 10 + i;
  }
  hall->SetBuildingAssignData(&slots);
  // The save takes no callback, and two saves can be open at once, so this waits for the count of
  // open requests to reach zero.
  auto settled = [&] {
    return Pump([&] { return Session()->PendingCount(CGPacketId::GC_BuildingMarkCharacterAnsPacketId) == 0; });
  };

  hall->AddAndSaveExposeCharacter(10);
  hall->AddAndSaveExposeCharacter(11);
  ASSERT_TRUE(settled());
  EXPECT_EQ(hall->ExposeCharacterIds, (std::vector<int64_t>{10, 11}));
  EXPECT_EQ(Shown(1), (std::vector<int64_t>{10, 11}));

  // From here the server refuses the save. The client's list must fall back to {10, 11}, and the
  // store must not have taken 12.
  server->SetErrorCode(static_cast<int>(CG::CGBuildingMarkCharacterReqPacket::kId),
                       std::make_unique<CG::GCBuildingMarkCharacterAnsPacket>(),
                       PellowBase::ContentsErrorCode::UNKNOWN);
  hall->AddAndSaveExposeCharacter(12);
  ASSERT_TRUE(settled());
  EXPECT_EQ(hall->ExposeCharacterIds, (std::vector<int64_t>{10, 11}));
  EXPECT_EQ(Shown(1), (std::vector<int64_t>{10, 11}));
}

TEST_F(RanchStandInTest, PushedBuildingAndMissionNotifiesLandThroughTheSession) {
  auto all = std::make_unique<CG::GCBuildingDataAllAnsPacket>();
  PellowBase::BuildingData hall;
  hall.TableId = 1;
  hall.Level = 2;
  hall.LastUpdatedTime = clock.Now().AddSeconds(-120);
  hall.EndTime = clock.Now().AddSeconds(-60);  // a level-up waiting to be finished
  all->BuildingData.push_back(hall);
  PellowBase::BuildingData stranger = hall;
  // Building 42 has no table row. As a copy of hall it also has an elapsed level-up, so a badge
  // count of 1 shows that it was left out.
  stranger.TableId = 42;
  all->BuildingData.push_back(stranger);
  all->PubNextRewardTime = clock.Now().AddSeconds(-1);
  server->PushToGame(std::move(all));
  auto missions = std::make_unique<CG::GCSendSearchCaptureMissionDataNotifyPacket>();
  PellowBase::SearchCaptureMissionRewardTimeData reward;
  reward.SearchMapId = 3;
  reward.RewardSearchLevel = 2;
  missions->SearchCaptureMissionRewardTimeDataList = {reward, reward};
  server->PushToGame(std::move(missions));

  // Waits for the second packet only; the building checks below rely on packets being handled in
  // the order they were pushed.
  ASSERT_TRUE(Pump([&] { return M()->GetSearchCaptureMissionRewardData(3) != nullptr; }));
  EXPECT_EQ(M()->GetBuildingLevel(1), 2);
  EXPECT_EQ(AlarmCount(Alarm::건물_레벨업_시간_완료), 1);
  EXPECT_EQ(AlarmCount(Alarm::펍_야바위_가능), 1);
  EXPECT_TRUE(M()->CheckSearchCaptureMissonClear(3, 2));
}

TEST_F(RanchStandInTest, NotifiesNoClientCodeReactsToAreDecodedAndDroppedQuietly) {
  // Taken after the login, so that only errors caused by the pushes below count.
  const size_t errorsAtLogin = errors.size();
  auto effects = std::make_unique<CG::GCBuildingEffectValueListAnsPacket>();
  effects->BuildingEffectTypeValueMap[PellowBase::BuildingEffectType::ReduceDispatchRequireTime] = 150;
  server->PushToGame(std::move(effects));
  auto refreshed = std::make_unique<CG::GCRefreshMissionNotiPacket>();
  refreshed->MissionList.resize(2);
  server->PushToGame(std::move(refreshed));
  auto training = std::make_unique<CG::GCBuildingMountTrainingNotifyPacket>();
  training->MountTraining.resize(1);
  server->PushToGame(std::move(training));
  auto pub = std::make_unique<CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket>();
  pub->NextRewardTime = clock.Now().AddSeconds(-1);
  server->PushToGame(std::move(pub));  // arrives last: once it has landed, the others have too

  ASSERT_TRUE(Pump([&] { return AlarmCount(Alarm::펍_야바위_가능) == 1; }));
  EXPECT_TRUE(M()->MountTrainingDatas.empty());
  EXPECT_EQ(errors.size(), errorsAtLogin);
}
