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
    if (s_state.external) return *s_state.external;
    return _Owned();
  }
  // One draw in [a, b) from the battle's source. The seeded source is final,
  // so a hot caller (a critical roll a hit) draws without a virtual call.
  static int Int(int a, int b) {
    if (s_state.external) return s_state.external->Int(a, b);
    return _Owned().Int(a, b);
  }
  // A battle with a run seed replays; without one the clock seeds it.
  static void Seed(uint64_t seed) {
    s_state.external = nullptr;
    s_state.owned = std::make_unique<Puzzle::SeededRandom>(seed);
  }
  static void Use(Puzzle::IPuzzleRandom* source) { s_state.external = source; }
  static uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }

 private:
  struct State {
    std::unique_ptr<Puzzle::SeededRandom> owned;
    Puzzle::IPuzzleRandom* external = nullptr;
  };
  static Puzzle::SeededRandom& _Owned() {
    if (!s_state.owned) s_state.owned = std::make_unique<Puzzle::SeededRandom>(ClockSeed());
    return *s_state.owned;
  }
  static State s_state;
};

// Constant-initialised, so reading it needs no first-use guard.
constinit inline BattleRandom::State BattleRandom::s_state{};

}  // namespace VantrelPuzzle::Battle
