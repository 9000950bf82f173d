// The character rig's scene components: seating a rider on its mount, the
// ground markers, the hip scaler, the foot effect pools and the debug text.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/RigConstraints.h"
#include "engine/core/Log.h"
#include "framework/core/PoolManager.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"
#include "gameui/presentation/AnimalGrabTransforms.h"
#include "gameui/presentation/CharacterGroundTransform.h"
#include "gameui/presentation/HumanoidRetargetPositionFixer.h"
#include "gameui/presentation/MountFootFxEnvironment.h"
#include "gameui/presentation/RigController.h"
#include "gameui/presentation/Text3DForEditor.h"

using namespace VantrelPuzzle;

namespace {

// An exact binary fraction, so 128 steps make two seconds with no drift.
constexpr float Frame = 1.0f / 64;

class RigComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(Frame);
  }
  // The child is attached without keeping its world position, and `at` is then set as a local
  // offset. A seat at {0, 3, 0} under a mount at the origin is therefore at world height 3.
  static Engine::Transform* Child(Engine::GameObject* parent, const char* name, Engine::Vector3 at = {}) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go->transform();
  }
};

TEST_F(RigComponentsTest, ARiderIsSeatedOnItsMountAndItsLimbsBoundToTheGrabPoints) {
  auto* mountObject = Engine::GameObject::Create("Mount");
  auto* mount = mountObject->AddComponent<GameItem::MountBase>();
  auto* grabs = mountObject->AddComponent<AnimalGrabTransforms>();
  // Only the grab points this test reads are filled in. The rest stay unset, and binding has to
  // cope with that.
  grabs->seat = Child(mountObject, "Seat", {0, 3, 0});
  grabs->grab_left_hand = Child(mountObject, "Hand");
  grabs->grab_right_leg = Child(mountObject, "RightLeg");
  grabs->grab_right_leg_hint = Child(mountObject, "RightHint");

  auto* riderObject = Engine::GameObject::Create("Rider");
  auto* rider = riderObject->AddComponent<GameItem::RiderBase>();
  auto* own = riderObject->AddComponent<CharacterGrabTransforms>();
  // The rider's seat is 1 above its root. Putting it on the mount's seat at height 3 leaves the
  // root at 2, so aligning the roots instead would fail the height check below.
  own->seat = Child(riderObject, "RiderSeat", {0, 1, 0});
  own->grabHandRoot = Child(riderObject, "Shoulder");
  own->grabHandTip = Child(riderObject, "Fingers");
  own->grabRightLegRoot = Child(riderObject, "Hip");
  auto* rig = riderObject->AddComponent<RigController>();
  rig->rigBuilder = riderObject->AddComponent<Engine::RigBuilder>();
  rig->myRig = riderObject->AddComponent<Engine::Rig>();
  rig->rigGrabHand = riderObject->AddComponent<Engine::ChainIKConstraint>();
  rig->rigGrabRightLeg = riderObject->AddComponent<Engine::TwoBoneIKConstraint>();
  // No left leg constraint: the others still bind.

  rig->설정();
  // The first call has no paired mount and must leave everything unbound and the rig unbuilt, so
  // that a later call can start afresh.
  EXPECT_EQ(rig->TargetAnimal(), nullptr) << "no pair, no seat";
  EXPECT_EQ(rig->rigBuilder->buildCount, 0);

  // The pair has to be set before the second call, because the rig finds its mount, and through it
  // the grab points, from the rider.
  rider->SetPairCharacter(mount);
  rig->설정();
  EXPECT_EQ(rig->TargetAnimal(), mount);
  // The two ends come from different sides: the target is on the mount, the root of the limb on
  // the rider.
  EXPECT_EQ(rig->rigGrabHand->target.Get(), grabs->grab_left_hand.Get());
  EXPECT_EQ(rig->rigGrabHand->root.Get(), own->grabHandRoot.Get());
  EXPECT_EQ(rig->rigGrabRightLeg->hint.Get(), grabs->grab_right_leg_hint.Get());
  EXPECT_EQ(riderObject->transform()->parent(), grabs->seat.Get());
  EXPECT_FLOAT_EQ(own->seat->position().y, 3.0f) << "the rider's seat lands on the mount's";
  // One build for the one call that bound anything; the earlier call without a pair added none.
  EXPECT_EQ(rig->rigBuilder->buildCount, 1);
  // Weights above 1 are cut to 1.
  rig->SetWeight(1.5f);
  EXPECT_FLOAT_EQ(rig->myRig->weight, 1.0f);
}

