/*
 * Shows one product in a popup and starts its purchase. Show locks input and asks the window
 * manager for the popup; once that exists, SetProductData keeps a copy of the product, fills the
 * card and the reward grid, and releases the lock. The buy button leads to ClickPurchase or
 * ClickPurchaseDisable depending on its look.
 */
#include "shop/UIShopProductInfo.h"

#include "data/DataTable.h"
#include "data/PassTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardInfoItemGrid.h"
#include "shop/ShopProductInfo.h"

namespace VantrelPuzzle::Shop {

Drovane::BaseUI* UIShopProductInfo::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIShopProductInfo>();
  Engine::Ref<UIShopProductInfo> self(ui);
  Engine::GameObject* card = Engine::GameObject::CreateUI("productInfo");
  card->transform()->SetParent(go->transform(), false);
  ShopProductInfo* info = ShopProductInfo::Build(card, false);
  ui->productInfo = info;
  if (Drovane::DisableStateButton* buy = info->purchaseButton.Get()) {
    // The press goes through the button's own click: normal or disabled look.
    Drovane::ButtonBinding::Bind(buy, "ClickPurchase", [] {});
    buy->OnClickNoraml().AddPersistentListener([self] {
      if (UIShopProductInfo* popup = self.Get()) popup->ClickPurchase();
    });
    buy->OnClickDisable().AddPersistentListener([self] {
      if (UIShopProductInfo* popup = self.Get()) popup->ClickPurchaseDisable();
    });
  }
  ui->rewardInfo = GameItem::RewardInfoItemGrid::Build(go, "rewardInfo");
  Engine::GameObject* close = Engine::GameObject::CreateUI("closeButton");
  close->transform()->SetParent(go->transform(), false);
  Drovane::ButtonBinding::Bind(close->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIShopProductInfo* popup = self.Get()) popup->Close();
  });
  return ui;
}

void UIShopProductInfo::Show(const Data::CertifiedShopProductData& productData) {
  Drovane::UIInputLockManager::StartLock(_InputLockKey, -1.0f, true);
  // Recorded ahead of the manager check, so a request made without a window manager is listed too.
  Shown().push_back(productData.MerchandiseId);
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) {
    Engine::Log::Warning("shop: no window manager; the product popup is not shown");
    // No popup will come to release the lock, so it has to be dropped here or input would stay
    // blocked.
    Drovane::UIInputLockManager::CancelLock(_InputLockKey);
    return;
  }
  // The product is captured by value because the callback may run after the caller's reference has
  // ended. Both callbacks lead to CancelLock, the first through SetProductData.
  manager->Show<UIShopProductInfo>([productData](UIShopProductInfo* popup) { popup->SetProductData(productData); }, {},
                                   false, [] { Drovane::UIInputLockManager::CancelLock(_InputLockKey); });
}

void UIShopProductInfo::SetProductData(const Data::CertifiedShopProductData& shopData) {
  _productData = shopData;
  if (ShopProductInfo* card = productInfo.Get()) card->SetData(shopData);
  if (GameItem::RewardInfoItemGrid* grid = rewardInfo.Get()) {
    // Stays null for a product that is not a pass, for missing tables and for a pass without a
    // row. Only a found row shows the rewards of its level group; the other cases show the
    // product's own reward and count.
    const Data::PassTableData* pass = nullptr;
    if (shopData.MerchandiseType == PellowBase::ShopMerchandiseType::PassEvent)
      if (auto* tables = Data::DataTable::Instance(); tables && tables->seasonPassTable)
        pass = tables->seasonPassTable->GetPassTableDataByMerchandiseId(shopData.MerchandiseId);
    if (pass) {
      grid->SetSeasonPassRewardItem(pass->PassLevelGroupId);
    } else {
      if (shopData.MerchandiseType == PellowBase::ShopMerchandiseType::PassEvent)
        Engine::Log::Warningf("shop: pass product {} has no pass row; its own reward is shown", shopData.MerchandiseId);
      grid->SetItemID(shopData.RewardId, shopData.RewardCount);
    }
  }
  // Last, so that input returns only after the product and its rewards are in place, whichever
  // branch filled the grid.
  Drovane::UIInputLockManager::CancelLock(_InputLockKey);
}

void UIShopProductInfo::ClickPurchase() {
  if (!_productData) return;
  Engine::Ref<UIShopProductInfo> self(this);
  // Only success closes the popup; the failure callback is empty. The popup may be gone when the
  // purchase ends, so self is resolved then.
  _productData->Purchase(
      [self] {
        if (UIShopProductInfo* popup = self.Get()) popup->Close();
      },
      {});
}

void UIShopProductInfo::ClickPurchaseDisable() {
  ShopProductInfo* card = productInfo.Get();
  // Only NotEnoughCost gets the cost message; any other state, or a missing card, falls to the
  // purchase limit message.
  const bool poor = card && card->PurchaseState() == ShopProductPurchaseState::NotEnoughCost;
  UIToastMessage::Show(Localization::GetLocalString(poor ? "Shop/NotEnoughCost" : "Shop/LimitPurchaseCount"));
}

void UIShopProductInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(productInfo);
  map.Remap(rewardInfo);
}

}  // namespace VantrelPuzzle::Shop
