#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "puzzle/PuzzleRandom.h"

namespace VantrelPuzzle::Battle {

// The one chance source of a battle: the board, critical rolls, success
// draws, trail targets and pose picks share it, so a seeded battle replays.
// Made at battle-scene init; tests may install their own (not owned).
class BattleRandom {
 public:
  static Puzzle::IPuzzleRandom& Source() {
    State& s = _State();
    if (s.external) return *s.external;
    if (!s.owned) s.owned = std::make_unique<Puzzle::SeededRandom>(ClockSeed());
    return *s.owned;
  }
  // A battle with a run seed replays; without one the clock seeds it.
  static void Seed(uint64_t seed) {
    State& s = _State();
    s.external = nullptr;
    s.owned = std::make_unique<Puzzle::SeededRandom>(seed);
  }
  static void Use(Puzzle::IPuzzleRandom* source) { _State().external = source; }
  static uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }

 private:
  struct State {
    std::unique_ptr<Puzzle::IPuzzleRandom> owned;
    Puzzle::IPuzzleRandom* external = nullptr;
  };
  static State& _State() {
    static State state;
    return state;
  }
};

}  // namespace VantrelPuzzle::Battle
