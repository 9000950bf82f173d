#pragma once
#include <cstdint>

#include "PellowEnums.h"

namespace PellowBase {

// Reward ids above a range bound name an equipment, mount or costume row by their
// offset from the bound.
class RewardItem {
 public:
  struct RewardItemInfo {
    PellowBase::ItemType ItemType = PellowBase::ItemType::None;
    int32_t RewardItemId = 0;
    friend bool operator==(const RewardItemInfo&, const RewardItemInfo&) = default;
  };

  static constexpr int32_t rangeEquipmentId = 1000000;
  static constexpr int32_t rangeMountId = 2000000;
  static constexpr int32_t rangeCostumeId = 3000000;
  static constexpr int32_t rangeMax = 4000000;

  // Strictly between two bounds; the bounds themselves give (None, 0).
  static RewardItemInfo GetRewardItemId(int32_t itemId) {
    if (itemId > rangeEquipmentId && itemId < rangeMountId)
      return {PellowBase::ItemType::Equipment, itemId - rangeEquipmentId};
    if (itemId > rangeMountId && itemId < rangeCostumeId) return {PellowBase::ItemType::Mount, itemId - rangeMountId};
    if (itemId > rangeCostumeId && itemId < rangeMax) return {PellowBase::ItemType::Costume, itemId - rangeCostumeId};
    return {};
  }
  static int32_t GetRangeMountId() { return rangeMountId; }
  static int32_t GetRangeMax() { return rangeMax; }
};

}  // namespace PellowBase
