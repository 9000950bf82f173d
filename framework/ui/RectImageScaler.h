#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/Vector2.h"

namespace Drovane {

// Sizes a picture to cover its parent, once after each enabling.
class RectImageScaler : public Engine::Component {
 public:
  ENGINE_COMPONENT(RectImageScaler)

  Engine::Vector2 imageSize{1024.0f, 1024.0f};
  Engine::Ref<Engine::RectTransform> rectTransform_parent;
  Engine::Ref<Engine::RectTransform> rectTransform_this;

  void OnEnable() override { _reserve = true; }
  void LateUpdate() override;
  void Fit();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _reserve = false;
};

}  // namespace Drovane
