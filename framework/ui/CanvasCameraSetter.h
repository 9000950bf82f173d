#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Gives the canvas on its object the scene's main camera, when enabled.
class CanvasCameraSetter : public Engine::Component {
 public:
  ENGINE_COMPONENT(CanvasCameraSetter)

  void Awake() override { *canvas = GetComponent<Engine::Canvas>(); }
  void OnEnable() override;

  RuntimeField<Engine::Ref<Engine::Canvas>> canvas;
};

}  // namespace Drovane
