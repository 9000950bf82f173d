// The total war screens over small season, battle and reward tables with a
// fixed clock: the hub's four views and its buttons, the entry popup's cost
// and boss panel, the difficulty selector, and the reward popup's tiers,
// score rows and buttons. Nothing here talks to a server: a load without a
// game session shows the no-season view, and the reward popup falls back on
// the rank it already knows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowRecords.h"
#include "StageFixture.h"
#include "data/ConfigTables.h"
#include "data/ItemTable.h"
#include "data/MonsterTable.h"
#include "data/TableErrors.h"
#include "data/TotalWarTables.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/presentation/UITotalWarDifficultQuestionPopup.h"
#include "lobby/RankingSlot.h"
#include "scenenav/ISceneNavigator.h"
#include "stage/totalwar/UITotalWar.h"
#include "stage/totalwar/UITotalWarDifficultSelectorPopup.h"
#include "stage/totalwar/UITotalWarEnter.h"
#include "stage/totalwar/UITotalWarRewardPopup.h"

using namespace VantrelPuzzle::Stage;
namespace Data = VantrelPuzzle::Data;
using Drovane::UIInputLockManager;
using PellowBase::TotalWarDifficult;

namespace {

// 2030-06-01 12:00 UTC: season 1's challenge time; season 2 is counting, season 3 hands out rewards.
const Engine::DateTime kNow(2030, 6, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);

// Each test starts from the tables SetUp fills, sets the player's side in the mirror through Info,
// Hold and Tickets, then opens a window and runs frames until its tasks have had time to finish.
class TotalWarScreen : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // Both clock functions return the same instant, so a screen gets the same season state
    // whichever of them it reads.
    Engine::DateTime::SetClocks([] { return kNow; }, [] { return kNow; });
    // The clock's June 1 lies between StartTime and EndTime, so this season is in its challenge
    // time. The group ids join the season to the battle, ranking reward and score reward rows
    // below.
    Seasons(R"([{"Id": 1, "SeasonId": 1, "StartTime": "1/1/2030 00:00:00", "EndTime": "12/1/2030 00:00:00",
                 "StartRewardTime": "12/2/2030 00:00:00", "EndRewardTime": "12/3/2030 00:00:00",
                 "BattleGroupId": 1, "RankingRewardGroupId": 1, "ScoreRewardGroupId": 1}])");
    // Normal leads to monster 100 and Hard to monster 101; the tests tell the two difficulties
    // apart by these boss ids.
    tables->totalWarBattleTable = std::make_shared<Data::TotalWarBattleTable>();
    tables->totalWarBattleTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "BattleGroupId": 1, "BossId": 100, "Difficult": 1},
        {"Id": 2, "BattleGroupId": 1, "BossId": 101, "Difficult": 2}]})"),
                                      "TotalWarBattleTable");
    // Monster 101 has no HP, for the case where a gauge would divide by zero, and a five-digit
    // power that shows whether digits are grouped.
    tables->monster = std::make_shared<Data::MonsterTable>();
    tables->monster->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 100, "Name": "Monster/Boss", "Hp": 10000, "RecommendedCP": 1234, "Skill_array": [0, 7]},
        {"Id": 101, "Name": "Monster/HardBoss", "Hp": 0, "RecommendedCP": 56789}]})"),
                          "MonsterTable");
    // Five tickets and three diamond prices give the 5 + 3 = 8 tries a day that the challenge view
    // counts down from.
    nlohmann::json config;
    config["keyValues"] = {{"ConsumeStartToralWarDiamond1", 50},
                           {"ConsumeStartToralWarDiamond2", 100},
                           {"ConsumeStartToralWarDiamond3", 200},
                           {"MaxTotalWarTicket", 5}};
    tables->totalWarConfigTable = std::make_shared<Data::TotalWarConfigTable>();
    tables->totalWarConfigTable->Load(config, "TotalWarConfigTable");
    // With 100 already received and 350 points, these three thresholds give one row of each state:
    // received, ready and too low.
    tables->totalWarScoreRewardTable = std::make_shared<Data::TotalWarScoreRewardTable>();
    tables->totalWarScoreRewardTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "ScoreRewardGroupId": 1, "Score": 100, "RewardItemId_array": [1], "RewardItemAmount_array": [10]},
        {"Id": 2, "ScoreRewardGroupId": 1, "Score": 300, "RewardItemId_array": [1], "RewardItemAmount_array": [30]},
        {"Id": 3, "ScoreRewardGroupId": 1, "Score": 500, "RewardItemId_array": [1], "RewardItemAmount_array": [50]}]})"),
                                           "TotalWarScoreRewardTable");
    // Each row leads to another range text: 1 to 1 gives "First", 4 to 10 gives "4-10", 7 to 7
    // gives "#7", and an end of 0 leaves the tier open as "11+". Rank 7 lies in both tier 2 and
    // tier 3.
    tables->totalWarRankingRewardTable = std::make_shared<Data::TotalWarRankingRewardTable>();
    tables->totalWarRankingRewardTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "RankingRewardGroupId": 1, "Tier": 1, "StartRanking": 1, "EndRanking": 1},
        {"Id": 2, "RankingRewardGroupId": 1, "Tier": 2, "StartRanking": 4, "EndRanking": 10},
        {"Id": 3, "RankingRewardGroupId": 1, "Tier": 3, "StartRanking": 7, "EndRanking": 7},
        {"Id": 4, "RankingRewardGroupId": 1, "Tier": 4, "StartRanking": 11, "EndRanking": 0}]})"),
                                             "TotalWarRankingRewardTable");
    // Items 2 and 3 both count as diamonds when an entry is paid; the payment test adds the two
    // amounts together.
    tables->itemTable = std::make_shared<Data::ItemTable>();
    tables->itemTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "Name": "Item/Gold", "Type": 1}, {"Id": 2, "Name": "Item/CashDia", "Type": 2},
        {"Id": 3, "Name": "Item/FreeDia", "Type": 3}]})"),
                            "ItemTable");
    // The first two rows differ between the ko and en columns. Expected texts such as "0/8" and
    // "2/3" have the ko form, so they depend on the language in use as well as on the numbers.
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nTotalWar/TodayRemainChallengeCount,{0}/{1},{0} of {1}\n"
        "TotalWar/NoTicketCanDiaReward_Count,{0}/{1},{0} of {1} left\n"
        "TotalWar/RankRangeFormat,{0}-{1},{0}-{1}\nTotalWar/RankFormat,#{0},#{0}\nTotalWar/Rank1,First,First\n"
        "TotalWar/RankRangeFormat2,{0}+,{0}+\nTotalWar/KillCount,{0} kills,{0} kills\n"
        "Battle/TotalWarKillCount,{0} kills,{0} kills\n",
        "TotalWarScreen.csv");
    // Toasts are collected in order instead of shown. The hook captures the fixture, so it must
    // not outlive the test.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
  }
  void TearDown() override {
    // Cleared before the base teardown; a hook left behind would point at a destroyed fixture when
    // the next toast came.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    StageTest::TearDown();
  }
  // Takes a bare JSON array and wraps it under "datas"; the double braces make an object with that
  // one key. The table is a new one, so the season from SetUp is gone and a test must list every
  // season it needs.
  void Seasons(const std::string& rows) {
    tables->totalWarSeasonTable = std::make_shared<Data::TotalWarSeasonTable>();
    tables->totalWarSeasonTable->Load(nlohmann::json{{"datas", nlohmann::json::parse(rows)}}, "TotalWarSeasonTable");
  }
  // Builds a new state on each call, so play counts, wins, boss HP and received rewards set
  // earlier are lost and must be set again. It returns the mirror's own copy, which lets a test
  // write further fields straight into it. A select of 1 means the difficulty is still to be
  // chosen, 0 that the given one stands.
  PellowBase::TotalWarInfoData& Info(uint8_t select = 0, TotalWarDifficult difficult = TotalWarDifficult::Normal) {
    PellowBase::TotalWarInfoData info;
    info.SeasonId = 1;
    info.SelectDifficult = select;
    info.Difficult = difficult;
    mirror->TotalWarInfo = info;
    mirror->TotalWarDifficultForLocalSelect = difficult;
    return *mirror->TotalWarInfo;
  }
  // The amount is the whole holding and not an addition: after Hold(3, 60), Hold(2, 30) and
  // Hold(2, 40) the payment test counts 60 + 40 = 100.
  void Hold(int32_t itemId, int64_t amount) {
    PellowBase::Item item;
    item.TableId = itemId;
    item.Amount = amount;
    mirror->UpdateItem(item);
  }
  // Kept apart from the total war state, so a later Info call leaves the ticket count alone.
  void Tickets(int32_t n) { mirror->SetNonRechargeTicketDic(PellowBase::NonRechargeTicketType::TotalWar, n); }
  // The window is looked up only after two frames, because showing it and its first update take
  // effect over frames. Callers check the result for null before using it.
  UITotalWar* OpenHub() {
    UI()->Show<UITotalWar>();
    Frame(2);
    return Newest<UITotalWar>();
  }
  // The load is started from the show callback and its task is dropped, so its outcome can be seen
  // only after the frames have run. The result is null when the entry closed itself during the
  // load.
  UITotalWarEnter* OpenEnter() {
    UI()->Show<UITotalWarEnter>([](UITotalWarEnter* w) { w->OpenTotalWarUI().Forget(); });
    Frame(3);
    return Newest<UITotalWarEnter>();
  }
  static std::string Text(const Engine::Ref<Engine::Text>& t) { return t.IsAssigned() ? t->text() : "<none>"; }
  // Asks for activity in the whole hierarchy, so an object under a hidden parent counts as hidden.
  // Null and unassigned references count as hidden too.
  static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go.IsAssigned() && go->activeInHierarchy(); }
  std::vector<std::string> toasts;
};

