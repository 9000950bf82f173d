/*
 * Holds suspended coroutines in a table of entries and resumes them when their waits are over.
 * Start and SuspendHandle add entries, SetWait records what an entry waits for, and RunPass walks
 * the start order and resumes those that Ready accepts. Waits on a routine or a task are passed
 * over there; WakeWaiters and ResumeWaitingOnTask end them. Resumed code can call back in here and
 * make the entries vector grow, so carry indices and copied values, not references, across a
 * resume or destroy. A slot number counts only with its matching generation.
 */
#include "engine/Scheduler.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/core/Log.h"

namespace Engine {
namespace Detail {
// Gives the file-local functions access to the owner's counter, which Scheduler's own members use
// directly.
struct RoutineCount {
  static uint32_t& Of(Component* c) { return c->routineCount_; }
};
}  // namespace Detail

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// Slots are reused. condition and canceledOut are borrowed pointers, so what they point to must
// outlive the wait.
struct Entry {
  std::coroutine_handle<> handle;
  uint32_t generation = 1;
  bool used = false;
  bool owned = false;  // a routine: owns its frame and has an owner
  bool running = false;
  bool stopRequested = false;
  bool hasWaiters = false;
  Component* owner = nullptr;
  WaitKind kind = WaitKind::None;
  double target = 0.0;
  int beginFrame = 0;
  uint64_t beginStamp = 0;
  const std::function<bool()>* condition = nullptr;
  CancellationToken token;
  bool* canceledOut = nullptr;
  uint32_t awaitSlot = kNone;
  uint32_t awaitGeneration = 0;
};

struct Slot {
  uint32_t index;
  uint32_t generation;
};

struct State {
  std::vector<Entry> entries;
  std::vector<uint32_t> free;
  // Walking this instead of entries keeps start order, since a reused slot can have a low index
  // and a late start.
  std::vector<Slot> order;  // start order; stale slots are skipped and compacted away
  uint64_t stamp = 0;
  size_t stale = 0;
  size_t used = 0;
};

State& S() {
  static State s;
  return s;
}

enum class Pass { Fixed, Routine, EndOfFrame };

uint32_t Alloc() {
  auto& s = S();
  uint32_t idx;
  if (!s.free.empty()) {
    idx = s.free.back();
    s.free.pop_back();
  } else {
    idx = static_cast<uint32_t>(s.entries.size());
    s.entries.emplace_back();
  }
  Entry& e = s.entries[idx];
  // The generation must survive the wipe, or handles to the slot's former user would match again.
  uint32_t gen = e.generation;
  e = Entry{};
  e.generation = gen;
  e.used = true;
  ++s.used;
  s.order.push_back({idx, gen});
  return idx;
}

// Raising the generation turns old handles stale: after slot 3 at generation 1 is freed, a
// Coroutine holding (3, 1) no longer matches. The slot's line in order stays until Compact.
void FreeEntry(uint32_t idx) {
  auto& s = S();
  Entry& e = s.entries[idx];
  e.used = false;
  ++e.generation;
  e.handle = {};
  e.token = {};
  e.condition = nullptr;
  e.canceledOut = nullptr;
  e.owner = nullptr;
  s.free.push_back(idx);
  ++s.stale;
  --s.used;
}

std::string OwnerText(Component* owner) {
  if (!owner) return "(no owner)";
  return owner->TypeFullName() + " on '" + owner->name() + "'";
}

void Resume(uint32_t idx);

void Finish(uint32_t idx, bool natural);

// After a natural end the waiters continue right here, in start order. After a stop they are only
// marked NextPass and continue when a routine pass next reaches them.
void WakeWaiters(uint32_t slot, uint32_t generation, bool natural) {
  auto& s = S();
  size_t n = s.order.size();
  for (size_t i = 0; i < n; ++i) {
    Slot o = s.order[i];
    Entry& e = s.entries[o.index];
    if (!e.used || e.generation != o.generation || e.running) continue;
    if (e.kind != WaitKind::Routine || e.awaitSlot != slot || e.awaitGeneration != generation) continue;
    if (natural) {
      Resume(o.index);
    } else {
      e.kind = WaitKind::NextPass;
    }
  }
}

void Finish(uint32_t idx, bool natural) {
  auto& s = S();
  Entry& e = s.entries[idx];
  std::coroutine_handle<> h = e.handle;
  Component* owner = e.owner;
  bool waiters = e.hasWaiters;
  uint32_t gen = e.generation;
  // Freed before the frame is destroyed, so a local's destructor that tries to stop this routine
  // finds it gone. If a destructor starts a routine that reuses the slot, the saved generation
  // still names the old one for WakeWaiters.
  FreeEntry(idx);
  if (owner && Detail::RoutineCount::Of(owner) > 0) --Detail::RoutineCount::Of(owner);
  // Locals of the routine are destroyed here; none of its remaining steps run.
  if (h) h.destroy();
  if (waiters) WakeWaiters(idx, gen, natural);
}

void Resume(uint32_t idx) {
  auto& s = S();
  Entry& e = s.entries[idx];
  if (!e.owned) {
    // A task's wait: the entry ends here, the task goes on by itself.
    std::coroutine_handle<> h = e.handle;
    // Freed first because the resumed task may wait again at once and need an entry, perhaps this
    // same slot.
    FreeEntry(idx);
    h.resume();
    return;
  }
  e.kind = WaitKind::None;
  e.running = true;
  std::coroutine_handle<> h = e.handle;
  h.resume();
  // Looked up again because the step may have started routines and moved the entries.
  Entry& after = s.entries[idx];
  after.running = false;
  // A routine stopped during its last step still counts as a natural end, since done() decides.
  if (h.done() || after.stopRequested) Finish(idx, h.done());
}

bool CheckCondition(Entry& e, bool wantTrue) {
  // A missing or empty condition ends the wait instead of holding it for good.
  if (!e.condition || !*e.condition) return true;
  try {
    return (*e.condition)() == wantTrue;
  } catch (const std::exception& ex) {
    Log::Error(std::string("routine: wait condition threw, ending the wait (") + OwnerText(e.owner) + "): " + ex.what());
  } catch (...) {
    Log::Error("routine: wait condition threw, ending the wait (" + OwnerText(e.owner) + ")");
  }
  return true;
}

// A fixed or end-of-frame wait begun during a pass carries that pass's stamp: begun in pass 8, 8 <
// 8 fails, so it waits for a later pass. Without this, a routine woken early by another one could
// run twice in one pass.
bool Ready(Entry& e, Pass pass, int frame, uint64_t passStamp) {
  switch (pass) {
    case Pass::Fixed:
      return e.kind == WaitKind::FixedUpdate && e.beginStamp < passStamp;
    case Pass::EndOfFrame:
      return e.kind == WaitKind::EndOfFrame && e.beginStamp < passStamp;
    case Pass::Routine:
      break;
  }
  if (e.kind == WaitKind::NextPass) return true;
  // Tested before the frame check, so a cancelled wait can end in the frame it began.
  if (e.token.IsCancellationRequested()) {
    if (e.canceledOut) *e.canceledOut = true;
    return true;
  }
  // Each wait below lasts into a later frame: zero seconds requested in frame 5 ends in frame 6 at
  // the earliest.
  if (e.beginFrame >= frame) return false;
  switch (e.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble() >= e.target;
    case WaitKind::SecondsRealtime: return Time::realtimeAsDouble() >= e.target;
    case WaitKind::Until: return CheckCondition(e, true);
    case WaitKind::While: return CheckCondition(e, false);
    default: return false;
  }
}

// Keeps the order of live slots. It shifts positions, so it must not run while a loop is walking
// order; RunPass calls it after its own loop.
void Compact() {
  auto& s = S();
  if (s.stale == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < s.order.size(); ++r) {
    Slot o = s.order[r];
    const Entry& e = s.entries[o.index];
    if (e.used && e.generation == o.generation) s.order[w++] = o;
  }
  s.order.resize(w);
  s.stale = 0;
}

void RunPass(Pass pass) {
  auto& s = S();
  uint64_t passStamp = ++s.stamp;
  int frame = Time::frameCount();
  // The count is fixed up front, so entries added during the pass are first looked at in a later
  // one.
  size_t n = s.order.size();
  for (size_t i = 0; i < n; ++i) {
    Slot o = s.order[i];
    Entry& e = s.entries[o.index];
    if (!e.used || e.generation != o.generation || e.running) continue;
    if (e.kind == WaitKind::None || e.kind == WaitKind::Routine || e.kind == WaitKind::Task) continue;
    if (!Ready(e, pass, frame, passStamp)) continue;
    Resume(o.index);
  }
  Compact();
}

void SetWait(Entry& e, const WaitRequest& request) {
  auto& s = S();
  e.kind = request.kind;
  e.beginFrame = Time::frameCount();
  e.beginStamp = s.stamp;
  e.condition = request.condition;
  e.token = request.token;
  e.awaitSlot = request.routineSlot;
  e.awaitGeneration = request.routineGeneration;
  // The target is absolute: 2.5 seconds requested at time 10 gives 12.5.
  if (request.kind == WaitKind::Seconds) e.target = Time::timeAsDouble() + request.seconds;
  if (request.kind == WaitKind::SecondsRealtime) e.target = Time::realtimeAsDouble() + request.seconds;
}

// The owned test keeps a task's wait from passing as a routine.
bool RoutineAlive(uint32_t slot, uint32_t generation) {
  auto& s = S();
  return slot < s.entries.size() && s.entries[slot].used && s.entries[slot].owned &&
         s.entries[slot].generation == generation;
}

}  // namespace

