#include "platform/StandInServices.h"

#include <chrono>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/core/Log.h"
#include "platform/OwnerOnlyFile.h"
#include "platform/PlatformCalls.h"
#include "platform/StoreReceipt.h"

namespace VantrelPuzzle::Platform {
namespace {

std::string RandomHex(int bytes) {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    const unsigned b = rd() & 0xffu;
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 15]);
  }
  return out;
}

std::string Params(const std::vector<std::pair<std::string, std::string>>& params) {
  std::string out;
  for (const auto& [k, v] : params) out += " " + k + "=" + v;
  return out;
}

PlatformStandIns*& CurrentSet() {
  static PlatformStandIns* current = nullptr;
  return current;
}

}  // namespace

void FrameQueue::After(int frames, std::function<void()> fn) { _items.push_back({frames < 1 ? 1 : frames, std::move(fn)}); }

void FrameQueue::Pump() {
  // Work queued by a handler waits for the next pump.
  std::vector<std::function<void()>> due;
  for (auto it = _items.begin(); it != _items.end();) {
    if (--it->frames <= 0) {
      due.push_back(std::move(it->fn));
      it = _items.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due)
    if (fn) fn();
}

// ---- readiness ----

void StandInServicesReadiness::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  PlatformCalls::Announce("services readiness");
  PlatformCalls::Record("Services.CheckAndFixDependencies");
  if (_config.servicesReadiness == "never") return;
  const bool ok = _config.servicesReadiness == "available";
  _frames.After(_config.servicesReadyAfterFrames, [ok, done = std::move(done)] {
    PlatformCalls::Record(std::string("Services.Ready ") + (ok ? "available" : "unavailable"));
    if (done) done(ok ? DependencyStatus::Available : DependencyStatus::Unavailable);
  });
}

void StandInServicesReadiness::SubscribePush(std::function<void(const std::string&)> onToken,
                                             std::function<void(const std::string&)> onMessage) {
  PlatformCalls::Record("Push.Subscribe");
  if (onToken) _onToken.push_back(std::move(onToken));
  if (onMessage) _onMessage.push_back(std::move(onMessage));
}

void StandInServicesReadiness::SetCrashReportUncaughtAsFatal(bool fatal) {
  crashFatal = fatal;
  PlatformCalls::Record(std::string("Crash.ReportUncaughtAsFatal ") + (fatal ? "on" : "off"));
}

void StandInServicesReadiness::RaiseToken(const std::string& token) {
  PlatformCalls::Record("Push.TokenReceived <redacted>");
  for (auto& f : _onToken) f(token);
}

void StandInServicesReadiness::RaiseMessage(const std::string& message) {
  PlatformCalls::Record("Push.MessageReceived");
  for (auto& f : _onMessage) f(message);
}

// ---- sign-in ----

void StandInSignIn::Configure(const std::string& webClientId, bool requestIdToken) {
  PlatformCalls::Announce("sign-in");
  ++configureCount;
  PlatformCalls::Record(std::string("SignIn.Configure") + (webClientId.empty() ? " (no web client id)" : "") +
                        (requestIdToken ? " idToken" : ""));
}

void StandInSignIn::SignIn(std::function<void(SignInResult, const std::string&)> done) {
  PlatformCalls::Announce("sign-in");
  PlatformCalls::Record("SignIn.SignIn");
  const std::string result = _config.signInResult;
  const std::string user = _config.signInUserId;
  _frames.After(_config.signInFrames, [result, user, done = std::move(done)] {
    SignInResult r = SignInResult::Faulted;
    if (result == "signedIn" && !user.empty()) r = SignInResult::SignedIn;
    else if (result == "cancelled") r = SignInResult::Cancelled;
    PlatformCalls::Record("SignIn.Result " + std::string(r == SignInResult::SignedIn    ? "signed in"
                                                         : r == SignInResult::Cancelled ? "cancelled"
                                                                                        : "faulted"));
    if (done) done(r, r == SignInResult::SignedIn ? user : std::string());
  });
}

// ---- analytics and attribution ----

void StandInAnalytics::SetUserId(const std::string& id) {
  PlatformCalls::Announce("analytics");
  userId = id;
  PlatformCalls::Record("Analytics.SetUserId " + id);
}

void StandInAnalytics::LogEvent(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& params) {
  PlatformCalls::Announce("analytics");
  events.push_back({name, params});
  PlatformCalls::Record("Analytics.LogEvent " + name + Params(params));
}

