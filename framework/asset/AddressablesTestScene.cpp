/*
 * Runs a detached coroutine that awaits each sample instance before it asks for the next.
 */
#include "framework/asset/AddressablesTestScene.h"

#include "framework/asset/AddressablesManager.h"

namespace Drovane {

void AddressablesTestScene::TestLoad() { _TestLoad().Forget(); }

Engine::Task<> AddressablesTestScene::_TestLoad() {
  for (const char* address : TestAddresses) {
    // Fetched again on each pass, since the manager may be destroyed during a wait.
    AddressablesManager* assets = AddressablesManager::Instance();
    if (!assets) co_return;
    Engine::Task<Engine::GameObject*> load = assets->LoadInstanceAsync(std::string(address));
    co_await load;
  }
}

}  // namespace Drovane
