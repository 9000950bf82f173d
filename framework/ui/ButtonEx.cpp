/*
 * Adds a click sound, a press and release scale animation and linked state objects to the base
 * button. Pointer down and up each start their own tween and pause the other one, so the two never
 * pull on the scale together. State changes go to the base class first and then to the linkers.
 */
#include "framework/ui/ButtonEx.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Tweens.h"
#include "framework/sound/SoundManager.h"

namespace Drovane {

Engine::Graphic* ButtonEx::CastTarget() {
  // Looked up again on each call until a graphic is found, then kept.
  if (!_castGraphic->IsAssigned()) *_castGraphic = GetComponent<Engine::Graphic>();
  return _castGraphic->Get();
}

void ButtonEx::SetInteractable(bool value) {
  Button::SetInteractable(value);
  // The graphic stops catching pointer rays while the button is disabled.
  if (Engine::Graphic* g = CastTarget()) g->raycastTarget = value;
}

void ButtonEx::PlayClickSound(int soundId) {
  if (SoundManager* sound = SoundManager::Instance.Get()) {
    sound->PlaySound(soundId, AssetCacheType::Overall, 0.0f, 1.0f, false);
  }
}

void ButtonEx::OnPointerClick(Engine::PointerEventData& data) {
  if (data.button != Engine::PointerEventData::InputButton::Left) return;
  if (interactable() && autoClickSound && !_buttonExNosound) PlayClickSound(ClickSound);
  Press();
}

bool ButtonEx::AnimationOn() const { return interactable() && scaleAniOn && easeType != Engine::Ease::Unset; }

void ButtonEx::OnPointerDown(Engine::PointerEventData& data) {
  Button::OnPointerDown(data);
  PlayDownAnimation();
}

void ButtonEx::OnPointerUp(Engine::PointerEventData& data) {
  PlayUpAnimation();
  Button::OnPointerUp(data);
}

void ButtonEx::PlayDownAnimation() {
  if (!AnimationOn()) return;
  if (isChangePivot) {
    if (Engine::RectTransform* rt = gameObject()->rectTransform()) {
      // Saved before the pivot moves, because PlayUpAnimation restores both values.
      _originPos = rt->localPosition();
      _originPivot = rt->pivot();
      Engine::Vector2 size = rt->rect().size();
      Engine::Vector3 scale = rt->localScale();
      // Moving the pivot alone would make the rectangle jump. At width 100 and scale 1, going from
      // pivot x 0.5 to 0 pushes it 50 to the right, and the shift of -50 brings it back.
      Engine::Vector2 shift{size.x * scale.x * (changePivot.x - _originPivot.x),
                            size.y * scale.y * (changePivot.y - _originPivot.y)};
      rt->SetPivot(changePivot);
      rt->SetAnchoredPosition(rt->anchoredPosition() + shift);
    }
  }
  if (_sequenceUp->IsPlaying()) _sequenceUp->Pause();
  // The tween is built on the first press and kept by SetAutoKill(false); later presses restart
  // it, so a clickScale changed after that does not reach it.
  if (!_sequenceDown->IsActive()) {
    *_sequenceDown = Engine::Tweens::Scale(transform(), localScale * clickScale, clickScaleTime)
                         .SetEase(easeType)
                         .SetAutoKill(false);
  } else {
    _sequenceDown->Restart();
  }
}

void ButtonEx::PlayUpAnimation() {
  if (!AnimationOn()) return;
  // The press tween must not go on pulling the scale down under the release.
  if (_sequenceDown->IsPlaying()) _sequenceDown->Pause();
  if (!_sequenceUp->IsActive()) {
    *_sequenceUp = Engine::Tweens::Scale(transform(), localScale, clickScaleTime).SetEase(easeType).SetAutoKill(false);
  } else {
    _sequenceUp->Restart();
  }
  if (isChangePivot) {
    if (Engine::RectTransform* rt = gameObject()->rectTransform()) {
      // The pivot goes back before the position, since _originPos was taken under the old pivot.
      rt->SetPivot(_originPivot);
      rt->SetLocalPosition(_originPos);
    }
  }
}

void ButtonEx::OnDestroy() {
  // Tweens made with SetAutoKill(false) outlive their end, so they have to be killed here.
  _sequenceDown->Kill();
  _sequenceUp->Kill();
  Button::OnDestroy();
}

void ButtonEx::DoStateTransition(Engine::SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  LinkState(state);
}

void ButtonEx::LinkState(Engine::SelectionState state) {
  // The search runs once, at the first state change, and skips inactive children; linkers added
  // later are not picked up.
  if (!*_stateLinkerFound) {
    *_stateLinkerFound = true;
    for (ButtonExStateLinker_Base* linker : GetComponentsInChildren<ButtonExStateLinker_Base>(false)) {
      _stateLinker->emplace_back(linker);
    }
  }
  for (auto& linker : *_stateLinker) {
    // A linker that is gone by now is passed over.
    if (ButtonExStateLinker_Base* l = linker.Get()) l->SetState(state);
  }
}

}  // namespace Drovane
