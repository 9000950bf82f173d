#pragma once
#include <cstdint>
#include <functional>

#include "data/NeighbourEnums.h"

namespace VantrelPuzzle::GameItem {

// Least form of the stack-limit check: no holding limits are mirrored,
// so nothing overflows and the callback runs at once.
class UIMaxStack {
 public:
  static void CheckMaxStack(MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                            const std::function<void()>& notMaxCallback) {
    (void)uiType;
    (void)itemId;
    (void)itemAmount;
    if (notMaxCallback) notMaxCallback();
  }
};

}  // namespace VantrelPuzzle::GameItem
