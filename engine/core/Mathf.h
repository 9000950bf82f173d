/*
 * Stateless float and int helpers, from thin wrappers over the standard math functions up to
 * interpolation, wrapping and angle stepping. Clamp01 bounds the blend factor of the clamped
 * interpolations. Repeat is the base of the periodic helpers: PingPong folds its result, and the
 * angle functions, which work in degrees, use it to find the shorter way round.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

// Single-precision helpers with the engine's semantics (rounding halves to even,
// Approximately scaled by magnitude).
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Smallest positive denormal, not the gap between adjacent floats: 1.0f + Epsilon is still 1.0f.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  // Zero gives 1, so the result is never 0.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Log10(float v) { return std::log10(v); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Tan(float v) { return std::tan(v); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Halves go to the even neighbour.
  static float Round(float v) { return std::nearbyint(v); }
  // Rounds down before the cast, which alone would truncate toward zero: -0.5 gives -1, not 0. The
  // result must fit in an int.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Under the default rounding mode 0.5 gives 0, while 1.5 and 2.5 both give 2.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends return 0 instead of dividing by zero. Descending ranges work too: a=10, b=0, v=2.5
  // gives 0.75.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Cubic with zero slope at both ends; t=0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  static bool Approximately(float a, float b) {
    // The Epsilon term keeps the bound above zero, so that two zeros pass the strict comparison.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Floor keeps negative input in range: Repeat(-30, 360) is 330. Clamp catches rounding spill;
  // length must be positive.
  static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t=4 folds back to 2.
    return length - Abs(t - length);
  }
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Turns above 180 go the other way, giving a result in (-180, 180]: from 10 to 350 is -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  static float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // The sum is not wrapped: halfway from 350 to 10 is 360.
    return a + d * Clamp01(t);
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target, so 350 toward 10 by 5 gives 355 instead of going the
    // long way down.
    return MoveTowards(current, current + d, maxDelta);
  }
  // A power of two has a single set bit, which v - 1 clears: 8 & 7 is 0, 6 & 5 is 4. The v > 0
  // test excludes zero, which would otherwise pass.
  static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
};

}  // namespace Engine
