#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "NetFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleStartRequests.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateBuilders.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/RequestOperationMirror.h"
#include "ranch/RanchRequests.h"
#include "ranch/building/ui/BuildingStationUI.h"
#include "ranch/building/ui/TimeReduceUI.h"
#include "ranch/testing/RanchRefreshRecorder.h"
#include "story/DialogueManager.h"

using namespace VantrelPuzzle;
using namespace VantrelPuzzle::Network;
using VantrelPuzzle::StandIn::StandInServer;
namespace CG = PellowShare::Packet::CGPacket;
using nlohmann::json;
using PellowBase::ContentsErrorCode;

namespace {

// What the mirror would hold, bound through the request operations' seam.
struct MirrorDouble {
  std::map<int32_t, PellowBase::SearchData> search;
  std::map<int32_t, PellowBase::BuildingData> buildings;
  // Slots 0 to 4 exist; an answer naming slot 7 or 255 therefore finds nothing.
  std::vector<PellowBase::MissionData> slots = std::vector<PellowBase::MissionData>(5);
  std::set<int64_t> dispatched;
  int32_t completeCount = 0;
  // Empty means the player has no total war record, which sends the start to the current season.
  std::optional<PellowBase::TotalWarInfoData> totalWar;
  PellowBase::TotalWarDifficult difficult = PellowBase::TotalWarDifficult::Normal;
  // Calls in the order they were made, for the entries whose order or mere occurrence matters.
  // ClearCalls does not touch this list.
  std::vector<std::string> calls;

  // The bound functions capture this object, so the mirror has to be reset before the double is
  // destroyed; the fixture's TearDown does that.
  void Bind() {
    auto& m = RequestOperationMirror::Instance();
    // A null result stands for an id that is not held, which the exploration case with map 4
    // relies on.
    m.GetSearchDataByMapId = [this](int32_t id) -> const PellowBase::SearchData* {
      auto it = search.find(id);
      return it == search.end() ? nullptr : &it->second;
    };
    // Hands out a mutable pointer, so the answer handler edits the stored building in place and no
    // call is recorded. Map nodes do not move, so the pointer survives later insertions.
    m.FindBuilding = [this](int32_t id) -> PellowBase::BuildingData* {
      auto it = buildings.find(id);
      return it == buildings.end() ? nullptr : &it->second;
    };
    m.ServerTimeSynchronize = [this] { calls.push_back("ServerTimeSynchronize"); };
    // The sign is checked before the cast, since a negative index would otherwise turn into a huge
    // unsigned one.
    m.StationMissionSlot = [this](int32_t i) -> const PellowBase::MissionData* {
      return i >= 0 && i < static_cast<int32_t>(slots.size()) ? &slots[static_cast<size_t>(i)] : nullptr;
    };
    // Null means the slot is left without a mission. It carries no slot index, so the double only
    // records the call and leaves the slots as they were.
    m.SetBuildingMissionData = [this](const PellowBase::MissionData* d, bool) {
      if (!d) {
        calls.push_back("SetBuildingMissionData null");
        return;
      }
      calls.push_back("SetBuildingMissionData " + std::to_string(d->MissionId));
      // The call is recorded before this bounds check, so a write to a slot outside the array
      // would still show in the list.
      if (d->SlotIndex < slots.size()) slots[d->SlotIndex] = *d;
    };
    m.SetStationMissionCompleteCount = [this](int32_t c) { completeCount = c; };
    m.AddStationMissionDispatchCharacters = [this](const std::set<int64_t>& ids) {
      dispatched.insert(ids.begin(), ids.end());
    };
    // Erasing an id that is not in the set does nothing, so releasing characters twice goes
    // unnoticed here.
    m.RemoveStationMissionDispatchCharacters = [this](const std::set<int64_t>& ids) {
      for (auto id : ids) dispatched.erase(id);
    };
    m.SetBuildingMissionCountEnd = [this](int32_t slot) {
      calls.push_back("SetBuildingMissionCountEnd " + std::to_string(slot));
    };
    // Points into the optional, so it holds only until the test resets or refills the record.
    m.TotalWarInfo = [this]() -> const PellowBase::TotalWarInfoData* { return totalWar ? &*totalWar : nullptr; };
    m.TotalWarDifficultForLocalSelect = [this] { return difficult; };
  }
};

// The station presentation the answers asked for, in order.
std::vector<std::string> stationCalls;

// The station window, recording the presentation the answers ask of it.
class RecordingStationUI : public Ranch::Building::UI::BuildingStationUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Testing, RecordingStationUI)
  ENGINE_COMPONENT(RecordingStationUI)
  void PlayRefreshAni(int slot) override {
    // The overrides only record and never call the base class, so no real animation or modal runs
    // in these tests.
    stationCalls.push_back("BuildingStationUI.PlayRefreshAni " + std::to_string(slot));
  }
  void PlayCompleteModal_Dispatch() override { stationCalls.push_back("BuildingStationUI.PlayCompleteModal_Dispatch"); }
  void PlayCompleteModal_Merchant() override { stationCalls.push_back("BuildingStationUI.PlayCompleteModal_Merchant"); }
};

