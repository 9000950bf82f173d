/*
 * Drives the pop-in of a reward view through two references, an animator and a sparkle object.
 * SetFxEffectReady puts the animator's object at zero scale, StartEffect plays the start state
 * from there, and StopEffect ends at full scale with the sparkle hidden. The reward window calls
 * the first two in that order for each item it reveals.
 */
#include "gameui/item/RewardItemComponentInFxEffect.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/Transform.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::GameItem {

void RewardItemComponentInFxEffect::StopEffect() {
  Engine::Animator* anim = animator.Get();
  Engine::GameObject* fx = fxEffect.Get();
  if (!anim || !fx) return;
  anim->SetEnabled(false);
  anim->transform()->SetLocalScale(Engine::Vector3::one());
  fx->SetActive(false);
}

void RewardItemComponentInFxEffect::SetFxEffectReady() {
  // StopEffect resets the scale to one, so the zero scale has to be written after it.
  StopEffect();
  if (Engine::Animator* anim = animator.Get()) anim->transform()->SetLocalScale(Engine::Vector3::zero());
}

void RewardItemComponentInFxEffect::StartEffect() {
  Engine::Animator* anim = animator.Get();
  Engine::GameObject* fx = fxEffect.Get();
  if (!anim || !fx) return;
  // On an inactive object the animator is left alone and only the sparkle is switched on.
  if (anim->gameObject()->activeInHierarchy()) {
    anim->transform()->SetLocalScale(Engine::Vector3::zero());
    anim->SetEnabled(true);
    anim->Play(StartState, 0, 0.0f);
  }
  fx->SetActive(true);
}

void RewardItemComponentInFxEffect::RemapReferences(const Engine::CloneMap& map) {
  RewardItemComponent::RemapReferences(map);
  map.Remap(animator);
  map.Remap(fxEffect);
}

RewardItemComponentInFxEffect* RewardItemComponentInFxEffect::Build(Engine::GameObject* parent,
                                                                    const std::string& name) {
  Engine::GameObject* go = WindowParts::Child(parent, name);
  auto* view = go->AddComponent<RewardItemComponentInFxEffect>();
  _BuildParts(view, go);
  // The pop scales the children's parent, so they appear together.
  auto* anim = WindowParts::Child(go, "Pop")->AddComponent<Engine::Animator>();
  // Parsed at the first Build and reused by later ones.
  static const auto controller =
      Engine::AnimatorController::FromJson({{"layers", {{{"states", {{{"name", StartState}, {"length", 0.5}}}}}}}});
  anim->SetController(controller);
  view->animator = anim;
  view->fxEffect = WindowParts::Child(go, "FxEffect");
  view->fxEffect->SetActive(false);
  return view;
}

}  // namespace VantrelPuzzle::GameItem
