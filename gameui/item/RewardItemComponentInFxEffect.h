#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "gameui/item/RewardItemComponent.h"

namespace VantrelPuzzle::GameItem {

// A reward view that pops in: its icon stays scaled to zero until the reveal
// plays "ItemPrefab_Start" on it and shows the sparkle.
class RewardItemComponentInFxEffect : public RewardItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, RewardItemComponentInFxEffect)
  ENGINE_COMPONENT(RewardItemComponentInFxEffect)

  static constexpr const char* StartState = "ItemPrefab_Start";

  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Engine::GameObject> fxEffect;

  void SetFxEffectReady();
  void StopEffect();
  void StartEffect();

  void RemapReferences(const Engine::CloneMap& map) override;

  // A view under `parent` with its icon animator and sparkle.
  static RewardItemComponentInFxEffect* Build(Engine::GameObject* parent, const std::string& name);
};

}  // namespace VantrelPuzzle::GameItem
