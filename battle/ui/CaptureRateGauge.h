#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::InGameUI {

// A round gauge for a capture chance, with its percentage in two texts.
class CaptureRateGauge : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, CaptureRateGauge)
  ENGINE_COMPONENT(CaptureRateGauge)

  Engine::Ref<Engine::Image> gauge;
  Engine::Ref<Engine::RectTransform> handle;
  Engine::Ref<Engine::Text> textInteger;
  Engine::Ref<Engine::Text> textDecimal;

  // v in 0..1, in single-precision arithmetic: 0.532 shows "53" ".20%".
  void SetValue(float value);
  static std::string IntegerText(float value);
  static std::string DecimalText(float value);

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::InGameUI
