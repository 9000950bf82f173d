#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/core/TypeName.h"

namespace Engine {

// A camera pose to blend to: what it follows and looks at, and its priority.
class VirtualCamera : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, VirtualCamera)
  ENGINE_COMPONENT(VirtualCamera)

  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  int priority = 10;
  // What the camera takes from this pose besides where it stands.
  struct Lens {
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
  } m_Lens;

  void RemapReferences(const CloneMap& map) override;
};

// Sits on a rendering camera and takes its pose from the live virtual
// camera: a timeline's camera track sets it; without one, the active virtual
// camera of the highest priority is live.
class CameraBrain : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, CameraBrain)
  ENGINE_COMPONENT(CameraBrain)

  // The camera a timeline chose, while it is alive and active; else the
  // active one of the highest priority, or null.
  VirtualCamera* ActiveVirtualCamera() const;
  void SetLiveCamera(VirtualCamera* camera) { live_ = camera; }
  // Seconds a change of live camera blends over when nothing else says.
  float defaultBlendTime = 2.0f;
  void ClearLiveCamera() { live_ = nullptr; }

  void RemapReferences(const CloneMap& map) override;

 private:
  Ref<VirtualCamera> live_;
};

}  // namespace Engine
