#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// Base of the game's own components: when destroyed it runs OnCleanUp, where
// each derived class drops its own references and empties the containers it
// owns. A list or map it only borrows (the mirror's, another screen's) is left
// as it is; an override calls its base's.
class VantrelBehaviour : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, VantrelBehaviour)

  void OnDestroy() override { OnCleanUp(); }

 protected:
  virtual void OnCleanUp() {}
};

}  // namespace VantrelPuzzle
