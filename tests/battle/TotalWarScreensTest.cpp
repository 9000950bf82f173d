// The total-war battle's screens on their own: the countdown, the rank and
// point rows of the result window, the report's conversions, the day-change
// rule, and the window's road when the server's answer never comes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BattleWindowsFixture.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleMode_TotalWar.h"
#include "battle/ui/TimeCounter.h"
#include "battle/ui/TotalWarModeUI.h"
#include "battle/ui/TotalWarResultUI.h"
#include "data/GameTime.h"
#include "engine/GameObject.h"
#include "engine/core/DateTime.h"
#include "engine/timeline/Director.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/StatData.h"
#include "gameui/presentation/UICutsceneSkip.h"
#include "root/scene/PuzzleBattleScene.h"

using VantrelPuzzle::Battle::BattleMode_TotalWar;
using VantrelPuzzle::InGameUI::TimeCounter;
using VantrelPuzzle::InGameUI::TotalWarModeUI;
using VantrelPuzzle::InGameUI::TotalWarResultUI;
using VantrelPuzzle::InGameUI::TotalWarResultUIPoint;
using VantrelPuzzle::InGameUI::TotalWarResultUIRank;

namespace {

// A mode that plays the shared start sequence and nothing else.
class PlainMode final : public VantrelPuzzle::Battle::BaseBattleMode {
 public:
  // Neither coroutine below awaits anything, so the time a StartBattle call takes on this mode
  // comes from the shared sequence alone.
  ENGINE_COMPONENT(PlainMode)
  Engine::Task<> Load() override { co_return; }
  // Events are dropped, so nothing raised during the start sequence changes this mode.
  void OnBattleEvent(VantrelPuzzle::Battle::BattleEventType, const std::any&) override {}
  Engine::Task<> PlayEndBattleAsync(bool) override { co_return; }
};

// Adds a sound manager and the total-war template kind to the window fixture. Frames run at 64 to
// the second, so Frame(16) is a quarter second; the frame counts in the tests rest on that.
class TotalWarScreensTest : public BattleWindowsFixture {
 protected:
  void SetUp() override {
    BattleWindowsFixture::SetUp();
    sound = Drovane::SoundManager::CreateInstance();
    TotalWarModeUI::RegisterTemplateKind();
  }
  // Gives the requested event numbers in order, repeats included. Tests clear sound->requests
  // between phases so that one list covers just one step.
  std::vector<int> Sounds() const {
    std::vector<int> ids;
    for (auto& r : sound->requests) ids.push_back(r.audioEventNum);
    return ids;
  }
  static std::string Text(const Engine::Ref<Engine::Text>& t) { return t ? t->text() : "<none>"; }
  Drovane::SoundManager* sound = nullptr;
};

// No frame runs here: the counter is driven by direct calls, so each text comes from the call just
// above it.
TEST_F(TotalWarScreensTest, CountdownShowsWholeSecondsThenTenthsThenZeroWithItsEndOnce) {
  Engine::GameObject* go = TotalWarModeUI::Build();
  auto* ui = go->GetComponent<TotalWarModeUI>();
  ASSERT_NE(ui, nullptr);
  TimeCounter* counter = ui->timeCounter.Get();
  EXPECT_FALSE(counter->gameObject()->activeSelf());  // hidden until the battle starts
  int ended = 0;
  // Init writes the full limit as a whole number before any update: 60.0 shows "60", not "60.0".
  counter->Init(60.0f, [&] { ++ended; });
  EXPECT_EQ(Text(counter->timeText), "60");
  // Updates show one decimal: 59.94 becomes "59.9", and 10.0 below keeps its ".0".
  counter->OnTimeUpdate(59.94);
  EXPECT_EQ(Text(counter->timeText), "59.9");
  counter->OnTimeUpdate(10.0);
  EXPECT_EQ(Text(counter->timeText), "10.0");
  // The text still reads "10.0" at this point, so the "0" has to come from OnTimeEnd itself and
  // not from a last update.
  counter->OnTimeEnd();
  EXPECT_EQ(Text(counter->timeText), "0");
  EXPECT_EQ(ended, 1);
}

// The difference is the old rank minus the new one, so a positive value is an improvement: 120 -
// 95 = 25. Zero and negative values keep the row hidden and silent.
TEST_F(TotalWarScreensTest, RankChangeShowsOnlyAnImprovementWithItsSound) {
  struct Case {
    int32_t rank, diff;
    int64_t points;
    std::string rankText, diffText, pointText;
    bool shown;
    // An empty list means that no sound at all may be requested, not that the sound goes
    // unchecked.
    std::vector<int> sounds;
  };
  // Points are grouped by thousands, 12345 giving "12,345". The difference text is written in all
  // three cases, sign included, even where its row stays hidden.
  const std::vector<Case> cases = {
      {95, 25, 12345, "95", "25", "12,345", true, {TotalWarResultUIRank::RankUpSound}},  // 120 -> 95
      {120, -25, 7, "120", "-25", "7", false, {}},                                       // 95 -> 120
      {3, 0, 0, "3", "0", "0", false, {}},                                               // no earlier rank
  };
  for (const Case& c : cases) {
    // The sound manager outlives each pass of the loop. Without this, the sound of the first case
    // would be counted against the later ones, which expect none.
    sound->requests.clear();
    auto* rank = TotalWarResultUIRank::Build(Engine::GameObject::CreateUI("Window"));
    rank->SetRankInfo(c.rank, c.diff, c.points);
    EXPECT_EQ(Text(rank->rankText), c.rankText) << c.rank;
    EXPECT_EQ(Text(rank->rankDiffText), c.diffText) << c.rank;
    EXPECT_EQ(Text(rank->rankAccumPointText), c.pointText) << c.rank;
    // Visibility is read from the root object, because the difference text is filled in whether or
    // not it is shown.
    EXPECT_EQ(rank->rankDiffRoot->activeSelf(), c.shown) << c.rank;
    EXPECT_EQ(Sounds(), c.sounds) << c.rank;
  }
}

TEST_F(TotalWarScreensTest, PointsCountUpAfterHalfASecondAndASkipShowsTheTotalAtOnce) {
  auto* point = TotalWarResultUIPoint::Build(Engine::GameObject::CreateUI("Window"));
  EXPECT_FALSE(point->totalPointRoot->activeSelf());
  EXPECT_FALSE(point->healthRoot->activeSelf());
  // The third argument is the total that counts up and the fourth the elapsed seconds. The elapsed
  // time is written at once; only the total waits.
  point->UpdatePoint(500000, 400000, 1000, 83.5);
  EXPECT_EQ(Text(point->elapseTime), "83.5");
  Frame(16);  // a quarter second: still waiting
  EXPECT_FALSE(point->totalPointRoot->activeSelf());
  // 48 frames in all, 0.75 s: past the half-second wait but still inside the count.
  Frame(32);
  EXPECT_TRUE(point->totalPointRoot->activeSelf());
  // Comparing the whole list also proves that the sound is requested once and not on each step of
  // the count.
  EXPECT_EQ(Sounds(), std::vector<int>{TotalWarResultUIPoint::CountUpSound});
  // Only "not yet the total" is checked, so the test doesn't depend on how fast the number climbs.
  const std::string midway = Text(point->totalBonusText);
  EXPECT_NE(midway, "1,000");
  // 128 frames in all, 2 s, by which time the count must have finished.
  Frame(80);
  EXPECT_EQ(Text(point->totalBonusText), "1,000");
  EXPECT_FALSE(point->Counting());
  EXPECT_FALSE(point->healthRoot->activeSelf());  // the breakdown rows stay hidden

  // A skip in the wait: the total at once, and the count-up does not start later.
  sound->requests.clear();
  point->UpdatePoint(500000, 400000, 2500, 10.0);
  // 8 frames are 0.125 s, so the skip lands inside the half-second wait, before any counting.
  Frame(8);
  point->ClickSkip();
  EXPECT_EQ(Text(point->totalBonusText), "2,500");
  // Another 2 s, as long as the whole wait and count took above. A wait left running after the
  // skip would have started the count and requested its sound by now.
  Frame(128);
  EXPECT_EQ(Text(point->totalBonusText), "2,500");
  EXPECT_TRUE(Sounds().empty());
}

// Casting NaN or an out-of-range floating value to an integer is undefined in C++, so these
// conversions must settle such values before they cast. NaN becomes 0 and values too large become
// the limit.
TEST_F(TotalWarScreensTest, ReportConversionsTruncateSaturateAndSendNoNegativeHP) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Hp {
    float hp;
    int32_t sent;
  };
  // -5.2 is sent as 0, not -5; 123.9 drops its fraction instead of rounding to 124; 3e9 lies above
  // the int32 limit of 2,147,483,647 and stops there.
  for (const Hp& c : std::vector<Hp>{{-5.2f, 0}, {123.9f, 123}, {nan, 0}, {3e9f, INT32_MAX}, {500000.0f, 500000}})
    EXPECT_EQ(TotalWarResultUI::ReportedBossHP(c.hp), c.sent) << c.hp;
  struct Ms {
    double seconds;
    int32_t ms;
  };
  // Seconds times 1000: 83.5 gives 83500. Unlike the HP, a negative time is not raised to 0, so
  // -1e12 stops at INT32_MIN.
  for (const Ms& c :
       std::vector<Ms>{{83.5, 83500}, {30.0, 30000}, {std::nan(""), 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}})
    EXPECT_EQ(TotalWarResultUI::ToMilliseconds(c.seconds), c.ms) << c.seconds;
  EXPECT_EQ(TotalWarModeUI::ToInt(nan), 0);
}

