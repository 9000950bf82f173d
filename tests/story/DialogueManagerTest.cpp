/*
 * Drives the story manager through conversations of the sample catalog, frame by frame and without
 * a real clock. Keys enter by Trigger calls and wait in a queue while a load or a lock is on; a
 * later World::Step hands them to the dialogue system, and what is presented comes back through
 * OnPresent into the fixture's lines. Progress travels between the dialogue variable, a pending
 * value in the manager and PlayerPrefs. Tests that need a running story load it first, then send a
 * key or start it directly, then step.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/asset/AddressablesManager.h"
#include "story/DialogueManager.h"
#include "story/TriggerQuestDialogue.h"
#include "story/facility/DialogueSystemController.h"
#include "story/facility/Sequencer.h"
#include "story/trigger/TriggerEventId.h"
#include "story/trigger/TriggerFns.h"
#include "story/trigger/TriggerManager.h"
#include "story/trigger/TriggerTouchButton.h"

using VantrelPuzzle::Dialogue::DialogueManager;
namespace Trigger = VantrelPuzzle::Trigger;

namespace {

// 1/64 is exact in binary, so 64 steps add up to exactly one second. The frame counts below lean
// on that: 60 frames fall short of a second and 68 go past it.
constexpr float kFrame = 1.0f / 64.0f;

// The manager built as the root object builds it, over the sample catalog.
class DialogueManagerTest : public ::testing::Test {
 protected:
  // The world is reset before Build because a reset also takes the manager away. The other resets
  // clear assets and stored settings left by an earlier test.
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::PlayerPrefs::ResetForTests();
    Drovane::AddressablesManager::Instance();
    DialogueManager::Build(nullptr);
    manager = DialogueManager::Instance();
    DialogueManager::OnPresent() = [this](const std::string& l) { lines.push_back(l); };
  }
  // The hook is static and captures this fixture, so it is cleared first: a line presented later
  // would otherwise be written into a destroyed object.
  void TearDown() override {
    DialogueManager::OnPresent() = nullptr;
    Engine::World::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kFrame);
  }
  // The load runs over frames; the cap of 200 turns a stalled load into a failure and not a hang.
  // ASSERT_FALSE inside a helper leaves just the helper, so the calling test still goes on.
  void LoadMain() {
    manager->LoadConversation("QuestDialogue_Main", "MainQuest_2", {}, {}).Forget();
    for (int i = 0; i < 200 && manager->IsLoading(); ++i) Frames(1);
    ASSERT_FALSE(manager->IsLoading());
  }
  VantrelPuzzle::Dialogue::Facility::DialogueSystemController* System() { return manager->dialogueSystem.Get(); }
  // Matches a part of a line presented since SetUp. Lines are not cleared between steps, so it
  // tells that something was said, not when or how often.
  bool Said(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  DialogueManager* manager = nullptr;
  std::vector<std::string> lines;
};

}  // namespace

TEST_F(DialogueManagerTest, KeysWaitForTheLoadAndTheFirstOfAFrameStartsTheStory) {
  manager->ResetProgress();
  manager->LoadConversation("QuestDialogue_Main", "MainQuest_2", {}, {}).Forget();
  // Both keys are sent during the load and wait in the queue. Once it is done they are drained
  // together: the first starts the conversation, the second is what TriggerId holds afterwards.
  manager->TriggerStartQuestId(102);
  manager->트리거_시작_로비();
  EXPECT_EQ(manager->CurrentState(), DialogueManager::State::Loading);
  for (int i = 0; i < 200 && manager->IsLoading(); ++i) Frames(1);
  Frames(1);
  EXPECT_TRUE(manager->QueuedTriggers().empty());
  ASSERT_TRUE(Said("start MainQuest_2"));
  EXPECT_TRUE(Said("첫 임무를 마쳤구나"));
  EXPECT_EQ(System()->GetVariable("TriggerId"), VantrelPuzzle::Dialogue::Facility::DialogueValue::String("시작_로비"));
  EXPECT_EQ(manager->CurrentState(), DialogueManager::State::Running);
  // Played through: the last step waits for the Character button's key.
  Trigger::TriggerManager::Instance();
  // Three continues lead to the waiting step. There the trigger is active and the conversation has
  // not ended, which shows that it waits and did not run out.
  for (int i = 0; i < 3; ++i) {
    manager->ContinueConversation();
    Frames(2);
  }
  EXPECT_TRUE(Said("progress 1"));
  EXPECT_FALSE(Said("end MainQuest_2"));
  EXPECT_TRUE(Trigger::TriggerManager::Instance()->IsAtivateTrigger(Trigger::TriggerEventId::터치_하단바_캐릭터));
  manager->Trigger("터치_하단바_캐릭터");
  Frames(2);
  manager->ContinueConversation();
  Frames(2);
  EXPECT_TRUE(Said("end MainQuest_2"));
  // Progress 2 is already stored while the state is still Ending, so it does not depend on the end
  // wait.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(DialogueManager::_DialogueProgressKey), 2);
  EXPECT_EQ(manager->CurrentState(), DialogueManager::State::Ending);
  // 66 frames are 1.03 seconds, just past the one-second end wait.
  Frames(66);
  EXPECT_EQ(manager->CurrentState(), DialogueManager::State::Ready);
  EXPECT_EQ(manager->EndedCount(), 1);
}

TEST_F(DialogueManagerTest, AStoredProgressWaitsForTheNextKey) {
  LoadMain();
  // -1 stands for no pending value. LoadProgress reads the stored number into the manager; the
  // next key carries it into the Progress variable and clears it.
  Engine::PlayerPrefs::SetInt(DialogueManager::_DialogueProgressKey, 1);
  manager->LoadProgress();
  Frames(5);  // no key yet: the value stays pending
  EXPECT_EQ(manager->PendingProgress(), 1);
  manager->트리거_시작_로비();
  Frames(1);
  EXPECT_TRUE(Said("다시 왔구나"));
  EXPECT_EQ(manager->PendingProgress(), -1);

  // Of several stored values read before a key, the last one goes with it.
  Engine::PlayerPrefs::SetInt(DialogueManager::_DialogueProgressKey, 3);
  manager->LoadProgress();
  Engine::PlayerPrefs::SetInt(DialogueManager::_DialogueProgressKey, 7);
  manager->LoadProgress();
  EXPECT_EQ(manager->PendingProgress(), 7);
  manager->Trigger("x");
  Frames(1);
  EXPECT_EQ(System()->GetVariableAsInt("Progress"), 7);
  EXPECT_EQ(manager->PendingProgress(), -1);

  // No frame runs after this key, so it is still queued when ResetProgress is called.
  manager->LoadProgress();
  manager->Trigger("x");
  manager->ResetProgress();  // drops the pending value; the key still waits
  EXPECT_EQ(manager->PendingProgress(), -1);
  EXPECT_EQ(manager->QueuedTriggers(), (std::deque<std::string>{"x"}));
}

TEST_F(DialogueManagerTest, LockedKeysWaitAndLockedLoadsDoNothing) {
  LoadMain();
  // Locks are counted: two locks and one unlock leave a count of 1, so the key below stays queued
  // through three frames. A load asked for meanwhile is dropped, not put off: the conversation id
  // remains that of the first load.
  manager->Lock();
  manager->Lock();
  manager->Unlock();
  EXPECT_FALSE(manager->IsEnableDialogue());
  manager->TriggerStartQuestId(102);
  Frames(3);
  EXPECT_EQ(manager->QueuedTriggers().size(), 1u);
  manager->LoadConversation("QuestDialogue_Chloe", "Prologue_0", {}, {}).Forget();
  EXPECT_EQ(manager->questDialogueData.conversationId, "MainQuest_2");
  // The second unlock brings the count to 0, and the waiting key goes out on the next frame
  // without being sent again.
  manager->Unlock();
  Frames(1);
  EXPECT_TRUE(Said("start MainQuest_2"));
  EXPECT_EQ(manager->LockCount(), 0);
}

TEST_F(DialogueManagerTest, AConfirmedSkipEndsOnRealTimeEvenInASlowedBattle) {
  LoadMain();
  int ended = 0;
  // The end callback is handed over here and still runs in the end, although the second call below
  // passes an empty one.
  manager->StartConversation("", {}, [&] { ++ended; });
  System()->SetVariable("TriggerId", std::string("시작_퀘스트_102"));
  manager->StartConversation("", {}, {});
  ASSERT_TRUE(System()->IsConversationActive());
  manager->ShowDeco("Dialogue_Deco_Gym");
  Frames(2);
  // At this scale one second of game time would take 10,000 real seconds, or 640,000 frames. An
  // end within 68 frames therefore proves that the wait counts unscaled time.
  Engine::Time::SetTimeScale(0.0001f);
  // The box's OK: the callback the box was given.
  manager->SetProgress(10000);
  System()->StopConversation();
  EXPECT_EQ(System()->GetVariableAsInt("Progress"), 10000);
  EXPECT_FALSE(manager->decoParent->gameObject()->activeSelf());
  Frames(1);  // destroyed at the frame's end
  EXPECT_EQ(manager->decoParent->childCount(), 0);
  // Together with the frame above this makes 60 since the stop, short of the 64 in a second; eight
  // more make 68.
  Frames(59);
  EXPECT_EQ(ended, 0);
  Frames(8);
  EXPECT_EQ(ended, 1);
  // The scale is global, so it is put back for later tests. The checks since the slowdown are
  // EXPECTs, which go on after a failure and so do reach this line.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(DialogueManagerTest, ALaterEndEventStartsTheEndWaitAgainAndTheHandlersRunOnce) {
  LoadMain();
  int ended = 0;
  System()->SetVariable("TriggerId", std::string("시작_퀘스트_102"));
  manager->StartConversation("", {}, [&] { ++ended; });
  ASSERT_TRUE(System()->IsConversationActive());
  System()->StopConversation();
  EXPECT_EQ(manager->CurrentState(), DialogueManager::State::Ending);
  // The first end is 32 frames old when the second arrives and restarts the wait. After 40 more,
  // 72 have passed since the first but 40 since the second, so nothing has run; 28 more make 68
  // and the handler runs.
  Frames(32);
  manager->OnEndConversation();
  Frames(40);  // past a second after the first end
  EXPECT_EQ(ended, 0);
  Frames(28);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(manager->running());
  manager->OnEndConversation();  // not running: nothing
  Frames(70);
  EXPECT_EQ(ended, 1);
}

TEST_F(DialogueManagerTest, SaveProgressStoresNumbersOnly) {
  LoadMain();
  // An empty text stores the Progress variable, here 7; a number in the text is stored itself. The
  // whole text has to be a number: `3x` is refused and not cut to 3, so 12 stays.
  System()->SetVariable("Progress", static_cast<int64_t>(7));
  manager->SaveProgress("");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(DialogueManager::_DialogueProgressKey), 7);
  manager->SaveProgress("12");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(DialogueManager::_DialogueProgressKey), 12);
  manager->SaveProgress("x");
  manager->SaveProgress("3x");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(DialogueManager::_DialogueProgressKey), 12);
}

TEST_F(DialogueManagerTest, TheBackgroundKeepsTheScenesColour) {
  LoadMain();
  manager->ShowBG(false);
  EXPECT_EQ(manager->BG->color.a, 0.0f);
  // The background is at alpha 0 when this load starts. Were its current colour taken as the
  // scene's, ShowBG(true) would bring back alpha 0 and not 1.
  LoadMain();  // a load after a hidden background
  manager->ShowBG(true);
  EXPECT_EQ(manager->BG->color.r, 1.0f);
  EXPECT_EQ(manager->BG->color.a, 1.0f);
}

TEST_F(DialogueManagerTest, KeysAndTriggerIdsAreSpelledExactly) {
  // A negative number keeps its sign after the underscore. Triggers() lists keys as they are sent,
  // so no load and no frame is needed here.
  manager->TriggerStageEnterUI(-3);
  manager->TriggerStartQuestId(111);
  manager->TriggerCraftComplete(12);
  EXPECT_EQ(manager->Triggers(),
            (std::vector<std::string>{"열림_스토리_팝업_-3", "시작_퀘스트_111", "제작_제작완료_12"}));
  EXPECT_EQ(Trigger::TriggerEventIds().size(), 156u);
  // The flag allows a different letter case: the same text with a small `hud` finds id 201 with it
  // and nothing without it.
  EXPECT_EQ(Trigger::ParseTriggerEventId("터치_빌딩_hud_배치", true), Trigger::TriggerEventId{201});
  EXPECT_EQ(Trigger::ParseTriggerEventId("터치_빌딩_hud_배치", false), std::nullopt);
  EXPECT_EQ(Trigger::TriggerFns::GetBuildingType(Trigger::TriggerEventId{40001}), PellowBase::BuildingType::Gym);
}

TEST_F(DialogueManagerTest, ASceneKeyFiresOnEveryEnableAndOnDemandOnlyWithAManager) {
  Engine::GameObject* go = Engine::GameObject::Create("StoryKey");
  // Adding the component to an inactive object leaves time to set triggerId before its first
  // enable. Two enables and one direct call make the three keys expected.
  go->SetActive(false);
  auto* key = go->AddComponent<VantrelPuzzle::Dialogue::TriggerQuestDialogue>();
  key->triggerId = "열림_월드맵";
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  key->Trigger();
  EXPECT_EQ(manager->Triggers(), (std::vector<std::string>(3, "열림_월드맵")));

  // Without a manager the key goes nowhere, and a manager built later does not receive it.
  Engine::World::Reset();
  // The reset has destroyed the fixture's manager as well, so its pointer is stale from here and
  // the last check asks Instance() again.
  Engine::GameObject* lone = Engine::GameObject::Create("StoryKey");
  lone->SetActive(false);
  lone->AddComponent<VantrelPuzzle::Dialogue::TriggerQuestDialogue>()->triggerId = "열림_월드맵";
  lone->SetActive(true);
  DialogueManager::Build(nullptr);
  EXPECT_TRUE(DialogueManager::Instance()->Triggers().empty());
}

TEST_F(DialogueManagerTest, TriggerAndUntriggerActWhenTheirLineIsLeft) {
  using VantrelPuzzle::Dialogue::Facility::Sequencer;
  auto* tm = Trigger::TriggerManager::Instance();
  Sequencer s;
  // Plays a text, gives it a frame, then stops it as leaving the line does. The commands act at
  // the stop, so the checks come after it and the second update.
  auto run = [&](const std::string& text) {
    auto id = s.Play(text, "test");
    s.Update(kFrame);
    s.Stop(id);
    s.Update(kFrame);
  };
  run("Trigger(연출_빌딩_훈련소_HUD)");
  EXPECT_TRUE(tm->IsAtivateTrigger(Trigger::TriggerEventId{30000}));
  run("Trigger(포커스_빌딩_훈련소)");  // a focus, never registered
  EXPECT_FALSE(tm->IsAtivateTrigger(Trigger::TriggerEventId{40001}));
  run("Untrigger(연출_빌딩_훈련소_HUD)");  // lower-cased, still found
  EXPECT_FALSE(tm->IsAtivateTrigger(Trigger::TriggerEventId{30000}));
  // `0` is not read as false: the background stays visible, and it takes the word `False` to hide
  // it.
  run("ShowBG(0)");
  EXPECT_EQ(manager->BG->color.a, 1.0f);
  run("ShowBG(False)");
  EXPECT_EQ(manager->BG->color.a, 0.0f);
  run("SaveProgress(\"\") ; SaveProgress(5)");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(DialogueManager::_DialogueProgressKey), 5);
}

// From the story's Trigger command to the key back in the conversation, with
// the lobby's arrangement: a touch area inside the focus, over a control.
TEST_F(DialogueManagerTest, TheStorysTriggerShowsTheFocusAndTheTouchLetsTheStoryGoOn) {
  Trigger::TriggerManager::CreateInstance();
  // Away from the dialogue's own canvas.
  const Engine::Vector2 at{5000.0f, 5000.0f};
  auto* control = Engine::GameObject::CreateUI("CharacterButton");
  control->rectTransform()->SetAnchoredPosition(at);
  control->AddComponent<Engine::Image>();
  int controlClicks = 0;
  control->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++controlClicks; });
  auto* holder = Engine::GameObject::CreateUI("TutorialCharacterTouch");
  holder->rectTransform()->SetAnchoredPosition(at);
  // Inactive while it is put together, so the touch component has its event id and focus object by
  // the time it is enabled.
  holder->SetActive(false);
  auto* focus = Engine::GameObject::CreateUI("Focus");
  focus->transform()->SetParent(holder->transform(), false);
  auto* area = Engine::GameObject::CreateUI("TouchArea");
  area->transform()->SetParent(focus->transform(), false);
  area->AddComponent<Engine::Image>();
  auto* touch = holder->AddComponent<Trigger::TriggerTouchButton>();
  touch->triggerEventId = Trigger::TriggerEventId::터치_하단바_캐릭터;
  touch->focusObject = focus;
  int areaClicks = 0;
  // The area passes its click on to the touch component. It covers the control at the same
  // position, so the two counters tell whether one press reached both.
  area->AddComponent<Engine::Button>()->onClick.AddListener([&] {
    ++areaClicks;
    touch->OnClick();
  });
  holder->SetActive(true);
  EXPECT_FALSE(focus->activeSelf());

  manager->ResetProgress();
  manager->LoadConversation("QuestDialogue_Main", "MainQuest_2", {}, {}).Forget();
  manager->TriggerStartQuestId(102);
  for (int i = 0; i < 200 && manager->IsLoading(); ++i) Frames(1);
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    manager->ContinueConversation();
    Frames(2);
  }
  ASSERT_TRUE(focus->activeSelf());
  ASSERT_TRUE(Said("아래의 캐릭터 버튼을 눌러 봐."));
  // Down and up at one point make a click. It must count once on the area and once on the control
  // below; the hidden focus and the next line show that the key came back to the story.
  Engine::Input::InjectPointerDown(at);
  Engine::Input::InjectPointerUp(at);
  Frames(3);
  EXPECT_FALSE(focus->activeSelf());
  EXPECT_EQ(areaClicks, 1);
  EXPECT_EQ(controlClicks, 1);
  EXPECT_TRUE(Said("잘했어!"));
  manager->ContinueConversation();  // its progress is stored as the last line is left
  Frames(2);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(DialogueManager::_DialogueProgressKey), 2);
}
