#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "puzzle/StatOwnerStatType.h"

namespace VantrelPuzzle::Battle::Skill {

enum class StatValueReferenceTarget : int32_t { 타겟 = 0, 주인 = 1 };
enum class StatReferenceValueType : int32_t { 베이스 = 0, 최종 = 1 };
enum class RemoveBuffType : int32_t { All = 0, Good = 1, Bad = 2 };

// Whatever places a buff; the object itself is the buff's key. Stats hold a
// changer only by a weak handle, so a skill destroyed with its buff still on
// leaves a value that no removal can reach, never a dangling read.
class IStatChanger {
 public:
  virtual ~IStatChanger() = default;
  virtual bool IsRemovable() const = 0;
  virtual bool IsGoodEffect() const = 0;

  std::weak_ptr<const void> Liveness() const { return _alive; }

 private:
  std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

// One stat of one combatant: a base value plus the buffs of its changers,
// summed in the order they were first placed.
class StatData {
 public:
  explicit StatData(float baseStat = 0.0f) : _baseStat(baseStat) {}

  float BaseStat() const { return _baseStat; }
  float OptionStat() const { return _optionStat; }
  float BuildingEffectStat() const { return _buildingEffectStat; }
  float BuffStat() const { return _buffStat; }
  float TotalStat() const { return (_baseStat + _optionStat) + _buffStat; }

  struct Buff {
    const IStatChanger* changer;  // identity only; read through `alive`
    std::weak_ptr<const void> alive;
    float value;
  };
  const std::vector<Buff>& Buffs() const { return _buffs; }

  // Adds the changer's buff or replaces its value.
  void AddChanger(const IStatChanger& changer, float statValue);
  // A changer without a buff changes nothing.
  void RemoveChanger(const IStatChanger& changer);
  // Strips the removable buffs of the kind; a value outside the three acts as All.
  void RemoveAllBuff(RemoveBuffType removeBuffType);

 private:
  void _CalcStat();
  // Scratch set of a removal, shared by every stat: one removal runs at a time.
  static inline std::set<const IStatChanger*> _removePool;

  float _baseStat = 0.0f;
  float _optionStat = 0.0f;
  float _buildingEffectStat = 0.0f;
  float _buffStat = 0.0f;
  std::vector<Buff> _buffs;
};

// The stat table of a combatant with the default buff operations; owners may
// replace them.
class IStatOwner {
 public:
  virtual ~IStatOwner() = default;

  std::map<StatOwnerStatType, StatData>& Stats() { return _stats; }
  const std::map<StatOwnerStatType, StatData>& Stats() const { return _stats; }
  StatData& DamageDecrease() { return _damageDecrease; }
  StatData& DamageIncrease() { return _damageIncrease; }
  const StatData& DamageDecrease() const { return _damageDecrease; }
  const StatData& DamageIncrease() const { return _damageIncrease; }

  // A missing stat type throws std::out_of_range naming it.
  StatData& Stat(StatOwnerStatType statType);
  const StatData& Stat(StatOwnerStatType statType) const;

  virtual void AddStatBuff_Absolute(StatOwnerStatType statType, const IStatChanger& statChanger, float value);
  virtual void AddStatBuff_Relative(StatOwnerStatType statType, const IStatChanger& statChanger, float value);
  virtual void AddStatBuff_ReferenceValue(StatOwnerStatType statType, const IStatChanger& statChanger, float value,
                                          float referenceValue);
  virtual void RemoveStatBuff(StatOwnerStatType statType, const IStatChanger& statChanger);
  virtual void RemoveAllBuff(RemoveBuffType removeBuffType);

 private:
  std::map<StatOwnerStatType, StatData> _stats;
  StatData _damageDecrease{0.0f};
  StatData _damageIncrease{0.0f};
};

// Critical rate and damage are held in points; every other stat is buffed by
// fractions of a base value.
inline bool IsPointStat(StatOwnerStatType statType) {
  return statType == StatOwnerStatType::CriticalRate || statType == StatOwnerStatType::CriticalDamage;
}

}  // namespace VantrelPuzzle::Battle::Skill
