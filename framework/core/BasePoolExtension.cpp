/*
 * Passes a pool to the pool manager for removal, skipping a null pool or one whose destruction is
 * already requested.
 */
#include "framework/core/BasePoolExtension.h"

#include "framework/core/PoolManager.h"

namespace Drovane {

void BasePoolExtension::ReleaseIfAssigned(BasePool* pool, bool checkPoolManagerAssigned) {
  if (!pool || pool->IsDestroyRequested()) return;
  if (checkPoolManagerAssigned && !PoolManager::IsAssigned()) return;
  if (PoolManager* manager = PoolManager::Instance()) manager->RemovePool(pool);
}

}  // namespace Drovane
