/*
 * Runs the monster side of a battle: builds its stats from a table row, loads its model and
 * skills, and sends its hits to the user's team. Init comes first, because LoadAssets throws
 * without the monster row and OnBattleStart takes the hit points from the stats filled there.
 * LoadEnemyRelatedAssets follows once both models exist, since it pairs them. During the fight the
 * base class does the hit arithmetic, while the overrides here add the reactions of model, camera
 * and HUD. Model and HUD may be absent, so they are tested before use.
 */
#include "battle/EnemyTeam.h"

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/PerTenThousand.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/ui/EnemyHud.h"
#include "data/AttackAnimationTable.h"
#include "data/DataTable.h"
#include "data/DataTableEnum.h"
#include "data/MonsterTable.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/MountBase.h"
#include "gameui/common/MonsterComponent.h"
#include "network/state/ServerDataContainer.h"
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle {

using Skill::StatOwnerStatType;

namespace {

// Looks the root up on every call and throws when there is none, so callers use the reference
// unchecked. Single tables inside it can still be null and are tested where the battle can go on
// without them.
const Data::DataTable& Tables() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables) throw Engine::Error("battle: no design tables are loaded");
  return *tables;
}

}  // namespace

// The HUD gets this pointer before Init has run, when MonsterData is still null.
EnemyTeam::EnemyTeam(EnemyHud* enemyHud) : BattleTeamBase(enemyHud), _enemyHud(enemyHud) {
  if (enemyHud) enemyHud->SetEnemy(this);
}

GameItem::CharacterBase* EnemyTeam::CharacterBase() const { return Avatar.Get(); }

// Null until LoadAssets has set Avatar, and also for a model without a controller or animator.
Engine::Animator* EnemyTeam::Animator() const {
  GameItem::MountBase* avatar = Avatar.Get();
  auto* controller = avatar ? avatar->animationController.Get() : nullptr;
  return controller ? controller->animator.Get() : nullptr;
}

// ALL is the answer before Init has set the row.
PellowBase::CharacterElementType EnemyTeam::ElementType() const {
  return MonsterData ? MonsterData->ElementType : PellowBase::CharacterElementType::ALL;
}

void EnemyTeam::Init() {
  const Data::DataTable& tables = Tables();
  const BattleInfo& info = BattleInfo::Instance();
  MonsterData = std::make_shared<const Data::MonsterData>(tables.monster->GetMonsterData(info.monsterId));
  const Data::MonsterData& m = *MonsterData;
  _characterType = m.TotalCharacterType();
  // Emptied first so that a second Init leaves nothing behind from the previous monster, including
  // stats that are not added again below.
  Stats().clear();
  auto add = [this](StatOwnerStatType type, float value) { Stats().insert_or_assign(type, Skill::StatData(value)); };
  const Data::MonsterStatSearchLevelRevisionData* revision = nullptr;
  // Other modes leave revision null, which makes scaled() below return the row's plain values.
  if (info.battleMode == Puzzle::BattleModeType::MountCapture) {
    revision = tables.monsterSearchLevelRevisionTable
                   ? tables.monsterSearchLevelRevisionTable->GetData(info.searchMapID, info.searchLevel)
                   : nullptr;
    // Without a row every read of the scaled stats would fail: fight unscaled.
    if (!revision)
      Engine::Log::Error(
          fmt::format("MonsterStatSearchLevelRevision 테이블에 탐색 레벨:{0} 데이터가 없습니다.", info.searchLevel));
  }
  // The member pointer picks the revision column, so one lambda serves all scaled stats. Without a
  // revision an Hp of 5000 stays 5000.0f; with one it is multiplied by the rate of the HP column.
  auto scaled = [revision](int32_t value, int32_t Data::MonsterStatSearchLevelRevisionData::*field) {
    return revision ? static_cast<float>(value) * Common::PerTenThousand::GetRate(revision->*field)
                    : static_cast<float>(value);
  };
  using R = Data::MonsterStatSearchLevelRevisionData;
  add(StatOwnerStatType::Hp, scaled(m.Hp, &R::HP));
  add(StatOwnerStatType::Attack, scaled(m.Attack, &R::Attack));
  add(StatOwnerStatType::Defense, scaled(m.Defense, &R::Defense));
  add(StatOwnerStatType::FireAttack, scaled(m.FireAttack, &R::FireAttack));
  add(StatOwnerStatType::IceAttack, scaled(m.IceAttack, &R::IceAttack));
  add(StatOwnerStatType::WindAttack, scaled(m.WindAttack, &R::WindAttack));
  add(StatOwnerStatType::LightAttack, scaled(m.LightAttack, &R::LightAttack));
  add(StatOwnerStatType::DarkAttack, scaled(m.DarkAttack, &R::DarkAttack));
  add(StatOwnerStatType::FireResistance, scaled(m.FireResist, &R::FireResist));
  add(StatOwnerStatType::IceResistance, scaled(m.IceResist, &R::IceResist));
  add(StatOwnerStatType::WindResistance, scaled(m.WindResist, &R::WindResist));
  add(StatOwnerStatType::LightResistance, scaled(m.LightResist, &R::LightResist));
  add(StatOwnerStatType::DarkResistance, scaled(m.DarkResist, &R::DarkResist));
  // From here on the stats skip the revision: the search level changes hit points, attack, defence
  // and the elemental values, not criticals or defence break.
  add(StatOwnerStatType::CriticalRate, static_cast<float>(m.CriticalRate));
  add(StatOwnerStatType::CriticalDamage, static_cast<float>(m.CriticalDamage));
  add(StatOwnerStatType::CriticalResistance, static_cast<float>(m.CriticalResist));
  add(StatOwnerStatType::DefenseBreak, static_cast<float>(m.DefenseBreak));
  if (EnemyHud* hud = _enemyHud.Get()) {
    hud->SetName(m.LocalizedName());
    // A full bar, 1 of 1, until OnBattleStart sends the real maximum and current hit points.
    hud->SetHpBar(1.0f, 1.0f);
  }
}