// The callback must run exactly once even though no answer comes, otherwise a caller waiting on it
// would hang. The hub stays open.
TEST_F(TotalWarScreen, ALoadWithoutAnAnswerShowsTheNoSeasonViewAndReleasesTheLock) {
  UITotalWar* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  int loaded = 0;
  // The lock is taken by hand so that its release can be put down to the load.
  UIInputLockManager::StartLock(UITotalWar::LockKey, -1.0f, true);
  hub->LoadingTotalWarInfo([&loaded] { ++loaded; }, true).Forget();
  Frame(3);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(hub->prevSeasonState(), UISeasonState::NoSeason);
  // Index 3 is the no-season child, the same one that the view test below expects for that state.
  EXPECT_EQ(hub->uiTotalWarView->stateSelector->SelectedIndex, 3);
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWar::LockKey));
  EXPECT_TRUE(hub->NowShowing());
  EXPECT_EQ(Text(hub->totalwarEnergy), "");
  // The challenge time still holds now.
  EXPECT_EQ(UITotalWar::_GetNewUIState(), UISeasonState::ChallengeTime);
}

// The state is passed to the view directly, so all four views can be checked while the clock stays
// in season 1's challenge time. Season 4 starts a month after the clock and is the season to come.
TEST_F(TotalWarScreen, EachSeasonStateShowsItsViewAndPanels) {
  // Season 2 counts its ranking now; season 3 hands out rewards, season 4 comes next.
  Seasons(R"([{"Id": 1, "SeasonId": 1, "StartTime": "1/1/2030 00:00:00", "EndTime": "12/1/2030 00:00:00",
               "StartRewardTime": "12/2/2030 00:00:00", "EndRewardTime": "12/3/2030 00:00:00", "BattleGroupId": 1},
              {"Id": 4, "SeasonId": 4, "StartTime": "7/1/2030 00:00:00", "EndTime": "8/1/2030 00:00:00",
               "StartRewardTime": "8/2/2030 00:00:00", "EndRewardTime": "8/3/2030 00:00:00", "BattleGroupId": 1}])");
  UITotalWar* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  UITotalWarView* view = hub->uiTotalWarView.Get();
  // The child is the index the state selector must choose; the four flags say which panels must be
  // visible with it.
  struct Case {
    UISeasonState state;
    int child;
    bool challenge, rewardTake, nextSeason, monsterName;
  };
  const Case cases[] = {
      {UISeasonState::ChallengeTime, 0, true, false, false, true},
      {UISeasonState::RankingCounting, 1, false, true, false, false},
      {UISeasonState::RewardTakeTime, 2, false, true, true, false},
      {UISeasonState::NoSeason, 3, false, false, true, false},
  };
  // One view goes through the states in turn, so each case also checks that the panels of the
  // state before were hidden again. The monster name, for example, must go when ranking counting
  // follows the challenge time.
  for (const Case& c : cases) {
    view->UpdateUIAsync(c.state).Forget();
    Frame(1);
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(view->stateSelector->SelectedIndex, c.child);
    EXPECT_EQ(Shown(view->panelChallengeTime), c.challenge);
    EXPECT_EQ(Shown(view->panelRewardTakeTime), c.rewardTake);
    EXPECT_EQ(Shown(view->panelNextSeasonStartTime), c.nextSeason);
    EXPECT_EQ(Shown(view->panelMonsterName), c.monsterName);
  }
  // The challenge view named the normal boss.
  view->UpdateUIAsync(UISeasonState::ChallengeTime).Forget();
  Frame(1);
  // No difficulty was stored in this test, and the view then takes the boss of the normal battle
  // row.
  EXPECT_EQ(view->bossId(), 100);
}

