#pragma once
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/Vector2.h"
#include "framework/ui/RectTransformObject.h"

namespace Drovane {

// Cancels the parent's scale, or scales after a target's size, every fixed step.
class FollowScaleRectTransform : public RectTransformObject {
 public:
  ENGINE_COMPONENT(FollowScaleRectTransform)

  bool isSameToParent = true;
  bool isFollowScaleTarget = false;
  Engine::Ref<Engine::RectTransform> followTargetRectTr;
  Engine::Vector2 baseSize{100.0f, 100.0f};
  float scaleRate = 1.0f;

  void FixedUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Drovane
