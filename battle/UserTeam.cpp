/*
 * Builds the player's side of a battle from the shared BattleInfo and the design tables, then
 * keeps the HUD and the danger warning in step with its HP. Init must come first: it fills the
 * stats and picks the hero row that LoadAssets needs. LoadAssets then brings in the icon, the
 * rider model and the skills, and LoadEnemyRelatedAssets uses that rider to set up the pairing
 * with the enemy. The HUD and the avatar are held as references that are tested at each use, so
 * the team also works without them.
 */
#include "battle/UserTeam.h"

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/UserHud.h"
#include "data/DataTable.h"
#include "data/DataTableEnum.h"
#include "data/HeroTable.h"
#include "data/MountTable.h"
#include "data/SkillTable.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "framework/asset/AddressablesManager.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/RiderBase.h"
#include "gameui/common/HeroBattleInfo.h"
#include "gameui/common/VantrelUtils.h"
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle {

using Skill::StatOwnerStatType;

namespace {

// Turns missing tables into an error here, so callers can use the result without a null test.
const Data::DataTable& Tables() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables) throw Engine::Error("battle: no design tables are loaded");
  return *tables;
}

}  // namespace

// A null HUD is accepted; the later HUD updates are then skipped.
UserTeam::UserTeam(UserHud* userHud) : BattleTeamBase(userHud), _userHud(userHud) {
  if (userHud) {
    userHud->PrepareHud();
    userHud->SetPlayer(this);
  }
}

GameItem::CharacterBase* UserTeam::CharacterBase() const { return Avatar.Get(); }

// Gives None until LoadAssets has set the avatar, because the type is read from the rider and not
// from the hero row.
Data::TotalCharacterType UserTeam::CharacterType() const {
  GameItem::RiderBase* avatar = Avatar.Get();
  return avatar ? Data::DataTableEnum::ToTotalCharacterType(avatar->riderType) : Data::TotalCharacterType::None;
}

Engine::Animator* UserTeam::Animator() const {
  GameItem::RiderBase* avatar = Avatar.Get();
  auto* controller = avatar ? avatar->animationController.Get() : nullptr;
  return controller ? controller->animator.Get() : nullptr;
}

