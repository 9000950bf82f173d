#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "PellowEnums.h"
#include "data/SimpleRewardItem.h"

namespace VantrelPuzzle::Collection {

// The collection's ten exchanges with the game server. Each locks input until
// its answer, applies the answer to the state mirror (and re-evaluates the red
// dots) before the caller's handler runs; on an error the mirror is left as it
// was and only `onError` runs. False, and nothing sent, without a session.
class CollectionRequests {
 public:
  using Rewards = std::vector<Network::SimpleRewardItem>;
  using Done = std::function<void()>;
  using Failed = std::function<void(PellowBase::ContentsErrorCode)>;

  static bool FirstReward(bool mount, int32_t tableId, std::function<void(const Rewards&)> onAnswer, Failed onError);
  // The slot (equipment) or element (mounts) number; an empty reward list changes nothing.
  static bool FirstRewardAll(bool mount, int32_t key, std::function<void(const Rewards&)> onAnswer, Failed onError);
  static bool Register(bool mount, int32_t tableId, Done onAnswer, Failed onError);
  static bool Elevate(bool mount, int32_t tableId, Done onAnswer, Failed onError);
  static bool RegisterAll(bool mount, int32_t key, Done onAnswer, Failed onError);
};

}  // namespace VantrelPuzzle::Collection
