#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "battle/AttackInfo.h"
#include "battle/CombatInterfaces.h"
#include "data/TableEnums.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "framework/core/ActionDispatcher.h"
#include "gameui/common/StatData.h"

namespace Engine {
class Animator;
}

namespace VantrelPuzzle::GameItem {
class CharacterBase;
}

namespace VantrelPuzzle::Battle::Skill {
class SkillLogicBase;
}

namespace VantrelPuzzle::Battle {

class CharacterHud;
class WinnerPosePlayer;

// What the two combatants share: stats, hit points, shield, hits and heals
// through the modifier chains that skills install, and death reporting.
class BattleTeamBase : public Skill::IStatOwner,
                       public Skill::ITeamMember,
                       public Skill::IAttackable,
                       public Skill::IHitable,
                       public Skill::ISkillTarget {
 public:
  // From the battle config table, loaded with the battle's resources.
  static inline float DefenseConstValue = 0.0f;
  static inline float DefenseThreshold = 0.0f;
  static inline float MonsterFinalDamageRatio = 1.0f;

  explicit BattleTeamBase(CharacterHud* hud);
  ~BattleTeamBase() override = default;
  BattleTeamBase(const BattleTeamBase&) = delete;
  BattleTeamBase& operator=(const BattleTeamBase&) = delete;

  // The enemy takes the max-combo bonus and the config's final-damage ratio;
  // the user's team ignores hits in the prologue.
  virtual bool IsEnemySide() const = 0;
  // The defence constants of the config table; each side replaces it (the
  // battle manager loads them with the resources).
  virtual void Init();
  // The side's model; null before it loaded.
  virtual GameItem::CharacterBase* CharacterBase() const = 0;
  // The body type that picks poses and animations.
  virtual Data::TotalCharacterType CharacterType() const = 0;
  virtual void OnBattleStart() = 0;
  // The model's animation object, or null.
  virtual Engine::Animator* Animator() const = 0;

  void PlayIntroReady() { _Trigger("appearance_ready"); }
  void PlayAppearance() { _Trigger("appearance"); }
  void PlayRoar() { _Trigger("roar"); }
  void PlayAttackStart() { _Trigger("attack_start"); }

  // Either pose, by an even draw from the battle's chance source. A pose that
  // failed to load gives way to the other; with neither the end comes at once.
  void PlayWinnerPose(std::function<void()> endCallback);
  Engine::Ref<WinnerPosePlayer> WinnerPose;
  Engine::Ref<WinnerPosePlayer> WinnerPosePerfect;
  const std::vector<Engine::Ref<::VantrelPuzzle::Battle::Skill::SkillLogicBase>>& SkillLogics() const {
    return _skillLogics;
  }

  BattleTeamBase* Team() override { return this; }
  BattleTeamBase* Enemy = nullptr;
  CharacterHud* HUD() const { return _hud.Get(); }
  std::string TeamName() const;

  // Stat totals.
  float Attack() const override;
  float Defense() const;
  float DefenseBreak() const override;
  float CriticalRate() const override;
  float CriticalDamageRate() const override;
  float CriticalResist() const override;
  float MaxHP() const override;
  float GetElementAttack(CharacterElementType elementType) const override;
  float GetElementResist(CharacterElementType elementType) const override;
  float GetDefenseRate(float defenseBreak) const override;

  float HP() const override { return _hp; }
  // Stored as given (no clamp); notifies, then raises HPChange.
  void SetHP(float hp);
  float LastTakeDamage = 0.0f;
  // The HUD first, then skills that follow the HP.
  Drovane::ActionDispatcher<> OnHPChanged;

  float TakeHeal(float heal) override { return _OnTakeHeal(heal); }
  AttackResult* DoAttack(AttackInfo* attackInfo) override;
  AttackResult* TakeDamage(AttackInfo* attackInfo) override;
  // There is no removal: a modifier stays for the rest of the battle. Held
  // weakly, so a destroyed skill's modifier is skipped.
  void AddHitDamageModifier(std::weak_ptr<Skill::IHitDamageModifier> hitDamageModifier);
  void AddHealModifier(std::weak_ptr<Skill::IHealModifier> healModifier);

  float MaxShieldHp = 0.0f;
  float Shield() const { return _shield; }
  void SetShield(float shield);
  void SetShieldHp(float maxShieldHp);
  void ChangeShieldHp(float currentShieldHp) { SetShield(currentShieldHp); }

 protected:
  virtual float _OnTakeHeal(float heal);
  void _Trigger(const char* trigger) const;
  // Loads both winner poses for this side against its enemy; a missing one stays null.
  Engine::Task<> _LoadWinnerPose();
  std::vector<Engine::Ref<::VantrelPuzzle::Battle::Skill::SkillLogicBase>> _skillLogics;

 private:
  float _Stat(Skill::StatOwnerStatType type) const { return Stat(type).TotalStat(); }

  Engine::Ref<CharacterHud> _hud;
  float _hp = 0.0f;
  float _shield = 0.0f;
  std::vector<std::weak_ptr<Skill::IHitDamageModifier>> _hitDamageModifiers;
  std::vector<std::weak_ptr<Skill::IHealModifier>> _healModifiers;
};

}  // namespace VantrelPuzzle::Battle
