#include <algorithm>

#include "MirrorFixture.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleStartRequests.h"

using json = nlohmann::json;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

// The group id is derived from the index, so a spot can be recognised by its group: index 2 gives
// group 502.
PellowBase::SearchSpotData Spot(uint8_t index, uint8_t clear) {
  PellowBase::SearchSpotData s;
  s.SpotIndex = index;
  s.SearchGroupId = 500 + index;
  s.Clear = clear;
  return s;
}

// ClearList takes every spot of the map, found or not; the Clear value inside each spot tells them
// apart.
PellowBase::SearchData Map(int32_t id, Engine::DateTime expire, std::vector<PellowBase::SearchSpotData> spots,
                           int32_t level = 1) {
  PellowBase::SearchData d;
  d.SearchMapId = id;
  d.SearchLevel = level;
  d.ExpireTime = expire;
  d.ClearList = std::move(spots);
  return d;
}

// A rewarded level covers the lower ones too: with level 2, levels 1 and 2 count as complete and
// level 3 does not.
PellowBase::SearchCaptureMissionRewardTimeData RewardTime(int32_t map, int32_t level, Engine::DateTime next) {
  PellowBase::SearchCaptureMissionRewardTimeData r;
  r.SearchMapId = map;
  r.RewardSearchLevel = level;
  r.NextRewardTime = next;
  return r;
}

// The counts go from mount id to number caught, so {{31, 2}} means mount 31 was caught twice.
PellowBase::SearchCaptureMissionData Captures(int32_t map, int32_t level, std::map<int32_t, int32_t> counts) {
  PellowBase::SearchCaptureMissionData m;
  m.SearchMapId = map;
  m.SearchLevel = level;
  m.CaptureMountMap = std::move(counts);
  return m;
}

}  // namespace

class SearchTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    // Map 1: level 1 wants mounts 31 x2 and 32 x1; level 2 names a mission without a row;
    // map 2 has no level rows at all.
    json levels = json::array({{{"MapId", 1}, {"SearchLevel", 1}, {"CaptureMission", 900}},
                               {{"MapId", 1}, {"SearchLevel", 2}, {"CaptureMission", 999}}});
    json missions = json::array({{{"Id", 900}, {"MountId_array", {31, 32}}, {"Count_array", {2, 1}}}});
    MakeRoot({{"SearchLevelTable", Rows("datas", levels)}, {"SearchCaptureMissionTable", Rows("datas", missions)}});
    // A map and mount left over from another test would be counted as a capture by the next
    // level-up notify.
    Battle().searchMapID = 0;
    Battle().searchMountId = 0;
  }
  void TearDown() override {
    Battle().searchMapID = 0;
    Battle().searchMountId = 0;
    MirrorTest::TearDown();
  }
  static VantrelPuzzle::Battle::BattleInfo& Battle() { return VantrelPuzzle::Battle::BattleInfo::Instance(); }
  // Replaces the whole record set and keys it by map id; of two records with the same id the later
  // one stays. Tests that write to SearchData directly need this call first.
  void Records(std::vector<PellowBase::SearchData> maps) {
    M()->SearchData.emplace();
    for (auto& m : maps) (*M()->SearchData)[m.SearchMapId] = m;
  }
  // The badges of the maps are consecutive enum values, so map 10 is the first one plus 9. Valid
  // for maps 1 to 10 only, since map 11 has no badge.
  int32_t MapAlarm(int32_t mapId) const {
    return AlarmCount(static_cast<Alarm>(static_cast<int32_t>(Alarm::탐색_발견_1지역_마운트_남음) + mapId - 1));
  }
  size_t ErrorsMentioning(const std::string& text) const {
    return static_cast<size_t>(
        std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != e.npos; }));
  }
};

