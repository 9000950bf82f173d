#include "framework/asset/AddressablesManager.h"

#include "engine/TemplateRegistry.h"
#include "engine/World.h"
#include "engine/core/Log.h"

namespace Drovane {

void AddressablesManager::LoadInstanceAsync(const std::string& addressName,
                                            std::function<void(Engine::GameObject*)> callback) {
  Engine::World::PostToMainThread([addressName, callback = std::move(callback)] {
    Engine::GameObject* go = Engine::GameObject::Instantiate(addressName);
    if (!go) {
      Engine::Log::Warning("asset: no template at address \"" + addressName + "\"; nothing instantiated");
      return;
    }
    if (callback) callback(go);
  });
}

}  // namespace Drovane
