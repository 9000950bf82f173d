/*
 * Carries a purchase from the caller through the store and the game server and back. _Purchase
 * fills the single in-progress slot and takes the input lock; the store then answers through
 * ProcessPurchase or OnPurchaseFailed. A paid receipt becomes an entry in _records and a packet to
 * the server, whose reply takes that entry out by purchase token and, on success, confirms the
 * transaction at the store. _isNewPurchase and the lock last until that reply or a failure.
 * Purchases the store hands over unasked take the same road through ProcessPurchase without
 * setting either.
 */
#include "boot/IAPManager.h"

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "boot/CohortManager.h"
#include "boot/PlatformManager.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "platform/StoreReceipt.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::Boot {

namespace CG = PellowShare::Packet::CGPacket;

namespace {
// The three fields the server request needs, taken from the innermost JSON text.
struct Receipt {
  std::string packageName, productId, purchaseToken;
};
// The store's receipt, a JSON text whose "Payload" and its "json" are JSON texts again.
std::optional<Receipt> ReadReceipt(const std::string& text) {
  // Each layer is parsed from a string held by the one before it, so a failure at any depth ends
  // in nullopt and the caller leaves the purchase pending.
  auto receipt = Platform::StoreReceipt::FromJson(text);
  if (!receipt) return std::nullopt;
  auto payload = Platform::StoreReceiptPayload::FromJson(receipt->Payload);
  if (!payload) return std::nullopt;
  auto android = Platform::AndroidReceiptJson::FromJson(payload->json);
  // An empty product id or token counts as unreadable: the token is the key by which the reply
  // finds its record. An empty package name is let through.
  if (!android || android->productId.empty() || android->purchaseToken.empty()) return std::nullopt;
  return Receipt{android->packageName, android->productId, android->purchaseToken};
}
}  // namespace

IAPManager* IAPManager::Create() {
  Engine::Transform* root = Drovane::SceneNavigation::MainRootTransform();
  return CreateInstance(root);
}

void IAPManager::Awake() {
  Drovane::StaticInstance<IAPManager>::Awake();
  // A second instance stops here, so it neither registers products nor becomes the store's
  // listener.
  if (Instance.Get() != this) return;
  _store = PlatformManager::Store();
  if (!_store) {
    Engine::Log::Warning("iap: no store service; every purchase fails");
    return;
  }
  // The product list is read once, here, so the mirror must already hold ShopProducts when Create
  // is called. Without them the store is still initialised, with an empty list.
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (mirror && mirror->ShopProducts)
    for (const auto& [id, product] : *mirror->ShopProducts)
      if (!product.ProductID.empty()) _registered.push_back(product.ProductID);
  _store->Initialize(_registered, this);
}

void IAPManager::OnDestroy() {
  // Awake gave the store this object as its listener, so the tie is cut before the object goes.
  if (_store) _store->Detach(this);
  // The server reply handlers skip a destroyed manager, so a lock still held by a running purchase
  // has to be released here.
  if (_isNewPurchase) Drovane::UIInputLockManager::CancelLock(_LockString);
}

void IAPManager::OnInitialized(Platform::IStoreService* controller, Platform::IStoreExtensions* extensions) {
  _storeController = controller;
  _googleExtension = extensions;
  Engine::Log::Info("iap: store " + (extensions ? extensions->StoreName() : std::string("(no extension)")) +
                    " ready with " + std::to_string(_registered.size()) + " products");
}

void IAPManager::OnInitializeFailed(const std::string& reason) { _InitializeFailed(reason); }

void IAPManager::OnInitializeFailed(const std::string& reason, const std::string& message) {
  _InitializeFailed(reason + " (" + message + ")");
}

void IAPManager::_InitializeFailed(const std::string& text) {
  // With the controller null, GetProductInfo finds nothing and _Purchase refuses each new
  // purchase.
  _storeController = nullptr;
  _googleExtension = nullptr;
  Engine::Log::Warning("iap: store initialisation failed: " + text);
}

const Platform::StoreProduct* IAPManager::GetProductInfo(const std::string& productId) {
  IAPManager* self = Instance.Get();
  if (!self || !self->_storeController || productId.empty()) return nullptr;
  return self->_storeController->FindProduct(productId);
}