// Starts from empty stats and mounts, so a second call replaces the earlier values instead of
// adding to them.
void UserTeam::Init() {
  Stats().clear();
  BattleInfo& info = BattleInfo::Instance();
  const Data::DataTable& tables = Tables();
  // With no hero chosen, hero 1 is written into the shared BattleInfo together with its computed
  // stats, so later readers such as LoadAssets see the same hero.
  if (!info.HeroData) {
    PellowBase::HeroData hero;
    hero.HeroTableId = 1;
    info.HeroData = hero;
    info.HeroBattleInfo = VantrelUtils::GetHeroTotalStat(*info.HeroData, info.heroLevel);
    if (info.HeroBattleInfo) info.HeroBattleInfo->CalcBaseStatPercent();
  }
  // Reached with no stats either when the default hero yielded none or when a caller set HeroData
  // without them; the stats are dereferenced just below.
  if (!info.HeroBattleInfo)
    throw Engine::Error("battle: hero " + std::to_string(info.HeroData->HeroTableId) + " has no battle stats");
  _HeroTableData = &tables.heroTable->GetHeroData(info.HeroData->HeroTableId);
  const HeroBattleInfo& hero = *info.HeroBattleInfo;
  auto add = [this](StatOwnerStatType type, float value) { Stats().insert_or_assign(type, Skill::StatData(value)); };
  add(StatOwnerStatType::Attack, hero[PellowBase::StatType::Attack]);
  add(StatOwnerStatType::Defense, hero[PellowBase::StatType::Defense]);
  add(StatOwnerStatType::CriticalRate, hero[PellowBase::StatType::CriticalRate]);
  add(StatOwnerStatType::CriticalDamage, hero[PellowBase::StatType::CriticalDamage]);
  add(StatOwnerStatType::Hp, hero[PellowBase::StatType::Hp]);
  add(StatOwnerStatType::FireAttack, hero[Data::ElementalStatType::FireAttack]);
  add(StatOwnerStatType::IceAttack, hero[Data::ElementalStatType::IceAttack]);
  add(StatOwnerStatType::WindAttack, hero[Data::ElementalStatType::WindAttack]);
  add(StatOwnerStatType::LightAttack, hero[Data::ElementalStatType::LightAttack]);
  add(StatOwnerStatType::DarkAttack, hero[Data::ElementalStatType::DarkAttack]);
  add(StatOwnerStatType::FireResistance, hero[Data::ElementalStatType::FireResistance]);
  add(StatOwnerStatType::IceResistance, hero[Data::ElementalStatType::IceResistance]);
  add(StatOwnerStatType::WindResistance, hero[Data::ElementalStatType::WindResistance]);
  add(StatOwnerStatType::LightResistance, hero[Data::ElementalStatType::LightResistance]);
  add(StatOwnerStatType::DarkResistance, hero[Data::ElementalStatType::DarkResistance]);
  // The hero's battle info is not asked for these two; they are stored as zero so that the entries
  // still exist for the user side.
  add(StatOwnerStatType::CriticalResistance, 0.0f);
  add(StatOwnerStatType::DefenseBreak, 0.0f);
  // Shows a full bar for now; OnBattleStart puts in the real HP values.
  if (UserHud* hud = _userHud.Get()) hud->SetHpBar(1.0f, 1.0f);
  MountTableDatas.clear();
  for (const auto& [slot, mountId] : info.HeroData->MountMap) {
    // Id 0 marks an empty mount slot, which has no table row to look up.
    if (mountId == 0) continue;
    const Data::MountTableData& mount = tables.mountTable->GetMountData(mountId);
    if (UserHud* hud = _userHud.Get()) hud->SetMountElement(static_cast<int>(slot), mount.ElementType);
    MountTableDatas.push_back(&mount);
  }
}

// Needs the stats from Init, since the starting HP is the maximum HP.
void UserTeam::OnBattleStart() {
  SetHP(MaxHP());
  if (UserHud* hud = _userHud.Get()) hud->SetHpBar(MaxHP(), HP());
}

// Loads one thing after another: icon, model, then skills. A missing icon is an error, while a
// missing model or skill is passed over.
Engine::Task<> UserTeam::LoadAssets() {
  // A local reference is tested again after the icon load, since the HUD may be destroyed while
  // this is suspended.
  Engine::Ref<UserHud> hud = _userHud;
  const Data::HeroTableData* heroRow = _HeroTableData;
  if (!heroRow) throw Engine::Error("battle: the user team was not initialised");
  {
    auto* assets = Drovane::AddressablesManager::Instance();
    if (!assets) throw Engine::Error("battle: no asset manager to load hero icon " + heroRow->GetIconPath());
    auto icon = assets->LoadAssetAsync<Engine::Sprite>(heroRow->GetIconPath(), Drovane::AssetCacheType::Ingame);
    std::shared_ptr<Engine::Sprite> sprite = co_await icon;
    if (!sprite) throw Engine::Error("battle: hero icon " + heroRow->GetIconPath() + " did not load");
    if (hud) hud->SetCharacterIcon(sprite);
  }
  const BattleInfo& info = BattleInfo::Instance();
  auto model = heroRow->LoadBattleModel(VantrelUtils::GetHeroModelInfo(*info.HeroData));
  Avatar = co_await model;
  // In these two modes the rider is loaded but kept inactive, with its attack sound off as well.
  const bool hidden =
      info.battleMode == Puzzle::BattleModeType::MountCapture || info.battleMode == Puzzle::BattleModeType::Prologue;
  if (GameItem::RiderBase* avatar = Avatar.Get()) {
    avatar->gameObject()->SetActive(!hidden);
    if (auto* sounds = avatar->characterSounds.Get()) sounds->playAttackSound = !hidden;
  }
  const Data::DataTable& tables = Tables();
  // The lambda is a coroutine that reads its captures after suspending, so it has to outlive each
  // call; it does, because every call is awaited before this function goes on.
  auto load = [this, &tables](int32_t id, int32_t level) -> Engine::Task<> {
    auto skill = tables.skillTable->LoadSkill(id, level);
    ::VantrelPuzzle::Battle::Skill::SkillLogicBase* logic = co_await skill;
    if (!logic) co_return;
    // Until the logic is stored in _skillLogics nothing here keeps track of the instance, so a
    // failing SetOwner must release it before the error travels on.
    try {
      logic->SetOwner(this);
    } catch (...) {
      Engine::Assets::ReleaseInstance(logic->gameObject());
      throw;
    }
    _skillLogics.emplace_back(logic);
  };
  // A test loadout replaces the hero, set and mount skills altogether; an empty one gives a battle
  // with no user skills.
  if (info.testSkillLoadout.user) {
    for (const auto& [id, level] : *info.testSkillLoadout.user) {
      auto t = load(id, level);
      co_await t;
    }
    co_return;
  }
  if (heroRow->SkillId >= 1) {
    auto t = load(heroRow->SkillId, 1);
    co_await t;
  }
  // Set skills carry their own level, mount skills load at level 1, and ids below 1 count as no
  // skill in both lists.
  if (info.HeroBattleInfo) {
    for (const auto& set : info.HeroBattleInfo->setSkills) {
      if (set.skillId <= 0) continue;
      auto t = load(set.skillId, set.skillLevel);
      co_await t;
    }
    for (int32_t id : info.HeroBattleInfo->mountSkills) {
      if (id < 1) continue;
      auto t = load(id, 1);
      co_await t;
    }
  }
}

