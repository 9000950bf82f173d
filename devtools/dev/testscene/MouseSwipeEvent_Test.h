#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::DevTools {

// Writes each swipe of the swipe detector to the on-screen log.
class MouseSwipeEvent_Test : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, MouseSwipeEvent_Test)
  ENGINE_COMPONENT(MouseSwipeEvent_Test)

  void Start() override;
  void OnDestroy() override;

 private:
  int _tokens[4] = {0, 0, 0, 0};
};

}  // namespace VantrelPuzzle::DevTools
