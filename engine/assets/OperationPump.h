#pragma once
#include <functional>

namespace Engine {

// Steps the asset system's pending work once per frame, at the routine pass
// (World.h). A step returns true when its work is over. Steps added during a
// pass first run in the next one, so nothing completes inside its request.
// The pump is one task that runs while there is work and starts again with
// the next request (an engine reset drops it with every other wait).
class OperationPump {
 public:
  static void Add(std::function<bool()> step);
  static size_t PendingCount();
  static void Clear();
};

}  // namespace Engine
