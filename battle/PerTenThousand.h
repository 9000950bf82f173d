#pragma once
#include <cstdint>

namespace VantrelPuzzle::Common {

// Design rates come in ten-thousandths: 10000 is 100 %.
class PerTenThousand {
 public:
  static constexpr float TenThousand = 10000.0f;
  static constexpr int32_t TenThousandInt = 10000;

  static float GetRate(int32_t value) { return static_cast<float>(value) / TenThousand; }
  static float GetRate(float value) { return value / TenThousand; }
  // A draw in [0, 10000] from the battle's chance source, strictly below the chance.
  static bool RandomSuccess(int32_t chance);
};

}  // namespace VantrelPuzzle::Common
