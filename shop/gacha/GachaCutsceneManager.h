#pragma once
#include <functional>
#include <vector>

#include "PellowFwd.h"

namespace VantrelPuzzle::Shop {

// The draw's presentation: the drawn equipment as cards, then the reward
// window; `endCallback` runs once that window closes.
class GachaCutsceneManager {
 public:
  enum class CutsceneType : int { CARD1 = 1, CARD10 = 2 };

  // The cards: one per unit of each reward with an equipment row (ids
  // 1,000,000-1,999,999), in the answer's order; other rewards show only in
  // the reward window.
  static std::vector<int32_t> Cards(const std::vector<PellowBase::SimpleRewardItem>& rewards);
  static void SetGachaData(const std::vector<PellowBase::SimpleRewardItem>& rewards, CutsceneType type,
                           std::function<void()> endCallback);
};

}  // namespace VantrelPuzzle::Shop
