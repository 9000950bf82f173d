#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Puzzle {

// World-space text on a block (turn count, stack level) with the index of the
// colour gradient it wears. Headless: it holds what a renderer would draw.
class PuzzleBlockText : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, PuzzleBlockText)
  ENGINE_COMPONENT(PuzzleBlockText)
  std::string text;
  int gradientIndex = -1;  // none
  bool shown = false;
};

}  // namespace VantrelPuzzle::Puzzle