// The remaining count is the tries of the day minus PlayCount: 8 - 8 = 0, 8 - 9 = -1 and 8 - 2 =
// 6. The battle button must be off at zero and below, not only at exactly zero.
TEST_F(TotalWarScreen, TheChallengeViewCountsTriesAndGatesItsButtons) {
  UITotalWar* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  UITotalWarView* view = hub->uiTotalWarView.Get();
  // Five tickets and three paid entries a day; eight played leaves none.
  Info().PlayCount = 8;
  view->UpdateUIAsync(UISeasonState::ChallengeTime).Forget();
  Frame(1);
  EXPECT_EQ(Text(view->remainTryCount), "0/8");
  EXPECT_TRUE(view->btnReadyToWar->Disabled());
  // Played past the tries (a lowered ticket setting mid-day): the count goes below zero.
  Info().PlayCount = 9;
  view->UpdateUIAsync(UISeasonState::ChallengeTime).Forget();
  Frame(1);
  EXPECT_EQ(Text(view->remainTryCount), "-1/8");
  EXPECT_TRUE(view->btnReadyToWar->Disabled());
  // The forced click reaches a disabled button, which answers with a toast naming the reason.
  // Comparing the whole list also shows that no toast came before this click.
  view->btnReadyToWar->OnClickForce();
  EXPECT_EQ(toasts, (std::vector<std::string>{"TotalWar/NoTicketNoDiaCantReward"}));
  // No top ranker yet.
  EXPECT_TRUE(view->btnRanking->Disabled());
  EXPECT_FALSE(Shown(view->uiTotalWarMvpRanking.Get()));
  EXPECT_TRUE(Shown(view->uiTotalWarMvpEmptyRanking));
  view->btnRanking->OnClickForce();
  EXPECT_EQ(toasts.back(), "TotalWar/RankingCountingToast");

  // A known top ranker turns the ranking button on and swaps the empty MVP panel for the filled
  // one.
  PellowBase::RankingData top;
  top.Rank = 1;
  top.Point = 900;
  top.UserId = 7;
  mirror->TotalWarTopRankerData = top;
  // Info replaces only the player's total war state; the top ranker is a separate field of the
  // mirror and stays.
  Info().PlayCount = 2;
  view->UpdateUIAsync(UISeasonState::ChallengeTime).Forget();
  Frame(1);
  EXPECT_EQ(Text(view->remainTryCount), "6/8");
  EXPECT_FALSE(view->btnReadyToWar->Disabled());
  EXPECT_FALSE(view->btnRanking->Disabled());
  EXPECT_TRUE(Shown(view->uiTotalWarMvpRanking.Get()));
  EXPECT_FALSE(Shown(view->uiTotalWarMvpEmptyRanking));
}

