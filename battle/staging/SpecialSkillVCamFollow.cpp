/*
 * Resolves a bone in three steps, from the linker up to its cut-in player, on to one side's
 * animator, then down to a transform by name. Apply gives the result to the virtual camera on its
 * own object. A failure at any step yields null and keeps the camera's present Follow.
 */
#include "battle/staging/SpecialSkillVCamFollow.h"

#include "battle/staging/SpecialSkillPlayer.h"
#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::Battle {

Engine::Transform* FindSpecialSkillTarget(const Engine::Component* linker, SpecialSkillComponentParentType type,
                                          const std::string& name) {
  if (type == SpecialSkillComponentParentType::None) return nullptr;
  auto* player = linker->GetComponentInParent<SpecialSkillPlayer>(true);
  if (!player) return nullptr;
  // Owner takes the main character; any other value that gets here takes the pair.
  Engine::Animator* animator = type == SpecialSkillComponentParentType::Owner ? player->MainCharacterAnimator.Get()
                                                                              : player->PairCharacterAnimator.Get();
  if (!animator) return nullptr;
  return Drovane::Utils::GetTransform(animator->transform(), name);
}

void SpecialSkillVCamFollow::Apply() {
  Engine::Transform* target = FindSpecialSkillTarget(this, parentType, targetName);
  auto* camera = GetComponent<Engine::VirtualCamera>();
  if (target && camera) camera->Follow = target;
}

}  // namespace VantrelPuzzle::Battle
