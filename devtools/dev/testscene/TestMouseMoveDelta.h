#pragma once
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace VantrelPuzzle::DevTools {

// Drags `moveTransform` inside a rectangle with the left mouse button (the
// right one puts it back) and zooms `zoomCamera` by pinching. A sample: the
// drag moves the object away from the mouse, by the distance between the
// drag's start and the mouse, in every frame the button is held.
class TestMouseMoveDelta : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestMouseMoveDelta)
  ENGINE_COMPONENT(TestMouseMoveDelta)

  Engine::Vector3 ResetPosition{};
  Engine::Vector3 Origin{};
  Engine::Vector3 Diference{};
  bool Drag = false;
  Engine::Vector3 borderLeft{};
  Engine::Vector3 borderRight{};
  Engine::Vector3 borderUp{};
  Engine::Vector3 borderDown{};
  Engine::Ref<Engine::Camera> zoomCamera;
  Engine::Ref<Engine::Transform> moveTransform;
  float cameraZoomSpeed = 0.5f;
  float _cameraZoomOrigin = 0.0f;
  bool zoomable = false;
  Engine::Touch _Clicked{0, {}, {}, Engine::TouchPhase::Began, 0};

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Pinch(const Engine::Touch& a, const Engine::Touch& b);
};

}  // namespace VantrelPuzzle::DevTools