void StandInAttribution::Init(const std::string& devKey, const std::string& appId, IAttributionReceiver* r) {
  PlatformCalls::Announce("attribution");
  receiver = r;
  PlatformCalls::Record(std::string("Attribution.Init") + (devKey.empty() ? " (no dev key)" : "") +
                        (appId.empty() ? "" : " app id"));
}
void StandInAttribution::Start() {
  started = true;
  PlatformCalls::Record("Attribution.Start");
}
void StandInAttribution::SetCustomerUserId(const std::string& id) {
  customerUserId = id;
  PlatformCalls::Record("Attribution.SetCustomerUserId " + id);
}
void StandInAttribution::SendEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
  events.push_back({name, values});
  PlatformCalls::Record("Attribution.SendEvent " + name + Params(values));
}
void StandInAttribution::UpdateUninstallToken(const std::string& token) {
  uninstallToken = token;
  PlatformCalls::Record("Attribution.UpdateUninstallToken <redacted>");
}
void StandInAttribution::Log(const std::string& tag, const std::string& text) {
  logs.emplace_back(tag, text);
  PlatformCalls::Record("Attribution.Log " + tag);
}
void StandInAttribution::RaiseConversionSuccess(const std::string& d) {
  if (receiver) receiver->onConversionDataSuccess(d);
}
void StandInAttribution::RaiseConversionFail(const std::string& e) {
  if (receiver) receiver->onConversionDataFail(e);
}
void StandInAttribution::RaiseAppOpen(const std::string& d) {
  if (receiver) receiver->onAppOpenAttribution(d);
}
void StandInAttribution::RaiseAppOpenFailure(const std::string& e) {
  if (receiver) receiver->onAppOpenAttributionFailure(e);
}

// ---- adverts ----

void StandInAdverts::Initialize(std::function<void()> initialised) {
  PlatformCalls::Announce("adverts");
  PlatformCalls::Record(std::string("Adverts.Initialize") + (_hasSdkKey ? "" : " (no sdk key)"));
  _frames.After(1, [initialised = std::move(initialised)] {
    PlatformCalls::Record("Adverts.Initialised");
    if (initialised) initialised();
  });
}

void StandInAdverts::LoadRewarded(const std::string& unitId) {
  PlatformCalls::Record("Adverts.LoadRewarded");
  ++loadCount;
  std::string outcome = _config.advertLoad;
  if (_scriptedLoads < _config.advertLoads.size()) outcome = _config.advertLoads[_scriptedLoads++];
  _frames.After(1, [this, unitId, ok = outcome == "loaded"] {
    if (ok)
      RaiseLoaded(unitId);
    else
      RaiseLoadFailed(unitId);
  });
}

bool StandInAdverts::IsRewardedReady(const std::string& unitId) const {
  auto it = _ready.find(unitId);
  return it != _ready.end() && it->second;
}

void StandInAdverts::ShowRewarded(const std::string& unitId, const std::string& placement) {
  PlatformCalls::Record("Adverts.ShowRewarded " + placement);
  if (!IsRewardedReady(unitId)) {
    _frames.After(1, [this, unitId] { RaiseDisplayFailed(unitId); });
    return;
  }
  _ready[unitId] = false;
  if (_config.advertShow == "displayFailed") {
    _frames.After(1, [this, unitId] { RaiseDisplayFailed(unitId); });
    return;
  }
  const bool rewarded = _config.advertShow != "closed";
  _frames.After(1, [this, unitId] { RaiseDisplayed(unitId); });
  _frames.After(2, [this, unitId, placement, rewarded] {
    if (rewarded) {
      completedViews.push_back({userId, placement});
      RaiseReward(unitId);
    }
    RaiseHidden(unitId);
  });
}

void StandInAdverts::RaiseLoaded(const std::string& unitId) {
  _ready[unitId] = true;
  PlatformCalls::Record("Adverts.Load loaded");
  if (_events.loaded) _events.loaded(unitId);
}

void StandInAdverts::RaiseLoadFailed(const std::string& unitId) {
  _ready[unitId] = false;
  PlatformCalls::Record("Adverts.Load failed");
  if (_events.loadFailed) _events.loadFailed(unitId, "stand-in load scripted to fail");
}

