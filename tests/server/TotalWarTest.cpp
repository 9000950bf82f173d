// The total war on the stand-in over loopback: the entry's record, the start
// against the current season's boss paid by a ticket or diamonds, the end's
// claims checked against the attempt, the points, the ranking across accounts
// and the rewards told before the answer, and the score and ranking rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::TotalWarDifficult;

// Season 1 is the one under way unless a test rewrites this table, and its id is the key under
// which Row and the tests find a player's record. Season 2 ended in 2001.
constexpr const char* kSeasons =
    R"({"datas": [{"Id": 1, "SeasonId": 1, "StartTime": "1/1/2020 00:00:00", "EndTime": "12/31/2099 00:00:00", "BattleGroupId": 1},
                  {"Id": 2, "SeasonId": 2, "StartTime": "1/1/2000 00:00:00", "EndTime": "1/1/2001 00:00:00", "BattleGroupId": 2}]})";
// Damage is worth up to 1000 points by its share of the boss, a kill adds 500, and a kill's time
// bonus is 100 less 10 a second. The single row has Difficult 1, so a start at Hard finds nothing
// to play.
constexpr const char* kBattles =
    R"({"datas": [{"Id": 1, "BattleGroupId": 1, "BossId": 100, "Difficult": 1, "BossHpUpperValue": 1000,
                   "BossKillUpperValue": 500, "TimeUpperValue": 100, "PointPerSecond": 10, "LimitTime": 30,
                   "RewardItemId_array": [1001, 3001, 5], "RewardItemAmount_array": [1000, 10]}]})";
// The health that remaining boss values are measured against; BossId 100 in the battle row leads
// here.
constexpr const char* kMonsters = R"({"datas": [{"Id": 100, "Hp": 500000}]})";
// With Type 9, the 3001 given as a reward lands under "items", while the 3001 that pays for a
// start is taken from "assets".
constexpr const char* kItems = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 3001, "Type": 9}]})";
// The three prices are also the limit: a fourth paid start is refused.
constexpr const char* kConfig = R"({"keyValues": {"ConsumeStartToralWarDiamond1": 50, "ConsumeStartToralWarDiamond2": 100,
                                                  "ConsumeStartToralWarDiamond3": 200, "MaxTotalWarTicket": 5}})";
// 99 points reach the thresholds 50 and 90, whose rewards are 5 and 9; 1000 stays out of reach.
constexpr const char* kScores =
    R"({"datas": [{"Id": 1, "ScoreRewardGroupId": 0, "Score": 50, "RewardItemId_array": [1001], "RewardItemAmount_array": [5]},
                  {"Id": 2, "ScoreRewardGroupId": 0, "Score": 90, "RewardItemId_array": [1001], "RewardItemAmount_array": [9]},
                  {"Id": 3, "ScoreRewardGroupId": 0, "Score": 1000, "RewardItemId_array": [1001], "RewardItemAmount_array": [100]}]})";
// An EndRanking of 0 leaves the second tier open, so it holds rank 2 and the places after it.
constexpr const char* kRanks =
    R"({"datas": [{"Id": 1, "RankingRewardGroupId": 0, "StartRanking": 1, "EndRanking": 1, "RewardItemId_array": [1001], "RewardItemAmount_array": [111]},
                  {"Id": 2, "RankingRewardGroupId": 0, "StartRanking": 2, "EndRanking": 0, "RewardItemId_array": [1001], "RewardItemAmount_array": [22]}]})";

// A season table time, as the sheet writes it.
std::string SheetTime(Engine::DateTime t) { return t.ToString("M/d/yyyy HH:mm:ss"); }

