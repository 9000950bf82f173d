#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace VantrelPuzzle::GameItem {

// Adds a fixed turn to one bone each frame, on top of whatever pose the bone
// has; on a bone no animation resets, the turns add up frame after frame.
class TransformOffsetConstraint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, TransformOffsetConstraint)
  ENGINE_COMPONENT(TransformOffsetConstraint)

  // Update: before animation is applied; LateUpdate: after.
  enum class UpdateType : int32_t { Update = 0, LateUpdate = 1 };

  Engine::Ref<Engine::Transform> source;
  UpdateType updateType = UpdateType::LateUpdate;
  Engine::Vector3 offsetRot = Engine::Vector3::zero();  // degrees
  float weight = 0.0f;
  bool isActivate = false;

  void TurnOnConstraint() { isActivate = true; }
  void TurnOffConstraint() { isActivate = false; }

  void Update() override {
    if (updateType == UpdateType::Update) Apply();
  }
  void LateUpdate() override {
    if (updateType == UpdateType::LateUpdate) Apply();
  }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void Apply();
};

}  // namespace VantrelPuzzle::GameItem
