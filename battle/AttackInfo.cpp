#include "battle/AttackInfo.h"

#include <algorithm>

#include "battle/BattleRandom.h"

namespace VantrelPuzzle::Battle {

float AttackInfo::GetBlockDamageRate() const {
  const float n = blockCount;
  if (n <= 3.0f) return 1.0f;
  return (n - 3.0f) / (n - 0.8f) + 1.0f;
}

float AttackInfo::GetFinalDamage() {
  if (attackType == AttackType::Skill || attackType == AttackType::StackBlock) return skillDamage;
  const float e = std::max(attacker->GetElementAttack(elementType) - target->GetElementResist(elementType), 0.0f);
  const float elementFactor = (e + 10000.0f) / 10000.0f;
  const float defenceFactor = defenceIgnore ? 1.0f : 1.0f - target->GetDefenseRate(attacker->DefenseBreak());
  float damage = elementFactor * (defenceFactor * attacker->Attack()) * GetBlockDamageRate() * damageRate;
  if (attackType != AttackType::Normal) return damage;
  if (!forceCritical) {
    const int r = BattleRandom::Int(0, 10000);
    if (!(attacker->CriticalRate() - target->CriticalResist() > static_cast<float>(r))) return damage;
  }
  attackType = AttackType::Critical;
  return damage * (attacker->CriticalDamageRate() + increaseCriticalDamage);
}

float DefenseRate(float defense, float defenseBreak, float defenseConstValue, float defenseThreshold) {
  const float d = std::max(defense - defenseBreak, 0.0f);
  const float scaled = d * defenseConstValue;
  const float denominator = defenseThreshold + scaled;
  if (!(denominator > 0.0f)) return 0.0f;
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
    case M::Skill_ChainLightning: info.forceCritical = true; break;
    default: break;
  }
}

}  // namespace VantrelPuzzle::Battle
