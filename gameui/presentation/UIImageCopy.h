#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"

namespace VantrelPuzzle {

// Takes its target's sprite each time it is shown.
class UIImageCopy : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UIImageCopy)
  ENGINE_COMPONENT(UIImageCopy)

  Engine::Ref<Engine::Image> target;

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
