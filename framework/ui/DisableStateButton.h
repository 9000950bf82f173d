#pragma once
#include "engine/Ref.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/GameObjectSelector.h"

namespace Drovane {

// A button that can look disabled and still take clicks: a click raises
// OnClickDisable while Disabled (sound 2002), else OnClickNoraml (sound 2003).
class DisableStateButton : public ButtonEx {
 public:
  ENGINE_COMPONENT(DisableStateButton)

  Engine::SpritePtr disableSprite;
  Engine::Ref<GameObjectSelector> stateSelector;

  Engine::Signal<>& OnClickNoraml() { return _onClickNormal; }
  Engine::Signal<>& OnClickDisable() { return _onClickDisable; }
  bool Disabled() const { return _disabled; }

  void SetDisableState(bool disable);
  // Runs the click handling as if clicked.
  void OnClickForce() { _OnClick(); }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void DoStateTransition(Engine::SelectionState state, bool instant) override;

 private:
  void _OnClick();

  Engine::Signal<> _onClickNormal;
  Engine::Signal<> _onClickDisable;
  bool _disabled = false;
};

}  // namespace Drovane
