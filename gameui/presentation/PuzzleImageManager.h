#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// Marks the battle screen's picture holder; it has no data and does nothing.
class PuzzleImageManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, PuzzleImageManager)
  ENGINE_COMPONENT(PuzzleImageManager)
};

}  // namespace VantrelPuzzle