// Each request helper goes through Ask and hands back a Reply. Row gives the stored season record,
// so a test can compare it before and after a request that should change nothing.
class TotalWarTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("totalwar", {{"TotalWarSeasonTable.json", kSeasons},
                             {"TotalWarBattleTable.json", kBattles},
                             {"MonsterTable.json", kMonsters},
                             {"ItemTable.json", kItems},
                             {"TotalWarConfigTable.json", kConfig},
                             {"TotalWarScoreRewardTable.json", kScores},
                             {"TotalWarRankingRewardTable.json", kRanks}});
  }
  // One request's outcome: the packets told ahead of the answer, the answer itself and its error
  // code.
  struct Reply {
    std::vector<PacketPtr> notifies;
    PacketPtr answer;
    // Stays UNKNOWN when no answer came; answer is null then.
    ContentsErrorCode code = ContentsErrorCode::UNKNOWN;
    template <class T>
    T& As() {
      // Needs an answer to be present, and throws std::bad_cast if it has another type. The
      // reference points into this Reply, so a test that keeps it must keep the Reply in a
      // variable too.
      return dynamic_cast<T&>(*answer);
    }
  };
  // Sends the request and splits the packets at the answer. The code is read through the base
  // class that the answers share, so one helper serves all five requests.
  Reply Ask(GameLink& link, const PellowBase::PacketBase& req, CGPacketId answerId) {
    link.Send(req);
    auto got = link.Until(answerId);
    Reply out;
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answerId);
      return out;
    }
    // The answer is moved out before its slot is popped; what is left in got are the notifies.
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
  // Both numbers are the client's own claims: the boss health left and the battle's length in
  // milliseconds.
  Reply End(GameLink& link, int32_t hp, int32_t ms) {
    CG::CGEndTotalWarReqPacket req;
    req.RemainBossHP = hp;
    req.BattleElapsedTime = ms;
    return Ask(link, req, CGPacketId::GC_EndTotalWarAnsPacketId);
  }
  Reply Enter(GameLink& link) {
    CG::CGEnterTotalWarReqPacket req;
    return Ask(link, req, CGPacketId::GC_EnterTotalWarAnsPacketId);
  }
  Reply ScoreReward(GameLink& link) {
    CG::CGReceiveTotalWarScoreRewardReqPacket req;
    return Ask(link, req, CGPacketId::GC_ReceiveTotalWarScoreRewardAnsPacketId);
  }
  Reply RankReward(GameLink& link) {
    CG::CGReceiveTotalWarRankingRewardReqPacket req;
    return Ask(link, req, CGPacketId::GC_ReceiveTotalWarRankingRewardAnsPacketId);
  }
  // The season's record column by column; empty without one.
  std::vector<ColumnValue> Row() {
    auto row = server->Store().Get(Stored::kTotalWar, user, 1);
    // Listing the values lets two states of the record be compared with a plain ==, without naming
    // its fields.
    return row ? Stored::kTotalWar.Values(*row) : std::vector<ColumnValue>{};
  }
};