// Window templates for the windows the answers look for.
Engine::GameObject* BuildWindow(const Engine::TemplateSpec& spec) {
  // OpenWindow puts the class name into the template's parameters and this picks the component
  // from it. A name not listed here yields an object without a window, and OpenWindow's wait then
  // fails.
  Engine::GameObject* go = Engine::GameObject::CreateUI(spec.address);
  const std::string cls = spec.params.value("class", "");
  // The recording subclass stands in where the base class was asked for, so looking the window up
  // by its base type must find it.
  if (cls == "BuildingStationUI") go->AddComponent<RecordingStationUI>();
  if (cls == "TimeReduceUI") go->AddComponent<Ranch::Building::UI::TimeReduceUI>();
  return go;
}

// Without characters the set stays empty, as in the follow-up missions of the end answers; the
// characters to release must then come from the slot's old mission.
PellowBase::MissionData Mission(uint8_t slot, int32_t missionId, std::set<int64_t> characters = {}) {
  PellowBase::MissionData m;
  m.SlotIndex = slot;
  m.MissionId = missionId;
  m.CharacterIdSet = std::move(characters);
  return m;
}

// Fixture with one connected GameSession. A test registers an answer, sends a request, calls
// Settle and then compares the mirror double, the recorded calls, the boxes, the toasts and the
// log.
class RequestOperationsTest : public NetFixture {
 protected:
  // The base SetUp goes first because it provides the server. The session connects last, when the
  // mirror, clocks and tables that answer handlers read are in place.
  void SetUp() override {
    NetFixture::SetUp();
    Engine::Assets::ResetForTests();
    ClearCalls();
    Ranch::Testing::InstallRanchRecorder({4});
    // Calls derives the started battle from this shared state, so a battle left by an earlier test
    // would count as started here.
    Battle::BattleInfo::Instance() = Battle::BattleInfo();
    // Both clocks read the member, so a test moves time just by assigning now.
    Engine::DateTime::SetClocks([this] { return now; }, [this] { return now; });
    GameTime::ResetForTests();
    RequestOperationMirror::Instance().Reset();
    mirror.Bind();

    auto* tablesObject = Engine::GameObject::Create("DataTable");
    tables = tablesObject->AddComponent<Data::DataTable>();
    tables->buildingMissionTable = std::make_shared<Data::BuildingMissionTable>();
    // Missions 11, 12 and 13 have one type each: dispatch, item merchant and character merchant in
    // the cases below. Ids 98 and 99 must stay out of this table, as a test uses them as unknown
    // missions.
    tables->buildingMissionTable->Load(json{{"datas", json::array({{{"Id", 11}, {"MissionType", 1}},
                                                                   {{"Id", 12}, {"MissionType", 2}},
                                                                   {{"Id", 13}, {"MissionType", 3}}})}},
                                       "BuildingMissionTable");
    tables->searchGroupTable = std::make_shared<Data::SearchGroupTable>();
    // Group 70 is the only row. Its enemy 900 and mount 55 reappear in the expected battle, while
    // group 999 is left out for the failing look-up.
    tables->searchGroupTable->Load(
        json{{"datas", json::array({{{"Id", 70}, {"MapId", 3}, {"EnemyId", 900}, {"RewardMountId", 55}}})}},
        "SearchGroupTable");
    // The end date also fills both reward times, so a row has no reward period after the season.
    auto season = [](int id, int season, const char* start, const char* end, int group) {
      return json{{"Id", id},
                  {"SeasonId", season},
                  {"StartTime", start},
                  {"EndTime", end},
                  {"StartRewardTime", end},
                  {"EndRewardTime", end},
                  {"BattleGroupId", group}};
    };
    tables->totalWarSeasonTable = std::make_shared<Data::TotalWarSeasonTable>();
    // The fixture's clock, 5 January 2030, falls within season 7, while season 9 ended a year
    // earlier. A battle from season 9 can therefore only come from the player's record, not from
    // the date.
    tables->totalWarSeasonTable->Load(json{{"datas", json::array({season(1, 7, "2030-01-01", "2030-01-10", 1),
                                                                  season(2, 9, "2029-01-01", "2029-01-10", 2)})}},
                                      "TotalWarSeasonTable");
    tables->totalWarBattleTable = std::make_shared<Data::TotalWarBattleTable>();
    // Group 1 offers Normal and VeryHard, group 2 only Normal. The three row ids differ, so the id
    // of the started battle tells which season and difficulty were picked.
    tables->totalWarBattleTable->Load(
        json{{"datas", json::array({{{"Id", 1}, {"BattleGroupId", 1}, {"Difficult", 1}},
                                    {{"Id", 2}, {"BattleGroupId", 1}, {"Difficult", 3}},
                                    {{"Id", 5}, {"BattleGroupId", 2}, {"Difficult", 1}}})}},
        "TotalWarBattleTable");

    session = std::make_unique<GameSession>();
    awaited = session.get();
    session->OnShowDisconnectInfo = [] {};
    ASSERT_TRUE(session->ConnectToServer("127.0.0.1", server->GamePort()));
    // A TCP connect can complete before the server accepts, so wait until the server counts the
    // connection; a packet pushed from the server needs it to exist.
    ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  }
  void TearDown() override {
    // This is a raw pointer to the session, so it is cleared before the session is freed.
    awaited = nullptr;
    session.reset();
    // The mirror's functions and the clocks capture the fixture or its members, so they must be
    // dropped before the fixture goes away.
    RequestOperationMirror::Instance().Reset();
    Engine::DateTime::SetClocks({}, {});
    GameTime::ResetForTests();
    NetFixture::TearDown();
    Engine::Assets::ResetForTests();
  }

