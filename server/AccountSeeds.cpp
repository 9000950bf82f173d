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
  } else {
    return "unknown seed \"" + std::string(name) + "\" (known: stages-cleared, stage-tickets-spent, capture-misses)";
  }
  return {};
}

void SeedNewAccount(PlayerStore& store, int64_t userId, const AccountSeeds& seeds) {
  for (int stage = 1; stage <= seeds.stagesCleared; ++stage)
    store.Put(Stored::kStages, userId, stage, {1, {1, 1, 1}});
  if (seeds.captureMisses > 0) store.Put(Stored::kCaptureMisses, userId, 0, {seeds.captureMisses});
  // Spent stage tickets are written with the wallet's first seeding (ItemFamily), which sets every ticket kind.
}

}  // namespace VantrelPuzzle::StandIn
