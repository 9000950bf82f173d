#pragma once
#include <cstdint>

#include "data/EnumNames.h"

namespace VantrelPuzzle {

// Definitions the total war screens share; the season tables answer in them.
struct UITotalWarDefine {
  enum class UISeasonState : int32_t {
    None = -1,
    ChallengeTime = 0,
    RankingCounting = 1,
    RewardTakeTime = 2,
    NoSeason = 3
  };
};
VANTREL_ENUM_MEMBERS(UITotalWarDefine::UISeasonState, {-1, "None"}, {0, "ChallengeTime"}, {1, "RankingCounting"},
                     {2, "RewardTakeTime"}, {3, "NoSeason"})

}  // namespace VantrelPuzzle
