/*
 * Applies the graphics panel's choices to the engine and stores some of them. Quality and frame
 * rate take effect at once, while a render scale from the slider first waits in a coroutine that a
 * newer change replaces. Pipeline values go through _Pipeline, and _Refresh then copies the fields
 * back to the widgets. A separate component overrides the shadow distance while enabled and puts
 * the old value back when disabled.
 */
#include "gameui/common/GraphicSettingUI.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/Wait.h"
#include "engine/core/Format.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle {

// Asks for the active pipeline on each call, since it can change while the panel lives. The
// returned pointer is kept alive by _pipeline, so use it at once and do not hold it across another
// call.
Engine::RenderPipelineAsset* GraphicSettingUI::_Pipeline() {
  std::shared_ptr<Engine::RenderPipelineAsset> current = Engine::GraphicsSettings::currentRenderPipeline();
  if (current != _pipeline) _pipeline = std::move(current);
  return _pipeline.get();
}

// 0.25 becomes 2.5, then 2, and gives 0.2; 0.75 becomes 7.5, then 8, and gives 0.8.
float GraphicSettingUI::RoundRenderScale(float value) {
  float tenths = value * 10.0f;
  return std::nearbyint(tenths) / 10.0f;  // the default rounding mode: halves to even
}

// With initLoad set, the panel's own values are pushed to the engine; otherwise shadow distance
// and render scale are read from the pipeline. The render scale is applied only after its delay,
// so it reaches whichever pipeline is active after the quality change. The frame rate written here
// is saved by the Save in _ApplyQuality.
void GraphicSettingUI::OnEnable() {
  nowQuailty = Engine::QualitySettings::GetQualityLevel();
  if (initLoad) {
    Engine::Application::SetTargetFrameRate(targetFrame);
    Engine::PlayerPrefs::SetInt(RenderFrameKey, targetFrame);
    _StartRenderScaleChange(renderScaleValue);
    _ApplyQuality(nowQuailty);
  } else {
    // Only the field and the widgets take this value; the engine's frame rate is not set in this
    // branch.
    targetFrame = 999;
    if (Engine::RenderPipelineAsset* p = _Pipeline()) {
      shadowDistValue = p->shadowDistance;
      renderScaleValue = p->renderScale;
    }
  }
  _Refresh();
}

void GraphicSettingUI::_ApplyQuality(int index) {
  Engine::QualitySettings::SetQualityLevel(index, true);
  // Read back so that the field and the stored setting hold the level the engine reports, not the
  // one requested.
  nowQuailty = Engine::QualitySettings::GetQualityLevel();
  Engine::PlayerPrefs::SetInt(QualityLevelKey, nowQuailty);
  Engine::PlayerPrefs::Save();
}

// Wraps around: with three levels, 0 goes to 2. With one level or none, nothing is applied.
void GraphicSettingUI::OnClickButtonGraphicQualityLeft() {
  int count = static_cast<int>(Engine::QualitySettings::Names().size());
  if (count > 1) _ApplyQuality(nowQuailty <= 0 ? count - 1 : nowQuailty - 1);
  _Refresh();
}

void GraphicSettingUI::OnClickButtonGraphicQualityRight() {
  int count = static_cast<int>(Engine::QualitySettings::Names().size());
  int next = nowQuailty >= count - 1 ? 0 : nowQuailty + 1;
  if (next != nowQuailty) _ApplyQuality(next);
  _Refresh();
}

void GraphicSettingUI::OnUpdateTargetFrame(float value) {
  targetFrame = static_cast<int>(value);
  if (frameText) frameText->SetText(std::to_string(targetFrame));
  Engine::Application::SetTargetFrameRate(targetFrame);
  Engine::PlayerPrefs::SetInt(RenderFrameKey, targetFrame);
  Engine::PlayerPrefs::Save();
}

void GraphicSettingUI::OnUpdateRenderScale(float value) { _StartRenderScaleChange(value); }

void GraphicSettingUI::_StartRenderScaleChange(float value) {
  if (_renderScaleChange.IsRunning()) StopCoroutine(_renderScaleChange);
  _renderScaleChange = StartCoroutine(_RenderScaleChange(value));
}

// Nothing changes until the wait is over, so stopping the coroutine before then drops the value
// entirely. For 1.26 the stored and displayed scale is 1.3, while the pipeline gets 1.0.
Engine::Routine GraphicSettingUI::_RenderScaleChange(float value) {
  co_yield Engine::WaitForSeconds(RenderScaleSettleSeconds);
  renderScaleValue = RoundRenderScale(value);
  SetRenderScale(renderScaleValue);
  // The rounded value is kept unclamped; only what is applied is clamped.
  Engine::PlayerPrefs::SetFloat(RenderScaleKey, renderScaleValue);
  Engine::PlayerPrefs::Save();
  _Refresh();
}

