#include "shop/UIShopProductInfo.h"

#include "data/ShopTable.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Shop {

void UIShopProductInfo::Show(const Data::CertifiedShopProductData& productData) {
  Engine::Log::Info("ui: product info of merchandise " + std::to_string(productData.MerchandiseId));
}

}  // namespace VantrelPuzzle::Shop
