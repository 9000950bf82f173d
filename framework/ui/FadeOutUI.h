#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/anim/Curve.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/TypeName.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// A full-screen cover whose opacity fades: drawn in the immediate-draw pass as
// one white texture over the whole screen, tinted with the cover colour.
// Curve fades and tween fades are separate: a new fade stops only the running
// fade of its own kind.
class FadeOutUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, FadeOutUI)
  FadeOutUI() = default;
  FadeOutUI(const FadeOutUI& other)
      : Component(other), fadeout(other.fadeout), fadein(other.fadein), _colorLerp(other._colorLerp) {}
  ENGINE_COMPONENT(FadeOutUI)

  using FadeCallback = std::function<void(FadeOutUI*)>;

  // Opacity over curve time.
  Engine::AnimationCurve fadeout = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::AnimationCurve fadein = Engine::AnimationCurve::Linear(0, 1, 1, 0);

  void StartFadeOut(float duration, FadeCallback fadeOutCallback = {});
  // Uncovers only a cover a fade-out left; switches nothing on.
  void StartFadeIn(float duration);
  void StartFadeOutByTween(float duration, float delayTime, FadeCallback fadeOutCallback = {});
  void StartFadeInByTween(float duration, float delayTime, FadeCallback fadeInCallback = {});

  float Opacity() const { return _colorLerp.a; }
  bool IsCovering() const { return _nowFadeOut; }
  Engine::Color CoverColor() const { return _colorLerp; }
  // The cover's colour; its opacity is the fade's.
  void SetCoverColor(Engine::Color color) { _colorLerp = {color.r, color.g, color.b, _colorLerp.a}; }

  // What the draw pass drew (the latest few), for whoever checks the screen.
  struct DrawCall {
    Engine::Rect screen;
    Engine::Color tint;
  };
  const std::vector<DrawCall>& DrawLog() const { return *_drawLog; }
  void ClearDrawLog() { _drawLog->clear(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Engine::Routine _Fade(bool fadeOut, float duration, FadeCallback callback);
  void _StopCurveFade();
  void _OnGUI();

  Engine::Color _colorLerp = Engine::Color(0, 0, 0, 0);
  bool _nowFadeOut = false;
  RuntimeField<Engine::Coroutine> _fadeRoutine;
  RuntimeField<Engine::Tween> _fadeTweener;
  RuntimeField<int> _drawHook;
  RuntimeField<std::vector<DrawCall>> _drawLog;
};

}  // namespace Drovane
