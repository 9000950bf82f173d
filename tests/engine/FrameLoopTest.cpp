/*
 * Checks the order in which the world calls component hooks, coroutines and draw hooks, and what
 * happens when objects are created, disabled, destroyed or throw in the middle of a frame. Small
 * components write their hook calls through Note into the log of the FrameLoop fixture, or just
 * count them. The tests step whole frames and compare the log, the counters and the errors
 * gathered by the base fixture. Object creation order matters, since many expected results depend
 * on which component runs first.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace Engine;

namespace {

// Points at the running test's log and is null between tests, when Note drops its text.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
  if (gLog) gLog->push_back(s);
}

class Recorder : public Component {
 public:
  explicit Recorder(std::string t = "r") : tagText(std::move(t)) {}
  std::string tagText;
  void Awake() override { Note(tagText + ".Awake"); }
  void OnEnable() override { Note(tagText + ".OnEnable"); }
  void Start() override {
    Note(tagText + ".Start");
    // The routine runs up to its first yield inside this call, so its first note comes right after
    // Start and before the first Update.
    StartCoroutine(Body());
  }
  void Update() override { Note(tagText + ".Update"); }
  void LateUpdate() override { Note(tagText + ".LateUpdate"); }
  void OnDisable() override { Note(tagText + ".OnDisable"); }
  void OnDestroy() override { Note(tagText + ".OnDestroy"); }

  Routine Body() {
    Note(tagText + ".routine-first-step");
    // Resumes in the next frame, after Update and before LateUpdate.
    co_yield nullptr;
    Note(tagText + ".routine-next-frame");
    co_await WaitForEndOfFrame{};
    Note(tagText + ".end-of-frame");
    // This destroy is deferred, so OnDisable and OnDestroy are noted after the end-of-frame note
    // and not in the middle of the routine.
    Destroy(gameObject());
  }
};

class FrameLoop : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog = &log;
  }
  void TearDown() override {
    // The world is reset while gLog still points at the log, so hooks that run during the reset
    // have a live place to write.
    EngineTest::TearDown();
    gLog = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(FrameLoop, PhasesRunInTheDocumentedOrder) {
  World::AddDrawHook([] { Note("draw"); });
  GameObject* go = GameObject::Create("a");
  // The Ref can be tested after the object is gone, when the raw pointer must no longer be used.
  Ref<GameObject> ref(go);
  go->AddComponent<Recorder>();
  Note("-- frame 1");
  Frame();
  Note("-- frame 2");
  Frame();
  EXPECT_FALSE(ref) << "deferred destroy runs at the end of frame 2";
  std::vector<std::string> expected = {
      "r.Awake", "r.OnEnable", "-- frame 1", "r.Start", "r.routine-first-step", "r.Update", "r.LateUpdate", "draw",
      "-- frame 2", "r.Update", "r.routine-next-frame", "r.LateUpdate", "draw", "r.end-of-frame",
      "r.OnDisable", "r.OnDestroy"};
  EXPECT_EQ(log, expected);
}

class Spawner : public Component {
 public:
  int updates = 0;
  Ref<GameObject> spawned;
  void Update() override {
    // Only the first update spawns a child; later ones just raise the count.
    if (updates++ == 0) {
      (spawned = GameObject::Create("child"))->AddComponent<Recorder>("c");
    }
  }
};

TEST_F(FrameLoop, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Frame();
  // Awake and OnEnable run inside AddComponent, while Start and Update wait for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  log.clear();
  Frame();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "c.Start");
  // Index 1 is the first step of the routine that Start launches, so Update comes third.
  EXPECT_EQ(log[2], "c.Update");
}

class Counter : public Component {
 public:
  int updates = 0;
  std::vector<Ref<Component>> victims;
  void Update() override {
    ++updates;
    for (auto& v : victims) DestroyImmediate(v.Get());
    // Emptying the list makes the destruction a one-time act; the second frame only counts.
    victims.clear();
  }
};

TEST_F(FrameLoop, DestroyingDuringUpdateSkipsOnlyTheDestroyed) {
  // Five counters; the middle one destroys one before it and one after it.
  GameObject* go = GameObject::Create("counters");
  std::vector<Counter*> c;
  for (int i = 0; i < 5; ++i) c.push_back(go->AddComponent<Counter>());
  // Refs are needed for the two victims, because c[1] and c[3] dangle after the first frame. c[2]
  // destroys others but survives, so its raw pointer stays usable.
  Ref<Counter> keep0(c[0]), keep1(c[1]), keep3(c[3]), keep4(c[4]);
  c[2]->victims = {Ref<Component>(c[1]), Ref<Component>(c[3])};
  Frame();
  EXPECT_FALSE(keep1);
  EXPECT_FALSE(keep3);
  EXPECT_EQ(keep0->updates, 1);
  EXPECT_EQ(c[2]->updates, 1);
  EXPECT_EQ(keep4->updates, 1);
  Frame();
  EXPECT_EQ(keep0->updates, 2);
  EXPECT_EQ(keep4->updates, 2);
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(FrameLoop, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  GameObject* go = GameObject::Create("bad");
  go->AddComponent<Thrower>();
  auto* after = go->AddComponent<Counter>();
  Frame();
  // The counter sits after the thrower on the same object, so it runs only if the exception is
  // caught per component and not around the whole list.
  EXPECT_EQ(after->updates, 1);
  ASSERT_EQ(errors.size(), 1u);
  // The message must name the hook, the object and the exception text, so that a log line alone is
  // enough to find the culprit.
  EXPECT_NE(errors[0].find("Update"), std::string::npos);
  EXPECT_NE(errors[0].find("'bad'"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

class Fixed : public Component {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST_F(FrameLoop, FixedStepsFollowScaledTime) {
  Time::SetFixedDeltaTime(1.0f / 32.0f);
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  Frame();   // 1/64 s: no step yet; Start runs
  Frame(3);  // 4/64 s in all: steps in frames 2 and 4
  EXPECT_EQ(f->steps, 2);
  Time::SetTimeScale(0.5f);
  Frame(4);  // 2/64 s more of scaled time
  // Four frames at half speed add 2/64 s, so the total goes from 4/64 to 6/64 s. That is one more
  // step of 2/64 s, and 2 + 1 = 3.
  EXPECT_EQ(f->steps, 3);
  Time::SetTimeScale(0.0f);
  Frame(10);
  EXPECT_EQ(f->steps, 3);
}

TEST_F(FrameLoop, InvalidClockSettingsAreRefused) {
  Time::SetTimeScale(-1.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Time::SetFixedDeltaTime(0.0f);
  EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
  World::Step(-1.0f);
  EXPECT_EQ(Time::time(), 0.0f);
  // One error for each refused call: the time scale, the fixed step and the negative frame.
  EXPECT_EQ(errors.size(), 3u);
}

}  // namespace

namespace {

// Hooks defined at different depths of the class tree.
class NoHooks : public Component {};
class UpdatesTwoDown : public NoHooks {
 public:
  void Update() override { Note("two-down.Update"); }
};
// Has no hook of its own and takes Update from its parent, yet it must still be listed for Update.
class UpdatesThreeDown : public UpdatesTwoDown {
 public:
  ENGINE_COMPONENT(UpdatesThreeDown)
};
template <typename Base>
class WithLateUpdate : public Base {
 public:
  void LateUpdate() override { Note("template.LateUpdate"); }
};
class PrivateFixed : public Component {
  // Private here, so outside code cannot name this override, but a virtual call through the base
  // class still reaches it.
  void FixedUpdate() override { Note("private.FixedUpdate"); }
};

TEST_F(FrameLoop, OnlyComponentsWhoseClassDefinesAHookAreInItsList) {
  // With the fixed step equal to the frame length, each frame runs exactly one FixedUpdate.
  Time::SetFixedDeltaTime(1.0f / 64.0f);
  GameObject* go = GameObject::Create("hooks");
  for (int i = 0; i < 5; ++i) go->AddComponent<NoHooks>();
  go->AddComponent<UpdatesThreeDown>();
  go->AddComponent<WithLateUpdate<NoHooks>>();
  go->AddComponent<PrivateFixed>();
  // The sizes are read before any frame has run, so a component must join its lists when it is
  // added. The five NoHooks components add nothing.
  EXPECT_EQ(World::HookListSize(FrameHook::Update), 1u);
  EXPECT_EQ(World::HookListSize(FrameHook::LateUpdate), 1u);
  EXPECT_EQ(World::HookListSize(FrameHook::FixedUpdate), 1u);
  Frame();  // Start
  log.clear();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"private.FixedUpdate", "two-down.Update", "template.LateUpdate"}));
  // A copy defines what its original defines.
  GameObject* one = GameObject::Create("one");
  one->AddComponent<UpdatesThreeDown>();
  GameObject::Instantiate(one);
  // The component from the first object, the one on "one" and the one on its copy make three.
  EXPECT_EQ(World::HookListSize(FrameHook::Update), 3u);
  EXPECT_EQ(World::HookListSize(FrameHook::LateUpdate), 1u);
  log.clear();
  Frame(2);
  // Three components over two frames give 6 updates; the single LateUpdate component gives 2.
  EXPECT_EQ(std::count(log.begin(), log.end(), "two-down.Update"), 6);
  EXPECT_EQ(std::count(log.begin(), log.end(), "template.LateUpdate"), 2);
}

// Disables or destroys its targets from its hooks, by name of the hook.
class Switcher : public Component {
 public:
  std::string tagText;
  Ref<Component> disableInUpdate, enableInLate, destroyInLate;
  void Update() override {
    Note(tagText + ".Update");
    // An unset target yields null, so each switch acts only when a test has filled it in.
    if (Component* c = disableInUpdate.Get()) c->SetEnabled(false);
  }
  void LateUpdate() override {
    Note(tagText + ".LateUpdate");
    if (Component* c = enableInLate.Get()) c->SetEnabled(true);
    if (Component* c = destroyInLate.Get()) DestroyImmediate(c);
  }
};

TEST_F(FrameLoop, EnableDisableAndDestroyWithinAFrameAreSeenByTheLaterHooks) {
  GameObject* go = GameObject::Create("switches");
  auto add = [&](const char* t) {
    auto* s = go->AddComponent<Switcher>();
    s->tagText = t;
    return s;
  };
  Switcher* a = add("a");
  Switcher* b = add("b");
  Switcher* c = add("c");
  Frame();
  log.clear();
  // a disables b in Update (b's Update is skipped) and brings it back in LateUpdate
  // (b's LateUpdate runs); then b destroys c, whose LateUpdate is skipped.
  a->disableInUpdate = b;
  a->enableInLate = b;
  b->destroyInLate = c;
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate"}));
  log.clear();
  // Without this, a would disable b again before b's turn, and b.Update would be missing from the
  // log below.
  a->disableInUpdate = a->enableInLate = nullptr;
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

}  // namespace

namespace {

class FocusListener : public Component {
 public:
  std::vector<bool> heard;
  bool throws = false;
  Ref<GameObject> destroyOnFocus;
  void OnApplicationFocus(bool hasFocus) override {
    // Recorded before the destroy and the throw, so even a call that ends in an exception leaves
    // its mark.
    heard.push_back(hasFocus);
    if (GameObject* go = destroyOnFocus.Get()) Object::DestroyImmediate(go);
    if (throws) throw std::runtime_error("focus failed");
  }
};

TEST_F(FrameLoop, FocusChangesReachEveryEnabledComponentOfAnActiveObjectOnce) {
  // Created ahead of the others, so its exception comes before Told's turn and would cut the
  // delivery short if it were not caught.
  auto* thrower = GameObject::Create("Thrower")->AddComponent<FocusListener>();
  thrower->throws = true;
  auto* told = GameObject::Create("Told")->AddComponent<FocusListener>();
  auto* disabled = GameObject::Create("Disabled")->AddComponent<FocusListener>();
  disabled->SetEnabled(false);
  auto* inactive = GameObject::Create("Inactive")->AddComponent<FocusListener>();
  inactive->gameObject()->SetActive(false);

  EXPECT_TRUE(World::IsApplicationFocused());
  World::SetApplicationFocused(true);  // no change: nobody is told
  EXPECT_TRUE(told->heard.empty());

  World::SetApplicationFocused(false);
  World::SetApplicationFocused(false);
  World::SetApplicationFocused(true);
  // Three calls make only two changes, because the second false repeats the current value.
  EXPECT_EQ(told->heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(thrower->heard, told->heard) << "a throwing component still hears every change";
  EXPECT_EQ(errors.size(), 2u) << "each throw is logged";
  EXPECT_TRUE(disabled->heard.empty());
  EXPECT_TRUE(inactive->heard.empty());

  // A component destroyed by an earlier one during delivery is not told.
  World::Reset();
  EXPECT_TRUE(World::IsApplicationFocused()) << "a reset world is focused";
  auto* first = GameObject::Create("First")->AddComponent<FocusListener>();
  auto* second = GameObject::Create("Second")->AddComponent<FocusListener>();
  Ref<FocusListener> secondRef(second);
  first->destroyOnFocus = Ref<GameObject>(second->gameObject());
  World::SetApplicationFocused(false);
  EXPECT_EQ(first->heard, (std::vector<bool>{false}));
  EXPECT_TRUE(secondRef.IsNullOrDestroyed());
}

}  // namespace
