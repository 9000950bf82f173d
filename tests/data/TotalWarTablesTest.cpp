/*
 * Checks total-war season and battle lookups over one small root whose rows and clock are set by
 * hand. The fixture builds the root in SetUp and points the clock at its own now, which a test can
 * move to walk a season through its states. Two season rows share an id and the start dates are
 * out of order, so lookups by id, by date and by what comes next can be told apart.
 */
#include "DataFixture.h"
#include "PellowEnums.h"
#include "data/GameTime.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using State = VantrelPuzzle::UITotalWarDefine::UISeasonState;

namespace {
json Season(int id, int season, const char* start, const char* end, const char* rewardStart, const char* rewardEnd) {
  return {{"Id", id},
          {"SeasonId", season},
          {"StartTime", start},
          {"EndTime", end},
          {"StartRewardTime", rewardStart},
          {"EndRewardTime", rewardEnd},
          {"BattleGroupId", 1}};
}
}  // namespace

class TotalWarTablesTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Both clocks read now through this at the time of the call, so a test changes the time by
    // assigning now. They must be cleared in TearDown, since the lambdas would otherwise outlive
    // the fixture they point to.
    Engine::DateTime::SetClocks([this] { return now; }, [this] { return now; });
    VantrelPuzzle::GameTime::ResetForTests();
    root = MakeRoot(
        {{"TotalWarSeasonTable",
          Rows("datas", json::array({Season(1, 7, "2030-01-01", "2030-01-10", "2030-01-11", "2030-01-20"),
                                     Season(2, 7, "2029-01-01", "2029-02-01", "2029-02-02", "2029-03-01"),
                                     Season(3, 8, "2031-06-01", "2031-07-01", "2031-07-02", "2031-08-01"),
                                     Season(4, 9, "2031-01-01", "2031-02-01", "2031-02-02", "2031-03-01")}))},
         {"TotalWarBattleTable", Rows("datas", json::array({{{"Id", 1}, {"BattleGroupId", 1}, {"Difficult", 1}},
                                                            {{"Id", 2}, {"BattleGroupId", 1}, {"Difficult", 3}}}))}});
  }
  void TearDown() override {
    Engine::DateTime::SetClocks({}, {});
    DataTest::TearDown();
  }
  Engine::DateTime now{2030, 1, 5};
  DataTable* root = nullptr;
};

TEST_F(TotalWarTablesTest, SeasonStateFollowsTheClock) {
  const TotalWarSeasonTable& t = *root->totalWarSeasonTable;
  EXPECT_EQ(t.GetData(7).Id, 2);  // the map keeps the last row
  EXPECT_EQ(t.TryGetCurrentSeasonData(Engine::DateTime(2030, 1, 5))->Id, 1);
  // Row 4 starts in January 2031 and row 3 in June, yet row 3 is expected, so the nearest start
  // date does not decide.
  EXPECT_EQ(t.TryGetNextSeasonData(Engine::DateTime(2030, 6, 1))->Id, 3);  // first in sheet order
  const TotalWarSeasonData& s = *t.TryGetCurrentSeasonData(Engine::DateTime(2030, 1, 1));
  EXPECT_TRUE(TotalWarSeasonTable::IsSeason(Engine::DateTime(2030, 1, 1), s));
  // A season includes its StartTime and excludes its EndTime.
  EXPECT_FALSE(TotalWarSeasonTable::IsSeason(Engine::DateTime(2030, 1, 10), s));
  EXPECT_EQ(TotalWarSeasonTable::GetSeasonState(Engine::DateTime(2030, 1, 10), s), State::RewardTakeTime);
  EXPECT_EQ(TotalWarSeasonTable::GetSeasonState(Engine::DateTime(2030, 1, 10, 1), s), State::RankingCounting);
  EXPECT_EQ(TotalWarSeasonTable::GetSeasonState(Engine::DateTime(2030, 1, 12), s), State::RewardTakeTime);

  struct Step {
    Engine::DateTime at;
    State state;
  };
  // GetCurrentSeasonState takes its time from the clock. Row 1 ends on the 10th and gives rewards
  // from the 11th, so noon on the 10th is counting time; on the 20th, its EndRewardTime, no season
  // is left.
  for (const Step& step : {Step{{2030, 1, 5}, State::ChallengeTime}, Step{{2030, 1, 10, 12}, State::RankingCounting},
                           Step{{2030, 1, 19}, State::RewardTakeTime}, Step{{2030, 1, 20}, State::NoSeason}}) {
    now = step.at;
    EXPECT_EQ(t.GetCurrentSeasonState(), step.state) << step.at.ToString();
  }
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetData(5); }),
            "VantrelPuzzle::Data::TotalWarSeasonData - 잘못된 ID : 5");
}

TEST_F(TotalWarTablesTest, BattleGroupsAndTheirMisses) {
  const TotalWarBattleTable& b = *root->totalWarBattleTable;
  EXPECT_EQ(b.GetAllDifficultDatas(1).size(), 2u);
  // A known group without the wanted difficulty gives null, so callers have to test the pointer,
  // while an unknown group throws.
  EXPECT_EQ(b.GetDifficultData(1, PellowBase::TotalWarDifficult::Hard), nullptr);
  EXPECT_EQ(b.GetDifficultData(1, PellowBase::TotalWarDifficult::VeryHard)->Id, 2);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { b.GetDifficultData(2, PellowBase::TotalWarDifficult::Hard); }),
            "VantrelPuzzle::Data::TotalWarBattleData - 잘못된 ID : 2");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { b.GetData(9); }), "StageTable - 잘못된 총력전 ID : 9");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->totalWarScoreRewardTable->GetDatas(1); }),
            "VantrelPuzzle::Data::TotalWarScoreRewardData - 잘못된 ID : 1");

  TotalWarSeasonData bad;
  // The text is stored as it is; parsing, and so the error, comes when StartTimeData is called.
  bad.StartTime = "later";
  EXPECT_NE(ErrorOf<Engine::Error>([&] { bad.StartTimeData(); }), "<no error>");
}
