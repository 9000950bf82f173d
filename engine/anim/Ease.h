#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// Easing curves by name. Unset means "no ease chosen"; evaluated it is linear.
enum class Ease : int {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr float DefaultBackOvershoot = 1.70158f;

// Eased progress for t in [0, 1]; t outside is clamped, so 0 gives exactly 0
// and 1 exactly 1. The back eases overshoot by `overshoot`.
float EaseValue(Ease ease, float t, float overshoot = DefaultBackOvershoot);

// "OutCirc" -> Ease::OutCirc, for eases named in asset data.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace Engine
