#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "PellowFwd.h"
#include "data/TableEnums.h"

namespace VantrelPuzzle {

// An equipment set's skill, earned by wearing enough of the set.
struct SetSkillInfo {
  int32_t setGroupId = 0;
  int32_t skillId = 0;
  int32_t skillLevel = 0;
};

// The hero's computed battle stats: the user team reads its starting stats
// and extra skills from here.
class HeroBattleInfo {
 public:
  // 0 for a stat that was never set.
  int32_t operator[](PellowBase::StatType statType) const;
  int32_t operator[](Data::ElementalStatType statType) const;
  void SetStat(PellowBase::StatType statType, int32_t value) { baseStats[statType] = value; }
  void SetStat(Data::ElementalStatType statType, int32_t value) { mountStats[statType] = value; }
  void AddStat(PellowBase::StatType statType, int32_t value) { baseStats[statType] += value; }
  void AddStat(Data::ElementalStatType statType, int32_t value) { mountStats[statType] += value; }

  std::map<PellowBase::StatType, int32_t> baseStats;
  std::vector<SetSkillInfo> setSkills;
  std::vector<int32_t> mountSkills;

  // Applies the player's costume bonuses (from the state mirror; none without
  // one) plus the attack, defence and HP percentages to their stats, where
  // their sum is positive; the percent entries are left as they are. Run
  // once: a second run compounds.
  void CalcBaseStatPercent();
  // The same with the bonuses given.
  void CalcBaseStatPercent(int32_t bonusAtk, int32_t bonusDef, int32_t bonusHp);

 private:
  std::map<Data::ElementalStatType, int32_t> mountStats;
};

}  // namespace VantrelPuzzle
