#pragma once
#include "engine/core/Vector3.h"

namespace VantrelPuzzle::Puzzle {

// One point of a falling block's path, in the board root's space.
struct PuzzleBlockWaypoint {
  Engine::Vector3 dest;
};

}  // namespace VantrelPuzzle::Puzzle