  // Opens a window of type T and returns it. The short type name serves as catalog address and as
  // the class parameter BuildWindow reads, so both must agree for T to be found. The window need
  // not exist when Show returns, hence the wait. If it never appears the result is null, which
  // callers assert against.
  template <class T>
  T* OpenWindow() {
    Engine::TemplateBuilders::Register("NetTestWindow", &BuildWindow);
    const std::string& cls = Engine::TypeName<T>::Short();
    Engine::CatalogEntry e;
    e.address = cls;
    e.type = Engine::AssetType::Template;
    e.kind = "NetTestWindow";
    e.params = {{"class", cls}};
    Engine::AssetCatalog::Register(e);
    // The UI manager used below comes with the canvas, and a test that already has one keeps it.
    if (!Drovane::UIManager::IsAssigned()) Drovane::UICanvasTemplate::Build({});
    Drovane::UIManager::Instance()->Show<T>();
    EXPECT_TRUE(StepUntil([] { return Drovane::UIManager::Instance()->GetUI<T>() != nullptr; }));
    return Drovane::UIManager::Instance()->GetUI<T>();
  }

  // Answers one request id with what `make` builds from the request.
  template <class Req, class F>
  void Answer(int requestId, F make) {
    // The cast is unchecked, so Req must be the request type that belongs to requestId. The
    // callable is copied, but whatever it captures by reference must live until the answer has
    // been made.
    server->SetAnswer(requestId, [make](const PellowBase::PacketBase& req) {
      std::vector<StandInServer::PacketPtr> out;
      out.push_back(make(static_cast<const Req&>(req)));
      return out;
    });
  }
  // Frames until no request is pending.
  void Settle() {
    // Requests that are refused or whose handler fails must also leave the pending count, or this
    // times out. A fatal failure here returns only from Settle, so the test still runs its own
    // checks.
    ASSERT_TRUE(StepUntil([&] { return session->PendingCount() == 0; }, [&] { session->Update(); }));
  }
  static void ClearCalls() {
    stationCalls.clear();
    Ranch::Testing::RecordedRefreshes().clear();
  }
  // The station's and the ranch's recorded presentation, and the battle the
  // start requests set up ("search ..." or "total war ...").
  static size_t Calls(const std::string& call) {
    // Adds up three sources whose texts do not overlap. The battle term is a bool and adds at most
    // 1, so it cannot show a battle being started twice.
    return static_cast<size_t>(std::count(stationCalls.begin(), stationCalls.end(), call)) +
           Ranch::Testing::RecordedRefreshCount(call) + (StartedBattle() == call);
  }
  // Reads state rather than a list of calls, so a battle stays reported until BattleInfo is
  // assigned afresh; ClearCalls does not remove it.
  static std::string StartedBattle() {
    const auto& info = Battle::BattleInfo::Instance();
    switch (info.battleMode) {
      case Puzzle::BattleModeType::MountCapture:
        return "search monster " + std::to_string(info.monsterId) + " map " + std::to_string(info.searchMapID) +
               " level " + std::to_string(info.searchLevel) + " spot " + std::to_string(info.selectedSeachIndex);
      case Puzzle::BattleModeType::TotalWar:
        // A missing battle row is printed as id 0 instead of being dereferenced.
        return "total war " + std::to_string(info.TotalWarBattleData ? info.TotalWarBattleData->Id : 0) + " boss HP " +
               std::to_string(info.totalWarRemainBossHP);
      default:
        return "";
    }
  }

  // Noon on a day inside season 7; the total war test assigns other dates.
  Engine::DateTime now{2030, 1, 5, 12, 0, 0};
  MirrorDouble mirror;
  Data::DataTable* tables = nullptr;
  std::unique_ptr<GameSession> session;
};

