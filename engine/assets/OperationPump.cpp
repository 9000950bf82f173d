/*
 * Runs queued steps once per frame from one task over a static queue. Add queues a step and starts
 * Pump when none is running; Pump waits a frame, runs the batch, keeps the steps that returned
 * false and ends when the queue is empty.
 */
#include "engine/assets/OperationPump.h"

#include <exception>
#include <vector>

#include "engine/Task.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct State {
  std::vector<std::function<bool()>> steps;
  bool running = false;
};

State& S() {
  static State s;
  return s;
}

// Clears `running` however the pump's frame ends, a reset included.
struct RunningFlag {
  RunningFlag() { S().running = true; }
  ~RunningFlag() { S().running = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
};

bool RunStep(std::function<bool()>& step) {
  try {
    return step();
  } catch (const std::exception& ex) {
    Log::Exception(std::string("assets: a pending operation threw and was dropped: ") + ex.what());
  } catch (...) {
    Log::Exception("assets: a pending operation threw and was dropped");
  }
  // A step that threw counts as finished, or it would run again each frame.
  return true;
}

Task<void> Pump() {
  RunningFlag flag;
  while (!S().steps.empty()) {
    co_await NextFrame{};
    // Taken out first, because a step may call Add and growing the vector would invalidate the
    // loop's references.
    auto batch = std::move(S().steps);
    S().steps.clear();
    std::vector<std::function<bool()>> keep;
    for (auto& step : batch) {
      if (!RunStep(step)) keep.push_back(std::move(step));
    }
    // Steps added during this pass go after the ones still pending.
    auto added = std::move(S().steps);
    S().steps = std::move(keep);
    for (auto& step : added) S().steps.push_back(std::move(step));
  }
}

}  // namespace

void OperationPump::Add(std::function<bool()> step) {
  S().steps.push_back(std::move(step));
  if (!S().running) Pump().Forget();
}

size_t OperationPump::PendingCount() { return S().steps.size(); }

void OperationPump::Clear() { S().steps.clear(); }

}  // namespace Engine