// Starts at full hit points unless the mode carries a boss over from an earlier fight.
void EnemyTeam::OnBattleStart() {
  const BattleInfo& info = BattleInfo::Instance();
  float hp = MaxHP();
  if (info.battleMode == Puzzle::BattleModeType::TotalWar) {
    // A remainder below 1 counts as none: 3500 starts the boss at 3500, while 0 leaves it at
    // MaxHP.
    if (info.totalWarRemainBossHP >= 1) hp = static_cast<float>(info.totalWarRemainBossHP);
  } else if (info.battleMode == Puzzle::BattleModeType::MountCapture) {
    auto* mirror = Network::ServerDataContainer::TryInstance();
    // Only a revival continues with the stored hit points. In any other state, or without server
    // data, the boss starts full.
    if (mirror && mirror->SearchProgress && mirror->SearchProgress->State == PellowBase::SearchBattleState::Revival)
      hp = static_cast<float>(mirror->SearchProgress->RemainBossHp);
  }
  // Set before the bar is drawn, because the next line reads HP() back.
  SetHP(hp);
  if (EnemyHud* hud = _enemyHud.Get()) hud->SetHpBar(MaxHP(), HP());
}

Engine::Task<> EnemyTeam::LoadAssets() {
  if (!MonsterData) throw Engine::Error("battle: the enemy team was not initialised");
  // Shares ownership for the whole coroutine, so the row outlives the waits below even if Init
  // replaces MonsterData meanwhile.
  std::shared_ptr<const Data::MonsterData> monster = MonsterData;
  if (EnemyHud* hud = _enemyHud.Get()) {
    if (auto* panel = hud->monsterComponent.Get()) {
      auto shown = panel->SetMonsterData(*monster);
      co_await shown;
    }
  }
  auto handle = Engine::Assets::InstantiateAsync(monster->BattlePrefab);
  Engine::GameObject* go = co_await handle;
  if (!go) throw Engine::Error("battle: the battle model " + monster->BattlePrefab + " did not load");
  Avatar = go->GetComponent<GameItem::MountBase>();
  GameItem::MountBase* avatar = Avatar.Get();
  // The instance is released before the throw, as no reference to it would remain to release it
  // later.
  if (!avatar) {
    Engine::Assets::ReleaseInstance(go);
    throw Engine::Error("battle: " + monster->BattlePrefab + " has no MountBase");
  }
  if (auto* parts = avatar->partsHolder.Get()) {
    // The prefab's own parts are hidden only if the row names a first part. With Parts1 empty they
    // stay visible, and any later named parts are shown on top of them.
    if (!monster->Parts1.empty()) parts->HideAll();
    for (const std::string* part :
         {&monster->Parts1, &monster->Parts2, &monster->Parts3, &monster->Parts4, &monster->Parts5, &monster->Parts6})
      if (!part->empty()) parts->Show(*part);
  }
  if (auto* effects = avatar->gradeEffectController.Get()) effects->Show(monster->Rarity, monster->ElementType);
  const Puzzle::BattleModeType mode = BattleInfo::Instance().battleMode;
  if (auto* sounds = avatar->characterSounds.Get())
    sounds->playAttackSound = mode == Puzzle::BattleModeType::MountCapture || mode == Puzzle::BattleModeType::Prologue;
  // Has to follow the Avatar assignment, since it finds the animator through the model.
  _RewriteHitSignals();
  // A test loadout replaces the monster's own skills altogether, so one that is present but empty
  // means no skills.
  const auto& loadout = BattleInfo::Instance().testSkillLoadout.enemy;
  for (int32_t id : loadout ? *loadout : monster->Skill_array) {
    // Zero marks an unused slot.
    if (id == 0) continue;
    auto skill = _LoadSkillAsset(id);
    co_await skill;
  }
  // A second pass, so each skill already has its owner and parameters when it loads its own
  // assets. The loop holds a reference into the vector across the wait, so nothing may add skills
  // meanwhile.
  for (auto& logic : _skillLogics) {
    auto* prepare = dynamic_cast<::VantrelPuzzle::Battle::Skill::IAssetPrepare*>(logic.Get());
    if (!prepare) continue;
    auto load = prepare->LoadAssets();
    co_await load;
  }
}

