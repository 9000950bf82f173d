// The attack pattern, the hit moments reaching the battle, the rider's
// controllers and the result poses.
#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "data/MonsterTable.h"
#include "framework/sound/SoundEnums.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/NextAnimationBehaviour.h"
#include "gameui/character/RiderBase.h"

using namespace VantrelPuzzle::GameItem;
using Engine::Animator;
using VantrelPuzzle::Data::MonsterAttackPatternData;

namespace {

// Filters the animator's recorded calls by kind and keeps their order, so a test can compare the
// exact sequence. Repeats stay in, as two steps of a one-attack pattern would show.
std::vector<std::string> Triggers(const Animator& animator,
                                  Animator::Call::Kind kind = Animator::Call::Kind::SetTrigger) {
  std::vector<std::string> out;
  for (const auto& c : animator.calls())
    if (c.kind == kind) out.push_back(c.name);
  return out;
}

// Each pattern gets the same Id, so tests that set two patterns on one controller differ only in
// the attack list they pass.
MonsterAttackPatternData Pattern(std::vector<std::string> attacks) {
  MonsterAttackPatternData p;
  p.Id = 1;
  p.Attacks = std::move(attacks);
  return p;
}

// A bare animator whose controller is added after it, as found at creation.
struct Bare {
  Bare() {
    auto* root = Engine::GameObject::Create("Model");
    animator = root->AddComponent<Animator>();
    controller = root->AddComponent<CharacterAnimationController>();
  }
  // Plain pointers into the object made above. The struct has no destructor, so a Bare going out
  // of scope destroys nothing.
  Animator* animator;
  CharacterAnimationController* controller;
};

}  // namespace

TEST_F(CharacterTest, TheAnimatorIsFoundAndGetsTheEventLinker) {
  Bare m;
  EXPECT_EQ(m.controller->animator.Get(), m.animator);
  EXPECT_NE(m.animator->GetComponent<AnimationEventLinker>(), nullptr);
}

TEST_F(CharacterTest, ThePatternWrapsAndAppendsWithoutEmptying) {
  Bare m;
  m.controller->SetAttackPattern(Pattern({"A1", "A2", "A3"}));
  // Six steps over three attacks go past the end once: steps 1 to 3 set A1, A2, A3 and steps 4 to
  // 6 start over at A1.
  for (int i = 0; i < 6; ++i) m.controller->AnimateNext();
  EXPECT_EQ(Triggers(*m.animator), (std::vector<std::string>{"A1", "A2", "A3", "A1", "A2", "A3"}));
  // Setting a pattern adds to the list already held, even for the same Id: 3 + 3 = 6 entries. A
  // caller can't count on it to replace the old attacks.
  m.controller->SetAttackPattern(Pattern({"A1", "A2", "A3"}));
  EXPECT_EQ(m.controller->AnimationList().size(), 6u);

  // With no pattern set, stepping and restarting must both be harmless: no trigger goes out and
  // the component stays enabled.
  Bare empty;
  empty.controller->AnimateNext();
  empty.controller->RestartAttackPattern();
  EXPECT_TRUE(Triggers(*empty.animator).empty());
  EXPECT_TRUE(empty.controller->enabled());
}

TEST_F(CharacterTest, StopResetsEveryTriggerAndRestartRepeatsTheFirst) {
  Bare m;
  m.controller->SetAttackPattern(Pattern({"A1", "A2", "A3"}));
  m.controller->AnimateNext();
  m.controller->AnimateNext();
  // Only A1 and A2 were set so far, yet A3 is reset too: the stop walks the whole list, not just
  // the attacks already used.
  m.controller->StopAttackPattern();
  EXPECT_EQ(Triggers(*m.animator, Animator::Call::Kind::ResetTrigger), (std::vector<std::string>{"A1", "A2", "A3"}));
  // Drops the triggers of the first two steps, so the empty check below sees only what a stopped
  // controller does.
  m.animator->ClearCalls();
  m.controller->AnimateNext();
  EXPECT_TRUE(Triggers(*m.animator).empty()) << "stopped";
  // The restart sets the first attack itself but leaves the position at the start, so the next
  // step sets it again. One restart and two steps therefore give A1, A1, A2.
  m.controller->RestartAttackPattern();
  m.controller->AnimateNext();
  m.controller->AnimateNext();
  EXPECT_EQ(Triggers(*m.animator), (std::vector<std::string>{"A1", "A1", "A2"}));
}

