#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace VantrelPuzzle::DevTools {

// Wanders around its start point: a new target on a circle of `radius` every
// `changeDirectionInterval` seconds, approached at `moveSpeed`.
class TestRandomMove : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::DevTools, TestRandomMove)
  ENGINE_COMPONENT(TestRandomMove)

  Engine::Vector3 _startCenter{};
  float radius = 10.0f;
  float moveSpeed = 2.0f;
  float changeDirectionInterval = 3.0f;
  bool lockZ = true;
  Engine::Vector3 _targetPosition{};
  float _elapsedTime = 0.0f;

  void Start() override;
  void Update() override;
  Engine::Vector3 GetRandomPointOnCircle(Engine::Vector3 center, float r) const;
};

}  // namespace VantrelPuzzle::DevTools