// The first step runs inside this call, so the returned handle may already be stale. From Release
// on, the entry is responsible for the frame.
Coroutine Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("routine: cannot start on an inactive object (" + OwnerText(owner) + ")");
    return {};
  }
  auto h = routine.Release();
  uint32_t idx = Alloc();
  Entry& e = S().entries[idx];
  e.handle = h;
  e.owned = true;
  e.owner = owner;
  ++owner->routineCount_;
  // Set before the first step, because the suspend functions find the entry through it.
  h.promise().entry = idx;
  // Built before Resume, which may free the entry and raise its generation.
  Coroutine c(idx, e.generation);
  Resume(idx);
  return c;
}

void Scheduler::Stop(const Coroutine& routine) {
  if (!RoutineAlive(routine.slot_, routine.generation_)) return;
  Entry& e = S().entries[routine.slot_];
  if (e.running) {
    // Stopped from inside its own step: the frame goes when the step suspends.
    e.stopRequested = true;
    return;
  }
  Finish(routine.slot_, false);
}

// A routine in the middle of its step is only flagged, so the owner's count can still be above
// zero on return.
void Scheduler::StopAllOwnedBy(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  auto& s = S();
  size_t n = s.order.size();
  for (size_t i = 0; i < n && owner->routineCount_ > 0; ++i) {
    Slot o = s.order[i];
    Entry& e = s.entries[o.index];
    if (!e.used || e.generation != o.generation || !e.owned || e.owner != owner) continue;
    Stop(Coroutine(o.index, o.generation));
  }
}

