#pragma once
#include <cstdint>
#include <functional>

#include "data/NeighbourEnums.h"

namespace VantrelPuzzle::GameItem {

// The kinds of storage a reward can overflow.
enum class MaxStackType : int32_t { Asset = 0, Inventory = 1, Rider = 2, Mount = 3, MountReady = 4, Warehouse = 5 };

// The stack-limit check before items are handed out. Item limits are not
// mirrored, so item checks run the callback at once; the taming slots are.
class UIMaxStack {
 public:
  static void CheckMaxStack(MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                            const std::function<void()>& notMaxCallback) {
    (void)uiType;
    (void)itemId;
    (void)itemAmount;
    if (notMaxCallback) notMaxCallback();
  }
  // MountReady: whether `count` more mounts exceed the taming slots (a missing
  // slot count reads as -1, so any mount does); false for every other kind.
  static bool IsCharacterMaxStack(MaxStackType type, int64_t count);
};

}  // namespace VantrelPuzzle::GameItem
