#pragma once
#include <cstdint>

#include "data/EnumNames.h"
#include "puzzle/PuzzleEnums.h"

// Enumerations of the puzzle board and the battle that the rider utilities
// convert to, with the member names the sheets and the data tool use. The
// board's own header owns PuzzleBlockType; the numbers stay.
namespace VantrelPuzzle::Puzzle {

VANTREL_ENUM_MEMBERS(PuzzleBlockType, {-1, "None"}, {0, "Red"}, {1, "Blue"}, {2, "Yellow"}, {3, "Purple"}, {4, "Green"},
                     {5, "SpawnBlockCount"}, {6, "Mixed"})

}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Battle {

enum class TrailType : int32_t { Fire = 0, Ice = 1, Wind = 2, Light = 3, Dark = 4, Critical = 5, SpecialBlock = 6 };
VANTREL_ENUM_MEMBERS(TrailType, {0, "Fire"}, {1, "Ice"}, {2, "Wind"}, {3, "Light"}, {4, "Dark"}, {5, "Critical"},
                     {6, "SpecialBlock"})

}  // namespace VantrelPuzzle::Battle

namespace VantrelPuzzle::GameItem {

// How the stack-limit window stops a reward that would overflow.
enum class MaxStackUIType : int32_t { ForceEnter = 0, Block = 1 };
VANTREL_ENUM_MEMBERS(MaxStackUIType, {0, "ForceEnter"}, {1, "Block"})

}  // namespace VantrelPuzzle::GameItem
