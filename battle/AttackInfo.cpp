/*
 * Computes the damage of one hit from the attacker's and target's stats, the blocks behind it and
 * the kind of match. ApplyBlockRates sets the record's block count and rate, ApplyMatchTypeRate
 * scales that rate, and GetFinalDamage combines them with the stats. The order matters:
 * ApplyBlockRates overwrites damageRate, and forceCritical and defenceIgnore must be set before
 * the final step.
 */
#include "battle/AttackInfo.h"

#include <algorithm>

#include "battle/BattleRandom.h"

namespace VantrelPuzzle::Battle {

float AttackInfo::GetBlockDamageRate() const {
  const float n = blockCount;
  if (n <= 3.0f) return 1.0f;
  // Rises from 1 just above three blocks towards 2 as the count grows: 5 blocks give 2 / 4.2 + 1,
  // about 1.48.
  return (n - 3.0f) / (n - 0.8f) + 1.0f;
}

// Every stat is read (and the roll drawn) before the arithmetic: with the
// calls behind the divisions a hit took twice as long. The getters are pure,
// so the order changes no result and the draw stays one per rolled hit.
float AttackInfo::GetFinalDamage() {
  if (attackType == AttackType::Skill || attackType == AttackType::StackBlock) return skillDamage;
  Skill::IAttackable* const a = attacker;
  Skill::IHitable* const t = target;
  const bool roll = attackType == AttackType::Normal && !forceCritical;
  const int r = roll ? BattleRandom::Int(0, 10000) : 0;
  const float chance = roll ? a->CriticalRate() - t->CriticalResist() : 0.0f;
  const float elementAttack = a->GetElementAttack(elementType);
  const float elementResist = t->GetElementResist(elementType);
  const float defenseRate = defenceIgnore ? 0.0f : t->GetDefenseRate(a->DefenseBreak());
  const float attack = a->Attack();

  // Resistance above the attack counts as zero, not as a penalty; a surplus of 2500 gives a factor
  // of 1.25.
  const float e = std::max(elementAttack - elementResist, 0.0f);
  const float elementFactor = (e + 10000.0f) / 10000.0f;
  const float defenceFactor = defenceIgnore ? 1.0f : 1.0f - defenseRate;
  const float damage = elementFactor * (defenceFactor * attack) * GetBlockDamageRate() * damageRate;
  // An already critical record keeps its damage; a forced one skips the roll.
  if (attackType != AttackType::Normal) return damage;
  // A chance of 2500 is critical on a draw of 2499 but not on 2500.
  if (roll && !(chance > static_cast<float>(r))) return damage;
  // This changes the record: a second call would draw nothing and return the damage without the
  // critical multiplier, so take the result from one call per hit.
  attackType = AttackType::Critical;
  return damage * (a->CriticalDamageRate() + increaseCriticalDamage);
}

float DefenseRate(float defense, float defenseBreak, float defenseConstValue, float defenseThreshold) {
  const float d = std::max(defense - defenseBreak, 0.0f);
  const float scaled = d * defenseConstValue;
  const float denominator = defenseThreshold + scaled;
  // With no defense left and a zero threshold, the division would be zero by zero.
  if (!(denominator > 0.0f)) return 0.0f;
  // Defense 300, break 100, constant 2 and threshold 600 give 400 / 1000 = 0.4.
  return scaled / denominator;
}

float SpecialBlockRate(Puzzle::PuzzleSpecialBlockType type) {
  using T = Puzzle::PuzzleSpecialBlockType;
  switch (type) {
    case T::CrossBomb: return 1.1f;
    case T::HorizonBomb:
    case T::VerticalBomb: return 1.15f;
    case T::BigBomb: return 1.25f;
    case T::ColorBomb: return 1.3f;
    default: return 1.0f;
  }
}

void ApplyBlockRates(AttackInfo& info, std::span<const AttackBlock> blocks) {
  int enhanced = 0;
  for (const AttackBlock& block : blocks) {
    float r = SpecialBlockRate(block.specialType);
    if (block.enhanced) {
      switch (block.enhanceType) {
        case Puzzle::BlockEnhanceType::Power: r += block.enhanceValue; break;
        case Puzzle::BlockEnhanceType::CriticalRateUp: info.forceCritical = true; break;
        case Puzzle::BlockEnhanceType::CriticalDamageUp: info.increaseCriticalDamage += block.enhanceValue; break;
        case Puzzle::BlockEnhanceType::DefenceIgnore: info.defenceIgnore = true; break;
        default: break;
      }
      ++enhanced;
    }
    info.blockCount += 1.0f;
    // The count includes this block: a second enhanced block with r 1.25 gets 2.5, or 1.25 if
    // cracked. The rate is assigned, not accumulated, so the span's last block decides it.
    float rate = enhanced < 1 ? r : r * static_cast<float>(enhanced);
    if (block.cracked) rate *= 0.5f;
    info.damageRate = rate;
  }
}

void ApplyMatchTypeRate(AttackInfo& info, Puzzle::MatchType matchType, const MatchTypeRevisions& revisions) {
  using M = Puzzle::MatchType;
  switch (matchType) {
    case M::Bomb_Color: info.damageRate *= revisions.colorBomb; break;
    case M::Bomb_BigCross:
    case M::Bomb_Horizontal3:
    case M::Bomb_Vertical3:
    case M::Bomb_Greate:
    case M::Bomb_Super:
    case M::Bomb_ColorLink: info.damageRate *= revisions.bombLink; break;
    case M::Skill_GuidedMissile: info.damageRate *= revisions.guidedMissile; break;
    // Leaves the rate alone; GetFinalDamage makes a Normal attack critical without a roll.
    case M::Skill_ChainLightning: info.forceCritical = true; break;
    default: break;
  }
}

}  // namespace VantrelPuzzle::Battle
