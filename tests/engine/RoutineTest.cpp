/*
 * Runs coroutines on components one frame at a time and checks exactly when each step happens:
 * inside the start call, on a later frame, at the end of a wait, or never again once stopped.
 * Routines write their steps to a Trace owned by the test, which calls Frame to advance time and
 * then compares the list. Reference parameters stay references inside a suspended routine, so the
 * trace, flags and counters must outlive it. Several steps carry the frame number, which counts
 * from 1 for the first Frame of a test.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace Engine;

namespace {

// Being callable lets a routine record a step as t("name"). One trace is shared by reference among
// routines, so the list also shows how their steps interleave.
struct Trace {
  std::vector<std::string> steps;
  void operator()(std::string s) { steps.push_back(std::move(s)); }
};

// Sets a flag when the routine's locals are destroyed.
struct LocalGuard {
  // Not owned. It is written when the guard dies, so it must outlive the routine that holds the
  // guard.
  bool* flag;
  ~LocalGuard() { *flag = true; }
};

class Host : public Component {};

class Routines : public EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    // The override hides the base version, so the base set-up has to be called by hand, and before
    // the first object is created.
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};

// Steps(t, "x", 2) records x.begin, x.1 and x.2. The name is taken by value because it is read
// again after each wait, when the caller's string may be gone.
Routine Steps(Trace& t, std::string name, int frames) {
  t(name + ".begin");
  for (int i = 0; i < frames; ++i) {
    // Yielding nullptr suspends until the next frame's routine pass, so each turn of the loop
    // costs one frame.
    co_yield nullptr;
    t(name + "." + std::to_string(i + 1));
  }
}

class Starter : public Component {
 public:
  Trace* trace = nullptr;
  bool done = false;
  // Update runs every frame, so the done flag keeps the routine and the "after-start" step to a
  // single occurrence.
  void Update() override {
    if (done) return;
    done = true;
    // The call runs the routine's body up to its first co_yield before returning, which is why
    // "inner.begin" comes ahead of "after-start".
    StartCoroutine(Steps(*trace, "inner", 1));
    (*trace)("after-start");
  }
};

TEST_F(Routines, StartRunsToFirstWaitBeforeTheStartersNextStatement) {
  Trace t;
  GameObject::Create("s")->AddComponent<Starter>()->trace = &t;
  Frame();
  EXPECT_EQ(t.steps, (std::vector<std::string>{"inner.begin", "after-start"}));
  Frame();
  EXPECT_EQ(t.steps.back(), "inner.1");
}

Routine Guarded(Trace& t, bool* localsGone) {
  // The guard lives across both waits, so its flag turns true only when the routine's frame is
  // destroyed, whether by reaching the end or by being stopped.
  LocalGuard g{localsGone};
  t("start");
  co_yield nullptr;
  t("step-1");
  co_yield nullptr;
  t("step-2");
}

TEST_F(Routines, StoppedRoutineRunsNoMoreStepsAndDropsItsLocals) {
  struct Case {
    const char* how;
    // The lambdas in the table capture nothing and so convert to this plain pointer; all share one
    // signature although most ignore the handle.
    void (*stop)(Host*, Coroutine);
  };
  const Case cases[] = {
      {"deactivate", [](Host* h, Coroutine) { h->gameObject()->SetActive(false); }},
      {"stop handle", [](Host* h, Coroutine c) { h->StopCoroutine(c); }},
      {"stop all", [](Host* h, Coroutine) { h->StopAllCoroutines(); }},
      {"destroy owner", [](Host* h, Coroutine) { Object::DestroyImmediate(h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A stop may leave its host inactive or destroyed, so each case starts over with a new world
    // and its own host. The fixture's host must not be used after this.
    World::Reset();
    Host* h = GameObject::Create("host")->AddComponent<Host>();
    Trace t;
    bool localsGone = false;
    Coroutine r = h->StartCoroutine(Guarded(t, &localsGone));
    Frame();
    ASSERT_EQ(t.steps, (std::vector<std::string>{"start", "step-1"}));
    c.stop(h, r);
    // Checked before another frame runs: stopping destroys the locals at once. The handle may
    // still be asked afterwards, even when its owner was destroyed.
    EXPECT_TRUE(localsGone);
    EXPECT_FALSE(r.IsRunning());
    Frame(3);
    EXPECT_EQ(t.steps.size(), 2u);
  }
}

TEST_F(Routines, InactiveObjectCannotStartRoutines) {
  host->gameObject()->SetActive(false);
  Trace t;
  // Calling Steps only creates the routine; its body begins when StartCoroutine accepts it. On an
  // inactive object that never happens, so not even "x.begin" is recorded, and the returned handle
  // reports not running.
  Coroutine r = host->StartCoroutine(Steps(t, "x", 1));
  EXPECT_FALSE(r.IsRunning());
  EXPECT_TRUE(t.steps.empty());
}

Routine WaitScaled(Trace& t, float s) {
  co_await WaitForSeconds(s);
  t("scaled");
}
Routine WaitReal(Trace& t, float s) {
  co_await WaitForSecondsRealtime(s);
  t("real");
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  Trace t;
  Time::SetTimeScale(0.0f);
  host->StartCoroutine(WaitScaled(t, 1.0f));
  host->StartCoroutine(WaitReal(t, 1.0f));
  Frame(63);
  EXPECT_TRUE(t.steps.empty());
  Frame();  // 64/64 s of real time
  EXPECT_EQ(t.steps, (std::vector<std::string>{"real"}));
  // With the scale at 0 these frames add nothing to game time, so the scaled wait still has its
  // full second to go and needs the 64 frames run after the scale is restored.
  Frame(1000);
  EXPECT_EQ(t.steps.size(), 1u);
  Time::SetTimeScale(1.0f);
  Frame(64);
  EXPECT_EQ(t.steps.back(), "scaled");
}

TEST_F(Routines, ScaledWaitEndsOnTheFrameTheThresholdIsReached) {
  Trace t;
  // 1/64 has an exact binary form, so 16 frames sum to exactly 0.25 and the wait cannot slip to
  // frame 17 through rounding.
  host->StartCoroutine(WaitScaled(t, 0.25f));  // 16 frames of 1/64 s
  Frame(15);
  EXPECT_TRUE(t.steps.empty());
  Frame();
  EXPECT_EQ(t.steps.size(), 1u);
}

TEST_F(Routines, SameGameTimeResumesInStartOrder) {
  Trace t;
  // Static storage lets the lambda name the object without capturing it. The waits must keep their
  // due times elsewhere, since several routines await the same object together.
  static const WaitForSeconds shared(0.5f);  // one cached wait object serves both
  // Trace and name are passed as parameters because a coroutine copies those into its own frame,
  // while captures would stay in the lambda object.
  auto body = [](Trace& tr, std::string n) -> Routine {
    co_await shared;
    tr(n);
  };
  host->StartCoroutine(body(t, "first"));
  host->StartCoroutine(body(t, "second"));
  host->StartCoroutine(body(t, "third"));
  Frame(32);
  EXPECT_EQ(t.steps, (std::vector<std::string>{"first", "second", "third"}));
}

class NextFrameCaller : public Component {
 public:
  Trace* trace = nullptr;
  int frame = 0;
  void Update() override {
    ++frame;
    if (frame == 2) StartCoroutine(CallNextFrame());
  }
  Routine CallNextFrame() {
    // Read before the wait and kept in the routine's frame, so the recorded pair shows both the
    // starting and the resuming frame.
    int scheduledIn = Time::frameCount();
    // A wait of zero seconds still suspends, and the rest of frame 2 does not resume it.
    co_await WaitForSeconds(0.0f);
    (*trace)(std::to_string(scheduledIn) + "->" + std::to_string(Time::frameCount()));
  }
};

TEST_F(Routines, ZeroDelayScheduledInUpdateRunsInTheNextFrame) {
  Trace t;
  GameObject::Create("c")->AddComponent<NextFrameCaller>()->trace = &t;
  Frame(4);
  EXPECT_EQ(t.steps, (std::vector<std::string>{"2->3"}));
}

Routine Inner(Trace& t, int frames) {
  // With frames at 0 the loop never suspends, so the routine ends within the call that starts it.
  for (int i = 0; i < frames; ++i) co_yield nullptr;
  t("inner-end@" + std::to_string(Time::frameCount()));
}

TEST_F(Routines, OuterResumesInTheFrameTheInnerEnds) {
  Trace t;
  auto outer = [](Host* h, Trace& tr) -> Routine {
    // Inner starts between frames, resumes in frames 1 and 2 and ends in frame 2; the outer
    // routine goes on in that same frame instead of losing one.
    co_await h->StartCoroutine(Inner(tr, 2));
    tr("outer@" + std::to_string(Time::frameCount()));
    co_await Inner(tr, 0);  // nested, ends at once: no wait
    tr("outer-again@" + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(outer(host, t));
  Frame(3);
  EXPECT_EQ(t.steps, (std::vector<std::string>{"inner-end@2", "outer@2", "inner-end@2", "outer-again@2"}));
}

TEST_F(Routines, OuterWaitingOnStoppedInnerResumesAtTheNextRoutinePass) {
  Trace t;
  // A separate owner lets the inner routine be stopped without touching the host of the outer one.
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  Coroutine inner = other->StartCoroutine(Inner(t, 100));
  auto outer = [](Coroutine c, Trace& tr) -> Routine {
    co_await c;
    tr("outer@" + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(outer(inner, t));
  Frame();
  // Falls between frames 1 and 2. The stop only makes the waiting routine due, and the pass in
  // frame 2 resumes it.
  other->StopCoroutine(inner);
  EXPECT_TRUE(t.steps.empty()) << "not inside the stop call";
  Frame();
  EXPECT_EQ(t.steps, (std::vector<std::string>{"outer@2"}));
}

Routine Throws(Trace& t) {
  t("before");
  co_yield nullptr;
  // Thrown in frame 1, during the routine pass. The exception is caught there and logged with the
  // owner's name, so the other routine on the same host still gets all three of its steps.
  throw std::runtime_error("routine failed");
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
  Trace t;
  Coroutine bad = host->StartCoroutine(Throws(t));
  host->StartCoroutine(Steps(t, "good", 3));
  Frame(4);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_EQ(t.steps, (std::vector<std::string>{"before", "good.begin", "good.1", "good.2", "good.3"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("routine failed"), std::string::npos);
  EXPECT_NE(errors[0].find("'host'"), std::string::npos);
}

TEST_F(Routines, ConditionWaitsAreCheckedOncePerFrameFromTheNextFrame) {
  Trace t;
  int checks = 0;
  bool open = false;
  auto body = [](Trace& tr, int& n, bool& o) -> Routine {
    co_await WaitUntil([&] {
      ++n;
      return o;
    });
    tr("open");
  };
  host->StartCoroutine(body(t, checks, open));
  EXPECT_EQ(checks, 0);
  Frame(3);
  EXPECT_EQ(checks, 3);
  open = true;
  Frame();
  EXPECT_EQ(t.steps, (std::vector<std::string>{"open"}));
  Frame();
  // Three failed checks plus the one that succeeded; the condition is dropped once it has held.
  EXPECT_EQ(checks, 4);
}

TEST_F(Routines, EndOfFrameAndFixedWaits) {
  Trace t;
  Time::SetFixedDeltaTime(kFrame);
  auto body = [](Trace& tr) -> Routine {
    co_await WaitForEndOfFrame{};
    tr("eof@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    tr("eof@" + std::to_string(Time::frameCount()));
    // This wait starts at the end of frame 3, after that frame's fixed steps, so the earliest it
    // can end is frame 4. Likewise the second end-of-frame wait is not met by the end of frame 2
    // in which it began.
    co_await WaitForFixedUpdate{};
    tr("fixed@" + std::to_string(Time::frameCount()));
  };
  Frame();
  host->StartCoroutine(body(t));  // between frames 1 and 2
  Frame(3);
  EXPECT_EQ(t.steps, (std::vector<std::string>{"eof@2", "eof@3", "fixed@4"}));
}

// Hit effects and timers start the same routine body over and over: an ended
// routine's frame serves the next one, and a routine still running keeps its own.
Routine Remember(const void** frame, bool* ended) {
  // A local that lives across the co_yield is stored in the routine's frame, so its address tells
  // whether two runs were given the same memory.
  LocalGuard guard{ended};
  *frame = &guard;
  co_yield nullptr;
}

TEST_F(Routines, AnEndedRoutinesFrameServesTheNextOfItsSize) {
  const void* first = nullptr;
  const void* second = nullptr;
  const void* third = nullptr;
  bool ended1 = false, ended2 = false, ended3 = false;
  host->StartCoroutine(Remember(&first, &ended1));
  Frame(2);
  ASSERT_TRUE(ended1);
  host->StartCoroutine(Remember(&second, &ended2));
  // Only the addresses are compared. The object behind the first one is gone, so neither pointer
  // may be followed.
  EXPECT_EQ(second, first);
  host->StartCoroutine(Remember(&third, &ended3));
  EXPECT_NE(third, second) << "two running routines share no frame";
  Frame(2);
  EXPECT_TRUE(ended2);
  EXPECT_TRUE(ended3);
}

}  // namespace