// Without a stored choice the click must lead to the selector, with one it must skip the selector
// and go straight to the entry. The input lock must be free again on both ways.
TEST_F(TotalWarScreen, TheBattleButtonOpensTheSelectorOrTheEntryByTheStoredChoice) {
  UITotalWar* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  // No state yet: the difficulty comes first.
  hub->OnClickBattleReady();
  Frame(3);
  UITotalWarDifficultSelectorPopup* selector = Newest<UITotalWarDifficultSelectorPopup>();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->battleDatas().size(), 2u);
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWar::LockKey));
  // The selector is closed and given frames to go, so the null check at the end speaks only of the
  // second click.
  selector->Close();
  Frame(2);

  Info(0, TotalWarDifficult::Hard);
  hub->OnClickBattleReady();
  Frame(3);
  UITotalWarEnter* enter = Newest<UITotalWarEnter>();
  ASSERT_NE(enter, nullptr);
  // The hard battle row names monster 101, which proves that the stored difficulty and not the
  // default was used.
  EXPECT_EQ(enter->monsterTableId(), 101);
  EXPECT_EQ(Newest<UITotalWarDifficultSelectorPopup>(), nullptr);
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWar::LockKey));
}

// The only season ended in 2020, ten years before the clock, so no current season can supply a
// battle group. The selector must still get the two rows of group 1.
TEST_F(TotalWarScreen, OutsideASeasonTheBattleButtonOpensSeasonOnesSelector) {
  Seasons(R"([{"Id": 1, "SeasonId": 1, "StartTime": "1/1/2020 00:00:00", "EndTime": "2/1/2020 00:00:00",
               "StartRewardTime": "2/2/2020 00:00:00", "EndRewardTime": "2/3/2020 00:00:00", "BattleGroupId": 1}])");
  UITotalWar* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  hub->OnClickBattleReady();
  Frame(3);
  UITotalWarDifficultSelectorPopup* selector = Newest<UITotalWarDifficultSelectorPopup>();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->battleDatas().size(), 2u);  // season 1's battle group
  EXPECT_EQ(Newest<UITotalWarEnter>(), nullptr);
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWar::LockKey));
}

