#pragma once
#include <cstdint>

#include "data/EnumNames.h"

// Enumerations of the puzzle board and the battle that the rider utilities
// convert to. Their own subsystems take them over; the numbers stay.
namespace VantrelPuzzle::Puzzle {

enum class PuzzleBlockType : int32_t {
  None = -1,
  Red = 0,
  Blue = 1,
  Yellow = 2,
  Purple = 3,
  Green = 4,
  SpawnBlockCount = 5,
  Mixed = 6,
};
VANTREL_ENUM_MEMBERS(PuzzleBlockType, {-1, "None"}, {0, "Red"}, {1, "Blue"}, {2, "Yellow"}, {3, "Purple"}, {4, "Green"},
                     {5, "SpawnBlockCount"}, {6, "Mixed"})

}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Battle {

enum class TrailType : int32_t { Fire = 0, Ice = 1, Wind = 2, Light = 3, Dark = 4, Critical = 5, SpecialBlock = 6 };
VANTREL_ENUM_MEMBERS(TrailType, {0, "Fire"}, {1, "Ice"}, {2, "Wind"}, {3, "Light"}, {4, "Dark"}, {5, "Critical"},
                     {6, "SpecialBlock"})

}  // namespace VantrelPuzzle::Battle