// The request names slot 1 in every case, and the answer decides which slot is touched. Slots 7
// and 255 lie beyond the five that exist and must leave the state alone.
TEST_F(RequestOperationsTest, StationMissionEndReleasesTheSlotAndSkipsAnIndexOutsideTheSlots) {
  struct Case {
    const char* name;
    uint8_t slot;
    std::optional<PellowBase::MissionData> next;
    std::string trigger;  // empty: none
    bool applied;
  };
  const std::vector<Case> cases = {
      {"dispatch follows", 1, Mission(1, 11), "기차역_파견_완료", true},
      {"item merchant follows", 1, Mission(1, 12), "기차역_거래_완료", true},
      {"character merchant follows", 1, Mission(1, 13), "기차역_거래_완료", true},
      {"no mission follows", 1, std::nullopt, "", true},
      {"slot outside the array", 7, Mission(7, 11), "", false},
      {"slot far outside", 255, std::nullopt, "", false},
  };
  auto* station = OpenWindow<Ranch::Building::UI::BuildingStationUI>();
  ASSERT_NE(station, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCalls();
    mirror.calls.clear();
    // Slot 1 holds characters 501 and 502. The extra id 900 belongs to no mission here and must
    // survive the release.
    mirror.slots[1] = Mission(1, 11, {501, 502});
    mirror.dispatched = {501, 502, 900};
    // The trigger list is not cleared between cases, so growth is measured from this count.
    const auto trigger = Story::DialogueManager::Instance()->Triggers().size();
    // The request names slot 1; the answer names the case's slot.
    Answer<CG::CGEndMissionReqPacket>(static_cast<int>(CG::CGEndMissionReqPacket::kId),
                                      [&c](const CG::CGEndMissionReqPacket&) {
                                        auto ans = std::make_unique<CG::GCEndMissionAnsPacket>();
                                        ans->SlotIndex = c.slot;
                                        ans->NewMissionData = c.next;
                                        PellowBase::SimpleRewardItem reward;
                                        reward.ItemAmount = 5;
                                        reward.ItemTableId = 3001;
                                        ans->RewardInfoList.push_back(reward);
                                        return ans;
                                      });
    Ranch::RanchRequests::ReqEndStationMission(*session, 1);
    // The lock is keyed by the answer's type name and taken as soon as the request is sent. It
    // must be gone after the answer, even when the answer is skipped, or input would stay blocked.
    EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCEndMissionAnsPacket"), 1);
    Settle();
    EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCEndMissionAnsPacket"), 0);
    const auto& triggers = Story::DialogueManager::Instance()->Triggers();
    if (!c.applied) {
      EXPECT_TRUE(LogsContain("mission end names slot " + std::to_string(c.slot)));
      // With a bad index nothing is released, not even the characters of slot 1, which the request
      // named.
      EXPECT_EQ(mirror.dispatched, (std::set<int64_t>{501, 502, 900}));
      EXPECT_TRUE(mirror.calls.empty());
      EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 0u);
      EXPECT_EQ(triggers.size(), trigger);
      continue;
    }
    // {501, 502, 900} without the slot's {501, 502} leaves {900}. The answer's own mission has no
    // characters, so the handler must read the old slot before overwriting it.
    EXPECT_EQ(mirror.dispatched, (std::set<int64_t>{900}));
    EXPECT_TRUE(LogsContain("ui: reward window with 1 rewards"));
    EXPECT_EQ(Calls("BuildingStationUI.PlayRefreshAni 1"), 1u);
    if (c.next) {
      EXPECT_EQ(mirror.calls, std::vector<std::string>{"SetBuildingMissionData " + std::to_string(c.next->MissionId)});
      EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 1u);
      // Exactly one trigger is added. Mission 11 gives the dispatch text, while 12 and 13 share
      // the trade text.
      ASSERT_EQ(triggers.size(), trigger + 1);
      EXPECT_EQ(triggers.back(), c.trigger);
    } else {
      // Without a follow-up the mission is cleared first and the slot's count is ended second; the
      // comparison fixes that order. This path refreshes the open windows twice, against once when
      // a mission follows.
      EXPECT_EQ(mirror.calls,
                (std::vector<std::string>{"SetBuildingMissionData null", "SetBuildingMissionCountEnd 1"}));
      EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 2u);
      EXPECT_EQ(triggers.size(), trigger);
    }
  }
}