// One account fights the same boss twice and kills it at the second try, then a second account
// joins the ranking.
TEST_F(TotalWarTest, TheBossHPCarriesOverAndPointsAndRankAccumulate) {
  auto link = Login("first");
  Reply start = Start(*link);
  ASSERT_EQ(start.code, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(start.As<CG::GCStartTotalWarAnsPacket>().BossHp, 500000);
  const auto now = Engine::DateTime::UtcNow();
  // The start time comes from the server's clock, so a few seconds of difference are allowed.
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
  // The two rewards go separate ways: 3001 must come as one item notify and 1001 as one asset
  // notify.
  for (auto& n : end.notifies) {
    if (dynamic_cast<CG::GCUpdateItemNotifyPacket*>(n.get())) ++items;
    if (dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(n.get())) ++assets;
  }
  EXPECT_EQ(items, 1);
  EXPECT_EQ(assets, 1);
  EXPECT_EQ(AmountRow(server->Store(), user, "items", 3001).value_or(""), "10");

  // The damage of the first attempt stays: 500000 less 50000.
  Reply again = Start(*link);
  EXPECT_EQ(again.As<CG::GCStartTotalWarAnsPacket>().BossHp, 450000);
  // The kill: the rest of the boss (900), the kill (500), 100 - 10 x 5 s of time.
  Reply kill = End(*link, 0, 5000);
  // The damage share counts from the health at this start: 450000 of 500000 is 0.9, so 900 points.
  EXPECT_EQ(kill.As<CG::GCEndTotalWarAnsPacket>().GainPoint, 900 + 500 + 50);
  EXPECT_EQ(kill.As<CG::GCEndTotalWarAnsPacket>().RankingData->Point, 99 + 1450);
  // A beaten boss comes back whole.
  EXPECT_EQ(Start(*link).As<CG::GCStartTotalWarAnsPacket>().BossHp, 500000);

  // A second account with fewer points ranks second.
  const int64_t firstUser = user;
  // Login moves user on to the new account; the id of the first was saved just before for the
  // check at the end.
  auto other = Login("second");
  Start(*other);
  // Taking 1000 off 500000 is worth about 2 points, far below the 1549 of the first account.
  Reply second = End(*other, 499000, 1000);
  EXPECT_EQ(second.As<CG::GCEndTotalWarAnsPacket>().RankingData->Rank, 2);
  EXPECT_NE(firstUser, user);
}

// Remaining health must lie between 0 and the health at the start, the time between 0 and the
// limit of 30 s plus one second. The cases sit one step outside each end.
TEST_F(TotalWarTest, ClaimsOutsideTheAttemptAreRefusedAndStoreNothing) {
  auto link = Login("claims");
  // No attempt open yet.
  EXPECT_EQ(End(*link, 100, 1000).code, ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT);
  EXPECT_EQ(Start(*link, TotalWarDifficult::Hard).code, ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT);
  ASSERT_EQ(Start(*link).code, ContentsErrorCode::SUCCESS);
  // Taken with the attempt open, so it includes the state that a refused end must leave alone.
  const std::vector<ColumnValue> open = Row();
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
    // An equal record also means the attempt is still open, which the accepted end after the loop
    // relies on.
    EXPECT_EQ(Row(), open);
  }
  // The limit and its second of slack still count.
  EXPECT_EQ(End(*link, 500000, 31000).code, ContentsErrorCode::SUCCESS);
}

// An end must pass the least 20 s twice: by the time the client claims and by the time since the
// stored start.
TEST_F(TotalWarTest, AnEndSoonerThanABattleLastsIsRefused) {
  ServerOptions options{0, 0};
  options.assetsPath = assets.string();
  options.minBattleSeconds = 20;
  // Assigning replaces any server held before; the login further down must reach the new one with
  // its least battle time.
  server = std::make_unique<StandInServer>(options);
  server->Start();
  auto link = Login("too-soon");
  ASSERT_EQ(Start(*link).code, ContentsErrorCode::SUCCESS);
  const std::vector<ColumnValue> open = Row();
  // The whole boss in 0 ms, and in a claimed 25 s just after the start.
  for (int32_t ms : {0, 25000}) {
    // The claim of 0 ms fails by itself. The claim of 25 s is long enough, but by the server's
    // clock hardly any time has passed.
    Reply soon = End(*link, 0, ms);
    EXPECT_EQ(soon.code, ContentsErrorCode::ABUSE_ELAPSED_TIME) << ms;
    EXPECT_TRUE(soon.notifies.empty()) << ms;
    EXPECT_EQ(Row(), open) << ms;
  }
  // 21 s after the start by the server's clock, a 19 s claim is still too short; 25 s is believed.
  auto row = server->Store().Get(Stored::kTotalWar, user, 1);
  ASSERT_TRUE(row);
  // Moves the start back by 21 s in the store, so the server's side of the check passes without
  // waiting.
  row->startedMs -= 21'000;
  server->Store().Put(Stored::kTotalWar, user, 1, *row);
  EXPECT_EQ(End(*link, 0, 19000).code, ContentsErrorCode::ABUSE_ELAPSED_TIME);
  // Both times now reach 20 s, and the claim is still within the 30 s limit of the battle.
  EXPECT_EQ(End(*link, 0, 25000).code, ContentsErrorCode::SUCCESS);
}

