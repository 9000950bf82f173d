#include "battle/ui/EnemyHud.h"

#include <fmt/format.h>

#include "battle/EnemyTeam.h"
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle {

void EnemyHud::Init() {
  CharacterHud::Init();
  _Record("PuzzleFxManager.Prepare SkillUseLine_Enemy");
}

void EnemyHud::SetEnemy(EnemyTeam* enemy) {
  _enemy = enemy;
  _Record("HPIndicator.Enemy");
  if (InGameUI::HPIndicator* indicator = hpIndicator.Get()) indicator->Enemy = enemy;
}

void EnemyHud::ShowSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic) {
  _Record("ShowSkillUse " + (skillLogic ? skillLogic->SkillName : std::string()));
}

void EnemyHud::OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare*) {
  _Record(fmt::format("OnSkillUseToBlock {:g}", delay));
}

void EnemyHud::RemapReferences(const Engine::CloneMap& map) {
  CharacterHud::RemapReferences(map);
  map.Remap(skillIndicatorRoot);
  map.Remap(skillLineFxRoot);
}

}  // namespace VantrelPuzzle::Battle
