/*
 * Loads one element's effect for a slot and flashes it on request. LoadAsset picks the reference,
 * awaits the instance, measures its longest particle duration and leaves it inactive. ShowFx turns
 * that instance on and starts a routine that turns it off again; with no instance loaded it only
 * activates the slot's own object.
 */
#include "battle/ui/SkillUseIndicatorForSlot.h"

#include <algorithm>

#include "PellowEnums.h"
#include "engine/Wait.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::InGameUI {

Engine::Task<> SkillUseIndicatorForSlot::LoadAsset(PellowBase::CharacterElementType characterElementType,
                                                   Engine::Transform* fxParent) {
  using E = PellowBase::CharacterElementType;
  const Engine::AssetReference* reference = nullptr;
  switch (characterElementType) {
    case E::Fire:
      reference = &activeFire;
      break;
    case E::Ice:
      reference = &activeIce;
      break;
    case E::Wind:
      reference = &activeWind;
      break;
    case E::Light:
      reference = &activeLight;
      break;
    case E::Dark:
      reference = &activeDark;
      break;
    default:
      co_return;
  }
  auto* assets = Drovane::AddressablesManager::Instance();
  if (!assets || !reference->RuntimeKeyIsValid()) co_return;
  // The component or the parent may be destroyed during the load, so both are held as Refs that
  // can be tested after the await.
  const Engine::Ref<SkillUseIndicatorForSlot> self(this);
  const Engine::Ref<Engine::Transform> parent(fxParent);
  Engine::GameObject* instance = nullptr;
  try {
    instance = co_await assets->LoadInstanceAsync(*reference);
  } catch (const std::exception& ex) {
    Engine::Log::Warning(std::string("battle: the slot's skill-use effect did not load: ") + ex.what());
    co_return;
  }
  // This test has to come before any member is touched.
  if (!self || !instance) co_return;
  _activeFxInstance = instance;
  if (parent) instance->transform()->SetParent(parent.Get(), false);
  _duration = 0.0f;
  for (Engine::ParticleSystem* particle : instance->GetComponentsInChildren<Engine::ParticleSystem>(true))
    _duration = std::max(_duration, particle->main.duration);
  instance->SetActive(false);
}

void SkillUseIndicatorForSlot::ShowFx() {
  gameObject()->SetActive(true);
  Engine::GameObject* instance = _activeFxInstance.Get();
  if (!instance) return;
  instance->SetActive(true);
  // The old timer would hide a repeated flash too early: with a duration of 1 second, shows at 0
  // and 0.6 hide at 1.6, not at 1.0.
  if (_hide.IsRunning()) StopCoroutine(_hide);
  _hide = StartCoroutine(_HideAfter(_duration));
}

Engine::Routine SkillUseIndicatorForSlot::_HideAfter(float seconds) {
  co_yield Engine::WaitForSeconds(seconds);
  if (Engine::GameObject* instance = _activeFxInstance.Get()) instance->SetActive(false);
}

}  // namespace VantrelPuzzle::InGameUI
