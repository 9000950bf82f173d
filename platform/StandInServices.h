#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"
#include "platform/StandInConfig.h"
#include "platform/StandInNotifications.h"

namespace VantrelPuzzle::Platform {

// Work the stand-ins answer on a later frame: Pump() runs what is due.
class FrameQueue {
 public:
  void After(int frames, std::function<void()> fn);
  void Pump();
  size_t Pending() const { return _items.size(); }

 private:
  struct Item {
    int frames;
    std::function<void()> fn;
  };
  std::deque<Item> _items;
};

class StandInServicesReadiness : public IServicesReadiness {
 public:
  StandInServicesReadiness(const StandInConfig& config, FrameQueue& frames) : _config(config), _frames(frames) {}
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SubscribePush(std::function<void(const std::string&)> onToken,
                     std::function<void(const std::string&)> onMessage) override;
  void SetCrashReportUncaughtAsFatal(bool fatal) override;
  // Tests raise the push events.
  void RaiseToken(const std::string& token);
  void RaiseMessage(const std::string& message);
  bool crashFatal = false;

 private:
  const StandInConfig& _config;
  FrameQueue& _frames;
  std::vector<std::function<void(const std::string&)>> _onToken, _onMessage;
};

class StandInSignIn : public ISignInService {
 public:
  StandInSignIn(const StandInConfig& config, FrameQueue& frames) : _config(config), _frames(frames) {}
  void Configure(const std::string& webClientId, bool requestIdToken) override;
  void SignIn(std::function<void(SignInResult, const std::string&)> done) override;
  int configureCount = 0;

 private:
  const StandInConfig& _config;
  FrameQueue& _frames;
};

class StandInAnalytics : public IAnalyticsService {
 public:
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) override;
  std::string userId;
  struct Event {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
  };
  std::vector<Event> events;
};

class StandInAttribution : public IAttributionService {
 public:
  void Init(const std::string& devKey, const std::string& appId, IAttributionReceiver* receiver) override;
  void Start() override;
  void SetCustomerUserId(const std::string& id) override;
  void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) override;
  void UpdateUninstallToken(const std::string& token) override;
  void Log(const std::string& tag, const std::string& text) override;
  // Tests raise the conversion callbacks.
  void RaiseConversionSuccess(const std::string& data);
  void RaiseConversionFail(const std::string& error);
  void RaiseAppOpen(const std::string& data);
  void RaiseAppOpenFailure(const std::string& error);

  IAttributionReceiver* receiver = nullptr;
  bool started = false;
  std::string customerUserId;
  std::string uninstallToken;
  struct Event {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
  };
  std::vector<Event> events;
  std::vector<std::pair<std::string, std::string>> logs;
};

// Loads follow `advertLoads` in turn, then `advertLoad`; a shown advert
// plays out as `advertShow` says. Each completed view is kept with the user
// id, so the stand-in server can check reward claims against it.
class StandInAdverts : public IAdvertService {
 public:
  StandInAdverts(const StandInConfig& config, FrameQueue& frames) : _config(config), _frames(frames) {}
  void SetSdkKey(const std::string& sdkKey) override { _hasSdkKey = !sdkKey.empty(); }
  void SetUserId(const std::string& id) override { userId = id; }
  void SetHasUserConsent(bool consent) override { hasUserConsent = consent; }
  void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
  void Initialize(std::function<void()> initialised) override;
  void SetRewardedEvents(RewardedAdEvents events) override { _events = std::move(events); }
  void LoadRewarded(const std::string& unitId) override;
  bool IsRewardedReady(const std::string& unitId) const override;
  void ShowRewarded(const std::string& unitId, const std::string& placement) override;

  // Tests raise the events themselves.
  void RaiseLoaded(const std::string& unitId);
  void RaiseLoadFailed(const std::string& unitId);
  void RaiseDisplayed(const std::string& unitId);
  void RaiseDisplayFailed(const std::string& unitId);
  void RaiseHidden(const std::string& unitId);
  void RaiseReward(const std::string& unitId);

