/*
 * Turns the target parts of a skill into combatants and into one-line localised texts. Two parts
 * start from the skill owner, two ask the running battle for a fixed side, and the rider-level
 * ones only describe themselves. A part that finds nobody adds nothing and raises no error, so the
 * caller just gets a shorter list.
 */
#include "skill/SkillTargets.h"

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "data/localization/Localization.h"
#include "skill/SkillText.h"

namespace VantrelPuzzle::Battle::Skill {

// The cast goes across from one interface to another; an owner that is null or no ISkillTarget
// adds nobody.
void SkillTargetOwner::GetSkillTargets(ISkillOwner* skillOwner, std::vector<ISkillTarget*>& targets) {
  if (auto* target = dynamic_cast<ISkillTarget*>(skillOwner)) targets.push_back(target);
}
std::string SkillTargetOwner::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Target_Owner");
}

// Relative to the owner: goes through its team to that team's Enemy. A missing link, such as an
// owner that is no team member, selects nobody.
void SkillTargetEnemy::GetSkillTargets(ISkillOwner* skillOwner, std::vector<ISkillTarget*>& targets) {
  auto* member = dynamic_cast<ITeamMember*>(skillOwner);
  BattleTeamBase* team = member ? member->Team() : nullptr;
  if (team && team->Enemy) targets.push_back(team->Enemy);
}
std::string SkillTargetEnemy::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Target_Enemy");
}

// Ignores the owner, so a monster's skill with this part also gets the user team. Without a
// running battle it selects nobody.
void SkillTargetUserTeam::GetSkillTargets(ISkillOwner*, std::vector<ISkillTarget*>& targets) {
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle->userTeam) targets.push_back(battle->userTeam.get());
}
std::string SkillTargetUserTeam::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Target_UserTeam");
}

// Fixed to enemyTeam whoever owns the skill, where SkillTargetEnemy follows the owner's side.
void SkillTargetMonster::GetSkillTargets(ISkillOwner*, std::vector<ISkillTarget*>& targets) {
  BattleManager* battle = BattleManager::Instance();
  if (battle && battle->enemyTeam) targets.push_back(battle->enemyTeam.get());
}
std::string SkillTargetMonster::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Target_Monster");
}

std::vector<SkillField> SkillTargetUserLeaderRider::Fields() {
  return {MakeSkillField("leader", &SkillTargetUserLeaderRider::leader)};
}
std::string SkillTargetUserLeaderRider::GetSkillDescription() const {
  return Localization::GetLocalString(leader ? "SkillDesc/Target_LeaderRider" : "SkillDesc/Target_LeaderRider_Other");
}

// The string is the key a template writes under its fields. Walk rejects a key that matches no
// field, so a rename here breaks templates using the old one.
std::vector<SkillField> SkillTargetUserRiderElement::Fields() {
  return {MakeSkillField("속성", &SkillTargetUserRiderElement::속성)};
}
std::string SkillTargetUserRiderElement::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Target_UserRiderElement", SkillText::GetElementName(속성));
}

std::string SkillTargetUserRiderElementWithLeader::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Target_UserRiderElementWithLeader");
}

std::vector<SkillField> SkillTargetUserRiderType::Fields() {
  return {MakeSkillField("타입", &SkillTargetUserRiderType::타입)};
}
std::string SkillTargetUserRiderType::GetSkillDescription() const {
  return Localization::GetLocalString("SkillDesc/Target_UserRiderType", SkillText::GetCRiderTypeName(타입));
}

}  // namespace VantrelPuzzle::Battle::Skill