// Only the day numbers within the year are compared. The year is ignored, so the same day number a
// year later counts as no change.
TEST_F(TotalWarScreensTest, DayChangeComparesTheDaysOfTheYear) {
  auto at = [](int y, int mo, int d, int h, int mi) {
    return Engine::DateTime(y, mo, d, h, mi, 0, 0, Engine::DateTimeKind::Utc);
  };
  struct Case {
    Engine::DateTime start, end;
    bool changed;
  };
  // Two minutes across midnight are a change, while 23 hours 59 minutes inside one day are not. 7
  // March is day 31 + 28 + 7 = 66 in both 2025 and 2026.
  const std::vector<Case> cases = {
      {at(2025, 12, 31, 23, 59), at(2026, 1, 1, 0, 1), true},  // day 365 against day 1
      {at(2026, 3, 7, 0, 0), at(2026, 3, 7, 23, 59), false},
      {at(2025, 3, 7, 12, 0), at(2026, 3, 7, 12, 0), false},   // day 66 of either year
      {at(2024, 12, 31, 10, 0), at(2025, 1, 1, 10, 0), true},  // 366 in a leap year
  };
  for (const Case& c : cases) EXPECT_EQ(BattleMode_TotalWar::IsDayChanged(c.start, c.end), c.changed);
}

