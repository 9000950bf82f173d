#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/InfinitySliderLerpBase.h"

namespace Drovane {

// The battle's special-skill gauge: layered sprites, a percentage text and
// lightning effects coloured after the layer.
class SpecialSkillBuffController : public InfinitySliderLerpBase {
 public:
  ENGINE_COMPONENT(SpecialSkillBuffController)

  enum class AnimKey : int { Start = 0, Idle = 1, End = 2 };

  Engine::Ref<Engine::Text> progress;
  std::vector<Engine::SpritePtr> sliderSprites;
  bool isInfinity = true;
  std::vector<Engine::Color> fxColors;
  std::vector<Engine::Ref<Engine::ParticleSystem>> fxLightning;
  Engine::Ref<Engine::Animator> _animator;
  float TestRangeMin = 5.0f;
  float TestRangeMax = 15.0f;

  float CurrentValue() const { return _currentValue; }
  bool linkedFxLightning() const { return isLinkedFxLightning; }

  // Idle (or any other key) throws: the gauge has no idle clip to play.
  void PlayAnimation(AnimKey animKey);
  void ForceSetZero() { ForceSetValue(0.0f); }
  void ForceSetValue(float value);

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Initialize() override;
  void OnValueUpdated() override;
  float _GetSliderValue(float v) const override;

 private:
  bool AtLastLayer(float v) const;
  Engine::SpritePtr SpriteFor(float v) const;
  void SetImageSprite(Engine::Image* image, float v) const;
  Engine::Color FxColorFor(float v) const;

  std::vector<Engine::Ref<Engine::ParticleSystem>> fxLightningMain;
  bool isLinkedFxLightning = false;
};

}  // namespace Drovane