// Enters twice, before and after one attempt, to compare what the entry shows.
TEST_F(TotalWarTest, TheEntryCarriesTheRecordTicketsAndRanks) {
  auto link = Login("entry");
  Reply first = Enter(*link);
  ASSERT_EQ(first.code, ContentsErrorCode::SUCCESS);
  auto& ans = first.As<CG::GCEnterTotalWarAnsPacket>();
  ASSERT_TRUE(ans.TotalWarInfoData);
  EXPECT_EQ(ans.TotalWarInfoData->SeasonId, 1);
  // 1 while the difficulty can still be picked; the second entry below, with a boss in progress,
  // shows 0.
  EXPECT_EQ(ans.TotalWarInfoData->SelectDifficult, 1);
  EXPECT_EQ(ans.RemainTotlaWarTicket, 5);
  // Nobody has points yet, so there is neither a top ranker nor a rank of one's own.
  EXPECT_FALSE(ans.TopRankerData);
  EXPECT_FALSE(ans.MyRankData);
  // The record is made at the first entry.
  EXPECT_FALSE(Row().empty());

  ASSERT_EQ(Start(*link).code, ContentsErrorCode::SUCCESS);
  // Takes a fifth of the boss's health.
  ASSERT_EQ(End(*link, 400000, 1000).code, ContentsErrorCode::SUCCESS);
  Reply entered = Enter(*link);
  auto& again = entered.As<CG::GCEnterTotalWarAnsPacket>();
  EXPECT_EQ(again.TotalWarInfoData->SelectDifficult, 0);
  EXPECT_EQ(again.TotalWarInfoData->Difficult, TotalWarDifficult::Normal);
  EXPECT_EQ(again.TotalWarInfoData->RemainBossHp, 400000);
  EXPECT_EQ(again.TotalWarInfoData->PlayCount, 1);
  // The start took one of the five tickets; entering took none.
  EXPECT_EQ(again.RemainTotlaWarTicket, 4);
  ASSERT_TRUE(again.TopRankerData);
  // (1 - 0.8) x 1000 falls just short of 200 in doubles and is truncated to 199.
  EXPECT_EQ(again.TopRankerData->Point, 199);
  ASSERT_TRUE(again.MyRankData);
  EXPECT_EQ(again.MyRankData->Rank, 1);
  // The ranking lists read the same points.
  EXPECT_TRUE(server->Store().Has(Stored::kTotalWarScores, user, 199));
}

