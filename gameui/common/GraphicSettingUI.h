#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/device/RenderPipelineAsset.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonEx.h"

namespace VantrelPuzzle {

// Switches for battle testing, flipped from the graphics panel.
struct GlobalTestFlags {
  static inline bool superAttack = false;
};

// The graphics tuning panel: quality level, frame-rate cap, render scale,
// shadow distance and the battle test switch. Quality, frame cap and render
// scale go to stored settings; the rest lives as long as the panel.
class GraphicSettingUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, GraphicSettingUI)
  ENGINE_COMPONENT(GraphicSettingUI)

  static constexpr const char* QualityLevelKey = "graphic_quality_level";
  static constexpr const char* RenderFrameKey = "graphic_render_frame";
  static constexpr const char* RenderScaleKey = "graphic_render_scale";
  static constexpr float MinRenderScale = 0.2f;
  static constexpr float MaxRenderScale = 1.0f;
  static constexpr float RenderScaleSettleSeconds = 0.5f;

  int nowQuailty = 0;
  int targetFrame = 200;
  float renderScaleValue = 1.0f;
  float shadowDistValue = 1.0f;
  bool initLoad = true;
  float m_tmpRenderScale = 1.0f;

  Engine::Ref<Drovane::ButtonEx> graphicQuality_L;
  Engine::Ref<Drovane::ButtonEx> graphicQuality_R;
  Engine::Ref<Engine::Text> qualityText;
  Engine::Ref<Engine::Text> shadowDistText;
  Engine::Ref<Engine::Text> renderScaleText;
  Engine::Ref<Engine::Text> frameText;
  Engine::Ref<Engine::Text> superAttackText;
  Engine::Ref<Engine::Slider> shadowDistSlider;
  Engine::Ref<Engine::Slider> renderScaleSlider;
  Engine::Ref<Engine::Slider> frameSlider;

  void OnClickButtonGraphicQualityLeft();
  void OnClickButtonGraphicQualityRight();
  void OnUpdateTargetFrame(float value);
  // Debounced: only the last change within half a second is applied and stored.
  void OnUpdateRenderScale(float value);
  void OnUpdateShadowDist(float value);
  void SetRenderScale(float value);
  void IncreaseRenderScale(float amount);
  void DecreaseRenderScale(float amount);
  void SetMSAA(int samples);
  // -1 without an active render pipeline.
  float CurrentRenderScale();
  int CurrentMSAASampleCount();
  int CurrentVSYNCCount();
  void OnClickSuperAttack();

  bool RenderScaleChangePending() const { return _renderScaleChange.IsRunning(); }
  // (value x 10 rounded half to even) / 10, in single precision.
  static float RoundRenderScale(float value);

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::RenderPipelineAsset* _Pipeline();
  void _ApplyQuality(int index);
  void _StartRenderScaleChange(float value);
  Engine::Routine _RenderScaleChange(float value);
  void _Refresh();

  std::shared_ptr<Engine::RenderPipelineAsset> _pipeline;
  Engine::Coroutine _renderScaleChange;
};

// Overrides the pipeline's shadow distance while its object is enabled.
class GraphicQualityChanger : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, GraphicQualityChanger)
  ENGINE_COMPONENT(GraphicQualityChanger)

  float toShadowDistance = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _changed = false;
  float _savedShadowDistance = 0.0f;
  std::weak_ptr<Engine::RenderPipelineAsset> _changedPipeline;
};

}  // namespace VantrelPuzzle
