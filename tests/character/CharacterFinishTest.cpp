// The model's finish: shake and hit flash, timed effects, plane shadow,
// grade effects, sounds, constraints and the authoring fixes.
#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "PellowEnums.h"
#include "battle/staging/Shake.h"
#include "data/BattleFxTable.h"
#include "data/DataTable.h"
#include "engine/Renderer.h"
#include "engine/TemplateRegistry.h"
#include "engine/anim/RigConstraints.h"
#include "framework/core/ParticleManager.h"
#include "framework/core/ParticleObject.h"
#include "framework/sound/SoundList.h"
#include "gameui/character/CharacterConstraintController.h"
#include "gameui/character/LookAtParentConstraint.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"
#include "gameui/character/TransformOffsetConstraint.h"
#include "gameui/character/TransformParentConstraint.h"

using namespace VantrelPuzzle::GameItem;

namespace {

Engine::GameObject* Under(Engine::GameObject* parent, const std::string& name) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// The material is returned as well as handed to the renderer, so a test can read the tint from the
// same instance the flash changes.
Engine::MaterialPtr Mesh(Engine::GameObject* go, Engine::Color color) {
  auto material = std::make_shared<Engine::Material>();
  material->SetColor(CharacterPartsHolder::ColorProperty, color);
  go->AddComponent<Engine::Renderer>()->SetMaterials({material});
  return material;
}

struct FlashModel {
  MountBase* mount = nullptr;
  Engine::MaterialPtr body, hidden;
  Engine::GameObject* bodyGo = nullptr;
};

// The deferral is declared after m and ends as the function returns. The model wakes only then,
// with the Shake, the filled parts list and the inactive tail all in place.
FlashModel MakeFlashModel() {
  FlashModel m;
  Engine::DeferAwake defer;
  auto* root = Engine::GameObject::Create("Mount");
  root->AddComponent<VantrelPuzzle::Battle::Shake>();
  auto* parts = root->AddComponent<CharacterPartsHolder>();
  m.bodyGo = Under(root, "body");
  auto* tail = Under(root, "tail");
  m.body = Mesh(m.bodyGo, Engine::Color::blue());
  m.hidden = Mesh(tail, Engine::Color::green());
  tail->SetActive(false);
  PartsData body{"body", {m.bodyGo}}, hidden{"tail", {tail}};
  parts->partsPreset = {{CHARACTER_PARTS_TYPE::_1_BODY, {body, hidden}}};
  m.mount = root->AddComponent<MountBase>();
  return m;
}

}  // namespace

class CharacterFinishTest : public CharacterTest {
 protected:
  // hitColor is static and does not go away with the world, so a lambda left in it would tint
  // flashes in later tests.
  void TearDown() override {
    CharacterPartsHolder::hitColor = nullptr;
    CharacterTest::TearDown();
  }
};

