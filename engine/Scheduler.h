#pragma once
#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace Engine {

class Component;

// Runs routines and the engine waits of tasks. One entry per started routine
// (it owns the coroutine frame) or per suspended task wait (it only resumes).
// Entries are resumed in the order they were started; the passes are called by
// World at the points the frame order names.
class Scheduler {
 public:
  static Coroutine Start(Component* owner, Routine routine);
  static void Stop(const Coroutine& routine);
  static void StopAllOwnedBy(Component* owner);
  static bool IsRunning(const Coroutine& routine);
  // Routines and task waits currently held.
  static size_t PendingCount();

  // Passes, called by World.
  static void RunFixedPass();
  static void RunRoutinePass();
  static void RunEndOfFramePass();
  // Drops every entry without resuming it (coroutine frames are destroyed).
  static void Clear();

  // A task that a routine waits for has completed.
  static void ResumeWaitingOnTask(uint32_t slot, uint32_t generation);
  // Marks the routine as waiting for a task; returns its (slot, generation).
  static Coroutine SetWaitingOnTask(RoutinePromise& promise);

  static bool SuspendRoutine(RoutinePromise& promise, const WaitRequest& request);
  static bool SuspendHandle(std::coroutine_handle<> handle, const WaitRequest& request, bool* canceledOut);
  static void ReportException(RoutinePromise& promise, std::exception_ptr error);
  // Starts `nested` under the outer routine's owner; false when it already ended.
  static bool StartNested(RoutinePromise& outer, Routine nested);
};

}  // namespace Engine
