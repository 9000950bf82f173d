#include "boot/WaitCachingComplete.h"

#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::Boot {

// The engine's bundle cache is ready as soon as the asset manager exists.
void WaitCachingComplete::OnUpdate() {
  if (Drovane::AddressablesManager::IsAssigned()) complete.Fire();
}

}  // namespace VantrelPuzzle::Boot
