#pragma once
#include "engine/Transform.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle {

// The line a HUD draws from its skill-line root to the square a skill acts on.
class SkillUseLine {
 public:
  // Spawns the effect of `type` under `root`; a spawn that is a line object is
  // stretched from the root to just in front of the square (z − 1), after `delay`.
  // Without an effect nothing happens; without a root or square the effect stays as spawned.
  static void Spawn(Puzzle::PuzzleFxType type, Engine::Transform* root, float delay,
                    Puzzle::PuzzleSquare* targetSquare);
};

}  // namespace VantrelPuzzle::Battle
