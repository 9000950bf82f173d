/*
 * Integer helpers that reduce a pair of sizes to its simplest ratio. GCD is the base; the others
 * divide by its result and return zeros when both inputs are 0.
 */
#include "gameui/presentation/LCM_GCD.h"

#include <algorithm>
#include <cstdlib>

namespace VantrelPuzzle::Lobby {

int32_t LCM_GCD::GCD(int32_t a, int32_t b) {
  // On magnitudes in 64 bits: the lowest 32-bit value has no positive twin.
  int64_t x = std::llabs(static_cast<int64_t>(a)), y = std::llabs(static_cast<int64_t>(b));
  // Euclid's steps: 1920 and 1080 leave 840, 240, 120, then 0, so the result is 120 and the ratio
  // 16 to 9.
  while (y != 0) {
    const int64_t r = x % y;
    x = y;
    y = r;
  }
  // The cap matters only when the magnitude is 2^31, as for INT32_MIN and 0.
  return static_cast<int32_t>(std::min<int64_t>(x, INT32_MAX));
}

int64_t LCM_GCD::LCM(int32_t a, int32_t b, int32_t gcd) {
  if (gcd == 0) return 0;
  return static_cast<int64_t>(a) * static_cast<int64_t>(b) / gcd;
}

std::array<int32_t, 2> LCM_GCD::GCD_SUM(int32_t a, int32_t b) {
  const int32_t g = GCD(a, b);
  if (g == 0) return {0, 0};
  return {a / g, b / g};
}

std::array<int64_t, 4> LCM_GCD::solution(int32_t n, int32_t m) {
  const int32_t g = GCD(std::max(n, m), std::min(n, m));
  const int64_t lcm = LCM(std::max(n, m), std::min(n, m), g);
  if (g == 0) return {0, lcm, 0, 0};
  return {g, lcm, n / g, m / g};
}

}  // namespace VantrelPuzzle::Lobby