TEST_F(SearchTest, BadgesCountUnclearedSpotsOfUnexpiredRefreshesPerMap) {
  const auto now = clock.Now();
  // Map 1 gives 2: spot 2 is already found and the spot with index 0 is not counted, which leaves
  // spots 1 and 3.
  Records({Map(1, now.AddSeconds(60), {Spot(1, 0), Spot(2, 1), Spot(0, 0), Spot(3, 0)}),
           Map(2, now.AddSeconds(-1), {Spot(1, 0), Spot(2, 0), Spot(3, 0)}),  // expired a second ago
           Map(10, now.AddSeconds(60), {Spot(4, 0)}),
           Map(11, now.AddSeconds(60), {Spot(1, 0), Spot(2, 0)})});  // no badge of its own
  M()->CheckSearchMapDotAlarm();
  EXPECT_EQ(MapAlarm(1), 2);
  EXPECT_EQ(MapAlarm(2), 0);
  EXPECT_EQ(MapAlarm(10), 1);
  // The sum is 2 + 0 + 1 from maps 1, 2 and 10; the two open spots of map 11 stay out of it. The
  // menu badge is only switched on, so it is 1 and not 3.
  EXPECT_EQ(AlarmCount(Alarm::탐색_발견_마운트_남음), 3);
  EXPECT_EQ(AlarmCount(Alarm::메뉴_전투_확인), 1);
  // One error for the map, not one for each of its two spots.
  EXPECT_EQ(ErrorsMentioning("search map 11"), 1u);

  // Everything found: 20 goes, 28 stays as it was.
  M()->UpdateSearchData(1, 1, 1);
  M()->UpdateSearchData(1, 3, 1);
  M()->UpdateSearchData(10, 4, 1);
  // No second CheckSearchMapDotAlarm call is needed: UpdateSearchData brings the badges up to date
  // itself.
  EXPECT_EQ(MapAlarm(1), 0);
  EXPECT_EQ(AlarmCount(Alarm::탐색_발견_마운트_남음), 0);
  EXPECT_EQ(AlarmCount(Alarm::메뉴_전투_확인), 1);
}

TEST_F(SearchTest, RefreshCopiesTheSpotsAndALevelChangeKeepsThemOrStartsWithNone) {
  CG::GCSearchRefreshAnsPacket refresh;
  refresh.SearchMapId = 3;
  refresh.SearchLevel = 2;
  refresh.SearchRefreshCount = 4;
  refresh.ExpireTime = clock.Now().AddSeconds(600);
  refresh.SearchSpotDataList = {Spot(1, 0), Spot(2, 0)};
  M()->SetSearchData(refresh);
  refresh.SearchSpotDataList.clear();  // the packet goes away after its dispatch
  ASSERT_NE(M()->GetSearchPointData(3, 2), nullptr);
  // 502 is the group of spot 2, still there although the packet's own list was emptied.
  EXPECT_EQ(M()->GetSearchPointData(3, 2)->SearchGroupId, 502);
  EXPECT_EQ(M()->GetSearchPointData(3, 9), nullptr);
  EXPECT_EQ(MapAlarm(3), 2);

  CG::GCChangeSearchLevelAnsPacket change;
  change.SearchMapId = 3;
  change.SearchLevel = 3;
  change.ExpireTime = refresh.ExpireTime;
  // This packet sets no spots, so the mirror keeps the two it already has for map 3 while the
  // level goes from 2 to 3.
  M()->SetSearchDataByChangeLevel(change);
  EXPECT_EQ(M()->GetSearchLevel(3), 3);
  EXPECT_EQ(M()->GetSearchDataByMapId(3)->ClearList.size(), 2u);

  change.SearchMapId = 4;  // no record yet
  M()->SetSearchDataByChangeLevel(change);
  ASSERT_NE(M()->GetSearchDataByMapId(4), nullptr);
  EXPECT_TRUE(M()->GetSearchDataByMapId(4)->ClearList.empty());
  EXPECT_EQ(MapAlarm(4), 0);
  // A map without a record reads as level 1, not 0.
  EXPECT_EQ(M()->GetSearchLevel(5), 1);
  EXPECT_EQ(M()->GetSearchPointData(5, 1), nullptr);
}

