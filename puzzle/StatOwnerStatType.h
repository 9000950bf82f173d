#pragma once
#include <cstdint>

namespace VantrelPuzzle::Battle::Skill {

// The stats of a combatant. Declared below the board so a block's
// enhancement can name the stat a heal is a share of.
enum class StatOwnerStatType : int32_t {
  Attack = 0,
  Defense = 1,
  CriticalRate = 2,
  CriticalDamage = 3,
  Hp = 4,
  FireAttack = 5,
  IceAttack = 6,
  WindAttack = 7,
  LightAttack = 8,
  DarkAttack = 9,
  FireResistance = 10,
  IceResistance = 11,
  WindResistance = 12,
  LightResistance = 13,
  DarkResistance = 14,
  CriticalResistance = 15,
  DefenseBreak = 16,
};
inline constexpr int32_t StatOwnerStatTypeCount = 17;

}  // namespace VantrelPuzzle::Battle::Skill
