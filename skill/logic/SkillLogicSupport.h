/*
 * Small helpers shared by the skill logics: fixed-format numbers and side names for the battle
 * log, sound playback, and the number a description shows.
 */
#pragma once
#include <cstdio>
#include <string>

#include "battle/BattleTeamBase.h"
#include "battle/PerTenThousand.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::Battle::Skill {

// Numbers of the battle log, in fixed formats.
inline std::string SkillLogNumber(float value, int digits = 2) {
  // 12.5 becomes "12.50" with the default digits; snprintf cuts longer output to 63 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
  return buffer;
}

inline std::string SkillLogSide(const void* team, const BattleTeamBase* user) {
  // Compares addresses only; whatever is not the user counts as enemy.
  return team == user ? "user" : "enemy";
}

template <typename T>
std::string SkillLogSideOf(T* combatant) {
  // A combatant that is null or no team logs as "-".
  auto* team = dynamic_cast<BattleTeamBase*>(combatant);
  if (!team) return "-";
  return team->IsEnemySide() ? "enemy" : "user";
}

inline void PlaySkillSound(int audioEventNum, Drovane::AssetCacheType cacheType = Drovane::AssetCacheType::Ingame) {
  // Silent when no sound manager exists.
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(audioEventNum, cacheType, 0.0f, 1.0f, false);
}

// A description's number: the text when given, else the field.
float SkillDescNumber(const std::string& text, float field);

}  // namespace VantrelPuzzle::Battle::Skill
