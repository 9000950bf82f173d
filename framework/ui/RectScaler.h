#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/Vector2.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Sizes a picture to cover its canvas, keeping the picture's aspect.
class RectScaler : public Engine::Component {
 public:
  ENGINE_COMPONENT(RectScaler)

  Engine::Ref<Engine::RectTransform> canvasRectTransform;
  Engine::Vector2 imageSize;

  void Start() override;
  void Update() override { Fit(); }
  void Reset();
  void SetSize(float w, float h);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void Fit();
  RuntimeField<Engine::Ref<Engine::RectTransform>> _rectTransform;
};

}  // namespace Drovane
