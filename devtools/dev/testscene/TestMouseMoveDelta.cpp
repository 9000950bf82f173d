/*
 * Drags an object by the mouse and zooms a camera by the change in finger distance, both in
 * LateUpdate. The start position and the zoom on enabling are remembered, for the right button and
 * for OnDisable to restore. Dragging needs both references, while zooming also needs the zoomable
 * flag.
 */
#include "devtools/dev/testscene/TestMouseMoveDelta.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/KeyCode.h"
#include "engine/Transform.h"

namespace VantrelPuzzle::DevTools {

void TestMouseMoveDelta::Start() {
  if (Engine::Transform* t = moveTransform.Get()) ResetPosition = t->localPosition();
}

void TestMouseMoveDelta::OnEnable() {
  if (Engine::Camera* camera = zoomCamera.Get())
    _cameraZoomOrigin = camera->orthographic ? camera->orthographicSize : camera->fieldOfView;
}

void TestMouseMoveDelta::OnDisable() {
  // Picks size or angle by the projection in force now, so the projection must not change between
  // enabling and disabling.
  if (Engine::Camera* camera = zoomCamera.Get())
    (camera->orthographic ? camera->orthographicSize : camera->fieldOfView) = _cameraZoomOrigin;
}

void TestMouseMoveDelta::LateUpdate() {
  Engine::Transform* moved = moveTransform.Get();
  Engine::Camera* camera = zoomCamera.Get();
  if (Engine::Input::GetMouseButton(0) && moved && camera) {
    const Engine::Vector3 mouse = camera->ScreenToWorldPoint(Engine::Input::mousePosition());
    Diference = mouse - moved->localPosition();
    if (!Drag) {
      Drag = true;
      // Fixed on the first frame of a press. There Origin equals the mouse, so x and y stay put
      // unless a border moves them.
      Origin = mouse;
    }
    const float ox = Origin.x - Diference.x;
    const float oy = Origin.y - Diference.y;
    Engine::Vector3 p{ox, oy, 0.0f};
    const float left = borderLeft.x, right = borderRight.x, top = borderUp.y, bottom = borderDown.y;
    // The borders as the sample tests them, in this order.
    if (p.x > right) p = {right, oy, p.z};
    if (p.x < left) p = {left, oy, p.z};
    // Goes back to the unclamped ox, which is why the corner tests below are needed. With right 5
    // and top 3, a wish of (7, 4) becomes (5, 4), then (7, 3), and the last test makes it (5, 3).
    if (p.y > top) p = {ox, top, p.z};
    if (p.y < bottom) {
      p = {ox, bottom, p.z};
      if (p.x < left) p.x = left;
      if (p.x > right) p.x = right;
    }
    if (p.x < left || p.y > top) p = {left, top, p.z};
    if (p.x > right || p.y > top) p = {right, top, p.z};
    moved->SetLocalPosition(p);
  } else {
    Drag = false;
  }
  // Comes after the drag, so the reset wins when both buttons are held.
  if (Engine::Input::GetMouseButton(1) && moved) moved->SetLocalPosition(ResetPosition);
  if (!zoomable) return;
  if (Engine::Input::touchCount() == 2) {
    _Pinch(Engine::Input::GetTouch(0), Engine::Input::GetTouch(1));
  } else if ((Engine::Input::touchCount() == 1 || Engine::Input::GetMouseButton(1)) &&
             Engine::Input::GetKeyDown(Engine::KeyCode::Space) && Engine::Input::touchCount() > 0) {
    _Pinch(_Clicked, Engine::Input::GetTouch(0));
  }
}

void TestMouseMoveDelta::_Pinch(const Engine::Touch& a, const Engine::Touch& b) {
  Engine::Camera* camera = zoomCamera.Get();
  if (!camera) return;
  // Subtracting each finger's delta gives the distance before this move. Fingers spreading from
  // 100 to 120 give a change of -20, which at speed 0.5 narrows a 60 degree view to 50.
  const float previous = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
  const float current = (a.position - b.position).magnitude();
  const float change = previous - current;
  if (camera->orthographic) {
    camera->orthographicSize = std::max(camera->orthographicSize + change * cameraZoomSpeed, 0.1f);
  } else {
    camera->fieldOfView = std::clamp(camera->fieldOfView + change * cameraZoomSpeed, 0.1f, 179.9f);
  }
}

void TestMouseMoveDelta::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(zoomCamera);
  map.Remap(moveTransform);
}

}  // namespace VantrelPuzzle::DevTools