// The sample bull plays its pattern on its own: idle carries the behaviour,
// each attack clip fires its hit moments, and they reach the battle only
// while it plays.
TEST_F(CharacterTest, TheSampleMountAttacksInPatternOrderAndHitsOnlyWhilePlaying) {
  auto* mount = Build("monster_bull_battle")->GetComponent<MountBase>();
  ASSERT_NE(mount, nullptr);
  Animator* animator = mount->animationController->animator.Get();
  bool playing = false;
  std::vector<std::pair<std::string, float>> hits;  // the attack playing, the ratio
  // Both hooks are static members holding references to this test's locals, so they may be called
  // only while the body runs. Flipping the flag later opens the gate without setting the hook
  // again.
  AnimationEventLinker::isBattlePlaying = [&] { return playing; };
  // The state name is read at the moment of the hit, which ties each ratio to the clip that fired
  // it.
  AnimationEventLinker::onMountHit = [&](float ratio) { hits.emplace_back(animator->currentStateName(), ratio); };

  mount->animationController->SetAttackPattern(Pattern({"Attack01", "Attack02"}));
  std::vector<std::string> attacks;
  // Steps frame by frame and notes an attack only on the frame its state is entered, so a clip
  // lasting many frames counts once. Returns to idle are left out.
  auto watch = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      const std::string before = animator->currentStateName();
      Frame();
      const std::string now = animator->currentStateName();
      if (now != before && now != "idle") attacks.push_back(now);
    }
  };
  watch(6.0f);
  EXPECT_TRUE(hits.empty()) << "no battle plays yet";
  ASSERT_FALSE(attacks.empty());
  EXPECT_EQ(attacks[0], "Attack01");

  playing = true;
  watch(10.0f);
  ASSERT_GE(attacks.size(), 4u);
  // The list runs on from the first watch, and the pattern kept advancing while no battle played,
  // so even places are Attack01 and odd ones Attack02 across both watches.
  for (size_t i = 0; i < attacks.size(); ++i) EXPECT_EQ(attacks[i], i % 2 ? "Attack02" : "Attack01") << i;
  ASSERT_FALSE(hits.empty());
  for (const auto& [state, ratio] : hits) EXPECT_FLOAT_EQ(ratio, state == "Attack01" ? 0.5f : 1.0f) << state;

  // The pattern stops with the user's death (an attack under way ends) and
  // comes back on revive.
  mount->animationController->StopAttackPattern();
  // Lets the attack under way finish; its hits are thrown away below. The playing flag stays true,
  // so the silence that follows comes from the stopped pattern and not from the battle gate.
  watch(1.5f);
  hits.clear();
  watch(5.0f);
  EXPECT_TRUE(hits.empty());
  mount->animationController->RestartAttackPattern();
  watch(3.0f);
  ASSERT_FALSE(hits.empty());
  // Wherever the pattern was stopped, a restart begins at the first attack again.
  EXPECT_EQ(hits.front().first, "Attack01");
}

// The behaviour keeps the character above the animator and steps that
// character's controller; a bare model steps its own.
TEST_F(CharacterTest, TheNextAnimationBehaviourStepsItsOwnersController) {
  auto* mount = Build("monster_bull_battle")->GetComponent<MountBase>();
  ASSERT_NE(mount, nullptr);
  Animator* animator = mount->animationController->animator.Get();
  ASSERT_NE(animator, nullptr);
  mount->animationController->SetAttackPattern(Pattern({"Attack01", "Attack02"}));
  // Forgets the calls made so far, so the single trigger expected below can only come from the
  // hand-made state entry.
  animator->ClearCalls();
  NextAnimationBehaviour behaviour;
  behaviour.OnStateEnter(*animator, Engine::AnimatorStateInfo{}, 0);
  EXPECT_EQ(behaviour.ownerChracter.Get(), mount);
  EXPECT_EQ(Triggers(*animator), (std::vector<std::string>{"Attack01"}));

  Bare bare;
  bare.controller->SetAttackPattern(Pattern({"A1"}));
  NextAnimationBehaviour own;
  own.OnStateEnter(*bare.animator, Engine::AnimatorStateInfo{}, 0);
  EXPECT_EQ(own.ownerChracter.Get(), nullptr);
  EXPECT_EQ(Triggers(*bare.animator), (std::vector<std::string>{"A1"}));
}