// True for a suspended routine as well, not just one inside a step.
bool Scheduler::IsRunning(const Coroutine& routine) { return RoutineAlive(routine.slot_, routine.generation_); }
size_t Scheduler::PendingCount() { return S().used; }

void Scheduler::RunFixedPass() { RunPass(Pass::Fixed); }
void Scheduler::RunRoutinePass() { RunPass(Pass::Routine); }
void Scheduler::RunEndOfFramePass() { RunPass(Pass::EndOfFrame); }

void Scheduler::Clear() {
  auto& s = S();
  // Destroying frames may start new waits (a dropped completion source cancels
  // its task, whose continuation runs on); a few rounds settle that.
  for (int round = 0; round < 8 && s.used > 0; ++round) {
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = s.entries[i];
      // A frame that is executing cannot be destroyed, so its entry stays and is reported below.
      if (!e.used || e.running) continue;
      std::coroutine_handle<> h = e.handle;
      Component* owner = e.owner;
      // Waiters are not woken. Values are copied and the entry freed first, as destroying the
      // frame may add entries.
      FreeEntry(static_cast<uint32_t>(i));
      if (owner) Detail::RoutineCount::Of(owner) = 0;
      if (h) h.destroy();
    }
  }
  if (s.used > 0) Log::Error("routine: waits still pending after reset");
  Compact();
}

