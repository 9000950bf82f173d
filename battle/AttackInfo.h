#pragma once
#include <cstdint>
#include <span>

#include "PellowEnums.h"
#include "battle/CombatInterfaces.h"
#include "engine/core/Vector3.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {

using PellowBase::CharacterElementType;

enum class AttackType : int32_t { Normal = 0, Critical = 1, Skill = 2, StackBlock = 3 };

// One hit of the battle. Pooled by the battle manager; the combatant that
// takes the hit gives it back.
class AttackInfo {
 public:
  CharacterElementType elementType = CharacterElementType::ALL;
  Skill::IAttackable* attacker = nullptr;
  Skill::IHitable* target = nullptr;
  AttackType attackType = AttackType::Normal;
  float damageRate = 1.0f;
  float skillDamage = 0.0f;
  bool forceCritical = false;
  float increaseCriticalDamage = 0.0f;
  bool defenceIgnore = false;
  float blockCount = 0.0f;
  Engine::Vector3 hitBlockpos{};

  void Clear() { *this = AttackInfo(); }

  // The damage formula for this record; may turn it Critical (one roll from
  // the battle's chance source unless already critical or forced).
  float GetFinalDamage();
  // 1 up to three blocks, then (n - 3) / (n - 0.8) + 1.
  float GetBlockDamageRate() const;
};

// The answer to one hit; whoever asked gives it back after reading it.
class AttackResult {
 public:
  CharacterElementType elementType = CharacterElementType::ALL;
  Skill::IAttackable* attacker = nullptr;
  Skill::IHitable* target = nullptr;
  float finalDamage = 0.0f;
  bool isCritical = false;

  void Clear() { *this = AttackResult(); }
};

// d = max(defense - defenseBreak, 0); d*F / (T + d*F). A non-positive
// denominator (no threshold and a broken defence) gives 0, not 0/0.
float DefenseRate(float defense, float defenseBreak, float defenseConstValue, float defenseThreshold);

// What one matched block brings to its attack.
struct AttackBlock {
  Puzzle::PuzzleSpecialBlockType specialType = Puzzle::PuzzleSpecialBlockType::None;
  Puzzle::BlockEnhanceType enhanceType = Puzzle::BlockEnhanceType::None;
  float enhanceValue = 0.0f;
  bool cracked = false;
  bool enhanced = false;  // has an enhancer (kind None still counts once consumed)
};

// The revisions of the battle config table that scale a match type.
struct MatchTypeRevisions {
  float colorBomb = 1.0f;     // Bomb_Color
  float bombLink = 1.0f;      // Bomb_BigCross .. Bomb_ColorLink
  float guidedMissile = 1.0f;  // Skill_GuidedMissile
};

// The block part of an attack: per block the special kind's rate plus a
// Power value, times the enhanced blocks so far, halved when cracked; the
// last block's value stands. Flags of the enhancers are set on the record.
// Heal enhancers are the caller's (they need the team's stats).
void ApplyBlockRates(AttackInfo& info, std::span<const AttackBlock> blocks);
// The match type's revision (or forced critical for chain lightning).
void ApplyMatchTypeRate(AttackInfo& info, Puzzle::MatchType matchType, const MatchTypeRevisions& revisions);
float SpecialBlockRate(Puzzle::PuzzleSpecialBlockType type);

}  // namespace VantrelPuzzle::Battle
