#include "boot/IAPManager.h"

#include "engine/core/Log.h"

namespace VantrelPuzzle::Boot {

void IAPManager::PurchaseProduct(const std::string& productId, const std::function<void()>&,
                                 const std::function<void()>& failCallback) {
  Engine::Log::Warning("iap: no store connected; product " + productId + " not bought");
  if (failCallback) failCallback();
}

}  // namespace VantrelPuzzle::Boot
