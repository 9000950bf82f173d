// The stage's decoration and the mode's intro, and an intro that relays its
// timeline's signals and ends on its completion signal or when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/modes/BaseBattleMode.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/StageIntro.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::Puzzle::BattleModeType;

namespace {

// What the battle and its mode were told, in order.
std::vector<std::string> calls;
// Matches the whole entry, prefix and number included, so a call on the battle and one on its mode
// are never counted together.
size_t Count(const std::string& call) { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }

// A mode that only counts the events it is given.
class RecordingMode final : public BaseBattleMode {
 public:
  ENGINE_COMPONENT(RecordingMode)
  Engine::Task<> Load() override { co_return; }
  // Adds the event's number to the list the battle's observer also writes to, so both sides share
  // one order.
  void OnBattleEvent(BattleEventType battleEvent, const std::any&) override {
    calls.push_back("Mode.OnBattleEvent " + std::to_string(static_cast<int>(battleEvent)));
  }
  Engine::Task<> PlayEndBattleAsync(bool) override { co_return; }
};

// Gives a test an empty world with one battle in it, whose observed calls and mode events both end
// up in the shared list.
class StageIntroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    calls.clear();
    // The stage row lives in a singleton that survives a world reset, so it is cleared separately
    // before and after a test. A row left behind would change which decoration the selector shows.
    BattleInfo::Instance().StageBattleData.reset();
    battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
    // The battle needs a current mode, because one of the intro's signals is passed on to the
    // mode.
    battle->CurrentMode = battle->gameObject()->AddComponent<RecordingMode>();
    battle->onObserve = [](const std::string& line) { calls.push_back("BattleManager." + line); };
  }
  void TearDown() override {
    BattleInfo::Instance().StageBattleData.reset();
    Engine::World::Reset();
  }

  // An intro whose timeline signals appearance at 0.25 s, the roar at 0.5 s
  // and, when `completes`, completion at 0.75 s; it lasts 1 s.
  StageIntroTimeline* Intro(const std::string& name, bool completes = true) {
    auto* go = Engine::GameObject::Create(name);
    auto* director = go->AddComponent<Engine::PlayableDirector>();
    nlohmann::json markers = nlohmann::json::array(
        {{{"time", 0.25}, {"signal", "OnCharacterAppearance"}}, {{"time", 0.5}, {"signal", "MountRoar"}}});
    // Without this marker the timeline still runs its full second, but nothing announces the end.
    if (completes) markers.push_back({{"time", 0.75}, {"signal", "OnIntroComplete"}});
    director->playableAsset = Engine::TimelineAsset::FromJson(
        {{"duration", 1.0}, {"tracks", {{{"type", "signal"}, {"name", "Signals"}, {"markers", markers}}}}}, name);
    return go->AddComponent<StageIntroTimeline>();
  }
  // Frames until the routine ends; -1 past the cap.
  static int Run(StageIntroTimeline* intro, int cap = 200) {
    // Steps of 1/64 s are exact in binary floating point, so frame counts do not drift: 0.75 s is
    // frame 48 and 1 s is frame 64. The cap of 200 frames, a little over 3 s, turns an intro that
    // hangs into -1 and not an endless test.
    Engine::Coroutine run = intro->StartCoroutine(intro->Play());
    for (int i = 1; i <= cap; ++i) {
      Engine::World::Step(1.0f / 64.0f);
      if (!run.IsRunning()) return i;
    }
    return -1;
  }

  BattleManager* battle = nullptr;
};

// GetIntro does two jobs in one call: it returns the intro for the mode and sets which objects are
// active, both decorations and intros. The test therefore checks the scene after the call as well
// as the result.
TEST_F(StageIntroTest, TheStageShowsOneDecorationAndTheModePicksItsIntro) {
  auto* selector = Engine::GameObject::Create("Selector")->AddComponent<StageIntroSelector>();
  for (int i = 0; i < 3; ++i) selector->selectObjs.emplace_back(Engine::GameObject::Create("Deco" + std::to_string(i)));
  selector->stageIntro = Intro("StageIntro");
  selector->totalwarIntro = Intro("TotalWarIntro");
  auto active = [&] {
    std::vector<bool> out;
    for (auto& o : selector->selectObjs) out.push_back(o->activeSelf());
    return out;
  };

  EXPECT_EQ(selector->GetIntro(BattleModeType::TotalWar), selector->totalwarIntro.Get());
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true})) << "no stage row: the scene's decorations stay";
  // Choosing the total war intro switches the stage intro's object off, so the two cannot play
  // together.
  EXPECT_FALSE(selector->stageIntro->gameObject()->activeSelf());

  // Ids count from 1 and wrap around the three decorations: stage 4 gives (4 - 1) % 3 = 0, the
  // first one again. Id 0 shows none at all, which differs from having no row, where the scene is
  // left as it was.
  const std::pair<int, std::vector<bool>> cases[] = {
      {1, {true, false, false}}, {3, {false, false, true}}, {4, {true, false, false}}, {0, {false, false, false}}};
  for (const auto& [id, shown] : cases) {
    VantrelPuzzle::Data::StageData row;
    row.Id = id;
    BattleInfo::Instance().StageBattleData = row;
    EXPECT_EQ(selector->GetIntro(BattleModeType::Stage), selector->stageIntro.Get());
    EXPECT_EQ(active(), shown) << "stage " << id;
  }
  EXPECT_EQ(selector->GetIntro(BattleModeType::Prologue), nullptr);
  EXPECT_EQ(selector->GetIntro(BattleModeType::MountCapture), nullptr) << "no capture intro in this scene";
}

TEST_F(StageIntroTest, PlayRelaysTheSignalsAndEndsOnCompletion) {
  StageIntroTimeline* intro = Intro("StageIntro");
  ASSERT_TRUE(intro->IsPlayable());
  intro->OnIntroComplete();  // before Play: no effect
  // The early OnIntroComplete must leave no trace: had it been remembered, the run would end well
  // before frame 48.
  const int frames = Run(intro);
  EXPECT_EQ(frames, 48) << "routines run after updates: it ends in the frame of the signal at 0.75 s";
  EXPECT_EQ(Count("BattleManager.CharacterReadyIntro"), 1u);
  EXPECT_EQ(Count("BattleManager.CharacterAppearance"), 1u);
  EXPECT_EQ(Count("BattleManager.MountRoar"), 1u);

  // Called directly, since this timeline has no marker for it. It reaches the mode as battle event
  // 6.
  intro->TotalWarFullScreenEnd();
  EXPECT_EQ(Count("Mode.OnBattleEvent 6"), 1u);
}

// With no completion marker the intro must notice that its director has stopped. One second is 64
// frames, and the limit of 66 leaves two for the routine to see it. A hang would return -1 and
// fail the first check.
TEST_F(StageIntroTest, AnIntroWithoutACompletionSignalEndsWithItsTimeline) {
  StageIntroTimeline* intro = Intro("Silent", false);
  const int frames = Run(intro);
  EXPECT_GT(frames, 0) << "never waits for ever";
  EXPECT_LE(frames, 66);
  EXPECT_FALSE(intro->WaitingComplete());
  EXPECT_EQ(Count("BattleManager.MountRoar"), 1u);
}

}  // namespace