// Sends the request three times: for a building the mirror holds, for one it does not, and for one
// the server refuses.
TEST_F(RequestOperationsTest, TimeReductionUpdatesTheBuildingAndSkipsAnUnknownOne) {
  PellowBase::BuildingData farm;
  farm.TableId = 4;
  farm.Level = 2;
  // Level 2 here and 3 in the answer, so the update is visible.
  mirror.buildings[4] = farm;
  auto* window = OpenWindow<Ranch::Building::UI::TimeReduceUI>();
  ASSERT_NE(window, nullptr);
  const Engine::DateTime last{2030, 1, 5, 10, 0, 0};
  const Engine::DateTime origin{2030, 1, 5, 14, 0, 0};
  const Engine::DateTime end{2030, 1, 5, 13, 0, 0};
  const Engine::DateTime serverNow{2030, 1, 5, 12, 30, 0};
  std::vector<CG::CGBuildingReduceEndTimeReqPacket> requests;
  Answer<CG::CGBuildingReduceEndTimeReqPacket>(static_cast<int>(CG::CGBuildingReduceEndTimeReqPacket::kId),
                                               [&](const CG::CGBuildingReduceEndTimeReqPacket& req) {
                                                 requests.push_back(req);
                                                 auto ans = std::make_unique<CG::GCBuildingReduceEndTimeAnsPacket>();
                                                 ans->BuildingTableId = req.BuildingTableId;
                                                 ans->Level = 3;
                                                 ans->LastUpdatedTime = last;
                                                 ans->Endtime = end;
                                                 ans->OriginEndTime = origin;
                                                 ans->ServerNowTime = serverNow;
                                                 return ans;
                                               });

  Ranch::RanchRequests::ReqBuildingReduceEndTimeReqPacket(*session, 4, 2101);
  Settle();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].ItemTableId, 2101);
  const auto& b = mirror.buildings[4];
  EXPECT_EQ(b.Level, 3);
  EXPECT_EQ(b.LastUpdatedTime, last);
  EXPECT_EQ(b.EndTime, end);
  EXPECT_EQ(b.OriginEndTime, origin);
  // The fixture's clock says 12:00 and the answer 12:30, so this value can only come from the
  // answer.
  EXPECT_EQ(GameTime::UtcNow(), serverNow);
  // The end moved from 14:00 to 13:00, so the start moves by the same hour, from 10:00 to 9:00.
  // The window keeps showing a span of four hours.
  EXPECT_EQ(window->Start(), (Engine::DateTime{2030, 1, 5, 9, 0, 0}));  // last + (end - origin)
  EXPECT_EQ(window->End(), end);
  EXPECT_EQ(Calls("BuildingHud.UpdateHudUI 4"), 1u);
  EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 1u);
  EXPECT_EQ(toasts, std::vector<std::string>{"Ranch/TimeReduceCompleted"});

  // An answer naming a building the mirror does not hold changes nothing else.
  ClearCalls();
  Ranch::RanchRequests::ReqBuildingReduceEndTimeReqPacket(*session, 99, 2101);
  Settle();
  EXPECT_TRUE(LogsContain("time reduction names building 99"));
  // Uses count because operator[] would insert building 99 and spoil the check.
  EXPECT_EQ(mirror.buildings.count(99), 0u);
  EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 0u);
  // Toasts are not cleared in between, so the single one is still that of the first request.
  EXPECT_EQ(toasts.size(), 1u);

  // A refusal resynchronises the clock instead.
  server->SetErrorCode(static_cast<int>(CG::CGBuildingReduceEndTimeReqPacket::kId),
                       std::make_unique<CG::GCBuildingReduceEndTimeAnsPacket>(),
                       ContentsErrorCode::EXPIRED_SEARCH_TIME);
  Ranch::RanchRequests::ReqBuildingReduceEndTimeReqPacket(*session, 4, 2101);
  Settle();
  // The list holds just this entry because the earlier update wrote through the building pointer,
  // which records nothing.
  EXPECT_EQ(mirror.calls, std::vector<std::string>{"ServerTimeSynchronize"});
  EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCBuildingReduceEndTimeAnsPacket"), 0);
}

