#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"

namespace VantrelPuzzle::Platform {

// The outside services the client reaches, as interfaces. Every answer
// arrives on the main thread, on a later frame than its request.

enum class DependencyStatus { Available, Unavailable };

// Platform services readiness, push messaging and crash reporting.
class IServicesReadiness {
 public:
  virtual ~IServicesReadiness() = default;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Returns a token; the handlers get the token or the message text.
  virtual void SubscribePush(std::function<void(const std::string& token)> onToken,
                             std::function<void(const std::string& message)> onMessage) = 0;
  virtual void SetCrashReportUncaughtAsFatal(bool fatal) = 0;
};

enum class SignInResult { Faulted, Cancelled, SignedIn };

class ISignInService {
 public:
  virtual ~ISignInService() = default;
  virtual void Configure(const std::string& webClientId, bool requestIdToken) = 0;
  virtual void SignIn(std::function<void(SignInResult, const std::string& userId)> done) = 0;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) = 0;
};

// Conversion data of the attribution service.
class IAttributionReceiver {
 public:
  virtual ~IAttributionReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void Init(const std::string& devKey, const std::string& appId, IAttributionReceiver* receiver) = 0;
  virtual void Start() = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) = 0;
  virtual void UpdateUninstallToken(const std::string& token) = 0;
  virtual void Log(const std::string& tag, const std::string& text) = 0;
};

// The events of rewarded adverts, each raised on the main thread.
struct RewardedAdEvents {
  std::function<void(const std::string& unitId)> loaded;
  std::function<void(const std::string& unitId, const std::string& error)> loadFailed;
  std::function<void(const std::string& unitId)> displayed;
  std::function<void(const std::string& unitId, const std::string& error)> displayFailed;
  std::function<void(const std::string& unitId)> clicked;
  std::function<void(const std::string& unitId)> revenuePaid;
  std::function<void(const std::string& unitId)> hidden;
  std::function<void(const std::string& unitId)> rewardReceived;
};

class IAdvertService {
 public:
  virtual ~IAdvertService() = default;
  // A secret of the configuration: never logged.
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  // `initialised` runs once the service is ready.
  virtual void Initialize(std::function<void()> initialised) = 0;
  // Replaces the handlers of every rewarded advert event.
  virtual void SetRewardedEvents(RewardedAdEvents events) = 0;
  virtual void LoadRewarded(const std::string& unitId) = 0;
  virtual bool IsRewardedReady(const std::string& unitId) const = 0;
  virtual void ShowRewarded(const std::string& unitId, const std::string& placement) = 0;
};

// The device's local notifications: one channel, a schedule kept by id.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;  // 4: high
};

struct LocalNotification {
  int64_t id = 0;
  std::string channelId;
  std::string title;
  std::string body;
  Engine::DateTime fireTime;  // local time
};

class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // A notification with the same id replaces the one scheduled before.
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int64_t id) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDelivered() = 0;
  virtual void CancelAll() = 0;
};

enum class PermissionStatus { NotRequested, Pending, Granted, Denied };

// The operating system's runtime permissions, by their platform names.
class IRuntimePermissions {
 public:
  virtual ~IRuntimePermissions() = default;
  virtual bool HasPermission(const std::string& permission) const = 0;
  // The answer comes on a later frame; Status tells it.
  virtual void Request(const std::string& permission) = 0;
  virtual PermissionStatus Status(const std::string& permission) const = 0;
};

class IStoreBackEnd {
 public:
  virtual ~IStoreBackEnd() = default;
  virtual void InitServices(const std::string& environment, std::function<void(bool ok)> done) = 0;
};

struct StoreProduct {
  std::string id;
  double localizedPrice = 0;
  std::string localizedPriceString;
  std::string isoCurrencyCode;
};

struct StorePurchase {
  std::string transactionId;
  std::string productId;
  std::string receipt;  // the store's receipt JSON
};

class IStoreService;

// The store's platform extension, handed over with the controller.
class IStoreExtensions {
 public:
  virtual ~IStoreExtensions() = default;
  // The store it extends ("GooglePlay").
  virtual std::string StoreName() const = 0;
};

// The store reports failures in two forms: a reason alone, or a reason with
// the store's own message.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreService* controller, IStoreExtensions* extensions) = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  virtual void OnInitializeFailed(const std::string& reason, const std::string& message) = 0;
  virtual void ProcessPurchase(const StorePurchase& purchase) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason,
                                const std::string& message) = 0;
};

// Consumables only. Purchases stay pending until confirmed, across runs.
class IStoreService {
 public:
  virtual ~IStoreService() = default;
  virtual void Initialize(const std::vector<std::string>& consumableIds, IStoreListener* listener) = 0;
  // Null before initialisation, after it failed, or for an unknown id.
  virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
  // The listener goes away (its owner is destroyed).
  virtual void Detach(IStoreListener* listener) = 0;
};

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when the address is refused (only https: is opened).
  virtual bool Open(const std::string& url) = 0;
};

class IDevice {
 public:
  virtual ~IDevice() = default;
  // A secret: the guest login key. Never logged.
  virtual const std::string& UniqueId() = 0;
  virtual const std::string& AppVersion() const = 0;
};

}  // namespace VantrelPuzzle::Platform
