// Staged timelines bound to their characters: camera and IK tracks, bone
// controls, linkers, hip fixers, hit signals and the cut-in's speeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/staging/SpecialSkillPlayer.h"
#include "battle/staging/SpecialSkillVCamFollow.h"
#include "battle/staging/SpecialSkillVCamLookAt.h"
#include "battle/staging/StagingTrackKinds.h"
#include "battle/staging/WinnerPosePlayer.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RigConstraints.h"
#include "engine/core/Log.h"
#include "engine/timeline/Director.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"
#include "gameui/presentation/HumanoidRetargetPositionFixer.h"
#include "story/timeline/UltimateSkillSignalReceiver.h"

using namespace VantrelPuzzle::Battle;
using namespace VantrelPuzzle::GameItem;

namespace {

// Runs staged timelines, parsed from JSON, against a rider and mount pair and checks what they do
// to the scene. The fixture resets the world around each test and gathers log messages other than
// plain ones. A test builds the pair, makes a timeline object with its player, adds the cameras it
// needs and calls Prepare with one of the characters, which settles bindings before anything
// plays. Time then moves by fixed steps of 1/64 s, a fraction a float holds exactly, so 16 steps
// are 0.25 s without drift. The hit signal test is the exception and drives the director by hand.
constexpr float kFrame = 1.0f / 64;

Engine::GameObject* Under(Engine::GameObject* parent, const std::string& name) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

class StagedTimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    // Has to come before a test parses its JSON, which uses track types such as attachedControl
    // and hitSignal.
    RegisterStagingTrackKinds();
    // The listener captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type != Engine::LogType::Log) problems.emplace_back(msg);
    });
  }
  void TearDown() override {
    // The world goes first, while the listener still hears and the log is still quiet, so messages
    // from the teardown do not reach the output.
    Engine::World::Reset();
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
  }
  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Engine::World::Step(kFrame);
  }

  // A rider on a mount, paired; the rider carries a solver and a grab bone,
  // each model its animator on "Model" with a hip fixer beside it.
  void MakePair() {
    // Declared first and so destroyed last: the guard covers the whole build, including the
    // holders' data, which is filled in after AddComponent, and the Ride call.
    Engine::DeferAwake defer;
    auto* riderGo = Engine::GameObject::Create("Rider");
    auto* riderModel = Under(riderGo, "Model");
    riderModel->AddComponent<Engine::Animator>();
    riderFixer = riderModel->AddComponent<VantrelPuzzle::HumanoidRetargetPositionFixer>();
    riderHead = Under(riderModel, "Bip001 Head");
    solver = Under(riderModel, "IK")->AddComponent<Engine::BodyIkSolver>();
    grab = Under(riderModel, "grab");
    riderGo->AddComponent<CharacterTransformHolder>()->transformData = {
        {CHARACTER_TRANSFORM_TYPE::RIDER_HAND_GRAB, {grab->transform()}}};
    rider = riderGo->AddComponent<RiderBase>();
    auto* mountGo = Engine::GameObject::Create("Mount");
    auto* mountModel = Under(mountGo, "Model");
    mountModel->AddComponent<Engine::Animator>();
    mountHead = Under(mountModel, "Bip001 Head");
    // The mount has a bone under the same transform type as the rider's, so a lookup that mixed up
    // the two characters would return mount_grab and fail the test.
    mountGo->AddComponent<CharacterTransformHolder>()->transformData = {
        {CHARACTER_TRANSFORM_TYPE::RIDER_HAND_GRAB, {Under(mountModel, "mount_grab")->transform()}}};
    mount = mountGo->AddComponent<MountBase>();
    mount->Ride(rider);
  }

  template <typename Player>
  static Player* Timeline(const char* json) {
    auto* go = Engine::GameObject::Create("Timeline");
    // The director and its asset are in place before the player component is added to the same
    // object.
    go->AddComponent<Engine::PlayableDirector>()->playableAsset =
        Engine::TimelineAsset::FromJson(nlohmann::json::parse(json), "staged");
    return go->AddComponent<Player>();
  }

  // These stay null until MakePair runs, and the objects behind them last only until the next
  // World::Reset.
  RiderBase* rider = nullptr;
  MountBase* mount = nullptr;
  Engine::BodyIkSolver* solver = nullptr;
  Engine::GameObject *grab = nullptr, *riderHead = nullptr, *mountHead = nullptr;
  VantrelPuzzle::HumanoidRetargetPositionFixer* riderFixer = nullptr;
  std::vector<std::string> problems;

 private:
  int token_ = 0;
};