// Walks the station requests through one window in sequence. Later steps build on the state left
// by earlier ones, so the places where the calls are cleared matter.
TEST_F(RequestOperationsTest, StationMissionStartRefreshAndTimeReduce) {
  auto* station = OpenWindow<Ranch::Building::UI::BuildingStationUI>();
  ASSERT_NE(station, nullptr);
  std::vector<std::set<int64_t>> sentCharacters;
  // Captured by reference, so flipping it later changes what the same registered answer returns.
  bool withMission = true;
  Answer<CG::CGStartMissionReqPacket>(
      static_cast<int>(CG::CGStartMissionReqPacket::kId), [&](const CG::CGStartMissionReqPacket& req) {
        sentCharacters.push_back(req.CharacterSet);
        auto ans = std::make_unique<CG::GCStartMissionAnsPacket>();
        // Slot 2 gets dispatch mission 11 and any other slot merchant mission 12, so the slot
        // picks which completion modal is expected.
        if (withMission) ans->MissionData = Mission(req.SlotIndex, req.SlotIndex == 2 ? 11 : 12, req.CharacterSet);
        ans->CharacterSet = req.CharacterSet;
        ans->MissionCompleteCount = 4;
        return ans;
      });
  Ranch::RanchRequests::ReqStartStationMission(*session, 2, {7, 8});
  Settle();
  EXPECT_EQ(sentCharacters, (std::vector<std::set<int64_t>>{{7, 8}}));
  EXPECT_EQ(mirror.slots[2].MissionId, 11);
  EXPECT_EQ(mirror.completeCount, 4);
  EXPECT_EQ(mirror.dispatched, (std::set<int64_t>{7, 8}));
  EXPECT_EQ(Calls("BuildingStationUI.PlayRefreshAni 2"), 1u);
  EXPECT_EQ(Calls("BuildingStationUI.PlayCompleteModal_Dispatch"), 1u);
  // Slot 3 receives mission 12, which must lead to the merchant modal instead of the dispatch one.
  Ranch::RanchRequests::ReqStartStationMission(*session, 3, {9});
  Settle();
  EXPECT_EQ(Calls("BuildingStationUI.PlayCompleteModal_Merchant"), 1u);

  // An answer without a mission changes nothing.
  withMission = false;
  mirror.calls.clear();
  ClearCalls();
  Ranch::RanchRequests::ReqStartStationMission(*session, 4, {10});
  Settle();
  EXPECT_TRUE(mirror.calls.empty());
  // The answer still lists character 10, so the dispatch must depend on a mission being present
  // and not on the character set alone.
  EXPECT_EQ(mirror.dispatched.count(10), 0u);
  EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 0u);

  Answer<CG::CGRefreshMissionReqPacket>(static_cast<int>(CG::CGRefreshMissionReqPacket::kId),
                                        [](const CG::CGRefreshMissionReqPacket& req) {
                                          auto ans = std::make_unique<CG::GCRefreshMissionAnsPacket>();
                                          ans->SlotIndex = req.SlotIndex;
                                          ans->MissionData = Mission(req.SlotIndex, 13);
                                          return ans;
                                        });
  Ranch::RanchRequests::ReqRefreshStationMission(*session, 0);
  Settle();
  EXPECT_EQ(mirror.slots[0].MissionId, 13);
  // Counts from the ClearCalls before the answer without a mission, which added no refresh of its
  // own.
  EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 1u);
  EXPECT_EQ(Calls("BuildingStationUI.PlayRefreshAni 0"), 1u);
  // The short lock keeps the refresh animation from being cut by a tap.
  EXPECT_TRUE(Drovane::UIInputLockManager::IsLock());

  Answer<CG::CGMissionReduceEndTimeReqPacket>(static_cast<int>(CG::CGMissionReduceEndTimeReqPacket::kId),
                                              [](const CG::CGMissionReduceEndTimeReqPacket& req) {
                                                auto ans = std::make_unique<CG::GCMissionReduceEndTimeAnsPacket>();
                                                // Adding slot and item makes one number prove that
                                                // both fields arrived: 1 + 2 = 3.
                                                ans->SlotIndex = static_cast<uint8_t>(req.SlotIndex + req.ItemTableId);
                                                return ans;
                                              });
  std::vector<int> reduced;
  // Called on the session directly with a callback, so the answer comes back to the test.
  session->ReqTimeReduceStationMission(
      1, 2, [&](CG::GCMissionReduceEndTimeAnsPacket& ans) { reduced.push_back(ans.SlotIndex); });
  Settle();
  EXPECT_EQ(reduced, std::vector<int>{3});
}

// A mission the table does not hold fails its type look-up with the table's
// error: what the answer had applied before it stays, the rest is not run.
TEST_F(RequestOperationsTest, AStationAnswerNamingAnUnknownMissionFailsItsTypeLookUp) {
  auto* station = OpenWindow<Ranch::Building::UI::BuildingStationUI>();
  ASSERT_NE(station, nullptr);
  Answer<CG::CGStartMissionReqPacket>(static_cast<int>(CG::CGStartMissionReqPacket::kId),
                                      [](const CG::CGStartMissionReqPacket& req) {
                                        auto ans = std::make_unique<CG::GCStartMissionAnsPacket>();
                                        // Mission 99 is not in the table, while the slot index is
                                        // valid, so only the type look-up can fail.
                                        ans->MissionData = Mission(req.SlotIndex, 99, req.CharacterSet);
                                        ans->CharacterSet = req.CharacterSet;
                                        return ans;
                                      });
  Ranch::RanchRequests::ReqStartStationMission(*session, 2, {7});
  Settle();
  // The slot is written and the refresh animation played before the look-up; only the modal, which
  // needs the type, is missing.
  EXPECT_EQ(mirror.slots[2].MissionId, 99);
  EXPECT_EQ(Calls("BuildingStationUI.PlayRefreshAni 2"), 1u);
  EXPECT_EQ(Calls("BuildingStationUI.PlayCompleteModal_Dispatch"), 0u);
  EXPECT_EQ(Calls("BuildingStationUI.PlayCompleteModal_Merchant"), 0u);
  // The failure ends up as a log line and not as an exception out of Settle, and the request still
  // stops pending.
  EXPECT_TRUE(LogsContain("The given key '99' was not present in the dictionary."));

  ClearCalls();
  mirror.slots[1] = Mission(1, 11, {501});
  const auto triggers = Story::DialogueManager::Instance()->Triggers().size();
  Answer<CG::CGEndMissionReqPacket>(static_cast<int>(CG::CGEndMissionReqPacket::kId),
                                    [](const CG::CGEndMissionReqPacket& req) {
                                      auto ans = std::make_unique<CG::GCEndMissionAnsPacket>();
                                      ans->SlotIndex = req.SlotIndex;
                                      ans->NewMissionData = Mission(req.SlotIndex, 98);
                                      return ans;
                                    });
  Ranch::RanchRequests::ReqEndStationMission(*session, 1);
  Settle();
  EXPECT_EQ(mirror.slots[1].MissionId, 98);
  EXPECT_EQ(Story::DialogueManager::Instance()->Triggers().size(), triggers);
  // When a mission ends, the type look-up comes before the animation, the reverse of a mission
  // start. The slot is already overwritten, but neither the trigger nor the animation follows.
  EXPECT_EQ(Calls("BuildingStationUI.PlayRefreshAni 1"), 0u);
  EXPECT_TRUE(LogsContain("The given key '98' was not present in the dictionary."));
}

