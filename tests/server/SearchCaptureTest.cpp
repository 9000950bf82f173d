// A search battle's road on the stand-in over loopback: the new account's
// search, the start, the capture's start, attempts, retries, the release and
// the end, each refused out of order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/AccountSeeds.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Drives the in-process server with real packets over a loopback link, then checks both what it
// answers and what it left in its store. Each helper below sends one request and waits for its
// answer. A battle goes from start to capture start, then throws with a retry after each miss, and
// closes by a catch, an end or a deletion. The battle in progress is one stored row per account,
// and that row decides which request is accepted next. A forced outcome replaces the tables'
// chance where a test needs a known result.
constexpr const char* kSearchConfig = R"({"keyValues": {"RetryCaptureCount": 2}})";
// One slot only, so a single ready mount already fills the building. The full-slot test depends on
// this.
constexpr const char* kBuildingConfig = R"({"keyValues": {"GymBaseTameWaitSlotCount": 1}})";
// 17002 catches monster 11 for sure, 17003 never.
constexpr const char* kItemTable =
    R"({"datas": [{"Id": 17002, "Type": 17, "Value": 10000}, {"Id": 17003, "Type": 17, "Value": 0}, {"Id": 9001, "Type": 9}]})";
// Ties the chain together: search group 1 on the sample map meets monster 11, and catching it
// gives mount 2. Every capture in this file therefore yields mount 2.
constexpr const char* kGroups = R"({"datas": [{"Id": 1, "EnemyId": 11, "RewardMountId": 2}]})";
constexpr const char* kMonsters = R"({"datas": [{"Id": 11, "CapturePoint": 10000}]})";
// Map 1 has two search levels; level 1's mission wants mounts 2 and 5.
constexpr const char* kLevels =
    R"({"datas": [{"MapId": 1, "SearchLevel": 1, "CaptureMission": 1}, {"MapId": 1, "SearchLevel": 2, "CaptureMission": 2}]})";
// Mission 1 wants one each of mounts 2 and 5, so a single capture of mount 2 counts on it but
// leaves it open.
constexpr const char* kMissions =
    R"({"datas": [{"Id": 1, "MountId_array": [2, 5], "Count_array": [1, 1]}, {"Id": 2, "MountId_array": [5], "Count_array": [3]}]})";

// One request's outcome. Without an answer, code stays UNKNOWN and answer stays null, so As may be
// called only once an answer is known to have come. As throws on a packet of another type, which
// fails the test.
struct Reply {
  std::vector<PacketPtr> notifies;
  PacketPtr answer;
  ContentsErrorCode code = ContentsErrorCode::UNKNOWN;
  template <class T>
  T& As() {
    return dynamic_cast<T&>(*answer);
  }
};

