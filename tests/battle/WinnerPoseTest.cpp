// Winner pose names, binding a pose timeline to its character and pair, its
// one end callback, and the sample pose assets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/staging/BattleResultPosePoint.h"
#include "battle/staging/WinnerPosePlayer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/timeline/Director.h"
#include "gameui/character/CharacterBase.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::Data::TotalCharacterType;
using VantrelPuzzle::GameItem::CharacterBase;

namespace {

// 1/64 is exact in binary, so step counts turn into times without rounding: 32 steps are exactly
// 0.5 s.
constexpr float Frame = 1.0f / 64;

// A rider's pose is named after the rider and the pair, with "None" spelled out when there is no
// pair. A mount's pose is named after the mount alone: Horse with MuscleMan gives "Win
// Mount_Horse". The perfect variant only adds a suffix.
TEST(WinnerPoseNames, NamesComeFromTheWinnerAndItsPair) {
  using T = TotalCharacterType;
  struct Case {
    T winner, pair;
    const char* name;
  };
  const Case cases[] = {
      {T::MuscleMan, T::Bull, "Win MuscleMan_Bull"}, {T::Lady, T::Horse, "Win Lady_Horse"},
      {T::Girl, T::None, "Win Girl_None"},           {T::Horse, T::MuscleMan, "Win Mount_Horse"},
      {T::Boar, T::None, "Win Mount_Boar"},          {T::Bull, T::Lady, "Win Mount_Bull"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WinnerPosePlayer::GetWinnerPosePrefabPath(c.winner, c.pair), c.name);
    EXPECT_EQ(WinnerPosePlayer::GetWinnerPosePrefabPath_Perfect(c.winner, c.pair), std::string(c.name) + " Perfect");
  }
}

class WinnerPoseTest : public ::testing::Test {
 protected:
  // Some tests provoke logged errors on purpose, so the log is quiet for the whole test, including
  // the world reset in TearDown.
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }

  // A model root with its animator on a child, as the battle models are built.
  static CharacterBase* Character(const char* name) {
    auto* root = Engine::GameObject::Create(name);
    auto* character = root->AddComponent<CharacterBase>();
    auto* model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(root->transform(), false);
    model->AddComponent<Engine::Animator>();
    return character;
  }
  // Returns the animator on the "Model" child, which is a different object from the character's
  // root.
  static Engine::Animator* AnimatorOf(CharacterBase* c) { return c->GetComponentInChildren<Engine::Animator>(); }

  // Lasts 1 s; two main tracks (the later one counts) and a pair track.
  static WinnerPosePlayer* Pose() {
    // The two main tracks carry different clips, "early" and "win", so a test can tell which of
    // them was chosen.
    const auto doc = nlohmann::json::parse(R"({"duration": 1.0, "tracks": [
      {"type": "animation", "name": "Main Animation Track", "clips": [{"start": 0, "duration": 1, "clip": "early"}]},
      {"type": "animation", "name": "Pair Animation Track", "clips": [{"start": 0, "duration": 1, "clip": "pair_win"}]},
      {"type": "animation", "name": "Main Animation Track", "clips": [{"start": 0, "duration": 1, "clip": "win"}]},
      {"type": "animation", "name": "Other", "clips": []}]})");
    auto* go = Engine::GameObject::Create("Win MuscleMan_Bull");
    // The director goes on first, so it is already on the object when the player component is
    // added.
    go->AddComponent<Engine::PlayableDirector>()->playableAsset = Engine::TimelineAsset::FromJson(doc, "pose");
    return go->AddComponent<WinnerPosePlayer>();
  }
  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Engine::World::Step(Frame);
  }
};

TEST_F(WinnerPoseTest, PrepareBindsBothTracksAndWaitsHiddenUnderTheCharacter) {
  CharacterBase* rider = Character("Rider");
  CharacterBase* mount = Character("Mount");
  WinnerPosePlayer* pose = Pose();
  // An offset set beforehand, so that the zero position checked below can only come from Prepare.
  pose->transform()->SetLocalPosition({3, 3, 3});
  pose->Prepare(rider, mount);

  Engine::PlayableDirector* director = pose->Director.Get();
  ASSERT_NE(director, nullptr);
  // The binding is the animator's own object, the "Model" child, and not the character's root.
  EXPECT_EQ(director->GetGenericBinding("Main Animation Track"), AnimatorOf(rider)->gameObject());
  EXPECT_EQ(director->GetGenericBinding("Pair Animation Track"), AnimatorOf(mount)->gameObject());
  ASSERT_NE(pose->MainCharacterAnimationTrack, nullptr);
  EXPECT_EQ(pose->MainCharacterAnimationTrack->clips[0].clip, "win") << "the later track of the name";
  EXPECT_FALSE(pose->gameObject()->activeSelf());
  EXPECT_EQ(pose->transform()->parent(), rider->transform());
  EXPECT_EQ(pose->transform()->localPosition(), Engine::Vector3::zero());

  // The bound animators are the ones the timeline drives.
  pose->Play(nullptr);
  // Two steps let the timeline start and hand its clips to the animators.
  Steps(2);
  // Must stop the test when empty, since back() on an empty list is undefined.
  ASSERT_FALSE(AnimatorOf(rider)->calls().empty());
  EXPECT_EQ(AnimatorOf(rider)->calls().back().name, "win");
  ASSERT_FALSE(AnimatorOf(mount)->calls().empty());
  EXPECT_EQ(AnimatorOf(mount)->calls().back().name, "pair_win");
}

