/*
 * Holds the state of a bone aim: two transforms, an on/off flag and a rotation captured from the
 * bone when it is turned on.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/Quaternion.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

// Aims one bone at a target after animation, as TransformParentConstraint does.
class LookAtParentConstraint : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, LookAtParentConstraint)
  ENGINE_COMPONENT(LookAtParentConstraint)

  Engine::Ref<Engine::Transform> taget;
  Engine::Ref<Engine::Transform> source;
  Engine::Quaternion initialRotation = Engine::Quaternion::identity();

  void TurnOnConstraint() {
    _isActivate = true;
    Ready();
  }
  void TurnOffConstraint() { _isActivate = false; }
  void Ready() {
    // Take this with the bone in its unaimed pose: a capture made while aiming already contains
    // the look rotation, and Aim would apply it again.
    if (Engine::Transform* s = source.Get()) initialRotation = s->rotation();
  }
  bool IsActivate() const { return _isActivate; }

  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _isActivate = false;
};

}  // namespace VantrelPuzzle::GameItem