// A ticket is used first, even when all paid entries are gone. After that the number of consumed
// entries picks the price: 0 gives 50, 1 gives 100, 2 gives 200, and 3 leaves nothing to buy. The
// third price is above the 120 held, yet the start button stays on; the diamond panel is what
// checks the balance.
TEST_F(TotalWarScreen, TheEntryCostFollowsTicketsThenPaidEntries) {
  Hold(2, 120);
  // A null current text marks a case without a cost, where the cost root is hidden and its count
  // and icon aren't compared.
  struct Case {
    const char* name;
    int32_t tickets, consumed;
    bool enabled;
    const char* needCost;
    const char* current;
    const char* icon;
  };
  const Case cases[] = {
      {"a ticket left", 2, 3, true, "-1", "2/5", "TotalWarTicket"},
      {"first paid entry", 0, 0, true, "-50", "120", "Diamond"},
      {"second paid entry", 0, 1, true, "-100", "120", "Diamond"},
      {"third paid entry", 0, 2, true, "-200", "120", "Diamond"},
      {"all paid entries used", 0, 3, false, "-", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Info comes first in the statement and resets the state, so each case starts without the
    // consumed count of the last one.
    Info().ConsumedDiamondCount = c.consumed;
    Tickets(c.tickets);
    UITotalWarEnter* enter = OpenEnter();
    ASSERT_NE(enter, nullptr);
    EXPECT_TRUE(enter->NowShowing());
    EXPECT_EQ(enter->startButton->Disabled(), !c.enabled);
    EXPECT_EQ(Text(enter->needCost), c.needCost);
    EXPECT_EQ(Shown(enter->costItemRoot), c.enabled);
    if (c.current) {
      EXPECT_EQ(Text(enter->currentCount), c.current);
      EXPECT_EQ(enter->costItemImages[0]->sprite->name, c.icon);
    }
    // The window must be gone before the next case, or the lookup could find the old one.
    enter->Close();
    Frame(2);
  }
}

// The gauge is the HP left over the full HP: 4000 / 10000 = 0.4. HP left counts only for a
// difficulty already chosen.
TEST_F(TotalWarScreen, TheBossPanelShowsTheHPLeftOfABossInProgress) {
  Tickets(1);
  Info(0).RemainBossHp = 4000;
  // Set after Info, which would have wiped the map.
  mirror->TotalWarInfo->WinInfoMap[TotalWarDifficult::Normal] = 3;
  UITotalWarEnter* enter = OpenEnter();
  ASSERT_NE(enter, nullptr);
  TotalWarEnemyInfo* boss = enter->enemyInfo.Get();
  EXPECT_EQ(Text(boss->enemyHP), "4000/10000");
  EXPECT_FLOAT_EQ(boss->enemyHPGauge->fillAmount(), 0.4f);
  EXPECT_EQ(Text(boss->enemyPlayCount), "3 kills");
  EXPECT_EQ(Text(boss->enemyPower), "1234");
  enter->Close();
  Frame(2);

  // A difficulty to choose shows the whole boss; a boss without HP an empty gauge.
  Info(1, TotalWarDifficult::Hard).RemainBossHp = 4000;
  // Select is 1 here, so the 4000 left is ignored and monster 101's own HP of 0 is shown on both
  // sides. The gauge must be 0 and not the result of 0 / 0. The wins on Normal went with the new
  // Info, and Hard has none.
  enter = OpenEnter();
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(Text(enter->enemyInfo->enemyHP), "0/0");
  EXPECT_FLOAT_EQ(enter->enemyInfo->enemyHPGauge->fillAmount(), 0.0f);
  EXPECT_EQ(Text(enter->enemyInfo->enemyPlayCount), "0 kills");

  // A boss id the monster table lacks fails with the table's own error.
  auto task = enter->enemyInfo->SetMonsterID(99);
  // The task has failed before any frame runs. It holds the error until GetResult throws it again,
  // so the fault is checked first; otherwise the try block could end without reaching the
  // comparison.
  ASSERT_TRUE(task.IsFaulted());
  try {
    task.GetResult();
  } catch (const VantrelPuzzle::Data::KeyNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "MonsterTable - 잘못된 몬스터 ID : 99");
  }
}

