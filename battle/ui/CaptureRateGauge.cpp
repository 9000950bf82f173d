/*
 * Spreads one capture chance over a fill, a turning handle and two texts that read together as a
 * percentage.
 */
#include "battle/ui/CaptureRateGauge.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/CloneMap.h"

namespace VantrelPuzzle::InGameUI {

std::string CaptureRateGauge::IntegerText(float value) {
  const float percent = value * 100.0f;
  // Cut, not rounded, so 0.999 stays at 99; padded to two digits, so 0.05 shows 05.
  return fmt::format("{:02d}", static_cast<int>(std::floor(percent)));
}

std::string CaptureRateGauge::DecimalText(float value) {
  const float percent = value * 100.0f;
  const float whole = std::floor(percent);
  // Starts from the same product as IntegerText, so the two texts fit together.
  const float rest = (percent - whole) * 100.0f;
  return fmt::format(".{:02d}%", static_cast<int>(std::floor(rest)));
}

void CaptureRateGauge::SetValue(float value) {
  if (Engine::Image* fill = gauge.Get()) fill->SetFillAmount(value);
  // A full turn stands for 1: a value of 0.25 turns the handle by -90 degrees about z.
  if (Engine::RectTransform* turn = handle.Get()) turn->SetLocalEulerAngles({0.0f, 0.0f, -(value * 360.0f)});
  if (Engine::Text* text = textInteger.Get()) text->SetText(IntegerText(value));
  if (Engine::Text* text = textDecimal.Get()) text->SetText(DecimalText(value));
}

void CaptureRateGauge::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(gauge);
  map.Remap(handle);
  map.Remap(textInteger);
  map.Remap(textDecimal);
}

}  // namespace VantrelPuzzle::InGameUI
