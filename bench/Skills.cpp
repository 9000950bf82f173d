// The skills' hot paths: a board match reaching 30 match triggers of which
// none fires, a logic gathering its hit targets, and loading and binding
// every sample skill from the sample assets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/UserTeam.h"
#include "data/DataTable.h"
#include "data/SkillTable.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleMatchGroup.h"
#include "skill/SkillLogicBaseTarget.h"
#include "skill/SkillTargets.h"
#include "skill/SkillTemplates.h"
#include "skill/SkillTriggerEventListener.h"

using namespace VantrelPuzzle::Battle;
using namespace VantrelPuzzle::Battle::Skill;
using VantrelPuzzle::Puzzle::MatchGrade;
using VantrelPuzzle::Puzzle::PuzzleBlockType;
using VantrelPuzzle::Puzzle::PuzzleMatch;
using VantrelPuzzle::Puzzle::PuzzleMatchGroup;

namespace {

// A playing battle with its two teams and the skill event listener.
struct Battle {
  BattleManager* battle = nullptr;
  SkillTriggerEventListener* listener = nullptr;

  // The world is emptied before anything is created in it, and the template kinds are registered
  // before Make builds from them. The fixed seed gives each run the same random sequence.
  Battle() {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    BattleRandom::Seed(7);
    SkillTemplates::RegisterKind();
    battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
    listener = Engine::GameObject::Create("Listener")->AddComponent<SkillTriggerEventListener>();
    battle->State = BattleState::Playing;
  }
  // The two component pointers are not deleted here; the world is reset instead, so they must not
  // be used after the scene ends. Logging is turned back on for whatever runs next.
  ~Battle() {
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  // Builds a skill object from JSON text, hangs it under the battle and binds its logic to the
  // user's team. Malformed text makes the parse throw.
  SkillLogicBase* Make(const std::string& params) {
    Engine::GameObject* go = SkillTemplates::Build("SkillPrefab/Bench.prefab", nlohmann::json::parse(params));
    go->transform()->SetParent(battle->transform());
    auto* logic = go->GetComponent<SkillLogicBase>();
    logic->SetOwner(battle->userTeam.get());
    return logic;
  }
};

void BM_BlockMatchToThirtyIdleTriggers(benchmark::State& state) {
  Battle scene;
  // Ten rounds of three skills give the 30 triggers. They ask for Dark with Match5, for Match5
  // alone and for Dark alone, while the match below holds only red and blue groups of grade
  // Match3H, so no condition is met.
  for (int i = 0; i < 10; ++i) {
    scene.Make(
        R"({"components": [{"class": "Heal"}, {"class": "SkillTrigger_BlockMatchTypeGrade", "fields": {"속성": "Dark", "세부등급": "Match5"}}]})");
    scene.Make(
        R"({"components": [{"class": "Heal"}, {"class": "SkillTrigger_BlockMatchGradeSimple", "fields": {"등급": "Match5"}}]})");
    scene.Make(
        R"({"components": [{"class": "Heal"}, {"class": "SkillTrigger_BlockMatchType", "fields": {"속성": "Dark"}}]})");
  }
  // A user's run of three reds and a run of three blues.
  PuzzleMatch match;
  match.IsUserControll = true;
  // Starts from an empty list, so the match holds exactly the two groups added below.
  match.matchingGroups.clear();
  for (PuzzleBlockType colour : {PuzzleBlockType::Red, PuzzleBlockType::Blue}) {
    auto group = std::make_unique<PuzzleMatchGroup>();
    group->isEmpty = false;
    group->grade = MatchGrade::Match3H;
    group->blockType = colour;
    match.matchingGroups.push_back(std::move(group));
  }
  // A hundred uncounted events come first, so storage that grows on early use doesn't show in the
  // average.
  for (int i = 0; i < 100; ++i) scene.listener->TriggerEvent(SkillTriggerEventType::BlockMatch, &match);
  long long raised = 0, allocs = 0;
  for (auto _ : state) {
    // The counter is read right around the event, so only allocations made while it is raised are
    // added.
    const long long before = gAllocations.load();
    scene.listener->TriggerEvent(SkillTriggerEventType::BlockMatch, &match);
    allocs += gAllocations.load() - before;
    ++raised;
  }
  state.counters["allocs/match"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(raised));
}
BENCHMARK(BM_BlockMatchToThirtyIdleTriggers);

// A logic that hands its hit targets to the benchmark.
class TargetProbe : public SkillLogicBaseTarget {
 public:
  size_t Gather() const { return _GetHitableTargets().size(); }
};

// The owner target is added twice with the enemy target between them, so the gather has a repeated
// source to deal with. Ten gathers run before counting starts, which keeps first-use allocations
// out of the result.
void BM_GetHitableTargetsAfterWarmUp(benchmark::State& state) {
  Battle scene;
  Engine::GameObject* go = Engine::GameObject::Create("Probe");
  go->AddComponent<SkillTargetOwner>();
  go->AddComponent<SkillTargetEnemy>();
  go->AddComponent<SkillTargetOwner>();
  auto* probe = go->AddComponent<TargetProbe>();
  probe->SetOwner(scene.battle->userTeam.get());
  for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(probe->Gather());
  long long gathered = 0, allocs = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load();
    benchmark::DoNotOptimize(probe->Gather());
    allocs += gAllocations.load() - before;
    ++gathered;
  }
  state.counters["allocs/gather"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(gathered));
}
BENCHMARK(BM_GetHitableTargetsAfterWarmUp);

// Every sample skill at level 1, loaded through the skill table and bound
// to the user's team; the objects go between rounds.
void BM_LoadAndBindSampleSkills(benchmark::State& state) {
  Battle scene;
  // Asset state is cleared first, then the root is set, and only then is the catalogue loaded from
  // it.
  Engine::Assets::ResetForTests();
  Engine::AssetCatalog::SetRoot(VANTREL_ASSETS_DIR);
  Engine::AssetCatalog::Load();
  auto load = VantrelPuzzle::Data::DataTable::LoadInstanceAsync();
  // The load is polled by stepping the world, for at most 64 steps or one second of world time. A
  // load that is unfinished or failed after that ends the benchmark with an error.
  for (int i = 0; i < 64 && !load.IsCompleted(); ++i) Engine::World::Step(1.0f / 64);
  if (!load.IsCompletedSuccessfully()) {
    state.SkipWithError("the sample tables did not load");
    return;
  }
  VantrelPuzzle::Data::DataTable* root = load.GetResult();
  std::vector<int32_t> ids;
  // The ids are copied out beforehand, so walking the table is not part of the measured time.
  for (const auto& row : root->skillTable->datas) ids.push_back(row.Id);
  long long skills = 0;
  for (auto _ : state) {
    // The clock is read by hand so that a round covers loading and binding only; releasing the
    // objects comes after the end reading.
    const auto start = std::chrono::steady_clock::now();
    std::vector<SkillLogicBase*> loaded;
    for (int32_t id : ids) {
      auto task = root->skillTable->LoadSkill(id, 1);
      // Each skill gets at most 8 world steps to finish. One that is still pending or has failed
      // is left out of the loaded list, though the time spent on it stays in the round.
      for (int i = 0; i < 8 && !task.IsCompleted(); ++i) Engine::World::Step(1.0f / 64);
      if (!task.IsCompletedSuccessfully()) continue;
      SkillLogicBase* logic = task.GetResult();
      logic->SetOwner(scene.battle->userTeam.get());
      loaded.push_back(logic);
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    skills += static_cast<long long>(loaded.size());
    // Releases this round's instances and steps once more before the next round starts, so loaded
    // skills don't pile up from round to round.
    for (SkillLogicBase* logic : loaded) Engine::Assets::ReleaseInstance(logic->gameObject());
    Engine::World::Step(1.0f / 64);
  }
  // Average number of skills bound per round; a value below the number of table rows shows that
  // some did not load.
  state.counters["skills"] = benchmark::Counter(static_cast<double>(skills) / static_cast<double>(state.iterations()));
  Engine::Assets::ResetForTests();
  Engine::AssetCatalog::SetRoot({});
}
// Manual time makes the library use the value given to SetIterationTime in place of its own clock.
BENCHMARK(BM_LoadAndBindSampleSkills)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
