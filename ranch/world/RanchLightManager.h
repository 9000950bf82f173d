#pragma once
#include "engine/Component.h"
#include "engine/Light.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Ranch {

// One lighting preset: fades the scene's ambient light and its main light.
class TimeLight : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, TimeLight)
  ENGINE_COMPONENT(TimeLight)
  Engine::Ref<Engine::Light> mainLight;
  Engine::Color lightColor = Engine::Color::white();
  Engine::Color ambientColor = Engine::Color::white();
  float duration = 3.0f;
  bool playOnEnable = false;

  void LightOn();
  void OnEnable() override {
    if (playOnEnable) LightOn();
  }
};

// Switches the ranch between its dawn, afternoon and night presets.
class RanchLightManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, RanchLightManager)
  ENGINE_COMPONENT(RanchLightManager)
  // The live manager or null: cleared when it is destroyed, so callers
  // after a scene change find none.
  static RanchLightManager* Instance() { return _instance.Get(); }

  Engine::Ref<TimeLight> dawn;
  Engine::Ref<TimeLight> afternoon;
  Engine::Ref<TimeLight> night;

  void ToDawn() { _On(dawn); }
  void ToAfternoon() { _On(afternoon); }
  void ToNignt() { _On(night); }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static void _On(const Engine::Ref<TimeLight>& preset) {
    if (TimeLight* light = preset.Get()) light->LightOn();
  }
  static inline Engine::Ref<RanchLightManager> _instance;
  Engine::Ref<TimeLight> _nowLight;
};

}  // namespace VantrelPuzzle::Ranch
