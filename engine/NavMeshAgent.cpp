#include "engine/NavMeshAgent.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

void NavMeshAgent::FixedUpdate() {
  if (overrideVelocity_) return;
  velocity_ = Vector3::zero();
  if (isStopped || !hasPath_) return;
  Vector3 pos = transform()->position();
  Vector3 to = destination_ - pos;
  to.y = 0.0f;
  const float distance = to.magnitude();
  if (distance <= stoppingDistance || distance <= 0.0f) return;
  // The last step ends just inside the stopping distance, so a caller that
  // compares its own reach against it finds the agent arrived.
  const float step = std::min(speed * Time::fixedDeltaTime(), distance - stoppingDistance + 1e-4f);
  const Vector3 dir = to * (1.0f / distance);
  transform()->SetPosition(pos + dir * step);
  velocity_ = dir * speed;
}

}  // namespace Engine
