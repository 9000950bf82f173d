// Seeds of a new account's starting state, named on the server's command line
// (`--seed NAME=VALUE`) so a local goal can reach a state a new player's road
// would take many sessions to.
#include "server/AccountSeeds.h"

#include <charconv>

#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

bool ReadInt(std::string_view text, int lo, int hi, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

// "A:B" of two whole numbers, each in its range.
bool ReadPair(std::string_view text, int lo1, int hi1, int64_t lo2, int64_t hi2, int& first, int64_t& second) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  int a = 0;
  if (!ReadInt(text.substr(0, colon), lo1, hi1, a)) return false;
  const std::string_view rest = text.substr(colon + 1);
  int64_t b = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), b);
  if (ec != std::errc{} || end != rest.data() + rest.size() || b < lo2 || b > hi2) return false;
  first = a;
  second = b;
  return true;
}

}  // namespace

std::string ParseAccountSeed(std::string_view text, AccountSeeds& seeds) {
  const size_t eq = text.find('=');
  const std::string_view name = text.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : text.substr(eq + 1);
  int number = 0;
  if (name == "stages-cleared") {
    // Stages are numbered from 1 in play order; ids past the stage table are only unused rows.
    if (!ReadInt(value, 0, 1000, number))
      return "stages-cleared needs a count of 0 to 1000, not \"" + std::string(value) + "\"";
    seeds.stagesCleared = number;
  } else if (name == "stage-tickets-spent") {
    if (!ReadInt(value, 0, 1, number)) return "stage-tickets-spent needs 0 or 1, not \"" + std::string(value) + "\"";
    seeds.stageTicketsSpent = number == 1;
  } else if (name == "capture-misses") {
    if (!ReadInt(value, 0, 100, number)) return "capture-misses needs a count of 0 to 100, not \"" + std::string(value) + "\"";
    seeds.captureMisses = number;
  } else if (name == "bag-item") {
    int64_t count = 0;
    if (!ReadPair(value, 1, 99999999, 1, 1000000000, number, count))
      return "bag-item needs ID:COUNT (an item id and a count from 1), not \"" + std::string(value) + "\"";
    seeds.bagItems.emplace_back(number, count);
  } else if (name == "totalwar-ranked") {
    int64_t points = 0;
    if (!ReadPair(value, 1, 100000, 1, 2000000000, number, points))
      return "totalwar-ranked needs SEASON:POINTS (a season id and points from 1), not \"" + std::string(value) + "\"";
    seeds.totalWarSeason = number;
    seeds.totalWarPoints = points;
  } else {
    return "unknown seed \"" + std::string(name) +
           "\" (known: stages-cleared, stage-tickets-spent, capture-misses, bag-item, totalwar-ranked)";
  }
  return {};
}

void SeedNewAccount(PlayerStore& store, int64_t userId, const AccountSeeds& seeds) {
  for (int stage = 1; stage <= seeds.stagesCleared; ++stage)
    store.Put(Stored::kStages, userId, stage, {1, {1, 1, 1}});
  if (seeds.captureMisses > 0) store.Put(Stored::kCaptureMisses, userId, 0, {seeds.captureMisses});
  if (seeds.totalWarSeason > 0) {
    // An attempt that has ended: the account is ranked by these points and holds no boss in progress.
    Stored::TotalWar row;
    row.points = seeds.totalWarPoints;
    row.ranked = 1;
    store.Put(Stored::kTotalWar, userId, seeds.totalWarSeason, row);
    store.Put(Stored::kTotalWarScores, userId, seeds.totalWarPoints, {});
  }
  // Spent stage tickets and seeded bag items are written with the wallet's first
  // seeding (ItemFamily), which sets every ticket kind and the bag.
}

}  // namespace VantrelPuzzle::StandIn
