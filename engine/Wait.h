#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/CancellationToken.h"

namespace Engine {

struct RoutinePromise;

// What a suspended routine or task waits for. The pass that resumes each kind
// is listed in World.h (frame order).
enum class WaitKind : uint8_t {
  None,
  NextFrame,
  Seconds,          // scaled game time
  SecondsRealtime,  // unscaled real time
  EndOfFrame,
  FixedUpdate,
  Until,
  While,
  Routine,    // another routine's end
  Task,       // a task's completion (routines only)
  NextPass,   // resume at the next routine pass (the awaited routine was stopped)
};

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  const std::function<bool()>* condition = nullptr;
  CancellationToken token;
  uint32_t routineSlot = UINT32_MAX;
  uint32_t routineGeneration = 0;
};

inline WaitRequest MakeWait(WaitKind kind, double seconds = 0.0, const std::function<bool()>* condition = nullptr,
                         CancellationToken token = {}) {
  WaitRequest w;
  w.kind = kind;
  w.seconds = seconds;
  w.condition = condition;
  w.token = std::move(token);
  return w;
}

// Scheduler entry points the awaiters use; defined in Scheduler.cpp.
namespace Detail {
// False when the wait is already over (the caller goes on without suspending).
bool SuspendRoutine(RoutinePromise& promise, const WaitRequest& request);
bool SuspendHandle(std::coroutine_handle<> handle, const WaitRequest& request, bool* canceledOut);
}  // namespace Detail

// Awaiter shared by routines and tasks. In a task, a cancelled token ends the
// wait with OperationCanceled.
struct WaitAwaiter {
  WaitRequest request;
  bool canceled = false;

  bool await_ready() const noexcept { return false; }
  template <typename P>
  bool await_suspend(std::coroutine_handle<P> h) {
    if constexpr (std::is_same_v<P, RoutinePromise>) {
      return Detail::SuspendRoutine(h.promise(), request);
    } else {
      return Detail::SuspendHandle(h, request, &canceled);
    }
  }
  void await_resume() const {
    if (canceled) throw OperationCanceled();
  }
};

// co_await NextFrame{} (or co_yield nullptr in a routine).
struct NextFrame {
  CancellationToken token;
  WaitAwaiter operator co_await() const { return {MakeWait(WaitKind::NextFrame, 0, nullptr, token)}; }
};

// Scaled game time; never ends while the time scale is 0. Immutable, so a
// cached shared instance may be awaited by any number of routines.
struct WaitForSeconds {
  float seconds = 0.0f;
  CancellationToken token;
  explicit WaitForSeconds(float s, CancellationToken t = {}) : seconds(s), token(std::move(t)) {}
  WaitAwaiter operator co_await() const { return {MakeWait(WaitKind::Seconds, seconds, nullptr, token)}; }
};

struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  CancellationToken token;
  explicit WaitForSecondsRealtime(float s, CancellationToken t = {}) : seconds(s), token(std::move(t)) {}
  WaitAwaiter operator co_await() const {
    return {MakeWait(WaitKind::SecondsRealtime, seconds, nullptr, token)};
  }
};

struct WaitForEndOfFrame {
  WaitAwaiter operator co_await() const { return {MakeWait(WaitKind::EndOfFrame)}; }
};

struct WaitForFixedUpdate {
  WaitAwaiter operator co_await() const { return {MakeWait(WaitKind::FixedUpdate)}; }
};

// Checked once per frame, from the frame after the wait begins.
struct WaitUntil {
  std::function<bool()> condition;
  CancellationToken token;
  explicit WaitUntil(std::function<bool()> c, CancellationToken t = {}) : condition(std::move(c)), token(std::move(t)) {}
  WaitAwaiter operator co_await() const { return {MakeWait(WaitKind::Until, 0, &condition, token)}; }
};

struct WaitWhile {
  std::function<bool()> condition;
  CancellationToken token;
  explicit WaitWhile(std::function<bool()> c, CancellationToken t = {}) : condition(std::move(c)), token(std::move(t)) {}
  WaitAwaiter operator co_await() const { return {MakeWait(WaitKind::While, 0, &condition, token)}; }
};

}  // namespace Engine
