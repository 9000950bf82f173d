#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/CancellationToken.h"
#include "engine/Routine.h"
#include "engine/Wait.h"

namespace Engine {

template <typename T>
class Task;
template <typename T>
class TaskCompletionSource;

namespace Detail {

// Logs a failure nobody looked at; cancellations are not failures.
void LogTaskFailure(const std::exception_ptr& error, const char* how);
// True on the thread that runs the frame loop.
bool OnMainThread();
// Runs `fn` on the main thread at the start of the next frame.
void PostToMainThread(std::function<void()> fn);
void ResumeRoutineWaitingOnTask(uint32_t slot, uint32_t generation);
Coroutine MarkRoutineWaitingOnTask(RoutinePromise& promise);

struct TaskStateBase {
  bool done = false;
  bool observed = false;
  bool forgotten = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  uint32_t routineSlot = UINT32_MAX;  // a routine waiting for this task
  uint32_t routineGeneration = 0;
  std::vector<std::function<void()>> callbacks;

  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  ~TaskStateBase() {
    if (done && error && !observed) LogTaskFailure(error, forgotten ? "fire-and-forget task" : "unobserved task");
  }

  bool IsCanceled() const {
    if (!error) return false;
    try {
      std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
      return true;
    } catch (...) {
      return false;
    }
  }

  // Continuations run here, on the main thread, in the completing call.
  void Complete() {
    done = true;
    if (forgotten && error) {
      observed = true;
      LogTaskFailure(error, "fire-and-forget task");
    }
    auto cont = std::exchange(continuation, {});
    uint32_t rs = std::exchange(routineSlot, UINT32_MAX);
    auto cbs = std::move(callbacks);
    callbacks.clear();
    if (cont) cont.resume();
    if (rs != UINT32_MAX) ResumeRoutineWaitingOnTask(rs, routineGeneration);
    for (auto& cb : cbs) cb();
  }

  // The frame that would complete this task is gone (engine reset): whoever
  // awaits it can never resume, so its frame goes too.
  void Abandon() {
    if (done) return;
    if (auto cont = std::exchange(continuation, {})) cont.destroy();
  }
};

template <typename T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <typename T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  TaskPromiseBase() = default;
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  ~TaskPromiseBase() {
    if (state && !state->done) state->Abandon();
  }

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
      // The frame goes first; the state outlives it for whoever holds the Task.
      auto s = std::move(h.promise().state);
      h.destroy();
      s->Complete();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  template <typename U>
  void return_value(U&& v) {
    this->state->value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() {}
};

}  // namespace Detail

// An awaitable result that starts at once and runs on the main thread
// (UniTask-like). Continuations run synchronously when the task completes.
// A task that nobody awaits runs on by itself; Forget() says so and logs its
// failure; a failure that nobody observed is logged when the last Task copy goes.
template <typename T = void>
class Task {
 public:
  using promise_type = Detail::TaskPromise<T>;
  using State = Detail::TaskState<T>;

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool valid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ && state_->done; }
  bool IsFaulted() const { return IsCompleted() && state_->error && !state_->IsCanceled(); }
  bool IsCanceled() const { return IsCompleted() && state_->IsCanceled(); }
  bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->error; }

  // Rethrows the failure; throws Engine::Error when not completed.
  decltype(auto) GetResult() const;

  void Forget() {
    if (!state_) return;
    state_->forgotten = true;
    if (state_->done && state_->error && !state_->observed) {
      state_->observed = true;
      Detail::LogTaskFailure(state_->error, "fire-and-forget task");
    }
  }
  // Runs once the task completes (at once when it has).
  void OnCompleted(std::function<void()> callback) {
    if (!state_ || state_->done) {
      callback();
      return;
    }
    state_->callbacks.push_back(std::move(callback));
  }

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return !state || state->done; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> h) {
      if constexpr (std::is_same_v<P, RoutinePromise>) {
        Coroutine me = Detail::MarkRoutineWaitingOnTask(h.promise());
        state->routineSlot = me.slot();
        state->routineGeneration = me.generation();
      } else {
        state->continuation = h;
      }
      return true;
    }
    T await_resume() {
      if (!state) {
        if constexpr (std::is_void_v<T>) {
          return;
        } else {
          throw std::logic_error("task: awaited an empty task");
        }
      }
      state->observed = true;
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

  // Waits in scaled game time (never ends at time scale 0).
  static Task<void> Delay(float seconds, CancellationToken token = {});
  static Task<void> DelayRealtime(float seconds, CancellationToken token = {});
  // The next frame's routine pass.
  static Task<void> NextFrame(CancellationToken token = {});
  static Task<void> Yield(CancellationToken token = {}) { return NextFrame(std::move(token)); }
  // Checked once per frame at the routine pass.
  static Task<void> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
  static Task<void> WaitWhile(std::function<bool()> condition, CancellationToken token = {});
  static Task<void> CompletedTask();
  static Task<void> FromException(std::exception_ptr error);
  static Task<void> FromCanceled();
  template <typename U>
  static Task<std::decay_t<U>> FromResult(U&& value);
  // Completes when all have; the first failure (in list order) is rethrown.
  static Task<void> WhenAll(std::vector<Task<void>> tasks);
  template <typename U>
  static Task<std::vector<U>> WhenAll(std::vector<Task<U>> tasks);

 private:
  std::shared_ptr<State> state_;
};

