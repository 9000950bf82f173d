#pragma once

namespace Drovane {

class BasePool;

class BasePoolExtension {
 public:
  // Removes the pool through the pool manager, if the pool is live and (when
  // asked) a pool manager exists; never creates one during shutdown.
  static void ReleaseIfAssigned(BasePool* pool, bool checkPoolManagerAssigned = true);
};

}  // namespace Drovane
