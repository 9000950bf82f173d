#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// Scales the hip positions a retargeted humanoid animation sets, once per
// change: hips the animation left alone are not scaled again.
class HumanoidRetargetPositionFixer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, HumanoidRetargetPositionFixer)
  ENGINE_COMPONENT(HumanoidRetargetPositionFixer)

  enum class UpdateType : int32_t { Update = 0, LateUpdate = 1 };

  Engine::Ref<Engine::Transform> animationHipsTarget;
  float adjustmentValue = 1.0f;
  UpdateType updateType = UpdateType::LateUpdate;

  // While paused nothing is scaled.
  void Pause(bool value) { _stop = value; }
  bool Paused() const { return _stop; }

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Fix();

  Engine::Ref<Engine::Transform> _modelTarget;
  bool _dirty = false;
  Engine::Vector3 _animationHipsTargetLocalPositionOld;
  bool _stop = false;
};

}  // namespace VantrelPuzzle