  struct View {
    std::string userId;
    std::string placement;
  };
  std::vector<View> completedViews;
  std::string userId;
  bool hasUserConsent = true;
  bool ageRestricted = true;
  int loadCount = 0;

 private:
  const StandInConfig& _config;
  FrameQueue& _frames;
  RewardedAdEvents _events;
  std::map<std::string, bool> _ready;
  size_t _scriptedLoads = 0;
  bool _hasSdkKey = false;
};

class StandInStoreBackEnd : public IStoreBackEnd {
 public:
  StandInStoreBackEnd(const StandInConfig& config, FrameQueue& frames) : _config(config), _frames(frames) {}
  void InitServices(const std::string& environment, std::function<void(bool)> done) override;

 private:
  const StandInConfig& _config;
  FrameQueue& _frames;
};

// Pending purchases live in an owner-only file and are handed over again at
// every initialisation until confirmed.
class StandInStore : public IStoreService, public IStoreExtensions {
 public:
  StandInStore(const StandInConfig& config, FrameQueue& frames, std::string pendingFile)
      : _config(config), _frames(frames), _pendingFile(std::move(pendingFile)) {}
  void Initialize(const std::vector<std::string>& consumableIds, IStoreListener* listener) override;
  const StoreProduct* FindProduct(const std::string& productId) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;
  void Detach(IStoreListener* listener) override;
  std::string StoreName() const override { return "GooglePlay"; }

  std::vector<StorePurchase> PendingPurchases() const;
  // Writes a pending purchase as an earlier run would have left it.
  void AddPendingForTests(const StorePurchase& purchase);
  // A receipt in the store's published form (nested JSON texts).
  std::string MakeReceipt(const std::string& transactionId, const std::string& productId,
                          const std::string& token) const;
  // A purchase token the game server can check: a random 128-bit nonce and
  // the HMAC-SHA256 of nonce, product id and package name under `receiptKey`.
  std::string MakeToken(const std::string& productId) const;

 private:
  void _SavePending(const std::vector<StorePurchase>& list) const;
  bool _initialised = false;
  const StandInConfig& _config;
  FrameQueue& _frames;
  std::string _pendingFile;
  IStoreListener* _listener = nullptr;
  std::map<std::string, StoreProduct> _products;
  int _serial = 0;
};

class StandInUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
  std::vector<std::string> opened;
};

// The guest id is 128 random bits made once and kept in the owner-only
// platform state file; never a hardware or machine id.
class StandInDevice : public IDevice {
 public:
  StandInDevice(std::string stateFile, std::string appVersion)
      : _stateFile(std::move(stateFile)), _appVersion(std::move(appVersion)) {}
  const std::string& UniqueId() override;
  const std::string& AppVersion() const override { return _appVersion; }

 private:
  std::string _stateFile;
  std::string _appVersion;
  std::string _id;
};

// The set of stand-ins one run uses, made from the config; the client reaches
// the services through Current().
class PlatformStandIns {
 public:
  PlatformStandIns(StandInConfig config, const std::string& stateDirectory, std::string appVersion = "1.0.0");
  ~PlatformStandIns();
  static PlatformStandIns* Current();
  // Makes this the current set (null clears).
  static void SetCurrent(PlatformStandIns* set);

  void Pump() { frames.Pump(); }

  StandInConfig config;
  FrameQueue frames;
  StandInServicesReadiness readiness{config, frames};
  StandInSignIn signIn{config, frames};
  StandInAnalytics analytics;
  StandInAttribution attribution;
  StandInAdverts adverts{config, frames};
  StandInLocalNotifications notifications;
  StandInPermissions permissions{config, frames};
  StandInStoreBackEnd storeBackEnd{config, frames};
  std::unique_ptr<StandInStore> store;
  StandInUrlOpener urlOpener;
  std::unique_ptr<StandInDevice> device;
  std::string stateDirectory;
};

}  // namespace VantrelPuzzle::Platform