void StandInAdverts::RaiseDisplayed(const std::string& unitId) {
  PlatformCalls::Record("Adverts.Displayed");
  if (_events.displayed) _events.displayed(unitId);
}

void StandInAdverts::RaiseDisplayFailed(const std::string& unitId) {
  _ready[unitId] = false;
  PlatformCalls::Record("Adverts.DisplayFailed");
  if (_events.displayFailed) _events.displayFailed(unitId, "no advert ready");
}

void StandInAdverts::RaiseHidden(const std::string& unitId) {
  PlatformCalls::Record("Adverts.Hidden");
  if (_events.hidden) _events.hidden(unitId);
}

void StandInAdverts::RaiseReward(const std::string& unitId) {
  PlatformCalls::Record("Adverts.Reward");
  if (_events.rewardReceived) _events.rewardReceived(unitId);
}

// ---- store ----

void StandInStoreBackEnd::InitServices(const std::string& environment, std::function<void(bool)> done) {
  PlatformCalls::Announce("store back end");
  PlatformCalls::Record("StoreBackEnd.InitServices " + environment);
  const bool ok = _config.storeBackEnd == "done";
  _frames.After(1, [ok, done = std::move(done)] {
    PlatformCalls::Record(std::string("StoreBackEnd.") + (ok ? "Done" : "Failed"));
    if (done) done(ok);
  });
}

void StandInStore::Initialize(const std::vector<std::string>& ids, IStoreListener* listener) {
  PlatformCalls::Announce("store");
  std::string list;
  for (const auto& id : ids) list += " " + id;
  PlatformCalls::Record("Store.Initialize" + list);
  _listener = listener;
  _frames.After(1, [this, ids] {
    if (!_listener) return;
    if (_config.storeInit != "initialised") {
      PlatformCalls::Record("Store.InitializeFailed");
      _listener->OnInitializeFailed("PurchasingUnavailable", "stand-in store scripted to fail");
      return;
    }
    _products.clear();
    for (const auto& id : ids) {
      StoreProduct p{id, _config.defaultPrice, "", _config.defaultCurrency};
      for (const auto& row : _config.products)
        if (row.is_object() && row.value("id", "") == id) {
          p.localizedPrice = row.value("price", p.localizedPrice);
          p.isoCurrencyCode = row.value("currency", p.isoCurrencyCode);
        }
      char text[64];
      std::snprintf(text, sizeof text, "%.2f", p.localizedPrice);
      p.localizedPriceString = text;
      _products[id] = p;
    }
    _initialised = true;
    PlatformCalls::Record("Store.Initialized");
    _listener->OnInitialized(this, this);
    // Undelivered purchases of earlier runs come back now.
    for (const auto& purchase : PendingPurchases()) {
      PlatformCalls::Record("Store.ProcessPurchase (pending) " + purchase.productId);
      if (_listener) _listener->ProcessPurchase(purchase);
    }
  });
}

const StoreProduct* StandInStore::FindProduct(const std::string& productId) const {
  if (!_initialised) return nullptr;
  auto it = _products.find(productId);
  return it == _products.end() ? nullptr : &it->second;
}

std::string StandInStore::MakeReceipt(const std::string& tx, const std::string& productId,
                                      const std::string& token) const {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  AndroidReceiptJson android;
  android.orderId = "GPA." + tx;
  android.packageName = _config.packageName;
  android.productId = productId;
  android.purchaseTime = static_cast<int64_t>(now);
  android.purchaseState = 0;
  android.purchaseToken = token;
  android.quantity = 1;
  android.acknowledged = false;
  const StoreReceiptPayload payload{android.ToJson(), "stand-in"};
  return StoreReceipt{"GooglePlay", tx, payload.ToJson()}.ToJson();
}

std::string StandInStore::MakeToken(const std::string& productId) const {
  const std::string nonce = RandomHex(16);
  const std::string message = nonce + "\n" + productId + "\n" + _config.packageName;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), _config.receiptKey.data(), static_cast<int>(_config.receiptKey.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &size);
  static const char* hex = "0123456789abcdef";
  std::string out = nonce + ".";
  for (unsigned int i = 0; i < size; ++i) {
    out.push_back(hex[mac[i] >> 4]);
    out.push_back(hex[mac[i] & 15]);
  }
  return out;
}

