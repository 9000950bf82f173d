/*
 * Checks how portrait actors, subtitle panels and text panels appear and go away over time. A hide
 * is a process: it raises an animator trigger, waits for the animation, and only then deactivates
 * the object, so the tests step the world by a known number of frames and look before and after
 * the end. They also cover what a new Show does to a hide still under way. Animate and MakeActor
 * build the animator and the actor with its holder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/asset/AddressablesManager.h"
#include "story/DialogueManager.h"
#include "story/dialogue/DialogueTextPanels.h"
#include "story/dialogue/PortraitDialogueActor.h"
#include "story/dialogue/PortraitSubtitlePanel.h"
#include "story/facility/DialogueSystemController.h"

using VantrelPuzzle::Dialogue::DialogueTextPanels;
using VantrelPuzzle::Dialogue::PortraitDialogueActor;
using VantrelPuzzle::Dialogue::PortraitSubtitlePanel;

namespace {

// 64 frames make one second, so 16 frames are a quarter and the half-second hide takes 32.
constexpr float kFrame = 1.0f / 64.0f;

class PortraitPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override {
    // The time scale is global and one test sets it to 0, so it is put back for the tests that
    // follow.
    Engine::Time::SetTimeScale(1.0f);
    Engine::World::Reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kFrame);
  }
  // "Hide" plays half a second; `hideTransition` false leaves the trigger
  // with nowhere to go.
  static Engine::Animator* Animate(Engine::GameObject* go, bool hideTransition = true) {
    auto* animator = go->AddComponent<Engine::Animator>();
    nlohmann::json doc = nlohmann::json::parse(R"({"layers": [{"default": "idle",
      "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "shown", "length": 0.25},
                 {"name": "hidden", "length": 0.5}],
      "transitions": [{"trigger": "Show", "from": "*", "to": "shown"}]}]})");
    // Without this transition the trigger can be raised, but the animator does not reach "hidden".
    // The nested pairs become a JSON object with three members.
    if (hideTransition)
      doc["layers"][0]["transitions"].push_back({{"trigger", "Hide"}, {"from", "*"}, {"to", "hidden"}});
    animator->SetController(Engine::AnimatorController::FromJson(doc));
    return animator;
  }
  // The holder is a child of the actor and starts inactive, so it is Show that turns it on and a
  // later Hide may turn it off again. It is handed back through the parameter.
  PortraitDialogueActor* MakeActor(Engine::GameObject*& holder) {
    auto* go = Engine::GameObject::Create("Actor");
    auto* actor = go->AddComponent<PortraitDialogueActor>();
    holder = Engine::GameObject::Create("Holder");
    holder->transform()->SetParent(go->transform(), false);
    holder->SetActive(false);
    actor->portraitParent = holder;
    return actor;
  }
};

TEST_F(PortraitPanelsTest, AnActorsHolderGoesBackToHiddenOnlyOnceItsHideAnimationHasPlayed) {
  Engine::GameObject* holder = nullptr;
  PortraitDialogueActor* actor = MakeActor(holder);
  Animate(actor->gameObject());
  actor->Show();
  Frames(20);
  actor->Hide();
  Frames(16);  // a quarter of a second into the half-second hide
  EXPECT_TRUE(holder->activeSelf()) << "still playing its hide";
  EXPECT_TRUE(actor->IsHiding());
  // 16 + 40 frames are well past the 32 of the hide.
  Frames(40);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(actor->IsHiding());

  // A new line before the hide has played finds the holder still shown: Show
  // reads that anew, so neither the pending hide nor the next one puts it away.
  actor->Show();
  Frames(20);
  actor->Hide();
  // An eighth of a second into the hide, so the holder is still active when Show comes.
  Frames(8);
  actor->Show();
  // Show notes whether it found the holder inactive, and Hide puts away only a holder that was.
  // Here it was active, so it stays on from now on.
  EXPECT_FALSE(actor->wasInactive);
  Frames(60);
  EXPECT_TRUE(holder->activeSelf()) << "the pending hide ends on a holder shown before its Show";
  actor->Hide();
  Frames(60);
  EXPECT_TRUE(holder->activeSelf());
  // The hide itself still comes to its end, even though the holder is left shown.
  EXPECT_FALSE(actor->IsHiding());
  holder->SetActive(false);

  // A holder shown before the first Show stays shown.
  holder->SetActive(true);
  actor->Show();
  actor->Hide();
  Frames(60);
  EXPECT_TRUE(holder->activeSelf());
}

// The holder decides, not the animator: the bare actor has an animator but no portraitParent, so
// it gets no monitor and its triggers are not raised.
TEST_F(PortraitPanelsTest, OnlyAnActorWithAHolderHasAMonitorAndPlaysItsTriggers) {
  auto* bare = Engine::GameObject::Create("Bare")->AddComponent<PortraitDialogueActor>();
  Engine::Animator* bareAnimator = Animate(bare->gameObject());
  EXPECT_EQ(bare->animatorMonitor(), nullptr);
  bare->Show();
  bare->Focus();
  EXPECT_FALSE(bareAnimator->IsTriggerSet("Focus"));
  EXPECT_EQ(bare->lastTrigger, "");

  Engine::GameObject* holder = nullptr;
  PortraitDialogueActor* actor = MakeActor(holder);
  Engine::Animator* animator = Animate(actor->gameObject());
  auto* monitor = actor->animatorMonitor();
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(actor->animatorMonitor(), monitor) << "made once";
  actor->Unfocus();
  // No frame has run and no transition uses "Unfocus", so the trigger is still set.
  EXPECT_TRUE(animator->IsTriggerSet("Unfocus"));
  EXPECT_EQ(actor->lastTrigger, "Unfocus");
}

TEST_F(PortraitPanelsTest, HidingAllActorsHidesOnlyThoseRegisteredWithTheFacility) {
  Drovane::AddressablesManager::Instance();
  VantrelPuzzle::Dialogue::DialogueManager::Build(nullptr);
  auto* facility = VantrelPuzzle::Dialogue::DialogueManager::Instance()->dialogueSystem.Get();
  ASSERT_NE(facility, nullptr);
  Engine::GameObject* registeredHolder = nullptr;
  Engine::GameObject* strayHolder = nullptr;
  PortraitDialogueActor* registered = MakeActor(registeredHolder);
  PortraitDialogueActor* stray = MakeActor(strayHolder);
  // The panel is not told about either actor; it finds them through the facility, so this
  // registration is the only difference between the two. Neither has an animator, so the hide need
  // not wait for an animation.
  facility->RegisterActor("클로이", registered->transform());
  registered->Show();
  stray->Show();
  auto* panel = Engine::GameObject::Create("Panel")->AddComponent<PortraitSubtitlePanel>();
  panel->HideAllActors();
  Frames(2);
  EXPECT_FALSE(registeredHolder->activeSelf());
  EXPECT_TRUE(strayHolder->activeSelf()) << "not an actor of the facility";
}

TEST_F(PortraitPanelsTest, AHideWithNothingToWaitForEndsWithinAFewFrames) {
  struct Case {
    const char* name;
    bool animator, hideTransition, animatorEnabled;
    int frames;  // by when the holder must be hidden
  };
  // With 0 frames the holder must be hidden as soon as Hide returns. In the last case the trigger
  // is raised but leads nowhere, so the wait has to give up by itself, within 8 frames rather than
  // the 32 of a real hide.
  const Case cases[] = {
      {"no animator", false, false, true, 0},
      {"animator switched off", true, true, false, 0},
      {"no way out for the trigger", true, false, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* holder = nullptr;
    PortraitDialogueActor* actor = MakeActor(holder);
    // Switched off before Show, so the animator is already disabled when Hide looks for something
    // to wait for.
    if (c.animator) Animate(actor->gameObject(), c.hideTransition)->SetEnabled(c.animatorEnabled);
    actor->Show();
    Frames(2);
    actor->Hide();
    Frames(c.frames);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(actor->IsHiding());
  }
}

TEST_F(PortraitPanelsTest, APanelHidesAfterItsAnimationAndANewLineCallsThePendingHideOff) {
  auto* go = Engine::GameObject::Create("Panel");
  auto* panel = go->AddComponent<PortraitSubtitlePanel>();
  Animate(go);
  VantrelPuzzle::Dialogue::Facility::Subtitle line;
  line.text = "first";
  panel->ShowSubtitle(line);
  Frames(2);
  panel->Hide();
  Frames(16);
  EXPECT_TRUE(go->activeSelf());
  Frames(40);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(panel->open);

  // The panel's object is inactive at this point; showing a line turns it on again.
  panel->ShowSubtitle(line);
  Frames(2);
  panel->Hide();
  Frames(8);
  panel->ShowSubtitle(line);
  // The hide called off after 8 frames would have ended long before these 60 are over.
  Frames(60);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(panel->open);
}

TEST_F(PortraitPanelsTest, TextPanelsShowTheChosenOneAndFadeOnRealTime) {
  auto* go = Engine::GameObject::Create("Texts");
  auto* texts = go->AddComponent<DialogueTextPanels>();
  Engine::CanvasGroup* groups[3] = {};
  using Type = DialogueTextPanels::PanelType;
  const Type types[3] = {Type::monologue, Type::conversation, Type::title};
  // The same index ties groups[i] to types[i] in the checks below: 0 is the monologue, 1 the
  // conversation, 2 the title. The panels begin inactive and at alpha 0.
  for (int i = 0; i < 3; ++i) {
    auto* panel = Engine::GameObject::Create("Text" + std::to_string(i));
    groups[i] = panel->AddComponent<Engine::CanvasGroup>();
    groups[i]->SetAlpha(0.0f);
    panel->SetActive(false);
    texts->panels.push_back({types[i], panel});
  }
  // An entry without a canvas group is left alone.
  auto* bare = Engine::GameObject::Create("Bare");
  texts->panels.push_back({Type::title, bare});

  Engine::Time::SetTimeScale(0.0f);  // a paused battle does not hold the fade
  texts->EnableTitlePanel();
  EXPECT_FALSE(groups[0]->gameObject()->activeSelf());
  EXPECT_TRUE(groups[2]->gameObject()->activeSelf());
  Frames(16);
  // After 0.25 s the fade is under way but not done; after 40 frames, 0.625 s, it has to be
  // complete.
  EXPECT_GT(groups[2]->alpha(), 0.2f);
  EXPECT_LT(groups[2]->alpha(), 1.0f);
  Frames(24);
  EXPECT_FLOAT_EQ(groups[2]->alpha(), 1.0f);
  EXPECT_TRUE(bare->activeSelf());

  // The title again: it stays shown and fades to 1 once more.
  groups[2]->SetAlpha(0.5f);
  texts->EnablePanel(Type::title);
  EXPECT_TRUE(groups[2]->gameObject()->activeSelf());
  Frames(40);
  EXPECT_FLOAT_EQ(groups[2]->alpha(), 1.0f);

  texts->EnableConversationPanel();
  Frames(40);
  // The panel left behind is deactivated and at alpha 0 once its fade is over, while the new one
  // has faded in.
  EXPECT_FALSE(groups[2]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(groups[2]->alpha(), 0.0f);
  EXPECT_TRUE(groups[1]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(groups[1]->alpha(), 1.0f);

  // Switching the component off hides them all.
  texts->SetEnabled(false);
  Frames(40);
  for (auto* g : groups) {
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(g->alpha(), 0.0f);
  }
  // Of the title type but without a canvas group, so neither the switch of panel nor the disabling
  // touched it.
  EXPECT_TRUE(bare->activeSelf());
}

}  // namespace
