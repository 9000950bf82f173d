#pragma once
#include "battle/ui/CharacterHud.h"
#include "engine/Transform.h"

namespace VantrelPuzzle {
class MonsterComponent;
}

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle::Skill {
class SkillLogicBase;
}

namespace VantrelPuzzle::Battle {

class EnemyTeam;

// The enemy's HUD: it also announces each skill the enemy uses.
class EnemyHud final : public CharacterHud {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, EnemyHud)
  ENGINE_COMPONENT(EnemyHud)

  // The monster's panel; the enemy team fills it while it loads.
  Engine::Ref<MonsterComponent> monsterComponent;
  Engine::Ref<Engine::Transform> skillIndicatorRoot;
  Engine::Ref<Engine::Transform> skillLineFxRoot;

  void Init() override;
  // The enemy side of the shared HP lead indicator.
  void SetEnemy(EnemyTeam* enemy);
  EnemyTeam* Enemy() const { return _enemy; }

  void ShowSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic);
  void OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare);

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  EnemyTeam* _enemy = nullptr;
};

}  // namespace VantrelPuzzle::Battle