TEST_F(SearchTest, RewardTimesOnlyMoveUpAndARewardedLevelIsCompleteWithoutRows) {
  const auto t1 = Utc(2026, 3, 15, 0, 0, 0), t2 = Utc(2026, 3, 16, 0, 0, 0);
  M()->UpdateSearchCaptureMissionRewardData(RewardTime(1, 2, t1));
  // The time is later but the level lower, so the level alone decides whether a record is
  // replaced.
  M()->UpdateSearchCaptureMissionRewardData(RewardTime(1, 1, t2));  // lower: ignored
  EXPECT_EQ(M()->GetSearchCaptureMissionRewardData(1)->NextRewardTime, t1);
  M()->UpdateSearchCaptureMissionRewardData(RewardTime(1, 2, t2));  // equal: replaces
  EXPECT_EQ(M()->GetSearchCaptureMissionRewardData(1)->NextRewardTime, t2);

  // Level 2's mission has no row, yet it was rewarded; map 2 has no rows and no reward.
  EXPECT_TRUE(M()->CheckSearchCaptureMissonClear(1, 2));
  EXPECT_TRUE(M()->CheckSearchCaptureMissonClear(1, 1));
  // Level 3 lies above the rewarded level 2, so the level rows are asked; there is none for it,
  // which gives false and one error.
  EXPECT_FALSE(M()->CheckSearchCaptureMissonClear(1, 3));
  EXPECT_FALSE(M()->CheckSearchCaptureMissonClear(2, 1));
  EXPECT_EQ(ErrorsMentioning("search map 1 has no level row 3"), 1u);
  EXPECT_EQ(ErrorsMentioning("search map 2 has no level row 1"), 1u);

  M()->UpdateSearchCaptureMissionRewardData(RewardTime(2, 1, clock.Now().AddSeconds(-5)));
  EXPECT_EQ(M()->GetCanRewardSearchCaptureMissionRewardData()->SearchMapId, 1);
  // One call moves every map on: afterwards neither map 1 nor map 2 is offered, although the time
  // passed in is a second ago.
  M()->UpdateAllSearchCaptureMissionReward(clock.Now().AddSeconds(-1));
  EXPECT_EQ(M()->GetCanRewardSearchCaptureMissionRewardData(), nullptr);
}

TEST_F(SearchTest, MissionCompletesWhenEveryListedMountIsCaptured) {
  Records({Map(1, clock.Now(), {})});
  EXPECT_FALSE(M()->CheckSearchCaptureMissonClear(1, 1));  // no mission record
  // The mission wants mount 31 twice and mount 32 once. Mount 31 is met here, so the single
  // capture of 32 that follows completes it.
  M()->UpdateSearchCaptureMissionData(Captures(1, 1, {{31, 2}}));
  EXPECT_FALSE(M()->CheckSearchCaptureMissonClear(1, 1));
  M()->UpdateSearchCaptureMissionMount(1, 32);
  EXPECT_TRUE(M()->CheckSearchCaptureMissonClear(1, 1));
  ASSERT_NE(M()->GetSearchCaptureMissionData(1, 2), nullptr);  // the next level's record is made
  EXPECT_TRUE(M()->GetSearchCaptureMissionData(1, 2)->CaptureMountMap.empty());
  // Making the record for level 2 does not move the map there: the map is still at level 1, so
  // this capture raises mount 32 from 1 to 2 in the old record.
  M()->UpdateSearchCaptureMissionMount(1, 32);
  EXPECT_EQ(M()->GetSearchCaptureMissionData(1, 1)->CaptureMountMap.at(32), 2);
}

