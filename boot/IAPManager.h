#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/StaticInstance.h"
#include "platform/PlatformServices.h"

namespace VantrelPuzzle::Boot {

// The store purchase flow: registers the cash products, starts purchases and
// sends each paid receipt to the game server; only the server's answer
// confirms the purchase at the store, and a refusal leaves it pending there
// for the next start. Every paid transaction has its own record: with one
// shared slot, purchases handed over together at initialisation would confirm
// the wrong transaction at the store and lose the other.
class IAPManager : public Drovane::StaticInstance<IAPManager>, public Platform::IStoreListener {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, IAPManager)
  ENGINE_COMPONENT(IAPManager)
  static constexpr const char* _LockString = "IAPManager";
  static constexpr const char* ContentType = "InApp Product";

  // Made under MainRoot with the mirror's shop products (boot preparation).
  static IAPManager* Create();

  // Fails at once (no lock) without a manager, a known product, or while a
  // purchase started here is in progress.
  static void PurchaseProduct(const std::string& productId, const std::function<void()>& successCallback,
                              const std::function<void()>& failCallback);
  // Null without a store controller or for an empty id.
  static const Platform::StoreProduct* GetProductInfo(const std::string& productId);

  // The store's reports; both forms of each failure are handled alike.
  void OnInitialized(Platform::IStoreService* controller, Platform::IStoreExtensions* extensions) override;
  void OnInitializeFailed(const std::string& reason) override;
  void OnInitializeFailed(const std::string& reason, const std::string& message) override;
  void ProcessPurchase(const Platform::StorePurchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;
  void OnPurchaseFailed(const std::string& productId, const std::string& reason, const std::string& message) override;

  bool IsNewPurchase() const { return _isNewPurchase; }
  bool HasController() const { return _storeController != nullptr; }
  bool HasStoreExtension() const { return _googleExtension != nullptr; }
  // The product of the latest receipt sent, until its answer.
  const std::optional<Platform::StoreProduct>& PurchasingProduct() const { return _purchasingProduct; }
  size_t WaitingRecords() const { return _records.size(); }
  // The store product ids registered at creation.
  const std::vector<std::string>& RegisteredProducts() const { return _registered; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct PurchaseRecord {
    std::string transactionId;
    std::string productId;
    std::string purchaseToken;
    std::optional<Platform::StoreProduct> product;
    bool startedHere = false;
    std::function<void()> success;
    std::function<void()> fail;
  };
  void _Purchase(const std::string& productId, std::function<void()> success, std::function<void()> fail);
  void _OnRecvPurchaseSuccess(const std::string& requestToken, const std::string& answerToken, bool rewarded);
  void _OnRecvPurchaseError(const std::string& requestToken, int errorCode, const std::string& errorName);
  void _InitializeFailed(const std::string& text);
  void _PurchaseFailed(const std::string& productId, const std::string& text);
  // The waiting product is the latest record's once an answer took its own.
  void _ClearPurchaseState();
  // Removes and returns the record a token names.
  bool _TakeRecord(const std::string& token, PurchaseRecord& out);
  void _EndStartedPurchase();

  Platform::IStoreService* _storeController = nullptr;
  Platform::IStoreExtensions* _googleExtension = nullptr;
  Platform::IStoreService* _store = nullptr;
  bool _isNewPurchase = false;
  // The purchase started here, until the store reports its payment or failure.
  std::string _startedProduct;
  std::function<void()> _purchaseSuccessCallback;
  std::function<void()> _purchaseFailCallback;
  std::vector<PurchaseRecord> _records;
  // A copy, not a pointer into the store's list: it is kept across the wait
  // for the server.
  std::optional<Platform::StoreProduct> _purchasingProduct;
  std::vector<std::string> _registered;
};

}  // namespace VantrelPuzzle::Boot
