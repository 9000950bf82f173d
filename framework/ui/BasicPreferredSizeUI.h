#pragma once
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/RectTransformObject.h"

namespace Drovane {

// Measures the real laid-out width of a text, late in each frame, and says
// whether it changed since the last look.
class BasicPreferredSizeUI : public RectTransformObject {
 public:
  bool isUpdateOn = true;
  Engine::Ref<Engine::Text> targetText;

  float measuredWidth() const { return _prevW; }
  float measuredHeight() const { return _prevH; }

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Measure();

  int _prevCnt = 0;
  int _prevLine = 0;
  float _prevW = 0.0f;
  float _prevH = 0.0f;
  // Canvas units per screen pixel.
  float _rate = 1.0f;
  bool _changed = false;
};

}  // namespace Drovane
