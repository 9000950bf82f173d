/*
 * Keeps lobby cameras and camera-facing objects in step with other cameras. Most of the work
 * happens in OnEnable, which takes starting values or does a one-time copy or fit; the size fitter
 * and the billboard then go on in LateUpdate, using what they stored when enabled. References are
 * checked before use, and a missing one skips the work.
 */
#include "gameui/presentation/CameraFitters.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"

namespace VantrelPuzzle::Lobby {

void CameraOrthographicSizeFitter::OnEnable() {
  if (Engine::Camera* origin = camOrigin.Get()) _originSize = origin->orthographicSize;
}

void CameraOrthographicSizeFitter::LateUpdate() {
  Engine::Camera* origin = camOrigin.Get();
  Engine::Camera* target = camTarget.Get();
  if (!origin || !target) return;
  // Compared with the size at enable, not last frame's, so the target is written every frame while
  // the origin differs from that size.
  if (std::fabs(origin->orthographicSize - _originSize) >= 0.000009f) target->orthographicSize = origin->orthographicSize;
}

void CameraOrthographicSizeFitter::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(camOrigin);
  map.Remap(camTarget);
}

// The virtual camera must be looked up before the fit, which reads its lens and pose. Passing
// false leaves the camera's field of view as it was, but goalFOV is set before the event is
// raised.
void AdjustFOV::OnEnable() {
  _vc = GetComponent<Engine::VirtualCamera>();
  _Fit(false);
  onStartEvent.Invoke();
}

void AdjustFOV::Fit() { _Fit(true); }

void AdjustFOV::_Fit(bool copyToCamera) {
  Engine::Camera* camera = mainCamera.Get();
  Engine::BoxCollider* box = boundBox.Get();
  if (!camera || !box) {
    Engine::Log::Warningf("ui: {} has no {} to fit; its field of view stays", gameObject()->name(),
                          camera ? "box" : "camera");
    return;
  }
  // Saved before the lens overwrites it: it is restored after the search, and is also the result
  // when the box doesn't fit even at 80.
  const float before = camera->fieldOfView;
  // The camera takes the virtual camera's lens and pose, and keeps all but the field of view.
  if (Engine::VirtualCamera* vc = _vc.Get()) {
    camera->fieldOfView = vc->m_Lens.FieldOfView;
    camera->nearClipPlane = vc->m_Lens.NearClipPlane;
    camera->farClipPlane = vc->m_Lens.FarClipPlane;
    camera->transform()->SetPositionAndRotation(vc->transform()->position(), vc->transform()->rotation());
  }
  const auto corners = box->WorldCorners();
  float best = before;
  // Narrowing only shrinks the view, so the first failure ends the search: a box that fits at 55
  // but not at 50 gives 55.
  for (int n = 80; n >= 10; n -= 5) {
    // The camera itself serves as the scratch value, since the frustum planes are calculated from
    // its current field of view.
    camera->fieldOfView = static_cast<float>(n);
    const auto planes = camera->CalculateFrustumPlanes();
    bool inside = true;
    // A corner counts as inside when it is on or in front of every plane.
    for (const Engine::Vector3& corner : corners)
      for (const Engine::Plane& plane : planes) inside = inside && plane.GetDistanceToPoint(corner) >= 0.0f;
    if (!inside) break;
    best = static_cast<float>(n);
  }
  camera->fieldOfView = before;
  if (changeCameraFOV && copyToCamera) camera->fieldOfView = best;
  goalFOV = best;
  // Independent of copyToCamera, so the fit made on enable also reaches the virtual camera when
  // copyToVC is set.
  if (Engine::VirtualCamera* vc = _vc.Get(); copyToVC && vc) vc->m_Lens.FieldOfView = best;
}

void AdjustFOV::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(boundBox);
  map.Remap(mainCamera);
  map.Remap(_vc);
}

void CopyFromVC::OnEnable() {
  if (!playOnEnable) return;
  Engine::VirtualCamera* to = toVirtualCamera.Get();
  Engine::VirtualCamera* from = fromVirtualCamera.Get();
  if (!to || !from) return;
  if (fov) to->m_Lens.FieldOfView = from->m_Lens.FieldOfView;
  if (position) to->transform()->SetPosition(from->transform()->position());
  if (rotation) to->transform()->SetEulerAngles(from->transform()->eulerAngles());
}

void CopyFromVC::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(toVirtualCamera);
  map.Remap(fromVirtualCamera);
}

void CameraBlendTimeSetter::OnEnable() {
  // Changes the first blender found; without one nothing happens.
  if (auto* brain = Engine::FindObjectOfType<Engine::CameraBrain>()) brain->defaultBlendTime = toBlendTime;
}

void Billboard::OnEnable() {
  if (!m_Camera) m_Camera = Engine::Camera::main();
  // Taken again on each enable, so locked axes hold the angles of the latest enabling.
  originAngles = transform()->eulerAngles();
}

void Billboard::LateUpdate() {
  Engine::Camera* camera = m_Camera.Get();
  if (!camera) return;
  const Engine::Quaternion view = camera->transform()->rotation();
  // Uses the camera's forward and up rather than the direction to its position, so objects across
  // the screen stay parallel to each other.
  transform()->SetRotation(Engine::Quaternion::LookRotation(view * Engine::Vector3::forward(), view * Engine::Vector3::up()));
  Engine::Vector3 angles = transform()->eulerAngles();
  if (!axisX) angles.x = originAngles.x;
  if (!axisY) angles.y = originAngles.y;
  if (!axisZ) angles.z = originAngles.z;
  // Skipped when all axes are free, keeping the rotation just set. With axisX off and an original
  // x of 0, a camera pitched 30 degrees leaves x at 0.
  if (!axisX || !axisY || !axisZ) transform()->SetEulerAngles(angles);
}

void Billboard::RemapReferences(const Engine::CloneMap& map) { map.Remap(m_Camera); }

}  // namespace VantrelPuzzle::Lobby
