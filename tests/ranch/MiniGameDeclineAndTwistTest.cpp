// The storage prompt's declined callback (the fountain frees its spin by it), the wheel's twist gesture and the
// lock badge driven through the enumeration player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/Time.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchSelectable.h"
#include "gameui/item/UIMaxStack.h"
#include "lobby/LobbyFixture.h"
#include "ranch/building/BuildingHudWidgets.h"
#include "ranch/building/ui/SimpleAnimatorPlayer.h"
#include "ranch/building/ui/SpinWheel.h"

using VantrelPuzzle::GameItem::UIMaxStack;
using VantrelPuzzle::Ranch::Building::UI::BuildingHudLocked;
using VantrelPuzzle::Ranch::Building::UI::BuildingHudProduceAnimation;
#ifdef VANTREL_DEVELOPER_BUILD
using VantrelPuzzle::Ranch::Building::UI::ExampleSimpleAnimatorPlayer;
#endif
using VantrelPuzzle::Ranch::Building::UI::SpinWheelBoard;
using VantrelPuzzle::Ranch::Building::UI::SpinWheelSegmentItem;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// An animator with one state per name, each a clip of 1 s.
Engine::Animator* Animated(Engine::GameObject* go, const std::vector<std::string>& states) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& s : states) list.push_back({{"name", s}, {"length", 1}, {"loop", true}});
  auto* animator = go->AddComponent<Engine::Animator>();
  // The first name becomes the default state, so the list must not be empty.
  animator->SetController(Engine::AnimatorController::FromJson(
      nlohmann::json{{"layers", nlohmann::json::array({{{"default", states.front()}, {"states", list}}})}}));
  return animator;
}

// Names of the states asked for through Play, oldest first and with repeats. Other logged calls,
// such as triggers, are skipped, so a test can compare an animator's whole history at once.
std::vector<std::string> Played(const Engine::Animator* a) {
  std::vector<std::string> out;
  for (const auto& call : a->calls())
    if (call.kind == Engine::Animator::Call::Kind::Play) out.push_back(call.name);
  return out;
}

}  // namespace

using StoragePromptTest = MiniGameBase<LobbyTest>;

TEST_F(StoragePromptTest, ClosingWithoutGoingOnRunsTheDeclinedCallbackOnce) {
  struct Case {
    bool goOn;
    // How often each callback must run: leaving by Close counts as declined, leaving by ClickYes
    // as entering, and one exit must not set off both.
    int entered, declined;
  } cases[] = {{false, 0, 1}, {true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goOn);
    int entered = 0, declined = 0;
    UI()->Show<UIMaxStack>([&](UIMaxStack* w) {
      w->SetDeclined([&declined] { ++declined; });
      w->ShowMaxStackForceEnterMode({VantrelPuzzle::GameItem::MaxStackType::MountReady}, [&entered] { ++entered; });
    });
    Frame(4);
    UIMaxStack* prompt = Newest<UIMaxStack>();
    ASSERT_NE(prompt, nullptr);
    c.goOn ? prompt->ClickYes() : prompt->Close();
    Frame(4);
    EXPECT_EQ(entered, c.entered);
    EXPECT_EQ(declined, c.declined);
    // Either exit must leave no prompt behind, so that the next case starts without one open.
    EXPECT_TRUE(Open<UIMaxStack>().empty());
  }
}

TEST_F(MiniGameTest, TheFingersTwistFeedsTheDragAndItsLiftSpinsOnlyWhileEnabled) {
  std::vector<Package> twelve;
  // Packages get ids 101 to 112, items 1000 to 1011 and counts 10 to 120. The goal id 103 set
  // below is thus the id of the third package, item 1002 with a count of 30.
  for (int i = 0; i < 12; ++i) twelve.push_back({101 + i, 1000 + i, 10 * (i + 1)});
  AddBox(14001, twelve);
  AddRoulette(1, 1, 14001, 12);
  Engine::GameObject* root = Engine::GameObject::Create("SpinWheelBoard");
  Engine::GameObject* wheel = Child(root, "wheel");
  Engine::GameObject* segments = Child(wheel, "segments");
  Engine::GameObject* t = Child(root, "segment");
  auto* templ = t->AddComponent<SpinWheelSegmentItem>();
  templ->text = Child(t, "text")->AddComponent<Engine::Text>();
  templ->segmemtImage = Child(t, "slice")->AddComponent<Engine::Image>();
  templ->highlightGroup = Child(t, "highlight")->AddComponent<Engine::CanvasGroup>();
  auto* finger = Child(root, "finger")->AddComponent<Engine::TouchSelectable>();
  auto* board = root->AddComponent<SpinWheelBoard>();
  board->wheel = wheel->transform();
  board->segments = segments->transform();
  board->cellTypeSegment = templ;
  board->leanFiger = finger;
  board->InitSpinWheel(1);
  board->TEST_SetGoalId("103");

  struct Case {
    bool dragSpin;
    bool spins;
  } cases[] = {{false, false}, {true, true}};
  // The order matters: the second case leaves the wheel spinning, and the checks after the loop
  // read that spin. The first case must leave it at rest, which shows that the lift alone does
  // nothing while dragging is off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragSpin);
    board->SetDragSpin(c.dragSpin);
    EXPECT_EQ(finger->enabled(), c.dragSpin);
    finger->Twist(40.0f);
    Engine::World::Step(0.1f);
    finger->Twist(10.0f);
    finger->EndTwist();
    EXPECT_EQ(board->IsSpinning(), c.spins);
  }
  EXPECT_NEAR(board->maxSpeed, 300.0f, 0.5f);
  EXPECT_NEAR(board->deceleration, 120.0f, 0.2f);
  // A spin disables the finger until it stops.
  EXPECT_FALSE(finger->enabled());
  // EndTwist closed the earlier gesture, so a twist that got through to the disabled finger would
  // show up here as a new one.
  finger->Twist(0.0f);
  EXPECT_FALSE(finger->isTwisting());
}

