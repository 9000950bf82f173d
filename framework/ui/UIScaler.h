#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace Drovane {

// Picks the axis a canvas scaler matches: width on screens relatively wider
// than the reference, height on relatively taller ones.
class UIScaler : public Engine::Component {
 public:
  ENGINE_COMPONENT(UIScaler)

  Engine::Ref<Engine::CanvasScaler> canvasScaler;
  float fixedAspectRatio = 1.0f;
  // Applies every frame instead of once.
  bool _editor = false;

  void Start() override;
  void Update() override;
  void Apply();
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Drovane