TEST_F(CharacterFinishTest, AMountHitShakesAndFlashesItsVisibleMeshesBackToThePreFlashColour) {
  FlashModel m = MakeFlashModel();
  const Engine::Color red = Engine::Color::red();
  CharacterPartsHolder::hitColor = [red] { return std::optional<Engine::Color>(red); };
  auto colour = [](const Engine::MaterialPtr& mat) { return mat->GetColor(CharacterPartsHolder::ColorProperty); };

  m.mount->OnDamage();
  EXPECT_EQ(m.mount->GetComponent<VantrelPuzzle::Battle::Shake>()->CallCount(), 1);
  // A mount starts its flash with a duration of 0.1 s, about 6.4 frames, so three frames (0.047 s)
  // land inside it. The red channel is 0 in blue and 1 in the hit colour, so a value strictly
  // between shows a blend.
  Frame(3);  // part-way: between blue and red
  const Engine::Color mid = colour(m.body);
  EXPECT_GT(mid.r, 0.0f);
  EXPECT_LT(mid.r, 1.0f);
  // A second flash mid-tween still comes back to blue, not to the mid colour.
  m.mount->OnDamage();
  // Half a second outlasts both flashes. If the second one had recorded the blended colour as its
  // way back, some red would remain and the exact comparison with blue would fail.
  Seconds(0.5f);
  EXPECT_EQ(colour(m.body), Engine::Color::blue());
  EXPECT_EQ(colour(m.hidden), Engine::Color::green()) << "an inactive mesh does not flash";

  // Without a battle nothing is tinted; a mesh destroyed mid-flash ends it quietly.
  CharacterPartsHolder::hitColor = nullptr;
  m.mount->OnDamage();
  Frame(2);
  EXPECT_EQ(colour(m.body), Engine::Color::blue());
  CharacterPartsHolder::hitColor = [red] { return std::optional<Engine::Color>(red); };
  m.mount->OnDamage();
  Frame(1);
  // The mesh goes one frame into the flash, so the remaining frames run without their target. The
  // fixture's error list shows whether that logged an error.
  Engine::Object::Destroy(m.bodyGo);
  Seconds(0.5f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CharacterFinishTest, TimedEffectsPlayInListOrderOnTheirPivotsAndStopWithTheModel) {
  Engine::TemplateRegistry::Register("FX/Spark", [] {
    auto* go = Engine::GameObject::Create("Spark");
    // Five seconds outlast the counts below, so a spark that was spawned is still there to be
    // counted.
    go->AddComponent<Drovane::ParticleObject>()->duration = 5.0f;
    return go;
  });
  auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
  tables->battleFx = std::make_shared<VantrelPuzzle::Data::BattleFxTable>();
  // Signals refer to these rows by Id. Row 1 leads to the head bone, row 2 to a pivot for which
  // the holder below has no entry.
  tables->battleFx->Load(nlohmann::json::parse(R"({"data": [{"Id": 1, "CharacterPivot": 102, "FxPrefab": "FX/Spark"},
                                                            {"Id": 2, "CharacterPivot": 306, "FxPrefab": "FX/Spark"}]})"),
                         "BattleFx");
  auto* particles = Drovane::ParticleManager::Instance();
  particles->Regist("FX/Spark", "fx", 4, 4);
  Frame(3);

  Engine::GameObject* head = nullptr;
  MountBase* mount = nullptr;
  {
    Engine::DeferAwake defer;
    auto* root = Engine::GameObject::Create("Mount");
    head = Under(root, "head");
    auto* holder = root->AddComponent<CharacterTransformHolder>();
    holder->transformData = {{CHARACTER_TRANSFORM_TYPE::HEAD, {head->transform()}}};
    mount = root->AddComponent<MountBase>();
  }
  auto spawned = [&] { return head->transform()->childCount(); };
  auto signal = [](float t, int id) {
    VantrelPuzzle::Data::FxSignal s;
    s.time = t;
    s.fx_id = id;
    return s;
  };
  // 0.5, 0.5, 0.2: two at 0.5 s, the third right after; a pivot the model
  // lacks (id 2) spawns nothing.
  mount->PlayFxSignal({signal(0.5f, 1), signal(0.5f, 2), signal(0.5f, 1), signal(0.2f, 1)});
  // Seconds rounds to whole frames: 0.4 s gives 26 (0.41 s) and 0.2 s adds 13, so the second count
  // is at 0.61 s. The signal timed 0.2 s stands last and waits for those ahead of it; sorted by
  // time it would already show in the first count. The times do not add up either: 0.5 + 0.5 would
  // leave the third spark missing at 0.61 s.
  Seconds(0.4f);
  EXPECT_EQ(spawned(), 0);
  Seconds(0.2f);
  EXPECT_EQ(spawned(), 3);

  mount->PlayFxSignal({signal(1.0f, 1)});
  Frame(2);
  // The signal is due at 1.0 s but the model goes after two frames. Running 1.5 s more passes the
  // due time, so a signal still pending would have its chance to log an error.
  Engine::Object::Destroy(mount->gameObject());
  Seconds(1.5f);
  EXPECT_TRUE(errors.empty());
  Engine::TemplateRegistry::Unregister("FX/Spark");
}

TEST_F(CharacterFinishTest, PlaneShadowSwitchesOnlyWhenAssigned) {
  auto* root = Engine::GameObject::Create("Rider");
  auto* shadowGo = Under(root, "shadow");
  auto* rider = root->AddComponent<RiderBase>();
  rider->EnablePlaneShadow(true);  // none assigned: nothing
  // Added after the rider and without a deferral, so both the list and the rider's planeShadow are
  // filled by hand. EnableShadow(false) sets a hidden start; without it the check for true would
  // pass with no change at all.
  auto* shadow = root->AddComponent<CharacterPlaneShadow>();
  shadow->shadows.emplace_back(shadowGo->transform());
  shadow->EnableShadow(false);
  rider->planeShadow = shadow;
  rider->EnablePlaneShadow(true);
  EXPECT_TRUE(shadowGo->activeSelf());
  rider->EnablePlaneShadow(false);
  EXPECT_FALSE(shadowGo->activeSelf());
}