// Covers success, two error codes from the server and three gaps in the client's own data.
// Whatever the outcome, the callback must run exactly once and the lock must be released.
TEST_F(RequestOperationsTest, ExplorationBattleStartReportsEachOutcome) {
  PellowBase::SearchData area;
  area.SearchMapId = 3;
  area.SearchLevel = 6;
  area.ClearList.resize(2);
  area.ClearList[0].SpotIndex = 0;
  area.ClearList[0].SearchGroupId = 999;  // not in the table
  area.ClearList[1].SpotIndex = 1;
  // Spot 1 leads to group 70, the one group the table holds, so it is the only spot that can start
  // a battle.
  area.ClearList[1].SearchGroupId = 70;
  mirror.search[3] = area;
  struct Case {
    const char* name;
    int map;
    uint8_t spot;
    ContentsErrorCode code;
    std::vector<bool> results;
    std::vector<std::string> boxes;
    bool started;
  };
  const std::vector<Case> cases = {
      {"started", 3, 1, ContentsErrorCode::SUCCESS, {true}, {}, true},
      {"search time expired",
       3,
       1,
       ContentsErrorCode::EXPIRED_SEARCH_TIME,
       {false},
       {"Battle/SearchTimeExpire"},
       false},
      {"inventory full",
       3,
       1,
       ContentsErrorCode::MAX_STACK_ITEM,
       {false},
       {"SystemInfo/MaxStack_Inventory", "MAX_STACK_ITEM"},
       false},
      // Each refusal answers false, so the caller's start flag clears.
      {"no search data", 4, 1, ContentsErrorCode::SUCCESS, {false}, {}, false},
      {"unknown search group", 3, 0, ContentsErrorCode::SUCCESS, {false}, {}, false},
      {"no such spot", 3, 9, ContentsErrorCode::SUCCESS, {false}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh BattleInfo the battle of the first case would still be reported in the
    // refused ones.
    Battle::BattleInfo::Instance() = Battle::BattleInfo();
    boxes.clear();
    std::vector<std::string> sent;
    Answer<CG::CGStartSearchReqPacket>(
        static_cast<int>(CG::CGStartSearchReqPacket::kId), [&c, &sent](const CG::CGStartSearchReqPacket& req) {
          sent.push_back("hero " + std::to_string(req.HeroId) + (req.Continue ? " continue" : " new"));
          auto ans = std::make_unique<CG::GCStartSearchAnsPacket>();
          // The error code is written into the answer itself, so this one builder serves both the
          // accepted and the refused cases.
          ans->ErrorCode = c.code;
          ans->SearchMapId = req.SearchMapId;
          ans->Index = req.Index;
          ans->HeroId = req.HeroId;
          ans->Continue = req.Continue;
          return ans;
        });
    std::vector<bool> results;
    Battle::BattleStartRequests::StartBattleSearchMode(*session, c.map, c.spot, 21, true,
                                                       [&](bool ok) { results.push_back(ok); });
    Settle();
    EXPECT_EQ(results, c.results);
    // Holds for every case, so missing client data does not stop the request. The refusal comes
    // only when the answer is handled.
    EXPECT_EQ(sent, std::vector<std::string>{"hero 21 continue"});
    std::vector<std::string> texts;
    for (auto& b : boxes) texts.push_back(b.text);
    // The order counts too: a full inventory shows its message first and the error name second.
    EXPECT_EQ(texts, c.boxes);
    // Joins three sources: monster 900 from the group's table row, level 6 from the mirror's
    // search data, and map and spot from the request.
    EXPECT_EQ(Calls("search monster 900 map 3 level 6 spot 1"), c.started ? 1u : 0u);
    if (c.started) {
      // The group's reward mount, for the capture-mission record; the capture field stays unwritten.
      EXPECT_EQ(Battle::BattleInfo::Instance().searchMountId, 55);
      EXPECT_EQ(Battle::BattleInfo::Instance().captureRewardMountID, 0);
    }
    EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCStartSearchAnsPacket"), 0);
  }
}

// The season comes from the player's record if there is one, else from the clock. Season and
// difficulty then select the battle row.
TEST_F(RequestOperationsTest, TotalWarStartTakesTheRecordsSeasonOrTheCurrentOne) {
  struct Case {
    const char* name;
    std::optional<int32_t> recordSeason;
    PellowBase::TotalWarDifficult difficult;
    Engine::DateTime now;
    std::string started;  // the recorded call, or empty
    std::string logged;
  };
  // In the first case season 9 leads to group 2, whose Normal row is 5; it starts although that
  // season is over by the clock. In the second the date gives season 7, group 1, whose VeryHard
  // row is 2. Hard fails with season 9 because group 2 has only Normal.
  const std::vector<Case> cases = {
      {"record's season", 9, PellowBase::TotalWarDifficult::Normal, {2030, 1, 5}, "total war 5 boss HP 777", ""},
      {"current season",
       std::nullopt,
       PellowBase::TotalWarDifficult::VeryHard,
       {2030, 1, 5},
       "total war 2 boss HP 777",
       ""},
      {"no current season",
       std::nullopt,
       PellowBase::TotalWarDifficult::Normal,
       {2035, 1, 5},
       "",
       "CGStartTotalWarReqPacket Fail 1."},
      {"difficulty not in the group",
       9,
       PellowBase::TotalWarDifficult::Hard,
       {2030, 1, 5},
       "",
       "has no difficulty Hard"},
      {"record names an unknown season", 4, PellowBase::TotalWarDifficult::Normal, {2030, 1, 5}, "", "잘못된 ID : 4"},
  };
  int32_t sentPower = 0;
  Answer<CG::CGStartTotalWarReqPacket>(static_cast<int>(CG::CGStartTotalWarReqPacket::kId),
                                       [&](const CG::CGStartTotalWarReqPacket& req) {
                                         sentPower = req.TotalCombatPower;
                                         auto ans = std::make_unique<CG::GCStartTotalWarAnsPacket>();
                                         ans->BossHp = 777;
                                         ans->HeroId = req.HeroId;
                                         ans->StartTime = Engine::DateTime{2030, 1, 5, 11, 0, 0};
                                         return ans;
                                       });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Battle::BattleInfo::Instance() = Battle::BattleInfo();
    // In 2035 no season in the table covers the date, so without a record there is nothing to
    // start.
    now = c.now;
    mirror.totalWar.reset();
    if (c.recordSeason) {
      mirror.totalWar.emplace();
      mirror.totalWar->SeasonId = *c.recordSeason;
    }
    mirror.difficult = c.difficult;
    // The argument is Normal in every round, yet the VeryHard case starts row 2. The row is thus
    // chosen by the mirror's locally selected difficulty.
    Battle::BattleStartRequests::StartTotalWarBattle(*session, PellowBase::TotalWarDifficult::Normal, 21);
    Settle();
    EXPECT_EQ(sentPower, 1000);
    // Checked for the failing cases as well, so the start time is stored even if no battle row can
    // be found.
    EXPECT_EQ(Battle::BattleInfo::Instance().battleStartTime, (Engine::DateTime{2030, 1, 5, 11, 0, 0}));
    if (c.started.empty()) {
      EXPECT_EQ(StartedBattle(), "");
      EXPECT_TRUE(LogsContain(c.logged));
    } else {
      // Boss HP 777 comes from the answer and the battle id from the tables, so both must reach
      // BattleInfo.
      EXPECT_EQ(Calls(c.started), 1u);
    }
    EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCStartTotalWarAnsPacket"), 0);
  }
}

