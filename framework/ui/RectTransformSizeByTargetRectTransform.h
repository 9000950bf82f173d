/*
 * Declares a component that takes its size from targetRectTr, with a switch and an offset for each
 * axis.
 */
#pragma once
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/Vector2.h"
#include "framework/ui/RectTransformObject.h"

namespace Drovane {

// Sizes the element after another rectangle, when that one changes size.
class RectTransformSizeByTargetRectTransform : public RectTransformObject {
 public:
  ENGINE_COMPONENT(RectTransformSizeByTargetRectTransform)

  bool isUpdateOn = true;
  Engine::Ref<Engine::RectTransform> targetRectTr;
  // An axis switched off uses the element's own rect and ignores its offset.
  bool changeW = true;
  bool changeH = true;
  float offSetX = 0.0f;
  float offSetY = 0.0f;
  bool setMinMaxSize = false;
  // Both limits count only with setMinMaxSize.
  Engine::Vector2 minSize;
  Engine::Vector2 maxSize;

  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  float _prevW = 0.0f;
  float _prevH = 0.0f;
};

}  // namespace Drovane
