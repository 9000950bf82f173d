/*
 * Lists the skill classes by kind, so that code holding the list can create a skill part as a
 * component without naming its type. The classes are appended to the caller's vector in four
 * blocks: triggers, conditions, targets and logics. Registration happens through a plain call, so
 * it doesn't depend on the initialisation order of static objects.
 */
#include "skill/SkillClassList.h"

#include "skill/SkillConditions.h"
#include "skill/SkillTargets.h"
#include "skill/SkillTriggers.h"
#include "skill/logic/BlockSkills.h"
#include "skill/logic/ComboSkills.h"
#include "skill/logic/DamageSkills.h"
#include "skill/logic/HealSkills.h"
#include "skill/logic/ModifierSkills.h"
#include "skill/logic/ObstacleSkills.h"
#include "skill/logic/StackBlockSkills.h"
#include "skill/logic/StatBuffSkills.h"

namespace VantrelPuzzle::Battle::Skill {

// Entries are only appended and the vector is never cleared, so a second call with the same vector
// would list the classes again. A new skill class needs its header included above and a line in
// the block of its kind.
void RegisterSkillClasses(std::vector<SkillClass>& out) {
  // The kind is passed by hand on each line, so a class put in the wrong block is registered under
  // the wrong kind.
  constexpr auto T = SkillPartKind::Trigger;
  AddSkillClass<SkillTrigger_GameStart>(out, T);
  AddSkillClass<SkillTrigger_Time>(out, T);
  AddSkillClass<SkillTrigger_Attack>(out, T);
  AddSkillClass<SkillTrigger_TakeDamage>(out, T);
  AddSkillClass<SkillTrigger_TakeDamageElement>(out, T);
  AddSkillClass<SkillTrigger_HP>(out, T);
  AddSkillClass<SkillTrigger_MaxCombo>(out, T);
  AddSkillClass<SkillTrigger_MaxComboContinous>(out, T);
  AddSkillClass<SkillTrigger_MaxComboSwitch>(out, T);
  AddSkillClass<SkillTrigger_SpecialBlockLink>(out, T);
  AddSkillClass<SkillTrigger_UseSpecialBlock>(out, T);
  AddSkillClass<SkillTrigger_UseStackBlock>(out, T);
  AddSkillClass<SkillTrigger_BlockMatchCount>(out, T);
  AddSkillClass<SkillTrigger_BlockMatchCountType>(out, T);
  AddSkillClass<SkillTrigger_BlockMatchGrade>(out, T);
  AddSkillClass<SkillTrigger_BlockMatchGradeSimple>(out, T);
  AddSkillClass<SkillTrigger_BlockMatchType>(out, T);
  AddSkillClass<SkillTrigger_BlockMatchTypeGrade>(out, T);
  AddSkillClass<SkillTrigger_BlockMatchTypeGradeSimple>(out, T);

  // Some conditions share a subject with a trigger, such as MaxCombo, Time and TakeDamage's
  // neighbour HP, but they are separate classes with their own entries.
  constexpr auto C = SkillPartKind::Condition;
  AddSkillClass<SkillCondition_Chance>(out, C);
  AddSkillClass<SkillCondition_Count>(out, C);
  AddSkillClass<SkillCondition_Time>(out, C);
  AddSkillClass<SkillCondition_RemainHP>(out, C);
  AddSkillClass<SkillCondition_Stat>(out, C);
  AddSkillClass<SkillCondition_Map>(out, C);
  AddSkillClass<SkillCondition_MaxCombo>(out, C);
  AddSkillClass<SkillCondition_RiderElementCount>(out, C);
  AddSkillClass<SkillCondition_ElementCountLimit>(out, C);

  // The target classes carry no underscore after their prefix, unlike the triggers and conditions.
  constexpr auto G = SkillPartKind::Target;
  AddSkillClass<SkillTargetOwner>(out, G);
  AddSkillClass<SkillTargetEnemy>(out, G);
  AddSkillClass<SkillTargetUserTeam>(out, G);
  AddSkillClass<SkillTargetMonster>(out, G);
  AddSkillClass<SkillTargetUserLeaderRider>(out, G);
  AddSkillClass<SkillTargetUserRiderElement>(out, G);
  AddSkillClass<SkillTargetUserRiderElementWithLeader>(out, G);
  AddSkillClass<SkillTargetUserRiderType>(out, G);

  constexpr auto L = SkillPartKind::Logic;
  // The base logic is listed too, as an entry of its own filled in field by field: its name comes
  // from SkillLogicBase::ClassName and its kind is the same as for the logics below.
  SkillClass bare;
  bare.name = SkillLogicBase::ClassName;
  bare.kind = L;
  // The lambda captures nothing, so it stays valid after this function returns. It adds the
  // component to the object it is given and returns it as the general Component type.
  bare.add = [](Engine::GameObject* go) -> Engine::Component* { return go->AddComponent<SkillLogicBase>(); };
  // The entry is moved into the list, so bare must not be read after this line.
  out.push_back(std::move(bare));
  // Names ending in 2 are classes of their own next to the ones without it, and both need their
  // line.
  AddSkillClass<PassiveStatChange>(out, L);
  AddSkillClass<ActiveStatChange>(out, L);
  AddSkillClass<SwitchStatChange>(out, L);
  AddSkillClass<ActiveStatChangeByMatch>(out, L);
  AddSkillClass<ActiveStatChangeByMatch2>(out, L);
  AddSkillClass<PassiveStatChange2>(out, L);
  AddSkillClass<IncreaseDamage>(out, L);
  AddSkillClass<IncreaseDamageByHP>(out, L);
  AddSkillClass<Heal>(out, L);
  AddSkillClass<HealByStat>(out, L);
  AddSkillClass<HealthAbsorption>(out, L);
  AddSkillClass<ChangeHealAmount>(out, L);
  AddSkillClass<ChangeHitDamage>(out, L);
  AddSkillClass<ChangeHitCriticalDamage>(out, L);
  AddSkillClass<ChangeHitElementalDamage>(out, L);
  AddSkillClass<ElementalShield>(out, L);
  AddSkillClass<RemoveBuff>(out, L);
  AddSkillClass<DotDamage>(out, L);
  AddSkillClass<Combo_AddCount>(out, L);
  AddSkillClass<Combo_ChangeTime>(out, L);
  AddSkillClass<BlockChange>(out, L);
  AddSkillClass<BlockEnhance>(out, L);
  AddSkillClass<BlockWeakeness>(out, L);
  AddSkillClass<CreateSpecialBlock>(out, L);
  AddSkillClass<RemoveSpecialBlock>(out, L);
  AddSkillClass<IncreaseBlockSpawnRate>(out, L);
  AddSkillClass<StackBlock_Create>(out, L);
  AddSkillClass<StackBlock_LevelUp>(out, L);
  AddSkillClass<StackBlock_LevelUpRate>(out, L);
  AddSkillClass<StackAttackShield>(out, L);
  AddSkillClass<ChainLightning>(out, L);
  AddSkillClass<GuidedMissile>(out, L);
  AddSkillClass<ObstacleBlock_Create>(out, L);
  AddSkillClass<ObstacleBlock_Remove>(out, L);
  AddSkillClass<CreateTimeBomb>(out, L);
}

}  // namespace VantrelPuzzle::Battle::Skill
