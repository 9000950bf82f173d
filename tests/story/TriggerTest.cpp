/*
 * Exercises the trigger system from its id tables up to whole tutorial stagings. Registering an id
 * with the manager starts the enabled objects that wait for it; ending one of them unregisters the
 * id, ends the others and queues dialogue keys, which the tests count. The touch, timeline and
 * state machine kinds share this cycle and differ in what they show and what ends them. The World
 * and the singletons are global state, so the tests that use them reset the World before and
 * after. Some tests create no manager on purpose, because ending then takes a shorter path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/fsm/CallOperation.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/fsm/FsmRunner.h"
#include "engine/timeline/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleEnums.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/testing/PuzzleFixture.h"
#include "story/DialogueManager.h"
#include "story/trigger/TriggerBinder.h"
#include "story/trigger/TriggerEventId.h"
#include "story/trigger/TriggerFSM.h"
#include "story/trigger/TriggerFns.h"
#include "story/trigger/TriggerManager.h"
#include "story/trigger/TriggerStaging.h"
#include "story/trigger/TriggerTimeline.h"
#include "story/trigger/TriggerTouchButton.h"

namespace Trigger = VantrelPuzzle::Trigger;
using Trigger::TriggerEventId;
using VantrelPuzzle::Dialogue::DialogueManager;

namespace {

constexpr float kFrame = 1.0f / 64.0f;
constexpr TriggerEventId kCharacter = TriggerEventId::터치_하단바_캐릭터;

// Records what reaches its object, in order.
class EventLog : public Engine::Component,
                 public Engine::IPointerClickHandler,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler {
 public:
  ENGINE_TYPE_NAME(Tests, EventLog)
  std::vector<std::string> events;
  void OnPointerClick(Engine::PointerEventData&) override { events.push_back("click"); }
  void OnPointerDown(Engine::PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(Engine::PointerEventData&) override { events.push_back("up"); }
};

// Overrides nothing, which gives the test graph a state to rest in after its last operation.
class Idle : public Engine::Fsm::FsmAction {};

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    // Fetched again after each reset, so no test works with a pointer obtained before it.
    dialogue = DialogueManager::Instance();
  }
  void TearDown() override { Engine::World::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kFrame);
  }
  // The manager exists only in tests that call this. Without it a trigger still hides its object
  // at the end, but queues no key.
  Trigger::TriggerManager* Manager() {
    Trigger::TriggerManager::CreateInstance();
    return Trigger::TriggerManager::Instance();
  }
  // Counts repeats rather than mere presence, since several objects with one id queue the same key
  // several times.
  int Keys(const std::string& key) const {
    int n = 0;
    for (const auto& k : dialogue->Triggers()) n += k == key;
    return n;
  }
  // A touch button with its focus object, enabled with the given id.
  Trigger::TriggerTouchButton* Touch(TriggerEventId id, Engine::GameObject** focusOut = nullptr) {
    auto* go = Engine::GameObject::CreateUI("Touch");
    // Kept inactive until the id and the focus are set. Enabling hides the focus, and if the id is
    // already registered it also starts the trigger at once, so both fields must be ready by then.
    go->SetActive(false);
    auto* focus = Engine::GameObject::CreateUI("Focus");
    focus->transform()->SetParent(go->transform(), false);
    auto* touch = go->AddComponent<Trigger::TriggerTouchButton>();
    touch->triggerEventId = id;
    touch->focusObject = focus;
    go->SetActive(true);
    if (focusOut) *focusOut = focus;
    return touch;
  }

  DialogueManager* dialogue = nullptr;
};

}  // namespace

TEST(TriggerEventIdTable, HoldsEveryMemberOnceWithItsDialogueKey) {
  const auto ids = Trigger::TriggerEventIds();
  ASSERT_EQ(ids.size(), 156u);
  // A duplicate number or name would collapse in its set and leave it smaller than 156.
  std::set<int32_t> numbers;
  std::set<std::string> names;
  for (const auto& e : ids) {
    numbers.insert(e.id);
    names.insert(e.name);
  }
  EXPECT_EQ(numbers.size(), 156u);
  EXPECT_EQ(names.size(), 156u);
  struct Row {
    TriggerEventId id;
    int32_t number;
    const char* name;
  };
  // Each row is checked in three directions: enum to number, enum to text, and text back to enum
  // by an exact match.
  for (const Row& r :
       {Row{TriggerEventId::None, 0, "None"}, Row{TriggerEventId::터치_빌딩_은행_락버튼, 140, "터치_빌딩_은행_락버튼"},
        Row{kCharacter, 10001, "터치_하단바_캐릭터"},
        Row{TriggerEventId::연출_훈련소_완료팝업, 30010, "연출_훈련소_완료팝업"},
        Row{TriggerEventId::test_timeline_03, 51002, "test_timeline_03"}}) {
    EXPECT_EQ(static_cast<int32_t>(r.id), r.number);
    EXPECT_EQ(Trigger::TriggerEventIdText(r.id), r.name);
    EXPECT_EQ(Trigger::ParseTriggerEventId(r.name, false), r.id);
  }
  // The second argument makes the parse ignore case. Without it, a name in the wrong case gives no
  // value.
  EXPECT_EQ(Trigger::ParseTriggerEventId("TEST_ICON_01", true), TriggerEventId::test_icon_01);
  EXPECT_EQ(Trigger::ParseTriggerEventId("TEST_ICON_01", false), std::nullopt);
  EXPECT_EQ(Trigger::ParseTriggerEventId("터치_빌딩_hud_배치", true), TriggerEventId::터치_빌딩_HUD_배치);
  // A number that belongs to no member is printed as its decimal digits.
  EXPECT_EQ(Trigger::TriggerEventIdText(static_cast<TriggerEventId>(12345)), "12345");
}

TEST(TriggerFnsTable, MapsBuildingTypesToTheirIds) {
  using BT = PellowBase::BuildingType;
  // Expected ids are written as plain numbers, with 0 for no id. The row {2, 101, 130, 0} says
  // that type 2 has touch id 101 and lock button id 130 but no produce id. Types 0 and 99 must
  // give 0 from all three lookups.
  struct Row {
    int type, touch, lock, produce;
  };
  const Row rows[] = {{1, 100, 0, 169},    {2, 101, 130, 0},    {3, 102, 131, 0},    {4, 0, 0, 0},
                      {8, 0, 0, 0},        {9, 115, 144, 0},    {10, 108, 137, 0},   {11, 109, 138, 165},
                      {12, 110, 139, 166}, {13, 111, 140, 0},   {14, 112, 141, 167}, {15, 113, 142, 0},
                      {16, 114, 143, 0},   {17, 103, 132, 168}, {0, 0, 0, 0},        {99, 0, 0, 0}};
  for (const Row& r : rows) {
    const auto type = static_cast<BT>(r.type);
    EXPECT_EQ(static_cast<int>(Trigger::TriggerFns::GetEventId(type)), r.touch) << r.type;
    EXPECT_EQ(static_cast<int>(Trigger::TriggerFns::GetEventId_LockBtn(type)), r.lock) << r.type;
    EXPECT_EQ(static_cast<int>(Trigger::TriggerFns::GetBuildingProduceType(r.type)), r.produce) << r.type;
  }
  // The way back starts from the focus ids. The town hall's touch id gives None.
  EXPECT_EQ(Trigger::TriggerFns::GetBuildingType(TriggerEventId::포커스_빌딩_풍차), BT::Windmill);
  EXPECT_EQ(Trigger::TriggerFns::GetBuildingType(TriggerEventId::포커스_빌딩_대목장), BT::Grassland);
  EXPECT_EQ(Trigger::TriggerFns::GetBuildingType(TriggerEventId::터치_빌딩_타운홀), BT::None);
}

TEST_F(TriggerTest, RegisteringStartsEveryWaitingObjectAndEndingOneEndsAll) {
  auto* manager = Manager();
  Engine::GameObject* focusA = nullptr;
  Engine::GameObject* focusB = nullptr;
  auto* a = Touch(kCharacter, &focusA);
  auto* b = Touch(kCharacter, &focusB);
  auto* other = Touch(TriggerEventId::터치_하단바_목장);
  EXPECT_FALSE(focusA->activeSelf());
  manager->RegistTrigger(kCharacter);
  manager->RegistTrigger(kCharacter);  // once in the list
  EXPECT_EQ(manager->RegisteredTriggers().size(), 1u);
  EXPECT_TRUE(a->enableTrigger() && b->enableTrigger());
  EXPECT_TRUE(focusA->activeSelf() && focusB->activeSelf());
  EXPECT_FALSE(other->enableTrigger());
  // Enabled while registered: starts at once.
  auto* late = Touch(kCharacter);
  EXPECT_TRUE(late->enableTrigger());

  // The click ends a, which unregisters the shared id through the manager, and that in turn ends b
  // and late.
  a->OnClick();
  EXPECT_FALSE(manager->IsAtivateTrigger(kCharacter));
  EXPECT_FALSE(a->enableTrigger() || b->enableTrigger() || late->enableTrigger());
  EXPECT_FALSE(focusA->activeSelf() || focusB->activeSelf());
  // One key for each of the three started objects, not one for the id.
  EXPECT_EQ(Keys("터치_하단바_캐릭터"), 3);

  // Unregistering an id whose objects all wait queues nothing.
  manager->RegistTrigger(TriggerEventId::터치_하단바_상점);
  // The id was registered but no object carries it, so there is nothing to end.
  manager->UnRegistTrigger(TriggerEventId::터치_하단바_상점);
  EXPECT_EQ(Keys("터치_하단바_상점"), 0);
}

TEST_F(TriggerTest, EndingAWaitingObjectStillEndsTheStartedOnes) {
  auto* manager = Manager();
  auto* started = Touch(kCharacter);
  manager->RegistTrigger(kCharacter);
  auto* waiting = Touch(TriggerEventId::터치_하단바_목장);
  waiting->triggerEventId = kCharacter;  // a new id starts nothing by itself
  EXPECT_FALSE(waiting->enableTrigger());
  // Ending goes by id: the waiting object unregisters the id it now holds, and that reaches the
  // started one.
  waiting->Untrigger();
  EXPECT_FALSE(started->enableTrigger());
  EXPECT_FALSE(manager->IsAtivateTrigger(kCharacter));
  // Two keys for the two objects holding the id, although only one of them had been started.
  EXPECT_EQ(Keys("터치_하단바_캐릭터"), 2);
}

TEST_F(TriggerTest, ADisabledStartedObjectKeepsItsFlagAndStartsAgainWhenEnabled) {
  auto* manager = Manager();
  Engine::GameObject* focus = nullptr;
  auto* touch = Touch(kCharacter, &focus);
  manager->RegistTrigger(kCharacter);
  // Disabling takes the object out of the manager's enabled list but doesn't end the trigger, so
  // its flag stays true.
  touch->gameObject()->SetActive(false);
  EXPECT_TRUE(touch->enableTrigger());
  EXPECT_TRUE(manager->EnabledObjects().empty());
  // Hidden on enable, shown again by the start.
  focus->SetActive(false);
  touch->gameObject()->SetActive(true);
  EXPECT_TRUE(focus->activeSelf());
  EXPECT_EQ(manager->EnabledObjects().size(), 1u);
  touch->gameObject()->SetActive(false);
  // The object is disabled while its id goes away. Its next enable finds the id unregistered, so
  // the focus is hidden and stays hidden.
  manager->UnRegistTrigger(kCharacter);
  touch->gameObject()->SetActive(true);
  EXPECT_FALSE(focus->activeSelf());
}

TEST_F(TriggerTest, WithoutAManagerATouchQueuesNoKeyButHidesTheFocus) {
  Engine::GameObject* focus = nullptr;
  auto* touch = Touch(kCharacter, &focus);
  // Started directly, since there is no manager to register the id with.
  touch->Trigger();
  EXPECT_TRUE(focus->activeSelf());
  touch->OnClick();
  EXPECT_FALSE(focus->activeSelf());
  // The flag is cleared on the way through the manager, so here it outlives the click even though
  // the focus is gone.
  EXPECT_TRUE(touch->enableTrigger());
  EXPECT_EQ(Keys("터치_하단바_캐릭터"), 0);
}

// The lobby's arrangement: a touch area inside the focus, over a control
// whose parent handles clicks too.
TEST_F(TriggerTest, ATouchPassesOnToTheControlBeneathOnly) {
  auto* manager = Manager();
  auto* panel = Engine::GameObject::CreateUI("Panel");
  auto* panelLog = panel->AddComponent<EventLog>();
  auto* control = Engine::GameObject::CreateUI("Control");
  control->transform()->SetParent(panel->transform(), false);
  control->AddComponent<Engine::Image>();
  auto* controlLog = control->AddComponent<EventLog>();
  Engine::GameObject* focus = nullptr;
  auto* touch = Touch(kCharacter, &focus);
  // Asks for the down and up events to be passed on as well as the click.
  touch->sendDownUpEvent = true;
  auto* area = Engine::GameObject::CreateUI("TouchArea");
  area->transform()->SetParent(focus->transform(), false);
  area->AddComponent<Engine::Image>();
  // The click takes the real route: injected input hits this area, its button raises onClick, and
  // that calls the trigger's OnClick.
  area->AddComponent<Engine::Button>()->onClick.AddListener([touch] { touch->OnClick(); });
  std::vector<std::string> order;
  // The handler looks at the control's log while it runs. An empty log means that the handler came
  // before the click was passed on.
  touch->customClickHandler = [&] { order.push_back(controlLog->events.empty() ? "handler first" : "handler late"); };

  manager->RegistTrigger(kCharacter);
  ASSERT_TRUE(focus->activeInHierarchy());
  // Press and release at the same point make a click once the next frame has processed them.
  Engine::Input::InjectPointerDown(Engine::Vector2{10.0f, 10.0f});
  Engine::Input::InjectPointerUp(Engine::Vector2{10.0f, 10.0f});
  Frames(1);
  EXPECT_FALSE(focus->activeSelf());
  EXPECT_EQ(Keys("터치_하단바_캐릭터"), 1);
  EXPECT_EQ(order, std::vector<std::string>{"handler first"});
  // The click is passed on first, then down and up. The panel's log stays empty, so the parent of
  // the control doesn't receive them too.
  EXPECT_EQ(controlLog->events, (std::vector<std::string>{"click", "down", "up"}));
  EXPECT_TRUE(panelLog->events.empty());

  // Nothing beneath: nothing is passed on.
  control->SetActive(false);
  // The first click ended the trigger and hid the focus, so it is started again before the second
  // one.
  touch->Trigger();
  touch->OnClick();
  EXPECT_EQ(controlLog->events.size(), 3u);
  EXPECT_TRUE(panelLog->events.empty());
}

TEST_F(TriggerTest, TheBinderShowsItsTargetEvenBeforeItWasEverActive) {
  auto* manager = Manager();
  auto* parent = Engine::GameObject::Create("Slot");
  // Under an inactive parent, the creation step of the components on the child is put off until
  // the parent is activated.
  parent->SetActive(false);
  auto* go = Engine::GameObject::CreateUI("Bound");
  go->transform()->SetParent(parent->transform(), false);
  auto* touch = go->AddComponent<Trigger::TriggerTouchButton>();
  auto* binder = go->AddComponent<Trigger::TriggerBinder>();
  // Assigned by hand, because the binder would otherwise look up its trigger object at creation,
  // which hasn't run yet.
  binder->triggerObject = touch;
  binder->SetEventId(kCharacter);
  // This comes before creation. Creation normally hides the target, so it has to notice that an
  // operation already ran and leave the object shown.
  binder->EnableTriggerObject();
  parent->SetActive(true);  // first activation: creation runs now
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_TRUE(binder->enableTrigger());

  // A new id on a shown object starts nothing until it is registered again.
  manager->RegistTrigger(TriggerEventId::터치_하단바_배틀);
  binder->SetEventId(TriggerEventId::터치_하단바_배틀);
  EXPECT_FALSE(touch->enableTrigger());
  // The id is already in the list. Registering it again adds no second entry but still starts the
  // objects that wait for it.
  manager->RegistTrigger(TriggerEventId::터치_하단바_배틀);
  EXPECT_TRUE(touch->enableTrigger());
}

TEST_F(TriggerTest, ATimelineTriggerAnswersItsSignalsAndEndsOnComplete) {
  auto* manager = Manager();
  auto* holder = Engine::GameObject::Create("Staging");
  holder->SetActive(false);
  auto* timeline = Engine::GameObject::Create("Timeline");
  auto* director = timeline->AddComponent<Engine::PlayableDirector>();
  // The director delivers these two markers as signals, and the trigger on the other object
  // answers them by name.
  director->playableAsset = Engine::TimelineAsset::FromJson(nlohmann::json::parse(R"({"duration": 2.0, "tracks": [
      {"type": "signal", "name": "Events", "markers": [{"time": 0.5, "signal": "NextJump"},
                                                     {"time": 1.0, "signal": "OnComplete"}]}]})"));
  auto* trigger = holder->AddComponent<Trigger::TriggerTimeline>();
  trigger->triggerEventId = TriggerEventId::연출_팀편성_팝업;
  trigger->timelineObject = timeline;
  trigger->triggerTimeline = director;
  // The timeline object must be assigned before this, because enabling the holder is what hides
  // it.
  holder->SetActive(true);
  EXPECT_FALSE(timeline->activeSelf());
  manager->RegistTrigger(TriggerEventId::연출_팀편성_팝업);
  EXPECT_TRUE(timeline->activeSelf());
  director->Play();
  // Moves the time by 0.6 s, past the marker at 0.5 and short of the one at 1.0. NextJump raises
  // the speed to 100, and it stays there until OnReachPosition sets it back to 1.
  director->Evaluate(0.6f);
  EXPECT_EQ(director->GetRootSpeed(), 100.0);
  trigger->OnReachPosition();
  EXPECT_EQ(director->GetRootSpeed(), 1.0);
  trigger->StopTimeline();
  EXPECT_EQ(director->GetRootSpeed(), 0.0);
  trigger->ResumeTimeline();
  // From 0.6 the time moves on to 1.1 and passes the marker at 1.0. OnComplete then hides the
  // timeline, unregisters the id and queues one key.
  director->Evaluate(0.5f);
  EXPECT_FALSE(timeline->activeSelf());
  EXPECT_FALSE(manager->IsAtivateTrigger(TriggerEventId::연출_팀편성_팝업));
  EXPECT_EQ(Keys("연출_팀편성_팝업"), 1);

  // Never started: OnComplete still hides, unregisters and queues.
  manager->RegistTrigger(TriggerEventId::연출_캐릭터_상세팝업);
  // The id was registered before this object carried it, so the assignment starts nothing and the
  // timeline has to be shown by hand.
  trigger->triggerEventId = TriggerEventId::연출_캐릭터_상세팝업;
  timeline->SetActive(true);
  trigger->OnComplete();
  EXPECT_FALSE(timeline->activeSelf());
  EXPECT_FALSE(manager->IsAtivateTrigger(TriggerEventId::연출_캐릭터_상세팝업));
  EXPECT_EQ(Keys("연출_캐릭터_상세팝업"), 1);
}

TEST_F(TriggerTest, AStateMachineEndsItsTriggerThroughCallOperation) {
  auto* manager = Manager();
  // The graph names its actions as text, so the type must be registered under this name before
  // Build looks it up.
  Engine::Fsm::FsmActionRegistry::Register<Idle>("TestsIdle");
  auto* holder = Engine::GameObject::Create("Tutorial");
  holder->SetActive(false);
  auto* machine = Engine::GameObject::Create("Machine");
  // The machine sits below the trigger that shows it, and its OnComplete operation has to reach
  // that trigger on the parent.
  machine->transform()->SetParent(holder->transform(), false);
  auto* trigger = holder->AddComponent<Trigger::TriggerFSM>();
  trigger->triggerEventId = TriggerEventId::연출_프롤로그전투_3매치;
  trigger->fsmParent = machine;
  holder->SetActive(true);
  EXPECT_FALSE(machine->activeSelf());
  manager->RegistTrigger(TriggerEventId::연출_프롤로그전투_3매치);
  EXPECT_TRUE(machine->activeInHierarchy());

  // Each state gives its name, its action, the action's arguments and its transitions. FINISHED
  // leads from Hold to Swap to Done to Idle, so OnComplete is reached only if StopBattle and
  // SwapBlock finish although no battle is running.
  Engine::Fsm::FsmGraphDef graph;
  graph.fileName = "test";
  graph.initial = "Hold";
  graph.states.push_back({"Hold", "CallOperation", {{"operation", "StopBattle"}}, {{"FINISHED", "Swap"}}});
  graph.states.push_back(
      {"Swap", "CallOperation", {{"operation", "SwapBlock"}, {"argument", "9,9,1,2"}}, {{"FINISHED", "Done"}}});
  graph.states.push_back({"Done", "CallOperation", {{"operation", "OnComplete"}}, {{"FINISHED", "Idle"}}});
  graph.states.push_back({"Idle", "TestsIdle", {}, {}});
  auto* runner = machine->AddComponent<Engine::Fsm::FsmRunner>();
  ASSERT_TRUE(runner->Build(graph));
  // Outside a battle the battle and board operations do nothing.
  runner->StartGraph();
  // By the end of this one frame the graph has passed through all three operations.
  Frames(1);
  EXPECT_FALSE(machine->activeSelf());
  EXPECT_FALSE(manager->IsAtivateTrigger(TriggerEventId::연출_프롤로그전투_3매치));
  EXPECT_EQ(Keys("연출_프롤로그전투_3매치"), 1);
}

TEST(TriggerStagingSwap, SplitsIntoFourTrimmedNumbers) {
  // The count of fields decides whether a text parses: three, five or an empty text give no value.
  // A field that isn't a number doesn't reject the text but reads as 0, so "a,2,1,x" becomes 0, 2,
  // 1, 0. 99999999999 doesn't fit in 32 bits and reads as 0 too.
  struct Case {
    const char* text;
    bool parsed;
    int x, y, toX, toY;
  };
  for (const Case& c :
       {Case{"1,2,1,3", true, 1, 2, 1, 3}, Case{" 1 , 2 ,1,3", true, 1, 2, 1, 3}, Case{"2,2,1,2", true, 2, 2, 1, 2},
        Case{"a,2,1,x", true, 0, 2, 1, 0}, Case{"1,2,3", false, 0, 0, 0, 0}, Case{"1,2,3,4,5", false, 0, 0, 0, 0},
        Case{"", false, 0, 0, 0, 0}, Case{"99999999999,1,1,1", true, 0, 1, 1, 1}}) {
    const auto swap = Trigger::TriggerStaging::ParseSwap(c.text);
    ASSERT_EQ(swap.has_value(), c.parsed) << c.text;
    // A rejected text has no numbers to compare.
    if (!swap) continue;
    EXPECT_EQ(swap->x, c.x) << c.text;
    EXPECT_EQ(swap->y, c.y) << c.text;
    EXPECT_EQ(swap->toX, c.toX) << c.text;
    EXPECT_EQ(swap->toY, c.toY) << c.text;
  }
}

TEST(TriggerStagingSwap, SwapsOnlyTwoBlocksOfTheMainBoard) {
  // This test has no fixture class, so it silences the log and resets the World itself at both
  // ends.
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  // Outside a battle there is no board: nothing happens.
  Trigger::TriggerStaging::SwapBlock("1,1,1,2");
  Trigger::TriggerStaging::StopBattle();
  Trigger::TriggerStaging::ResumeBattle();
  {
    // The inner scope destroys the board and its random source before the final World reset. The
    // fixed seed keeps any random choices repeatable.
    VantrelPuzzle::Puzzle::SeededRandom random{3};
    // Four columns and three rows, so x runs from 0 to 3 and y from 0 to 2.
    VantrelPuzzle::Puzzle::Testing::PuzzleFixture fixture(4, 3, &random);
    fixture.Load("R B Y G\nB Y R P\nY P G B");
    // Counts the blocks in the Swapping state over the whole board, so a swap of the wrong cells
    // would be noticed too. A cell without a block is skipped.
    auto swapping = [&] {
      int n = 0;
      for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
          if (auto* b = fixture.At(x, y); b && b->IsSettedState(VantrelPuzzle::Puzzle::BlockState::Swapping)) ++n;
      return n;
    };
    // In turn: a start off the board, a cell swapped with itself, too few numbers, a negative
    // column, and a target at column 4, one past the last.
    for (const char* nothing : {"9,9,1,2", "1,1,1,1", "1,2,3", "-1,0,0,0", "0,0,4,0"}) {
      Trigger::TriggerStaging::SwapBlock(nothing);
      EXPECT_EQ(swapping(), 0) << nothing;
    }
    // Spaces around the numbers are trimmed, so this swaps the blocks at (1, 1) and (1, 2), and
    // both enter the Swapping state.
    Trigger::TriggerStaging::SwapBlock(" 1 , 1 ,1,2");
    EXPECT_EQ(swapping(), 2);
    EXPECT_TRUE(fixture.At(1, 1)->IsSettedState(VantrelPuzzle::Puzzle::BlockState::Swapping));
    EXPECT_TRUE(fixture.At(1, 2)->IsSettedState(VantrelPuzzle::Puzzle::BlockState::Swapping));
    // Steps the board until it has settled, so the swap isn't left halfway when the fixture goes
    // away.
    EXPECT_TRUE(fixture.StepUntilRest());
  }
  Engine::World::Reset();
}

// Every kind hides its presented object when enabled, shows it from the start
// and hides it at the end, even with no manager to hand the end to.
TEST_F(TriggerTest, EachKindShowsItsPresentedObjectOnlyBetweenStartAndEnd) {
  // One row for each kind of trigger: how to build it around a presented object, and the call that
  // ends it in normal use. The casts in the end functions hold because each is given only objects
  // from the make function of its own row.
  struct Kind {
    const char* name;
    std::function<Trigger::TriggerObjectBase*(Engine::GameObject* holder, Engine::GameObject* presented)> make;
    std::function<void(Trigger::TriggerObjectBase*)> end;
  };
  const Kind kinds[] = {
      {"touch",
       [](Engine::GameObject* holder, Engine::GameObject* presented) {
         auto* t = holder->AddComponent<Trigger::TriggerTouchButton>();
         t->focusObject = presented;
         // Turned off so that ending this kind involves nothing but its own focus object.
         t->sendClickEventToUnderUI = false;
         return t;
       },
       [](Trigger::TriggerObjectBase* t) { static_cast<Trigger::TriggerTouchButton*>(t)->OnClick(); }},
      {"timeline",
       [](Engine::GameObject* holder, Engine::GameObject* presented) {
         auto* t = holder->AddComponent<Trigger::TriggerTimeline>();
         t->timelineObject = presented;
         return t;
       },
       [](Trigger::TriggerObjectBase* t) { static_cast<Trigger::TriggerTimeline*>(t)->OnEndTimline(); }},
      {"state machine",
       [](Engine::GameObject* holder, Engine::GameObject* presented) {
         auto* t = holder->AddComponent<Trigger::TriggerFSM>();
         t->fsmParent = presented;
         return t;
       },
       [](Trigger::TriggerObjectBase* t) { static_cast<Trigger::TriggerFSM*>(t)->OnComplete(); }},
  };
  for (const Kind& k : kinds) {
    auto* holder = Engine::GameObject::CreateUI(k.name);
    // Inactive while make fills in the fields, so that the first enable already sees the presented
    // object and can hide it.
    holder->SetActive(false);
    auto* presented = Engine::GameObject::CreateUI("Presented");
    Trigger::TriggerObjectBase* trigger = k.make(holder, presented);
    trigger->triggerEventId = kCharacter;
    holder->SetActive(true);
    EXPECT_FALSE(presented->activeSelf()) << k.name << ": hidden when enabled";
    trigger->Trigger();
    EXPECT_TRUE(presented->activeSelf()) << k.name << ": shown by the start";
    EXPECT_TRUE(trigger->enableTrigger()) << k.name;
    k.end(trigger);
    EXPECT_FALSE(presented->activeSelf()) << k.name << ": hidden at the end";
    // Shown by something else, it is hidden again on the next enable.
    presented->SetActive(true);
    // Off and on again repeats the enable step. The id isn't registered anywhere, so nothing
    // starts and the object stays hidden.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(presented->activeSelf()) << k.name << ": hidden on every enable";
    // A missing presented object is ignored.
    Trigger::TriggerObjectBase* bare = k.make(Engine::GameObject::CreateUI("Bare"), nullptr);
    bare->Trigger();
    k.end(bare);
  }
  // Every kind was started and ended, but with no manager none of the ends queued a key.
  EXPECT_EQ(Keys("터치_하단바_캐릭터"), 0);
}
