/*
 * Turns the pointer, selection and interactable flags into one visual state and shows it as a tint
 * or a swapped sprite. The pointer and select methods change a flag and call Evaluate, which
 * computes the state and runs DoStateTransition when it differs from the last one applied. Nothing
 * is applied while the component is inactive; OnEnable forces a fresh evaluation to catch up.
 */
#include "engine/ui/Selectable.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {

// Copies the setup only: hover, press, selection, applied state and tint start at their defaults,
// so a clone of a pressed button is not pressed.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      transition(other.transition),
      colors(other.colors),
      spriteState(other.spriteState),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Press and selection are dropped so that they do not return when the switch is turned on again;
  // hover stays, as the pointer may still be over the widget.
  if (!value) {
    pointerDown_ = false;
    selected_ = false;
  }
  Evaluate(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(this); }

SelectionState Selectable::Compute() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Evaluate(bool instant) {
  if (!isActiveAndEnabled()) return;
  SelectionState next = Compute();
  // stateApplied_ lets the first evaluation through even when the result is Normal, which is also
  // the initial value of state_.
  if (stateApplied_ && next == state_) return;
  state_ = next;
  stateApplied_ = true;
  ++transitionCount_;
  DoStateTransition(next, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  (void)instant;
  switch (transition) {
    case Transition::ColorTint: {
      Color c = colors.normalColor;
      switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
      }
      tint_ = c * colors.colorMultiplier;
      break;
    }
    case Transition::SpriteSwap: {
      auto* image = dynamic_cast<Image*>(targetGraphic.Get());
      if (!image) break;
      SpritePtr s;
      switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: s = spriteState.pressedSprite; break;
        case SelectionState::Selected: s = spriteState.selectedSprite; break;
        case SelectionState::Disabled: s = spriteState.disabledSprite; break;
      }
      // For Normal, s is still null, which removes the override left by an earlier state.
      image->overrideSprite = s;
      break;
    }
    case Transition::None:
    case Transition::Animation:
      break;
  }
}

void Selectable::Select() {
  if (!IsInteractable()) return;
  selected_ = true;
  Evaluate(false);
}

void Selectable::Deselect() {
  selected_ = false;
  Evaluate(false);
}

void Selectable::OnPointerEnter() {
  hovered_ = true;
  Evaluate(false);
}

void Selectable::OnPointerExit() {
  hovered_ = false;
  Evaluate(false);
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  pointerDown_ = true;
  Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
  // There is no IsInteractable check here: if a CanvasGroup blocks input in the middle of a press,
  // the release must still clear pointerDown_.
  if (data.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  Evaluate(false);
}

void Selectable::RemapReferences(const CloneMap& map) { map.Remap(targetGraphic); }

void Selectable::Awake() {
  if (!targetGraphic.IsAssigned() && gameObject()) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  stateApplied_ = false;
  Evaluate(true);
}

void Selectable::OnDisable() {
  // selected_ is kept, so a selected widget shows Selected again once enabled, provided it is
  // interactable.
  pointerDown_ = false;
  hovered_ = false;
}

}  // namespace Engine