// Without tickets the start click opens the diamond panel instead of a battle. One entry of three
// is used, so 3 - 1 = 2 remain and the next one costs 100.
TEST_F(TotalWarScreen, PayingByDiamondsGoesThroughThePanel) {
  Tickets(0);
  Info().ConsumedDiamondCount = 1;
  // Both kinds of diamond are summed: 60 + 30 = 90, ten short of the price.
  Hold(3, 60);
  Hold(2, 30);
  UITotalWarEnter* enter = OpenEnter();
  ASSERT_NE(enter, nullptr);
  enter->ClickBattleStart();
  TotalWarDiamondUse* panel = enter->totalWarDiamondUse.Get();
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(Text(panel->remainCountText), "2/3");
  // 90 diamonds against the second entry's 100.
  EXPECT_TRUE(panel->completeButton->Disabled());
  // A forced click with too few diamonds gives only the toast; the panel stays open until it is
  // cancelled.
  panel->completeButton->OnClickForce();
  EXPECT_EQ(toasts.back(), "Asset/Not_Enough_Asset");
  panel->ClickCancel();
  EXPECT_FALSE(Shown(panel));

  // Exactly the cost pays; a difficulty to choose asks first.
  Hold(2, 40);
  // The new state needs its consumed count again; without it the first price of 50 would apply and
  // the exact balance wouldn't be tested.
  Info(1).ConsumedDiamondCount = 1;
  enter->ClickBattleStart();
  // 60 + 40 = 100 is enough, so the comparison with the price must include equality.
  EXPECT_FALSE(panel->completeButton->Disabled());
  panel->completeButton->OnClickForce();
  Frame(2);
  EXPECT_FALSE(Shown(panel));
  EXPECT_NE(Newest<VantrelPuzzle::UITotalWarDifficultQuestionPopup>(), nullptr);
}

// The battle table has rows for difficulties 1 and 2 only, so None finds no boss. The entry closes
// itself, the selector opens in its place and the lock is released.
TEST_F(TotalWarScreen, WithoutABattleRowTheEntryGivesWayToTheSelector) {
  Info(0, TotalWarDifficult::None);
  UITotalWarEnter* enter = OpenEnter();
  EXPECT_EQ(enter, nullptr);
  ASSERT_NE(Newest<UITotalWarDifficultSelectorPopup>(), nullptr);
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWar::LockKey));
}

TEST_F(TotalWarScreen, ADifficultyItemKeepsItsChoiceAndHandsOverToTheEntry) {
  Tickets(1);
  // The local choice starts as Normal here, so finding Hard after the click shows that the item
  // stored it.
  Info(1).WinInfoMap[TotalWarDifficult::Hard] = 2;
  UI()->Show<UITotalWarDifficultSelectorPopup>(
      [](UITotalWarDifficultSelectorPopup* w) { w->UpdateUIAsync(1).Forget(); });
  Frame(2);
  UITotalWarDifficultSelectorPopup* selector = Newest<UITotalWarDifficultSelectorPopup>();
  ASSERT_NE(selector, nullptr);
  // Cells without the difficulty component are skipped. The items follow the table order, so the
  // first is Normal and the second Hard.
  std::vector<UITotalWarDifficultItem*> items;
  for (auto* cell : selector->listView->ShownItems())
    if (auto* item = cell->gameObject()->GetComponent<UITotalWarDifficultItem>()) items.push_back(item);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Text(items[0]->tryCountText), "0 kills");
  EXPECT_EQ(Text(items[1]->tryCountText), "2 kills");
  // The selector groups digits, 56789 as "56,789", while the boss panel prints 1234 plainly.
  EXPECT_EQ(Text(items[1]->recommendCp), "56,789");
  items[1]->OnClickUI();
  Frame(3);
  EXPECT_EQ(mirror->TotalWarDifficultForLocalSelect, TotalWarDifficult::Hard);
  UITotalWarEnter* enter = Newest<UITotalWarEnter>();
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->monsterTableId(), 101);
  EXPECT_EQ(Newest<UITotalWarDifficultSelectorPopup>(), nullptr);
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWar::LockKey));
}

