/*
 * Writes one log line per call: the toast for an empty list, otherwise the reward count; the title
 * is ignored.
 */
#include "item/RewardUI.h"

#include "engine/core/Log.h"

namespace VantrelPuzzle::GameItem {

void RewardUI::ShowReward(const std::vector<Network::SimpleRewardItem>& rewards, const std::string*) {
  if (rewards.empty()) {
    Engine::Log::Info("ui: toast SystemInfo/MaxStack_Message_Deleted");
    return;
  }
  Engine::Log::Info("ui: reward window with " + std::to_string(rewards.size()) + " rewards");
}

}  // namespace VantrelPuzzle::GameItem
