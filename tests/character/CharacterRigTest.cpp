// Companions, parts, pairing and hit reactions of the rider and mount models.
#include "CharacterFixture.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"

using namespace VantrelPuzzle::GameItem;

namespace {

Engine::GameObject* Under(Engine::GameObject* parent, const std::string& name) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

PartsData Part(const std::string& name, Engine::GameObject* mesh) {
  PartsData p;
  p.name = name;
  p.meshes.emplace_back(mesh);
  return p;
}

}  // namespace

TEST_F(CharacterTest, CompanionsAreFoundOnceOnTheObjectThenChildrenThenParents) {
  Engine::GameObject *parent = nullptr, *model = nullptr, *child = nullptr;
  MountBase* mount = nullptr;
  CharacterTransformHolder *own = nullptr, *above = nullptr;
  CharacterPartsHolder* partsAbove = nullptr;
  CharacterAnimationController* below = nullptr;
  {
    // The layout tells the search steps apart: a transform holder on both model and parent, parts
    // and sounds on the parent alone, the animation controller on the child alone. The mount wakes
    // when this block closes, with all of them in place.
    Engine::DeferAwake defer;
    parent = Engine::GameObject::Create("Parent");
    model = Under(parent, "Model");
    child = Under(model, "Body");
    above = parent->AddComponent<CharacterTransformHolder>();
    partsAbove = parent->AddComponent<CharacterPartsHolder>();
    parent->AddComponent<CharacterSoundClip>();
    own = model->AddComponent<CharacterTransformHolder>();
    below = child->AddComponent<CharacterAnimationController>();
    mount = model->AddComponent<MountBase>();
  }
  EXPECT_EQ(mount->characterTransformHolder.Get(), own) << "own object before parents";
  EXPECT_NE(mount->characterTransformHolder.Get(), above);
  EXPECT_EQ(mount->partsHolder.Get(), partsAbove) << "parents searched last";
  EXPECT_EQ(mount->animationController.Get(), below);
  EXPECT_EQ(mount->characterSounds.Get(), nullptr) << "sounds are looked for only on the object and below";

  // Found once: a companion added later is not picked up, and a missing one
  // turns its step into nothing.
  child->AddComponent<CharacterEffectController>();
  // Children are searched, as the animation controller shows, so this stays null because the
  // search is over and not because of where the component sits.
  EXPECT_EQ(mount->gradeEffectController.Get(), nullptr);
  // No sound component was found, so there is nothing to play, but the attack is still counted.
  mount->OnAttack();
  EXPECT_EQ(mount->attackCount, 1);
}

TEST_F(CharacterTest, PartsShowByLowerCasedNameAndTheFirstPresetWins) {
  auto* root = Engine::GameObject::Create("Rider");
  auto* holder = root->AddComponent<CharacterPartsHolder>();
  auto* hairA = Under(root, "hair_a");
  auto* hairDup = Under(root, "hair_a_second");
  auto* body = Under(root, "body");
  auto* black = Under(root, "body#black");
  PartsPresetData hair{CHARACTER_PARTS_TYPE::_2_HAIR, {Part("hair_a", hairA)}};
  PartsPresetData bodies{CHARACTER_PARTS_TYPE::_1_BODY, {Part("body", body), Part("body#black", black)}};
  PartsPresetData again{CHARACTER_PARTS_TYPE::_2_HAIR, {Part("hair_a", hairDup)}};
  holder->partsPreset = {hair, bodies, again};

  struct Case {
    std::vector<std::string> names;
    std::vector<Engine::GameObject*> shown;
  };
  const Case cases[] = {
      {{"Body#Black"}, {black}},
      {{"hair_a", "BODY"}, {hairA, body}},  // the second preset's hair_a stays hidden
      {{"", "missing"}, {}},
  };
  for (const Case& c : cases) {
    // Each call shows the named parts and also hides the rest, so no case depends on the one
    // before. Names match as a whole: "Body#Black" shows body#black and leaves body hidden. An
    // empty or unknown name shows nothing.
    holder->ShowParts(c.names);
    for (Engine::GameObject* go : {hairA, hairDup, body, black}) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), go) != c.shown.end();
      EXPECT_EQ(go->activeSelf(), expected) << go->name() << " after " << ::testing::PrintToString(c.names);
    }
  }
  EXPECT_EQ(holder->GetPartsGO("body#black"), black);
  EXPECT_EQ(holder->GetPartsGO("Body#Black"), nullptr) << "GetPartsGO compares as given";
  // Both hair presets are gathered here, although ShowParts takes the shared name from the first
  // one only.
  EXPECT_EQ(holder->GetPartsData(CHARACTER_PARTS_TYPE::_2_HAIR).size(), 2u);
}

