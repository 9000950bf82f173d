#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "data/ShopTable.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::GameItem {
class RewardInfoItemGrid;
}

namespace VantrelPuzzle::Shop {

class ShopProductInfo;

// The product purchase popup: one product's card, what it gives, and its
// purchase through the product's own purchase operation.
class UIShopProductInfo : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, UIShopProductInfo)
  ENGINE_COMPONENT(UIShopProductInfo)

  static constexpr const char* _InputLockKey = "UIShopProductInfo";

  // The layout: the card, the reward grid and the buttons bound
  // "ClickPurchase" (a disabled one explains itself) and "Close".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<ShopProductInfo> productInfo;
  Engine::Ref<GameItem::RewardInfoItemGrid> rewardInfo;

  // Locks input, opens the popup and fills it once shown.
  static void Show(const Data::CertifiedShopProductData& productData);
  void SetProductData(const Data::CertifiedShopProductData& shopData);
  void ClickPurchase();
  void ClickPurchaseDisable();

  // Merchandise ids shown, in order (for tests and the console).
  static std::vector<int32_t>& Shown() {
    static std::vector<int32_t> shown;
    return shown;
  }
  const std::optional<Data::CertifiedShopProductData>& productData() const { return _productData; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::optional<Data::CertifiedShopProductData> _productData;
};

}  // namespace VantrelPuzzle::Shop
