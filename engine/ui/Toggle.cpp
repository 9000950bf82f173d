/*
 * Holds an on/off state and keeps it in step with a check mark and an optional group. Clicks and
 * setters go through Set, which asks the group before turning off and informs it after turning on.
 * Membership follows activity: OnEnable registers and OnDisable unregisters.
 */
#include "engine/ui/Toggle.h"

#include "engine/CloneMap.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), onValueChanged(other.onValueChanged), graphic(other.graphic), isOn_(other.isOn_), group_(other.group_) {}

Toggle::~Toggle() = default;

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaves the old group before group_ is overwritten, as the reference to it is lost after that.
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* g = group_.Get();
  // The group's active toggle cannot be turned off while allowSwitchOff is false; the request ends
  // with no change and no event.
  if (!value && g && isActiveAndEnabled() && !g->allowSwitchOff && g->GetFirstActiveToggle() == this) return;
  isOn_ = value;
  if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left) return;
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(graphic);
  map.Remap(group_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->RegisterToggle(this);
    // A toggle that was switched on while inactive has not told the group yet, so it does so here.
    if (isOn_) g->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

}  // namespace Engine
