#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace VantrelPuzzle::Puzzle::Testing {

struct SoakResult {
  std::string failure;  // empty when every check held
  std::string log;      // the board log, for replays
  std::string board;    // the board at the end
  int rests = 0;
  int giveUps = 0;  // logged shuffle give-ups, an outcome the board allows
};

// A 7x5 board with auto play on, seeded player drags and taps every few
// frames and, with `skills`, seeded skill scripts; checked at every
// OnTurnMoveEnd until `rests` of them, then played out with auto play off.
// A `layout` (7x5) replaces the seeded first fill.
SoakResult RunSoak(uint64_t seed, int rests, bool skills, std::string_view layout = {});

// A 7x5 speed board played for `phases` phases of seeded drags. Every phase
// must raise OnEveryMatchEnd within a frame cap and leave no Matching state,
// glow, link flag or chain record behind. `rests` counts the phases ended.
SoakResult RunSpeedSoak(uint64_t seed, int phases);

}  // namespace VantrelPuzzle::Puzzle::Testing