TEST_F(CharacterFinishTest, FixNamesLowerCasesPartsAndMarksColourWords) {
  auto* root = Engine::GameObject::Create("Rider");
  auto* parts = root->AddComponent<CharacterPartsHolder>();
  auto* a = Under(root, "Hair_Black");
  auto* b = Under(root, "Body#Brown");
  auto* plain = Under(root, "Hat_Black");  // no renderer: left alone
  a->AddComponent<Engine::Renderer>();
  b->AddComponent<Engine::Renderer>();
  b->SetActive(false);  // inactive meshes too
  auto* c = Under(b, "Cape_WhiteYellow");
  c->AddComponent<Engine::Renderer>();
  // Part names are lower-cased and marked: "Hair_Black" becomes "hair_#black". "blackbrown" holds
  // two colour words with nothing between them and each gets its own mark. Two of the entries have
  // no mesh, so a name is fixed even without one.
  parts->partsPreset = {
      {CHARACTER_PARTS_TYPE::_2_HAIR, {{"Hair_Black", {a}}, {"Cloak#White", {}}, {"blackbrown", {}}}}};
  auto* rider = root->AddComponent<RiderBase>();
  rider->FixNames();
  const auto& names = parts->partsPreset[0].partsData;
  EXPECT_EQ(names[0].name, "hair_#black");
  EXPECT_EQ(names[1].name, "cloak#white") << "a marked name is only lower-cased";
  EXPECT_EQ(names[2].name, "#black#brown");
  // Object names keep their case and gain just the marks. "Cape_WhiteYellow" gets two although it
  // sits under an inactive parent; "Body#Brown" has its mark already and stays as it is.
  EXPECT_EQ(a->name(), "Hair_#Black");
  EXPECT_EQ(b->name(), "Body#Brown");
  EXPECT_EQ(c->name(), "Cape_#White#Yellow");
  EXPECT_EQ(plain->name(), "Hat_Black");

  auto* animator = Under(root, "Model")->AddComponent<Engine::Animator>();
  auto* animation = root->AddComponent<CharacterAnimationController>();
  rider->animationController = animation;
  // Clearing the holder makes the check below depend on AutoSet, which has to find it on the same
  // object again.
  rider->partsHolder = nullptr;
  rider->AutoSet();
  EXPECT_EQ(rider->partsHolder.Get(), parts);
  EXPECT_EQ(animation->animator.Get(), animator);
}

namespace {

// Catalog object templates standing in for the effect assets.
constexpr const char* kFireFx = "6c1f0e3a9b2d4f5e8a7c6b5d4e3f2a10";  // rider_muscleman
constexpr const char* kIceFx = "0b7e4c2d9a1f4e6b8c3d5a7f9e1b2c30";   // mount_horse

struct GradeModel {
  MountBase* mount = nullptr;
  CharacterEffectController* effects = nullptr;
  std::vector<Engine::GameObject*> feet;
};

// Each grade passed in gets the same single effect set, and its transform type resolves to three
// feet, so a valid key yields three copies. The wind key is no valid key, which makes Wind the
// element that attaches nothing.
GradeModel MakeGradeModel(const std::vector<int>& grades) {
  GradeModel m;
  Engine::DeferAwake defer;
  auto* root = Engine::GameObject::Create("Mount");
  auto* holder = root->AddComponent<CharacterTransformHolder>();
  CharacterTransformData feet{CHARACTER_TRANSFORM_TYPE::MOUNT_FOOT_FRONT_LEFT, {}};
  for (const char* n : {"foot_a", "foot_b", "foot_c"}) {
    m.feet.push_back(Under(root, n));
    feet.targetTransforms.emplace_back(m.feet.back()->transform());
  }
  holder->transformData = {feet};
  m.mount = root->AddComponent<MountBase>();
  m.effects = root->AddComponent<CharacterEffectController>();
  for (int g : grades) {
    EffectSet set;
    set.transformType = CHARACTER_TRANSFORM_TYPE::MOUNT_FOOT_FRONT_LEFT;
    set.fireEffectRef.emplace(kFireFx);
    set.iceEffectRef.emplace(kIceFx);
    set.windEffectRef.emplace("not a guid");
    m.effects->gradeEffectData.push_back({g, {set}});
  }
  return m;
}

}  // namespace

