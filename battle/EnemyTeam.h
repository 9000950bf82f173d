#pragma once
#include "PellowFwd.h"
#include "battle/BattleTeamBase.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace VantrelPuzzle::Data {
class MonsterData;
}

namespace VantrelPuzzle::GameItem {
class MountBase;
}

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle {

class UserTeam;
class EnemyHud;

// The monster side: one mount model driven by a monster row. It attacks on
// its own, on the hit signals of its attack animations.
class EnemyTeam final : public BattleTeamBase, public Skill::ISkillOwner {
 public:
  explicit EnemyTeam(EnemyHud* enemyHud);

  bool IsEnemySide() const override { return true; }
  void Init() override;
  GameItem::CharacterBase* CharacterBase() const override;
  Data::TotalCharacterType CharacterType() const override { return _characterType; }
  void OnBattleStart() override;
  Engine::Animator* Animator() const override;
  PellowBase::CharacterElementType ElementType() const;

  Engine::Task<> LoadAssets();
  Engine::Task<> LoadEnemyRelatedAssets();

  // A hit's size before element, critical and modifiers (the time bomb's preview).
  float CalcAttackDamage(float hitSignalRatio) const;
  // One hit on the user's team, scaled by the signal's ratio.
  void DoAttack(float hitSignalRatio);
  using BattleTeamBase::DoAttack;
  AttackResult* TakeDamage(AttackInfo* attackInfo) override;

  void OnSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic) override;
  void OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare) override;
  void OnUserDeath();
  void OnUserRevive();
  void PlayCaptureDown();
  void PlayCaptureRunaway();

  UserTeam* userTeam = nullptr;
  // A copy: table rows die with a reloaded table root.
  std::shared_ptr<const Data::MonsterData> MonsterData;
  Engine::Ref<GameItem::MountBase> Avatar;

 private:
  Engine::Task<> _LoadSkillAsset(int32_t skillId);
  void _RewriteHitSignals();

  Data::TotalCharacterType _characterType = Data::TotalCharacterType::None;
  Engine::Ref<EnemyHud> _enemyHud;
};

}  // namespace VantrelPuzzle::Battle