Coroutine Scheduler::SetWaitingOnTask(RoutinePromise& promise) {
  Entry& e = S().entries[promise.entry];
  WaitRequest request;
  request.kind = WaitKind::Task;
  SetWait(e, request);
  return Coroutine(promise.entry, e.generation);
}

// Does nothing if the routine was stopped meanwhile, because the generation then differs.
void Scheduler::ResumeWaitingOnTask(uint32_t slot, uint32_t generation) {
  if (!RoutineAlive(slot, generation)) return;
  Entry& e = S().entries[slot];
  if (e.kind != WaitKind::Task || e.running) return;
  Resume(slot);
}

bool Scheduler::SuspendRoutine(RoutinePromise& promise, const WaitRequest& request) {
  Entry& e = S().entries[promise.entry];
  if (request.kind == WaitKind::Routine) {
    if (!RoutineAlive(request.routineSlot, request.routineGeneration)) return false;
    // Without this flag Finish would skip WakeWaiters, and no pass resumes a wait on a routine.
    S().entries[request.routineSlot].hasWaiters = true;
  }
  SetWait(e, request);
  return true;
}

// False means no entry was made and the caller has nothing to wait for.
bool Scheduler::SuspendHandle(std::coroutine_handle<> handle, const WaitRequest& request, bool* canceledOut) {
  if (request.token.IsCancellationRequested()) {
    if (canceledOut) *canceledOut = true;
    return false;
  }
  if (request.kind == WaitKind::Routine) {
    if (!RoutineAlive(request.routineSlot, request.routineGeneration)) return false;
    S().entries[request.routineSlot].hasWaiters = true;
  }
  uint32_t idx = Alloc();
  Entry& e = S().entries[idx];
  e.handle = handle;
  e.canceledOut = canceledOut;
  SetWait(e, request);
  return true;
}

// The exception is only logged. The coroutine then goes to its final suspend point, and Resume
// ends it like one that finished.
void Scheduler::ReportException(RoutinePromise& promise, std::exception_ptr error) {
  Component* owner = nullptr;
  auto& s = S();
  if (promise.entry < s.entries.size()) owner = s.entries[promise.entry].owner;
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  Log::Exception("routine: exception ends the routine of " + OwnerText(owner) + ": " + what);
}

bool Scheduler::StartNested(RoutinePromise& outer, Routine nested) {
  Component* owner = S().entries[outer.entry].owner;
  uint32_t outerSlot = outer.entry;
  Coroutine c = Start(owner, std::move(nested));
  if (!IsRunning(c)) return false;
  WaitRequest request;
  request.kind = WaitKind::Routine;
  request.routineSlot = c.slot_;
  request.routineGeneration = c.generation_;
  S().entries[c.slot_].hasWaiters = true;
  // The outer entry is indexed afresh, since Start may have moved the vector.
  SetWait(S().entries[outerSlot], request);
  return true;
}

bool Coroutine::IsRunning() const { return Scheduler::IsRunning(*this); }

void RoutinePromise::unhandled_exception() { Scheduler::ReportException(*this, std::current_exception()); }

// Returning false from await_suspend makes the outer routine go on at once.
bool Routine::NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> outer) {
  return Scheduler::StartNested(outer.promise(), std::move(routine));
}

namespace Detail {
bool SuspendRoutine(RoutinePromise& promise, const WaitRequest& request) { return Scheduler::SuspendRoutine(promise, request); }
bool SuspendHandle(std::coroutine_handle<> handle, const WaitRequest& request, bool* canceledOut) {
  return Scheduler::SuspendHandle(handle, request, canceledOut);
}
void ResumeRoutineWaitingOnTask(uint32_t slot, uint32_t generation) { Scheduler::ResumeWaitingOnTask(slot, generation); }
Coroutine MarkRoutineWaitingOnTask(RoutinePromise& promise) { return Scheduler::SetWaitingOnTask(promise); }
}  // namespace Detail

}  // namespace Engine
