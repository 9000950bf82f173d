// A model's small companions: decals (the last shown wins), plane shadows
// and the delayed enablers.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "gameui/character/CharacterBase.h"
#include "gameui/character/CharacterDecalController.h"
#include "gameui/character/CharacterPlaneShadow.h"
#include "gameui/character/DelayEnablers.h"

using namespace VantrelPuzzle::GameItem;

namespace {

// A power of two, so sums of frames are exact in float: 32 steps make exactly 0.5 s. The delay
// checks still sit a few frames to either side of the moment, not on it.
constexpr float Frame = 1.0f / 64;

class CompanionsTest : public ::testing::Test {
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
  static Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};

TEST_F(CompanionsTest, ShowingADecalHidesTheOthersAndDressesTheSocket) {
  // Declared outside the deferral block because the checks run after it closes, when the objects
  // have woken and A has registered itself. The list holds A, B and C at 0, 1 and 2.
  Engine::Renderer* renderer = nullptr;
  CharacterDecalController* controller = nullptr;
  std::vector<CharacterDeacal*> all;
  {
    Engine::DeferAwake defer;  // authored before anything wakes
    auto* model = Engine::GameObject::Create("Mount");
    model->AddComponent<CharacterBase>();
    auto* holder = model->AddComponent<CharacterTransformHolder>();
    auto* socket = Child(model, "DecalSocket");
    renderer = socket->AddComponent<Engine::Renderer>();
    renderer->SetMaterials({std::make_shared<Engine::Material>(), std::make_shared<Engine::Material>()});
    holder->transformData.push_back({CHARACTER_TRANSFORM_TYPE::MOUNT_DECAL, {socket->transform()}});
    auto* decals = Child(Child(model, "Decals"), "Controller");
    controller = decals->AddComponent<CharacterDecalController>();
    // A registers itself when it wakes; B and C are authored hidden and listed.
    for (const char* name : {"A", "B", "C"}) {
      auto* decal = Child(decals, name)->AddComponent<CharacterDeacal>();
      decal->decalMaterial = std::make_shared<Engine::Material>();
      decal->decalMaterial->name = name;
      all.push_back(decal);
    }
    // B and C are switched off before anything wakes, so they cannot register by waking; they get
    // their owner and their place in the list by hand.
    for (int i : {1, 2}) {
      all[static_cast<size_t>(i)]->Owner = controller;
      controller->RegistDecal(all[static_cast<size_t>(i)]);
      all[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    }
  }
  ASSERT_EQ(controller->decals.size(), 3u);
  controller->RegistDecal(all[1]);
  EXPECT_EQ(controller->decals.size(), 3u) << "registered once";
  ASSERT_EQ(controller->DecalRenderer(), renderer);
  EXPECT_EQ(renderer->materials()[0]->name, "A");

  // The test makes no call to the controller here: switching the object on is enough to hide the
  // others and put B's material in slot 0. The renderer was given two materials, so the size check
  // shows that the second slot stays.
  all[1]->gameObject()->SetActive(true);
  EXPECT_FALSE(all[0]->gameObject()->activeSelf());
  EXPECT_FALSE(all[2]->gameObject()->activeSelf());
  EXPECT_EQ(renderer->materials()[0]->name, "B");
  EXPECT_EQ(renderer->materials().size(), 2u);
  all[0]->gameObject()->SetActive(true);
  EXPECT_FALSE(all[1]->gameObject()->activeSelf());
  EXPECT_EQ(renderer->materials()[0]->name, "A");
}

TEST_F(CompanionsTest, PlaneShadowsStartHidden) {
  auto* model = Engine::GameObject::Create("Model");
  auto* shadowObject = Child(model, "Shadow");
  CharacterPlaneShadow* shadow = nullptr;
  {
    // The list is filled before the component wakes. The shadow is hidden at the first check
    // although EnableShadow has not been called, so waking is what hides it.
    Engine::DeferAwake defer;
    shadow = model->AddComponent<CharacterPlaneShadow>();
    shadow->shadows.emplace_back(shadowObject->transform());
  }
  EXPECT_FALSE(shadowObject->activeSelf());
  shadow->EnableShadow(true);
  EXPECT_TRUE(shadowObject->activeSelf());
  auto* empty = Engine::GameObject::Create("Bare")->AddComponent<CharacterPlaneShadow>();
  empty->EnableShadow(true);  // nothing authored: nothing happens
}

TEST_F(CompanionsTest, ChildrenAppearAfterTheDelayOfEachShowingAndGoBackOnHiding) {
  auto* root = Engine::GameObject::Create("Root");
  // Root is off while the children and the enabler are set up, so the first delay starts at
  // SetActive(true) with delaySecond already at 0.5.
  root->SetActive(false);
  std::vector<Engine::GameObject*> hidden;
  for (const char* name : {"A", "B", "C"}) {
    hidden.push_back(Child(root, name));
    hidden.back()->SetActive(false);
  }
  Engine::GameObject* shown = Child(root, "Authored visible");
  root->AddComponent<DelayChildObjectsEnabler>()->delaySecond = 0.5f;
  // The delay is 32 frames: after 30 (0.47 s) the children are still hidden, after 34 (0.53 s) all
  // three are on. The second round needs both the hiding to have been undone and the delay to be
  // counted afresh.
  for (int round = 0; round < 2; ++round) {
    root->SetActive(true);
    Steps(30);
    EXPECT_FALSE(hidden[0]->activeSelf()) << round;
    Steps(4);
    for (auto* child : hidden) EXPECT_TRUE(child->activeSelf()) << round;
    root->SetActive(false);
    for (auto* child : hidden) EXPECT_FALSE(child->activeSelf()) << round;
    // The child that was visible from the start must not be switched off along with those the
    // enabler turned on.
    EXPECT_TRUE(shown->activeSelf());
  }
}

TEST_F(CompanionsTest, AComponentHiddenBeforeItsDelayKeepsItsRecordedState) {
  auto* root = Engine::GameObject::Create("Root");
  root->SetActive(false);
  auto* target = Child(root, "Target")->AddComponent<CharacterPlaneShadow>();
  target->SetEnabled(false);
  auto* enabler = root->AddComponent<DelayEnabler>();
  enabler->componentToEnable = target;
  enabler->delaySecond = 1.0f;
  root->SetActive(true);
  // Half of the 1 s delay passes before root is hidden. The 66 frames of the next showing (1.03 s)
  // cover the whole delay by themselves, so nothing has to carry over from the first.
  Steps(32);
  root->SetActive(false);
  EXPECT_FALSE(target->enabled());
  root->SetActive(true);
  Steps(66);
  EXPECT_TRUE(target->enabled());

  auto* bare = Engine::GameObject::Create("Bare")->AddComponent<DelayEnabler>();
  bare->gameObject()->SetActive(false);
  bare->gameObject()->SetActive(true);  // no component: nothing

  auto* popup = Engine::GameObject::Create("Popup");
  popup->AddComponent<AutoDisable>();
  Steps(60);
  EXPECT_TRUE(popup->activeSelf());
  Steps(8);
  EXPECT_FALSE(popup->activeSelf());
}

// Both component enablers switch their target on after the delay of each
// showing (the animation then starts its default clip) and put back the flag
// they recorded when hidden.
TEST_F(CompanionsTest, ComponentEnablersSwitchOnAfterEachDelayAndRestoreTheRecordedFlag) {
  struct Case {
    const char* name;
    bool animation;
    bool authoredEnabled;
  };
  const Case cases[] = {{"component authored off", false, false},
                        {"component authored on", false, true},
                        {"animation authored off", true, false},
                        {"animation authored on", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* root = Engine::GameObject::Create("Root");
    root->SetActive(false);
    // The base pointer lets the flag checks below serve both enablers. The animation pointer stays
    // null in the component cases, which skips the playCount checks.
    Engine::Component* target = nullptr;
    Engine::Animation* animation = nullptr;
    if (c.animation) {
      animation = Child(root, "Animation")->AddComponent<Engine::Animation>();
      animation->clip = "Appear";
      auto* enabler = root->AddComponent<DelayAnimationEnabler>();
      enabler->componentToEnable = animation;
      enabler->delaySecond = 0.25f;
      target = animation;
    } else {
      target = Child(root, "Target")->AddComponent<CharacterPlaneShadow>();
      auto* enabler = root->AddComponent<DelayEnabler>();
      enabler->componentToEnable = target;
      enabler->delaySecond = 0.25f;
    }
    target->SetEnabled(c.authoredEnabled);
    // The 0.25 s delay is 16 frames, and the checks fall at 12 and 20. A target authored on is
    // enabled at both, so its flag does not show the delay; for the animation playCount does,
    // going from round to round + 1 between the checks.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      root->SetActive(true);
      Steps(12);
      EXPECT_EQ(target->enabled(), c.authoredEnabled) << "before the delay";
      if (animation) {
        EXPECT_EQ(animation->playCount, round);
      }
      Steps(8);
      EXPECT_TRUE(target->enabled());
      if (animation) {
        EXPECT_EQ(animation->playCount, round + 1) << "the clip starts with the enabling";
      }
      root->SetActive(false);
      EXPECT_EQ(target->enabled(), c.authoredEnabled) << "hidden: the recorded flag";
    }
  }
}

TEST_F(CompanionsTest, AutoDisableHidesItsObjectASecondAfterEveryShowing) {
  auto* popup = Engine::GameObject::Create("Popup");
  popup->AddComponent<AutoDisable>();
  for (int showing = 0; showing < 3; ++showing) {
    SCOPED_TRACE(showing);
    // In the first pass the popup is already active and its count runs from AddComponent. Later
    // passes show it again after it hid itself. Visible at 60 frames (0.94 s), hidden at 68 (1.06
    // s).
    popup->SetActive(true);
    Steps(60);
    EXPECT_TRUE(popup->activeSelf());
    Steps(8);
    EXPECT_FALSE(popup->activeSelf());
  }
  // Hidden and shown again before the second is up: the count starts over.
  popup->SetActive(true);
  // By the next check 80 frames (1.25 s) have passed since the first showing, so a count that
  // carried on would have hidden the popup. Counted from the second showing it is 40 frames, and
  // 28 more make 68.
  Steps(40);
  popup->SetActive(false);
  popup->SetActive(true);
  Steps(40);
  EXPECT_TRUE(popup->activeSelf());
  Steps(28);
  EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
