/*
 * Loads ranch instances through a replacement loader when one is set, otherwise through the asset
 * manager; with neither, the returned task faults.
 */
#include "ranch/world/RanchAssets.h"

#include "engine/core/Error.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::Ranch {

namespace {
Engine::Task<Engine::GameObject*> NoAssets(std::string address) {
  throw Engine::Error("ranch: no asset manager for " + address);
  // Never reached, but it makes this a coroutine, so the throw faults the task instead of escaping
  // from LoadInstance.
  co_return nullptr;
}
RanchAssets::Loader& Override() {
  static RanchAssets::Loader loader;
  return loader;
}
}  // namespace

Engine::Task<Engine::GameObject*> RanchAssets::LoadInstance(const std::string& address) {
  if (Override()) return Override()(address);
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) return NoAssets(address);
  return assets->LoadInstanceAsync(address);
}

void RanchAssets::SetLoader(Loader loader) { Override() = std::move(loader); }

}  // namespace VantrelPuzzle::Ranch
