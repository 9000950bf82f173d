#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

namespace Drovane {

// Copies another rectangle's placement (or only its size) every frame.
class RectTransformMirror : public Engine::Component {
 public:
  ENGINE_COMPONENT(RectTransformMirror)

  Engine::Ref<Engine::RectTransform> target;
  bool sizeOnly = false;

  void Update() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Drovane
