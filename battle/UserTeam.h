#pragma once
#include <vector>

#include "PellowFwd.h"
#include "battle/BattleTeamBase.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace VantrelPuzzle::Data {
class HeroTableData;
class MountTableData;
}

namespace VantrelPuzzle::GameItem {
class RiderBase;
}

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle {

class EnemyTeam;
class UserHud;

// The player's side: the hero riding, its stats from level, equipment and
// mounts, and the skills of the hero, its equipment sets and its mounts.
class UserTeam final : public BattleTeamBase, public Skill::ISkillOwner {
 public:
  static constexpr int SlotCount = 5;
  static constexpr float _dangerHpRatio = 0.1f;
  static constexpr float _safeHpRatio = 0.2f;

  explicit UserTeam(UserHud* userHud);

  bool IsEnemySide() const override { return false; }
  void Init() override;
  GameItem::CharacterBase* CharacterBase() const override;
  Data::TotalCharacterType CharacterType() const override;
  void OnBattleStart() override;
  Engine::Animator* Animator() const override;

  Engine::Task<> LoadAssets();
  Engine::Task<> LoadEnemyRelatedAssets();
  AttackResult* TakeDamage(AttackInfo* attackInfo) override;

  void OnSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic) override;
  void OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare) override;

  EnemyTeam* enemyTeam = nullptr;
  Engine::Ref<GameItem::RiderBase> Avatar;
  // Rows of the table: they live as long as the loaded tables.
  const Data::HeroTableData* _HeroTableData = nullptr;
  std::vector<const Data::MountTableData*> MountTableDatas;

 protected:
  float _OnTakeHeal(float heal) override;

 private:
  Engine::Ref<UserHud> _userHud;
};

}  // namespace VantrelPuzzle::Battle
