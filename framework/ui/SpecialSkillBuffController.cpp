/*
 * Draws a gauge whose value runs through stacked layers, each one section size wide. The base
 * class holds the current and target values; OnValueUpdated turns them into text, fill, sprites
 * and effect colour. AtLastLayer is the shared test that stops a finite gauge on its last layer,
 * while an infinite one keeps cycling. Initialize has to run before the effects can be coloured,
 * since it decides whether they are linked.
 */
#include "framework/ui/SpecialSkillBuffController.h"

#include "engine/CloneMap.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "framework/ui/GaugeLayers.h"

namespace Drovane {

void SpecialSkillBuffController::Initialize() {
  InfinitySliderLerpBase::Initialize();
  if (!_animator.IsAssigned()) _animator = GetComponent<Engine::Animator>();
  isLinkedFxLightning = false;
  fxLightningMain.clear();
  if (fxLightning.empty()) return;
  for (auto& fx : fxLightning) {
    // One unassigned effect leaves the flag false, so none of the effects is coloured, even those
    // already copied.
    if (!fx.IsAssigned()) return;
    fxLightningMain.push_back(fx);
  }
  isLinkedFxLightning = true;
}

bool SpecialSkillBuffController::AtLastLayer(float v) const {
  // With a section size of 60 and three sprites, a finite gauge is on its last layer from 120
  // upwards.
  return !isInfinity && v >= _sectionSize * static_cast<float>(static_cast<int>(sliderSprites.size()) - 1);
}

float SpecialSkillBuffController::_GetSliderValue(float v) const {
  if (v == 0.0f) return 0.0f;
  if (AtLastLayer(v)) return 1.0f;
  return GaugeLayers::Fill(v, _sectionSize);
}

Engine::SpritePtr SpecialSkillBuffController::SpriteFor(float v) const {
  if (sliderSprites.empty()) return nullptr;
  if (v <= 0.0f) return sliderSprites.front();
  if (AtLastLayer(v)) return sliderSprites.back();
  return *GaugeLayers::Entry(sliderSprites, v, _sectionSize);
}

void SpecialSkillBuffController::SetImageSprite(Engine::Image* image, float v) const {
  if (!image) return;
  Engine::SpritePtr sprite = SpriteFor(v);
  image->sprite = sprite;
  image->color = sprite ? Engine::Color::white() : Engine::Color::clear();
}

Engine::Color SpecialSkillBuffController::FxColorFor(float v) const {
  // The empty check also protects the back() call and the modulo below from an empty colour list.
  if (v <= 0.0f || fxColors.empty()) return Engine::Color::clear();
  if (AtLastLayer(v)) return fxColors.back();
  float t = v / _sectionSize;
  int n = static_cast<int>(t);
  // A value on a layer boundary belongs to the layer it has just filled: with sections of 60, 60
  // gives index 0 and 90 gives index 1.
  int index = std::fabs(t - static_cast<float>(n)) < GaugeLayers::Tolerance ? n - 1 : n;
  int count = static_cast<int>(fxColors.size());
  // The double modulo wraps high layers round the colours and keeps the index in range even when
  // it was -1.
  return fxColors[static_cast<size_t>(((index % count) + count) % count)];
}

void SpecialSkillBuffController::OnValueUpdated() {
  // The text shows the current value, while the fill, sprites and colours below use the target.
  if (Engine::Text* text = progress.Get()) text->SetText(Engine::Format::Composite("{0:F0}%", _currentValue));
  if (isLinkedFxLightning) {
    Engine::Color c = FxColorFor(_targetValue);
    for (auto& fx : fxLightningMain) {
      if (Engine::ParticleSystem* ps = fx.Get()) ps->main.startColor = c;
    }
  }
  if (Engine::Slider* front = frontSlider.Get()) front->SetValue(_GetSliderValue(_targetValue));
  SetImageSprite(frontSliderImage.Get(), _targetValue);
  SetImageSprite(backSliderImage.Get(), _targetValue >= 180.0f ? 0.0f : _targetValue - _sectionSize);
}

void SpecialSkillBuffController::PlayAnimation(AnimKey animKey) {
  const char* state = nullptr;
  switch (animKey) {
    case AnimKey::Start:
      state = "SpecialSkillBuffGauge_Start";
      break;
    case AnimKey::End:
      state = "SpecialSkillBuffGauge_End";
      break;
    default:
      throw Engine::Error("Specified argument was out of the range of valid values. (Parameter 'animKey')");
  }
  if (Engine::Animator* animator = _animator.Get()) animator->Play(state, -1, 0.0f);
}

void SpecialSkillBuffController::ForceSetValue(float value) {
  // A running lerp must stop first, or it could go on changing the value set here.
  if (_coSetValueOnLerp->IsRunning()) StopCoroutine(*_coSetValueOnLerp);
  _currentValue = _targetValue = value;
  _ValueUpdate(true);
}

void SpecialSkillBuffController::RemapReferences(const Engine::CloneMap& map) {
  InfinitySliderLerpBase::RemapReferences(map);
  map.Remap(progress);
  map.Remap(_animator);
  for (auto& fx : fxLightning) map.Remap(fx);
}

}  // namespace Drovane
