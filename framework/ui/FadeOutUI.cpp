/*
 * Fades a full-screen cover by moving the alpha of _colorLerp, either with a coroutine that
 * samples a curve or with a tween. Both kinds write the same alpha and the same _nowFadeOut flag,
 * and while that flag is set the hook from OnEnable records one full-screen rectangle per draw. A
 * fade-out raises the flag at once and leaves it raised at the end; a completed fade-in lowers it.
 */
#include "framework/ui/FadeOutUI.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Tweens.h"
#include "engine/device/Screen.h"

namespace Drovane {
namespace {
constexpr size_t kMaxDrawLog = 256;
// The immediate-mode tint every draw of the pass uses; a draw restores it.
Engine::Color g_guiColor = Engine::Color::white();
}  // namespace

void FadeOutUI::OnEnable() {
  if (*_drawHook) return;
  Engine::Ref<FadeOutUI> self(this);
  *_drawHook = Engine::World::AddDrawHook([self] {
    if (FadeOutUI* fade = self.Get()) fade->_OnGUI();
  });
}

void FadeOutUI::OnDisable() {
  if (*_drawHook) Engine::World::RemoveDrawHook(*_drawHook);
  *_drawHook = 0;
}

void FadeOutUI::OnDestroy() {
  OnDisable();
  // Killed here because OnDisable only removes the draw hook and leaves a running tween alone.
  _fadeTweener->Kill();
}

void FadeOutUI::_OnGUI() {
  if (!_nowFadeOut) return;
  Engine::Color previous = g_guiColor;
  g_guiColor = _colorLerp;
  auto& log = *_drawLog;
  // The oldest entry goes before a new one is added, so the log holds at most 256.
  if (log.size() >= kMaxDrawLog) log.erase(log.begin());
  log.push_back(
      {Engine::Rect(0, 0, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())),
       g_guiColor});
  g_guiColor = previous;
}

void FadeOutUI::_StopCurveFade() {
  if (_fadeRoutine->IsRunning()) StopCoroutine(*_fadeRoutine);
  *_fadeRoutine = {};
}

// With a duration of zero or less the screen is covered at once and the callback runs before this
// returns; otherwise the coroutine runs it at the end.
void FadeOutUI::StartFadeOut(float duration, FadeCallback fadeOutCallback) {
  _colorLerp.a = 0.0f;
  _nowFadeOut = true;
  _StopCurveFade();
  if (duration > 0.0f) {
    *_fadeRoutine = StartCoroutine(_Fade(true, duration, std::move(fadeOutCallback)));
    return;
  }
  _colorLerp.a = 1.0f;
  if (fadeOutCallback) fadeOutCallback(this);
}

void FadeOutUI::StartFadeIn(float duration) {
  _StopCurveFade();
  if (duration > 0.0f) {
    *_fadeRoutine = StartCoroutine(_Fade(false, duration, {}));
    return;
  }
  _colorLerp.a = 0.0f;
  _nowFadeOut = false;
}

Engine::Routine FadeOutUI::_Fade(bool fadeOut, float duration, FadeCallback callback) {
  const Engine::AnimationCurve& curve = fadeOut ? fadeout : fadein;
  const float lastKey = curve.LastKeyTime();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_yield nullptr;
    elapsed += Engine::Time::deltaTime();
    // Maps the elapsed share onto the curve's own time: with a duration of 2 and a last key at 1,
    // elapsed 0.5 samples the curve at 0.25. The min keeps a long last frame from sampling past
    // the last key.
    _colorLerp.a = curve.Evaluate(std::min(elapsed, duration) * lastKey / duration);
  }
  *_fadeRoutine = {};
  // The routine handle is already empty here, so a callback that starts another curve fade does
  // not stop the coroutine it is running in.
  if (fadeOut) {
    // Set outright, because the curve need not end at exactly 1.
    _colorLerp.a = 1.0f;
    if (callback) callback(this);
  } else {
    _colorLerp.a = 0.0f;
    _nowFadeOut = false;
  }
}

void FadeOutUI::StartFadeOutByTween(float duration, float delayTime, FadeCallback fadeOutCallback) {
  _fadeTweener->Kill();
  _colorLerp.a = 0.0f;
  _nowFadeOut = true;
  if (duration <= 0.0f) {
    _colorLerp.a = 1.0f;
    if (fadeOutCallback) fadeOutCallback(this);
    return;
  }
  Engine::Ref<FadeOutUI> self(this);
  *_fadeTweener = Engine::Tweens::FromTo(
                      [self](float v) {
                        if (FadeOutUI* f = self.Get()) f->_colorLerp.a = v;
                      },
                      0.0f, 1.0f, duration)
                      .SetDelay(delayTime)
                      .SetEase(Engine::Ease::OutCubic)
                      .SetTarget(this)
                      .OnComplete([self, cb = std::move(fadeOutCallback)] {
                        FadeOutUI* f = self.Get();
                        // If the component is gone when the tween completes, the callback is
                        // dropped too.
                        if (!f) return;
                        f->_colorLerp.a = 1.0f;
                        if (cb) cb(f);
                      });
}

// Starts from the current alpha, so a fade-out cut short at 0.6 goes from 0.6 to 0 without a jump.
void FadeOutUI::StartFadeInByTween(float duration, float delayTime, FadeCallback fadeInCallback) {
  _fadeTweener->Kill();
  if (duration <= 0.0f) {
    _colorLerp.a = 0.0f;
    _nowFadeOut = false;
    if (fadeInCallback) fadeInCallback(this);
    return;
  }
  Engine::Ref<FadeOutUI> self(this);
  *_fadeTweener = Engine::Tweens::FromTo(
                      [self](float v) {
                        if (FadeOutUI* f = self.Get()) f->_colorLerp.a = v;
                      },
                      _colorLerp.a, 0.0f, duration)
                      .SetDelay(delayTime)
                      .SetEase(Engine::Ease::InCubic)
                      .SetTarget(this)
                      .OnComplete([self, cb = std::move(fadeInCallback)] {
                        FadeOutUI* f = self.Get();
                        if (!f) return;
                        f->_colorLerp.a = 0.0f;
                        f->_nowFadeOut = false;
                        if (cb) cb(f);
                      });
}

}  // namespace Drovane
