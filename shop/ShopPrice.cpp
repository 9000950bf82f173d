/*
 * Shows the one cost view that fits a product's cost type and works out whether the product can be
 * bought. SetCost keeps a copy of the product, switches the views, lets the chosen one draw
 * itself, then derives the purchase state from the server mirror and passes it to the button.
 * PurchaseState returns the result of the last SetCost call.
 */
#include "shop/ShopPrice.h"

#include <set>

#include "data/ShopTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ui/DisableStateButton.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Shop {

using PellowBase::ShopCostType;

void ShopPrice::SetCost(const Data::CertifiedShopProductData& shopData) {
  _productData = shopData;
  // The enum value is the slot number. A value past the array, or an empty slot, gives a null
  // view, which hides every view and leads to the log line below.
  const auto index = static_cast<size_t>(shopData.CostType);
  ShopCostInfo* view = index < costViews.size() ? costViews[index].Get() : nullptr;
  for (auto& ref : costViews)
    if (ShopCostInfo* v = ref.Get()) v->gameObject()->SetActive(v == view);
  if (view) {
    view->SetCost(shopData);
  } else {
    // One line per cost type, not per card.
    static std::set<int> logged;
    if (logged.insert(static_cast<int>(shopData.CostType)).second)
      Engine::Log::Warningf("shop: no cost view for cost type {} (merchandise {}); its price is not shown",
                            static_cast<int>(shopData.CostType), shopData.MerchandiseId);
  }
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const int32_t bought = mirror ? mirror->GetShopBuyCount(shopData.MerchandiseId, shopData.BuyLimitResetType) : 0;
  // A BuyLimitCount of 0 means no limit. With a limit of 3 and 3 bought, the state is
  // LimitPurchaseCount even if the player is also short of currency, because this test comes
  // first.
  if (shopData.BuyLimitCount != 0 && bought >= shopData.BuyLimitCount) {
    _purchaseState = ShopProductPurchaseState::LimitPurchaseCount;
  } else if (shopData.CostType == ShopCostType::CostDia &&
             (mirror ? mirror->GetItemCountForDiamond(PellowBase::ItemType::CashDiamond) : 0) < shopData.CostValue) {
    _purchaseState = ShopProductPurchaseState::NotEnoughCost;
  } else if (shopData.CostType == ShopCostType::CostGold &&
             (mirror ? mirror->GetItemCount(PellowBase::ItemType::Gold) : 0) < shopData.CostValue) {
    _purchaseState = ShopProductPurchaseState::NotEnoughCost;
  } else {
    // Cost types other than gold and diamonds get here without a balance check, as does a balance
    // equal to the cost.
    _purchaseState = ShopProductPurchaseState::Available;
  }
  if (Drovane::DisableStateButton* button = purchaseButton.Get())
    button->SetDisableState(_purchaseState != ShopProductPurchaseState::Available);
}

void ShopPrice::RemapReferences(const Engine::CloneMap& map) {
  for (auto& ref : costViews) map.Remap(ref);
  map.Remap(purchaseButton);
}

}  // namespace VantrelPuzzle::Shop
