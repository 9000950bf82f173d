// Timelines: markers fire once as time passes them, clips play their animator
// state, the stopped event comes at the end and on Stop.
#include <gtest/gtest.h>

#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Error.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"

using namespace Engine;

namespace {

TimelineAssetPtr Intro() {
  // The markers are deliberately out of time order. The muted track repeats Begin at 0.1 s, so a
  // mute that failed would show as an extra entry. The appearance clip covers 0.25 s to 0.75 s.
  return TimelineAsset::FromJson(nlohmann::json::parse(R"({
    "duration": 1.0,
    "tracks": [
      {"type": "signal", "name": "Events", "markers": [
        {"time": 0.5, "signal": "Roar"}, {"time": 0.0, "signal": "Begin"}, {"time": 1.0, "signal": "Complete"}]},
      {"type": "signal", "name": "Muted", "muted": true, "markers": [{"time": 0.1, "signal": "Begin"}]},
      {"type": "animation", "name": "Hero", "clips": [{"start": 0.25, "duration": 0.5, "clip": "appearance"}]}
    ]})"),
                                 "Intro");
}

class DirectorTest : public VisualTest {
 protected:
  // Tests start with a director holding the Intro timeline and a receiver on a separate object.
  // The binding goes by track name, so it also serves other timelines that have a signal track
  // called Events.
  void SetUp() override {
    VisualTest::SetUp();
    Time::SetTimeScale(1.0f);
    director = GameObject::Create("Intro")->AddComponent<PlayableDirector>();
    director->playableAsset = Intro();
    receiverObject = GameObject::Create("Mode");
    auto* receiver = receiverObject->AddComponent<SignalReceiver>();
    // The name is captured as a pointer, which stays valid because it points at a string literal.
    for (const char* s : {"Begin", "Roar", "Complete"})
      receiver->On(s, [this, s] { seen.emplace_back(Time::frameCount(), s); });
    director->SetGenericBinding("Events", receiverObject);
    director->stopped.AddListener([this](PlayableDirector*) { ++stops; });
  }
  void TearDown() override {
    // Some tests leave the time scale at 0, which would freeze the clock for whatever runs next.
    Time::SetTimeScale(1.0f);
    VisualTest::TearDown();
  }

  PlayableDirector* director = nullptr;
  GameObject* receiverObject = nullptr;
  // The frame number and name of each signal heard, in order of arrival.
  std::vector<std::pair<int, std::string>> seen;
  int stops = 0;
};

TEST_F(DirectorTest, MarkersFireOnceInTimeOrderThenItStops) {
  const int start = Time::frameCount();
  director->Play();
  // The timeline needs 64 frames; the 16 extra ones would reveal a marker that fires twice or a
  // second stopped event.
  Frames(80);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, "Begin");
  // The marker at time 0 waits for the first frame after Play.
  EXPECT_EQ(seen[0].first, start + 1);
  EXPECT_EQ(seen[1].second, "Roar");
  // 0.5 s is 32 frames. Complete lies exactly on the end at 64 frames and must fire before the
  // director stops.
  EXPECT_EQ(seen[1].first, start + 32);
  EXPECT_EQ(seen[2].second, "Complete");
  EXPECT_EQ(seen[2].first, start + 64);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(director->state(), PlayableDirector::PlayState::Paused);
}

TEST_F(DirectorTest, StopRaisesTheEventAndAStoppedClockHolds) {
  director->Play();
  // 10 frames are about 0.16 s, past Begin and well before Roar.
  Frames(10);
  Time::SetTimeScale(0.0f);
  Frames(100);
  EXPECT_EQ(seen.size(), 1u) << "only Begin";
  Time::SetTimeScale(1.0f);
  director->unscaledTime = true;
  // No frame runs between the scale changes, so the timeline is still at 10 frames here. The next
  // 30 in unscaled time bring it to 40, or 0.625 s, which passes Roar at 0.5 s.
  Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(seen.size(), 2u) << "unscaled time runs while the game is paused";
  director->Stop();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(director->time(), 0.0f);
  director->Stop();
  EXPECT_EQ(stops, 1) << "stopping a stopped director raises nothing";
}

TEST_F(DirectorTest, AnimationClipsPlayTheirStateOnTheBoundAnimator) {
  auto* hero = GameObject::Create("Hero");
  auto* animator = hero->AddComponent<Animator>();
  animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(R"({"name": "Hero", "layers": [
    {"states": [{"name": "idle", "loop": true}, {"name": "appearance", "length": 0.5}]}]})")));
  // The track is bound to the game object, and the clip's name selects the state on that object's
  // animator.
  director->SetGenericBinding("Hero", hero);
  director->Play();
  // 15 frames end just before the clip's start at 0.25 s, and two more carry the time past it.
  Frames(15);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("appearance"));
  Frames(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("appearance"));
}

