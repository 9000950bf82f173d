#pragma once
// Seeding and reading the wallet ("assets") and the bag ("items") by the names
// the tests give them; the tickets are RewardRows::PutTickets and FindTickets.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/PlayerStore.h"
#include "server/RewardRows.h"

namespace VantrelPuzzle::StandIn::Testing {

inline RewardRows::Holding HoldingNamed(std::string_view family) {
  if (family == "assets") return RewardRows::Holding::Wallet;
  if (family != "items") ADD_FAILURE() << "no amounts are kept as " << family;
  return RewardRows::Holding::Bag;
}

inline void PutAmount(PlayerStore& store, int64_t user, std::string_view family, int64_t id, int64_t amount) {
  RewardRows::Hold(store, user, HoldingNamed(family), id, amount);
}

// Empty without a row.
inline std::optional<int64_t> GetAmount(PlayerStore& store, int64_t user, std::string_view family, int64_t id) {
  return RewardRows::Find(store, user, HoldingNamed(family), id);
}

// The amount as text, for the tests that compare rows as text; empty without a row.
inline std::optional<std::string> AmountRow(PlayerStore& store, int64_t user, std::string_view family, int64_t id) {
  auto amount = GetAmount(store, user, family, id);
  if (!amount) return std::nullopt;
  return std::to_string(*amount);
}
inline bool IsAmountFamily(std::string_view family) { return family == "assets" || family == "items"; }

}  // namespace VantrelPuzzle::StandIn::Testing
