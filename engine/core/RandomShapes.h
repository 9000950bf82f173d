#pragma once
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"

namespace Engine {

// Shapes drawn from the engine's generator.
struct RandomShapes {
  // A point inside the unit sphere (rejection sampling: uniform in volume).
  static Vector3 InsideUnitSphere() {
    for (;;) {
      const Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
      if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
  }

  // Hue, saturation and value over [0, 1] each, alpha 1.
  static Color ColorHSV() { return HSVToRGB(Random::value(), Random::value(), Random::value()); }

  static Color HSVToRGB(float h, float s, float v) {
    const float scaled = (h - std::floor(h)) * 6.0f;
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0:
        return {v, t, p, 1.0f};
      case 1:
        return {q, v, p, 1.0f};
      case 2:
        return {p, v, t, 1.0f};
      case 3:
        return {p, q, v, 1.0f};
      case 4:
        return {t, p, v, 1.0f};
      default:
        return {v, p, q, 1.0f};
    }
  }
};

}  // namespace Engine