TEST_F(RigComponentsTest, GroundMarkersFollowOnTheGround) {
  auto* target = Engine::GameObject::Create("Target");
  target->transform()->SetPosition({2, 5, 3});
  target->transform()->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  auto* marker = Engine::GameObject::Create("Marker")->AddComponent<CharacterGroundTransform>();
  // The marker takes x and z from its target and this value as its height, so {2, 5, 3} becomes
  // {2, 0.5, 3}. The target's quarter turn is there to show that it isn't copied.
  marker->groundY = 0.5f;
  marker->targetTransform = target->transform();
  marker->Set();
  EXPECT_EQ(marker->transform()->position(), (Engine::Vector3{2, 0.5f, 3}));
  EXPECT_NEAR(marker->transform()->eulerAngles().y, 0.0f, 1e-3f) << "updateRotate off keeps its own turn";

  auto* root = Engine::GameObject::Create("Root");
  root->transform()->SetPosition({0, 1, 0});
  Child(root, "Hips", {4, 2, 1});
  // No target is assigned here: the component finds the hips by itself, so they are created first.
  auto* hipsMarker = Child(root, "HipsGround")->gameObject()->AddComponent<CharacterHipsGroundTransform>();
  Steps(1);
  // The hips are at world {4, 3, 1}, as the root adds 1 to their height of 2. The marker follows
  // them sideways but stays at height 1, level with the root.
  EXPECT_EQ(hipsMarker->transform()->position(), (Engine::Vector3{4, 1, 1}));
}

TEST_F(RigComponentsTest, HipsTheAnimationLeavesAloneAreScaledOnce) {
  auto* model = Engine::GameObject::Create("Model");
  Engine::Transform* hips = Child(model, "Hips", {0, 2, 0});
  auto* fixer = Child(model, "Fixer")->gameObject()->AddComponent<HumanoidRetargetPositionFixer>();
  fixer->animationHipsTarget = hips;
  fixer->adjustmentValue = 0.5f;
  Steps(1);                           // the first run remembers
  hips->SetLocalPosition({0, 4, 0});  // the animation moves them
  Steps(3);
  // 4 times 0.5 is 2. The fixer has to recognise the position it wrote itself and skip it, or
  // three steps would halve 4 down to 0.5.
  EXPECT_EQ(hips->localPosition(), (Engine::Vector3{0, 2, 0})) << "scaled once, not every frame";
  fixer->Pause(true);
  // While paused, even a position newly set by the animation is left alone: 8 stays 8 and isn't
  // halved to 4.
  hips->SetLocalPosition({0, 8, 0});
  Steps(2);
  EXPECT_EQ(hips->localPosition(), (Engine::Vector3{0, 8, 0}));
}

TEST_F(RigComponentsTest, FootEffectsComeFromTheirTypesPoolAndGoWithTheEnvironment) {
  MountFootFxEnvironment* environment = nullptr;
  {
    // Awake is held back until `defer` goes out of scope at the closing brace. Without the block
    // the environment would wake with an empty effect list, and the spawn below would find no
    // entry.
    Engine::DeferAwake defer;  // the list is authored before it wakes
    environment = Engine::GameObject::Create("Env")->AddComponent<MountFootFxEnvironment>();
    auto* dust = Engine::GameObject::Create("Dust");
    // The template is inactive so that it doesn't show itself; the spawned effect must be switched
    // on, as checked below.
    dust->SetActive(false);
    environment->fXs.push_back({FX_TYPE::NORMAL, dust, nullptr, 0});
  }
  EXPECT_EQ(MountFootFxEnvironment::Instance(), environment);
  Drovane::ParticleObject* fx = environment->SpawnFootFx(FX_TYPE::NORMAL);
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  // ATTACK has no entry in the list and NONE stands for no effect. Both give null, so callers have
  // to check the result.
  EXPECT_EQ(environment->SpawnFootFx(FX_TYPE::ATTACK), nullptr);
  EXPECT_EQ(environment->SpawnFootFx(FX_TYPE::NONE), nullptr);
  Engine::Object::Destroy(environment->gameObject());
  // The step lets the destroy take effect before the instance is read again.
  Steps(1);
  EXPECT_EQ(MountFootFxEnvironment::Instance(), nullptr);
}

TEST_F(RigComponentsTest, DebugTextShowsForTwoSecondsThenGoesBackToItsPool) {
  Text3DForEditor* text = Text3DForEditor::ShowText("Hit:0.5", {1, 2, 3});
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text->text(), "Hit:0.5");
  EXPECT_EQ(text->transform()->position(), (Engine::Vector3{1, 2, 3}));
  // 124 steps are 1.9375 s, just short of two seconds, and the next 8 bring it to 2.0625 s. The
  // four frames on either side keep the check off the exact edge.
  Steps(64 * 2 - 4);
  EXPECT_TRUE(text->gameObject()->activeSelf());
  Steps(8);
  // The text is switched off but not destroyed, which is why the pointer can still be read here.
  EXPECT_FALSE(text->gameObject()->activeSelf());
}

}  // namespace
