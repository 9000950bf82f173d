#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// Makes its image fully transparent white when created.
class HideImageColor : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, HideImageColor)
  ENGINE_COMPONENT(HideImageColor)
  void Awake() override;
};

}  // namespace VantrelPuzzle
