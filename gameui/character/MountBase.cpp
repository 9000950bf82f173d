/*
 * Counts every attack, even while hidden, but plays the sound only when active in the hierarchy.
 */
#include "gameui/character/MountBase.h"

#include "engine/GameObject.h"

namespace VantrelPuzzle::GameItem {

void MountBase::OnAttack() {
  ++attackCount;
  if (!gameObject()->activeInHierarchy()) return;
  if (CharacterSoundClip* sounds = characterSounds.Get()) sounds->PlayAttackSound();
}

}  // namespace VantrelPuzzle::GameItem
