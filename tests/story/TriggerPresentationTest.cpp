/*
 * Covers what the presentation components around triggers do when their object is enabled: sizing
 * a balloon, playing an outline animation, clearing a canvas camera and revealing a target. The
 * tests configure a component on an inactive object and then activate it, so the enable step sees
 * the finished setup. Time moves only when a test steps the shared World, which is reset around
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "story/timeline/AnimationEvent_ActiveObject.h"
#include "story/trigger/ExpandableBalloon.h"
#include "story/trigger/SetRanchCamera.h"
#include "story/trigger/TriggerObjectStarter.h"

namespace Trigger = VantrelPuzzle::Trigger;

namespace {

// A power of two fraction is exact in binary, so 64 steps add up to exactly one second and frame
// counts turn into times without rounding drift.
constexpr float kFrame = 1.0f / 64.0f;

class TriggerPresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override { Engine::World::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kFrame);
  }
};

// Keeps only the SetTrigger calls, in call order, so other recorded animator calls can't upset the
// comparisons.
std::vector<std::string> Triggers(const Engine::Animator& animator) {
  std::vector<std::string> out;
  for (const auto& call : animator.calls())
    if (call.kind == Engine::Animator::Call::Kind::SetTrigger) out.push_back(call.name);
  return out;
}

}  // namespace

TEST_F(TriggerPresentationTest, ABalloonTakesItsTextsHeightPlusPadding) {
  auto* balloon = Engine::GameObject::CreateUI("Balloon");
  balloon->rectTransform()->SetSizeDelta({300.0f, 20.0f});
  auto* label = Engine::GameObject::CreateUI("Label");
  label->SetActive(false);
  label->transform()->SetParent(balloon->transform(), false);
  auto* text = label->AddComponent<Engine::Text>();
  text->SetText("한 줄");
  auto* grow = label->AddComponent<Trigger::ExpandableBalloon>();
  grow->paddingY = 10.0f;
  // The padding and the text must be in place by now, because activation is what resizes the
  // parent.
  label->SetActive(true);
  // The 20 is paddingY counted twice, 10 + 10. The width of 300 stays as it was.
  EXPECT_EQ(balloon->rectTransform()->sizeDelta(), Engine::Vector2(300.0f, text->preferredHeight() + 20.0f));
}

TEST_F(TriggerPresentationTest, AnOutlineStartedTwiceEndsOnceAfterTheLastEnable) {
  auto* go = Engine::GameObject::Create("Outline");
  go->SetActive(false);
  auto* animator = go->AddComponent<Engine::Animator>();
  auto* starter = go->AddComponent<Trigger::TriggerObjectStarter>();
  starter->outlineAnimator = animator;
  go->SetActive(true);
  Frames(64);  // 1 s
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Triggers(*animator), (std::vector<std::string>{"start", "start"}));
  // 126 frames are 1.97 s after the second enable but 2.97 s after the first. An end still pending
  // from the first enable would have shown up here as a third call.
  Frames(126);  // just short of 2 s after the second enable
  EXPECT_EQ(Triggers(*animator).size(), 2u);
  Frames(4);
  EXPECT_EQ(Triggers(*animator), (std::vector<std::string>{"start", "start", "end"}));
  // Two more seconds pass to show that no second end follows.
  Frames(128);
  EXPECT_EQ(Triggers(*animator).size(), 3u);
}

TEST_F(TriggerPresentationTest, ARanchCameraCanvasOutsideTheLobbyHasNoCamera) {
  auto* go = Engine::GameObject::Create("Hud");
  go->SetActive(false);
  auto* canvas = go->AddComponent<Engine::Canvas>();
  // A real camera is assigned first, so the null afterwards proves that enabling cleared it.
  canvas->worldCamera = Engine::GameObject::Create("Cam")->AddComponent<Engine::Camera>();
  go->AddComponent<Trigger::SetRanchCamera>();
  go->SetActive(true);
  EXPECT_EQ(canvas->worldCamera.Get(), nullptr);
}

TEST_F(TriggerPresentationTest, AnAnimationEventShowsTheTargetThenRaisesItsEvent) {
  auto* go = Engine::GameObject::Create("Reveal");
  auto* target = Engine::GameObject::Create("Target");
  go->SetActive(false);
  auto* reveal = go->AddComponent<VantrelPuzzle::AnimationEvent_ActiveObject>();
  reveal->target = target;
  bool shownFirst = false;
  // The listener samples the target's state while the event is being raised, which is how the
  // order of showing and raising is checked.
  reveal->activeEvent.AddListener([&] { shownFirst = target->activeSelf(); });
  go->SetActive(true);
  EXPECT_FALSE(target->activeSelf());
  // An event with another function name must leave the target hidden.
  Engine::AnimationEvent other;
  other.functionName = "Other";
  reveal->OnAnimationEvent(other);
  EXPECT_FALSE(target->activeSelf());
  Engine::AnimationEvent show;
  show.functionName = "ShowTarget";
  reveal->OnAnimationEvent(show);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(shownFirst);
}
