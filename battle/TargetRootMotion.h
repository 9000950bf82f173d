#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// Hands the root motion of the animator on its object to another object:
// the target takes the rotation and (with `xz`) the horizontal move, this
// object the vertical one; the animator's object is not moved otherwise.
class TargetRootMotion : public Engine::Component, public Engine::IAnimatorMoveReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, TargetRootMotion)
  ENGINE_COMPONENT(TargetRootMotion)

  Engine::Ref<Engine::Transform> target;
  bool xz = true;

  void OnEnable() override { _animator = GetComponent<Engine::Animator>(); }
  void OnAnimatorMove(Engine::Animator& animator) override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::Animator> _animator;
};

}  // namespace VantrelPuzzle::Battle
