#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "PellowEnums.h"
#include "PellowRecords.h"

namespace VantrelPuzzle::Network {

// The mirror's copy of the shop counters (merchandise or gacha id -> count);
// a map the server left out stays absent.
class ShopUserStateData {
 public:
  std::optional<std::map<int32_t, int32_t>> BuyLImitDay;
  std::optional<std::map<int32_t, int32_t>> BuyLImitWeek;
  std::optional<std::map<int32_t, int32_t>> BuyLImitMonth;
  std::optional<std::map<int32_t, int32_t>> BuyLImitInfinite;
  std::optional<std::map<int32_t, int32_t>> GachaLimitedWishPoint;

  // The BuyLImit counter a merchandise of that reset type counts in: Day,
  // Week and Month have their own, any other type the lifetime one.
  const std::optional<std::map<int32_t, int32_t>>& BuyLImit(PellowBase::ShopResetType resetType) const {
    switch (resetType) {
      case PellowBase::ShopResetType::Day: return BuyLImitDay;
      case PellowBase::ShopResetType::Week: return BuyLImitWeek;
      case PellowBase::ShopResetType::Month: return BuyLImitMonth;
      default: return BuyLImitInfinite;
    }
  }
  // How many of the merchandise were bought under that counter; 0 without an entry.
  int32_t BuyLImitCount(int32_t merchandiseId, PellowBase::ShopResetType resetType) const {
    const auto& counter = BuyLImit(resetType);
    if (!counter) return 0;
    auto it = counter->find(merchandiseId);
    return it == counter->end() ? 0 : it->second;
  }
};

}  // namespace VantrelPuzzle::Network
