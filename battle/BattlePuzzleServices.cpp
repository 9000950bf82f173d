/*
 * Passes the board's calls on to the running battle and to the singletons around it, so the board
 * deals only with its three interfaces. Services() hands out the bundle of those interfaces. From
 * then on a board call enters one of the overrides and goes on to the manager, the skill code, the
 * battle info or the combo counter. The object keeps no state beyond its reference to the manager
 * and looks up teams, UI and combo counter when called. If one of these is absent, the call does
 * nothing or answers with a fallback.
 */
#include "battle/BattlePuzzleServices.h"

#include <string>

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/ui/PuzzleUIManager.h"
#include "skill/ComboManager.h"
#include "skill/SkillTriggerEventListener.h"
#include "skill/logic/StackBlockSkills.h"

namespace VantrelPuzzle::Battle {

// battle, skills and combo are this same object seen through three interfaces, so it has to
// outlive the bundle. The random pointer is taken once, here: BattleRandom::Seed replaces the
// owned source, so seeding has to come before this call.
Puzzle::PuzzleServices BattlePuzzleServices::Services() {
  Puzzle::PuzzleServices services;
  services.random = &BattleRandom::Source();
  services.battle = this;
  services.fx = &Skill::PuzzleFxManager::BoardFx();
  services.skills = this;
  services.combo = this;
  return services.WithDefaults();
}

Puzzle::BattleModeType BattlePuzzleServices::battleMode() const { return BattleInfo::Instance().battleMode; }

void BattlePuzzleServices::IncreaseCount(Puzzle::BattleCounter counter) { BattleInfo::Instance().IncreaseCount(counter); }

void BattlePuzzleServices::LaunchStackBlock(Puzzle::StackBlockParam* stackBlockParam, Puzzle::PuzzleSquare* square) {
  _manager.LaunchStackBlock(stackBlockParam, square);
}

// Builds a skill hit from the enemy on the user and runs it through the usual attack path. -1
// means that no hit took place (no teams, not Playing, the prologue), while 0 is a real hit that a
// modifier cut to nothing.
float BattlePuzzleServices::TakeDamage(float skillDamage) {
  if (!_manager.userTeam || !_manager.enemyTeam) return -1.0f;
  AttackInfo* info = _manager.AttackInfoPool.Get();
  info->attacker = _manager.enemyTeam.get();
  info->target = _manager.userTeam.get();
  info->attackType = AttackType::Skill;
  info->skillDamage = skillDamage;
  info->elementType = static_cast<CharacterElementType>(_manager.enemyTeam->ElementType());
  // The qualified name runs the base version even if EnemyTeam has its own. DoAttack gives info
  // back to its pool on each path, so info must not be touched after this line.
  AttackResult* result = _manager.enemyTeam->BattleTeamBase::DoAttack(info);
  if (!result) return -1.0f;
  // Copied out before the release, because the pool may hand the same record to the next hit.
  const float damage = result->finalDamage;
  _manager.AttackResultPool.Release(result);
  return damage;
}

void BattlePuzzleServices::ShowDamage(Engine::Vector2 startPos, int damageType, std::string_view damageStr,
                                      std::function<void()> endCall) {
  // The board's numbers are the enemy's time bombs: they carry its element.
  const CharacterElementType element =
      _manager.enemyTeam ? _manager.enemyTeam->ElementType() : CharacterElementType::ALL;
  // endCall goes to the UI, or runs at once without one, so a board step that waits for it still
  // continues.
  if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
    ui->ShowDamage(startPos, static_cast<Puzzle::DamageType>(damageType), std::string(damageStr), element,
                   std::move(endCall));
  else if (endCall)
    endCall();
}

void BattlePuzzleServices::StartShake() {
  if (auto* camera = _manager.battleCameraController.Get()) camera->Shake();
}

int BattlePuzzleServices::colorBombLaunchCount() const { return _manager.battleConfig.colorBombLaunchCount; }
float BattlePuzzleServices::colorBombLaunchDelay() const { return _manager.battleConfig.colorBombLaunchDelay; }

Engine::Vector2 BattlePuzzleServices::ToUpperCanvas(Engine::Vector3 world) const {
  PuzzleUIManager* ui = PuzzleUIManager::Instance();
  // Without the UI, x and y pass through unconverted and z is dropped: (3, 5, 2) gives (3, 5).
  return ui ? ui->ToUpperCanvas(world) : Engine::Vector2{world.x, world.y};
}

void BattlePuzzleServices::TriggerEvent(Puzzle::SkillTriggerEventType eventType, const void* eventParam) {
  // Handlers take the board's records by their own types.
  const auto type = static_cast<Skill::SkillTriggerEventType>(eventType);
  // eventParam carries no type of its own, so the event decides the cast: BlockMatch must come
  // with a PuzzleMatch and SpecialBlockUse with a PuzzleBlock. Other events go out without the
  // parameter. A new event that carries a record needs its own case here.
  switch (eventType) {
    case Puzzle::SkillTriggerEventType::BlockMatch:
      Skill::RaiseSkillEvent(type,
                             const_cast<Puzzle::PuzzleMatch*>(static_cast<const Puzzle::PuzzleMatch*>(eventParam)));
      return;
    case Puzzle::SkillTriggerEventType::SpecialBlockUse:
      Skill::RaiseSkillEvent(type,
                             const_cast<Puzzle::PuzzleBlock*>(static_cast<const Puzzle::PuzzleBlock*>(eventParam)));
      return;
    default:
      Skill::RaiseSkillEvent(type);
  }
}

bool BattlePuzzleServices::IsMax() const { return Skill::StackBlock_Create::IsMax(); }

Puzzle::IPuzzleSkills::StackBlockTemplate BattlePuzzleServices::StackTemplate() const {
  const auto& tmpl = Skill::StackBlock_Create::Template;
  // With no template set the board gets a default-built one.
  if (!tmpl) return {};
  return {tmpl->type, tmpl->ratio, tmpl->autoRespawn};
}

void BattlePuzzleServices::AddStackBlock(Puzzle::PuzzleBlock* block) { Skill::StackBlock_Create::AddStackBlock(block); }

void BattlePuzzleServices::RemoveStackBlock(Puzzle::PuzzleBlock* block) {
  Skill::StackBlock_Create::RemoveStackBlock(block);
}

void BattlePuzzleServices::UpdateCombo(Engine::Vector3 comboPos, int addComboCount) {
  ComboManager* combo = ComboManager::Instance();
  if (!combo) return;
  // The counter shows its number in the combo anchor's space.
  const PuzzleUIManager* ui = PuzzleUIManager::Instance();
  const Engine::Vector2 local = ui ? ui->ToComboAttach(comboPos) : Engine::Vector2{};
  combo->UpdateCombo({local.x, local.y, 0.0f}, addComboCount);
}

void BattlePuzzleServices::SetForceUpdateComboCount(bool force) {
  if (ComboManager* combo = ComboManager::Instance()) combo->SetForceUpdateComboCount(force);
}

void BattlePuzzleServices::ResetComboCount() {
  if (ComboManager* combo = ComboManager::Instance()) combo->ResetComboCount();
}

}  // namespace VantrelPuzzle::Battle