class SearchCaptureTest : public ServerFixture {
 protected:
  // Writes the tables first, because the server is started on that folder. An empty force leaves
  // throws to the item and monster tables, true makes them catch and false makes them miss. Levels
  // and missions can be swapped to give the map other goals.
  void Start(std::optional<bool> force = {}, const char* levels = kLevels, const char* missions = kMissions) {
    WriteAssets("search-capture", {{"SearchConfigTable.json", kSearchConfig},
                                   {"BuildingConfigTable.json", kBuildingConfig},
                                   {"ItemTable.json", kItemTable},
                                   {"SearchGroupTable.json", kGroups},
                                   {"MonsterTable.json", kMonsters},
                                   {"SearchLevelTable.json", levels},
                                   {"SearchCaptureMissionTable.json", missions}});
    StartServer(assets.string(), force);
  }
  // The account must exist before the link connects. The store helpers below read the rows of the
  // account created last.
  std::unique_ptr<GameLink> Login(const std::string& key) {
    CreateAccount(key);
    return Connect(key);
  }
  // Reads up to the answer and splits the packets. The last one is the answer and those before it
  // are its notifies, in the order they came. Anything the server sends after the answer is not in
  // the Reply.
  Reply Ask(GameLink& link, const PellowBase::PacketBase& req, CGPacketId answerId) {
    link.Send(req);
    auto got = link.Until(answerId);
    Reply out;
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answerId);
      return out;
    }
    // The answer is moved out and its empty slot popped before the rest is taken, so
    // notifies.size() counts notifies alone.
    out.answer = std::move(got.back());
    got.pop_back();
    out.notifies = std::move(got);
    // The error code sits in a base class the answers share, so it can be read without knowing the
    // answer's own type.
    out.code = dynamic_cast<PellowBase::ErrorCodePackeBase&>(*out.answer).ErrorCode;
    return out;
  }
  // Uses hero 1, which a new account holds, and by default spot 1, the only point on its sample
  // map.
  Reply StartSearch(GameLink& link, uint8_t spot = 1, bool cont = false) {
    CG::CGStartSearchReqPacket req;
    req.SearchMapId = 1;
    req.Index = spot;
    req.HeroId = 1;
    req.Continue = cont;
    return Ask(link, req, CGPacketId::GC_StartSearchAnsPacketId);
  }
  Reply StartCapture(GameLink& link) {
    CG::CGStartCaptureReqPacket req;
    req.SearchMapId = 1;
    req.Index = 1;
    return Ask(link, req, CGPacketId::GC_StartCaptureAnsPacketId);
  }
  // SUCCESS as the code means only that the throw was accepted. Whether the monster was caught is
  // in the answer's own Success field. Cage 0 stands for letting the monster go.
  Reply Try(GameLink& link, int32_t cage) {
    CG::CGTryCaptureReqPacket req;
    req.SearchMapId = 1;
    req.Index = 1;
    req.CageItemTableId = cage;
    return Ask(link, req, CGPacketId::GC_TryCaptureAnsPacketId);
  }
  // Only reopens the capture after a miss. The throw itself is a further Try.
  Reply Retry(GameLink& link) {
    CG::CGRetryCaptureReqPacket req;
    req.SearchMapId = 1;
    req.Index = 1;
    return Ask(link, req, CGPacketId::GC_RetryCaptureAnsPacketId);
  }
  // The answer's Clear tells how the battle ended: 1 for a capture, 2 for an escape.
  Reply End(GameLink& link) {
    CG::CGEndSearchReqPacket req;
    req.SearchMapId = 1;
    req.Index = 1;
    return Ask(link, req, CGPacketId::GC_EndSearchAnsPacketId);
  }
  // The request names no map or point. The server takes both from the stored progress, and its
  // answer reports them.
  Reply Delete(GameLink& link) {
    return Ask(link, CG::CGDeleteSearchProgressReqPacket{}, CGPacketId::GC_DeleteSearchProgressAnsPacketId);
  }
  // Gives -1 when there is no row, so an item never held differs from one used up, which reads 0.
  int64_t Held(int id) { return GetAmount(server->Store(), user, "items", id).value_or(-1); }
  // Map 1's clear flags, point by point.
  std::vector<int64_t> SearchClears() {
    // With no stored record this gives a default search's flags, so a caller sees an ordinary
    // mismatch and not a bad access.
    return server->Store().Get(Stored::kSearches, user, 1).value_or(Stored::Search{}).clear;
  }
  // The key is fixed at 0: an account has at most one battle in progress, whatever its map or
  // point.
  bool HasProgress() { return server->Store().Has(Stored::kSearchProgress, user, 0); }
  // The stored battle in progress, every field.
  auto ProgressFields() {
    // A tuple lets two snapshots be compared in one expectation, so a change in any of the listed
    // fields shows.
    const auto p = server->Store().Get(Stored::kSearchProgress, user, 0).value_or(Stored::SearchProgress{});
    return std::tuple{p.map, p.index, p.hero, p.state, p.retry, p.capture, p.enter, p.enteredMs, p.continued};
  }
};

