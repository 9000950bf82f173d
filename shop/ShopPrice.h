#pragma once
#include <array>
#include <cstdint>

#include "PellowEnums.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "shop/ShopCostInfo.h"

namespace VantrelPuzzle::Data {
class CertifiedShopProductData;
}

namespace VantrelPuzzle::Shop {

enum class ShopProductPurchaseState { Available = 0, NotEnoughCost = 1, LimitPurchaseCount = 2 };

// The price of a product: the cost view of its cost type, and whether the
// player may buy it now (limit first, then what the player holds).
class ShopPrice : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, ShopPrice)
  ENGINE_COMPONENT(ShopPrice)

  // By `ShopCostType` value (None, CostFree, CostGold, CostDia, CostCash, CostGachaTicket).
  std::array<Engine::Ref<ShopCostInfo>, 6> costViews;

  void SetCost(const Data::CertifiedShopProductData& shopData);
  ShopProductPurchaseState PurchaseState() const { return _purchaseState; }
  // False when the cost type has no view: nothing is shown and the product cannot be bought.
  bool HasCostView() const { return _hasCostView; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  ShopProductPurchaseState _purchaseState = ShopProductPurchaseState::Available;
  bool _hasCostView = false;
};

}  // namespace VantrelPuzzle::Shop
