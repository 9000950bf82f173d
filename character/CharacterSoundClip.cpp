/*
 * Counts requests for attack, foot and branch sounds, and plays only the attack sound.
 */
#include "character/CharacterSoundClip.h"

#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::GameItem {

void CharacterSoundClip::PlayAttackSound() {
  // A silenced clip returns before the count, while one with attackSound 0 is counted but plays
  // nothing.
  if (!playAttackSound) return;
  ++attackSoundCount;
  if (attackSound <= 0) return;
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(attackSound, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

void CharacterSoundClip::PlayFootSound(C_MaterialType groundMaterialType) {
  ++footSoundCount;
  lastFootMaterial = groundMaterialType;
}

void CharacterSoundClip::PlayBranchSound(int32_t) { ++branchSoundCount; }

}  // namespace VantrelPuzzle::GameItem
