#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "PellowEnums.h"
#include "data/ShopTable.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "shop/ShopCostInfo.h"

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::Shop {

enum class ShopProductPurchaseState { Available = 0, NotEnoughCost = 1, LimitPurchaseCount = 2 };

// The price of a product: the cost view of its cost type, and whether the
// player may buy it now (limit first, then what the player holds). Its button,
// when it has one, takes its disabled state whenever the product cannot be bought.
class ShopPrice : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, ShopPrice)
  ENGINE_COMPONENT(ShopPrice)

  // By `ShopCostType` value (None, CostFree, CostGold, CostDia, CostCash, CostGachaTicket).
  std::array<Engine::Ref<ShopCostInfo>, 6> costViews;
  Engine::Ref<Drovane::DisableStateButton> purchaseButton;

  void SetCost(const Data::CertifiedShopProductData& shopData);
  ShopProductPurchaseState PurchaseState() const { return _purchaseState; }
  const std::optional<Data::CertifiedShopProductData>& productData() const { return _productData; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  ShopProductPurchaseState _purchaseState = ShopProductPurchaseState::Available;
  std::optional<Data::CertifiedShopProductData> _productData;
};

}  // namespace VantrelPuzzle::Shop
