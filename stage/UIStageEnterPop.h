#pragma once
#include <cstdint>
#include <functional>

#include "PellowEnums.h"

namespace VantrelPuzzle::Stage {

// The stage entry popup's start: asks the game server to start the stage and,
// on its answer, starts the stage battle. The popup itself is not built;
// scripted runs start stages through this.
class UIStageEnterPop {
 public:
  // False (logged) without a game session or an unknown stage. An error
  // answer goes through the common error boxes, then to `onRefused` (the
  // popup passes none; scripted runs want to know).
  static bool _StartStageBattle(int32_t stageId, int32_t heroId,
                                std::function<void(PellowBase::ContentsErrorCode)> onRefused = {});
};

}  // namespace VantrelPuzzle::Stage
