/*
 * Forwards a skill id and level to the shared skill table and hands back the logic object it
 * loads, so the leader, normal and mount loads in the header differ only in the level passed.
 */
#include "battle/modes/IDeckSlot.h"

#include <string>

#include "data/DataTable.h"
#include "data/SkillTable.h"
#include "engine/core/Error.h"

namespace VantrelPuzzle::Battle {

Engine::Task<::VantrelPuzzle::Battle::Skill::SkillLogicBase*> IDeckSlot::LoadSkill(int skillID, int skillLevel) {
  if (skillID == 0) co_return nullptr;
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->skillTable) throw Engine::Error("battle: no skill table; skill " + std::to_string(skillID));
  auto load = tables->skillTable->LoadSkill(skillID, skillLevel);
  ::VantrelPuzzle::Battle::Skill::SkillLogicBase* logic = co_await load;
  co_return logic;
}

}  // namespace VantrelPuzzle::Battle
