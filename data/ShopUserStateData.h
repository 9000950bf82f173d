#pragma once
#include <cstdint>
#include <map>
#include <optional>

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
};

}  // namespace VantrelPuzzle::Network
