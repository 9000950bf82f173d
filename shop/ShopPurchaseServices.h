#pragma once
#include <functional>

#include "data/IShopPurchaseServices.h"

namespace VantrelPuzzle::Shop {

// The purchase services the screens register: the window calls go to the
// window classes; the send goes to `sendPurchase` when set, else to the
// current game session (without one a purchase request fails at once).
class ShopPurchaseServices final : public Data::IShopPurchaseServices {
 public:
  using SendFn = std::function<void(const Data::ShopMainPurchaseRequest&, int32_t, bool,
                                    std::function<void(const Data::ShopMainPurchaseAnswer&)>, std::function<void()>)>;
  SendFn sendPurchase;

  // Registers a fresh set as the current purchase services.
  static void Install();

  void SendShopMainPurchase(const Data::ShopMainPurchaseRequest& request, int32_t answerPacketId, bool showDimmed,
                            std::function<void(const Data::ShopMainPurchaseAnswer&)> onAnswer,
                            std::function<void()> onError) override;
  void CheckMaxStack(GameItem::MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                     std::function<void()> notMaxCallback) override;
  void ShowOK(const std::string& dec) override;
  void PurchaseProduct(const std::string& productId, std::function<void()> successCallback,
                       std::function<void()> failCallback) override;
  void ShowReward(const std::vector<Network::SimpleRewardItem>& rewards) override;
  void ShowProductInfo(const Data::CertifiedShopProductData& productData) override;
};

}  // namespace VantrelPuzzle::Shop
