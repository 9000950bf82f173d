/*
 * Counts every hit, even while hidden, but plays the sound only when active in the hierarchy.
 */
#include "gameui/character/RiderBase.h"

#include "engine/GameObject.h"

namespace VantrelPuzzle::GameItem {

void RiderBase::OnDamage() {
  ++damageCount;
  if (!gameObject()->activeInHierarchy()) return;
  if (CharacterSoundClip* sounds = characterSounds.Get()) sounds->PlayAttackSound();
}

}  // namespace VantrelPuzzle::GameItem