constexpr const char* kPose = R"({"duration": 1.0, "tracks": [
  {"type": "virtualCamera", "name": "Camera Track", "clips": [{"start": 0, "duration": 1, "clip": "Cam"}]},
  {"type": "group", "name": "Rig", "children": [
    {"type": "fullBodyIk", "name": "Left Hand", "clips": [
      {"start": 0.25, "duration": 0.5, "effector": 5, "positionWeight": 0.4, "reference": "HandTarget"}]},
    {"type": "fullBodyIk", "name": "Body", "clips": []}]},
  {"type": "attachedControl", "name": "Grab", "clips": [
    {"start": 0.5, "duration": 0.25, "source": "GrabRef", "characterType": 1, "transformType": "RIDER_HAND_GRAB"}]},
  {"type": "hitSignal", "name": "Hits", "clips": [
    {"start": 0.1, "duration": 0.1, "hitRatio": 0.75},
    {"start": 0.3, "duration": 0.01, "hitRatio": 0.2, "must": false},
    {"start": 0.6, "duration": 0.01, "hitRatio": 1.0}]}]})";

TEST_F(StagedTimelineTest, APosePreparedForTheMountBindsCameraIkAndTheRidersBone) {
  MakePair();
  auto* uiCamera = Engine::GameObject::Create("UI")->AddComponent<Engine::Camera>();
  uiCamera->gameObject()->SetTag("UICamera");
  auto* pose = Timeline<WinnerPosePlayer>(kPose);
  // Carries the name used by the camera track's clip and exists before Prepare is called.
  Under(pose->gameObject(), "Cam")->AddComponent<Engine::VirtualCamera>();
  pose->Prepare(mount);

  Engine::PlayableDirector* director = pose->Director.Get();
  // No brain and a UI main camera: a hidden, never-saved camera carries one.
  Engine::CameraBrain* brain = pose->VirtualCameraBrain.Get();
  ASSERT_NE(brain, nullptr);
  EXPECT_NE(brain->gameObject(), uiCamera->gameObject());
  EXPECT_EQ(Engine::GetHideFlags(brain->gameObject()), Engine::HideFlags::HideAndDontSave);
  EXPECT_EQ(director->GetGenericBinding("Camera Track"), brain->gameObject());
  // The mount's pair is the rider: the IK tracks (in a group too) bind to its solver.
  ASSERT_TRUE(pose->IkTracks.has_value());
  // Left Hand and Body both count, although Body has no clips.
  EXPECT_EQ(pose->IkTracks->size(), 2u);
  EXPECT_EQ(director->GetGenericBinding("Left Hand"), solver->gameObject());
  EXPECT_EQ(pose->PairCharacterAnimator.Get(), rider->GetComponentInChildren<Engine::Animator>());
  EXPECT_EQ(pose->GetAttachTarget(C_CharacterType::Rider, CHARACTER_TRANSFORM_TYPE::RIDER_HAND_GRAB),
            grab->transform());

  auto* handTarget = Engine::GameObject::Create("HandTarget");
  // The IK clip names its target only by this key, so the value is set before the clip starts at
  // 0.25 s.
  director->SetReferenceValue("HandTarget", handTarget);
  bool ended = false;
  pose->Play([&] { ended = true; });
  Steps(1);
  // The rider's grab bone, asked for by type through the pair, is the control's source.
  EXPECT_EQ(director->GetReferenceValue("GrabRef"), grab);
  // One step in, at about 0.016 s, the control clip that starts at 0.5 s has not begun, and the
  // bone is held inactive until then.
  EXPECT_FALSE(grab->activeSelf());
  // With the first step this makes 41 frames, 0.640625 s, inside both the IK clip (0.25 to 0.75 s)
  // and the control clip (0.5 to 0.75 s).
  Steps(40);  // 0.64 s
  EXPECT_TRUE(grab->activeSelf());
  const auto& hand = solver->effectors[static_cast<int>(Engine::BodyIkSolver::Effector::LeftHand)];
  EXPECT_FLOAT_EQ(hand.positionWeight, 0.4f);
  EXPECT_EQ(hand.target.Get(), handTarget->transform());
  // 71 frames in all, about 1.11 s, which is past the 1.0 s duration, so the end callback must
  // have run and the control clip is over.
  Steps(30);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(grab->activeSelf());
  EXPECT_FLOAT_EQ(hand.positionWeight, 0.4f) << "the solver keeps what the last clip gave it";
}

TEST_F(StagedTimelineTest, HitSignalsFireOncePerClipAndAShortClipWithoutMustIsDroppedWhenJumped) {
  MakePair();
  auto* pose = Timeline<WinnerPosePlayer>(kPose);
  pose->Prepare(mount);
  Engine::PlayableDirector* director = pose->Director.Get();
  director->SetGenericBinding("Hits", mount->gameObject());
  // The world is not stepped here, so the Evaluate calls alone set which times are sampled.
  director->Play();
  // Steps of 0.045 s: the 0.3 s clip lasts 0.01 s and is jumped over.
  for (int i = 0; i < 24; ++i) director->Evaluate(0.045f);
  // The first clip is sampled twice, at 0.135 and 0.18 s, yet gives one 0.75. The steps at 0.27
  // and 0.315 s miss the second. Those at 0.585 and 0.63 s miss the third as well, but it does not
  // set must to false, so its 1.0 still arrives.
  EXPECT_EQ(mount->hitSignals, (std::vector<float>{0.75f, 1.0f}));
}