void StandInStore::InitiatePurchase(const std::string& productId) {
  PlatformCalls::Record("Store.InitiatePurchase " + productId);
  _frames.After(1, [this, productId] {
    if (!_listener) return;
    if (!FindProduct(productId) || _config.purchase == "failed") {
      PlatformCalls::Record("Store.PurchaseFailed " + productId);
      _listener->OnPurchaseFailed(productId, "stand-in store refused the purchase");
      return;
    }
    StorePurchase p;
    p.transactionId = "T" + std::to_string(++_serial) + "-" + RandomHex(4);
    p.productId = productId;
    p.receipt = _config.purchase == "unreadable" ? std::string("not a receipt")
                                                 : MakeReceipt(p.transactionId, productId, MakeToken(productId));
    auto list = PendingPurchases();
    list.push_back(p);
    _SavePending(list);
    PlatformCalls::Record("Store.ProcessPurchase " + productId);
    _listener->ProcessPurchase(p);
  });
}

void StandInStore::ConfirmPendingPurchase(const std::string& transactionId) {
  PlatformCalls::Record("Store.ConfirmPendingPurchase " + transactionId);
  auto list = PendingPurchases();
  std::erase_if(list, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
  _SavePending(list);
}

void StandInStore::Detach(IStoreListener* listener) {
  if (_listener == listener) _listener = nullptr;
}

std::vector<StorePurchase> StandInStore::PendingPurchases() const {
  std::vector<StorePurchase> out;
  auto text = OwnerOnlyFile::Read(_pendingFile);
  if (!text) return out;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    Engine::Log::Error("platform: pending purchases file " + _pendingFile + " is unreadable; ignored");
    return out;
  }
  for (const auto& row : j) {
    if (!row.is_object()) continue;
    StorePurchase p{row.value("transactionId", ""), row.value("productId", ""), row.value("receipt", "")};
    if (!p.transactionId.empty()) out.push_back(std::move(p));
  }
  return out;
}

void StandInStore::AddPendingForTests(const StorePurchase& purchase) {
  auto list = PendingPurchases();
  list.push_back(purchase);
  _SavePending(list);
}

void StandInStore::_SavePending(const std::vector<StorePurchase>& list) const {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& p : list)
    j.push_back({{"transactionId", p.transactionId}, {"productId", p.productId}, {"receipt", p.receipt}});
  OwnerOnlyFile::Write(_pendingFile, j.dump(1));
}

// ---- web addresses and device ----

bool StandInUrlOpener::Open(const std::string& url) {
  PlatformCalls::Announce("web-address opener");
  if (url.rfind("https:", 0) != 0) {
    Engine::Log::Warning("platform: refused to open an address that is not https:");
    PlatformCalls::Record("Url.Refused");
    return false;
  }
  opened.push_back(url);
  // A real launcher passes the address as one argument, never through a shell.
  PlatformCalls::Record("Url.Open " + url);
  return true;
}

const std::string& StandInDevice::UniqueId() {
  if (!_id.empty()) return _id;
  nlohmann::json state = nlohmann::json::object();
  if (auto text = OwnerOnlyFile::Read(_stateFile)) {
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object()) state = j;
    else Engine::Log::Warning("platform: platform state file is unreadable; a new guest id is made");
  }
  auto it = state.find("guestId");
  if (it != state.end() && it->is_string() && it->get<std::string>().size() == 32) {
    _id = it->get<std::string>();
    return _id;
  }
  _id = RandomHex(16);
  state["guestId"] = _id;
  if (!OwnerOnlyFile::Write(_stateFile, state.dump(1)))
    Engine::Log::Error("platform: the guest id could not be kept; the next run makes another");
  PlatformCalls::Record("Device.NewGuestId");
  return _id;
}

// ---- the set ----

PlatformStandIns::PlatformStandIns(StandInConfig c, const std::string& dir, std::string appVersion)
    : config(std::move(c)), stateDirectory(dir) {
  store = std::make_unique<StandInStore>(config, frames, dir + "/store-pending.json");
  device = std::make_unique<StandInDevice>(dir + "/platform-state.json", std::move(appVersion));
}

PlatformStandIns::~PlatformStandIns() {
  if (CurrentSet() == this) CurrentSet() = nullptr;
}

PlatformStandIns* PlatformStandIns::Current() { return CurrentSet(); }
void PlatformStandIns::SetCurrent(PlatformStandIns* set) { CurrentSet() = set; }

}  // namespace VantrelPuzzle::Platform
