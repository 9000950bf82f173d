#pragma once
#include <array>
#include <cstdint>

namespace VantrelPuzzle::Lobby {

// Divisors and multiples for the aspect-ratio fitting of canvases.
class LCM_GCD {
 public:
  static int32_t GCD(int32_t a, int32_t b);
  // a × b / gcd in 64 bits (two screen sides overflow 32); 0 when gcd is 0.
  static int64_t LCM(int32_t a, int32_t b, int32_t gcd);
  // [a / g, b / g] with g = GCD(a, b); [0, 0] when g is 0.
  static std::array<int32_t, 2> GCD_SUM(int32_t a, int32_t b);
  // [gcd, lcm, n / gcd, m / gcd], the first two taken on (larger, smaller).
  static std::array<int64_t, 4> solution(int32_t n, int32_t m);
};

}  // namespace VantrelPuzzle::Lobby