TEST_F(CharacterTest, AHardHitRaisesTheAttackDustFromTheThreshold) {
  auto* environment = FootFxEnvironment(VantrelPuzzle::GameItem::C_MaterialType::None);
  auto* mount = Build("monster_horse_battle")->GetComponent<MountBase>();
  auto* linker = mount->animationController->animator->GetComponent<AnimationEventLinker>();
  ASSERT_NE(linker, nullptr);
  std::vector<float> hits;
  AnimationEventLinker::isBattlePlaying = [] { return true; };
  AnimationEventLinker::onMountHit = [&](float ratio) { hits.push_back(ratio); };
  // The threshold is inclusive: 0.99 raises no dust, 1.0 does. It governs the dust alone, as both
  // ratios still reach the battle hook.
  AnimationEventLinker::mountFootFxHitRatio = [] { return 1.0f; };
  linker->HitSignal(0.99f);
  EXPECT_TRUE(linker->footFx.empty());
  linker->HitSignal(1.0f);
  ASSERT_EQ(linker->footFx.size(), 1u);
  EXPECT_TRUE(linker->footFx[0].attack);
  EXPECT_EQ(hits, (std::vector<float>{0.99f, 1.0f}));
  // The hit's dust came from the environment's ATTACK pool, at the hips.
  size_t hitDust = 0;
  // Matches names that begin with HitDust, so anything after the prefix doesn't matter.
  for (auto* fx : Engine::FindObjectsOfType<Drovane::ParticleObject>())
    if (fx->name().rfind("HitDust", 0) == 0) ++hitDust;
  EXPECT_EQ(hitDust, 1u);
  EXPECT_EQ(environment->SpawnFootFx(VantrelPuzzle::FX_TYPE::NONE), nullptr);

  // With the gate shut, even a hit at the threshold gives neither a battle hit nor dust: the
  // counts stay at 2 and 1.
  AnimationEventLinker::isBattlePlaying = [] { return false; };  // a death
  linker->HitSignal(1.0f);
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_EQ(linker->footFx.size(), 1u) << "nothing outside a playing battle";
}

TEST_F(CharacterTest, FootstepsDustEveryFootAndSoundOneDiagonal) {
  auto* mount = Build("monster_bull_battle")->GetComponent<MountBase>();
  auto* linkerAlone = mount->animationController->animator->GetComponent<AnimationEventLinker>();
  linkerAlone->LaunchMountFootFX("MOUNT_FOOT_REAR_LEFT");
  EXPECT_TRUE(linkerAlone->footFx.empty()) << "no environment, no dust and no step";
  EXPECT_EQ(mount->characterSounds->footSoundCount, 0);
  // The environment arrives after the mount was built and the steps still raise dust, so it is
  // looked up at the step and not kept from creation.
  FootFxEnvironment(VantrelPuzzle::GameItem::C_MaterialType::Sand);
  auto* linker = mount->animationController->animator->GetComponent<AnimationEventLinker>();
  struct Case {
    const char* type;
    size_t dust;
    int sounds;
  };
  // Each of the four feet raises one dust, but only rear left and front right sound. Other names,
  // known body part or not, do nothing and raise no error.
  const Case cases[] = {
      {"MOUNT_FOOT_REAR_LEFT", 1, 1},
      {"MOUNT_FOOT_FRONT_RIGHT", 1, 1},
      {"MOUNT_FOOT_REAR_RIGHT", 1, 0},
      {"MOUNT_FOOT_FRONT_LEFT", 1, 0},
      {"HEAD", 0, 0},
      {"not a foot", 0, 0},
  };
  for (const Case& c : cases) {
    // Both tallies add up over calls, so they are cleared to make each row stand alone.
    linker->footFx.clear();
    mount->characterSounds->footSoundCount = 0;
    linker->LaunchMountFootFX(c.type);
    EXPECT_EQ(linker->footFx.size(), c.dust) << c.type;
    EXPECT_EQ(mount->characterSounds->footSoundCount, c.sounds) << c.type;
    // The material is checked only where a step sounded; in a silent row it would still hold the
    // value of an earlier one.
    if (c.sounds) {
      EXPECT_EQ(mount->characterSounds->lastFootMaterial, VantrelPuzzle::GameItem::C_MaterialType::Sand);
    }
  }
}

