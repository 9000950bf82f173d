/*
 * Scales a target on press and release, with at most one tween held at a time. Both handlers go
 * through TweenTo, which asks CanAnimate first.
 */
#include "framework/ui/UIButtonScale.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"

namespace Drovane {

void UIButtonScale::Awake() { *_connectedBtn = GetComponent<Engine::Button>(); }

Engine::Transform* UIButtonScale::Target() const {
  if (Engine::Transform* t = scaleTarget.Get()) return t;
  return transform();
}

bool UIButtonScale::CanAnimate() const {
  // Without a button the animation is allowed; a button reference that no longer resolves blocks
  // it.
  if (_connectedBtn->IsNativeNull()) return true;
  Engine::Button* button = _connectedBtn->Get();
  return button && button->interactable() && button->enabled();
}

void UIButtonScale::TweenTo(Engine::Vector3 to) {
  if (!CanAnimate()) return;
  // The previous tween would otherwise compete with the new one over the same scale.
  _sequence->Kill();
  *_sequence = Engine::Tweens::Scale(Target(), to, duration).SetEase(easeType).SetDelay(delay);
}

void UIButtonScale::OnPointerDown(Engine::PointerEventData& data) {
  (void)data;
  Target()->SetLocalScale(start);
  TweenTo(end);
}

void UIButtonScale::OnPointerUp(Engine::PointerEventData& data) {
  (void)data;
  TweenTo(start);
}

void UIButtonScale::RemapReferences(const Engine::CloneMap& map) { map.Remap(scaleTarget); }

}  // namespace Drovane
