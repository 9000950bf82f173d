#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "data/NeighbourEnums.h"
#include "data/ShopUserStateData.h"
#include "data/SimpleRewardItem.h"

namespace VantrelPuzzle::Data {

class CertifiedShopProductData;

// CGShopMainPurchaseReqPacket as the shop rows fill it.
struct ShopMainPurchaseRequest {
  int32_t MerchandiseId = 0;
  int32_t GachaId = 0;
};

// What the rows read of GCShopMainPurchaseAnsPacket.
struct ShopMainPurchaseAnswer {
  std::optional<Network::ShopUserStateData> UserState;
  std::vector<Network::SimpleRewardItem> RewardItems;
};

// Everything a product's purchase reaches outside the tables: the game
// session (registered by the network controller) and the windows (by the
// screens). The tables link neither; tests register a recording fake.
class IShopPurchaseServices {
 public:
  static constexpr int32_t GC_ShopMainPurchaseAnsPacketId =
      static_cast<int32_t>(PellowShare::Packet::CGPacketId::GC_ShopMainPurchaseAnsPacketId);

  virtual ~IShopPurchaseServices() = default;
  // GameSession.SendPacketAutoLockT: at most one of the handlers runs, once.
  virtual void SendShopMainPurchase(const ShopMainPurchaseRequest& request, int32_t answerPacketId, bool showDimmed,
                                    std::function<void(const ShopMainPurchaseAnswer&)> onAnswer,
                                    std::function<void()> onError) = 0;
  // UIMaxStack.CheckMaxStack: calls notMaxCallback at once when nothing overflows.
  virtual void CheckMaxStack(GameItem::MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                             std::function<void()> notMaxCallback) = 0;
  // UIMessageBox.ShowOK with the box's default title and button.
  virtual void ShowOK(const std::string& dec) = 0;
  // IAPManager.PurchaseProduct.
  virtual void PurchaseProduct(const std::string& productId, std::function<void()> successCallback,
                               std::function<void()> failCallback) = 0;
  // RewardUI.ShowReward without a title.
  virtual void ShowReward(const std::vector<Network::SimpleRewardItem>& rewards) = 0;
  // UIShopProductInfo.Show.
  virtual void ShowProductInfo(const CertifiedShopProductData& productData) = 0;

  static void Register(std::shared_ptr<IShopPurchaseServices> services) { _current = std::move(services); }
  static IShopPurchaseServices* Current() { return _current.get(); }

 private:
  static inline std::shared_ptr<IShopPurchaseServices> _current;
};

}  // namespace VantrelPuzzle::Data
