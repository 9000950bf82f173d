/*
 * Fires complete when the catalog update calls back, or at once without an asset manager; a
 * callback that comes after the entry token expired is dropped.
 */
#include "boot/UpdateAddressablesCatalog.h"

#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::Boot {

void UpdateAddressablesCatalog::OnEnter() {
  auto entry = EntryToken();
  auto* assets = Drovane::AddressablesManager::Instance();
  if (!assets) {
    complete.Fire();
    return;
  }
  assets->UpdateCatalog([this, entry] {
    if (!entry.expired()) complete.Fire();
  });
}

}  // namespace VantrelPuzzle::Boot
