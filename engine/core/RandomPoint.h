#pragma once
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"

namespace Engine {

// A uniformly random point inside the unit sphere, from the engine's generator.
inline Vector3 RandomInsideUnitSphere() {
  for (;;) {
    const Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace Engine