TEST_F(DirectorTest, ASignalThatStopsTheDirectorEndsTheFrameQuietly) {
  // Takes the place of the fixture's handler for Begin, which is why the seen list stays empty.
  // The stop arrives while the director is still delivering markers, so the rest of that frame has
  // to cope with a graph that is gone.
  receiverObject->GetComponent<SignalReceiver>()->On("Begin", [this] { director->Stop(); });
  director->Play();
  Frames(70);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(seen.empty());
}

TimelineAssetPtr Staged() {
  // Both groups hold a track named Events with a different signal, so the signal heard tells which
  // group was playing. Begin sits two groups deep, to check that a mute reaches nested children.
  // Cage is active from 0.25 s to 0.75 s, and the cameras change over at 0.5 s.
  return TimelineAsset::FromJson(nlohmann::json::parse(R"({
    "duration": 1.0,
    "tracks": [
      {"type": "group", "name": "Lv1", "children": [
        {"type": "signal", "name": "Events", "markers": [{"time": 0.5, "signal": "Roar"}]}]},
      {"type": "group", "name": "Lv2", "muted": true, "children": [
        {"type": "group", "name": "Inner", "children": [
          {"type": "signal", "name": "Events", "markers": [{"time": 0.25, "signal": "Begin"}]}]}]},
      {"type": "activation", "name": "Cage", "clips": [{"start": 0.25, "duration": 0.5}]},
      {"type": "virtualCamera", "name": "Cam", "clips": [
        {"start": 0.0, "duration": 0.5, "clip": "Front"}, {"start": 0.5, "duration": 0.5, "clip": "Side"}]}
    ]})"),
                                 "Staged");
}

TEST_F(DirectorTest, MutedGroupsSilenceTheirChildrenAsReadWhenTheGraphIsBuilt) {
  // Works on a copy of its own, because the test edits the mutes of the asset itself.
  auto asset = std::make_shared<TimelineAsset>(*Staged());
  director->playableAsset = asset;
  // Groups are not output tracks: the four are the two Events tracks, Cage and Cam.
  EXPECT_EQ(asset->GetOutputTracks().size(), 4u);
  director->Play();
  EXPECT_EQ(director->GraphTracks().size(), 3u) << "the muted group's signal track is out";
  // Read at graph build only: this change waits for the next rebuild.
  asset->FindRootTrack("Lv2")->muted = false;
  asset->FindRootTrack("Lv1")->muted = true;
  Frames(70);
  // The first run still follows the mutes that held at Play, so Roar from Lv1 is the one signal
  // heard.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, "Roar");
  seen.clear();
  // Playing again after the end builds a new graph, which picks up the swapped mutes: now Lv2
  // sounds and Lv1 is silent.
  director->Play();
  Frames(70);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, "Begin");
}

TEST_F(DirectorTest, EachDirectorMutesRootTracksOfASharedTimelineOnItsOwn) {
  const TimelineAssetPtr shared = Staged();
  director->playableAsset = shared;
  auto* other = GameObject::Create("Other")->AddComponent<PlayableDirector>();
  other->playableAsset = shared;
  // By index and by name; unknown ones are refused.
  EXPECT_TRUE(director->SetTrackMuted(size_t{0}, true));
  // Overrides the other way round: Lv2 is muted in the asset and opened for this director, while
  // Lv1 is closed.
  EXPECT_TRUE(director->SetTrackMuted("Lv2", false));
  // Index 9 lies beyond the four root tracks. The size_t type selects the index form over the name
  // form.
  EXPECT_FALSE(director->SetTrackMuted(size_t{9}, true));
  EXPECT_FALSE(director->SetTrackMuted("None", true));
  director->Play();
  other->Play();
  ASSERT_FALSE(other->GraphTracks().empty());
  // Compares addresses: the other director's graph refers to the track inside the shared asset,
  // with Lv1 still open.
  EXPECT_EQ(other->GraphTracks()[0], &shared->tracks[0].children[0]) << "the other keeps the asset's mutes";
  EXPECT_TRUE(shared->tracks[1].muted) << "the shared asset is untouched";
  other->Stop();
  Frames(70);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, "Begin") << "only this director's unmuted group fired";
}

TEST_F(DirectorTest, ActivationKeepsItsObjectActiveInsideItsClipsOnly) {
  director->playableAsset = Staged();
  auto* cage = GameObject::Create("CageModel");
  director->SetGenericBinding("Cage", cage);
  director->Play();
  // Two frames in, the clip has not started, so the object that was active when created has been
  // switched off.
  Frames(2);
  EXPECT_FALSE(cage->activeSelf());
  // 22 frames are about 0.34 s, inside the clip.
  Frames(20);
  EXPECT_TRUE(cage->activeSelf());
  // 62 frames are about 0.97 s: past the clip's end at 0.75 s but before the timeline ends, so the
  // director is still the one holding the object inactive.
  Frames(40);
  EXPECT_FALSE(cage->activeSelf());
}

