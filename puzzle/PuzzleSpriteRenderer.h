#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"

namespace VantrelPuzzle::Puzzle {

// The image a block wears. Headless: it holds the sprite a renderer would draw.
class PuzzleSpriteRenderer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, PuzzleSpriteRenderer)
  ENGINE_COMPONENT(PuzzleSpriteRenderer)
  Engine::SpritePtr sprite;
};

}  // namespace VantrelPuzzle::Puzzle
