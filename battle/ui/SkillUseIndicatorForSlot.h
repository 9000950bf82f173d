#pragma once
#include "PellowFwd.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::InGameUI {

// A deck slot's skill-use flash: the effect of the slot's element, loaded
// once and shown for its longest particle duration.
class SkillUseIndicatorForSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, SkillUseIndicatorForSlot)
  ENGINE_COMPONENT(SkillUseIndicatorForSlot)

  Engine::AssetReference activeFire;
  Engine::AssetReference activeIce;
  Engine::AssetReference activeWind;
  Engine::AssetReference activeLight;
  Engine::AssetReference activeDark;

  // Loads a copy of the element's effect under `fxParent`, hidden; an element
  // other than the five single ones, or a failed load, leaves no effect.
  Engine::Task<> LoadAsset(PellowBase::CharacterElementType characterElementType, Engine::Transform* fxParent);
  // Shows the effect and hides it again after its duration.
  void ShowFx();

  Engine::GameObject* ActiveFxInstance() const { return _activeFxInstance.Get(); }
  float Duration() const { return _duration; }

 private:
  Engine::Routine _HideAfter(float seconds);

  Engine::Ref<Engine::GameObject> _activeFxInstance;
  float _duration = 0.0f;
  Engine::Coroutine _hide;
};

}  // namespace VantrelPuzzle::InGameUI
