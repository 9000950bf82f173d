/*
 * Works out what a hit or a heal does to one side of the fight and tells the HUD, the skills and
 * the manager about it. A hit starts at the attacker's DoAttack and goes to the enemy's
 * TakeDamage, which computes the damage, runs it through the modifiers, lowers the HP and reports
 * a death. The attack record goes back to its pool within that path, while the result passes to
 * the caller, who releases it. Stats are read through _Stat at each use, and Init loads the
 * defence constants from the config.
 */
#include "battle/BattleTeamBase.h"

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/WinnerPosePlayer.h"
#include "battle/ui/CharacterHud.h"
#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "skill/ComboManager.h"
#include "skill/SkillTriggerEventListener.h"

namespace VantrelPuzzle::Battle {

using Skill::RaiseSkillEvent;
using Skill::SkillTriggerEventType;
using Skill::StatOwnerStatType;

namespace {
// No battle counts as not playing, so callers need no null check of their own.
bool Playing() {
  BattleManager* battle = BattleManager::Instance();
  return battle && battle->State == BattleState::Playing;
}
}  // namespace

BattleTeamBase::BattleTeamBase(CharacterHud* hud) : _hud(hud) {
  if (hud) {
    hud->SetOwner(this);
    // The handler captures this, so the team must stay at one address while the event can fire.
    // The HUD is looked up again each time, so one destroyed earlier is skipped.
    OnHPChanged += [this] {
      if (CharacterHud* h = _hud.Get()) h->OnHPValueChanged();
    };
  }
}

void BattleTeamBase::Init() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->battleConfigTable) {
    Engine::Log::Error("battle: no battle config table; the defence constants stay");
    return;
  }
  const auto& config = tables->battleConfigTable->keyValues;
  // A key absent from the table leaves its constant as it was.
  if (auto it = config.find(Data::BattleConfigKey::DefenseFactor); it != config.end()) DefenseConstValue = it->second;
  if (auto it = config.find(Data::BattleConfigKey::DefenseThreshold); it != config.end()) DefenseThreshold = it->second;
}

std::string BattleTeamBase::TeamName() const {
  CharacterHud* hud = _hud.Get();
  return hud ? hud->nameText : std::string();
}

float BattleTeamBase::Attack() const { return _Stat(StatOwnerStatType::Attack); }
float BattleTeamBase::Defense() const { return _Stat(StatOwnerStatType::Defense); }
float BattleTeamBase::DefenseBreak() const { return _Stat(StatOwnerStatType::DefenseBreak); }
float BattleTeamBase::CriticalRate() const { return _Stat(StatOwnerStatType::CriticalRate); }
// The stat is a bonus in ten-thousandths on top of the normal hit: 5000 gives a factor of 1.5, and
// 0 gives 1.0.
float BattleTeamBase::CriticalDamageRate() const { return _Stat(StatOwnerStatType::CriticalDamage) / 10000.0f + 1.0f; }
float BattleTeamBase::CriticalResist() const { return _Stat(StatOwnerStatType::CriticalResistance); }
float BattleTeamBase::MaxHP() const { return _Stat(StatOwnerStatType::Hp); }

float BattleTeamBase::GetElementAttack(CharacterElementType elementType) const {
  switch (elementType) {
    case CharacterElementType::Fire: return _Stat(StatOwnerStatType::FireAttack);
    case CharacterElementType::Ice: return _Stat(StatOwnerStatType::IceAttack);
    case CharacterElementType::Wind: return _Stat(StatOwnerStatType::WindAttack);
    case CharacterElementType::Light: return _Stat(StatOwnerStatType::LightAttack);
    case CharacterElementType::Dark: return _Stat(StatOwnerStatType::DarkAttack);
    default: return 0.0f;
  }
}

float BattleTeamBase::GetElementResist(CharacterElementType elementType) const {
  switch (elementType) {
    case CharacterElementType::Fire: return _Stat(StatOwnerStatType::FireResistance);
    case CharacterElementType::Ice: return _Stat(StatOwnerStatType::IceResistance);
    case CharacterElementType::Wind: return _Stat(StatOwnerStatType::WindResistance);
    case CharacterElementType::Light: return _Stat(StatOwnerStatType::LightResistance);
    case CharacterElementType::Dark: return _Stat(StatOwnerStatType::DarkResistance);
    default: return 0.0f;
  }
}

