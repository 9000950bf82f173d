#pragma once
#include "puzzle/PuzzleEnums.h"
#include "puzzle/StatOwnerStatType.h"

namespace VantrelPuzzle::Puzzle {

// An enhancement a skill lays on a block; the board reads only its kind, the
// battle its value and, for heal blocks, the stat the heal is a share of.
class BlockEnhancer {
 public:
  explicit BlockEnhancer(BlockEnhanceType type = BlockEnhanceType::None, float value = 0.0f,
                         Battle::Skill::StatOwnerStatType statType = Battle::Skill::StatOwnerStatType::Attack)
      : EnhanceBlockType(type), EnhanceBlockValue(value), EnhanceStatType(statType) {}
  virtual ~BlockEnhancer() = default;
  void Init(BlockEnhanceType enhanceType, Battle::Skill::StatOwnerStatType statType, float value) {
    EnhanceBlockType = enhanceType;
    EnhanceStatType = statType;
    EnhanceBlockValue = value;
  }
  BlockEnhanceType EnhanceBlockType;
  float EnhanceBlockValue;
  Battle::Skill::StatOwnerStatType EnhanceStatType;
};

}  // namespace VantrelPuzzle::Puzzle
