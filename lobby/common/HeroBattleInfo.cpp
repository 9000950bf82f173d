/*
 * Looks up a hero's battle stats and folds the percent bonuses into attack, defense and HP. The
 * fold reads and writes the same stat map, so its result replaces the base value.
 */
#include "lobby/common/HeroBattleInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "PellowEnums.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {

using PellowBase::StatType;

namespace {

// (1 + percent / 10000) × value, to the nearest integer with halves to even.
int32_t ApplyPercent(int32_t value, int32_t percent) {
  // Percent counts in ten-thousandths: 2500 is 25 %, so a value of 10 gives 1.25 × 10 = 12.5,
  // which rounds to 12.
  const double scaled = (1.0 + static_cast<double>(percent) / 10000.0) * static_cast<double>(value);
  // The default rounding mode rounds halves to even.
  double rounded = std::nearbyint(scaled);
  // A design typo must not wrap a stat around to a negative number.
  rounded = std::clamp(rounded, static_cast<double>(std::numeric_limits<int32_t>::min()),
                       static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(rounded);
}

}  // namespace

int32_t HeroBattleInfo::operator[](StatType statType) const {
  // A stat that was never set reads as 0, and the lookup adds no entry to the map.
  auto it = _stats.find(statType);
  return it == _stats.end() ? 0 : it->second;
}

int32_t HeroBattleInfo::operator[](Data::ElementalStatType statType) const {
  auto it = _elementalStats.find(statType);
  return it == _elementalStats.end() ? 0 : it->second;
}

void HeroBattleInfo::CalcBaseStatPercent() {
  int32_t bonusAtk = 0;
  int32_t bonusDef = 0;
  int32_t bonusHp = 0;
  // Without server data the costume bonuses stay 0, but percents already among the stats are still
  // applied below.
  if (Network::ServerDataContainer::IsAssigned())
    Network::ServerDataContainer::Instance()->GetCostumeBonus(bonusAtk, bonusDef, bonusHp);
  CalcBaseStatPercent(bonusAtk, bonusDef, bonusHp);
}

// Run it once per freshly filled set of stats. A second run raises the raised value again: 1000
// attack at 1000 (10 %) becomes 1100, then 1210.
void HeroBattleInfo::CalcBaseStatPercent(int32_t bonusAtk, int32_t bonusDef, int32_t bonusHp) {
  const struct {
    StatType stat;
    StatType percent;
    int32_t bonus;
  } folds[] = {{StatType::Attack, StatType::AttackPercent, bonusAtk},
               {StatType::Defense, StatType::DefensePercent, bonusDef},
               {StatType::Hp, StatType::HpPercent, bonusHp}};
  for (const auto& fold : folds) {
    // The costume bonus joins the percent stat first, so both are applied as one sum and not
    // multiplied one after the other.
    AddStat(fold.percent, fold.bonus);
    const int32_t percent = (*this)[fold.percent];
    // A total of zero or less leaves the stat as it was; a negative percent does not lower it.
    if (percent > 0) SetStat(fold.stat, ApplyPercent((*this)[fold.stat], percent));
  }
}

}  // namespace VantrelPuzzle