TEST_F(CharacterTest, SoundEventsPlayOnlyForRealEvents) {
  auto* root = Engine::GameObject::Create("Model");
  auto* linker = root->AddComponent<AnimationEventLinker>();
  // Sound 0 and an unknown name are ignored without leaving an entry.
  linker->PlayFxSoundByInt(0);
  linker->PlayFxSoundByString("no such sound");
  EXPECT_TRUE(linker->playedSounds.empty());
  // Takes the name from the enum table itself, so playing by string must lead back to the same
  // number, 4001.
  std::string_view name = Drovane::SoundEnums::EventName(Drovane::AUDIO_GROUP::SFX_Effect, 4001);
  ASSERT_FALSE(name.empty());
  linker->PlayFxSoundByString(std::string(name));
  linker->PlayFxSoundByInt(4002);
  EXPECT_EQ(linker->playedSounds, (std::vector<int>{4001, 4002}));
}

TEST_F(CharacterTest, TheRiderTakesTheControllerOfItsPairAndItsResultPoses) {
  using VantrelPuzzle::Data::TotalCharacterType;
  struct Case {
    TotalCharacterType rider, mount;
    std::string riding;  // installed controller; "" keeps the template's
    std::string result;  // "" keeps none
  };
  // The two lookups are independent: the last row has no mount and keeps the template's
  // controller, yet still gets its result poses. Missing assets, as in the third row, don't make
  // the load fail.
  const Case cases[] = {
      {TotalCharacterType::MuscleMan, TotalCharacterType::Bull, "rider_bull_animator", "BattleResult_MuscleMan"},
      {TotalCharacterType::Lady, TotalCharacterType::Horse, "rider_horse_animator", "BattleResult_Lady"},
      {TotalCharacterType::Girl, TotalCharacterType::Sheep, "", ""},  // no such assets
      {TotalCharacterType::MuscleMan, TotalCharacterType::None, "", "BattleResult_MuscleMan"},
  };
  for (const Case& c : cases) {
    auto* rider = Build("hero1_battle")->GetComponent<RiderBase>();
    CharacterAnimationController* controller = rider->animationController.Get();
    auto load = controller->LoadRiderAnimatorContoller(c.rider, c.mount);
    // The load finishes over frames, so its results can be read only after some have run.
    Frame(4);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    const std::string installed = controller->animator->runtimeAnimatorController()->name;
    EXPECT_EQ(installed, c.riding.empty() ? "rider_muscleman" : c.riding);
    EXPECT_EQ(controller->BattleResultAnimator() ? controller->BattleResultAnimator()->name : "", c.result);
    EXPECT_EQ(controller->animator->currentStateName(), "idle") << "the riding controller also loops the pattern";
  }
}

TEST_F(CharacterTest, TheResultAnimatorReplacesTheRidingOneAndPlaysAPose) {
  auto* rider = Build("hero1_battle")->GetComponent<RiderBase>();
  CharacterAnimationController* controller = rider->animationController.Get();
  auto load = controller->LoadRiderAnimatorContoller(VantrelPuzzle::Data::TotalCharacterType::MuscleMan,
                                                     VantrelPuzzle::Data::TotalCharacterType::Bull);
  Frame(4);
  Animator* animator = controller->animator.Get();
  // Moves and scales the model away from the defaults, so the reset done by the swap below can be
  // seen.
  animator->transform()->SetLocalPosition(Engine::Vector3(1, 2, 3));
  animator->transform()->SetLocalScale(Engine::Vector3(2, 2, 2));
  // Needs the finished load above, which also fetches the result controller along with the riding
  // one.
  controller->SetBattleResultAnimator();
  EXPECT_EQ(animator->runtimeAnimatorController()->name, "BattleResult_MuscleMan");
  EXPECT_EQ(animator->transform()->localPosition(), Engine::Vector3(0, 0, 0));
  EXPECT_EQ(animator->transform()->localScale(), Engine::Vector3(1, 1, 1));

  controller->PlayBattleVictory();
  Frame();
  const std::string pose = animator->currentStateName();
  // Either victory pose is accepted, so the test doesn't depend on which one is picked.
  EXPECT_TRUE(pose == "result_victory1" || pose == "result_victory2") << pose;
  // Called straight from the victory pose: defeat must be reachable within one frame without
  // passing through another state first.
  controller->PlayBattleDefeat();
  Frame();
  EXPECT_EQ(animator->currentStateName(), "result_defeat");
}
