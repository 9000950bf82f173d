#pragma once
#include <map>
#include <vector>

#include "engine/ui/Sprite.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {

// The manager's art data, filled with the scene.
struct PuzzleBlockInfo {
  Engine::SpritePtr image;
  Engine::SpritePtr crackImage;
};

struct SpecialBlockInfo {
  std::vector<Engine::SpritePtr> createSprites;
  std::vector<Engine::SpritePtr> idleSprites;
};

using PuzzleBlockDictionary = std::map<PuzzleBlockType, PuzzleBlockInfo>;
using SpecialBlockDictionary = std::map<PuzzleSpecialBlockType, SpecialBlockInfo>;

}  // namespace VantrelPuzzle::Puzzle
