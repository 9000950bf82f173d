/*
 * Carries out the actions a shop purchase needs, behind an interface that the data layer can call
 * without knowing the UI, store or network classes. Install registers an instance of it. Most
 * methods hand their arguments straight to a screen or manager. The exception is
 * SendShopMainPurchase, which builds a request packet, sends it through the game session and turns
 * the reply into plain data before reporting back through one of two callbacks.
 */
#include "shop/ShopPurchaseServices.h"

#include <memory>

#include "PellowGameRequestsB.h"
#include "boot/IAPManager.h"
#include "engine/core/Log.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "network/NetworkController.h"
#include "shop/UIShopProductInfo.h"

namespace VantrelPuzzle::Shop {

void ShopPurchaseServices::SendShopMainPurchase(const Data::ShopMainPurchaseRequest& request, int32_t answerPacketId,
                                                bool showDimmed,
                                                std::function<void(const Data::ShopMainPurchaseAnswer&)> onAnswer,
                                                std::function<void()> onError) {
  // When sendPurchase is set it takes over the whole request, callbacks included, and no packet is
  // built here. Moving the callbacks is fine because this path returns at once.
  if (sendPurchase) return sendPurchase(request, answerPacketId, showDimmed, std::move(onAnswer), std::move(onError));
  auto* controller = Network::NetworkController::Instance();
  // A missing controller and a missing session both give null and end in the error path below.
  if (Network::GameSession* session = controller ? controller->GetGameSession() : nullptr) {
    namespace CG = PellowShare::Packet::CGPacket;
    auto packet = std::make_unique<CG::CGShopMainPurchaseReqPacket>();
    packet->MerchandiseId = request.MerchandiseId;
    packet->GachaId = request.GachaId;
    // The session takes ownership of the packet and both callbacks. The caller supplies the answer
    // id as a plain integer, and it has to go with the answer packet type named here.
    session->SendPacketAutoLockT<CG::GCShopMainPurchaseAnsPacket>(
        std::move(packet), static_cast<PellowShare::Packet::CGPacketId>(answerPacketId),
        std::function<void(CG::GCShopMainPurchaseAnsPacket&)>(
            [onAnswer = std::move(onAnswer)](CG::GCShopMainPurchaseAnsPacket& ans) {
              Data::ShopMainPurchaseAnswer answer;
              // The state is optional in the reply. It is filled in only when the packet has one,
              // so a reply without it is not mistaken for one whose counts are all zero.
              if (ans.UserState) {
                Network::ShopUserStateData state;
                state.BuyLImitDay = ans.UserState->BuyLImitDay;
                state.BuyLImitWeek = ans.UserState->BuyLImitWeek;
                state.BuyLImitMonth = ans.UserState->BuyLImitMonth;
                state.BuyLImitInfinite = ans.UserState->BuyLImitInfinite;
                state.GachaLimitedWishPoint = ans.UserState->GachaLimitedWishPoint;
                answer.UserState = std::move(state);
              }
              // The initialiser goes by position: the amount comes first, then the item table id.
              for (const auto& item : ans.RewardItems)
                answer.RewardItems.push_back(Network::SimpleRewardItem{item.ItemAmount, item.ItemTableId});
              // Calling an empty std::function throws, so both callbacks are tested and a caller
              // may leave either one out.
              if (onAnswer) onAnswer(answer);
            }),
        [onError = std::move(onError)](PellowBase::ContentsErrorCode) {
          // The error code is not passed on; the caller learns only that the purchase failed.
          if (onError) onError();
        },
        showDimmed);
    return;
  }
  Engine::Log::Error("shop: no game session; purchase of merchandise " + std::to_string(request.MerchandiseId) +
                     " not sent");
  // Runs before this method returns, unlike a reply from the session, so the caller must be ready
  // for onError during the call itself. The callback is still intact here because only the session
  // branch moves it.
  if (onError) onError();
}

void ShopPurchaseServices::Install() {
  Data::IShopPurchaseServices::Register(std::make_shared<ShopPurchaseServices>());
}

void ShopPurchaseServices::CheckMaxStack(GameItem::MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                                         std::function<void()> notMaxCallback) {
  GameItem::UIMaxStack::CheckMaxStack(uiType, itemId, itemAmount, notMaxCallback);
}

void ShopPurchaseServices::ShowOK(const std::string& dec) { UIMessageBox::ShowOK(dec); }

// The outcome comes back through the callbacks, since the method itself returns nothing.
void ShopPurchaseServices::PurchaseProduct(const std::string& productId, std::function<void()> successCallback,
                                           std::function<void()> failCallback) {
  Boot::IAPManager::PurchaseProduct(productId, successCallback, failCallback);
}

void ShopPurchaseServices::ShowReward(const std::vector<Network::SimpleRewardItem>& rewards) {
  GameItem::RewardUI::ShowReward(rewards);
}

// Opens the same popup as a tap on a product card.
void ShopPurchaseServices::ShowProductInfo(const Data::CertifiedShopProductData& productData) {
  UIShopProductInfo::Show(productData);
}

}  // namespace VantrelPuzzle::Shop
