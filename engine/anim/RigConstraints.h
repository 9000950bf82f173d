#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace Engine {

// The inverse-kinematics facility as data: constraints name their bones and
// targets; a rig weighs them; the rig builder applies them (recorded, nothing
// is solved).
class ChainIKConstraint : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, ChainIKConstraint)
  ENGINE_COMPONENT(ChainIKConstraint)
  Ref<Transform> root;
  Ref<Transform> tip;
  Ref<Transform> target;
  void RemapReferences(const CloneMap& map) override;
};

class TwoBoneIKConstraint : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, TwoBoneIKConstraint)
  ENGINE_COMPONENT(TwoBoneIKConstraint)
  Ref<Transform> root;
  Ref<Transform> mid;
  Ref<Transform> tip;
  Ref<Transform> target;
  Ref<Transform> hint;
  void RemapReferences(const CloneMap& map) override;
};

class Rig : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, Rig)
  ENGINE_COMPONENT(Rig)
  float weight = 1.0f;
};

class RigBuilder : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, RigBuilder)
  ENGINE_COMPONENT(RigBuilder)
  void Build() { ++buildCount; }
  int buildCount = 0;
};

// The full-body biped solver: nine effectors and an overall position weight.
class BodyIkSolver : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, BodyIkSolver)
  ENGINE_COMPONENT(BodyIkSolver)
  enum class Effector {
    Body,
    LeftShoulder,
    RightShoulder,
    LeftThigh,
    RightThigh,
    LeftHand,
    RightHand,
    LeftFoot,
    RightFoot
  };
  static constexpr int EffectorCount = 9;
  struct EffectorState {
    Ref<Transform> target;
    float positionWeight = 0.0f;
    // Reached for when there is no target.
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float rotationWeight = 0.0f;
  };
  EffectorState effectors[EffectorCount];
  float IKPositionWeight = 1.0f;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace Engine
