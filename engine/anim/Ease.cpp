/*
 * Maps linear progress to eased progress and converts eases to and from their names. EaseValue
 * settles the ends first, then picks one formula per ease; the power and bounce families share
 * small helpers, with the "in" form being the "out" form mirrored in both axes. The name lookups
 * scan a single table, so both directions agree.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness whose floor rises towards 1, each meeting the next at 1. At t
// = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1, and the third starts from there.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float In(float t, int n) { return Pow(t, n); }
float Out(float t, int n) { return 1 - Pow(1 - t, n); }
float InOut(float t, int n) {
  return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// A new Ease needs a row here and a larger array size; without a row EaseName answers "Unknown"
// and the name cannot be read back.
constexpr std::array<std::pair<Ease, std::string_view>, 32> Names{{
    {Ease::Unset, "Unset"},         {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},     {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},     {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},   {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},   {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},   {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},     {Ease::InOutExpo, "InOutExpo"}, {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},     {Ease::InOutCirc, "InOutCirc"}, {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"}, {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},     {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  // Also catches NaN. The ends are exact for every ease.
  if (!(t > 0)) return 0;
  // Some formulas miss the ends: InExpo at 0 would give 2^-10, not 0. Handling both ends here also
  // keeps t inside (0, 1), where the square roots of the circular eases have no negative argument.
  if (t >= 1) return 1;
  const float c1 = overshoot;
  // One more than c1, so that InBack ends at c3 - c1 = 1 whatever the overshoot.
  const float c3 = c1 + 1;
  // InOutBack alone uses this larger overshoot, since each of its halves is drawn at half size.
  const float c2 = c1 * 1.525f;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InQuint: return In(t, 5);
    case Ease::OutQuint: return Out(t, 5);
    case Ease::InOutQuint: return InOut(t, 5);
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * Pi / 3));
    // A sine with a period of 0.3 in t under a fading exponential, so results leave 0..1: at t =
    // 0.15 the sine is 1 and the value 1 + 2^-1.5, about 1.35.
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * (2 * Pi / 3)) + 1;
    case Ease::InOutElastic: {
      const float c5 = 2 * Pi / 4.5f;
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    }
    // Dips below 0 before rising: with the default overshoot t = 0.5 gives about -0.088.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * Pow(t - 1, 3) + c1 * Pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (Pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half plays a whole bounce at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2 = (1 -
    // 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; it is
  // treated as linear.
  return t;
}

// The match is exact and case-sensitive: "outcirc" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, text] : Names)
    if (text == name) return ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, text] : Names)
    if (e == ease) return text;
  return "Unknown";
}

}  // namespace Engine
