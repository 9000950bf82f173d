#pragma once
#include <cstdint>

namespace VantrelPuzzle::GameItem {

// Only picks the caption of the item information popup.
enum class ItemViewType : int32_t {
  MyItem = 0,
  Reward = 1,
  Requirement = 2,
};

}  // namespace VantrelPuzzle::GameItem