// Tickets are used first, then diamonds at rising prices, then starts are refused.
TEST_F(TotalWarTest, StartsPayATicketThenEachPaidEntryAndKeepTheBossesDifficulty) {
  auto link = Login("payer");
  // Five starts use up the five tickets. The boss is left at 499000 each time and never dies, so
  // its difficulty stays fixed throughout.
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(Start(*link).code, ContentsErrorCode::SUCCESS) << i;
    ASSERT_EQ(End(*link, 499000, 1000).code, ContentsErrorCode::SUCCESS);
  }
  // A boss in progress keeps its difficulty.
  EXPECT_EQ(Start(*link, TotalWarDifficult::Hard).code, ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT);
  // No ticket left and no diamonds.
  EXPECT_EQ(Start(*link).code, ContentsErrorCode::NOT_ENOUGH_PLAYER_ASSET);
  // 120 free and 230 cash make 350, exactly the three prices 50 + 100 + 200.
  PutAmount(server->Store(), user, "assets", 3001, 120);
  PutAmount(server->Store(), user, "assets", 2001, 230);
  struct Case {
    int64_t free, cash;
  };
  // 50, then 100, then 200; free diamonds first.
  const Case after[] = {{70, 230}, {0, 200}, {0, 0}};
  for (const Case& c : after) {
    Reply paid = Start(*link);
    ASSERT_EQ(paid.code, ContentsErrorCode::SUCCESS);
    ASSERT_FALSE(paid.notifies.empty());
    // The first price leaves 70 free. The second takes those 70 and 30 cash, the third the last
    // 200 cash. A wallet used up must still have a row reading "0", since a missing row would give
    // an empty text.
    EXPECT_EQ(AmountRow(server->Store(), user, "assets", 3001).value_or(""), std::to_string(c.free));
    EXPECT_EQ(AmountRow(server->Store(), user, "assets", 2001).value_or(""), std::to_string(c.cash));
    ASSERT_EQ(End(*link, 499000, 1000).code, ContentsErrorCode::SUCCESS);
  }
  // Enough diamonds again, so the refusal comes from the number of paid starts and not from the
  // wallet.
  PutAmount(server->Store(), user, "assets", 2001, 1000);
  EXPECT_EQ(Start(*link).code, ContentsErrorCode::OVER_TOTALWAR_DIAMOND_CONSUME_COUNT);
  Reply entered = Enter(*link);
  auto& info = *entered.As<CG::GCEnterTotalWarAnsPacket>().TotalWarInfoData;
  // Five ticket starts and three paid ones; the refused starts are not counted.
  EXPECT_EQ(info.PlayCount, 8);
  EXPECT_EQ(info.ConsumedDiamondCount, 3);
}

