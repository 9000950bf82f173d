#pragma once
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"

namespace VantrelPuzzle::Platform {
class IAdvertService;
}

namespace VantrelPuzzle::Boot {

// Drives the advert mediation service: initialises it, keeps one rewarded
// advert loaded, retries failed loads after 2, 4, ... 64 s, and hands the
// reward of a shown advert to its caller once. The unit id and the service
// key are settings of the platform configuration, taken when it starts.
class AdPlatformManager : public Drovane::Singleton<AdPlatformManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, AdPlatformManager)
  ENGINE_COMPONENT(AdPlatformManager)

  static constexpr int MaxRetryExponent = 6;

  // The rewarded advert unit: 16 lowercase hexadecimal digits.
  std::string adUnitId;
  // The mediation service key: 86 letters, digits and underscores. A secret:
  // never logged.
  std::string SDKKey;
  // Whether a unit id and a service key have the forms above.
  static bool IsAdUnitIdForm(const std::string& id);
  static bool IsSDKKeyForm(const std::string& key);

  void Init(std::function<void()> OnCompleteInit);
  bool IsLoadedRewardedAd() const;
  // False (and nothing stored) when no advert is ready.
  bool ShowRewardedAd(const std::string& placement, std::function<void()> success);
  // As above; `finished` runs once when the advert ends: true after `success`,
  // false when it was hidden or failed without a reward.
  bool ShowRewardedAd(const std::string& placement, std::function<void()> success,
                      std::function<void(bool)> finished);

  int RetryAttempt() const { return _retryAttempt; }
  // Seconds before the next load after `attempt` failures in a row.
  static double RetryDelaySeconds(int attempt);
  // Tells the advert buttons to look again (loaded, shown, hidden).
  static void NotifyAdButtons();

 private:
  static Platform::IAdvertService* _Service();
  void _TakeSettings();
  void _InitializeRewardedAds();
  void _LoadRewardedAd();
  Engine::Routine _LoadAfter(double seconds);

  int _retryAttempt = 0;
  std::function<void()> _OnSuccessCallback;
  std::function<void(bool)> _OnFinishedCallback;
  void _Finish(bool rewarded);
};

}  // namespace VantrelPuzzle::Boot