// Makes the attack table, not the clips, decide when hits land and how strong they are. A row with
// signals of 0.3 at time 0.4 and 0.7 at time 0.9 gives its clip two events, whose float parameters
// are those ratios.
void EnemyTeam::_RewriteHitSignals() {
  Engine::Animator* animator = Animator();
  const Data::DataTable& tables = Tables();
  if (!animator || !animator->runtimeAnimatorController() || !tables.attackAnimatinon) return;
  const Data::C_MountType mountType = Data::DataTableEnum::ToMountType(CharacterType());
  for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) {
    const Data::AttackAnimationData* row =
        tables.attackAnimatinon->GetAttackAnimationDataByMountTypeAndClipName(mountType, clip.name);
    // A clip without a row keeps the events it came with.
    if (!row) continue;
    animator->RewriteClipEvents(clip.name, [row](std::vector<Engine::AnimationEvent>& events) {
      // Old hit signals go first, otherwise the attack would hit for both sets, and running this
      // twice would double them. Events with other names are untouched.
      std::erase_if(events, [](const Engine::AnimationEvent& e) { return e.functionName == "HitSignal"; });
      for (const Data::HitSignal& signal : row->HitSignal) {
        Engine::AnimationEvent event;
        event.time = signal.time;
        event.functionName = "HitSignal";
        event.floatParameter = signal.damageRatio;
        events.push_back(std::move(event));
      }
    });
  }
}

Engine::Task<> EnemyTeam::_LoadSkillAsset(int32_t skillId) {
  const Data::MonsterSkillData& row = Tables().monsterSkillTable->GetMonsterSkillData(skillId);
  auto handle = Engine::Assets::InstantiateAsync(row.PrefabPath);
  Engine::GameObject* go = co_await handle;
  if (!go) throw Engine::Error("battle: monster skill " + row.PrefabPath + " did not load");
  if (BattleManager* battle = BattleManager::Instance()) go->transform()->SetParent(battle->transform(), false);
  auto* logic = go->GetComponent<::VantrelPuzzle::Battle::Skill::SkillLogicBase>();
  if (!logic) {
    Engine::Assets::ReleaseInstance(go);
    throw Engine::Error("battle: " + row.PrefabPath + " has no skill logic");
  }
  // Until the skill is in _skillLogics this coroutine alone holds the instance, so each failure
  // releases it and rethrows with the prefab's path added.
  try {
    logic->SetOwner(this);
  } catch (const std::exception& e) {
    Engine::Assets::ReleaseInstance(go);
    throw Engine::Error("battle: monster skill " + row.PrefabPath + ": " + e.what());
  }
  logic->SkillName = Localization::GetLocalString(row.Name);
  try {
    logic->SetSkillParameter(0, row.Param0);
    logic->SetSkillParameter(1, row.Param1);
    logic->SetSkillParameter(2, row.Param2);
  } catch (const std::exception& e) {
    Engine::Assets::ReleaseInstance(go);
    throw Engine::Error("battle: monster skill " + row.PrefabPath + ": " + e.what());
  }
  // Reached only by a skill with owner, name and parameters set; the list never holds a
  // half-prepared one.
  _skillLogics.emplace_back(logic);
}

