#pragma once
#include "battle/ui/CharacterHud.h"
#include "battle/ui/SkillUseIndicator.h"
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
  // The skill-name banner's template; optional.
  Engine::Ref<InGameUI::SkillUseIndicator> skillUseIndicator;
  Engine::Ref<Engine::Transform> skillIndicatorRoot;
  Engine::Ref<Engine::Transform> skillLineFxRoot;

  static constexpr int BannerPool = 10;
  static constexpr int BannerGrowth = 5;
  static constexpr int BannerPoolAtLowestQuality = 3;
  static constexpr int BannerGrowthAtLowestQuality = 3;

  void Init() override;
  // The enemy side of the shared HP lead indicator.
  void SetEnemy(EnemyTeam* enemy);
  EnemyTeam* Enemy() const { return _enemy; }

  void ShowSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic);
  void OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare);

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  // Registers the banner pool when there is a banner template.
  void Awake() override;

 private:
  EnemyTeam* _enemy = nullptr;
};

}  // namespace VantrelPuzzle::Battle
