#pragma once
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/Vector2.h"
#include "framework/ui/RectTransformObject.h"

namespace Drovane {

// Follows a target's world position, with an offset, whenever the target moves.
class PositionByTargetObjPosition : public RectTransformObject {
 public:
  ENGINE_COMPONENT(PositionByTargetObjPosition)

  bool isUpdateOn = true;
  Engine::Ref<Engine::RectTransform> targetRectTr;
  Engine::Vector2 offSetPos;

  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Vector2 _prevTargetPos;
};

}  // namespace Drovane