TEST_F(TotalWarScreen, TheBossesElementPicksItsEffectAndAnElementWithoutOneKeepsTheShownEffect) {
  // Loaded before the hub opens, so the view finds the boss with its element when it first looks
  // it up.
  tables->monster->Load(nlohmann::json::parse(R"({"datas": [
      {"Id": 100, "Name": "Monster/Boss", "Hp": 10000, "ElementType": 4}]})"),
                        "MonsterTable");
  UITotalWar* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  UITotalWarView* view = hub->uiTotalWarView.Get();
  UITotalWarElementEffect* effects = view->effectUI.Get();
  ASSERT_NE(effects, nullptr);
  // Dark has no effect of its own here.
  effects->effectData.pop_back();
  // Gives the element numbers of the entries whose first object is switched on. It asks for the
  // object's own flag, so a hidden parent doesn't change the result.
  auto shown = [effects] {
    std::vector<int> out;
    for (const auto& entry : effects->effectData)
      if (entry.gos.front()->activeSelf()) out.push_back(static_cast<int>(entry.elementType));
    return out;
  };
  view->UpdateUIAsync(UISeasonState::ChallengeTime).Forget();
  Frame(2);
  EXPECT_EQ(shown(), (std::vector<int>{4})) << "the wind boss";
  using Element = PellowBase::CharacterElementType;
  struct Case {
    Element element;
    std::vector<int> shown;
  };
  // The order matters: Ice shows 2, Dark has no entry and must leave that 2 in place, and Fire
  // then replaces it with 1.
  const Case cases[] = {{Element::Ice, {2}}, {Element::Dark, {2}}, {Element::Fire, {1}}};
  for (const Case& c : cases) {
    effects->ShowEffect(c.element);
    EXPECT_EQ(shown(), c.shown) << static_cast<int>(c.element);
  }
}

namespace {
// Records the jumps asked of the scenes.
class RecordingNavigator final : public Drovane::ISceneNavigator {
 public:
  // Holds the jumps in the order they were asked for, so one comparison checks both which were
  // made and how many.
  std::vector<std::string> calls;
  void EnterVantrelLobbyScene(const Drovane::LobbySceneParam&, Drovane::SceneLoadingUIType) override {
    calls.push_back("lobby");
  }
  // The empty overrides leave no trace in the calls; a test that expects one of these jumps must
  // record it first.
  void EnterUIVantrelDexEquipItem() override {}
  void EnterUIVantrelDexMount() override {}
  void EnterMainShop(PellowBase::ItemType) override {}
  void EnterTotalWarScene() override { calls.push_back("total war"); }
  void EnterCharacterGachaScene() override {}
  void EnterMapSelectWindow() override { calls.push_back("map select"); }
  Engine::Transform* MainRootTransform() const override { return nullptr; }
  std::optional<Drovane::LobbyPage> StartedLobbyPage() const override { return std::nullopt; }
  bool InLobbyScene() const override { return false; }
  // Together with the lobby answer above, this makes the hub believe it runs inside the total war
  // scene.
  bool TotalWarSceneStarted() const override { return true; }
  void SetLobbySceneViewType(Drovane::LobbySceneViewType) override {}
  Engine::Camera* RanchBuildingHudUICamera() const override { return nullptr; }
};
}  // namespace

// Closing works in two steps: the lock is released at once, while the jump to the map choice waits
// for a later frame. The other open total war window must go too, not only the hub.
TEST_F(TotalWarScreen, CloseReleasesTheLockClosesEveryWindowAndTurnsToTheMapChoiceAFrameLater) {
  RecordingNavigator navigator;
  // The navigator lives on the test's stack and is installed by address, so it is taken out again
  // before the test returns.
  Drovane::SceneNavigation::Install(&navigator);
  UITotalWar* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  UI()->Show<UITotalWarDifficultSelectorPopup>();
  Frame(2);
  ASSERT_NE(Newest<UITotalWarDifficultSelectorPopup>(), nullptr);
  UIInputLockManager::StartLock(UITotalWar::LockKey, -1.0f, true);
  hub->Close();
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWar::LockKey));
  EXPECT_TRUE(navigator.calls.empty()) << "not in the same frame";
  Frame(2);
  EXPECT_EQ(Newest<UITotalWar>(), nullptr);
  EXPECT_EQ(Newest<UITotalWarDifficultSelectorPopup>(), nullptr);
  // Exactly one jump is expected; a second one, or one to the lobby, would change the list.
  EXPECT_EQ(navigator.calls, (std::vector<std::string>{"map select"}));
  Drovane::SceneNavigation::Install(nullptr);
}

// Uses the same tables, clock and helpers, and adds the player's own rank, which the reward popup
// reads from the mirror.
class TotalWarRewards : public TotalWarScreen {
 protected:
  UITotalWarRewardPopup* Open() {
    UI()->Show<UITotalWarRewardPopup>([](UITotalWarRewardPopup* w) { w->LoadingAsync().Forget(); });
    Frame(3);
    return Newest<UITotalWarRewardPopup>();
  }
  // A rank of 0 stands for a player without a rank.
  void Rank(int32_t rank, int64_t point) {
    PellowBase::RankingData mine;
    mine.Rank = rank;
    mine.Point = point;
    mirror->TotalWarMyRankData = mine;
  }
};

