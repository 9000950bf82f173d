#pragma once
// Small scene components that fit cameras to what they show: an
// orthographic size copied between cameras, a field of view that frames a
// box, poses copied between virtual cameras, the blender's default time and
// objects that face the way the camera faces.
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Signal.h"

namespace VantrelPuzzle::Lobby {

// Late in each frame, once the origin's orthographic size has moved from what
// it was when enabled, the target takes the origin's size.
class CameraOrthographicSizeFitter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CameraOrthographicSizeFitter)
  ENGINE_COMPONENT(CameraOrthographicSizeFitter)

  Engine::Ref<Engine::Camera> camOrigin;
  Engine::Ref<Engine::Camera> camTarget;

  void OnEnable() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  float _originSize = 0.0f;
};

// The smallest field of view, in steps of 5 degrees from 80 down to 10, that
// keeps every corner of a box inside the view of the main camera posed as the
// virtual camera on this object.
class AdjustFOV : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, AdjustFOV)
  ENGINE_COMPONENT(AdjustFOV)

  Engine::Ref<Engine::BoxCollider> boundBox;
  Engine::Ref<Engine::Camera> mainCamera;
  float goalFOV = 0.0f;
  bool changeCameraFOV = true;
  bool copyToVC = false;
  // Raised after the fit made when enabled.
  Engine::Signal<> onStartEvent;

  // The fit, giving the camera the field of view found (with changeCameraFOV).
  void Fit();
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Fit(bool copyToCamera);
  Engine::Ref<Engine::VirtualCamera> _vc;
};

// When enabled, copies the chosen parts of one virtual camera's pose to another.
class CopyFromVC : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CopyFromVC)
  ENGINE_COMPONENT(CopyFromVC)

  Engine::Ref<Engine::VirtualCamera> toVirtualCamera;
  Engine::Ref<Engine::VirtualCamera> fromVirtualCamera;
  bool fov = false;
  bool position = false;
  bool rotation = false;
  bool playOnEnable = true;

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// When enabled, sets the default blend time of the scene's camera blender.
class CameraBlendTimeSetter : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, CameraBlendTimeSetter)
  ENGINE_COMPONENT(CameraBlendTimeSetter)

  float toBlendTime = 1.0f;

  void OnEnable() override;
};

// Late in each frame, faces the way the camera faces; an axis whose flag is
// off keeps the angle it had when enabled.
class Billboard : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, Billboard)
  ENGINE_COMPONENT(Billboard)

  Engine::Ref<Engine::Camera> m_Camera;  // the main camera when unset
  bool axisX = true;
  bool axisY = true;
  bool axisZ = true;
  Engine::Vector3 originAngles;

  void OnEnable() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Lobby