TEST_F(CharacterFinishTest, GradeEffectsUseTheHighestAuthoredGradeAndReshowTheSameGrade) {
  using E = PellowBase::CharacterElementType;
  // Looking up an address reads the catalog, which registers the templates the effect keys lead
  // to.
  Engine::AssetCatalog::Find("rider_muscleman");
  GradeModel m = MakeGradeModel({1, 2, 3, 4, 5});
  ASSERT_EQ(m.effects->ownerCharacter.Get(), m.mount);
  // Grade 7 is above the highest authored grade, so the data of grade 5 is used, while LoadedGrade
  // keeps the 7 that was asked for. The copies arrive after the call, hence the frames before the
  // count.
  m.effects->Show(7, E::Fire);
  Frame(3);
  ASSERT_EQ(m.effects->CreatedEffects().size(), 3u) << "one copy on each of the three feet";
  for (size_t i = 0; i < 3; ++i) {
    Engine::GameObject* fx = m.effects->CreatedEffects()[i].Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->parent()->gameObject()->name().substr(0, 5), "foot_");
    EXPECT_EQ(fx->name().find("rider_muscleman"), 0u);
  }
  EXPECT_EQ(m.effects->LoadedGrade(), 7);
  m.effects->Hide();
  m.effects->Show(7, E::Ice);  // the same grade: the fire effects come back
  Frame(3);
  ASSERT_EQ(m.effects->CreatedEffects().size(), 3u);
  // Still the fire effect although Ice was asked for: repeating a grade shows the existing copies
  // again and does not look at the element.
  EXPECT_EQ(m.effects->CreatedEffects()[0]->name().find("rider_muscleman"), 0u);
  EXPECT_TRUE(m.effects->CreatedEffects()[0]->activeSelf());

  // A new grade before the old one's copies arrive: the late ones are dropped.
  m.effects->Show(2, E::Fire);
  // No frame runs between the two calls, so grade 2's copies are still on their way when grade 3
  // takes over. One child on the first foot means that neither they nor the copies of grade 7 are
  // left there.
  m.effects->Show(3, E::Ice);
  Frame(3);
  ASSERT_EQ(m.effects->CreatedEffects().size(), 3u);
  for (auto& fx : m.effects->CreatedEffects()) EXPECT_EQ(fx->name().find("mount_horse"), 0u);
  EXPECT_EQ(m.feet[0]->transform()->childCount(), 1);
  // Skipping the key still clears: grade 3's ice copies go and nothing takes their place.
  m.effects->Show(4, E::Wind);  // an invalid key is skipped
  Frame(3);
  EXPECT_TRUE(m.effects->CreatedEffects().empty());
}

TEST_F(CharacterFinishTest, AGradeBetweenAuthoredGradesClearsAndAttachesNothing) {
  GradeModel m = MakeGradeModel({1, 3});
  // This fills the feet so that the next Show has something to remove. Afterwards the copies must
  // be gone from the controller's list and from the foot itself.
  m.effects->Show(3, PellowBase::CharacterElementType::Fire);
  Frame(3);
  ASSERT_EQ(m.effects->CreatedEffects().size(), 3u);
  m.effects->Show(2, PellowBase::CharacterElementType::Wind);
  Frame(3);
  EXPECT_TRUE(m.effects->CreatedEffects().empty());
  EXPECT_EQ(m.feet[0]->transform()->childCount(), 0);
}