TEST_F(StagedTimelineTest, LinkersAimTheCutInCamerasAndTheCutInRunsItsSpeedsFromItsSignals) {
  MakePair();
  auto* cutIn = Timeline<SpecialSkillPlayer>(R"({"duration": 2.0, "tracks": [
    {"type": "signal", "name": "Signals", "markers": [
      {"time": 0.2, "signal": "OnStartSlow"}, {"time": 0.4, "signal": "OnStartAnimationEnd"}]}]})");
  auto* camGo = Under(cutIn->gameObject(), "Cam");
  auto* camera = camGo->AddComponent<Engine::VirtualCamera>();
  auto* follow = camGo->AddComponent<SpecialSkillVCamFollow>();
  // Both models have a bone of this name, so only the parent type decides which one is meant:
  // Owner is the rider given to Prepare, Enemy the mount.
  follow->SetTarget(SpecialSkillComponentParentType::Owner, "Bip001 Head");
  auto* look = camGo->AddComponent<SpecialSkillVCamLookAt>();
  look->SetTarget(SpecialSkillComponentParentType::Enemy, "Bip001 Head");
  auto* missing = Under(cutIn->gameObject(), "Cam2");
  auto* unchanged = missing->AddComponent<Engine::VirtualCamera>();
  // A target set beforehand shows that a bone that cannot be found leaves the camera as it was
  // instead of clearing it.
  unchanged->Follow = grab->transform();
  missing->AddComponent<SpecialSkillVCamFollow>()->SetTarget(SpecialSkillComponentParentType::Owner, "no bone");
  // Starts the fixer unpaused, so the pause seen after Play can only come from the cut-in.
  riderFixer->Pause(false);
  cutIn->ignoreHumanoidRetargetPositionFixer = true;

  EXPECT_EQ(cutIn->GetSpeed(), -1.0) << "no graph yet";
  cutIn->Prepare(rider);
  EXPECT_EQ(camera->Follow.Get(), riderHead->transform());
  EXPECT_EQ(camera->LookAt.Get(), mountHead->transform());
  EXPECT_EQ(unchanged->Follow.Get(), grab->transform());

  std::vector<std::pair<std::string, double>> calls;
  auto record = [&](const char* what) {
    // The label is captured by value because the parameter is gone once record returns. The speed
    // is read inside the callback, so each entry holds the speed at that moment.
    return [&calls, what](SpecialSkillPlayer* p) { calls.emplace_back(what, p->GetSpeed()); };
  };
  cutIn->AddSpecialSkillSignal(0.1f, {0.5f, true});
  cutIn->Play(record("input"), record("startEnd"), record("end"));
  EXPECT_TRUE(riderFixer->Paused());
  EXPECT_EQ(cutIn->GetSpeed(), 1.0);
  Steps(16);  // 0.25 s
  EXPECT_NEAR(cutIn->GetSpeed(), 0.12, 1e-6);
  // If the speed held at 0.12, the 0.2 s between the two markers would take about 1.67 s, some 107
  // frames. The cap of 200 leaves room for that and ends the loop even if the speed does not drop.
  for (int i = 0; i < 200 && cutIn->GetSpeed() > 0.01; ++i) Steps(1);
  // The loop would also stop on the -1 that stands for no graph, so the exact value is checked.
  EXPECT_EQ(cutIn->GetSpeed(), SpecialSkillPlayer::StopTimeScale);
  cutIn->OnSpecialSkillEnd();
  EXPECT_EQ(cutIn->GetSpeed(), 1.0);
  cutIn->OnStartSlow();  // after the end: the speed stays, the callback still runs
  EXPECT_EQ(cutIn->GetSpeed(), 1.0);
  // Ending the skill by hand has not run the end callback: the third entry is the late
  // OnStartSlow, which saw the speed still at 1.0.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].first, "input");
  EXPECT_EQ(calls[1].first, "startEnd");
  EXPECT_EQ(calls[2], (std::pair<std::string, double>("input", 1.0)));

  // Three seconds at normal speed outlast the whole 2.0 s timeline, wherever the slow part left
  // it.
  Steps(64 * 3);
  EXPECT_EQ(calls.back().first, "end");
  EXPECT_FALSE(riderFixer->Paused()) << "the fixers resume when the cut-in ends";
  EXPECT_FALSE(cutIn->gameObject()->activeSelf());
  EXPECT_EQ(cutIn->GetSpeed(), -1.0) << "the graph goes with the stop";
  // The test does not add this receiver itself; it comes with the player.
  EXPECT_NE(cutIn->GetComponent<VantrelPuzzle::UltimateSkillSignalReceiver>(), nullptr);
  for (const std::string& p : problems) EXPECT_EQ(p.find("no receiver answers"), std::string::npos) << p;
}

}  // namespace
