#pragma once

namespace VantrelPuzzle::Data {
class CertifiedShopProductData;
}

namespace VantrelPuzzle::Shop {

// Least form of the product information window: logs the product it would show.
class UIShopProductInfo {
 public:
  static void Show(const Data::CertifiedShopProductData& productData);
};

}  // namespace VantrelPuzzle::Shop