TEST_F(SearchTest, CapturesOutsideTheMissionOrItsRowsChangeNothing) {
  Records({Map(1, clock.Now(), {}), Map(2, clock.Now(), {}), Map(7, clock.Now(), {}, 2)});
  // Mount 40 is in no mission, so not even an empty record may be made.
  M()->UpdateSearchCaptureMissionMount(1, 40);  // not listed
  EXPECT_EQ(M()->GetSearchCaptureMissionData(1, 1), nullptr);
  EXPECT_EQ(M()->GetSearchCaptureMissionData(1, 2), nullptr);
  M()->UpdateSearchCaptureMissionMount(2, 31);  // map without level rows
  EXPECT_EQ(M()->GetSearchCaptureMissionData(2, 1), nullptr);
  EXPECT_EQ(ErrorsMentioning("the capture is not counted"), 1u);

  // The map's current level picks the row, so changing it here sends the next capture to mission
  // 999.
  M()->SearchData->at(1).SearchLevel = 2;  // level row names a mission without a row
  M()->UpdateSearchCaptureMissionMount(1, 31);
  EXPECT_EQ(M()->GetSearchCaptureMissionData(1, 2), nullptr);
  EXPECT_EQ(ErrorsMentioning("capture mission 999, which has no row"), 1u);
}

// Asking for the flag also removes it, and two adds for one map still give a single true. A caller
// must therefore keep the result, as a second question gives false.
TEST_F(SearchTest, LevelUpFlagIsTakenOnce) {
  M()->AddSearchAreaLevelUpState(4);
  M()->AddSearchAreaLevelUpState(4);
  EXPECT_TRUE(M()->IsSearchAreaLevelUpOn(4));
  EXPECT_FALSE(M()->IsSearchAreaLevelUpOn(4));
  EXPECT_FALSE(M()->IsSearchAreaLevelUpOn(5));
}

TEST_F(SearchTest, MissionListKeepsTheFirstRewardTimeOfARepeatedMap) {
  // Loading the list keeps the first entry, level 1, even though level 3 follows. The single
  // update differs: there the higher level would win.
  const auto t = clock.Now();
  std::vector<PellowBase::SearchCaptureMissionRewardTimeData> times{RewardTime(1, 1, t), RewardTime(1, 3, t),
                                                                    RewardTime(2, 2, t)};
  std::vector<PellowBase::SearchCaptureMissionData> missions{Captures(1, 1, {{31, 1}})};
  M()->SetSearchCaptureMissionDatas(&missions);
  M()->SetSearchCaptureMissionRewardDatas(&times);
  EXPECT_EQ(M()->GetSearchCaptureMissionRewardData(1)->RewardSearchLevel, 1);
  EXPECT_EQ(M()->GetSearchCaptureMissionRewardData(2)->RewardSearchLevel, 2);
  EXPECT_EQ(ErrorsMentioning("map 1 twice"), 1u);
  EXPECT_NE(M()->GetSearchCaptureMissionData(1, 1), nullptr);

  // A null list clears what was stored before.
  M()->SetSearchCaptureMissionDatas(nullptr);
  M()->SetSearchCaptureMissionRewardDatas(nullptr);
  EXPECT_EQ(M()->GetSearchCaptureMissionData(1, 1), nullptr);
  EXPECT_EQ(M()->GetSearchCaptureMissionRewardData(2), nullptr);
}