TEST_F(CharacterFinishTest, SoundsPlayTheFirstEntryOfTheirKindAndNothingWithoutOne) {
  Engine::GameObject::Create("SoundList")->AddComponent<Drovane::SoundList>();
  auto* sounds = Engine::GameObject::Create("Mount")->AddComponent<CharacterSoundClip>();
  sounds->footSounds = {{C_MaterialType::Wood, 4101}, {C_MaterialType::Sand, 4102}, {C_MaterialType::Sand, 4103}};
  sounds->branchSounds = {{C_CharacterBranchSoundType::전투_승리1_소, 4201}};
  sounds->attackSound = 4301;
  sounds->PlayFootSound(C_MaterialType::Sand);
  sounds->PlayFootSound(C_MaterialType::Ice);
  sounds->PlayBranchSound(C_CharacterBranchSoundType::전투_승리1_소);
  sounds->PlayBranchSound(C_CharacterBranchSoundType::전투_음성1);
  sounds->PlayAttackSound();
  sounds->playAttackSound = false;
  sounds->PlayAttackSound();
  // Six calls leave three entries, in call order. Sand is listed twice and 4102 stands first; Ice
  // and the second branch kind have no entry; the last attack call is stopped by the flag.
  EXPECT_EQ(sounds->playedEvents, (std::vector<int32_t>{4102, 4201, 4301}));
}

TEST_F(CharacterFinishTest, TheConstraintBlendTakesThePartOfItsTimeItHasGone) {
  auto* root = Engine::GameObject::Create("Rider");
  auto* controller = root->AddComponent<CharacterConstraintController>();
  auto* solver = root->AddComponent<Engine::BodyIkSolver>();
  auto* leg = root->AddComponent<TransformOffsetConstraint>();
  controller->ik = solver;
  controller->leftLeg = leg;
  // With linear easing LerpValue equals the share of the 1 s blend that has gone, so 16 frames
  // give 0.25. The tolerance of 0.02 is slightly more than one frame (0.0156).
  controller->easeType = Engine::Ease::Linear;
  controller->On();
  Seconds(0.25f);
  EXPECT_NEAR(controller->LerpValue(), 0.25f, 0.02f);
  controller->Off();  // back from 0.25 in a quarter of the blend time
  Seconds(0.25f);
  Frame(1);
  EXPECT_FLOAT_EQ(controller->LerpValue(), 0.0f);
  EXPECT_FLOAT_EQ(solver->IKPositionWeight, 0.0f);
  controller->On();
  Seconds(1.0f);
  Frame(1);
  EXPECT_FLOAT_EQ(controller->LerpValue(), 1.0f);
  EXPECT_FLOAT_EQ(solver->IKPositionWeight, 1.0f);
  EXPECT_FLOAT_EQ(leg->weight, 1.0f);
  controller->On();  // already there: no blend
  EXPECT_FALSE(controller->IsBlending());
}

TEST_F(CharacterFinishTest, OffsetAndAimConstraintsActOnlyWhileOn) {
  auto* root = Engine::GameObject::Create("Rider");
  auto* bone = Under(root, "bone");
  auto* target = Engine::GameObject::Create("target");
  bone->transform()->SetLocalEulerAngles({0, 30, 0});
  auto* offset = root->AddComponent<TransformOffsetConstraint>();
  offset->source = bone->transform();
  offset->offsetRot = {0, 10, 0};
  offset->weight = 0.0f;
  offset->TurnOnConstraint();
  Frame(2);
  EXPECT_NEAR(bone->transform()->localEulerAngles().y, 30.0f, 1e-3f) << "weight 0 changes nothing";
  // Each frame adds the 10 degrees to whatever rotation the bone has: 30, 40, 50. Switching off
  // stops the adding but does not take it back, so the bone stays at 50.
  offset->weight = 1.0f;
  Frame(2);  // adds up on a bone no animation resets
  EXPECT_NEAR(bone->transform()->localEulerAngles().y, 50.0f, 1e-2f);
  offset->TurnOffConstraint();
  Frame(2);
  EXPECT_NEAR(bone->transform()->localEulerAngles().y, 50.0f, 1e-2f);

  auto* aim = root->AddComponent<TransformParentConstraint>();
  aim->source = bone->transform();
  aim->target = target->transform();
  target->transform()->SetPosition(bone->transform()->position());
  const Engine::Quaternion captured = bone->transform()->rotation();
  aim->TurnOnConstraint();
  Frame(1);
  EXPECT_NEAR(Engine::Quaternion::Angle(bone->transform()->rotation(), captured), 0.0f, 1e-2f)
      << "a target on the same point keeps the captured rotation";
  // Off before the next constraint takes the same bone, so the two do not both write its rotation.
  aim->TurnOffConstraint();
  auto* look = root->AddComponent<LookAtParentConstraint>();
  look->source = bone->transform();
  look->taget = target->transform();
  bone->transform()->SetRotation(Engine::Quaternion::identity());
  look->TurnOnConstraint();
  // The target moves after TurnOnConstraint, so the constraint has to follow its position while
  // running and not just take it at the start.
  target->transform()->SetPosition(bone->transform()->position() + Engine::Vector3{1, 0, 0});
  Frame(1);
  EXPECT_NEAR(bone->transform()->forward().x, 1.0f, 1e-3f);
}