Engine::Task<> EnemyTeam::LoadEnemyRelatedAssets() {
  if (GameItem::MountBase* avatar = Avatar.Get()) avatar->SetPairCharacter(Enemy ? Enemy->CharacterBase() : nullptr);
  auto poses = _LoadWinnerPose();
  co_await poses;
}

float EnemyTeam::CalcAttackDamage(float hitSignalRatio) const {
  const float userDecrease = Enemy ? Enemy->DamageDecrease().TotalStat() : 0.0f;
  const float userDefense = Enemy ? Enemy->GetDefenseRate(DefenseBreak()) : 0.0f;
  return Attack() * hitSignalRatio * (DamageIncrease().TotalStat() + 1.0f - userDecrease) * (1.0f - userDefense);
}

void EnemyTeam::DoAttack(float hitSignalRatio) {
  BattleManager* battle = BattleManager::Instance();
  // The pools belong to the battle manager, so without one there is no hit.
  if (!battle) return;
  AttackInfo* info = battle->AttackInfoPool.Get();
  info->attacker = this;
  info->target = Enemy;
  info->attackType = AttackType::Normal;
  info->damageRate = hitSignalRatio;
  info->elementType = static_cast<CharacterElementType>(ElementType());
  AttackResult* result = BattleTeamBase::DoAttack(info);
  if (GameItem::MountBase* avatar = Avatar.Get()) avatar->OnAttack();
  // Last step, because the pool may hand the result out again once it is released.
  if (result) battle->AttackResultPool.Release(result);
}

// The base applies the hit first; the model's reaction and the camera shake then follow whatever
// the result says, even if it is null. The result passes on to the caller unchanged.
AttackResult* EnemyTeam::TakeDamage(AttackInfo* attackInfo) {
  AttackResult* result = BattleTeamBase::TakeDamage(attackInfo);
  if (GameItem::MountBase* avatar = Avatar.Get()) avatar->OnDamage();
  if (BattleManager* battle = BattleManager::Instance())
    if (auto* camera = battle->battleCameraController.Get()) camera->Shake();
  return result;
}

void EnemyTeam::OnSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic) {
  if (EnemyHud* hud = _enemyHud.Get()) hud->ShowSkillUse(skillLogic);
}

void EnemyTeam::OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare) {
  if (EnemyHud* hud = _enemyHud.Get()) hud->OnSkillUseToBlock(delay, targetSquare);
}

// The attack pattern stops before the trigger, so that it does not start another attack over the
// reaction.
void EnemyTeam::OnUserDeath() {
  if (GameItem::MountBase* avatar = Avatar.Get())
    if (auto* controller = avatar->animationController.Get()) controller->StopAttackPattern();
  _Trigger("user_death");
}

// Undoes the stop made by OnUserDeath; no trigger is sent.
void EnemyTeam::OnUserRevive() {
  if (GameItem::MountBase* avatar = Avatar.Get())
    if (auto* controller = avatar->animationController.Get()) controller->RestartAttackPattern();
}

// Stops the pattern first for the same reason as OnUserDeath, but nothing here starts it again.
void EnemyTeam::PlayCaptureDown() {
  if (GameItem::MountBase* avatar = Avatar.Get())
    if (auto* controller = avatar->animationController.Get()) controller->StopAttackPattern();
  _Trigger("down");
}

void EnemyTeam::PlayCaptureRunaway() { _Trigger("run_away"); }

}  // namespace VantrelPuzzle::Battle
