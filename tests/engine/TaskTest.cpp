/*
 * Drives tasks with Frame and checks when they resume and how they end: with a result, cancelled
 * or failed. Calling a task function runs its body at once up to the first unfinished wait; later
 * a frame, a completion source or a cancellation token lets it go on. Handles can be copied and
 * all copies refer to one task, so a test can await a task in one place and inspect it in another.
 * A failure that nobody observes is logged to errors, while a cancellation is not.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/Time.h"

using namespace Engine;

namespace {

class Tasks : public EngineTest {};

Task<int> AddLater(int a, int b) {
  co_await Task<>::NextFrame();
  co_return a + b;
}

Task<std::string> Chain(std::vector<int>& frames) {
  // AddLater finishes in frame 1 and the awaiting task goes on within that frame, so the first
  // number pushed is 1.
  int x = co_await AddLater(1, 2);
  frames.push_back(Time::frameCount());
  // Counted from frame 1, where it is called: 0.5 s is 32 frames of 1/64 s, which ends the wait in
  // frame 33.
  co_await Task<>::Delay(0.5f);
  frames.push_back(Time::frameCount());
  co_return std::to_string(x);
}

TEST_F(Tasks, AwaitedTasksContinueOnTheFramesTheirWaitsEnd) {
  std::vector<int> frames;
  Task<std::string> t = Chain(frames);
  EXPECT_FALSE(t.IsCompleted());
  Frame();
  EXPECT_EQ(frames, (std::vector<int>{1}));
  Frame(31);
  EXPECT_FALSE(t.IsCompleted());
  Frame();
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(t.GetResult(), "3");
  EXPECT_EQ(frames, (std::vector<int>{1, 33}));
}

Task<> CancellableWait(CancellationToken token, bool& reachedEnd) {
  // On cancellation the await throws OperationCanceled, so the next line is skipped and the
  // exception, left uncaught, ends this task as cancelled.
  co_await Task<>::Delay(10.0f, token);
  reachedEnd = true;
}

TEST_F(Tasks, CancelledWaitEndsTheTaskWithCancellation) {
  CancellationTokenSource cts;
  bool reachedEnd = false;
  Task<> t = CancellableWait(cts.Token(), reachedEnd);
  bool sawCancel = false;
  auto outer = [](Task<> inner, bool& saw) -> Task<> {
    try {
      co_await inner;
    } catch (const OperationCanceled&) {
      saw = true;
    }
  };
  // Passing t copies the handle, not the task. The outer task catches the exception, so it
  // completes normally while t stays cancelled.
  Task<> o = outer(t, sawCancel);
  Frame(2);
  cts.Cancel();
  Frame();
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_FALSE(t.IsFaulted());
  EXPECT_FALSE(reachedEnd);
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(o.IsCompletedSuccessfully());
  EXPECT_TRUE(errors.empty()) << "a cancellation is not logged as a failure";
}

Task<> WaitFramesOn(CancellationToken token, int& frames) {
  for (int i = 0; i < 3; ++i) {
    co_await Task<>::NextFrame(token);
    co_await Task<>::Delay(0.0f, token);
    ++frames;
  }
}

// Each frame wait holds the live token it was given and lets go of it once:
// the source outlives the waits and still cancels.
TEST_F(Tasks, FrameWaitsOnALiveTokenLeaveItsSourceIntact) {
  CancellationTokenSource cts;
  int frames = 0;
  Task<> t = WaitFramesOn(cts.Token(), frames);
  // Three rounds of two waits fit into six frames even when the zero delay takes one of its own,
  // so eight leave room to spare.
  Frame(8);
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(frames, 3);
  bool ran = false;
  // Registered after every wait has let go of the token; the callback runs inside Cancel, with no
  // frame needed.
  cts.Token().Register([&] { ran = true; });
  cts.Cancel();
  EXPECT_TRUE(ran);
}

TEST_F(Tasks, AlreadyCancelledTokenEndsTheWaitAtOnce) {
  CancellationTokenSource cts;
  cts.Cancel();
  bool reachedEnd = false;
  Task<> t = CancellableWait(cts.Token(), reachedEnd);
  // No frame has run: the wait throws during the call itself, and the task comes back already
  // cancelled.
  EXPECT_TRUE(t.IsCanceled());
}

Task<> Fails() {
  co_await Task<>::NextFrame();
  throw std::runtime_error("task broke");
}

TEST_F(Tasks, ForgottenTaskFailureIsLogged) {
  // Forget gives up the handle, so nobody can observe the exception thrown in frame 1 and it is
  // logged in that frame.
  Fails().Forget();
  Frame();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("task broke"), std::string::npos);
}

TEST_F(Tasks, UnobservedFailureIsLoggedWhenTheLastHandleGoes) {
  {
    Task<> t = Fails();
    Frame();
    // Asking for the state does not count as observing the failure, so the error is still logged
    // when t leaves the block.
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_TRUE(errors.empty());
  }
  EXPECT_EQ(errors.size(), 1u);
}

class Host : public Component {};

TEST_F(Tasks, CompletionSourceResumesAWaitingRoutine) {
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  TaskCompletionSource<int> tcs;
  std::vector<int> got;
  auto body = [](Task<int> t, std::vector<int>& out) -> Routine {
    int v = co_await t;
    out.push_back(v);
  };
  Coroutine r = host->StartCoroutine(body(tcs.task(), got));
  Frame(3);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(r.IsRunning());
  // Setting the result resumes the waiting routine inside this call, so the value has arrived and
  // the routine has ended before another frame runs. The second attempt returns false and changes
  // nothing.
  EXPECT_TRUE(tcs.TrySetResult(7));
  EXPECT_FALSE(tcs.TrySetResult(8)) << "a source completes once";
  EXPECT_EQ(got, (std::vector<int>{7}));
  EXPECT_FALSE(r.IsRunning());
}

TEST_F(Tasks, DroppedCompletionSourceCancelsItsTask) {
  Task<int> t;
  {
    TaskCompletionSource<int> tcs;
    // The task outlives its source. A source destroyed without a result cancels the task, so
    // whoever waits on it is not left waiting forever.
    t = tcs.task();
  }
  EXPECT_TRUE(t.IsCanceled());
}

TEST_F(Tasks, WaitUntilChecksOncePerFrameAndHonoursCancellation) {
  int checks = 0;
  bool open = false;
  Task<> t = Task<>::WaitUntil([&] {
    ++checks;
    return open;
  });
  EXPECT_EQ(checks, 1) << "checked once at the call";
  Frame(2);
  // One check at the call and one in each of the two frames.
  EXPECT_EQ(checks, 3);
  open = true;
  Frame();
  EXPECT_TRUE(t.IsCompletedSuccessfully());

  CancellationTokenSource cts;
  Task<> never = Task<>::WaitUntil([] { return false; }, cts.Token());
  cts.Cancel();
  Frame();
  EXPECT_TRUE(never.IsCanceled());
}

TEST_F(Tasks, WhenAllCollectsResultsInListOrder) {
  std::vector<Task<int>> tasks;
  tasks.push_back(AddLater(1, 1));
  tasks.push_back(Task<>::FromResult(5));
  Task<std::vector<int>> all = Task<>::WhenAll(std::move(tasks));
  Frame();
  ASSERT_TRUE(all.IsCompletedSuccessfully());
  // The second task was complete from the start and the first ended in frame 1, yet the results
  // follow the list, not the order of completion.
  EXPECT_EQ(all.GetResult(), (std::vector<int>{2, 5}));
}

TEST_F(Tasks, ResetDestroysPendingTasksWithoutLeaks) {
  // Leak checking under the sanitizer build is the assertion here.
  auto waiting = AddLater(1, 2);
  // The lambda object dies at the end of this statement while its coroutine is still suspended.
  // That works only because it captures nothing: the task handle is a parameter, copied into the
  // coroutine's frame.
  auto chained = [](Task<int> t) -> Task<int> { co_return co_await t; }(waiting);
  TaskCompletionSource<> tcs;
  auto onSource = [](Task<> t) -> Task<> { co_await t; }(tcs.task());
  World::Reset();
  EXPECT_FALSE(waiting.IsCompleted());
}

}  // namespace