// Runs after LoadAssets, which sets the avatar. Without an enemy the rider is paired with null and
// its animator controller is loaded for type None. The winner poses load even when there is no
// avatar.
Engine::Task<> UserTeam::LoadEnemyRelatedAssets() {
  GameItem::RiderBase* avatar = Avatar.Get();
  if (avatar) {
    avatar->SetPairCharacter(Enemy ? Enemy->CharacterBase() : nullptr);
    if (auto* controller = avatar->animationController.Get()) {
      auto load = controller->LoadRiderAnimatorContoller(
          CharacterType(), Enemy ? Enemy->CharacterType() : Data::TotalCharacterType::None);
      co_await load;
    }
  }
  auto poses = _LoadWinnerPose();
  co_await poses;
}

// Compares the HP share before and after the hit so the warning is raised only on crossing the
// limit. With 1000 maximum HP, a hit from 150 to 90 goes from 0.15 to 0.09 and shows it; a further
// hit from 90 to 50 does not ask again.
AttackResult* UserTeam::TakeDamage(AttackInfo* attackInfo) {
  const float before = HP() / MaxHP();
  AttackResult* result = BattleTeamBase::TakeDamage(attackInfo);
  if (GameItem::RiderBase* avatar = Avatar.Get()) avatar->OnDamage();
  const float after = HP() / MaxHP();
  if (before > _dangerHpRatio && after <= _dangerHpRatio)
    if (BattleManager* battle = BattleManager::Instance()) battle->ShowDanger(true);
  return result;
}

// The warning goes off above 0.2, not at the 0.1 where it came on, so HP moving around one limit
// does not make it flicker. With 1000 maximum HP, healing from 90 to 150 leaves it on and healing
// to 250 clears it.
float UserTeam::_OnTakeHeal(float heal) {
  const float before = HP() / MaxHP();
  const float healed = BattleTeamBase::_OnTakeHeal(heal);
  const float after = HP() / MaxHP();
  if (before < after && after > _safeHpRatio)
    if (BattleManager* battle = BattleManager::Instance()) battle->ShowDanger(false);
  return healed;
}

// The HUD is told only that a skill was used, not which one.
void UserTeam::OnSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase*) {
  if (UserHud* hud = _userHud.Get()) hud->OnSkillUse();
}

void UserTeam::OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare) {
  if (UserHud* hud = _userHud.Get()) hud->OnSkillUseToBlock(delay, targetSquare);
}

}  // namespace VantrelPuzzle::Battle