// Row 100 was received, row 300 is within the 350 points and not yet taken, and row 500 is out of
// reach. One ready row is enough to turn on the button and its alarm dot.
TEST_F(TotalWarRewards, ScoreRowsShowReceivedReadyOrTooLow) {
  Info().LastReceivedScoreReward = 100;
  Rank(5, 350);
  UITotalWarRewardPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Without a rank answer the known rank serves and the lock goes.
  EXPECT_FALSE(UIInputLockManager::IsLock(UITotalWarRewardPopup::InputLockKey));
  EXPECT_EQ(popup->myPoint(), 350);
  // The tab is opened and given frames before the cells are read, so that the score list has built
  // its rows.
  popup->OnClickScoreTab();
  Frame(2);
  std::vector<int> states;
  for (auto* cell : popup->listViewScoreReward->ShownItems())
    if (auto* row = cell->gameObject()->GetComponent<UITotalWarRewardItemScore>()) states.push_back(row->state());
  EXPECT_EQ(states, (std::vector<int>{UITotalWarRewardItemScore::Received, UITotalWarRewardItemScore::CanReceive,
                                      UITotalWarRewardItemScore::TooLow}));
  EXPECT_FALSE(popup->btnScoreRewardReceive->Disabled());
  EXPECT_TRUE(Shown(popup->scoreRewardDotAlarmObj));
  // In the challenge time only the score button is there.
  EXPECT_TRUE(Shown(popup->btnScoreRewardReceive.Get()));
  EXPECT_FALSE(Shown(popup->btnRankingRewardReceive.Get()));

  Info().LastReceivedScoreReward = 300;
  // The open popup doesn't follow the mirror by itself here; it has to read the data again. With
  // 300 received, no threshold lies between 300 and 350, so nothing is left to take.
  popup->_InitData();
  EXPECT_TRUE(popup->btnScoreRewardReceive->Disabled());
  popup->btnScoreRewardReceive->OnClickForce();
  EXPECT_EQ(toasts.back(), "SystemInfo/Not_Get_Reward_Item");
}

// The clock moves to six hours into the reward window of December 2 to 3, where both receive
// buttons are visible. SetUp sets the clock anew for the next test.
TEST_F(TotalWarRewards, TiersNameTheirRangeAndMarkThePlayersOwn) {
  // The reward time of the season.
  Engine::DateTime::SetClocks([] { return Engine::DateTime(2030, 12, 2, 6, 0, 0, 0, Engine::DateTimeKind::Utc); },
                              [] { return Engine::DateTime(2030, 12, 2, 6, 0, 0, 0, Engine::DateTimeKind::Utc); });
  Info();
  Rank(7, 40);
  UITotalWarRewardPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> ranges;
  std::vector<bool> mine;
  for (auto* cell : popup->listViewRankingReward->ShownItems())
    if (auto* row = cell->gameObject()->GetComponent<UITotalWarRewardItemRank>()) {
      ranges.push_back(row->rankRange->text());
      mine.push_back(Shown(row->myTierIndicator));
    }
  EXPECT_EQ(ranges, (std::vector<std::string>{"First", "4-10", "#7", "11+"}));
  // Rank 7 is inside 4-10 and is also the single rank 7, so both tiers are marked; the popup
  // doesn't stop at the first match.
  EXPECT_EQ(mine, (std::vector<bool>{false, true, true, false}));
  EXPECT_TRUE(Shown(popup->btnRankingRewardReceive.Get()));
  EXPECT_TRUE(Shown(popup->btnScoreRewardReceive.Get()));
  EXPECT_FALSE(popup->btnRankingRewardReceive->Disabled());

  // No rank yet: nothing to take and no tier marked; an open tier never is.
  Rank(0, 0);
  // The popup reads the new rank and rebuilds the rows, which need a frame before they are
  // checked.
  popup->_InitData();
  Frame(1);
  EXPECT_TRUE(popup->btnRankingRewardReceive->Disabled());
  EXPECT_FALSE(Shown(popup->rankingRewardDotAlarmObj));
  for (auto* cell : popup->listViewRankingReward->ShownItems()) {
    if (auto* row = cell->gameObject()->GetComponent<UITotalWarRewardItemRank>()) {
      EXPECT_FALSE(Shown(row->myTierIndicator));
    }
  }
  // Taken already.
  Rank(7, 40);
  // The rank is valid again, so only the received mark can be what turns the button off.
  mirror->TotalWarInfo->ReceivedRankingReward = 1;
  popup->_InitData();
  EXPECT_TRUE(popup->btnRankingRewardReceive->Disabled());
}

}  // namespace
