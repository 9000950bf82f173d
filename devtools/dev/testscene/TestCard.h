#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Animator;
}

namespace VantrelPuzzle::DevTools {

// A card that pops up on the first touch and flies on the second.
class TestCard : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestCard)
  ENGINE_COMPONENT(TestCard)

  Engine::Ref<Engine::Animator> _animator;
  int32_t _state = 0;

  void Start() override;
  void OnTouch();
};

}  // namespace VantrelPuzzle::DevTools
