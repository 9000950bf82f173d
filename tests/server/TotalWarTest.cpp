// A total-war attempt on the stand-in over loopback: the start against the
// current season's boss, the end's claims checked against the attempt, the
// points, the ranking across accounts and the rewards told before the answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::TotalWarDifficult;

constexpr const char* kSeasons =
    R"({"datas": [{"Id": 1, "SeasonId": 1, "StartTime": "1/1/2020 00:00:00", "EndTime": "12/31/2099 00:00:00", "BattleGroupId": 1},
                  {"Id": 2, "SeasonId": 2, "StartTime": "1/1/2000 00:00:00", "EndTime": "1/1/2001 00:00:00", "BattleGroupId": 2}]})";
constexpr const char* kBattles =
    R"({"datas": [{"Id": 1, "BattleGroupId": 1, "BossId": 100, "Difficult": 1, "BossHpUpperValue": 1000,
                   "BossKillUpperValue": 500, "TimeUpperValue": 100, "PointPerSecond": 10, "LimitTime": 30,
                   "RewardItemId_array": [1001, 3001, 5], "RewardItemAmount_array": [1000, 10]}]})";
constexpr const char* kMonsters = R"({"datas": [{"Id": 100, "Hp": 500000}]})";
constexpr const char* kItems = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 3001, "Type": 9}]})";

class TotalWarTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("totalwar", {{"TotalWarSeasonTable.json", kSeasons},
                             {"TotalWarBattleTable.json", kBattles},
                             {"MonsterTable.json", kMonsters},
                             {"ItemTable.json", kItems}});
  }
  struct Reply {
    std::vector<PacketPtr> notifies;
    PacketPtr answer;
    ContentsErrorCode code = ContentsErrorCode::UNKNOWN;
    template <class T>
    T& As() {
      return dynamic_cast<T&>(*answer);
    }
  };
  Reply Ask(GameLink& link, const PellowBase::PacketBase& req, CGPacketId answerId) {
    link.Send(req);
    auto got = link.Until(answerId);
    Reply out;
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answerId);
      return out;
    }
    out.answer = std::move(got.back());
    got.pop_back();
    out.notifies = std::move(got);
    out.code = dynamic_cast<PellowBase::ErrorCodePackeBase&>(*out.answer).ErrorCode;
    return out;
  }
  Reply Start(GameLink& link, TotalWarDifficult d = TotalWarDifficult::Normal) {
    CG::CGStartTotalWarReqPacket req;
    req.Difficult = d;
    req.HeroId = 1;
    return Ask(link, req, CGPacketId::GC_StartTotalWarAnsPacketId);
  }
  Reply End(GameLink& link, int32_t hp, int32_t ms) {
    CG::CGEndTotalWarReqPacket req;
    req.RemainBossHP = hp;
    req.BattleElapsedTime = ms;
    return Ask(link, req, CGPacketId::GC_EndTotalWarAnsPacketId);
  }
  std::string Row() { return server->Store().GetRow(user, "totalwar", 1).value_or(""); }
};

TEST_F(TotalWarTest, TheBossHPCarriesOverAndPointsAndRankAccumulate) {
  auto link = Login("first");
  Reply start = Start(*link);
  ASSERT_EQ(start.code, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(start.As<CG::GCStartTotalWarAnsPacket>().BossHp, 500000);
  const auto now = Engine::DateTime::UtcNow();
  EXPECT_LE(std::abs(start.As<CG::GCStartTotalWarAnsPacket>().StartTime.ToUnixSeconds() - now.ToUnixSeconds()), 5);

  // A tenth of the boss: (1 - 0.9) x 1000 truncated, 99 in doubles; no kill, so no kill or time bonus.
  Reply end = End(*link, 450000, 30000);
  ASSERT_EQ(end.code, ContentsErrorCode::SUCCESS);
  auto& ans = end.As<CG::GCEndTotalWarAnsPacket>();
  EXPECT_EQ(ans.GainPoint, 99);
  ASSERT_TRUE(ans.RankingData);
  EXPECT_EQ(ans.RankingData->Rank, 1);
  EXPECT_EQ(ans.RankingData->Point, 99);
  // Paired to the shorter array: item 5 has no amount.
  ASSERT_EQ(ans.RewardList.size(), 2u);
  EXPECT_EQ(ans.RewardList[0].ItemTableId, 1001);
  EXPECT_EQ(ans.RewardList[1].ItemTableId, 3001);
  int items = 0, assets = 0;
  for (auto& n : end.notifies) {
    if (dynamic_cast<CG::GCUpdateItemNotifyPacket*>(n.get())) ++items;
    if (dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(n.get())) ++assets;
  }
  EXPECT_EQ(items, 1);
  EXPECT_EQ(assets, 1);
  EXPECT_EQ(server->Store().GetRow(user, "items", 3001).value_or(""), "10");

  Reply again = Start(*link);
  EXPECT_EQ(again.As<CG::GCStartTotalWarAnsPacket>().BossHp, 450000);
  // The kill: the rest of the boss (900), the kill (500), 100 - 10 x 5 s of time.
  Reply kill = End(*link, 0, 5000);
  EXPECT_EQ(kill.As<CG::GCEndTotalWarAnsPacket>().GainPoint, 900 + 500 + 50);
  EXPECT_EQ(kill.As<CG::GCEndTotalWarAnsPacket>().RankingData->Point, 99 + 1450);
  // A beaten boss comes back whole.
  EXPECT_EQ(Start(*link).As<CG::GCStartTotalWarAnsPacket>().BossHp, 500000);

  // A second account with fewer points ranks second.
  const int64_t firstUser = user;
  auto other = Login("second");
  Start(*other);
  Reply second = End(*other, 499000, 1000);
  EXPECT_EQ(second.As<CG::GCEndTotalWarAnsPacket>().RankingData->Rank, 2);
  EXPECT_NE(firstUser, user);
}

TEST_F(TotalWarTest, ClaimsOutsideTheAttemptAreRefusedAndStoreNothing) {
  auto link = Login("claims");
  // No attempt open yet.
  EXPECT_EQ(End(*link, 100, 1000).code, ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT);
  EXPECT_EQ(Start(*link, TotalWarDifficult::Hard).code, ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT);
  ASSERT_EQ(Start(*link).code, ContentsErrorCode::SUCCESS);
  const std::string open = Row();
  struct Case {
    int32_t hp, ms;
    ContentsErrorCode code;
  };
  const std::vector<Case> cases = {
      {-1, 1000, ContentsErrorCode::UNUSUAL_PLAY},
      {500001, 1000, ContentsErrorCode::UNUSUAL_PLAY},
      {100, -1, ContentsErrorCode::ABUSE_ELAPSED_TIME},
      {100, 31001, ContentsErrorCode::ABUSE_ELAPSED_TIME},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(End(*link, c.hp, c.ms).code, c.code) << c.hp << " " << c.ms;
    EXPECT_EQ(Row(), open);
  }
  // The limit and its second of slack still count.
  EXPECT_EQ(End(*link, 500000, 31000).code, ContentsErrorCode::SUCCESS);
}

TEST_F(TotalWarTest, OutsideASeasonNothingStarts) {
  std::ofstream(assets / "tables" / "TotalWarSeasonTable.json")
      << R"({"datas": [{"Id": 2, "SeasonId": 2, "StartTime": "1/1/2000 00:00:00", "EndTime": "1/1/2001 00:00:00", "BattleGroupId": 1}]})";
  auto link = Login("late");
  EXPECT_EQ(Start(*link).code, ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON);
  EXPECT_TRUE(Row().empty());
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