// A total-war battle on a bare manager: no board, no windows of its own.
class TotalWarEndTest : public TotalWarScreensTest {
 protected:
  // Builds the manager and its mode by hand, linked to each other, with BattleInfo filled first.
  void SetUp() override {
    TotalWarScreensTest::SetUp();
    using namespace VantrelPuzzle::Battle;
    BattleInfo& info = BattleInfo::Instance();
    info.battleMode = VantrelPuzzle::Puzzle::BattleModeType::TotalWar;
    VantrelPuzzle::Data::TotalWarBattleData row;
    // A one-second limit, so a time-out is reached within a few dozen frames.
    row.LimitTime = 1;
    info.TotalWarBattleData = row;
    // Lives until the end of SetUp, so it is released only after both components are added and the
    // manager's mode fields are set.
    Engine::DeferAwake defer;
    Engine::GameObject* go = Engine::GameObject::Create("Battle");
    battle = go->AddComponent<BattleManager>();
    mode = go->AddComponent<BattleMode_TotalWar>();
    battle->CurrentMode = mode;
    battle->ModeType = VantrelPuzzle::Puzzle::BattleModeType::TotalWar;
  }
  // Clocks, time gap and BattleInfo are process-wide and would reach later tests. The clocks
  // matter most: their functions capture this fixture and must be gone before it is destroyed.
  void TearDown() override {
    Engine::DateTime::SetClocks({}, {});
    VantrelPuzzle::GameTime::ResetForTests();
    VantrelPuzzle::Battle::BattleInfo::Instance() = VantrelPuzzle::Battle::BattleInfo();
    TotalWarScreensTest::TearDown();
  }
  // Gives both teams an entry for each stat type, then starts the battle. The loop also writes 0
  // to Hp, so the 1000 has to be assigned after it.
  void StartFight() {
    using VantrelPuzzle::Battle::BattleTeamBase;
    // The casts give the braced list one pointer type, which the loop needs to deduce it.
    for (BattleTeamBase* team : {static_cast<BattleTeamBase*>(battle->userTeam.get()),
                                 static_cast<BattleTeamBase*>(battle->enemyTeam.get())}) {
      for (int t = 0; t < VantrelPuzzle::Battle::Skill::StatOwnerStatTypeCount; ++t)
        team->Stats().insert_or_assign(static_cast<VantrelPuzzle::Battle::Skill::StatOwnerStatType>(t),
                                       VantrelPuzzle::Battle::Skill::StatData(0));
      team->Stats().insert_or_assign(VantrelPuzzle::Battle::Skill::StatOwnerStatType::Hp,
                                     VantrelPuzzle::Battle::Skill::StatData(1000));
    }
    battle->StartBattle();
  }
  // Both clocks return the stored value when they are called, so the time stands still however
  // many frames run, until this is called again.
  void SetDeviceClock(Engine::DateTime now) {
    device = now;
    Engine::DateTime::SetClocks([this] { return device; }, [this] { return device; });
  }
  VantrelPuzzle::Battle::BattleManager* battle = nullptr;
  BattleMode_TotalWar* mode = nullptr;
  // A member and not a local, because the clock functions read it long after SetDeviceClock has
  // returned.
  Engine::DateTime device;
};

