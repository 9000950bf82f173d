#pragma once
#include <functional>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/core/StaticInstance.h"

namespace VantrelPuzzle::Boot {

enum class AdPlacementType : int32_t {
  MainShopDoubleReward = 0,
  SearchTicket = 1,
  BattleRetry = 2,
  CharacterGacha = 3
};

// The placement's name as the advert service is given it.
std::string AdPlacementName(AdPlacementType type);

// The game-facing advert front, made under the root object at login. It uses
// the advert platform manager only when that exists; the reward callback
// grants nothing here: rewards come from the server's answers.
class AdManager : public Drovane::StaticInstance<AdManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, AdManager)
  ENGINE_COMPONENT(AdManager)

  void InitAdmanager();
  bool IsLoaded() const;
  // Without a ready advert nothing happens and the callback never runs.
  void ShowAd(AdPlacementType placementType, std::function<void()> onRewardReceive);
  // As above, and `onFinished` runs exactly once: false at once with no ready
  // advert, false when it is hidden or fails unrewarded, true after the reward.
  void ShowAd(AdPlacementType placementType, std::function<void()> onRewardReceive,
              std::function<void(bool rewarded)> onFinished);
};

}  // namespace VantrelPuzzle::Boot
