/*
 * Checks the timeline tracks of the story: when a clip fires its command, how clips drive
 * animators, hit signals and IK effectors, and how signal markers reach their receivers. Tracks
 * are written as JSON, turned into track data, and evaluated from a previous to a current time,
 * either directly through a mixer or by a director that keeps the clock. The result is read from
 * what the target recorded, such as animator calls, hit signals or effector weights. The static
 * timing rules, input weights and payload texts are tested without a scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/staging/StagingTrackKinds.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigConstraints.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"
#include "gameui/character/CharacterBase.h"
#include "story/timeline/AnimatorStateTrack.h"
#include "story/timeline/AnimatorTrack.h"
#include "story/timeline/BaseCommandTrack.h"
#include "story/timeline/FullBodyBipedIKTrack.h"
#include "story/timeline/HitSignalTrack.h"
#include "story/timeline/SoundSignalReceiver.h"
#include "story/timeline/UltimateSkillSignalReceiver.h"

using namespace VantrelPuzzle;

namespace {

class TimelineTracksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    // Has to run before a test parses a track or asks for its mixer, since both depend on the
    // registered kinds.
    Battle::RegisterStagingTrackKinds();
    director = Engine::GameObject::Create("Director")->AddComponent<Engine::PlayableDirector>();
  }
  void TearDown() override {
    // One test turns this global flag on, so it is cleared here for the next.
    Engine::Application::SetIsPlaying(false);
    Engine::World::Reset();
  }
  // The mixer a director's graph makes for the track (kept while the track lives).
  std::shared_ptr<Engine::TimelineMixer> Mixer(const Engine::TimelineTrack& track) {
    // The kind is looked up in the registry, so the "type" in the JSON decides which mixer class
    // comes back. The result is used without a check, so the kind must be registered.
    return Engine::TimelineTrackKinds::Find(track.kind)->createMixer(*director, track);
  }
  // One evaluation of the track's mixer from p to t.
  void Evaluate(Engine::TimelineMixer& mixer, const Engine::TimelineTrack& track, Engine::GameObject* bound, double p,
                double t) {
    mixer.ProcessFrame(*director, track, bound, p, t);
  }
  static Engine::TimelineTrack Track(const std::string& json) {
    auto asset =
        Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 10, "tracks": [)" + json + "]}"));
    // Returned by value, so the track outlives the asset it was parsed from.
    return asset->tracks.at(0);
  }
  Engine::Animator* MakeAnimator() {
    auto* animator = Engine::GameObject::Create("Rider")->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{
      "default": "idle", "states": [{"name": "idle", "length": 10}, {"name": "swing", "length": 10}]}]})")));
    // Disabled so that the world does not advance it: its time moves only when a track evaluates
    // it. States 10 s long keep the tests away from a loop or an end.
    animator->SetEnabled(false);
    return animator;
  }

  Engine::PlayableDirector* director = nullptr;
};

// The result points at c, so the clip must outlive it.
BaseClipData Clip(Engine::TimelineClip& c, float start, float duration, bool must) {
  c.start = start;
  c.duration = duration;
  return BaseClipData{must, &c};
}

}  // namespace

TEST(CommandFiringTest, FiresOnceOnTheEvaluationThatReachesTheStart) {
  struct Case {
    float start, duration;
    bool must;
    double p, t;
    bool fires;
  };
  // A clip fires if the step starts before its start and reaches it: 0.9 to 1.0 fires, and 1.0 to
  // 1.1 does not fire again. A start of 0 is the exception, as no step can begin before it, so 0
  // to 0.02 fires. Without must, the step may not pass the end either: 0.9 to 1.5 fires, 0.9 to
  // 1.7 does not. Going back fires nothing.
  const Case cases[] = {
      {1.0f, 0.5f, true, 0.9, 1.1, true},  {1.0f, 0.5f, true, 1.1, 1.3, false},
      {1.0f, 0.5f, true, 0.9, 1.7, true},  {1.0f, 0.5f, false, 0.9, 1.7, false},
      {1.0f, 0.5f, true, 0.9, 1.0, true},  {1.0f, 0.5f, true, 1.0, 1.1, false},  // lands on s: fires once
      {0.0f, 0.5f, true, 0.0, 0.02, true}, {0.0f, 0.5f, true, 0.0, 0.0, false},
      {1.0f, 0.5f, true, 1.6, 1.2, false}, {1.0f, 0.5f, true, 0.5, 0.9, false},
      {1.0f, 0.5f, false, 0.9, 1.5, true},  // t = e still counts without `must`
  };
  for (const Case& c : cases) {
    Engine::TimelineClip clip;
    // The function takes the current time first and the previous one second, the other way round
    // from the table.
    EXPECT_EQ(BaseCommandMixerBehaviour::_CheckCommandExecutable(Clip(clip, c.start, c.duration, c.must), c.t, c.p),
              c.fires)
        << c.start << " " << c.p << " -> " << c.t << " must " << c.must;
  }
  Engine::TimelineClip clip;
  const BaseClipData d = Clip(clip, 2.0f, 2.0f, true);
  EXPECT_TRUE(BaseCommandMixerBehaviour::_IsFirstStepIn(d, 2.05, 1.95));
  EXPECT_FALSE(BaseCommandMixerBehaviour::_IsFirstStepIn(d, 2.10, 2.05));
  // The clip runs from 2 to 4. Coming back from 4.5 to 3.0 also counts as stepping in, unlike the
  // firing rule above.
  EXPECT_TRUE(BaseCommandMixerBehaviour::_IsFirstStepIn(d, 3.0, 4.5));
  // The end itself still belongs to the clip.
  EXPECT_TRUE(BaseCommandMixerBehaviour::_IsDuring(d, 4.0));
  EXPECT_FALSE(BaseCommandMixerBehaviour::_IsDuring(d, 4.01));
}

TEST(CommandClipData, TheTrackMakesMissingDataAndKeepsTheAuthoredMust) {
  const auto asset = Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 5, "tracks": [
      {"type": "activation", "name": "A", "clips": [{"start": 1, "duration": 1}, {"start": 2, "duration": 1},
                                                  {"start": 3, "duration": 1}]}]})"));
  const Engine::TimelineTrack& track = asset->tracks[0];
  AnimatorClip made, authored;
  authored.clipData = BaseClipData{false, nullptr};
  // Matched to the track's clips by index, so the empty slot still uses up clips[1] and the
  // authored clip gets clips[2]. Only data that is missing gets must set to true; authored data
  // just has its clip pointer filled in.
  BaseCommandClip* assets[] = {&made, nullptr, &authored};
  BaseCommandTrack::_CreateClipData(track, assets);
  ASSERT_TRUE(made.clipData && authored.clipData);
  EXPECT_TRUE(made.clipData->must);
  EXPECT_EQ(made.clipData->clip, &track.clips[0]);
  EXPECT_FALSE(authored.clipData->must);
  EXPECT_EQ(authored.clipData->clip, &track.clips[2]);
  EXPECT_DOUBLE_EQ(authored.clipData->end(), 4.0);
  // The behaviour is a copy of the template, which took the clip's data and hash.
  authored.triggerHash = 9;
  const AnimatorBehaviour behaviour = authored.CreatePlayable();
  EXPECT_EQ(behaviour.triggerHash, 9);
  EXPECT_EQ(authored.template_.triggerHash, 9);
  EXPECT_EQ(behaviour.clipData.clip, &track.clips[2]);
  EXPECT_FALSE(behaviour.clipData.must);
}

TEST_F(TimelineTracksTest, AnimatorClipsRaiseTheirTriggersInInputOrder) {
  auto* animator = MakeAnimator();
  // The step from 0.9 to 1.2 passes all three starts. The second clip ends at 1.06 and is without
  // must, so it is jumped over; the third has a weight of only 0.2 by then.
  const auto track = Track(R"({"type": "animator", "name": "Mount", "clips": [
      {"start": 1.0, "duration": 0.5, "trigger": "Jump"},
      {"start": 1.05, "duration": 0.01, "triggerHash": 77, "must": false},
      {"start": 1.1, "duration": 0.5, "trigger": "Land", "easeIn": 0.5}]})");
  auto mixer = Mixer(track);
  auto triggers = [&] {
    std::vector<int> hashes;
    for (const auto& call : animator->calls())
      if (call.kind == Engine::Animator::Call::Kind::SetTrigger) hashes.push_back(call.hash);
    return hashes;
  };
  // Drops what was recorded while the animator was set up, so that only calls from the track are
  // counted.
  animator->ClearCalls();
  Evaluate(*mixer, track, animator->gameObject(), 0.9, 1.2);
  // The last clip's input weight is still low: its trigger is raised all the same.
  EXPECT_EQ(triggers(),
            (std::vector<int>{Engine::Animator::StringToHash("Jump"), Engine::Animator::StringToHash("Land")}));
  EXPECT_EQ(static_cast<AnimatorMixerBehaviour&>(*mixer).animator(), animator);
  Evaluate(*mixer, track, animator->gameObject(), 1.2, 1.4);
  EXPECT_EQ(triggers().size(), 2u);
  // A bound object of another type, or none: nothing, and no controller kept.
  Evaluate(*mixer, track, Engine::GameObject::Create("Plain"), 0.9, 1.2);
  EXPECT_EQ(static_cast<AnimatorMixerBehaviour&>(*mixer).animator(), nullptr);
  Evaluate(*mixer, track, nullptr, 0.9, 1.2);
  EXPECT_EQ(triggers().size(), 2u);
}

TEST_F(TimelineTracksTest, AnimatorStateClipsDriveTheAnimatorOnTheTimelineClock) {
  auto* animator = MakeAnimator();
  const auto track = Track(R"({"type": "animatorState", "name": "Rider", "clips": [
      {"start": 2.0, "duration": 2.0, "state": "swing"}]})");
  auto mixer = Mixer(track);
  // The state is 10 s long, so normalized time times 10 gives seconds.
  auto at = [&] { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime * 10.0f; };
  auto plays = [&] {
    int n = 0;
    for (const auto& call : animator->calls()) n += call.kind == Engine::Animator::Call::Kind::Play;
    return n;
  };
  animator->ClearCalls();
  Evaluate(*mixer, track, animator->gameObject(), 1.95, 2.05);
  // Stepping into the clip plays the state once, at the offset into the clip: 2.05 - 2.0 is 0.05.
  // Later steps inside the clip only advance it.
  EXPECT_EQ(plays(), 1);
  EXPECT_NEAR(at(), 0.05, 1e-4);
  Evaluate(*mixer, track, animator->gameObject(), 2.05, 2.10);
  EXPECT_EQ(plays(), 1);
  EXPECT_NEAR(at(), 0.10, 1e-4);
  Evaluate(*mixer, track, animator->gameObject(), 4.5, 3.0);  // back into the clip
  // Jumping back in from behind the end counts as entering, so the state is played anew, at 3.0 -
  // 2.0 = 1.0.
  EXPECT_EQ(plays(), 2);
  EXPECT_NEAR(at(), 1.0, 1e-4);
  // Past the clip: the state stays where it was last driven to.
  Evaluate(*mixer, track, animator->gameObject(), 3.0, 4.5);
  EXPECT_NEAR(at(), 1.0, 1e-4);

  // Overlapping clips advance the animator once per clip.
  const auto twice = Track(R"({"type": "animatorState", "name": "Rider", "clips": [
      {"start": 2.0, "duration": 2.0, "state": "swing"}, {"start": 2.5, "duration": 1.0, "state": "swing"}]})");
  auto both = Mixer(twice);
  Evaluate(*both, twice, animator->gameObject(), 2.9, 3.0);
  // Both clips already contain 2.9, so neither plays the state anew. Each advances the animator by
  // 0.1, which takes it from 1.0 to 1.2.
  EXPECT_NEAR(at(), 1.2, 1e-4);
}

TEST_F(TimelineTracksTest, AHitSignalIsLaunchedOnceAtItsTimeOnTheDirectorsClock) {
  auto* character = Engine::GameObject::Create("Mount")->AddComponent<GameItem::CharacterBase>();
  director->playableAsset = Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 2, "tracks": [
      {"type": "hitSignal", "name": "Hits", "clips": [
        {"start": 0.3},
        {"start": 0.6, "duration": 0.02, "hitRatio": 0.25, "must": false},
        {"start": 1.0, "duration": 0.02, "hitRatio": 2, "easeIn": 0.02}]}]})"));
  const Engine::TimelineTrack& hits = director->playableAsset->tracks[0];
  // A clip written without a duration gets the default one.
  EXPECT_FLOAT_EQ(hits.clips[0].duration, HitSignalTrack::NewClipDuration);
  // The binding goes by the name of the track, so it must match the name in the JSON.
  director->SetGenericBinding("Hits", character->gameObject());
  director->Play();
  struct Step {
    float delta;
    std::vector<float> ratios;  // all launched so far
  };
  // Each row lists all ratios so far, since the character keeps collecting them. At 0.75 the clip
  // from 0.6 to 0.62 is already over and is lost; at 1.05 the one from 1.0 to 1.02 is over too,
  // but it has must by default and fires.
  const Step steps[] = {
      {0.25f, {}},           // 0 -> 0.25
      {0.1f, {0.5f}},        // past 0.3: the default ratio
      {0.1f, {0.5f}},        // 0.45: launched once only
      {0.3f, {0.5f}},        // 0.75 jumps the short clip without `must`
      {0.3f, {0.5f, 2.0f}},  // 1.05: full ratio, whatever the input weight
      {0.5f, {0.5f, 2.0f}},
  };
  for (const Step& s : steps) {
    director->Evaluate(s.delta);
    EXPECT_EQ(character->hitSignals, s.ratios) << "at " << director->time();
  }
  EXPECT_NE(director->GetMixer(0), nullptr);
  // Played again from the start in short steps, each clip fires again once.
  director->Stop();
  director->Play();
  // Steps of 0.017 s are shorter than the 0.02 s clip, so one lands inside it (36 steps are 0.612)
  // and its ratio 0.25 now appears. 130 steps are 2.21 s, past the end of the timeline.
  for (int i = 0; i < 130; ++i) director->Evaluate(0.017f);
  EXPECT_EQ(character->hitSignals, (std::vector<float>{0.5f, 2.0f, 0.5f, 0.25f, 2.0f}));
}

TEST(AnimatorTrackSettings, AreNormalisedByCharacterType) {
  using T = AnimatorTrack;
  struct Case {
    T::CharacterType type;
    T::MountType mountIn, mountOut;
    T::RiderType riderIn, riderOut;
  };
  for (const Case& c :
       {Case{T::CharacterType::Rider, T::MountType::Horse, T::MountType::None, T::RiderType::Lady, T::RiderType::Lady},
        Case{T::CharacterType::Mount, T::MountType::Horse, T::MountType::Horse, T::RiderType::Lady, T::RiderType::None},
        Case{T::CharacterType::None, T::MountType::Boar, T::MountType::None, T::RiderType::Girl, T::RiderType::None}}) {
    // A rider keeps only its rider type, a mount only its mount type, and a track of neither type
    // loses both.
    const auto out = T::Normalise({c.type, c.mountIn, c.riderIn});
    EXPECT_EQ(out.mountType, c.mountOut);
    EXPECT_EQ(out.riderType, c.riderOut);
  }
}

TEST(ClipInputWeights, AreOneInsideEaseLinearlyAndCrossFadeOverlaps) {
  auto asset = Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 10, "tracks": [
      {"type": "activation", "name": "A", "clips": [{"start": 0, "duration": 2}, {"start": 1, "duration": 2}]}]})"));
  std::vector<float> w;
  const struct {
    double t;
    float a, b;
  } cases[] = {{0.5, 1.0f, 0.0f}, {1.25, 0.75f, 0.25f}, {1.5, 0.5f, 0.5f}, {2.5, 0.0f, 1.0f}, {3.5, 0.0f, 0.0f}};
  // The clips overlap from 1 to 2. At 1.25 a quarter of the overlap has passed, which gives 0.75
  // and 0.25. Outside its clip an input weighs 0.
  for (const auto& c : cases) {
    asset->tracks[0].InputWeights(c.t, w);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0], c.a, 1e-5) << c.t;
    EXPECT_NEAR(w[1], c.b, 1e-5) << c.t;
  }
  Engine::TimelineTrack eased;
  Engine::TimelineClip clip;
  clip.start = 1.0f;
  clip.duration = 2.0f;
  clip.numbers["easeIn"] = 0.5;
  clip.numbers["easeOut"] = 1.0;
  eased.clips.push_back(clip);
  eased.InputWeights(1.25, w);
  // The clip runs from 1 to 3. At 1.25 half of the 0.5 s ease in is done; at 2.75 a quarter of the
  // 1 s ease out is left.
  EXPECT_NEAR(w[0], 0.5f, 1e-5);
  eased.InputWeights(2.75, w);
  EXPECT_NEAR(w[0], 0.25f, 1e-5);
}

TEST_F(TimelineTracksTest, AnIkClipCopiesItsSettingsAndResolvesItsTargetInThePlayingTimeline) {
  Engine::TimelineClip clip;
  clip.numbers["effector"] = 6;
  clip.numbers["positionWeight"] = 0.75;
  clip.numbers["rotationWeight"] = 0.25;
  clip.texts["reference"] = "HandTarget";
  const FullBodyBipedIKClip ik = FullBodyBipedIKClip::FromClip(clip);
  EXPECT_EQ(ik.reference, "HandTarget");

  // The clip holds only a key; the director's reference table turns it into an object when the
  // playable is made. An unknown key gives an empty target and no error.
  EXPECT_EQ(ik.CreatePlayable(*director).target.Get(), nullptr) << "unresolved";
  auto* target = Engine::GameObject::Create("Target");
  director->SetReferenceValue("HandTarget", target);
  const FullBodyBipedIKBehaviour b = ik.CreatePlayable(*director);
  EXPECT_EQ(b.effector, 6);
  EXPECT_FLOAT_EQ(b.positionWeight, 0.75f);
  EXPECT_FLOAT_EQ(b.rotationWeight, 0.25f);
  EXPECT_EQ(b.target.Get(), target->transform());
}

TEST_F(TimelineTracksTest, IkClipsScaleSingleClipsAndCrossFadeOneEffector) {
  auto* solver = Engine::GameObject::Create("Rider")->AddComponent<Engine::BodyIkSolver>();
  auto* a = Engine::GameObject::Create("A")->transform();
  auto* b = Engine::GameObject::Create("B")->transform();
  a->SetPosition({0.0f, 0.0f, 0.0f});
  b->SetPosition({10.0f, 0.0f, 0.0f});
  constexpr int kLeftHand = 5, kRightFoot = 8;
  // A reference into the solver, so it shows the result of every later ProcessFrame.
  auto& hand = solver->effectors[kLeftHand];
  FullBodyBipedIKMixerBehaviour mixer;

  const FullBodyBipedIKBehaviour one[] = {{kLeftHand, a, 1.0f, 0.5f}};
  mixer.ProcessFrame(*solver, one, std::vector<float>{0.4f});
  // A single clip hands over its transform, and its weights are scaled by the input weight: 0.4 *
  // 1.0 and 0.4 * 0.5.
  EXPECT_EQ(hand.target.Get(), a);
  EXPECT_FLOAT_EQ(hand.positionWeight, 0.4f);
  EXPECT_FLOAT_EQ(hand.rotationWeight, 0.2f);

  const FullBodyBipedIKBehaviour two[] = {{kLeftHand, a, 1.0f, 0.0f}, {kLeftHand, b, 0.5f, 1.0f}};
  mixer.ProcessFrame(*solver, two, std::vector<float>{0.7f, 0.3f});
  // Two clips on one effector have no common transform, so the target is cleared and a blended
  // position is set: 0.7 * 0 + 0.3 * 10 = 3. The weights blend likewise: 0.7 * 1.0 + 0.3 * 0.5 =
  // 0.85.
  EXPECT_EQ(hand.target.Get(), nullptr);
  EXPECT_NEAR(hand.position.x, 3.0f, 1e-5);
  EXPECT_NEAR(hand.positionWeight, 0.85f, 1e-5);
  EXPECT_NEAR(hand.rotationWeight, 0.3f, 1e-5);

  // A third active clip replaces the second.
  const FullBodyBipedIKBehaviour three[] = {
      {kLeftHand, a, 1.0f, 0.0f}, {kLeftHand, b, 0.5f, 0.0f}, {kLeftHand, b, 0.0f, 0.0f}};
  mixer.ProcessFrame(*solver, three, std::vector<float>{0.5f, 0.5f, 0.5f});
  // First and third clip: 0.5 * 1.0 + 0.5 * 0.0 = 0.5. With the second still in place it would be
  // 0.75.
  EXPECT_NEAR(hand.positionWeight, 0.5f, 1e-5);

  // Different effectors apply on their own; no active clip keeps the last values.
  const FullBodyBipedIKBehaviour apart[] = {{kLeftHand, a, 1.0f, 1.0f}, {kRightFoot, b, 0.5f, 1.0f}};
  mixer.ProcessFrame(*solver, apart, std::vector<float>{0.5f, 1.0f});
  EXPECT_FLOAT_EQ(hand.positionWeight, 0.5f);
  EXPECT_FLOAT_EQ(solver->effectors[kRightFoot].positionWeight, 0.5f);
  EXPECT_EQ(solver->effectors[kRightFoot].target.Get(), b);
  mixer.ProcessFrame(*solver, apart, std::vector<float>{0.0f, 0.0f});
  EXPECT_FLOAT_EQ(hand.positionWeight, 0.5f);
}

namespace {

// Replaces the playing itself with a list of ids, so the choice of sound can be checked without
// audio.
class RecordingSoundReceiver : public SoundSignalReceiver {
 public:
  std::vector<int> played;

 protected:
  void _Play(int soundId, Drovane::AssetCacheType) override { played.push_back(soundId); }
};

}  // namespace

TEST_F(TimelineTracksTest, SoundSignalsPlayOncePerListedAssetWhileTheGamePlays) {
  auto* go = director->gameObject();
  go->AddComponent<Drovane::SoundPlayer>();
  // Inactive while the receiver is added and given its list, so that it first becomes active with
  // the list in place.
  go->SetActive(false);
  auto* receiver = go->AddComponent<RecordingSoundReceiver>();
  receiver->signalAssets = {"Sfx", "Sfx", "Other"};
  go->SetActive(true);
  Engine::Application::SetIsPlaying(true);
  director->playableAsset = Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 3, "tracks": [
      {"type": "signal", "name": "S", "markers": [
        {"time": 0.5, "signal": "Sfx", "param": {"type": "SoundSignalData", "effectId": 4213}},
        {"time": 1.0, "signal": "Other", "param": {"type": "SoundSignalData", "soundId": 7, "effectId": 4213}},
        {"time": 1.5, "signal": "Other", "param": {"type": "SoundSignalData"}},
        {"time": 2.0, "signal": "Sfx", "param": {"type": "UltimateSkillParameter", "HitDamageRatio": 2}},
        {"time": 2.5, "signal": "Unlisted", "param": {"type": "SoundSignalData", "soundId": 9}}]}]})"));
  director->Play();
  director->Evaluate(3.0f);
  // "Sfx" is listed twice, so its marker plays 4213 twice. With both ids set, soundId goes first
  // and gives 7; with neither, the default 4000 is played. A payload of another type and a signal
  // that is not listed play nothing.
  EXPECT_EQ(receiver->played, (std::vector<int>{4213, 4213, 7, 4000}));

  // Not while previewing.
  Engine::Application::SetIsPlaying(false);
  director->Play();
  director->Evaluate(3.0f);
  EXPECT_EQ(receiver->played.size(), 4u);

  // An unknown payload type is refused while the JSON is read, not when the marker is reached.
  EXPECT_THROW(Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 1, "tracks": [
      {"type": "signal", "name": "S", "markers": [{"time": 0.5, "signal": "Sfx", "param": {"type": "Nope"}}]}]})")),
               Engine::Error);
}

TEST(SignalPayloads, WriteTheirLogLines) {
  SoundSignalData sound;
  sound.soundId = 12;
  EXPECT_EQ(sound.GetLogMessage(), "soundId:12");
  EXPECT_EQ(SoundSignalData{}.SoundToPlay(), 4000);
  // Flags are written as True and False, and numbers without trailing zeros.
  EXPECT_EQ((UltimateSkillParameter{0.5f, true}.GetLogMessage()), "HitDamageRatio:0.5, SkillAbilityId:True");
  EXPECT_EQ((UltimateSkillParameter{}.GetLogMessage()), "HitDamageRatio:0, SkillAbilityId:False");
}
