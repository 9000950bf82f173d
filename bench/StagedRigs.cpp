// A battle frame's rigs and staged timelines: 50 animators on 4-state graphs
// with events, 5 directors of 10 tracks each; and a cached bone look-up.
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
#include "gameui/character/MountBase.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the events it is handed, as the rig's event linker would take them.
class EventSink : public Engine::Component, public Engine::IAnimationEventReceiver {
 public:
  ENGINE_TYPE_NAME(bench, EventSink)
  ENGINE_COMPONENT(EventSink)
  void OnAnimationEvent(const Engine::AnimationEvent&) override { ++events; }
  long long events = 0;
};

Engine::AnimatorControllerPtr FourStates() {
  return Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"default": "idle", "states": [
    {"name": "idle", "length": 0.5, "next": "run", "events": [{"time": 0.25, "function": "Footstep", "value": 1}]},
    {"name": "run", "length": 0.4, "next": "attack", "events": [{"time": 0.1, "function": "Footstep", "value": 2}]},
    {"name": "attack", "length": 0.6, "next": "hit", "events": [{"time": 0.3, "function": "HitSignal", "value": 0.5}]},
    {"name": "hit", "length": 0.3, "next": "idle", "events": [{"time": 0.1, "function": "PlayFxSound", "value": 4}]}]}]})"));
}

// Builds 4 animation, 2 activation and one each of control, hit signal, IK and signal tracks, ten
// in all. BuildScene binds objects by the names given here, such as "Anim0" and "Act1", so a
// renamed track must be renamed there too.
Engine::TimelineAssetPtr TenTracks() {
  nlohmann::json tracks = nlohmann::json::array();
  for (int i = 0; i < 4; ++i)
    tracks.push_back({{"type", "animation"},
                      {"name", "Anim" + std::to_string(i)},
                      {"clips",
                       {{{"start", 0.0}, {"duration", 2.0}, {"clip", "idle"}},
                        {{"start", 2.0}, {"duration", 2.0}, {"clip", "run"}}}}});
  for (int i = 0; i < 2; ++i)
    tracks.push_back({{"type", "activation"},
                      {"name", "Act" + std::to_string(i)},
                      {"clips", {{{"start", 0.5}, {"duration", 1.0}}}}});
  // "Fx" is not a track name but a reference, which BuildScene resolves with SetReferenceValue.
  tracks.push_back(
      {{"type", "control"}, {"name", "Control"}, {"clips", {{{"start", 1.0}, {"duration", 1.0}, {"source", "Fx"}}}}});
  tracks.push_back(
      {{"type", "hitSignal"}, {"name", "Hits"}, {"clips", {{{"start", 1.5}, {"duration", 0.1}, {"hitRatio", 0.5}}}}});
  tracks.push_back({{"type", "fullBodyIk"},
                    {"name", "Ik"},
                    {"clips", {{{"start", 0.0}, {"duration", 4.0}, {"effector", 5}, {"positionWeight", 1.0}}}}});
  // The marker's signal must match the name that the receiver in BuildScene listens for.
  tracks.push_back({{"type", "signal"}, {"name", "Signals"}, {"markers", {{{"time", 3.0}, {"signal", "Nothing"}}}}});
  return Engine::TimelineAsset::FromJson({{"duration", 4.0}, {"tracks", tracks}}, "bench");
}

void BuildScene() {
  Engine::Log::SetQuiet(true);
  // Clears the objects left by an earlier run; otherwise they would be stepped, and measured,
  // along with the new ones.
  Engine::World::Reset();
  // Registered before TenTracks builds the asset, because the tracks there are given by type name.
  VantrelPuzzle::Battle::RegisterStagingTrackKinds();
  // One controller serves the 50 models and the 5 bound objects, and one timeline asset serves all
  // the directors, so the JSON is parsed once per scene.
  const auto controller = FourStates();
  for (int i = 0; i < 50; ++i) {
    auto* go = Engine::GameObject::Create("Model" + std::to_string(i));
    go->AddComponent<Engine::Animator>()->SetController(controller);
    go->AddComponent<EventSink>();
  }
  const auto timeline = TenTracks();
  for (int d = 0; d < 5; ++d) {
    auto* go = Engine::GameObject::Create("Timeline" + std::to_string(d));
    auto* director = go->AddComponent<Engine::PlayableDirector>();
    director->playableAsset = timeline;
    auto* bound = Engine::GameObject::Create("Bound" + std::to_string(d));
    bound->AddComponent<Engine::Animator>()->SetController(controller);
    bound->AddComponent<Engine::SignalReceiver>()->On("Nothing", [] {});
    // All four animation tracks of a director drive the same object, so their clips compete for a
    // single animator. The signal track uses that object as well, which is why it carries the
    // receiver.
    for (int i = 0; i < 4; ++i) director->SetGenericBinding("Anim" + std::to_string(i), bound);
    director->SetGenericBinding("Signals", bound);
    for (int i = 0; i < 2; ++i)
      director->SetGenericBinding("Act" + std::to_string(i), Engine::GameObject::Create("Act"));
    director->SetReferenceValue("Fx", Engine::GameObject::Create("Fx"));
    // Looped so that every measured frame plays.
    director->stopped.AddListener([](Engine::PlayableDirector* self) { self->Play(); });
    director->Play();
  }
  Engine::World::StepFrames(120, kFrame);  // past the first loads and the first pass of each state
}

void BM_StagedRigFrame(benchmark::State& state) {
  BuildScene();
  const long long before = gAllocations.load();
  for (auto _ : state) Engine::World::Step(kFrame);
  // The counter is given the total, and kAvgIterations divides it by the number of frames: 600
  // allocations over 300 frames show as 2.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StagedRigFrame)->Unit(benchmark::kMicrosecond);

void BM_CachedGetBone(benchmark::State& state) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  auto* root = Engine::GameObject::Create("Mount");
  Engine::Transform* parent = root->transform();
  // Builds ten levels of six siblings, where the last sibling becomes the parent of the next six.
  // Bones 0 to 5 hang on the root, 6 to 11 on bone 5, and 54 to 59 on bone 53, so the bone looked
  // up is on the deepest level and was created last.
  for (int i = 0; i < 60; ++i) {
    auto* bone = Engine::GameObject::Create("Bip001 Bone" + std::to_string(i));
    bone->transform()->SetParent(parent, false);
    if (i % 6 == 5) parent = bone->transform();
  }
  auto* mount = root->AddComponent<VantrelPuzzle::GameItem::MountBase>();
  // Built once outside the loop, so constructing the string is not part of the measured look-up.
  const std::string name = "Bip001 Bone59";
  // The first look-up has to search the hierarchy. Doing it here leaves only repeated look-ups of
  // the same name in the timing.
  benchmark::DoNotOptimize(mount->GetBone(name));
  for (auto _ : state) benchmark::DoNotOptimize(mount->GetBone(name));
}
BENCHMARK(BM_CachedGetBone)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
