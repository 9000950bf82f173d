#pragma once
#include <functional>
#include <string>

namespace VantrelPuzzle::Boot {

// Least form of the store purchase flow: no store is connected, so every
// product is unknown and the failure callback runs at once.
class IAPManager {
 public:
  static void PurchaseProduct(const std::string& productId, const std::function<void()>& successCallback,
                              const std::function<void()>& failCallback);
};

}  // namespace VantrelPuzzle::Boot
