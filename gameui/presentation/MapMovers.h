#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/Curve.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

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

// Pans a scrolling map to an icon and zooms around icons. Zooming again while
// zoomed keeps the positions from before the first zoom.
class ViewMovePos : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ViewMovePos)
  ENGINE_COMPONENT(ViewMovePos)

  std::vector<Engine::Ref<Engine::Transform>> trIconPos;
  Engine::Ref<Engine::ScrollRect> sr;
  Engine::Ref<Engine::Transform> trMoveCenterTarger;
  Engine::Ref<Engine::Transform> trViewCenterTarger;
  Engine::Ref<Engine::Transform> trEndPointPos;
  float fChageSize = 2.0f;
  float fTime = 0.3f;
  int nTarget = 0;
  Engine::Vector3 v3MoveCenter, v3ViewCenter, v3BeforeMoveCenter, v3BeforeViewCenter;
  bool isScaleMode = false;

  void Start() override;
  void InitCentorPos(std::function<void()> callback = {});
  void MapMovePos(int num);
  void ClickMoveAction(int num);
  // Pans to, or zooms to, an icon drawn uniformly from trIconPos; nothing without icons.
  void TargetMapMovePos();
  void MoveCenter();
  void BeforeMovePos();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Transform* _Icon(int num) const;
  // A uniform icon index, or -1 without icons.
  int _RandomIcon() const;
  void _Scroll(bool on);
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
