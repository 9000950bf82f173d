/*
 * Builds small state graphs from JSON text, runs them, and checks when transitions happen and
 * which graphs the loader refuses. A graph names its action classes by string, so they must be
 * registered before the text is parsed. The Run helper parses, puts a runner on a new object and
 * builds the graph; the test then calls StartGraph and steps frames. The test actions write what
 * they do into a shared call list, which the fixture clears before each of its tests.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "engine/fsm/FsmGraph.h"
#include "engine/fsm/FsmRunner.h"

using namespace Engine::Fsm;

namespace {

std::vector<std::string> gCalls;

// Fires `next` on entry when `fireOnEnter` is set, else after `waitFrames` updates.
class StepAction : public FsmAction {
 public:
  // The string is the key that the JSON uses: slots are matched under "transitions" and values
  // such as label under "members".
  FsmEvent next{this, "next"};
  FsmString label{this, "label"};
  void OnSetUp() override { gCalls.push_back("setup " + StateName()); }
  void OnEnter() override {
    gCalls.push_back("enter " + StateName());
    // Reset on entry, so a state that is entered again counts its updates from zero.
    frames = 0;
    // The entry fire depends on the label's text being "now", which a graph sets through its
    // members.
    if (label.Value() == "now") next.Fire();
  }
  void OnUpdate() override {
    // The first update only counts; the second one fires.
    if (++frames >= 2) next.Fire();
  }
  int frames = 0;
};

class EndAction : public FsmAction {
 public:
  void OnEnter() override { gCalls.push_back("enter " + StateName()); }
};

class TwoSlots : public FsmAction {
 public:
  FsmEvent success{this, "success"};
  FsmEvent fail{this, "fail"};
};

struct Registered {
  Registered() {
    FsmActionRegistry::Register<StepAction>("StepAction");
    FsmActionRegistry::Register<EndAction>("EndAction");
    FsmActionRegistry::Register<TwoSlots>("TwoSlots");
  }
};

class Fsm : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A function-local static, so the constructor runs at the first SetUp and not for every test.
    static Registered once;
    gCalls.clear();
  }
  FsmRunner* Run(const std::string& text) {
    auto r = FsmGraphLoader::Parse(text, "test.fsm.json");
    // The fatal ASSERT macros need a function returning void, so this helper uses EXPECT and
    // returns null on a bad graph. Callers must assert on the pointer before using it.
    EXPECT_TRUE(r.graph) << r.error;
    if (!r.graph) return nullptr;
    auto* runner = Engine::GameObject::Create("Fsm")->AddComponent<FsmRunner>();
    EXPECT_TRUE(runner->Build(*r.graph));
    return runner;
  }
};

}  // namespace

TEST_F(Fsm, SetUpOnceThenSlotsLeaveWhenTheHookReturns) {
  auto* runner = Run(R"({"initial": "A", "states": [
    {"name": "A", "action": "StepAction", "transitions": {"next": "B"}},
    {"name": "B", "action": "StepAction", "members": {"label": "now"}, "transitions": {"next": "C"}},
    {"name": "C", "action": "EndAction"}]})");
  ASSERT_NE(runner, nullptr);
  runner->StartGraph();
  // Every action is set up before the first state is entered. C is set up without a note, since
  // EndAction does not override OnSetUp.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"setup A", "setup B", "enter A"}));
  Frame(1);
  EXPECT_EQ(runner->CurrentState(), "A");
  Frame(1);
  // A fired in its update; B entered in the same frame and fired in its entry; C too.
  EXPECT_EQ(runner->CurrentState(), "C");
  // A needs two updates, so it fires in the second frame. B's label is "now", so it fires on entry
  // and C follows without another frame.
  EXPECT_EQ(runner->StateHistory(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(gCalls.back(), "enter C");
}

TEST_F(Fsm, AFireOutsideAHookLeavesAtOnceAndAStaleOneIsIgnored) {
  auto* runner = Run(R"({"initial": "A", "states": [
    {"name": "A", "action": "TwoSlots", "transitions": {"success": "B", "fail": "C"}},
    {"name": "B", "action": "EndAction"}, {"name": "C", "action": "EndAction"}]})");
  ASSERT_NE(runner, nullptr);
  runner->StartGraph();
  auto* a = runner->FindAction<TwoSlots>();
  // No hook is running here, so there is nothing to wait for and the state changes inside this
  // call.
  a->success.Fire();
  EXPECT_EQ(runner->CurrentState(), "B");
  // A is no longer the current state, so its other slot must not move the graph from B to C.
  a->fail.Fire();
  EXPECT_EQ(runner->CurrentState(), "B");
}

TEST_F(Fsm, ALoopWithoutWaitingIsStoppedAfterTheFrameLimit) {
  auto* runner = Run(R"({"initial": "A", "states": [
    {"name": "A", "action": "StepAction", "members": {"label": "now"}, "transitions": {"next": "B"}},
    {"name": "B", "action": "StepAction", "members": {"label": "now"}, "transitions": {"next": "A"}}]})");
  ASSERT_NE(runner, nullptr);
  runner->StartGraph();
  // Both states fire on entry, so StartGraph alone runs into the limit and no frame is needed.
  EXPECT_FALSE(runner->IsRunning());
  // The history also holds the initial state: with a limit of 64, that is A plus 64 transitions,
  // 65 entries.
  EXPECT_EQ(runner->StateHistory().size(), static_cast<size_t>(FsmRunner::MaxTransitionsPerFrame + 1));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("more than 64 transitions"), std::string::npos);
}

TEST_F(Fsm, DestroyingTheObjectStopsTheGraph) {
  auto* runner = Run(R"({"initial": "A", "states": [
    {"name": "A", "action": "StepAction", "transitions": {"next": "B"}}, {"name": "B", "action": "EndAction"}]})");
  ASSERT_NE(runner, nullptr);
  runner->StartGraph();
  // The destroy takes effect at the end of the next frame. A gets at most one update by then,
  // short of the two it needs to fire, so B must never be entered.
  Engine::Object::Destroy(runner->gameObject());
  Frame(4);
  EXPECT_EQ(gCalls.back(), "enter A");
}

TEST(FsmLoader, RefusesBadGraphsNamingFileAndReason) {
  // This test has no fixture and registers the actions itself, so it can run alone. When the whole
  // suite runs, the names are registered a second time, which Register has to accept.
  static Registered once;
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{", "malformed JSON"},
      {R"({"states": []})", "no initial state"},
      {R"({"initial": "A", "states": [{"name": "A", "action": "Nope"}]})", "unknown action Nope"},
      {R"({"initial": "A", "states": [{"name": "A", "action": "TwoSlots", "transitions": {"success": "A"}}]})",
       "slot fail is unbound"},
      {R"({"initial": "A", "states": [{"name": "A", "action": "TwoSlots",
          "transitions": {"success": "A", "fail": "Z"}}]})",
       "leads to unknown state Z"},
      {R"({"initial": "A", "states": [{"name": "A", "action": "EndAction", "transitions": {"x": "A"}}]})",
       "has no slot x"},
      {R"({"initial": "A", "states": [{"name": "A", "action": "EndAction", "members": {"label": "x"}}]})",
       "unknown member label"},
      {R"({"initial": "B", "states": [{"name": "A", "action": "EndAction"}]})", "initial state B is not a state"},
      {R"({"initial": "A", "states": [{"name": "A", "action": "EndAction"}, {"name": "A", "action": "EndAction"}]})",
       "duplicate state A"},
  };
  for (const auto& c : cases) {
    auto r = FsmGraphLoader::Parse(c.text, "g.fsm.json");
    EXPECT_FALSE(r.graph) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(r.error.rfind("g.fsm.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
  // The graph itself is valid; the text returned by the extra check is what refuses it and becomes
  // the reason after the file name.
  auto checked = FsmGraphLoader::Parse(R"({"initial": "A", "states": [{"name": "A", "action": "EndAction"}]})",
                                       "g.fsm.json", [](const FsmGraphDef&) { return std::optional<std::string>("order"); });
  EXPECT_EQ(checked.error, "g.fsm.json: order");
}
