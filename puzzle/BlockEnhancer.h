#pragma once
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {

// An enhancement a skill lays on a block; the board reads only its kind, the
// battle reads the rest from the skill's own class.
class BlockEnhancer {
 public:
  explicit BlockEnhancer(BlockEnhanceType type = BlockEnhanceType::None) : EnhanceBlockType(type) {}
  virtual ~BlockEnhancer() = default;
  BlockEnhanceType EnhanceBlockType;
};

}  // namespace VantrelPuzzle::Puzzle
