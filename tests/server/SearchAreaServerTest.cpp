// New searches, point rewards and level changes on the stand-in: where drawn
// points are numbered, what a search costs, and every refusal.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HeldRows.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Sends searches, point rewards and level changes for a small map over a live connection, then
// checks the answers and, where it matters, the stored rows. Refresh, One, All and Level fill in a
// request and hand it to Ask, which waits for the matching answer. Tests write searches, tickets,
// stages and missions into the store to get past long play. The clock is not frozen here, so the
// time checks leave room for a slow run.
constexpr const char* kItems = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 7001, "Type": 9}]})";
constexpr const char* kMaps = R"({"datas": [{"Id": 1, "SearchGroupId": 1}]})";
// A level up draws on two rows: the stage comes from the level asked for, here 6 for level 2, and
// the capture mission from the level being left, here mission 1.
constexpr const char* kLevels = R"({"datas": [
  {"MapId": 1, "SearchLevel": 1, "LevelUpCondition": 0, "CaptureMission": 1},
  {"MapId": 1, "SearchLevel": 2, "LevelUpCondition": 6, "CaptureMission": 2}]})";
// Group 1 level 1: two items, an ordinary mount and three special ones.
constexpr const char* kGroups = R"({"datas": [
  {"Id": 1, "MapId": 1, "SearchLevel": 1, "ProbabilityWeight": 10, "RewardItemId": 7001, "RewardItemAmount": 2},
  {"Id": 2, "MapId": 1, "SearchLevel": 1, "ProbabilityWeight": 10, "RewardItemId": 1001, "RewardItemAmount": 50},
  {"Id": 3, "MapId": 1, "SearchLevel": 1, "ProbabilityWeight": 1, "EnemyId": 1, "RewardMountId": 2},
  {"Id": 4, "MapId": 1, "SearchLevel": 1, "ProbabilityWeight": 30, "EnemyId": 1, "RewardMountId": 8},
  {"Id": 5, "MapId": 1, "SearchLevel": 1, "ProbabilityWeight": 30, "EnemyId": 1, "RewardMountId": 9},
  {"Id": 6, "MapId": 1, "SearchLevel": 1, "ProbabilityWeight": 30, "EnemyId": 1, "RewardMountId": 10}]})";
// CharEffectType 1 makes mounts 8, 9 and 10 special. Their groups hold 90 of the total weight of
// 111, so draws lean hard towards specials and put the limit of two to the test.
constexpr const char* kMounts = R"({"datas": [{"Id": 2}, {"Id": 8, "CharEffectType": 1},
  {"Id": 9, "CharEffectType": 1}, {"Id": 10, "CharEffectType": 1}]})";
constexpr const char* kMissions = R"({"datas": [{"Id": 1, "MountId_array": [2], "Count_array": [1]}]})";
// The first two searches cost one ticket each and later ones two. A ticket charges in 15 minutes
// up to 20, and a search lasts 60 minutes.
constexpr const char* kConfig = R"({"keyValues": {"SearchMaintainMinute": 60, "MaxSearchTicketDefault": 20,
  "SearchTicketConsume1": 1, "SearchTicketConsume2": 2, "SearchTicketCount": 2, "SearchTicketChargeMinute": 15}})";

class SearchAreaServerTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("search-area", {{"ItemTable.json", kItems},
                                {"SearchMapTable.json", kMaps},
                                {"SearchLevelTable.json", kLevels},
                                {"SearchGroupTable.json", kGroups},
                                {"MountTable.json", kMounts},
                                {"SearchCaptureMissionTable.json", kMissions},
                                {"SearchConfigTable.json", kConfig}});
    link = Login("search-area");
  }
  // Returns a copy of the last packet received, since the packets go away with got. No answer is
  // recorded as a failure and gives a default Ans, so the test runs on; a packet of another type
  // makes the reference cast throw.
  template <class Ans>
  Ans Ask(const PellowBase::PacketBase& req, CGPacketId id) {
    link->Send(req);
    auto got = link->Until(id);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(id);
      return Ans{};
    }
    return dynamic_cast<Ans&>(*got.back());
  }
  CG::GCSearchRefreshAnsPacket Refresh(int32_t map = 1, int32_t level = 1) {
    CG::CGSearchRefreshReqPacket req;
    req.SearchMapId = map;
    req.SearchLevel = level;
    return Ask<CG::GCSearchRefreshAnsPacket>(req, CGPacketId::GC_SearchRefreshAnsPacketId);
  }
  CG::GCReceiveSearchRewardAnsPacket One(uint8_t index) {
    CG::CGReceiveSearchRewardReqPacket req;
    req.SearchMapId = 1;
    req.Index = index;
    return Ask<CG::GCReceiveSearchRewardAnsPacket>(req, CGPacketId::GC_ReceiveSearchRewardAnsPacketId);
  }
  CG::GCReceiveSearchRewardAllAnsPacket All() {
    CG::CGReceiveSearchRewardAllReqPacket req;
    req.SearchMapId = 1;
    return Ask<CG::GCReceiveSearchRewardAllAnsPacket>(req, CGPacketId::GC_ReceiveSearchRewardAllAnsPacketId);
  }
  CG::GCChangeSearchLevelAnsPacket Level(int32_t level) {
    CG::CGChangeSearchLevelReqPacket req;
    req.SearchMapId = 1;
    req.SearchLevel = level;
    return Ask<CG::GCChangeSearchLevelAnsPacket>(req, CGPacketId::GC_ChangeSearchLevelAnsPacketId);
  }
  // Tickets are not stored as a number but as a base time, one ticket for each full 900 seconds
  // since. A count of 5 puts the base 4,500 seconds back, and 0 puts it at now, with nothing
  // charged.
  void Tickets(int64_t count) {
    // Full cap is 20; fewer by a charge base that recent.
    const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
    RewardRows::PutTickets(server->Store(), user, PellowBase::TicketType::Search, {now - count * 15 * 60, 0});
  }
  std::unique_ptr<GameLink> link;
};

TEST_F(SearchAreaServerTest, DrawnPointsAreNumberedOnceWithSpecialsOnTopAndCostRises) {
  for (int search = 0; search < 4; ++search) {
    auto ans = Refresh();
    ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS) << search;
    EXPECT_EQ(ans.SearchRefreshCount, search + 1);
    std::set<int> indexes;
    int specials = 0;
    bool item = false, mount = false;
    for (const auto& s : ans.SearchSpotDataList) {
      EXPECT_GE(s.SpotIndex, 1);
      EXPECT_LE(s.SpotIndex, 10);
      EXPECT_TRUE(indexes.insert(s.SpotIndex).second) << "repeated " << int(s.SpotIndex);
      const bool special = s.SearchGroupId >= 4;
      specials += special;
      // Groups 4 to 6 are the special mounts. They may sit only on points 9 and 10, and as no
      // point repeats, there can be two at most.
      if (special) {
        EXPECT_GE(s.SpotIndex, 9);
      }
      (s.SearchGroupId <= 2 ? item : mount) = true;
    }
    EXPECT_LE(specials, 2);
    // Special mounts count as mounts here, so each search must bring at least one item and one
    // mount of either kind.
    EXPECT_TRUE(item && mount);
    // A search lasts 3,600 seconds; asking for more than 3,000 leaves ten minutes of slack.
    EXPECT_GT(ans.ExpireTime.ToUnixSeconds(), Engine::DateTime::UtcNow().ToUnixSeconds() + 3000);
  }
  // Two searches at 1, two at 2, from a full cap of 20.
  auto row = RewardRows::FindTickets(server->Store(), user, PellowBase::TicketType::Search);
  ASSERT_TRUE(row);
  const int64_t base = row->baseSeconds;
  const int64_t charged = (Engine::DateTime::UtcNow().ToUnixSeconds() - base) / (15 * 60);
  // The four searches cost 1 + 1 + 2 + 2 = 6, and 20 - 6 = 14. The division drops the remainder,
  // so time spent in the test does not show until it nears a full 15 minutes.
  EXPECT_EQ(charged, 14);
}

