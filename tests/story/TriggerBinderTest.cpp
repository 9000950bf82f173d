/*
 * Covers how a binder and the trigger object beside it switch a game object on and off, and how a
 * click ends a started trigger. Each test builds its objects in a freshly reset World with logging
 * silenced, drives them by direct calls and reads back the active flags and enableTrigger.
 */
#include <gtest/gtest.h>

#include "PellowEnums.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "story/trigger/TriggerBinder.h"
#include "story/trigger/TriggerFns.h"
#include "story/trigger/TriggerManager.h"
#include "story/trigger/TriggerTouchButton.h"

namespace Trigger = VantrelPuzzle::Trigger;

namespace {

class TriggerBinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override { Engine::World::Reset(); }
};

TEST_F(TriggerBinderTest, CreationHidesTheTargetUnlessAnOperationRanFirst) {
  auto* shown = Engine::GameObject::Create("Shown");
  auto* touch = shown->AddComponent<Trigger::TriggerTouchButton>();
  auto* binder = shown->AddComponent<Trigger::TriggerBinder>();
  // Adding the binder to an active object runs its creation at once. No enable call came before
  // it, so the creation hides the object.
  EXPECT_FALSE(shown->activeSelf());
  // The trigger object on the binder's own object is found at creation.
  binder->SetEventId(PellowBase::BuildingType::Bank);
  EXPECT_EQ(touch->triggerEventId, Trigger::TriggerFns::GetEventId(PellowBase::BuildingType::Bank));
  binder->EnableTriggerObject();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(binder->enableTrigger());
  binder->DisableTriggerObject();
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(binder->enableTrigger());
}

TEST_F(TriggerBinderTest, ATouchEndsTheTriggerHidesTheFocusAndRunsTheScreensHandler) {
  auto* go = Engine::GameObject::Create("Button");
  auto* focus = Engine::GameObject::Create("Focus");
  auto* touch = go->AddComponent<Trigger::TriggerTouchButton>();
  touch->focusObject = focus;
  // A trigger ends through the manager: without one the click would still hide the focus, but
  // enableTrigger would stay true.
  Trigger::TriggerManager::CreateInstance();
  touch->Trigger();
  EXPECT_TRUE(touch->enableTrigger());
  int clicks = 0;
  touch->customClickHandler = [&] { ++clicks; };
  touch->OnClick();
  EXPECT_FALSE(touch->enableTrigger());
  EXPECT_FALSE(focus->activeSelf());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