TEST_F(SearchCaptureTest, ANewAccountLogsInWithTheSampleMountsPointAndCages) {
  Start();
  auto link = Login("fresh");
  ASSERT_TRUE(lastLogin.UserData && lastLogin.UserData->BasicInfo);
  // Refers into lastLogin, which the second Connect below replaces, so the map checks have to come
  // before it.
  const auto& maps = lastLogin.UserData->BasicInfo->SearchData;
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].SearchMapId, 1);
  ASSERT_EQ(maps[0].ClearList.size(), 1u);
  EXPECT_EQ(maps[0].ClearList[0].SpotIndex, 1);
  EXPECT_EQ(maps[0].ClearList[0].SearchGroupId, 1);
  EXPECT_EQ(maps[0].ClearList[0].Clear, 0);
  EXPECT_FALSE(lastLogin.SearchProgress.has_value());
  EXPECT_EQ(Held(17002), 3);
  EXPECT_EQ(Held(17003), 1);

  // A battle left mid-capture comes back with the next login.
  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  // Moves the stored battle from the search to the capture, so the state checked after the second
  // login can't be the one a plain search start leaves.
  ASSERT_EQ(StartCapture(*link).code, ContentsErrorCode::SUCCESS);
  CreateAccount("fresh");  // the same account, a new ticket
  auto again = Connect("fresh");
  ASSERT_TRUE(lastLogin.SearchProgress.has_value());
  EXPECT_EQ(lastLogin.SearchProgress->State, PellowBase::SearchBattleState::StartCapture);
  EXPECT_EQ(lastLogin.SearchProgress->Index, 1);
  EXPECT_EQ(Held(17002), 3);  // handed out once
}

