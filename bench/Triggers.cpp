// Tutorial triggers and command tracks: a start pass over 200 enabled trigger
// objects, and one evaluation of 10 animator command tracks of 20 clips each.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CountingAllocator.h"
#include "battle/staging/StagingTrackKinds.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"
#include "story/trigger/TriggerManager.h"
#include "story/trigger/TriggerTouchButton.h"

namespace {

namespace Trigger = VantrelPuzzle::Trigger;

// Every object waits for another id: the pass reads all 200 and starts none.
void BM_TriggerStartPass(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  // Drops objects of an earlier run before the manager is created, so that the 200 made below are
  // the ones being read.
  Engine::World::Reset();
  Trigger::TriggerManager::CreateInstance();
  Trigger::TriggerManager* manager = Trigger::TriggerManager::Instance();
  for (int i = 0; i < 200; ++i) {
    auto* touch = Engine::GameObject::Create("Touch" + std::to_string(i))->AddComponent<Trigger::TriggerTouchButton>();
    touch->triggerEventId = Trigger::TriggerEventId::터치_하단바_목장;
  }
  // One pass before the counter is read keeps first-use allocations out of the result. The loop
  // then repeats exactly this call.
  manager->RegistTrigger(Trigger::TriggerEventId::터치_하단바_캐릭터);
  const long long before = gAllocations.load();
  for (auto _ : state) manager->RegistTrigger(Trigger::TriggerEventId::터치_하단바_캐릭터);
  state.counters["allocs/pass"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
  Engine::World::Reset();
}
BENCHMARK(BM_TriggerStartPass)->Unit(benchmark::kMicrosecond);

// Clips 1 s apart: an evaluation of 1/60 s fires a trigger on few of them.
void BM_CommandTrackEvaluation(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  VantrelPuzzle::Battle::RegisterStagingTrackKinds();
  nlohmann::json tracks = nlohmann::json::array();
  for (int t = 0; t < 10; ++t) {
    nlohmann::json clips = nlohmann::json::array();
    // Each track starts 0.05 s after the one before, so clip 4 of track 3 begins at 4.15 s. That
    // gap is wider than a step of 1/60 s, which spreads the triggers of the ten tracks over
    // different evaluations. The last clip ends at 19.95 s, inside the 20 s timeline.
    for (int c = 0; c < 20; ++c)
      clips.push_back({{"start", c * 1.0 + t * 0.05}, {"duration", 0.5}, {"triggerHash", 1000 + c}});
    tracks.push_back({{"type", "animator"}, {"name", "Track" + std::to_string(t)}, {"clips", clips}});
  }
  const auto timeline = Engine::TimelineAsset::FromJson({{"duration", 20.0}, {"tracks", tracks}}, "bench");
  auto* director = Engine::GameObject::Create("Director")->AddComponent<Engine::PlayableDirector>();
  auto* bound = Engine::GameObject::Create("Mount");
  auto* animator = bound->AddComponent<Engine::Animator>();
  // The kind is found once by name, and its evaluate function is called directly. The director
  // never plays; it is only passed along, with the bound object given by hand, so the rest of the
  // director's work stays out of the timing.
  const Engine::TimelineTrackKind* kind = Engine::TimelineTrackKinds::Find("animator");
  double time = 0.0;
  const long long before = gAllocations.load();
  for (auto _ : state) {
    // The step is handed over as a pair of times, so the old one must be saved before the clock
    // moves on. After about 1,200 evaluations the clock returns to 0, and for that one call the
    // previous time is the larger.
    const double previous = time;
    time += 1.0 / 60.0;
    if (time > 20.0) time = 0.0;
    for (const Engine::TimelineTrack& track : timeline->tracks) kind->evaluate(*director, track, bound, previous, time);
    // The animator's record of calls would grow without end.
    if (animator->calls().size() > 4096) animator->ClearCalls();
  }
  // The average covers all that happens in the loop, including the growth of the animator's call
  // record.
  state.counters["allocs/eval"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
  Engine::World::Reset();
}
BENCHMARK(BM_CommandTrackEvaluation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
