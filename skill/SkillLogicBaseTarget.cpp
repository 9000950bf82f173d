/*
 * Gathers the combatants a skill acts on and narrows them to those that own stats or can be hit.
 * Both narrower lists start from the plain gathering, which asks the object's target parts in turn
 * or, without any, falls back to the owner. Every list is borrowed from a pool and goes back when
 * its PooledList is destroyed, so callers must not keep pointers into it.
 */
#include "skill/SkillLogicBaseTarget.h"

#include <algorithm>
#include <sstream>

#include "battle/CombatInterfaces.h"
#include "engine/core/Log.h"
#include "gameui/common/StatData.h"
#include "skill/SkillTargetBase.h"

namespace VantrelPuzzle::Battle::Skill {

PooledList<ISkillTarget*> SkillLogicBaseTarget::_GetSkillTargets() const {
  std::vector<ISkillTarget*>* list = PooledList<ISkillTarget*>::Pool().Get();
  if (!_targetPartsFound) {
    _targetPartsFound = true;
    for (SkillTargetBase* part : GetComponents<SkillTargetBase>()) _targetParts.emplace_back(part);
  }
  // Decided by the parts found, not by what they select: parts that select nobody leave the list
  // empty, and the owner does not step in.
  if (_targetParts.empty()) {
    if (auto* self = dynamic_cast<ISkillTarget*>(Owner())) list->push_back(self);
  } else {
    for (const Engine::Ref<SkillTargetBase>& part : _targetParts)
      if (SkillTargetBase* target = part.Get()) target->GetSkillTargets(Owner(), *list);
  }
  return PooledList<ISkillTarget*>(list);
}

PooledList<IStatOwner*> SkillLogicBaseTarget::_GetStatOwnerTargets() const {
  PooledList<ISkillTarget*> all = _GetSkillTargets();
  std::vector<IStatOwner*>* list = PooledList<IStatOwner*>::Pool().Get();
  for (ISkillTarget* target : all) {
    auto* owner = dynamic_cast<IStatOwner*>(target);
    // Two parts can select the same combatant, so repeats are skipped: A, B, A becomes A, B.
    if (owner && std::find(list->begin(), list->end(), owner) == list->end()) list->push_back(owner);
  }
  return PooledList<IStatOwner*>(list);
}

PooledList<IHitable*> SkillLogicBaseTarget::_GetHitableTargets() const {
  PooledList<ISkillTarget*> all = _GetSkillTargets();
  std::vector<IHitable*>* list = PooledList<IHitable*>::Pool().Get();
  for (ISkillTarget* target : all) {
    auto* hitable = dynamic_cast<IHitable*>(target);
    // Unlike in the stat list, a target of the wrong kind is logged; the rest still go through.
    if (!hitable) {
      std::ostringstream text;
      text << static_cast<const void*>(target);
      Engine::Log::Error("ISkillTarget 이지만 IHitable이 아닌 대상 - " + text.str());
      continue;
    }
    if (std::find(list->begin(), list->end(), hitable) == list->end()) list->push_back(hitable);
  }
  return PooledList<IHitable*>(list);
}

}  // namespace VantrelPuzzle::Battle::Skill