TEST_F(TotalWarEndTest, TheDayChangeReadsTheDevicesUtcDate) {
  auto at = [](int y, int mo, int d, int h) {
    return Engine::DateTime(y, mo, d, h, 0, 0, 0, Engine::DateTimeKind::Utc);
  };
  struct Case {
    const char* what;
    Engine::DateTime start, device;
    int serverGapHours;  // server minus device
    bool changed;
  };
  // In the first row the server stands at 10:00 - 12 h = 22:00 on 6 March, the day of the start,
  // yet a change is expected. In the second it stands at 10:00 + 16 h = 02:00 on 8 March, yet none
  // is. A rule that read the server clock would fail both.
  const Case cases[] = {
      {"the device is a day on, the server clock is not", at(2030, 3, 6, 23), at(2030, 3, 7, 10), -12, true},
      {"the server clock is a day on, the device is not", at(2030, 3, 7, 1), at(2030, 3, 7, 10), 16, false},
      {"the same day of the next year", at(2030, 3, 7, 9), at(2031, 3, 7, 10), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a fresh battle, since the one before has ended. The test framework also calls
    // SetUp before the loop and TearDown after it, so both must stand being run twice in a row.
    // The clock and the gap are set after this because TearDown clears them.
    SetUp();
    SetDeviceClock(c.device);
    VantrelPuzzle::GameTime::SetTimeGapTicks(c.serverGapHours * Engine::TimeSpan::TicksPerHour);
    VantrelPuzzle::Battle::BattleInfo::Instance().battleStartTime = c.start;
    StartFight();
    // The event goes straight to the mode; the enemy's HP is left untouched.
    mode->OnBattleEvent(VantrelPuzzle::Battle::BattleEventType::EnemyDeath);
    EXPECT_EQ(mode->DayChanged(), c.changed);
    EXPECT_EQ(battle->State, VantrelPuzzle::Battle::BattleState::Ended);
    TearDown();
  }
}

TEST_F(TotalWarEndTest, ATimeOutOnAnotherDayEndsTheBattleOnceEvenIfTheRiderFallsBehindTheBox) {
  auto at = [](int d, int h) { return Engine::DateTime(2030, 3, d, h, 0, 0, 0, Engine::DateTimeKind::Utc); };
  SetDeviceClock(at(7, 0));
  // One hour before the device clock, but on the previous day, so the time-out meets a day change.
  VantrelPuzzle::Battle::BattleInfo::Instance().battleStartTime = at(6, 23);
  StartFight();
  Frame(80);  // past the 1 s limit
  EXPECT_EQ(mode->Step, VantrelPuzzle::Battle::BattleStep::GameOver);
  ASSERT_TRUE(mode->DayChanged());
  EXPECT_EQ(battle->State, VantrelPuzzle::Battle::BattleState::Ended);
  // A second reason to end arrives after the time-out. Neither the step nor the state may move
  // again.
  battle->userTeam->SetHP(0);
  battle->OnCharacterDeath(battle->userTeam.get());
  EXPECT_EQ(mode->Step, VantrelPuzzle::Battle::BattleStep::GameOver) << "no second end";
  EXPECT_EQ(battle->State, VantrelPuzzle::Battle::BattleState::Ended);
}

TEST_F(TotalWarScreensTest, WithoutAnAnswerTheWindowShowsNoServerValuesAndKeepsBothExits) {
  // The lock is held before the window exists, so the check below shows that ShowResult's road
  // releases it even when refused. Otherwise input would stay blocked.
  Drovane::UIInputLockManager::StartLock(TotalWarResultUI::_TotalWarInputLockKey);
  Engine::GameObject* go = TotalWarResultUI::Build();
  auto* window = go->GetComponent<TotalWarResultUI>();
  auto show = window->ShowResult(500000, 400000, 12.5);
  Frame(4);
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_TRUE(window->Refused());
  EXPECT_FALSE(window->Completed());
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(TotalWarResultUI::_TotalWarInputLockKey));
  // Rank and total come from the server and show a dash. The elapsed time is known locally, so it
  // is still shown, and 12.5 s is still kept as 12500 ms.
  EXPECT_EQ(Text(window->resultRank->rankText), "-");
  EXPECT_EQ(Text(window->resultPoint->totalBonusText), "-");
  EXPECT_EQ(Text(window->resultPoint->elapseTime), "12.5");
  EXPECT_TRUE(window->ShownRewards().empty());
  EXPECT_EQ(window->BattleTimeMilliSecond(), 12500);
  window->ClickGoToRanch();
  window->ClickExit();  // gone already: once only
  Frame();
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::Ranch});

  // A new window can leave again, so the once-only rule belongs to each window. ClickExit works
  // here without ShowResult having run, and records None where the ranch button records Ranch.
  auto* second = TotalWarResultUI::Build()->GetComponent<TotalWarResultUI>();
  second->ClickExit();
  EXPECT_EQ(exits, (std::vector<BattleExitType>{BattleExitType::Ranch, BattleExitType::None}));
}

