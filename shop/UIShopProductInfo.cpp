#include "shop/UIShopProductInfo.h"

#include "data/ShopTable.h"
#include "engine/core/Log.h"
#include "framework/ui/UIInputLockManager.h"

namespace VantrelPuzzle::Shop {

void UIShopProductInfo::Show(const Data::CertifiedShopProductData& productData) {
  Drovane::UIInputLockManager::StartLock(_InputLockKey, -1.0f, true);
  Engine::Log::Info("ui: product info of merchandise " + std::to_string(productData.MerchandiseId) + " (stand-in)");
  Shown().push_back(productData.MerchandiseId);
  Drovane::UIInputLockManager::CancelLock(_InputLockKey);
}

}  // namespace VantrelPuzzle::Shop
