/*
 * Looks up a hero's stats and folds percentages into attack, defence and HP. The overload without
 * arguments fetches the costume bonuses and passes them to the one that does the arithmetic, which
 * overwrites the base stats.
 */
#include "gameui/common/HeroBattleInfo.h"

#include "PellowEnums.h"
#include "gameui/common/VantrelUtils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {

using PellowBase::StatType;

// Uses find so that reading a missing stat adds no entry to the map.
int32_t HeroBattleInfo::operator[](StatType statType) const {
  auto it = baseStats.find(statType);
  return it == baseStats.end() ? 0 : it->second;
}

int32_t HeroBattleInfo::operator[](Data::ElementalStatType statType) const {
  auto it = mountStats.find(statType);
  return it == mountStats.end() ? 0 : it->second;
}

void HeroBattleInfo::CalcBaseStatPercent() {
  int32_t bonusAtk = 0;
  int32_t bonusDef = 0;
  int32_t bonusHp = 0;
  if (Network::ServerDataContainer::IsAssigned())
    Network::ServerDataContainer::Instance()->GetCostumeBonus(bonusAtk, bonusDef, bonusHp);
  CalcBaseStatPercent(bonusAtk, bonusDef, bonusHp);
}

// Percentages are in ten-thousandths: attack 1000 with AttackPercent 1500 and a bonus of 500 gives
// 1000 x 1.2 = 1200. Halves round to the even number.
void HeroBattleInfo::CalcBaseStatPercent(int32_t bonusAtk, int32_t bonusDef, int32_t bonusHp) {
  const struct {
    StatType stat;
    StatType percent;
    int32_t bonus;
  } folds[] = {{StatType::Attack, StatType::AttackPercent, bonusAtk},
               {StatType::Defense, StatType::DefensePercent, bonusDef},
               {StatType::Hp, StatType::HpPercent, bonusHp}};
  for (const auto& fold : folds) {
    // The percent entries stay as they are; the bonus only joins the product.
    const int32_t percent = fold.bonus + (*this)[fold.percent];
    if (percent <= 0) continue;
    const float scaled = (static_cast<float>(percent) / 10000.0f + 1.0f) * static_cast<float>((*this)[fold.stat]);
    SetStat(fold.stat, VantrelUtils::RoundHalfToEven(scaled));
  }
}

}  // namespace VantrelPuzzle