void GraphicSettingUI::OnUpdateShadowDist(float value) {
  shadowDistValue = value;
  if (Engine::RenderPipelineAsset* p = _Pipeline()) p->shadowDistance = value;
  if (shadowDistText) shadowDistText->SetText(Engine::Format::Value(value, {}, Engine::Format::Culture::Invariant));
}

void GraphicSettingUI::SetRenderScale(float value) {
  if (Engine::RenderPipelineAsset* p = _Pipeline()) p->renderScale = std::clamp(value, MinRenderScale, MaxRenderScale);
}

// Steps from the scale on the pipeline, so 0.95 plus 0.1 ends at 1.0. It leaves renderScaleValue,
// the widgets and the stored setting alone. The negative test catches the -1 that means no
// pipeline.
void GraphicSettingUI::IncreaseRenderScale(float amount) {
  float current = CurrentRenderScale();
  if (current < 0.0f) return;
  m_tmpRenderScale = std::clamp(current + amount, MinRenderScale, MaxRenderScale);
  SetRenderScale(m_tmpRenderScale);
}

void GraphicSettingUI::DecreaseRenderScale(float amount) {
  float current = CurrentRenderScale();
  if (current < 0.0f) return;
  m_tmpRenderScale = std::clamp(current - amount, MinRenderScale, MaxRenderScale);
  SetRenderScale(m_tmpRenderScale);
}

void GraphicSettingUI::SetMSAA(int samples) {
  if (Engine::RenderPipelineAsset* p = _Pipeline()) p->msaaSampleCount = samples;
}

float GraphicSettingUI::CurrentRenderScale() {
  Engine::RenderPipelineAsset* p = _Pipeline();
  return p ? p->renderScale : -1.0f;
}

int GraphicSettingUI::CurrentMSAASampleCount() {
  Engine::RenderPipelineAsset* p = _Pipeline();
  return p ? p->msaaSampleCount : -1;
}

int GraphicSettingUI::CurrentVSYNCCount() {
  Engine::RenderPipelineAsset* p = _Pipeline();
  return p ? p->vSyncCount : -1;
}

void GraphicSettingUI::OnClickSuperAttack() {
  GlobalTestFlags::superAttack = !GlobalTestFlags::superAttack;
  _Refresh();
}

void GraphicSettingUI::_Refresh() {
  const auto& names = Engine::QualitySettings::Names();
  if (qualityText && nowQuailty >= 0 && static_cast<size_t>(nowQuailty) < names.size())
    qualityText->SetText(names[static_cast<size_t>(nowQuailty)]);
  // Set without notifying, so that a refresh does not call the change handlers and start another
  // render scale change.
  if (shadowDistSlider) shadowDistSlider->SetValueWithoutNotify(shadowDistValue);
  if (renderScaleSlider) renderScaleSlider->SetValueWithoutNotify(renderScaleValue);
  if (frameSlider) frameSlider->SetValueWithoutNotify(static_cast<float>(targetFrame));
  if (renderScaleText)
    renderScaleText->SetText(Engine::Format::Value(renderScaleValue, {}, Engine::Format::Culture::Invariant));
  if (frameText) frameText->SetText(std::to_string(targetFrame));
  // The label names what a press would do.
  if (superAttackText) superAttackText->SetText(GlobalTestFlags::superAttack ? "Off" : "On");
}

void GraphicSettingUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(graphicQuality_L);
  map.Remap(graphicQuality_R);
  map.Remap(qualityText);
  map.Remap(shadowDistText);
  map.Remap(renderScaleText);
  map.Remap(frameText);
  map.Remap(superAttackText);
  map.Remap(shadowDistSlider);
  map.Remap(renderScaleSlider);
  map.Remap(frameSlider);
  // A pending change belongs to the source object's coroutine, so the copy starts with none.
  _renderScaleChange = {};
}

void GraphicQualityChanger::OnEnable() {
  std::shared_ptr<Engine::RenderPipelineAsset> p = Engine::GraphicsSettings::currentRenderPipeline();
  if (!p) return;
  _savedShadowDistance = p->shadowDistance;
  p->shadowDistance = toShadowDistance;
  _changedPipeline = p;
  _changed = true;
}

// Restores the pipeline that was changed, even if another is active by now. The weak pointer does
// not keep it alive, and if it is gone there is nothing to restore.
void GraphicQualityChanger::OnDisable() {
  if (!_changed) return;
  _changed = false;
  if (std::shared_ptr<Engine::RenderPipelineAsset> p = _changedPipeline.lock())
    p->shadowDistance = _savedShadowDistance;
}

}  // namespace VantrelPuzzle
