/*
 * Moves the object a little each frame toward a target that a timer replaces with another random
 * point around the start position.
 */
#include "devtools/dev/testscene/TestRandomMove.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Random.h"

namespace VantrelPuzzle::DevTools {

void TestRandomMove::Start() {
  _startCenter = transform()->position();
  // A full timer makes the first Update pick a target at once instead of heading for the zero
  // default.
  _elapsedTime = changeDirectionInterval;
}

Engine::Vector3 TestRandomMove::GetRandomPointOnCircle(Engine::Vector3 center, float r) const {
  const float angle = Engine::Random::Range(0.0f, 6.2831855f);
  // With lockZ the z is 0, not the center's, and only x varies: the targets lie on a line.
  return {center.x + r * std::cos(angle), center.y, lockZ ? 0.0f : center.z + r * std::sin(angle)};
}

void TestRandomMove::Update() {
  _elapsedTime += Engine::Time::deltaTime();
  if (_elapsedTime >= changeDirectionInterval) {
    _targetPosition = GetRandomPointOnCircle(_startCenter, radius);
    _elapsedTime = 0.0f;
  }
  const Engine::Vector3 position = transform()->position();
  Engine::Vector3 direction = _targetPosition - position;
  const float length = direction.magnitude();
  // On the target the direction is zero, which avoids dividing by a vanishing length.
  direction = length > 0.00001f ? direction / length : Engine::Vector3{};
  transform()->SetPosition(position + direction * (moveSpeed * Engine::Time::deltaTime()));
}

}  // namespace VantrelPuzzle::DevTools