float BattleTeamBase::GetDefenseRate(float defenseBreak) const {
  return DefenseRate(Defense(), defenseBreak, DefenseConstValue, DefenseThreshold);
}

// Stores the value as given, with no clamp at zero or at MaxHP. It is written before the notices
// go out, so the HUD and the skill handlers read the new HP. Death is not checked here; TakeDamage
// does that.
void BattleTeamBase::SetHP(float hp) {
  _hp = hp;
  OnHPChanged.Invoke();
  RaiseSkillEvent(SkillTriggerEventType::HPChange, this);
}

// Takes over the record: the caller must not use or release it afterwards, whatever comes back.
// Null means no hit was made; otherwise the caller releases the result.
AttackResult* BattleTeamBase::DoAttack(AttackInfo* attackInfo) {
  if (Playing() && Enemy) return Enemy->TakeDamage(attackInfo);
  // The pool owns the record: one that reaches no target goes back here.
  if (BattleManager* battle = BattleManager::Instance(); battle && attackInfo) battle->AttackInfoPool.Release(attackInfo);
  return nullptr;
}

AttackResult* BattleTeamBase::TakeDamage(AttackInfo* attackInfo) {
  BattleManager* battle = BattleManager::Instance();
  auto giveBack = [&] {
    if (battle) battle->AttackInfoPool.Release(attackInfo);
  };
  // In the prologue the user's side takes no hits. A target already at zero HP is refused as well,
  // so further hits on it do not report its death again.
  const bool prologue = BattleInfo::Instance().battleMode == Puzzle::BattleModeType::Prologue;
  // Records live in the battle's pools: without a battle there is no hit.
  if (!attackInfo || !battle || (prologue && !IsEnemySide()) || _hp <= 0.0f) {
    giveBack();
    return nullptr;
  }
  // Only formula hits on the enemy take the config's final-damage ratio.
  if (IsEnemySide() && attackInfo->attackType != AttackType::Skill &&
      attackInfo->attackType != AttackType::StackBlock)
    attackInfo->damageRate *= MonsterFinalDamageRatio;
  // Read after the ratio has gone into damageRate; taken earlier, the hit would miss it.
  float damage = attackInfo->GetFinalDamage();
  // At full combo a hit of 200 on the enemy becomes 220, before the modifiers see it.
  if (IsEnemySide())
    if (ComboManager* combo = ComboManager::Instance(); combo && combo->IsMaxCombo()) damage *= 1.1f;
  // The damage is already fixed in a local, so a handler that changes the record's rates no longer
  // alters it. The result below, though, copies its fields from the record after this event.
  RaiseSkillEvent(SkillTriggerEventType::Attack, attackInfo);

  AttackResult* result = battle->AttackResultPool.Get();
  result->elementType = attackInfo->elementType;
  result->attacker = attackInfo->attacker;
  result->target = attackInfo->target;
  result->isCritical = attackInfo->attackType == AttackType::Critical;

  // Modifiers run in the order they were added, each on the previous one's output. If the first
  // turns 100 into 60 and the second returns 0, the hit deals 0 and a third is not asked.
  for (auto& weak : _hitDamageModifiers) {
    auto modifier = weak.lock();
    if (!modifier) continue;
    const float next = modifier->CalcDamage(damage, *attackInfo);
    if (next <= 0.0f) {
      damage = 0.0f;
      break;
    }
    damage = next;
  }
  // Set before SetHP, so that anything reacting to the HP change can already read this hit's
  // damage.
  LastTakeDamage = damage;
  SetHP(_hp - damage);
  result->finalDamage = damage;
  RaiseSkillEvent(SkillTriggerEventType::TakeDamage, result);
  // HP is read again after the TakeDamage event, so a handler that lifts it above zero there
  // prevents the death report. It may be negative: 30 HP less 50 damage leaves -20.
  if (_hp <= 0.0f) battle->OnCharacterDeath(this);
  giveBack();
  return result;
}

