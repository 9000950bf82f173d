#pragma once
#include <string>
#include <vector>

#include "network/state/SimpleRewardItem.h"

namespace VantrelPuzzle::GameItem {

// Least form of the reward window: logs what it would show.
class RewardUI {
 public:
  static void ShowReward(const std::vector<Network::SimpleRewardItem>& rewards, const std::string* title = nullptr);
};

}  // namespace VantrelPuzzle::GameItem
