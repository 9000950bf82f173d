#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/anim/Ease.h"
#include "engine/anim/RigConstraints.h"
#include "engine/anim/Tween.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::GameItem {

class TransformOffsetConstraint;

// Blends the whole-body solution and the two leg offsets in and out
// together. A blend reversed part-way takes only the part it has gone.
class CharacterConstraintController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterConstraintController)
  CharacterConstraintController() = default;
  // A copy starts idle: the blend under way belongs to the original.
  CharacterConstraintController(const CharacterConstraintController& other)
      : Component(other),
        leftLeg(other.leftLeg),
        rightLeg(other.rightLeg),
        ik(other.ik),
        easeType(other.easeType),
        lertTime(other.lertTime),
        _lerpValue(other._lerpValue) {}
  ENGINE_COMPONENT(CharacterConstraintController)

  Engine::Ref<TransformOffsetConstraint> leftLeg;
  Engine::Ref<TransformOffsetConstraint> rightLeg;
  Engine::Ref<Engine::BodyIkSolver> ik;
  Engine::Ease easeType = Engine::Ease::InOutSine;
  float lertTime = 1.0f;

  void On() { Activate(true); }
  void Off() { Activate(false); }
  void Activate(bool activate);
  float LerpValue() const { return _lerpValue; }
  bool IsBlending() const { return _tween.IsActive(); }

  void LateUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  float _lerpValue = 0.0f;
  Engine::Tween _tween;
};

}  // namespace VantrelPuzzle::GameItem
