/*
 * Picks an animation set for a rider, fires its trigger on the character and manages the effect
 * objects that belong to the set. LoadEffect starts the loads, while ShowEffect and Hide may be
 * called before these finish: the loading and willEnable flags of each slot carry the last request
 * over to the moment the object arrives.
 */
#include "shop/gacha/GachaCharacterController.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle::Shop {

GachaCharaterAniSetData* GachaCharacterController::getRandomAniSetData(Hero::C_RiderType cType, int grade,
                                                                       PellowBase::CharacterElementType eType) {
  for (GachaCharaterData& rider : gachaCharaterData) {
    // Both grade bounds are inclusive: with 2 and 4, grades 2, 3 and 4 match and 5 does not.
    if (rider.riderType != cType || grade < rider.minGrade || grade > rider.maxGrade) continue;
    std::vector<GachaCharaterAniSetData*> fits;
    for (GachaCharaterAniSetData& set : rider.data)
      if (set.elementalType == eType || set.elementalType == PellowBase::CharacterElementType::ALL)
        fits.push_back(&set);
    // The first entry that matches rider and grade decides: when it has no fitting set, later
    // entries are not tried, even if their grade range also covers this one.
    if (fits.empty()) return nullptr;
    return fits[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(fits.size())))];
  }
  return nullptr;
}

void GachaCharacterController::Animate(GameItem::CharacterBase* character, const GachaCharaterAniSetData& aniSetData) {
  if (!character) return;
  if (GameItem::CharacterAnimationController* controller = character->animationController.Get())
    if (Engine::Animator* animator = controller->animator.Get()) animator->SetTrigger(aniSetData.aniTriggerName);
}

void GachaCharacterController::LoadEffect(GachaCharaterAniSetData& aniSetData) {
  Engine::Ref<GachaCharacterController> self(this);
  for (GachaCharaterEffectSetData& effect : aniSetData.effects) {
    if (effect.loadedObject.Get() || effect.loading) continue;
    // Set before the request, so a second LoadEffect call during the load skips this slot instead
    // of creating a second object.
    effect.loading = true;
    // The callback keeps this raw pointer, so the effects vector must not be resized or replaced
    // while a load is pending.
    GachaCharaterEffectSetData* slot = &effect;
    effect.load = Engine::Assets::InstantiateAsync(effect.effect, effect.parent.Get());
    // The sets live in this component: a slot is only touched while it is alive.
    effect.load.Completed([self, slot](const Engine::AsyncOperationHandle<Engine::GameObject>& done) {
      Engine::GameObject* instance = done.Result();
      if (!self.Get()) {
        if (instance) Engine::Assets::ReleaseInstance(instance);
        return;
      }
      slot->loading = false;
      slot->load = {};
      if (!instance) {
        Engine::Log::Warningf("gacha: effect {} did not load: {}", slot->effect.AssetGUID(), done.ErrorText());
        return;
      }
      instance->SetActive(false);
      slot->loadedObject = instance;
      // Needs loading to be false already; otherwise Show would only set willEnable again and the
      // object would stay hidden.
      if (slot->willEnable) Show(*slot);
    });
  }
}

void GachaCharacterController::ShowEffect(GachaCharaterAniSetData& aniSetData) {
  for (GachaCharaterEffectSetData& effect : aniSetData.effects) Show(effect);
}

// Clearing willEnable withdraws an earlier Show, so an effect still loading arrives hidden.
void GachaCharacterController::Hide(GachaCharaterAniSetData& aniSetData) {
  for (GachaCharaterEffectSetData& effect : aniSetData.effects) {
    effect.willEnable = false;
    if (effect.loading) continue;
    if (Engine::GameObject* go = effect.loadedObject.Get()) go->SetActive(false);
  }
}

void GachaCharacterController::Show(GachaCharaterEffectSetData& effectData) {
  if (effectData.loading) {
    effectData.willEnable = true;
    return;
  }
  effectData.willEnable = false;
  if (Engine::GameObject* go = effectData.loadedObject.Get()) go->SetActive(true);
}

void GachaCharacterController::RemapReferences(const Engine::CloneMap& map) {
  for (GachaCharaterData& rider : gachaCharaterData)
    for (GachaCharaterAniSetData& set : rider.data)
      for (GachaCharaterEffectSetData& effect : set.effects) {
        map.Remap(effect.parent);
        map.Remap(effect.loadedObject);
      }
}

}  // namespace VantrelPuzzle::Shop