void IAPManager::PurchaseProduct(const std::string& productId, const std::function<void()>& successCallback,
                                 const std::function<void()>& failCallback) {
  IAPManager* self = Instance.Get();
  // The fail callback still runs without a manager, so a caller waiting for one of the two
  // callbacks is not left hanging.
  if (!self) {
    Engine::Log::Warning("iap: no purchase manager; product " + productId + " not bought");
    if (failCallback) failCallback();
    return;
  }
  self->_Purchase(productId, successCallback, failCallback);
}

void IAPManager::_Purchase(const std::string& productId, std::function<void()> success, std::function<void()> fail) {
  // GetProductInfo also returns null without a controller, which is why _storeController can be
  // used below unchecked. The logged "unknown product" therefore covers a store that is not ready
  // as well.
  if (!GetProductInfo(productId) || _isNewPurchase) {
    Engine::Log::Warning("iap: purchase of " + productId + " refused (" + (_isNewPurchase ? "one in progress" : "unknown product") + ")");
    if (fail) fail();
    return;
  }
  // The flag, the lock, the product id and the callbacks are all set before InitiatePurchase, so a
  // store report that arrives during that call already finds them.
  _isNewPurchase = true;
  Drovane::UIInputLockManager::StartLock(_LockString, -1.0f, true);
  _startedProduct = productId;
  _purchaseSuccessCallback = std::move(success);
  _purchaseFailCallback = std::move(fail);
  _storeController->InitiatePurchase(productId);
}

// Drops the in-progress purchase when it ends without reaching the server. Callers must copy the
// fail callback first, since it is cleared here.
void IAPManager::_EndStartedPurchase() {
  Drovane::UIInputLockManager::CancelLock(_LockString);
  _isNewPurchase = false;
  _startedProduct.clear();
  _purchaseSuccessCallback = nullptr;
  _purchaseFailCallback = nullptr;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  _PurchaseFailed(productId, reason);
}

void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason,
                                  const std::string& message) {
  _PurchaseFailed(productId, reason + " (" + message + ")");
}

void IAPManager::_PurchaseFailed(const std::string& productId, const std::string& text) {
  Engine::Log::Warning("iap: store refused " + productId + ": " + text);
  // With no purchase started here there is no lock to release and nobody to tell, so the report is
  // just logged.
  if (!_isNewPurchase) return;
  // Copied before the slot is cleared and called after it, so the callback may start another
  // purchase without being refused as "one in progress".
  auto fail = _purchaseFailCallback;
  _EndStartedPurchase();
  if (fail) fail();
}

void IAPManager::ProcessPurchase(const Platform::StorePurchase& purchase) {
  // Tells the purchase begun by _Purchase from one the store hands over on its own, such as a
  // transaction left pending earlier. Only the former owns the lock and the callbacks.
  const bool startedHere = _isNewPurchase && purchase.productId == _startedProduct;
  std::optional<Platform::StoreProduct> product;
  // Looked up through _store, which Awake sets before Initialize, so it works even while
  // _storeController is still null. An unknown product leaves the optional empty and the purchase
  // goes on.
  if (const Platform::StoreProduct* known = _store ? _store->FindProduct(purchase.productId) : nullptr)
    product = *known;
  auto receipt = ReadReceipt(purchase.receipt);
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!receipt || !session) {
    // The purchase stays pending at the store and comes back at the next start.
    Engine::Log::Error("iap: " + std::string(receipt ? "no game session for" : "unreadable receipt of") + " transaction " +
                       purchase.transactionId + "; left pending");
    if (startedHere) {
      auto fail = _purchaseFailCallback;
      _EndStartedPurchase();
      if (fail) fail();
    }
    return;
  }
  _purchasingProduct = product;
  PurchaseRecord record{purchase.transactionId, purchase.productId, receipt->purchaseToken, product, startedHere, {}, {}};
  // The callbacks move into the record, and clearing _startedProduct stops a second report of the
  // same product from counting as started here. _isNewPurchase and the lock stay set until the
  // server replies.
  if (startedHere) {
    record.success = std::move(_purchaseSuccessCallback);
    record.fail = std::move(_purchaseFailCallback);
    _startedProduct.clear();
  }
  // The record is stored before the packet goes out, so the reply can find it whenever it comes.
  _records.push_back(std::move(record));
  auto req = std::make_unique<CG::CGShopMainPurchaseCashReqPacket>();
  req->PackageName = receipt->packageName;
  req->ProductId = receipt->productId;
  req->PurchaseToken = receipt->purchaseToken;
  // The reply may come after this object is destroyed. The handlers therefore hold a Ref and a
  // copy of the token, and test the Ref before calling back.
  Engine::Ref<IAPManager> self(this);
  const std::string token = receipt->purchaseToken;
  session->SendPacket<CG::GCShopMainPurchaseCashAnsPacket>(
      std::move(req), PellowShare::Packet::CGPacketId::GC_ShopMainPurchaseCashAnsPacketId,
      std::function<void(CG::GCShopMainPurchaseCashAnsPacket&)>([self, token](CG::GCShopMainPurchaseCashAnsPacket& ans) {
        const bool rewarded = !ans.RewardItems.empty();
        UIToastMessage::Show(Localization::GetLocalString(rewarded ? "Shop/IAPResult" : "Shop/PurchaseSuccess"));
        // The toast and the shop state are handled even if the manager is gone. The state is set
        // before the success callback runs, so that callback sees the new one.
        if (Network::ServerDataContainer::IsAssigned()) {
          auto* mirror = Network::ServerDataContainer::Instance();
          if (ans.UserState) mirror->SetShopState(&*ans.UserState);
        }
        if (self) self->_OnRecvPurchaseSuccess(token, ans.PurchaseToken.value_or(""), rewarded);
      }),
      [self, token](PellowBase::ContentsErrorCode code) {
        if (self) self->_OnRecvPurchaseError(token, static_cast<int>(code), PellowBase::ToString(code));
      });
}

