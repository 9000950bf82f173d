/*
 * Runs the rewarded advert cycle on top of a service that answers through events. Init hands over
 * the settings and the user, and its completion registers the event handlers and asks for the
 * first load. From then on an advert that closes or fails to display leads to the next load, and a
 * failed load leads to a delayed retry. ShowRewardedAd stores the caller's callbacks, which the
 * later events take out and run. The handlers hold a Ref to the manager, so an event that arrives
 * after it is gone finds null and skips the manager's work.
 */
#include "boot/AdPlatformManager.h"

#include <algorithm>
#include <cmath>

#include "boot/AdButtonState.h"
#include "engine/GameObject.h"
#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"
#include "platform/StandInServices.h"

namespace VantrelPuzzle::Boot {

// The result points into the current service set and is null without one. Callers fetch it again
// for each operation instead of keeping it.
Platform::IAdvertService* AdPlatformManager::_Service() {
  Platform::PlatformStandIns* set = Platform::PlatformStandIns::Current();
  return set ? &set->adverts : nullptr;
}

bool AdPlatformManager::IsAdUnitIdForm(const std::string& id) {
  return id.size() == 16 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool AdPlatformManager::IsSDKKeyForm(const std::string& key) {
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
         });
}

// A setting of another form is still handed to the service, which is the one
// to refuse it; the line says which setting to look at, never the key itself.
void AdPlatformManager::_TakeSettings() {
  Platform::PlatformStandIns* set = Platform::PlatformStandIns::Current();
  if (!set) return;
  adUnitId = set->config.advertUnitId;
  SDKKey = set->config.advertSdkKey;
  if (!IsAdUnitIdForm(adUnitId))
    Engine::Log::Warning("adverts: the advert unit id \"" + adUnitId + "\" is not 16 lowercase hexadecimal digits");
  if (!IsSDKKeyForm(SDKKey))
    Engine::Log::Warning("adverts: the service key setting is not 86 letters, digits and underscores");
}

double AdPlatformManager::RetryDelaySeconds(int attempt) {
  // The exponent is clamped at both ends: attempt 1 gives 2 s, attempt 3 gives 8 s, attempt 6 and
  // later give 64 s, and zero or less gives 1 s.
  return std::pow(2.0, std::min(MaxRetryExponent, std::max(0, attempt)));
}

void AdPlatformManager::NotifyAdButtons() {
  for (AdButtonState* button : Engine::FindObjectsOfType<AdButtonState>(false)) button->OnAdEvent();
}

void AdPlatformManager::Init(std::function<void()> OnCompleteInit) {
  Platform::IAdvertService* service = _Service();
  if (!service) {
    Engine::Log::Warning("adverts: no advert service; adverts stay unavailable");
    // OnCompleteInit is dropped uncalled on this path, so a caller must not wait for it.
    return;
  }
  // Fills SDKKey and adUnitId, so it has to run before the key is handed over and before the first
  // load.
  _TakeSettings();
  service->SetSdkKey(SDKKey);
  // The user id is sent only once server data exists; without it initialisation goes on with no
  // id.
  if (Network::ServerDataContainer::IsAssigned())
    service->SetUserId(std::to_string(Network::ServerDataContainer::Instance()->UserId));
  service->SetHasUserConsent(false);
  service->SetIsAgeRestrictedUser(false);
  Engine::Ref<AdPlatformManager> self(this);
  service->Initialize([self, OnCompleteInit = std::move(OnCompleteInit)] {
    AdPlatformManager* manager = self.Get();
    if (!manager) return;
    // The caller's callback runs before the handlers are registered and before the first load is
    // asked for, so no advert requested here is ready yet at that point.
    if (OnCompleteInit) OnCompleteInit();
    manager->_InitializeRewardedAds();
  });
}