template <typename T>
decltype(auto) Task<T>::GetResult() const {
  if (!IsCompleted()) throw std::logic_error("task: result asked before completion");
  state_->observed = true;
  if (state_->error) std::rethrow_exception(state_->error);
  if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
}

namespace Detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(this->state); }
}  // namespace Detail

template <typename T>
Task<void> Task<T>::Delay(float seconds, CancellationToken token) {
  co_await Engine::WaitForSeconds(seconds, std::move(token));
}
template <typename T>
Task<void> Task<T>::DelayRealtime(float seconds, CancellationToken token) {
  co_await Engine::WaitForSecondsRealtime(seconds, std::move(token));
}
template <typename T>
Task<void> Task<T>::NextFrame(CancellationToken token) {
  // A named awaitable: GCC 12 releases a token moved into a temporary of the
  // co_await expression twice.
  Engine::NextFrame wait{std::move(token)};
  co_await wait;
}
template <typename T>
Task<void> Task<T>::WaitUntil(std::function<bool()> condition, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (condition()) co_return;
  co_await Engine::WaitUntil(std::move(condition), std::move(token));
}
template <typename T>
Task<void> Task<T>::WaitWhile(std::function<bool()> condition, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (!condition()) co_return;
  co_await Engine::WaitWhile(std::move(condition), std::move(token));
}
template <typename T>
Task<void> Task<T>::CompletedTask() {
  co_return;
}
template <typename T>
Task<void> Task<T>::FromException(std::exception_ptr error) {
  std::rethrow_exception(error);
  co_return;
}
template <typename T>
Task<void> Task<T>::FromCanceled() {
  throw OperationCanceled();
  co_return;
}
template <typename T>
template <typename U>
Task<std::decay_t<U>> Task<T>::FromResult(U&& value) {
  co_return std::forward<U>(value);
}
template <typename T>
Task<void> Task<T>::WhenAll(std::vector<Task<void>> tasks) {
  for (auto& t : tasks) co_await t;
}
template <typename T>
template <typename U>
Task<std::vector<U>> Task<T>::WhenAll(std::vector<Task<U>> tasks) {
  std::vector<U> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) results.push_back(co_await t);
  co_return results;
}

// Completes a task from a callback (network answers, asset loads). Completing
// off the main thread is posted to the next frame. When the last copy of a
// source goes before completing, the task is cancelled, so no waiter hangs.
template <typename T = void>
class TaskCompletionSource {
  using State = Detail::TaskState<T>;
  struct Guard {
    std::shared_ptr<State> state = std::make_shared<State>();
    ~Guard() {
      if (!state->done) {
        state->error = std::make_exception_ptr(OperationCanceled());
        state->observed = true;
        state->Complete();
      }
    }
  };

 public:
  TaskCompletionSource() : guard_(std::make_shared<Guard>()) {}

  Task<T> task() const { return Task<T>(guard_->state); }
  bool IsCompleted() const { return guard_->state->done; }

  template <typename U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(U value) {
    return Finish([v = std::move(value)](State& s) mutable { s.value.emplace(std::move(v)); });
  }
  template <typename U = T>
    requires std::is_void_v<U>
  bool TrySetResult() {
    return Finish([](State&) {});
  }
  bool TrySetException(std::exception_ptr error) {
    return Finish([e = std::move(error)](State& s) { s.error = e; });
  }
  bool TrySetCanceled() {
    return Finish([](State& s) { s.error = std::make_exception_ptr(OperationCanceled()); });
  }

 private:
  template <typename F>
  bool Finish(F&& set) {
    auto state = guard_->state;
    if (state->done) return false;
    if (!Detail::OnMainThread()) {
      auto keep = guard_;
      Detail::PostToMainThread([keep, state, fn = std::forward<F>(set)]() mutable {
        if (state->done) return;
        fn(*state);
        state->Complete();
      });
      return true;
    }
    set(*state);
    state->Complete();
    return true;
  }

  std::shared_ptr<Guard> guard_;
};

}  // namespace Engine