TEST_F(WinnerPoseTest, WithoutAPairOnlyTheMainTrackIsBound) {
  CharacterBase* rider = Character("Rider");
  WinnerPosePlayer* pose = Pose();
  // With the pair left out, its track stays unbound and the main one is bound as usual.
  pose->Prepare(rider);
  EXPECT_NE(pose->Director->GetGenericBinding("Main Animation Track"), nullptr);
  EXPECT_EQ(pose->Director->GetGenericBinding("Pair Animation Track"), nullptr);

  WinnerPosePlayer* orphan = Pose();
  orphan->Prepare(nullptr);  // logged; unbound and hidden, no fault
  EXPECT_FALSE(orphan->gameObject()->activeSelf());
  EXPECT_EQ(orphan->Director->GetGenericBinding("Main Animation Track"), nullptr);
}

TEST_F(WinnerPoseTest, PlayEndsOnceAtTheEndOrOnStop) {
  CharacterBase* rider = Character("Rider");
  WinnerPosePlayer* pose = Pose();
  pose->Prepare(rider);

  int ends = 0;
  // The pose lasts 1 s. 32 steps reach 0.5 s, where nothing may have ended; 40 more reach 1.125 s,
  // past the end.
  pose->Play([&] { ++ends; });
  EXPECT_TRUE(pose->gameObject()->activeSelf());
  Steps(32);
  EXPECT_EQ(ends, 0) << "half way";
  Steps(40);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(pose->gameObject()->activeSelf());
  // The pose has already ended by itself, so this stop must find no callback left to call.
  pose->Stop();
  Steps(10);
  EXPECT_EQ(ends, 1) << "a stop after the end calls nothing more";

  int stopped = 0;
  // Plays again without a new Prepare and with a new callback. The first counter must stay at 1
  // from here on.
  pose->Play([&] { ++stopped; });
  Steps(10);
  pose->Stop();
  // The first stop used up the callback, so a repeated one does nothing.
  pose->Stop();
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(pose->gameObject()->activeSelf());
  // 1.25 s, longer than the whole pose: a timeline still running after the stop would reach its
  // end here and call back again.
  Steps(80);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(WinnerPoseTest, APoseWithNothingToPlayEndsAtOnce) {
  auto* go = Engine::GameObject::Create("Broken");
  auto* pose = go->AddComponent<WinnerPosePlayer>();  // no director
  int ends = 0;
  // No step follows, so the callback has to be called inside Play itself. Code that waits for the
  // end of the pose would otherwise wait forever.
  pose->Play([&] { ++ends; });
  EXPECT_EQ(ends, 1);
}

TEST_F(WinnerPoseTest, TheSamplePosesBuildWithBothTracks) {
  // Build below finds the builder by this kind, so it has to be registered first.
  WinnerPosePlayer::RegisterTemplateKind();
  CharacterBase* rider = Character("Rider");
  CharacterBase* mount = Character("Mount");
  // Four names, each plain and with the " Perfect" suffix, make eight poses. Each one uses its
  // address as the name of its timeline too.
  for (const char* name : {"Win MuscleMan_Bull", "Win MuscleMan_Horse", "Win Mount_Bull", "Win Mount_Horse"}) {
    for (const std::string& address : {std::string(name), std::string(name) + " Perfect"}) {
      Engine::TemplateSpec spec{address, {{"timeline", address}}};
      Engine::GameObject* go = Engine::TemplateBuilders::Build(WinnerPosePlayer::TemplateKind, spec);
      ASSERT_NE(go, nullptr) << address;
      auto* pose = go->GetComponent<WinnerPosePlayer>();
      ASSERT_NE(pose, nullptr) << address;
      // The track fields are checked only after Prepare. The same rider and mount serve all eight
      // poses, so preparing one must not depend on fresh characters.
      pose->Prepare(rider, mount);
      EXPECT_NE(pose->MainCharacterAnimationTrack, nullptr) << address;
      EXPECT_NE(pose->PairCharacterAnimationTrack, nullptr) << address;
      EXPECT_GT(pose->Director->duration(), 1.0f) << address;
    }
  }
  // A pose without a timeline gives no object at all, so callers of Build must be ready for null.
  Engine::TemplateSpec missing{"Win Lady_Sheep", {{"timeline", "Win Lady_Sheep"}}};
  EXPECT_EQ(Engine::TemplateBuilders::Build(WinnerPosePlayer::TemplateKind, missing), nullptr);
}

TEST_F(WinnerPoseTest, TheResultPointShowsTheBackboardOfTheOutcome) {
  auto* point = Engine::GameObject::Create("ResultPose")->AddComponent<BattleResultPosePoint>();
  point->SelectBackboard(true);  // no selector: nothing
  auto* selector = Engine::GameObject::Create("Backboards")->AddComponent<Drovane::TransformSelector>();
  auto* win = Engine::GameObject::Create("Win");
  auto* loss = Engine::GameObject::Create("Loss");
  // The order carries the meaning: the first entry is shown for a win, the second for a loss.
  selector->selectObjects = {win->transform(), loss->transform()};
  point->backboardSelector = selector;
  // Loss first, then win, so both objects are seen to switch on and off and neither result can
  // rest on the starting state alone.
  point->SelectBackboard(false);
  EXPECT_FALSE(win->activeSelf());
  EXPECT_TRUE(loss->activeSelf());
  point->SelectBackboard(true);
  EXPECT_TRUE(win->activeSelf());
  EXPECT_FALSE(loss->activeSelf());
}

}  // namespace
