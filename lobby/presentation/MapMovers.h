#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Curve.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle {

// Zooms a map content so that one target point lands on an end point. On a
// world-space canvas nothing moves.
class TargetMovePos : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, TargetMovePos)
  ENGINE_COMPONENT(TargetMovePos)

  // 0 screen-space overlay, 1 screen space with a camera, 2 world space.
  int baseCavasMode = 0;
  Engine::Ref<Engine::Transform> trRootPos;
  Engine::Ref<Engine::Transform> trMoveCenterTarget;
  Engine::Ref<Engine::Transform> trContentTarger;
  Engine::Ref<Engine::Transform> trEndPointPos;
  float fChageSize = 2.0f;
  Engine::Ref<Engine::Transform> MoveTargerTr;

  void InitCentorPos();
  void OnClickBtn(Engine::Transform* target);
  void TargetMapMovePos() { OnClickBtn(MoveTargerTr.Get()); }
  void MoveAnchor(Engine::Transform* target);
  static void MoveTargetViewPos(Engine::Transform* trMove, Engine::Transform* trTarget);

  void RemapReferences(const Engine::CloneMap& map) override;
};

// Plays every particle effect of its object tree, inactive ones included.
class PlayFxEffect : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, PlayFxEffect)
  ENGINE_COMPONENT(PlayFxEffect)
  void FxPlay();
};

// Places its object on three curves of game time since it started.
class MovingObject : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, MovingObject)
  ENGINE_COMPONENT(MovingObject)

  Engine::AnimationCurve moveX, moveY, moveZ;

  void Start() override;
  void Update() override;

 private:
  float _startTime = 0.0f;
};

}  // namespace VantrelPuzzle