TEST_F(DirectorTest, VirtualCameraClipsMakeTheirCameraTheBrainsLiveOne) {
  director->playableAsset = Staged();
  auto* front = GameObject::Create("Front");
  // The camera objects are children of the director and carry the names that the clips in Staged
  // use.
  front->transform()->SetParent(director->transform(), false);
  auto* side = GameObject::Create("Side");
  side->transform()->SetParent(director->transform(), false);
  auto* frontCamera = front->AddComponent<VirtualCamera>();
  auto* sideCamera = side->AddComponent<VirtualCamera>();
  // Makes Side win by priority, so that Front becoming live later can only come from the timeline.
  sideCamera->priority = 50;
  auto* brain = GameObject::Create("MainCamera")->AddComponent<CameraBrain>();
  EXPECT_EQ(brain->ActiveVirtualCamera(), sideCamera) << "without a timeline the highest priority is live";
  director->SetGenericBinding("Cam", brain->gameObject());
  director->Play();
  Frames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), frontCamera);
  // 42 frames are about 0.66 s, in the second clip.
  Frames(40);
  EXPECT_EQ(brain->ActiveVirtualCamera(), sideCamera);
}

// Takes every marker with its parameter.
class MarkerSink : public Component, public INotificationReceiver {
 public:
  ENGINE_TYPE_NAME(Engine, MarkerSink)
  ENGINE_COMPONENT(MarkerSink)
  void OnNotify(PlayableDirector*, const TimelineMarker& marker) override { params.push_back(marker.param); }
  // Kept as std::any because the parameters differ in type; the test casts each one back.
  std::vector<std::any> params;
};

TEST_F(DirectorTest, ControlSourcesMarkerParamsAndTheGraphsRootSpeed) {
  auto shared = TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 1.0, "tracks": [
    {"type": "control", "name": "Fx", "clips": [{"start": 0.25, "duration": 0.25, "source": "FxRef"},
                                                {"start": 0.75, "duration": 0.25, "source": "FxRef"}]},
    {"type": "signal", "name": "Events", "markers": [{"time": 0.1, "signal": "Hit", "param": 0.5},
                                                      {"time": 0.2, "signal": "Say", "param": "hello"}]}]})"),
                                        "Control");
  director->playableAsset = shared;
  auto* sink = receiverObject->AddComponent<MarkerSink>();
  auto* fx = GameObject::Create("Fx");
  // Both control clips name FxRef as their source, and the director's own table turns that name
  // into an object. The asset thus holds no scene object.
  director->SetReferenceValue("FxRef", fx);
  // -1 stands for "no graph", both before Play and after Stop, so the speed can only be set in
  // between.
  EXPECT_EQ(director->GetRootSpeed(), -1.0) << "no graph before Play";
  director->Play();
  director->SetRootSpeed(0.5);
  // Added at run time on a copy: the shared asset keeps its two markers.
  director->AddMarker("Events", {0.3f, "Late", 7});
  EXPECT_EQ(director->GetRootSpeed(), 0.5) << "adding a marker keeps the graph's speed";
  Frames(40);  // 0.3125 s of timeline at half speed
  // 0.3125 s lies in the first clip, from 0.25 s to 0.5 s. The markers at 0.1, 0.2 and 0.3 s have
  // passed too, including the one added at run time.
  EXPECT_TRUE(fx->activeSelf());
  ASSERT_EQ(sink->params.size(), 3u);
  // any_cast needs the exact type and throws on another: a JSON number arrives as a double, while
  // the 7 passed from code stays an int.
  EXPECT_EQ(std::any_cast<double>(sink->params[0]), 0.5);
  EXPECT_EQ(std::any_cast<std::string>(sink->params[1]), "hello");
  EXPECT_EQ(std::any_cast<int>(sink->params[2]), 7);
  EXPECT_EQ(shared->tracks[1].markers.size(), 2u);
  // 80 frames at half speed are 0.625 s, after the first clip's end and before the second starts
  // at 0.75 s.
  Frames(40);
  EXPECT_FALSE(fx->activeSelf()) << "between the two clips";
  director->Stop();
  EXPECT_FALSE(director->HasGraph());
  EXPECT_EQ(director->GetRootSpeed(), -1.0);
}