TEST_F(CharacterTest, RidingPairsBothWaysAndEachSideInitialisesOnce) {
  auto* rider = Engine::GameObject::Create("Rider")->AddComponent<RiderBase>();
  auto* mount = Engine::GameObject::Create("Mount")->AddComponent<MountBase>();
  rider->Ride(mount);
  // The repeat from the mount's side must not initialise either side again, and the null call
  // after it leaves the pair as it is. Three calls therefore end with both counters at 1.
  mount->Ride(rider);
  rider->Ride(nullptr);
  EXPECT_EQ(rider->PairCharacter(), mount);
  EXPECT_EQ(mount->PairCharacter(), rider);
  EXPECT_EQ(rider->initRideCount, 1);
  EXPECT_EQ(mount->initRideCount, 1);
  EXPECT_EQ(rider->CharacterType(), C_CharacterType::Rider);
  EXPECT_EQ(mount->CharacterType(), C_CharacterType::Mount);
}

TEST_F(CharacterTest, HitReactionsSoundOrFlashByKindAndOnlyWhileShown) {
  auto* rider = Build("hero1_battle")->GetComponent<RiderBase>();
  auto* mount = Build("monster_bull_battle")->GetComponent<MountBase>();
  ASSERT_TRUE(rider && mount);

  rider->OnDamage();
  EXPECT_EQ(rider->characterSounds->attackSoundCount, 1);
  EXPECT_EQ(rider->partsHolder->twinkleCount, 0) << "a rider neither shakes nor flashes";

  // A mount's hit goes to the parts holder and makes no sound; its attack sound comes with
  // OnAttack, so attackSoundCount goes from 0 to 1 there.
  mount->OnDamage();
  EXPECT_EQ(mount->partsHolder->twinkleCount, 1);
  EXPECT_FLOAT_EQ(mount->partsHolder->lastTwinkleDuration, 0.1f);
  EXPECT_EQ(mount->characterSounds->attackSoundCount, 0);
  mount->OnAttack();
  EXPECT_EQ(mount->characterSounds->attackSoundCount, 1);

  // From here the sound counters must stand still, for two reasons: the flag mutes the mount, and
  // the rider is hidden. The rider's hit is still counted while hidden, so damageCount reaches 2.
  mount->characterSounds->playAttackSound = false;
  mount->OnAttack();
  rider->gameObject()->SetActive(false);
  rider->OnDamage();
  EXPECT_EQ(mount->characterSounds->attackSoundCount, 1);
  EXPECT_EQ(rider->characterSounds->attackSoundCount, 1);
  EXPECT_EQ(rider->damageCount, 2);
}

TEST_F(CharacterTest, BonesAreCachedWhenFoundAndSearchedAgainWhenMissing) {
  auto* root = Engine::GameObject::Create("Mount");
  auto* model = root->AddComponent<MountBase>();
  auto* spine = Under(Under(root, "Hips"), "Spine");
  // Spine sits two levels below the root, so the search has to go deeper than the direct children.
  EXPECT_EQ(model->GetBone("Spine"), spine->transform());
  EXPECT_EQ(model->GetBone("Tail"), nullptr);
  auto* tail = Under(spine, "Tail");
  EXPECT_EQ(model->GetBone("Tail"), tail->transform()) << "a miss is not cached";
  // After the renaming a fresh search for "Spine" would find no such object, so the answer has to
  // come from the cache, which goes by the name asked for.
  spine->SetName("Renamed");
  EXPECT_EQ(model->GetBone("Spine"), spine->transform()) << "a hit is cached";
}

TEST_F(CharacterTest, BattleTemplatesCarryTheWholeRig) {
  for (const char* address : {"hero1_battle", "hero2_battle", "monster_bull_battle", "monster_horse_battle"}) {
    Engine::GameObject* go = Build(address);
    ASSERT_NE(go, nullptr) << address;
    auto* model = go->GetComponent<CharacterBase>();
    ASSERT_NE(model, nullptr) << address;
    EXPECT_TRUE(model->partsHolder && model->characterTransformHolder && model->gradeEffectController &&
                model->characterSounds)
        << address;
    // An ASSERT, because the next line goes through the pointer; the EXPECTs around it let the
    // remaining checks run on after a failure.
    ASSERT_TRUE(model->animationController) << address;
    Engine::Animator* animator = model->animationController->animator.Get();
    ASSERT_NE(animator, nullptr) << address;
    EXPECT_NE(animator->runtimeAnimatorController(), nullptr) << address;
    // No frame has run since Build, so the controller must be in place and the animator in its
    // idle state as soon as the model is instantiated.
    EXPECT_EQ(animator->currentStateName(), "idle") << address;
    EXPECT_NE(animator->GetComponent<AnimationEventLinker>(), nullptr) << address;
    EXPECT_NE(model->characterTransformHolder->GetTransformFirst(CHARACTER_TRANSFORM_TYPE::HIPS_GROUND), nullptr);
  }
  EXPECT_EQ(Build("hero1_battle")->GetComponent<RiderBase>()->riderType, C_RiderType::MuscleMan);
  // Covers five builds: the four in the loop and hero1_battle once more. The message calls front()
  // only if the check fails, when the list has an entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
}
