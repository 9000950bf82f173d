/*
 * Passes advert requests from game code on to AdPlatformManager, which is looked up again on each
 * call, so its absence simply reads as no advert loaded. The placement travels as a name, and only
 * the longer ShowAd tells its caller that nothing was shown.
 */
#include "boot/AdManager.h"

#include "boot/AdPlatformManager.h"

namespace VantrelPuzzle::Boot {

std::string AdPlacementName(AdPlacementType type) {
  switch (type) {
    case AdPlacementType::MainShopDoubleReward:
      return "MainShopDoubleReward";
    case AdPlacementType::SearchTicket:
      return "SearchTicket";
    case AdPlacementType::BattleRetry:
      return "BattleRetry";
    case AdPlacementType::CharacterGacha:
      return "CharacterGacha";
  }
  // Reached by a value outside the enum: one cast from 9 gives "9".
  return std::to_string(static_cast<int32_t>(type));
}

void AdManager::InitAdmanager() {
  if (AdPlatformManager* platform = AdPlatformManager::TryInstance()) platform->Init([] {});
}

bool AdManager::IsLoaded() const {
  AdPlatformManager* platform = AdPlatformManager::TryInstance();
  return platform && platform->IsLoadedRewardedAd();
}

void AdManager::ShowAd(AdPlacementType placementType, std::function<void()> onRewardReceive) {
  if (AdPlatformManager* platform = AdPlatformManager::TryInstance())
    (void)platform->ShowRewardedAd(AdPlacementName(placementType), std::move(onRewardReceive));
}

void AdManager::ShowAd(AdPlacementType placementType, std::function<void()> onRewardReceive,
                       std::function<void(bool rewarded)> onFinished) {
  AdPlatformManager* platform = AdPlatformManager::TryInstance();
  // onFinished is copied, not moved, because it is still needed below when the platform manager
  // refuses the advert.
  if (platform && platform->ShowRewardedAd(AdPlacementName(placementType), std::move(onRewardReceive), onFinished))
    return;
  if (onFinished) onFinished(false);
}

}  // namespace VantrelPuzzle::Boot