TEST_F(SearchTest, CaptureMissionNotifyAppliesItsStepsInOrder) {
  Records({Map(1, clock.Now(), {})});
  // The battle fields are what BattleInfo holds when the notify arrives, with 0 and 0 for no
  // search battle. A count of -1 means that mount 31 has no entry at level 1.
  struct Case {
    const char* name;
    bool levelUp, withMission, withReward;
    int battleMap, battleMount;
    bool flagged;
    int counted;  // captures of mount 31 at level 1 afterwards
  } cases[] = {
      {"plain update", false, true, true, 0, 0, false, 5},
      {"level-up counts the battle's capture and flags the map", true, true, true, 1, 31, true, 1},
      {"level-up without a battle only flags", true, false, true, 0, 0, true, -1},
      {"level-up without a reward record counts but flags nothing", true, false, false, 1, 31, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M()->SetSearchCaptureMissionDatas(nullptr);
    M()->SetSearchCaptureMissionRewardDatas(nullptr);
    // Called only for its side effect: it takes away a flag that an earlier case may have left.
    M()->IsSearchAreaLevelUpOn(1);
    Battle().searchMapID = c.battleMap;
    Battle().searchMountId = c.battleMount;
    CG::GCUpdateCaptureMissionNotiPacket p;
    p.IsLevelUp = c.levelUp;
    // The packet always offers 5 captures. In the level-up case with a battle the result is 1, not
    // 5 or 6, so there the packet's own mission record is not stored for level 1.
    if (c.withMission) p.SearchCaptureMissionData = Captures(1, 1, {{31, 5}});
    if (c.withReward) p.SearchCaptureMissionRewardTimeData = RewardTime(1, 0, clock.Now());
    const size_t errorsBefore = errors.size();
    M()->ApplyCaptureMissionUpdate(p);
    const auto* mission = M()->GetSearchCaptureMissionData(1, 1);
    const int counted = mission && mission->CaptureMountMap.contains(31) ? mission->CaptureMountMap.at(31) : -1;
    EXPECT_EQ(counted, c.counted);
    EXPECT_EQ(M()->GetSearchCaptureMissionRewardData(1) != nullptr, c.withReward);
    EXPECT_EQ(M()->IsSearchAreaLevelUpOn(1), c.flagged);
    // An error is due in exactly one situation, a level-up that comes without a reward record.
    EXPECT_EQ(errors.size() > errorsBefore, c.levelUp && !c.withReward);
  }
}

// The session's start of a search battle records the group's reward mount;
// the capture-mission level-up that follows counts that mount.
TEST_F(SearchTest, AStartedSearchBattleGivesItsGroupsMountToTheFollowingCaptureMissionLevelUp) {
  // Group 503 belongs to spot 3, as Spot derives it from the index, and so ties the battle at that
  // spot to reward mount 31.
  ReplaceTable("SearchGroupTable",
               Rows("datas", json::array({{{"Id", 503}, {"MapId", 1}, {"EnemyId", 900}, {"RewardMountId", 31}}})));
  Records({Map(1, clock.Now().AddSeconds(600), {Spot(3, 0)})});
  M()->SetSearchCaptureMissionDatas(nullptr);
  StartServer();
  ConnectGame();
  // Returns the start's answer first and the level-up second. The order matters: the level-up can
  // count the mount only once the battle has recorded it.
  server->SetAnswer(static_cast<int>(CG::CGStartSearchReqPacket::kId), [this](const PellowBase::PacketBase& req) {
    const auto& start = dynamic_cast<const CG::CGStartSearchReqPacket&>(req);
    std::vector<PacketPtr> out;
    auto ans = std::make_unique<CG::GCStartSearchAnsPacket>();
    ans->SearchMapId = start.SearchMapId;
    ans->Index = start.Index;
    ans->HeroId = start.HeroId;
    out.push_back(std::move(ans));
    auto levelUp = std::make_unique<CG::GCUpdateCaptureMissionNotiPacket>();
    levelUp->IsLevelUp = true;
    levelUp->SearchCaptureMissionRewardTimeData = RewardTime(1, 0, clock.Now());
    out.push_back(std::move(levelUp));
    return out;
  });
  std::optional<bool> started;
  VantrelPuzzle::Battle::BattleStartRequests::StartBattleSearchMode(*Session(), 1, 3, 1, false,
                                                                    [&](bool ok) { started = ok; });
  // The wait itself takes the flag, so it cannot be checked again further down.
  ASSERT_TRUE(Pump([&] { return M()->IsSearchAreaLevelUpOn(1); }));
  EXPECT_EQ(started, std::optional<bool>(true));
  EXPECT_EQ(Battle().searchMountId, 31);
  EXPECT_EQ(Battle().captureRewardMountID, 0);
  const auto* mission = M()->GetSearchCaptureMissionData(1, 1);
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->CaptureMountMap.at(31), 1);
}