TEST_F(TotalWarScreensTest, AResultWindowThatFailsToLoadStillEndsAndLeaves) {
  auto* ui = TotalWarModeUI::Build()->GetComponent<TotalWarModeUI>();
  ui->resultUIAsset = "NoSuchWindow";
  int ended = 0;
  // With no window there is no button to press, so ShowLose itself must call the callback and
  // leave, with the same exit type as the plain exit button.
  ui->ShowLose(3.0, [&] { ++ended; });
  Frame(4);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::None});
  EXPECT_EQ(ui->ResultUI(), nullptr);
}

TEST_F(TotalWarScreensTest, TheIntroRunsOnlyOnceItsSkipWindowHoldsItAndItsSignalClosesTheWindow) {
  using VantrelPuzzle::UICutsceneSkip;
  using namespace VantrelPuzzle::Battle;
  // PlainMode holds no total-war code; this setting is what marks the battle as one with the
  // total-war intro.
  BattleInfo::Instance().battleMode = VantrelPuzzle::Puzzle::BattleModeType::TotalWar;
  auto* selector = Engine::GameObject::Create("IntroSelector")->AddComponent<StageIntroSelector>();
  Engine::GameObject* introObject = Engine::GameObject::Create("TotalWarIntro");
  auto* director = introObject->AddComponent<Engine::PlayableDirector>();
  // A one-second timeline: the signal at 0.5 s closes the skip window and the one at 0.75 s
  // completes the intro.
  director->playableAsset = Engine::TimelineAsset::FromJson(
      nlohmann::json::parse(R"({"duration": 1.0, "tracks": [{"type": "signal", "name": "Signals", "markers": [
        {"time": 0.5, "signal": "TotalWarCloseSkipUI"}, {"time": 0.75, "signal": "OnIntroComplete"}]}]})"),
      "TotalWarIntro");
  auto* intro = introObject->AddComponent<StageIntroTimeline>();
  selector->totalwarIntro = intro;
  auto* scene = Engine::GameObject::Create("Scene")->AddComponent<Drovane::PuzzleBattleScene>();
  scene->introSelector = selector;
  auto* mode = Engine::GameObject::Create("Mode")->AddComponent<PlainMode>();
  Drovane::WindowTemplates::Register<UICutsceneSkip>();

  Engine::Coroutine start = mode->StartCoroutine(mode->StartBattle(scene));
  bool openedFirst = true, sawWindow = false;
  int frames = 0;
  // The cap of 200 frames, about 3 s, turns a sequence that never finishes into a failed check
  // instead of a hang.
  for (; frames < 200 && start.IsRunning(); ++frames) {
    Frame();
    UICutsceneSkip* skip = UI()->GetUI<UICutsceneSkip>();
    if (introObject->activeSelf() && !sawWindow) openedFirst = skip && skip->Director() == director;
    sawWindow |= skip != nullptr;
    // 0.6 leaves about six frames after the signal at 0.5 s for the window to go.
    if (director->time() > 0.6f) {
      EXPECT_EQ(skip, nullptr) << "the intro's signal closed it";
    }
  }
  EXPECT_FALSE(start.IsRunning());
  EXPECT_TRUE(sawWindow);
  EXPECT_TRUE(openedFirst) << "the intro starts only once the window holds its director";
  EXPECT_EQ(UI()->GetUI<UICutsceneSkip>(), nullptr);
  intro->TotalWarCloseSkipUI();  // none open: nothing

  // A skip window that cannot open is logged; the intro still plays to its end.
  Engine::Assets::InjectFailure("UICutsceneSkip", "gone");
  // Runs on the same mode, scene and director, so the intro must also be able to play a second
  // time.
  start = mode->StartCoroutine(mode->StartBattle(scene));
  bool played = false;
  for (int i = 0; i < 200 && start.IsRunning(); ++i) {
    Frame();
    EXPECT_EQ(UI()->GetUI<UICutsceneSkip>(), nullptr);
    // A time above zero while the object is active shows that the timeline really advanced and was
    // not just switched on.
    played |= introObject->activeSelf() && director->time() > 0.0f;
  }
  EXPECT_FALSE(start.IsRunning());
  EXPECT_TRUE(played);
  // The injected failure and the battle mode are global, so both are put back for the tests that
  // follow.
  Engine::Assets::ClearInjections();
  BattleInfo::Instance().battleMode = VantrelPuzzle::Puzzle::BattleModeType::None;
}

}  // namespace