// Map 7 is in no table, while level 2 exists but is not the account's level. The tickets are
// emptied last so that they cannot be the reason for the first two refusals.
TEST_F(SearchAreaServerTest, RefusalsOfASearch) {
  EXPECT_EQ(Refresh(7).ErrorCode, ContentsErrorCode::CANNOT_FOUND_SEARCH_TABLE_DATA);
  EXPECT_EQ(Refresh(1, 2).ErrorCode, ContentsErrorCode::INVALID_SEARCH_INFO);
  Tickets(0);
  EXPECT_EQ(Refresh().ErrorCode, ContentsErrorCode::NOT_ENOUGH_SEARCH_TICKET);
}

TEST_F(SearchAreaServerTest, PointRewardsAreTakenOnceAndOnlyFromItemPoints) {
  // Point 1 an item, 2 an item, 3 a mount.
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  // Three parallel lists with one entry for each point, the last marking what was taken, then the
  // level and the end in milliseconds.
  server->Store().Put(Stored::kSearches, user, 1, {{1, 2, 3}, {1, 2, 3}, {0, 0, 0}, 1, (now + 600) * 1000});
  auto first = One(1);
  ASSERT_EQ(first.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(first.RewardItemList.size(), 1u);
  EXPECT_EQ(first.RewardItemList[0].ItemTableId, 7001);
  EXPECT_EQ(One(1).ErrorCode, ContentsErrorCode::ALREADY_CLEARED_SEARCH);
  EXPECT_EQ(One(3).ErrorCode, ContentsErrorCode::INVALID_SEARCH_REWARD_INFO);
  EXPECT_EQ(One(9).ErrorCode, ContentsErrorCode::INVALID_SEARCH_REWARD_INFO);
  // Point 1 is taken and point 3 is a mount, so taking all gives point 2 alone. The mount does not
  // count as left over, and a second call finds nothing.
  auto all = All();
  ASSERT_EQ(all.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(all.RewardItemList.size(), 1u);
  EXPECT_EQ(all.RewardItemList[0].ItemTableId, 1001);
  EXPECT_EQ(All().ErrorCode, ContentsErrorCode::ALREADY_CLEARED_SEARCH);
  // The point is untaken again but its search ended a second ago, so the end is what both calls
  // report.
  server->Store().Put(Stored::kSearches, user, 1, {{1}, {1}, {0}, 1, (now - 1) * 1000});
  EXPECT_EQ(One(1).ErrorCode, ContentsErrorCode::EXPIRED_SEARCH_TIME);
  EXPECT_EQ(All().ErrorCode, ContentsErrorCode::EXPIRED_SEARCH_TIME);
}

TEST_F(SearchAreaServerTest, ALevelChangeNeedsItsConditionsAndEndsTheSearch) {
  EXPECT_EQ(Level(1).ErrorCode, ContentsErrorCode::SAME_SEARCH_LEVEL);
  // Level 3 has no row, yet the answer is the same as for unmet conditions, so the code does not
  // tell the two apart.
  EXPECT_EQ(Level(3).ErrorCode, ContentsErrorCode::INVALID_SEARCH_INFO);
  // Level 2 needs stage 6 and level 1's mission.
  EXPECT_EQ(Level(2).ErrorCode, ContentsErrorCode::INVALID_SEARCH_INFO);
  server->Store().Put(Stored::kStages, user, 6, {1, {1, 0, 0}});
  // The stage alone is not enough. The row below, one catch of mount 2, fulfils mission 1.
  EXPECT_EQ(Level(2).ErrorCode, ContentsErrorCode::INVALID_SEARCH_INFO);
  server->Store().Put(Stored::kCaptureMissions, user, 101, {{2}, {1}});
  auto ans = Level(2);
  ASSERT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.SearchLevel, 2);
  EXPECT_LT(ans.ExpireTime.ToUnixSeconds(), Engine::DateTime::UtcNow().ToUnixSeconds());
  auto row = server->Store().Get(Stored::kSearches, user, 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->level, 2);
  // The points of the old level go with the search, so none can be collected after the change.
  EXPECT_TRUE(row->spots.empty());
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