TEST_F(MiniGameTest, TheProduceBubblePlaysItsEffectWithEachTrigger) {
  Engine::GameObject* bubble = Engine::GameObject::Create("produceAnimation");
  auto* animation = bubble->AddComponent<BuildingHudProduceAnimation>();
  animation->triggerProduceBtn = Child(bubble, "triggerProduceBtn");
  auto* ready = Child(bubble, "ready")->AddComponent<Engine::ParticleSystem>();
  auto* use = Child(bubble, "use")->AddComponent<Engine::ParticleSystem>();
  animation->_fxReady = ready;
  animation->_fxUse = use;
  // Plays on awake count too: only the triggers' plays are compared.
  const int readyBase = ready->playCount(), useBase = use->playCount();
  struct Case {
    void (BuildingHudProduceAnimation::*to)();
    const char* trigger;
    int readyPlays, usePlays;
    bool touchTarget;
  };
  // Counts are totals since the base, so the rows depend on their order: ToReady takes ready to 1,
  // ToGain adds one use play, ToHide adds none, and the second ToReady takes ready to 2 while use
  // stays at 1. The touch target is active only in the ready state.
  const Case cases[] = {{&BuildingHudProduceAnimation::ToReady, "Ready", 1, 0, true},
                        {&BuildingHudProduceAnimation::ToGain, "Use", 1, 1, false},
                        {&BuildingHudProduceAnimation::ToHide, "Hide", 1, 1, false},
                        {&BuildingHudProduceAnimation::ToReady, "Ready", 2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    (animation->*c.to)();
    EXPECT_EQ(animation->LastTrigger(), c.trigger);
    EXPECT_EQ(ready->playCount() - readyBase, c.readyPlays);
    EXPECT_EQ(use->playCount() - useBase, c.usePlays);
    EXPECT_EQ(animation->triggerProduceBtn->activeSelf(), c.touchTarget);
  }
}

TEST_F(MiniGameTest, TheLockBadgePlaysItsStatesThroughThePlayerAndTheSampleEndsOnEnd) {
  Engine::GameObject* badge = Engine::GameObject::Create("Locked");
  auto* locked = badge->AddComponent<BuildingHudLocked>();
  Engine::Animator* lock = Animated(Child(badge, "lock"), {"Idle", "Ready", "Start"});
  Engine::Animator* bg = Animated(Child(badge, "bg"), {"Idle", "Disappear"});
  locked->lockAnimator = lock;
  locked->bgAnimator = bg;
  // Hiding is tried first and undone before PlayAnim, so the states below play on active
  // animators.
  locked->SetAnimActive(false);
  EXPECT_FALSE(lock->gameObject()->activeSelf());
  locked->SetAnimActive(true);
  using Lock = BuildingHudLocked::LockAnimState;
  for (Lock s : {Lock::Ready, Lock::Start}) locked->PlayAnim(s);
  EXPECT_EQ(Played(lock), (std::vector<std::string>{"Ready", "Start"}));
  // The background has states of its own: the lock's Ready goes with its Idle, and Start with its
  // Disappear.
  EXPECT_EQ(Played(bg), (std::vector<std::string>{"Idle", "Disappear"}));
  // The 1 s is the clip length that Animated gives every state.
  EXPECT_FLOAT_EQ(locked->GetPlayingAnimatorLengthSeconds(), 1.0f);
  // Pointed at other animators (a cloned badge), the players follow them.
  Engine::Animator* otherLock = Animated(Child(badge, "lock2"), {"Idle", "Ready", "Start"});
  // Only lockAnimator changes. The new animator must get the next state, while the old one's
  // history stays as it was.
  locked->lockAnimator = otherLock;
  locked->PlayAnim(Lock::Idle);
  EXPECT_EQ(Played(otherLock), (std::vector<std::string>{"Idle"}));
  EXPECT_EQ(Played(lock), (std::vector<std::string>{"Ready", "Start"}));

#ifdef VANTREL_DEVELOPER_BUILD  // the sample is a developer tool
  Engine::GameObject* sample = Engine::GameObject::Create("Sample");
  // Inactive until the target is set, because the sample plays on it as soon as it runs.
  sample->SetActive(false);
  auto* example = sample->AddComponent<ExampleSimpleAnimatorPlayer>();
  Engine::Animator* target = Animated(Child(sample, "target"), {"Idle", "Play", "End"});
  example->animatorTarget = target;
  sample->SetActive(true);
  // One frame covers all three states although each clip lasts 1 s, so the sample does not wait
  // for clips to finish.
  Frame();
  EXPECT_EQ(Played(target), (std::vector<std::string>{"Idle", "Play", "End"}));
  EXPECT_EQ(target->currentStateName(0), "End");
#endif
}
