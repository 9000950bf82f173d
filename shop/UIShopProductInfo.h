#pragma once
#include <cstdint>
#include <vector>

namespace VantrelPuzzle::Data {
class CertifiedShopProductData;
}

namespace VantrelPuzzle::Shop {

// Least form of the product information window: it takes the window's input
// lock, records the product it would show and, having nothing to fill, gives
// the lock back at once as the full window does once its card is filled.
class UIShopProductInfo {
 public:
  static constexpr const char* _InputLockKey = "UIShopProductInfo";
  static void Show(const Data::CertifiedShopProductData& productData);
  // Merchandise ids shown, in order (for tests and the console).
  static std::vector<int32_t>& Shown() {
    static std::vector<int32_t> shown;
    return shown;
  }
};

}  // namespace VantrelPuzzle::Shop
