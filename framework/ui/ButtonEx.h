#pragma once
#include <vector>

#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "framework/ui/ButtonExStateLinker_Base.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// The game's button: the engine button plus a press animation, the click
// sound and state-driven colouring of child graphics.
class ButtonEx : public Engine::Button {
 public:
  ENGINE_COMPONENT(ButtonEx)

  static constexpr int ClickSound = 2003;
  static constexpr int DisabledClickSound = 2002;

  bool autoClickSound = true;
  bool scaleAniOn = true;
  float localScale = 1.0f;
  float clickScale = 0.96f;
  float clickScaleTime = 0.1f;
  // Unset switches the animation off.
  Engine::Ease easeType = Engine::Ease::OutCirc;
  bool isChangePivot = false;
  Engine::Vector2 changePivot{0.5f, 0.5f};

  Engine::Graphic* CastTarget();
  void SetInteractable(bool value);

  void OnPointerClick(Engine::PointerEventData& data) override;
  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerUp(Engine::PointerEventData& data) override;
  void OnDestroy() override;

  // Asks the sound manager, when there is one, for a click sound.
  static void PlayClickSound(int soundId);

 protected:
  void DoStateTransition(Engine::SelectionState state, bool instant) override;
  void LinkState(Engine::SelectionState state);
  void PlayDownAnimation();
  void PlayUpAnimation();

  bool _buttonExNosound = false;

 private:
  bool AnimationOn() const;

  Engine::Vector3 _originPos;
  Engine::Vector2 _originPivot;
  RuntimeField<Engine::Tween> _sequenceDown;
  RuntimeField<Engine::Tween> _sequenceUp;
  RuntimeField<std::vector<Engine::Ref<ButtonExStateLinker_Base>>> _stateLinker;
  RuntimeField<bool> _stateLinkerFound;
  RuntimeField<Engine::Ref<Engine::Graphic>> _castGraphic;
};

}  // namespace Drovane
