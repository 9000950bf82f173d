#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

// Aims one bone at a target: the look rotation towards it, composed with
// the bone's rotation captured at turn-on.
class TransformParentConstraint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, TransformParentConstraint)
  ENGINE_COMPONENT(TransformParentConstraint)

  enum class UpdateType : int32_t { Update = 0, LateUpdate = 1 };

  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Engine::Transform> source;
  UpdateType updateType = UpdateType::LateUpdate;
  Engine::Quaternion initialRotation = Engine::Quaternion::identity();
  bool isActivate = false;

  void TurnOnConstraint() {
    isActivate = true;
    Ready();
  }
  void TurnOffConstraint() { isActivate = false; }
  void Ready() {
    if (Engine::Transform* s = source.Get()) initialRotation = s->rotation();
  }

  void Update() override {
    if (updateType == UpdateType::Update) Aim(target.Get(), source.Get(), isActivate, initialRotation);
  }
  void LateUpdate() override {
    if (updateType == UpdateType::LateUpdate) Aim(target.Get(), source.Get(), isActivate, initialRotation);
  }
  void RemapReferences(const Engine::CloneMap& map) override;

  // Shared with LookAtParentConstraint: a target on the source's own point
  // leaves the captured rotation.
  static void Aim(Engine::Transform* target, Engine::Transform* source, bool active, Engine::Quaternion initial);
};

}  // namespace VantrelPuzzle::GameItem
