#pragma once
#include <cstdint>

namespace VantrelPuzzle::StandIn {

class StandInServer;

// The fountain's roulette and the pub's cup-and-ball game; `seed` seeds the draws.
void InstallRanchMiniGameFamily(StandInServer& server, uint64_t seed);

// Test settings of the mini-games: bonus packages appended to every fountain
// spin (0 by default), and the seconds between two pub games (0: the next
// UTC midnight).
struct RanchMiniGameSettings {
  static inline int fountainBonusPackages = 0;
  static inline int64_t pubPeriodSeconds = 0;
};

}  // namespace VantrelPuzzle::StandIn