void AdPlatformManager::_InitializeRewardedAds() {
  Platform::IAdvertService* service = _Service();
  if (!service) return;
  Engine::Ref<AdPlatformManager> self(this);
  Platform::RewardedAdEvents events;
  events.loaded = [self](const std::string&) {
    // A successful load ends the run of failures, so the next failure starts again at a 2 s wait.
    if (AdPlatformManager* m = self.Get()) m->_retryAttempt = 0;
    NotifyAdButtons();
  };
  events.loadFailed = [self](const std::string&, const std::string& error) {
    AdPlatformManager* m = self.Get();
    if (!m) return;
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s.
    ++m->_retryAttempt;
    const double delay = RetryDelaySeconds(m->_retryAttempt);
    Engine::Log::Infof("adverts: load failed ({}); retry {} in {} s", error, m->_retryAttempt, delay);
    m->StartCoroutine(m->_LoadAfter(delay));
  };
  events.displayFailed = [self](const std::string&, const std::string&) {
    if (AdPlatformManager* m = self.Get()) {
      m->_Finish(false);
      m->_LoadRewardedAd();
    }
    NotifyAdButtons();
  };
  events.hidden = [self](const std::string&) {
    if (AdPlatformManager* m = self.Get()) {
      // After a reward the finished callback has already been taken, so this reports nothing more.
      // Without a reward it tells the caller false.
      m->_Finish(false);
      m->_LoadRewardedAd();
    }
    NotifyAdButtons();
  };
  events.rewardReceived = [self](const std::string&) {
    AdPlatformManager* m = self.Get();
    if (!m || !m->_OnSuccessCallback) return;
    // Cleared before the call: the reward runs once even if it shows another advert.
    std::function<void()> callback = std::move(m->_OnSuccessCallback);
    m->_OnSuccessCallback = nullptr;
    // The reward callback is the caller's code and may destroy this manager, so the manager is
    // looked up again afterwards instead of going on with m.
    Engine::Ref<AdPlatformManager> alive(m);
    callback();
    if (AdPlatformManager* still = alive.Get()) still->_Finish(true);
  };
  // The handlers go in before the load request, so the outcome of the first load finds them in
  // place.
  service->SetRewardedEvents(std::move(events));
  _LoadRewardedAd();
}

void AdPlatformManager::_LoadRewardedAd() {
  if (Platform::IAdvertService* service = _Service()) service->LoadRewarded(adUnitId);
}

Engine::Routine AdPlatformManager::_LoadAfter(double seconds) {
  // Real time: a game paused at time scale 0 still gets its next advert.
  co_yield Engine::WaitForSecondsRealtime(static_cast<float>(seconds));
  _LoadRewardedAd();
}

bool AdPlatformManager::IsLoadedRewardedAd() const {
  Platform::IAdvertService* service = _Service();
  return service && service->IsRewardedReady(adUnitId);
}

bool AdPlatformManager::ShowRewardedAd(const std::string& placement, std::function<void()> success) {
  return ShowRewardedAd(placement, std::move(success), {});
}

bool AdPlatformManager::ShowRewardedAd(const std::string& placement, std::function<void()> success,
                                       std::function<void(bool)> finished) {
  Platform::IAdvertService* service = _Service();
  // Tested before anything is changed, so a refused request leaves the stored callbacks as they
  // were.
  if (!service || !service->IsRewardedReady(adUnitId)) return false;
  // An advert that never reported ends unrewarded before the next starts.
  _Finish(false);
  // Both callbacks are stored before the service is asked to show, so an event raised during that
  // call already finds them.
  _OnSuccessCallback = std::move(success);
  _OnFinishedCallback = std::move(finished);
  service->ShowRewarded(adUnitId, placement);
  return true;
}

void AdPlatformManager::_Finish(bool rewarded) {
  if (!_OnFinishedCallback) return;
  // Moved out and cleared before the call. The callback may show another advert, and the callbacks
  // stored for that one must not be wiped afterwards.
  std::function<void(bool)> finished = std::move(_OnFinishedCallback);
  _OnFinishedCallback = nullptr;
  // Drops the reward of an advert that ended without one, so a late reward event finds nothing to
  // run.
  if (!rewarded) _OnSuccessCallback = nullptr;
  finished(rewarded);
}

}  // namespace VantrelPuzzle::Boot
