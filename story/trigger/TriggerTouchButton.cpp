/*
 * Ends a tutorial step on a touch and replays that touch on whatever lies beneath. OnClick fixes
 * the order: the trigger ends and hides the focus object, then the custom handler runs, and last a
 * ray cast at the pointer picks the object that gets the click.
 */
#include "story/trigger/TriggerTouchButton.h"

#include "engine/CloneMap.h"
#include "engine/Input.h"
#include "engine/PointerEventData.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::Trigger {

void TriggerTouchButton::OnEnable() {
  // Hidden before the base runs, since the base may start the trigger at once and show the focus
  // again.
  _DeactivateFocusObject();
  TriggerObjectBase::OnEnable();
}

void TriggerTouchButton::_OnStartTrigger() {
  TriggerObjectBase::_OnStartTrigger();
  _ActivateFocusObject();
}

void TriggerTouchButton::_OnEndTrigger() {
  TriggerObjectBase::_OnEndTrigger();
  _DeactivateFocusObject();
}

void TriggerTouchButton::OnClick() {
  Engine::Ref<TriggerTouchButton> self(this);
  _OnEndTrigger();
  if (customClickHandler && self) {
    auto handler = customClickHandler;  // the handler may replace itself
    handler();
  }
  // The handler may have destroyed this component, so self is tested before the member is read.
  if (self && sendClickEventToUnderUI) _SendClickEvent();
}

void TriggerTouchButton::_SendClickEvent() {
  const Engine::Vector3 at = Engine::Input::mousePosition();
  Engine::PointerEventData data;
  data.position = Engine::Vector2{at.x, at.y};
  data.pressPosition = data.position;
  Engine::GameObject* hit = Engine::Input::RaycastAt(data.position);
  if (!hit) return;
  Engine::Ref<Engine::GameObject> target(hit);
  data.pointerEnter = target;
  data.pointerPress = target;
  data.rawPointerPress = target;
  data.eligibleForClick = true;
  data.clickCount = 1;
  Engine::Input::SendPointerClick(hit, data);
  // Down and up follow the click; target is tested before each because the previous event's
  // handler may have destroyed the object.
  if (!sendDownUpEvent) return;
  if (target) Engine::Input::SendPointerDown(target.Get(), data);
  if (target) Engine::Input::SendPointerUp(target.Get(), data);
}

void TriggerTouchButton::_ActivateFocusObject() { Drovane::Utils::SetObjectActive(focusObject, true); }
void TriggerTouchButton::_DeactivateFocusObject() { Drovane::Utils::SetObjectActive(focusObject, false); }

void TriggerTouchButton::RemapReferences(const Engine::CloneMap& map) { map.Remap(focusObject); }

}  // namespace VantrelPuzzle::Trigger