#include <algorithm>

#include "gameui/character/CharacterDecalController.h"

// The sample monsters wear their finish: grade effects for grades 1 to 5 in
// every element, the battle sounds, a plane shadow starting hidden and decals
// on the decal socket's mesh, the first shown.
TEST_F(CharacterFinishTest, SampleMonstersWearGradeEffectsSoundsShadowsAndDecals) {
  using E = PellowBase::CharacterElementType;
  for (const char* address : {"monster_bull_battle", "monster_horse_battle"}) {
    SCOPED_TRACE(address);
    Engine::GameObject* go = Build(address);
    ASSERT_NE(go, nullptr);
    auto* mount = go->GetComponent<MountBase>();
    ASSERT_NE(mount, nullptr);
    CharacterEffectController* effects = mount->gradeEffectController.Get();
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->gradeEffectData.size(), 5u);
    effects->Show(5, E::Ice);
    Frame(3);
    ASSERT_EQ(effects->CreatedEffects().size(), 2u) << "head and chest";
    EXPECT_EQ(effects->CreatedEffects()[0]->name().find("FX_Grade5_Ice"), 0u);
    // Grade 5 attached two copies and grade 1 attaches one, so a count of 1 also shows that the
    // earlier two were removed.
    effects->Show(1, E::Dark);
    Frame(3);
    ASSERT_EQ(effects->CreatedEffects().size(), 1u);
    EXPECT_EQ(effects->CreatedEffects()[0]->name().find("FX_Grade1_Dark"), 0u);

    CharacterSoundClip* sounds = mount->characterSounds.Get();
    ASSERT_NE(sounds, nullptr);
    EXPECT_NE(sounds->attackSound, CharacterSoundClip::NoSound);
    EXPECT_EQ(sounds->footSounds.size(), 5u);
    EXPECT_EQ(sounds->branchSounds.size(), 2u);

    CharacterPlaneShadow* shadow = mount->planeShadow.Get();
    ASSERT_NE(shadow, nullptr);
    ASSERT_EQ(shadow->shadows.size(), 1u);
    EXPECT_FALSE(shadow->shadows[0]->gameObject()->activeSelf());

    auto* decals = go->GetComponentInChildren<CharacterDecalController>(true);
    ASSERT_NE(decals, nullptr);
    ASSERT_NE(decals->DecalRenderer(), nullptr);
    ASSERT_EQ(decals->decals.size(), 3u);
    std::vector<Engine::GameObject*> decalObjects;
    for (auto& d : decals->decals) decalObjects.push_back(d->gameObject());
    // The list is in registration order, which need not be the authored one: a visible decal
    // registers when it wakes, possibly after hidden ones already listed. Sorting by sibling index
    // gives the order in the hierarchy.
    std::sort(decalObjects.begin(), decalObjects.end(),
              [](auto* a, auto* b) { return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex(); });
    EXPECT_TRUE(decalObjects[0]->activeSelf());
    EXPECT_FALSE(decalObjects[1]->activeSelf());
    EXPECT_FALSE(decalObjects[2]->activeSelf());
    EXPECT_EQ(decals->DecalRenderer()->material()->name.find("Decal_"), 0u);
    EXPECT_NE(decals->DecalRenderer()->material()->name.find("_Plain"), std::string::npos);
    decalObjects[2]->SetActive(true);
    EXPECT_FALSE(decalObjects[0]->activeSelf());
    EXPECT_NE(decals->DecalRenderer()->material()->name.find("_Spots"), std::string::npos);
    Engine::Object::Destroy(go);
    // Gives the destruction a frame before the next monster is built.
    Frame();
  }
  // The streamed message is evaluated only when the check fails, so front() is reached only with
  // an entry in the list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}
