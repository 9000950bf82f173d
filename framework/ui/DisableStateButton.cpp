/*
 * Routes each click to one of two signals, chosen by _disabled. That flag is separate from the
 * engine's interactable setting, which SetDisableState leaves alone so clicks keep arriving.
 */
#include "framework/ui/DisableStateButton.h"

#include "engine/CloneMap.h"
#include "engine/ui/Image.h"

namespace Drovane {

void DisableStateButton::Awake() {
  transition = Transition::None;
  _buttonExNosound = true;
  ButtonEx::Awake();
  // Drops listeners added to onClick before this point; callers use the two signals instead.
  onClick.RemoveAllListeners();
  onClick.AddListener([this] { _OnClick(); });
}

void DisableStateButton::_OnClick() {
  int sound = ClickSound;
  if (_disabled) {
    _onClickDisable.Invoke();
    sound = DisabledClickSound;
  } else {
    _onClickNormal.Invoke();
  }
  if (autoClickSound) PlayClickSound(sound);
}

void DisableStateButton::SetDisableState(bool disable) {
  _disabled = disable;
  if (auto* image = dynamic_cast<Engine::Image*>(targetGraphic.Get())) {
    image->overrideSprite = disable ? disableSprite : nullptr;
  }
  // Entry 0 of the selector is the normal look, entry 1 the disabled one.
  if (GameObjectSelector* selector = stateSelector.Get()) selector->Select(disable ? 1 : 0);
}

void DisableStateButton::DoStateTransition(Engine::SelectionState state, bool instant) {
  (void)instant;
  // Only the state linkers follow the engine's state here.
  LinkState(state);
}

void DisableStateButton::RemapReferences(const Engine::CloneMap& map) {
  ButtonEx::RemapReferences(map);
  map.Remap(stateSelector);
}

}  // namespace Drovane