TEST_F(RequestOperationsTest, AnUnboundMirrorEntryStopsTheStepWithALogLine) {
  // Undoes the binding made in SetUp, so the handler meets a mirror entry that nobody supplied.
  RequestOperationMirror::Instance().Reset();
  Answer<CG::CGEndMissionReqPacket>(static_cast<int>(CG::CGEndMissionReqPacket::kId),
                                    [](const CG::CGEndMissionReqPacket& req) {
                                      auto ans = std::make_unique<CG::GCEndMissionAnsPacket>();
                                      ans->SlotIndex = req.SlotIndex;
                                      return ans;
                                    });
  Ranch::RanchRequests::ReqEndStationMission(*session, 0);
  Settle();
  EXPECT_TRUE(LogsContain("mirror has no StationMissionSlot; mission end skipped"));
  EXPECT_EQ(Calls("BuildingManager.RefreshOpenUIs"), 0u);
  // Skipping the step must still release the input lock.
  EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCEndMissionAnsPacket"), 0);
}

TEST_F(RequestOperationsTest, ReturnToMainShowsItsToastOnceTheControllerBoundIt) {
  // The session alone shows no toast; the controller has to exist before the notice arrives.
  Engine::GameObject::Create("Network")->AddComponent<NetworkController>();
  auto notice = std::make_unique<CG::GCReturnToMainPacket>();
  notice->Reason = PellowBase::ReturnToMainReason::KICK;
  server->PushToGame(std::move(notice));
  // The notice answers no request, so the pending count is zero from the start and Settle would
  // return at once. The wait is for the toast instead.
  ASSERT_TRUE(StepUntil([&] { return !toasts.empty(); }, [&] { session->Update(); }));
  EXPECT_EQ(toasts, std::vector<std::string>{"ReturnToMain : KICK"});
}

}  // namespace
