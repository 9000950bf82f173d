#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/Vector3.h"

namespace Drovane {

// Follows a moving transform with a lag: each frame the element moves by
// `weight` of the followed transform's movement.
class ConstraintUIPosition : public Engine::Component {
 public:
  ENGINE_COMPONENT(ConstraintUIPosition)

  Engine::Ref<Engine::Transform> parent;
  float weight = 0.0f;
  bool local = true;

  void OnEnable() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Vector3 PositionOf(const Engine::Transform* t) const { return local ? t->localPosition() : t->position(); }
  Engine::Vector3 _oldPosition;
};

}  // namespace Drovane