TEST_F(SearchCaptureTest, StepsOutOfOrderAreRefusedAndACaptureEndsTheSearch) {
  Start();
  auto link = Login("road");
  // No search has begun, so there is no battle for a capture to belong to.
  EXPECT_EQ(StartCapture(*link).code, ContentsErrorCode::INVALID_SEARCH_STATE);
  // The sample map lists spot 1 alone, so spot 9 is unknown to this account.
  EXPECT_EQ(StartSearch(*link, 9).code, ContentsErrorCode::NOT_EXIST_SEARCH_DATA);
  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  // A search in progress is not enough. Cages are accepted only once the capture has been started.
  EXPECT_EQ(Try(*link, 17002).code, ContentsErrorCode::INVALID_SEARCH_STATE);
  ASSERT_EQ(StartCapture(*link).code, ContentsErrorCode::SUCCESS);

  // 17003 always misses by its table values, so no forced outcome is needed. It is also the only
  // one held, which sets up the refusal for an empty stock below.
  auto miss = Try(*link, 17003);
  ASSERT_EQ(miss.code, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(miss.As<CG::GCTryCaptureAnsPacket>().Success);
  EXPECT_EQ(Held(17003), 0);
  ASSERT_EQ(miss.notifies.size(), 1u);  // the cage's new count
  EXPECT_EQ(dynamic_cast<CG::GCUpdateItemNotifyPacket&>(*miss.notifies[0]).Item->Amount, 0);
  EXPECT_EQ(Try(*link, 17002).code, ContentsErrorCode::INVALID_SEARCH_STATE);  // a retry comes first

  auto retry = Retry(*link);
  ASSERT_EQ(retry.code, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(retry.As<CG::GCRetryCaptureAnsPacket>().CurrentRetryCount, 1);
  // Neither this refusal nor the next uses up the retry. If one did, the throw of 17002 after them
  // would be refused as out of order.
  EXPECT_EQ(Try(*link, 17003).code, ContentsErrorCode::NOT_ENOUGH_ITEM);
  EXPECT_EQ(Try(*link, 9001).code, ContentsErrorCode::NOT_ENOUGH_ITEM);  // not a cage

  auto hit = Try(*link, 17002);
  ASSERT_EQ(hit.code, ContentsErrorCode::SUCCESS);
  const auto& ans = hit.As<CG::GCTryCaptureAnsPacket>();
  EXPECT_TRUE(ans.Success);
  EXPECT_EQ(ans.RewardMountId, 2);
  // Counts the retries made before this throw, not the throws: the first attempt reports 0 and
  // this second one reports 1.
  EXPECT_EQ(ans.RetryCount, 1);
  // The notifies are picked by position below: the ready slot is second and the mission third. A
  // change in the server's sending order breaks those casts.
  ASSERT_EQ(hit.notifies.size(), 3u);
  auto& slots = dynamic_cast<CG::GCBuildingMountReadySlotNotifyPacket&>(*hit.notifies[1]);
  ASSERT_EQ(slots.MountReadySlot.size(), 1u);
  EXPECT_EQ(slots.MountReadySlot[0].MountTableId, 2);
  // The capture counts on the map's mission (4823).
  auto& mission = dynamic_cast<CG::GCUpdateCaptureMissionNotiPacket&>(*hit.notifies[2]);
  ASSERT_TRUE(mission.SearchCaptureMissionData.has_value());
  EXPECT_EQ(mission.SearchCaptureMissionData->SearchMapId, 1);
  EXPECT_EQ(mission.SearchCaptureMissionData->CaptureMountMap, (std::map<int32_t, int32_t>{{2, 1}}));
  // Mission 1 still lacks mount 5, so one capture of mount 2 can't raise the level.
  EXPECT_FALSE(mission.IsLevelUp);
  const auto clears = SearchClears();
  EXPECT_NE(std::find(clears.begin(), clears.end(), 1), clears.end()) << "the point is cleared";
  EXPECT_FALSE(HasProgress());
  // The catch removed the progress row, so the server sees no battle that could take another cage.
  EXPECT_EQ(Try(*link, 17002).code, ContentsErrorCode::INVALID_SEARCH_STATE);
  // The end is answered even though the progress row is gone, and it must not overwrite the stored
  // capture with the escape's 2.
  EXPECT_EQ(End(*link).As<CG::GCEndSearchAnsPacket>().Clear, 1);  // a capture stays a capture
}

TEST_F(SearchCaptureTest, ABattleNeedsAnOwnedHeroAndItsCaptureTheBattlesEnd) {
  // Used here for writing the tables. Start has no way to pass a least battle time, so the server
  // is rebuilt below with its own options over the same folder.
  Start(true);
  // Restarted with a least battle time, over the same tables.
  server->Stop();
  ServerOptions options{0, 0};
  options.assetsPath = assets.string();
  options.forceCapture = true;
  options.minBattleSeconds = 20;
  server = std::make_unique<StandInServer>(options);
  server->Start();
  auto link = Login("plausible");
  CG::CGStartSearchReqPacket stranger;
  stranger.SearchMapId = 1;
  stranger.Index = 1;
  // A new account does not hold hero 99. The refusal has to come before a progress row is written,
  // which the HasProgress check confirms.
  stranger.HeroId = 99;
  EXPECT_EQ(Ask(*link, stranger, CGPacketId::GC_StartSearchAnsPacketId).code, ContentsErrorCode::NOT_EXIST_HERO_DATA);
  EXPECT_FALSE(HasProgress());

  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  // Taken before the refused capture, to show that the refusal leaves every field of the battle as
  // it was.
  const auto progress = ProgressFields();
  // The capture the moment the battle began: no battle ended yet.
  EXPECT_EQ(StartCapture(*link).code, ContentsErrorCode::ABUSE_ELAPSED_TIME);
  EXPECT_EQ(ProgressFields(), progress);
  // The refused capture start must not have opened the throws either.
  EXPECT_EQ(Try(*link, 17002).code, ContentsErrorCode::INVALID_SEARCH_STATE);
  // The same battle begun 21 s ago.
  auto row = *server->Store().Get(Stored::kSearchProgress, user, 0);
  // The field is in milliseconds. Moving the start back 21'000 makes the battle at least 21 s old
  // against the least of 20, so the test needs no waiting.
  row.enteredMs -= 21'000;
  server->Store().Put(Stored::kSearchProgress, user, 0, row);
  ASSERT_EQ(StartCapture(*link).code, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Try(*link, 17002).code, ContentsErrorCode::SUCCESS);
}

// A capture counts only on the mission of the map's search level; the one
// that completes it sets the map's reward level, and says the map levelled up
// when a next level exists.
TEST_F(SearchCaptureTest, ACaptureThatCompletesTheMissionLevelsTheMapUp) {
  // One table set and what a single capture of mount 2 must leave behind. counts is the mission's
  // tally, and complete says whether a reward record appears.
  struct Case {
    const char* name;
    const char* levels;
    const char* missions;
    std::map<int32_t, int32_t> counts;
    bool complete;
    bool levelUp;
  };
  // In the second case mount 7 has no matching count, and one capture of mount 2 completes the
  // mission without it. In the last case the mission lists only mount 5, so the tally stays empty
  // while the capture itself still succeeds.
  const Case cases[] = {
      {"mount 2 completes level 1, level 2 exists",
       kLevels,
       R"({"datas": [{"Id": 1, "MountId_array": [2], "Count_array": [1]}]})",
       {{2, 1}},
       true,
       true},
      {"completes the last level",
       R"({"datas": [{"MapId": 1, "SearchLevel": 1, "CaptureMission": 1}]})",
       R"({"datas": [{"Id": 1, "MountId_array": [2, 7], "Count_array": [1]}]})",
       {{2, 1}},
       true,
       true},
      {"one of two mounts", kLevels, kMissions, {{2, 1}}, false, false},
      {"a mount the mission does not list",
       kLevels,
       R"({"datas": [{"Id": 1, "MountId_array": [5], "Count_array": [1]}]})",
       {},
       false,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets its own tables and server, since the mission tables differ between cases.
    Start(true, k.levels, k.missions);
    auto link = Login(std::string("mission ") + k.name);
    ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
    ASSERT_EQ(StartCapture(*link).code, ContentsErrorCode::SUCCESS);
    auto hit = Try(*link, 17002);
    ASSERT_EQ(hit.code, ContentsErrorCode::SUCCESS);
    // All three notifies come in every case. A mount the mission doesn't list still brings a
    // mission notify, with an empty tally.
    ASSERT_EQ(hit.notifies.size(), 3u);
    auto& mission = dynamic_cast<CG::GCUpdateCaptureMissionNotiPacket&>(*hit.notifies[2]);
    ASSERT_TRUE(mission.SearchCaptureMissionData.has_value());
    // The mission data stays at level 1 even when this capture completes it. What completion adds
    // is the reward record checked next.
    EXPECT_EQ(mission.SearchCaptureMissionData->SearchLevel, 1);
    EXPECT_EQ(mission.SearchCaptureMissionData->CaptureMountMap, k.counts);
    EXPECT_EQ(mission.SearchCaptureMissionRewardTimeData.has_value(), k.complete);
    if (k.complete) {
      EXPECT_EQ(mission.SearchCaptureMissionRewardTimeData->SearchMapId, 1);
      EXPECT_EQ(mission.SearchCaptureMissionRewardTimeData->RewardSearchLevel, 1);
      // The record is kept under the map's number. Without one, the default takes its place and
      // the level comparison decides.
      EXPECT_EQ(server->Store().Get(Stored::kCaptureRewards, user, 1).value_or(Stored::CaptureReward{}).level, 1);
    }
    EXPECT_EQ(mission.IsLevelUp, k.levelUp);

    // The first data step reports the stored mission and reward level.
    CG::CGGameDataAfterLoginReqPacket step;
    step.Step = PellowBase::DataRequestStep::Step1;
    link->Send(step);
    auto got = link->Until(CGPacketId::GC_RequestAnsPacketId);
    ASSERT_FALSE(got.empty());
    const CG::GCSendSearchCaptureMissionDataNotifyPacket* missions = nullptr;
    // The pointer cast gives null for other packet types, so the lambda can be run over a mixed
    // list. It keeps a bare pointer into got, which must outlive the checks on missions.
    auto find = [&](const PacketPtr& p) {
      if (auto* n = dynamic_cast<CG::GCSendSearchCaptureMissionDataNotifyPacket*>(p.get())) missions = n;
    };
    for (auto& p : got) find(p);
    // The mission data may come as a packet of its own or inside the answer's result list, so both
    // places are searched. The answer is the last packet of got.
    for (auto& p : dynamic_cast<CG::GCRequestAnsPacket&>(*got.back()).ResultList) find(p);
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(missions->SearchCaptureMissionDataList.size(), 1u);
    EXPECT_EQ(missions->SearchCaptureMissionDataList[0].SearchLevel, 1);
    // Read from the store after the capture, so this shows that the tally was saved and not merely
    // announced.
    EXPECT_EQ(missions->SearchCaptureMissionDataList[0].CaptureMountMap, k.counts);
    EXPECT_EQ(missions->SearchCaptureMissionRewardTimeDataList.size(), k.complete ? 1u : 0u);
    // Taken down in order for the next case: the link closes first, then the server stops and is
    // destroyed, and only then are the tables it was started on removed.
    link.reset();
    server->Stop();
    server.reset();
    std::filesystem::remove_all(assets);
  }
}

TEST_F(SearchCaptureTest, RetriesAreCappedAndAnEscapeEndsWithClearTwo) {
  Start(false);
  auto link = Login("cap");
  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(StartCapture(*link).code, ContentsErrorCode::SUCCESS);
  // Three throws are the first one plus the two retries of RetryCaptureCount. They report retry
  // counts 0, 1 and 2 and use up all three cages the account began with.
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto got = Try(*link, 17002);
    ASSERT_EQ(got.code, ContentsErrorCode::SUCCESS);
    EXPECT_FALSE(got.As<CG::GCTryCaptureAnsPacket>().Success);  // forced to fail
    EXPECT_EQ(got.As<CG::GCTryCaptureAnsPacket>().RetryCount, attempt);
    // The third miss gets no retry here. The request after the loop makes it and must hit the cap.
    if (attempt < 2) {
      EXPECT_EQ(Retry(*link).code, ContentsErrorCode::SUCCESS);
    }
  }
  EXPECT_EQ(Retry(*link).code, ContentsErrorCode::OVER_SEARCH_CAPTURE_RETRY_COUNT);
  EXPECT_EQ(Held(17002), 0);
  auto end = End(*link);
  ASSERT_EQ(end.code, ContentsErrorCode::SUCCESS);
  // No throw caught anything, so ending the battle records an escape.
  EXPECT_EQ(end.As<CG::GCEndSearchAnsPacket>().Clear, 2);
  EXPECT_FALSE(HasProgress());

  // A new battle at the point starts without the old revivals.
  server->Store().Put(Stored::kRevivals, user, 1 * 256 + 1, {2});
  // The key just written is 1 * 256 + 1 = 257, the map and point packed into one number. Starting
  // the battle at that point must remove the row.
  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(server->Store().Has(Stored::kRevivals, user, 1 * 256 + 1));
}

TEST_F(SearchCaptureTest, SeededMissesComeBeforeTheForcedOutcomeAndAreUsedUp) {
  // Forced success makes the order visible: any miss below can come only from the seeded count.
  Start(true);
  auto link = Login("cap");
  AccountSeeds seeds;
  seeds.captureMisses = 2;
  // Writes to the store of an account already logged in. It has to happen before the first throw,
  // which would otherwise be the forced catch.
  SeedNewAccount(server->Store(), user, seeds);
  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(StartCapture(*link).code, ContentsErrorCode::SUCCESS);
  // Two misses, each followed by its retry, then the forced success; a cage is taken each time.
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto got = Try(*link, 17002);
    ASSERT_EQ(got.code, ContentsErrorCode::SUCCESS);
    // The seeded count of 2 covers attempts 0 and 1, and attempt 2 gets the forced success.
    EXPECT_EQ(got.As<CG::GCTryCaptureAnsPacket>().Success, attempt == 2) << "attempt " << attempt;
    if (attempt < 2) {
      EXPECT_EQ(Retry(*link).code, ContentsErrorCode::SUCCESS);
    }
  }
  // A seeded miss costs a cage like any other throw, so three throws take all three.
  EXPECT_EQ(Held(17002), 0);
  // The row is deleted once the misses are used up, not kept at zero.
  EXPECT_FALSE(server->Store().Has(Stored::kCaptureMisses, user, 0));
}

TEST_F(SearchCaptureTest, ABattleGivenUpEndsAsAnEscapeAndDeletingNothingIsRefused) {
  Start(false);
  auto link = Login("leave");
  EXPECT_EQ(Delete(*link).code, ContentsErrorCode::INVALID_SEARCH_STATE) << "no battle in progress";
  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  ASSERT_TRUE(HasProgress());
  // No capture was started, so a battle can be given up while still in its search.
  auto gone = Delete(*link);
  ASSERT_EQ(gone.code, ContentsErrorCode::SUCCESS);
  const auto& ans = gone.As<CG::GCDeleteSearchProgressAnsPacket>();
  EXPECT_EQ(ans.SearchMapId, 1);
  EXPECT_EQ(ans.Index, 1);
  EXPECT_EQ(ans.Clear, 2);
  // The map has one point, so the whole list is a single 2, the same mark an escape leaves.
  EXPECT_EQ(SearchClears(), std::vector<int64_t>{2});
  EXPECT_FALSE(HasProgress());
  EXPECT_EQ(Delete(*link).code, ContentsErrorCode::INVALID_SEARCH_STATE) << "given up once only";
}

TEST_F(SearchCaptureTest, FullTamingSlotsRefuseACageButNotTheRelease) {
  Start(true);
  auto link = Login("full");
  // Puts one ready mount in the store, which fills the single slot of the building table.
  server->Store().Put(Stored::kReadyMounts, user, 1, {5, 0});
  ASSERT_EQ(StartSearch(*link).code, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(StartCapture(*link).code, ContentsErrorCode::SUCCESS);
  // The slot check comes before both the forced catch and the taking of a cage.
  EXPECT_EQ(Try(*link, 17002).code, ContentsErrorCode::MAX_STACK_MOUNT_READY_SLOT);
  EXPECT_EQ(Held(17002), 3);  // nothing taken
  // Letting the monster go needs no slot, so it is accepted where a cage is refused. It catches
  // nothing and gives no mount.
  auto release = Try(*link, 0);
  ASSERT_EQ(release.code, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(release.As<CG::GCTryCaptureAnsPacket>().Success);
  EXPECT_EQ(release.As<CG::GCTryCaptureAnsPacket>().RewardMountId, 0);
  // A release takes no item and fills no slot, so there is nothing to announce.
  EXPECT_TRUE(release.notifies.empty());
  EXPECT_EQ(End(*link).As<CG::GCEndSearchAnsPacket>().Clear, 2);
}

TEST_F(SearchCaptureTest, LocalPlaySeedsMapOnesReadyRewardBoxOnce) {
  struct Case {
    bool localPlay;
    size_t boxes;  // reward records of the first data step, twice
  };
  // The run without local play shows that an account has no box by itself, so the box in the
  // second run must come from the seeding.
  for (const Case k : {Case{false, 0}, Case{true, 1}}) {
    WriteAssets("search-seed", {{"SearchLevelTable.json", kLevels}, {"SearchCaptureMissionTable.json", kMissions}});
    ServerOptions options{0, 0};
    options.assetsPath = assets.string();
    options.seedLocalPlay = k.localPlay;
    server = std::make_unique<StandInServer>(options);
    server->Start();
    auto link = Login(k.localPlay ? "seeded" : "bare");
    // Both rounds use the same link and account, so the second asks the server to prepare data it
    // has already prepared once.
    for (int round = 0; round < 2; ++round) {
      CG::CGGameDataAfterLoginReqPacket step;
      step.Step = PellowBase::DataRequestStep::Step1;
      link->Send(step);
      auto got = link->Until(CGPacketId::GC_RequestAnsPacketId);
      ASSERT_FALSE(got.empty());
      const CG::GCSendSearchCaptureMissionDataNotifyPacket* missions = nullptr;
      for (auto& p : dynamic_cast<CG::GCRequestAnsPacket&>(*got.back()).ResultList)
        if (auto* n = dynamic_cast<CG::GCSendSearchCaptureMissionDataNotifyPacket*>(p.get())) missions = n;
      ASSERT_NE(missions, nullptr);
      ASSERT_EQ(missions->SearchCaptureMissionRewardTimeDataList.size(), k.boxes) << k.localPlay;
      // With no boxes the list is empty, and reading its first entry below would be out of range.
      if (k.boxes == 0) continue;
      const auto& box = missions->SearchCaptureMissionRewardTimeDataList[0];
      EXPECT_EQ(box.SearchMapId, 1);
      EXPECT_EQ(box.RewardSearchLevel, 1);
      if (round == 0) {
        EXPECT_LT(box.NextRewardTime, Engine::DateTime::UtcNow()) << "ready at once";
        // The box taken: a later step keeps the moved time, it is not seeded again.
        server->Store().Put(Stored::kCaptureRewards, user, 1,
                            {1, (Engine::DateTime::UtcNow().ToUnixSeconds() + 3600) * 1000});
      } else {
        // The stored time is in milliseconds and was set an hour ahead. Seeding again would have
        // put it back in the past.
        EXPECT_GT(box.NextRewardTime, Engine::DateTime::UtcNow());
      }
    }
    // The same order as a fixture's end, so the next case starts on a fresh server and folder.
    link.reset();
    server->Stop();
    server.reset();
    std::filesystem::remove_all(assets);
  }
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
