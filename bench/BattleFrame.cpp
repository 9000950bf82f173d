// The battle's hot paths: one match group of all six block lists turned into
// attacks with their trails, and a battle frame with 30 trails in flight.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/ui/TrailMove.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "framework/core/ParticleObject.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleMatchGroup.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::Puzzle::PuzzleBlock;
using VantrelPuzzle::Puzzle::PuzzleMatch;
using VantrelPuzzle::Puzzle::PuzzleMatchGroup;
using Skill::StatData;
using Skill::StatOwnerStatType;

namespace {

// Each stat is first set to 100, then Hp is overwritten with a huge value, so that the repeated
// attacks do not wear a team down and end the battle during the run. SetHP comes after the stat,
// so the maximum is in place before the current value.
void Stats(BattleTeamBase& team) {
  for (int t = 0; t < Skill::StatOwnerStatTypeCount; ++t)
    team.Stats().insert_or_assign(static_cast<StatOwnerStatType>(t), StatData(100));
  team.Stats().insert_or_assign(StatOwnerStatType::Hp, StatData(1e30f));
  team.SetHP(1e30f);
}

// A playing battle with every trail type pooled and one six-list match.
struct Scene {
  BattleManager* battle = nullptr;
  std::unique_ptr<PuzzleMatch> match;

  // The world is reset before anything is created, so no object of an earlier benchmark takes
  // part. The fixed seed makes the random landing points repeat from run to run.
  Scene() {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    BattleRandom::Seed(7);
    battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
    auto* target = Engine::GameObject::Create("Target")->AddComponent<VantrelPuzzle::InGameUI::TrailTargetArea>();
    target->transform()->SetPosition({0, 6, 0});
    battle->enemyCharacterTarget = target;
    // Runs up to and including SpecialBlock, so each trail type from 0 has an entry when a match
    // looks for one.
    for (int t = 0; t <= static_cast<int>(TrailType::SpecialBlock); ++t) {
      PuzzleBlockTrailInfo info;
      info.trailMove = Engine::GameObject::Create("Trail")->AddComponent<VantrelPuzzle::InGameUI::TrailMove>();
      auto* hit = Engine::GameObject::Create("Hit")->AddComponent<Drovane::ParticleObject>();
      hit->duration = 0.1f;
      info.trailHit = hit;
      // The pool is registered once both the trail and its hit effect are set, and before the info
      // is copied into the map.
      info.RegistPool(1);
      battle->trails[static_cast<TrailType>(t)] = info;
    }
    Stats(*battle->userTeam);
    Stats(*battle->enemyTeam);
    battle->State = BattleState::Playing;
    match = std::make_unique<PuzzleMatch>();
    auto group = std::make_unique<PuzzleMatchGroup>();
    group->isEmpty = false;
    // Six lists of three blocks, 18 in all, so that one match takes the path of each list.
    for (auto* list : {&group->blocksSpecial, &group->blocksRed, &group->blocksBlue, &group->blocksGreen,
                       &group->blocksYellow, &group->blocksPurple})
      for (int i = 0; i < 3; ++i) list->push_back(Engine::GameObject::Create("Block")->AddComponent<PuzzleBlock>());
    match->matchingGroups.push_back(std::move(group));
  }
  ~Scene() {
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  // Lets every trail in flight land.
  void Land() {
    // 64 steps of 1/64 second are one second of game time, enough for 20 units at the trails'
    // speed. The target disc, radius 1 around (0, 6, 0), reaches no further than 7 units from the
    // origin.
    for (int i = 0; i < 64; ++i) Engine::World::Step(1.0f / 64.0f);
  }
};

void BM_OnBlockMatchSixLists(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 20; ++i) {  // warm the pools up
    // The same match is passed in again and again; the scene keeps ownership of it.
    scene.battle->_OnBlockMatch(scene.match.get());
    scene.Land();
  }
  long long matches = 0, allocs = 0, landing = 0;
  for (auto _ : state) {
    // Timed by hand: pausing the benchmark's own timer costs more than a match.
    const long long before = gAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    scene.battle->_OnBlockMatch(scene.match.get());
    const auto end = std::chrono::steady_clock::now();
    allocs += gAllocations.load() - before;
    ++matches;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // Landing is counted apart from the match, so the cost of starting attacks and that of
    // finishing them stay separate.
    const long long beforeLanding = gAllocations.load();
    scene.Land();
    landing += gAllocations.load() - beforeLanding;
  }
  state.counters["allocs/match"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(matches));
  // The trails' flights and arrivals over the following frames.
  state.counters["allocs/landing"] =
      benchmark::Counter(static_cast<double>(landing) / static_cast<double>(matches));
}
// With manual time only the value given to SetIterationTime is reported, so the landing frames do
// not show in the result.
BENCHMARK(BM_OnBlockMatchSixLists)->UseManualTime();

void BM_BattleFrameThirtyTrails(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 10; ++i) {
    scene.battle->_OnBlockMatch(scene.match.get());
    scene.Land();
  }
  long long frames = 0, allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 5; ++i) scene.battle->_OnBlockMatch(scene.match.get());  // 30 trails
    // Read after the trails are launched and again before they land, so only the allocations of
    // the one timed frame are counted.
    const long long before = gAllocations.load();
    state.ResumeTiming();
    Engine::World::Step(1.0f / 64.0f);
    state.PauseTiming();
    allocs += gAllocations.load() - before;
    ++frames;
    // Empties the air before the next round; otherwise trails would pile up and a frame would
    // carry more than 30.
    scene.Land();
    state.ResumeTiming();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
}
BENCHMARK(BM_BattleFrameThirtyTrails);

}  // namespace

BENCHMARK_MAIN();
