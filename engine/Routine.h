#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Wait.h"

namespace Engine {

class Component;
class Routine;

// Handle to a started routine. Stays valid to ask IsRunning after the
// routine ends; never keeps the routine alive.
class Coroutine {
 public:
  Coroutine() = default;
  bool IsRunning() const;
  bool IsSet() const { return slot_ != UINT32_MAX; }
  bool operator==(const Coroutine&) const = default;

  // co_await handle: resumes in the same pass in which the routine ends. If
  // the routine is stopped instead, the waiter resumes at the next routine
  // pass of the frame order, as if it had ended.
  WaitAwaiter operator co_await() const {
    WaitRequest w = MakeWait(WaitKind::Routine);
    w.routineSlot = slot_;
    w.routineGeneration = generation_;
    return {w};
  }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  friend class Scheduler;
  Coroutine(uint32_t s, uint32_t g) : slot_(s), generation_(g) {}
  uint32_t slot_ = UINT32_MAX;
  uint32_t generation_ = 0;
};

struct RoutinePromise {
  uint32_t entry = UINT32_MAX;  // scheduler slot, set when started

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  // co_yield nullptr waits one frame; co_yield <wait> is co_await <wait>.
  WaitAwaiter yield_value(std::nullptr_t) { return {MakeWait(WaitKind::NextFrame)}; }
  template <typename W>
  auto yield_value(W&& wait) -> decltype(std::forward<W>(wait).operator co_await()) {
    return std::forward<W>(wait).operator co_await();
  }
  // co_yield / co_await a nested Routine runs it under the same owner.
  auto yield_value(Routine&& nested);

  // Frames are recycled per size (see RoutineFrames.cpp): effects and
  // flights start a routine every few frames.
  static void* operator new(std::size_t size);
  static void operator delete(void* frame, std::size_t size) noexcept;
};

// A routine body: a coroutine function returning Routine. It does nothing
// until a component starts it (Component::StartCoroutine).
class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Inside a routine: start this one under the same owner and wait for its end
  // (no wait at all when it ends in its first step).
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::NestedAwaiter {
  Routine routine;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<RoutinePromise> outer);
  void await_resume() const noexcept {}
};
inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

inline Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
inline auto RoutinePromise::yield_value(Routine&& nested) { return std::move(nested).operator co_await(); }

}  // namespace Engine