// Returns the heal after modifiers, not the HP gained. At 90 of 100 HP a heal of 30 sets 120, then
// 100, raising HPChange both times, and returns 30. A modifier that answers zero or less cancels
// the heal, and HP is not touched.
float BattleTeamBase::_OnTakeHeal(float heal) {
  if (!Playing()) return 0.0f;
  for (auto& weak : _healModifiers) {
    auto modifier = weak.lock();
    if (!modifier) continue;
    const float next = modifier->CalcHealAmount(heal);
    if (next <= 0.0f) return 0.0f;
    heal = next;
  }
  SetHP(_hp + heal);
  if (_hp > MaxHP()) SetHP(MaxHP());
  return heal;
}

// The list holds weak references: the skill owns its modifier and switches it off by letting it
// die. Dead entries stay in the list and are skipped.
void BattleTeamBase::AddHitDamageModifier(std::weak_ptr<Skill::IHitDamageModifier> hitDamageModifier) {
  _hitDamageModifiers.push_back(std::move(hitDamageModifier));
}

void BattleTeamBase::AddHealModifier(std::weak_ptr<Skill::IHealModifier> healModifier) {
  _healModifiers.push_back(std::move(healModifier));
}

void BattleTeamBase::_Trigger(const char* trigger) const {
  if (Engine::Animator* animator = Animator()) animator->SetTrigger(trigger);
}

void BattleTeamBase::PlayWinnerPose(std::function<void()> endCallback) {
  // Int(0, 2) draws 0 or 1. The draw comes from the battle's shared source, so adding or removing
  // one shifts every later draw of a seeded battle.
  const bool perfect = BattleRandom::Source().Int(0, 2) == 1;
  WinnerPosePlayer* pose = perfect ? WinnerPosePerfect.Get() : WinnerPose.Get();
  // Falls back to the other pose when the drawn one did not load.
  if (!pose) pose = perfect ? WinnerPose.Get() : WinnerPosePerfect.Get();
  if (!pose) {
    // Without a pose no cutscene end would ever come and no window would open.
    Engine::Log::Error("battle: " + TeamName() + " has no winner pose; its cutscene ends at once");
    if (endCallback) endCallback();
    return;
  }
  pose->Play(std::move(endCallback));
}

namespace {

// The address is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone. Each failure is logged and gives null, which PlayWinnerPose copes
// with.
Engine::Task<WinnerPosePlayer*> LoadPose(std::string address, GameItem::CharacterBase* model,
                                         GameItem::CharacterBase* pair) {
  auto handle = Engine::Assets::InstantiateAsync(address);
  Engine::GameObject* go = co_await handle;
  if (!go) {
    Engine::Log::Error("battle: winner pose " + address + " did not load");
    co_return nullptr;
  }
  auto* pose = go->GetComponent<WinnerPosePlayer>();
  if (!pose) {
    Engine::Log::Error("battle: " + address + " has no WinnerPosePlayer");
    // The instance already exists at this point, so it is released rather than left in the scene.
    Engine::Assets::ReleaseInstance(go);
    co_return nullptr;
  }
  pose->Prepare(model, pair);
  co_return pose;
}

}  // namespace

// Enemy has to be set before this runs, otherwise the prefab path is chosen for None and the pose
// gets no partner. The second pose is requested only after the first has finished loading or
// failed.
Engine::Task<> BattleTeamBase::_LoadWinnerPose() {
  const Data::TotalCharacterType enemyType = Enemy ? Enemy->CharacterType() : Data::TotalCharacterType::None;
  GameItem::CharacterBase* pair = Enemy ? Enemy->CharacterBase() : nullptr;
  auto normal =
      LoadPose(WinnerPosePlayer::GetWinnerPosePrefabPath(CharacterType(), enemyType), CharacterBase(), pair);
  WinnerPose = co_await normal;
  auto perfect =
      LoadPose(WinnerPosePlayer::GetWinnerPosePrefabPath_Perfect(CharacterType(), enemyType), CharacterBase(), pair);
  WinnerPosePerfect = co_await perfect;
}

void BattleTeamBase::SetShield(float shield) {
  _shield = shield;
  if (CharacterHud* h = _hud.Get()) h->OnShieldValueChanged();
}

void BattleTeamBase::SetShieldHp(float maxShieldHp) {
  // The maximum goes first, because SetShield notifies the HUD at once and a bar drawn then needs
  // the new full value.
  MaxShieldHp = maxShieldHp;
  SetShield(maxShieldHp);
}

}  // namespace VantrelPuzzle::Battle
