#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// The common base of the game's own scene components (the character rig, the
// building condition rows). Its one hook is the destruction, which
// subclasses override; it adds no state of its own.
class VantrelMonoBehaviour : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, VantrelMonoBehaviour)

  void OnDestroy() override {}
};

}  // namespace VantrelPuzzle
