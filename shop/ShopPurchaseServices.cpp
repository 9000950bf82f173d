#include "shop/ShopPurchaseServices.h"

#include "boot/IAPManager.h"
#include "engine/core/Log.h"
#include "item/RewardUI.h"
#include "item/UIMaxStack.h"
#include "lobby/common/UIMessageBox.h"
#include "shop/UIShopProductInfo.h"

namespace VantrelPuzzle::Shop {

void ShopPurchaseServices::SendShopMainPurchase(const Data::ShopMainPurchaseRequest& request, int32_t answerPacketId,
                                                bool showDimmed,
                                                std::function<void(const Data::ShopMainPurchaseAnswer&)> onAnswer,
                                                std::function<void()> onError) {
  if (sendPurchase) return sendPurchase(request, answerPacketId, showDimmed, std::move(onAnswer), std::move(onError));
  Engine::Log::Error("shop: no game session; purchase of merchandise " + std::to_string(request.MerchandiseId) +
                     " not sent");
  if (onError) onError();
}

void ShopPurchaseServices::CheckMaxStack(GameItem::MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                                         std::function<void()> notMaxCallback) {
  GameItem::UIMaxStack::CheckMaxStack(uiType, itemId, itemAmount, notMaxCallback);
}

void ShopPurchaseServices::ShowOK(const std::string& dec) { UIMessageBox::ShowOK(dec); }

void ShopPurchaseServices::PurchaseProduct(const std::string& productId, std::function<void()> successCallback,
                                           std::function<void()> failCallback) {
  Boot::IAPManager::PurchaseProduct(productId, successCallback, failCallback);
}

void ShopPurchaseServices::ShowReward(const std::vector<Network::SimpleRewardItem>& rewards) {
  GameItem::RewardUI::ShowReward(rewards);
}

void ShopPurchaseServices::ShowProductInfo(const Data::CertifiedShopProductData& productData) {
  UIShopProductInfo::Show(productData);
}

}  // namespace VantrelPuzzle::Shop