// A kill ends the hold on the difficulty that an unbeaten boss keeps.
TEST_F(TotalWarTest, AKillCountsAndTheNextStartPicksTheDifficultyAgain) {
  auto link = Login("killer");
  ASSERT_EQ(Start(*link).code, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(End(*link, 0, 5000).code, ContentsErrorCode::SUCCESS);
  Reply entered = Enter(*link);
  auto& info = *entered.As<CG::GCEnterTotalWarAnsPacket>().TotalWarInfoData;
  EXPECT_EQ(info.SelectDifficult, 1);
  // Indexing adds a 0 for a missing key, so a kill that was not recorded fails the comparison.
  EXPECT_EQ(info.WinInfoMap[TotalWarDifficult::Normal], 1);
  // Another difficulty is open again; the fixture has no hard row.
  EXPECT_EQ(Start(*link, TotalWarDifficult::Hard).code, ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT);
  EXPECT_EQ(Start(*link).code, ContentsErrorCode::SUCCESS);
}

// One claim pays out the thresholds above the last one received, up to the player's points, and
// stores the highest of them.
TEST_F(TotalWarTest, ScoreRewardsGrantEveryThresholdReachedSinceTheLastClaim) {
  auto link = Login("scorer");
  // Without points no threshold is reached, so there is nothing to claim.
  EXPECT_EQ(ScoreReward(*link).code, ContentsErrorCode::NOT_EXIST_TOTALWAR_SCORE_REWARD);
  Start(*link);
  End(*link, 450000, 30000);  // 99 points
  Reply claim = ScoreReward(*link);
  ASSERT_EQ(claim.code, ContentsErrorCode::SUCCESS);
  auto& ans = claim.As<CG::GCReceiveTotalWarScoreRewardAnsPacket>();
  // The mark is the threshold 90, not the 99 points.
  EXPECT_EQ(ans.LastReceivedScoreReward, 90);
  ASSERT_EQ(ans.RewardList.size(), 2u);
  // 5 and 9 are checked as a sum, so the order of the two rewards is left open.
  EXPECT_EQ(ans.RewardList[0].ItemAmount + ans.RewardList[1].ItemAmount, 14);
  EXPECT_FALSE(claim.notifies.empty());
  // The points have not changed, and the next threshold above 90 is 1000.
  EXPECT_EQ(ScoreReward(*link).code, ContentsErrorCode::NOT_EXIST_TOTALWAR_SCORE_REWARD);
  EXPECT_EQ(Enter(*link).As<CG::GCEnterTotalWarAnsPacket>().TotalWarInfoData->LastReceivedScoreReward, 90);
}

// Three accounts take part: two with stored points and one without a record.
TEST_F(TotalWarTest, TheRankingRewardIsTakenOnceInTheRewardTimeByTier) {
  // Over since two hours, rewards handed out since one and for a day more.
  const auto now = Engine::DateTime::UtcNow();
  // Rewrites the season table before the first login. The stream is a temporary, so it is flushed
  // and closed at the end of this statement.
  std::ofstream(assets / "tables" / "TotalWarSeasonTable.json")
      << R"({"datas": [{"Id": 1, "SeasonId": 1, "StartTime": "1/1/2020 00:00:00", "EndTime": ")" +
             SheetTime(now.AddHours(-2)) + R"(", "StartRewardTime": ")" + SheetTime(now.AddHours(-1)) +
             R"(", "EndRewardTime": ")" + SheetTime(now.AddDays(1)) + R"(", "BattleGroupId": 1}]})";
  auto second = Login("second");
  // The record goes straight into the store, because the season is over and no battle could earn
  // the points.
  server->Store().Put(Stored::kTotalWar, user, 1, {.points = 10, .ranked = 1});
  auto unranked = Login("unranked");
  auto first = Login("first");
  // 40 points against 10 put this account first, although it was stored later.
  server->Store().Put(Stored::kTotalWar, user, 1, {.points = 40, .ranked = 1});
  // While rewards are handed out the season can no longer be played.
  EXPECT_EQ(Start(*first).code, ContentsErrorCode::CANNOT_PLAY_TOTALWAR_WHEN_ACCEPTABLE_REWARD_TIME);
  Reply taken = RankReward(*first);
  ASSERT_EQ(taken.code, ContentsErrorCode::SUCCESS);
  auto& ans = taken.As<CG::GCReceiveTotalWarRankingRewardAnsPacket>();
  EXPECT_EQ(ans.ReceivedRankingReward, 1);
  ASSERT_EQ(ans.RewardList.size(), 1u);
  // 111 belongs to the tier that covers rank 1 alone.
  EXPECT_EQ(ans.RewardList[0].ItemAmount, 111);
  EXPECT_FALSE(taken.notifies.empty());
  // The first claim was stored, so the reward cannot be taken again.
  EXPECT_EQ(RankReward(*first).code, ContentsErrorCode::ALREADY_RECEIVED_TOTALWAR_RANKING_REWARD);
  // The second place has no tier of its own: the open one below.
  Reply open = RankReward(*second);
  ASSERT_EQ(open.code, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(open.As<CG::GCReceiveTotalWarRankingRewardAnsPacket>().RewardList.at(0).ItemAmount, 22);
  // This account has no season record and therefore no rank.
  EXPECT_EQ(RankReward(*unranked).code, ContentsErrorCode::NOT_EXIST_RANK_DATA);
}

// The account holds 99 points and a rank, but its season runs until 2099, so the ranking reward is
// not due yet.
TEST_F(TotalWarTest, NoRankingRewardDuringTheChallengeTime) {
  auto link = Login("early");
  Start(*link);
  End(*link, 450000, 30000);
  EXPECT_EQ(RankReward(*link).code, ContentsErrorCode::NOT_EXIST_TOTALWAR_RANKING_REWARD);
}

TEST_F(TotalWarTest, OutsideASeasonNothingStarts) {
  // Leaves just one season, which ended in 2001, so none is under way.
  std::ofstream(assets / "tables" / "TotalWarSeasonTable.json")
      << R"({"datas": [{"Id": 2, "SeasonId": 2, "StartTime": "1/1/2000 00:00:00", "EndTime": "1/1/2001 00:00:00", "BattleGroupId": 1}]})";
  auto link = Login("late");
  EXPECT_EQ(Start(*link).code, ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON);
  // The refused start must not create a record; Row looks under season 1.
  EXPECT_TRUE(Row().empty());
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
