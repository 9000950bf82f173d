#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace Drovane {

// The layer arithmetic of the infinite gauges: a value runs over layers of one
// section S each.
struct GaugeLayers {
  static constexpr float Tolerance = 9e-6f;

  // Fill of the front bar: 0 at 0, else the part of the current layer.
  static float Fill(float v, float S) { return v == 0.0f ? 0.0f : std::fmod(v, S) / S; }

  // For v > 0: n = v / S truncated; n for an exact multiple, else n + 1.
  // v <= 0 is layer 0.
  static int Index(float v, float S) {
    if (v <= 0.0f) return 0;
    float t = v / S;
    int n = static_cast<int>(t);
    return std::fabs(t - static_cast<float>(n)) < Tolerance ? n : n + 1;
  }

  template <typename T>
  static const T* Entry(const std::vector<T>& list, float v, float S) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Index(v, S)) % list.size()];
  }
};

}  // namespace Drovane