// Moves the first record with this token into `out` and erases it, so a repeated reply with the
// same token finds nothing. `out` is untouched when the result is false.
bool IAPManager::_TakeRecord(const std::string& token, PurchaseRecord& out) {
  for (auto it = _records.begin(); it != _records.end(); ++it)
    if (it->purchaseToken == token) {
      out = std::move(*it);
      _records.erase(it);
      return true;
    }
  return false;
}

void IAPManager::_OnRecvPurchaseSuccess(const std::string& requestToken, const std::string& answerToken, bool) {
  PurchaseRecord record;
  // The answer names its purchase; an answer without a token confirms the request it answers.
  const bool found = _TakeRecord(answerToken.empty() ? requestToken : answerToken, record) ||
                     (!answerToken.empty() && _TakeRecord(requestToken, record));
  if (!found) {
    Engine::Log::Warning("iap: purchase answer for no waiting transaction");
    return;
  }
  // The store is told only now, after the server accepted the receipt. Confirming earlier would
  // give up the pending state that brings an unanswered purchase back.
  if (_store) _store->ConfirmPendingPurchase(record.transactionId);
  if (CohortManager::IsAssigned()) {
    const auto& product = record.product;
    // The product may be unknown, in which case the event carries an empty currency code and a
    // price of 0.
    CohortManager::Instance()->SendPurchaseEvent(product ? product->isoCurrencyCode : "",
                                                 product ? static_cast<float>(product->localizedPrice) : 0.0f, 1,
                                                 ContentType, record.transactionId, record.productId);
  }
  // A reply for a purchase not started here must leave the lock alone, as another purchase may be
  // holding it.
  if (record.startedHere) {
    Drovane::UIInputLockManager::CancelLock(_LockString);
    _isNewPurchase = false;
  }
  _ClearPurchaseState();
  // Called last, when the record, the flag and the lock are already cleared, so the callback can
  // begin a new purchase.
  if (record.success) record.success();
}

void IAPManager::_OnRecvPurchaseError(const std::string& requestToken, int, const std::string& errorName) {
  PurchaseRecord record;
  // The record is dropped although the purchase is still pending; when the store hands it over
  // again, ProcessPurchase makes a new one.
  const bool found = _TakeRecord(requestToken, record);
  if (found && record.startedHere) {
    Drovane::UIInputLockManager::CancelLock(_LockString);
    _isNewPurchase = false;
  }
  Engine::Log::Warning("iap: the server refused a purchase: " + errorName + "; left pending at the store");
  const std::string noTitle;
  UIMessageBox::ShowOK("Purchase Error:" + errorName, &noTitle);
  // Neither callback: the purchase stays pending at the store and is sent
  // again at the next start, when its goods may still come.
  _ClearPurchaseState();
}

void IAPManager::_ClearPurchaseState() {
  // If A and then B were sent and B is answered first, A's product becomes the waiting one again.
  // Once A is answered too, there is none.
  if (_records.empty())
    _purchasingProduct.reset();
  else
    _purchasingProduct = _records.back().product;
}

}  // namespace VantrelPuzzle::Boot