namespace {

// Counts its evaluations; each director's graph makes one per track.
class CountingMixer : public TimelineMixer {
 public:
  // Enters itself in the caller's list and leaves it on destruction, so the list's size is the
  // number of living mixers. The list is held by reference and has to outlive them all.
  explicit CountingMixer(std::vector<CountingMixer*>& made) : made_(made) { made_.push_back(this); }
  ~CountingMixer() override { std::erase(made_, this); }
  void ProcessFrame(PlayableDirector&, const TimelineTrack&, GameObject* bound, double previous, double time) override {
    ++evaluations;
    lastBound = bound;
    // The stretch of timeline covered by the latest evaluation, which shows the step the director
    // passed on.
    span = time - previous;
  }
  int evaluations = 0;
  GameObject* lastBound = nullptr;
  double span = 0.0;

 private:
  std::vector<CountingMixer*>& made_;
};

}  // namespace

TEST_F(DirectorTest, ARegisteredKindsMixerLivesWithTheGraphOfItsDirector) {
  std::vector<CountingMixer*> made;
  TimelineTrackKind kind;
  kind.defaultClipDuration = 0.25f;
  // The factory refers to the local list, so the registered kind must not be used once this test
  // has returned.
  kind.createMixer = [&made](PlayableDirector&, const TimelineTrack&) { return std::make_shared<CountingMixer>(made); };
  TimelineTrackKinds::Register("testsCounting", std::move(kind));
  auto asset = TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 1.0, "tracks": [
      {"type": "testsCounting", "name": "A", "clips": [{"start": 0.1}, {"start": 0.2, "duration": 0.5}]},
      {"type": "signal", "name": "S", "markers": []},
      {"type": "testsCounting", "name": "B", "clips": []}]})"));
  EXPECT_FLOAT_EQ(asset->tracks[0].clips[0].duration, 0.25f) << "a clip without a duration takes the kind's";
  EXPECT_FLOAT_EQ(asset->tracks[0].clips[1].duration, 0.5f);
  auto* other = GameObject::Create("Other")->AddComponent<PlayableDirector>();
  auto* bound = GameObject::Create("Bound");
  director->playableAsset = asset;
  other->playableAsset = asset;
  director->SetGenericBinding("A", bound);
  director->Play();
  other->Play();
  // Play builds the mixers, before any evaluation. The signal track between the two counting
  // tracks adds none.
  ASSERT_EQ(made.size(), 4u);  // two tracks on each director
  // The index counts the graph's tracks. The cast holds because this kind's factory makes nothing
  // but CountingMixer.
  auto* a = static_cast<CountingMixer*>(director->GetMixer(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(director->GetMixer(1), nullptr);
  EXPECT_NE(director->GetMixer(2), nullptr);
  EXPECT_NE(other->GetMixer(0), a);
  // Steps by hand and runs no frames, so the counts are exact and the other director, though
  // playing, stays at zero evaluations.
  director->Evaluate(0.25f);
  director->Evaluate(0.25f);
  EXPECT_EQ(a->evaluations, 2) << "the same mixer across evaluations";
  EXPECT_EQ(a->lastBound, bound);
  EXPECT_DOUBLE_EQ(a->span, 0.25);
  EXPECT_EQ(static_cast<CountingMixer*>(other->GetMixer(0))->evaluations, 0);
  director->Stop();
  // Two of the four are left, those of the other director, although both play the same asset.
  EXPECT_EQ(made.size(), 2u) << "the stop takes this director's mixers";
  EXPECT_EQ(director->GetMixer(0), nullptr);
  // A single step over the whole 1 s duration ends the timeline, and reaching the end releases the
  // mixers just as Stop does.
  other->Evaluate(1.0f);  // to the end
  EXPECT_TRUE(made.empty());
  TimelineTrackKinds::Register("testsCounting", {});  // the kind outlives `made`
}

TEST(TimelineAsset, MalformedDocumentsNameTheProblem) {
  // In order: a root that is no object, a negative duration, a track type that is not registered,
  // a track without a name, a marker time of the wrong type, a nameless group inside a group, and
  // a camera clip that names no camera.
  const char* bad[] = {
      R"([1])",
      R"({"duration": -1})",
      R"({"duration": 1, "tracks": [{"type": "audio", "name": "x"}]})",
      R"({"duration": 1, "tracks": [{"type": "signal"}]})",
      R"({"duration": 1, "tracks": [{"type": "signal", "name": "x", "markers": [{"time": "soon", "signal": "a"}]}]})",
      R"({"duration": 1, "tracks": [{"type": "group", "name": "g", "children": [{"type": "group"}]}]})",
      R"({"duration": 1, "tracks": [{"type": "virtualCamera", "name": "c", "clips": [{"start": 0, "duration": 1}]}]})",
  };
  for (const char* doc : bad) EXPECT_THROW(TimelineAsset::FromJson(nlohmann::json::parse(doc), "Bad"), Error) << doc;
  // A timeline that cannot be found throws as well, so callers do not get a null asset back.
  EXPECT_THROW(TimelineAsset::Load("no-such-timeline"), Error);
}

}  // namespace
