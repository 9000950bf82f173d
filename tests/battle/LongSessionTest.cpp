// A long sitting in one process: stage battles one after another (the stage
// page, the battle, the result window, back on the stage page) and the
// lobby's pooled screens opened and closed again and again. After the first
// time round the world holds as many objects, components and update hooks
// each time as it did then; a screen that builds its pools on every visit and
// leaves them behind shows here as a count that climbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ScriptRun.h"
#include "battle/testing/BattleRun.h"
#include "engine/Census.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"

using VantrelPuzzle::Battle::Testing::BattleRun;
using Outcome = VantrelPuzzle::DevTools::StageAutoRun::Outcome;

namespace {

constexpr int kTrips = 20;
// Frames after a trip for deferred destroys, closing tweens and delayed calls.
constexpr int kSettleFrames = 128;

std::map<std::string, int> Names() {
  std::map<std::string, int> names;
  for (const Engine::GameObject* go : Engine::World::Objects())
    if (go) ++names[go->name()];
  return names;
}

// The names whose count grew since `before`, most first: what piles up.
std::string Grown(const std::map<std::string, int>& before) {
  std::vector<std::pair<int, std::string>> grown;
  for (const auto& [name, count] : Names()) {
    auto it = before.find(name);
    const int was = it == before.end() ? 0 : it->second;
    if (count > was) grown.emplace_back(count - was, name);
  }
  std::sort(grown.rbegin(), grown.rend());
  std::string text;
  for (size_t i = 0; i < grown.size() && i < 12; ++i)
    text += "\n  +" + std::to_string(grown[i].first) + " " + grown[i].second;
  return text.empty() ? "\n  (no name grew)" : text;
}

std::string Text(const Engine::Census& c) {
  return std::to_string(c.objects) + " objects, " + std::to_string(c.components) + " components, " +
         std::to_string(c.hooks[0]) + "/" + std::to_string(c.hooks[1]) + "/" + std::to_string(c.hooks[2]) +
         " fixed/update/late hooks";
}

class LongSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr); }
  void TearDown() override { Engine::Log::SetQuiet(false); }

  static BattleRun::Options Replaying() {
    BattleRun::Options options;
    options.replayStages = true;
    return options;
  }
};

TEST_F(LongSessionTest, StageBattlesBackToTheStagePageLeaveNothingBehind) {
  BattleRun run(Replaying());
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  Engine::Census first;
  std::map<std::string, int> firstNames;
  for (int trip = 1; trip <= kTrips; ++trip) {
    const Outcome outcome = run.PlayStage(1);
    ASSERT_TRUE(outcome == Outcome::Won || outcome == Outcome::Lost) << "trip " << trip << ": " << run.failure;
    std::string report;
    ASSERT_TRUE(run.ExitToLobby(1, false, &report)) << "trip " << trip << ": " << run.failure;
    run.StepUntil([] { return false; }, kSettleFrames);
    const Engine::Census now = Engine::TakeCensus();
    if (trip == 1) {
      first = now;
      firstNames = Names();
      continue;
    }
    ASSERT_EQ(Text(now), Text(first)) << "after trip " << trip << " of the stage page and a battle; grown:"
                                      << Grown(firstNames);
  }
}

TEST_F(LongSessionTest, PooledScreensOpenedAndClosedLeaveNothingBehind) {
  struct Screen {
    const char* name;
    const char* road;
  };
  const Screen screens[] = {
      {"stage page", R"(
wait VantrelLobbyUI
press OnClickBattle
wait UIWorldMapSelect
press ClickStage
wait UIStagePage
back
wait UIWorldMapSelect
back
wait VantrelLobbyUI
)"},
      {"world map", R"(
wait VantrelLobbyUI
press OnClickBattle
wait UIWorldMapSelect
press ClickSearch
wait UIWorldMap
back
wait UIWorldMapSelect
back
wait VantrelLobbyUI
)"},
      {"search area", R"(
wait VantrelLobbyUI
press OnClickBattle
wait UIWorldMapSelect
press ClickSearch
wait UIWorldMap
press OnClick_AreaItem "탐색 지역 1"
wait SearchAreaUI
back
wait UIWorldMap
back
wait UIWorldMapSelect
back
wait VantrelLobbyUI
)"},
      {"collection", R"(
wait VantrelLobbyUI
press OnClickVantrelDex
wait UICollection
back
wait VantrelLobbyUI
)"},
      {"day and week quests", R"(
wait VantrelLobbyUI
press OnClickDayWeekQuest
wait UIDayWeekQuest
back
wait VantrelLobbyUI
)"},
      {"main quests", R"(
wait VantrelLobbyUI
press OnClickQuestPopup
wait UIMainQuest
back
wait VantrelLobbyUI
)"},
      {"shop", R"(
wait VantrelLobbyUI
press OnClickMainShop
wait UIShop
press ExitShop
wait VantrelLobbyUI
)"},
  };
  BattleRun run(Replaying());
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    Engine::Census first;
    std::map<std::string, int> firstNames;
    for (int trip = 1; trip <= kTrips; ++trip) {
      std::vector<std::string> failures;
      ASSERT_EQ(testing_scripts::RunScript(run, screen.road, failures), VantrelPuzzle::DevTools::LobbyScript::Status::Done)
          << "trip " << trip << ": " << (failures.empty() ? std::string("no line failed") : failures.front());
      run.StepUntil([] { return false; }, kSettleFrames);
      const Engine::Census now = Engine::TakeCensus();
      if (trip == 1) {
        first = now;
        firstNames = Names();
        continue;
      }
      ASSERT_EQ(Text(now), Text(first)) << "after opening and closing the " << screen.name << " " << trip
                                        << " times; grown:" << Grown(firstNames);
    }
  }
}

}  // namespace
