/*
 * Turns sound requests for a model into sound events and hands them to the SoundManager. Foot and
 * branch requests take the first matching entry of their table and go through _Play3DSound, which
 * prefers footAudioSource; the attack sound goes straight to the manager. The counters rise before
 * the lookups, while playedEvents grows only once an event has passed its NoSound check.
 */
#include "gameui/character/CharacterSoundClip.h"

#include "engine/CloneMap.h"
#include "engine/core/Random.h"
#include "framework/sound/SoundList.h"
#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::GameItem {

void CharacterSoundClip::PlayAttackSound() {
  if (!playAttackSound) return;
  // Counted after the playAttackSound test, so a muted model adds nothing, yet a model without an
  // attack sound still counts.
  ++attackSoundCount;
  if (attackSound <= 0 || attackSound == NoSound) return;
  // Recorded before the manager is looked up, so the event is listed even when there is no
  // SoundManager.
  playedEvents.push_back(attackSound);
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(attackSound, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

void CharacterSoundClip::PlayFootSound(C_MaterialType materialType) {
  ++footSoundCount;
  lastFootMaterial = materialType;
  if (!Drovane::SoundList::Instance.IsAssigned()) return;
  // The first entry for the material decides, even if its event is NoSound; later duplicates are
  // not reached.
  for (const MaterialSound& entry : footSounds)
    if (entry.materialType == materialType) return _Play3DSound(entry.soundEvent, Drovane::AssetCacheType::Ingame);
}

void CharacterSoundClip::PlayBranchSound(C_CharacterBranchSoundType branchType) {
  ++branchSoundCount;
  if (!Drovane::SoundList::Instance.IsAssigned()) return;
  for (const CharacterTypeSound& entry : branchSounds)
    if (entry.branchType == branchType) return _Play3DSound(entry.soundEvent, Drovane::AssetCacheType::Ingame);
}

void CharacterSoundClip::_Play3DSound(int32_t soundEvent, Drovane::AssetCacheType cacheType) {
  if (soundEvent == NoSound) return;
  playedEvents.push_back(soundEvent);
  Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get();
  if (!sound) return;
  // Without an assigned source the manager plays the event itself, with no AudioSource of the
  // model involved.
  if (!footAudioSource.IsAssigned()) return sound->PlaySound(soundEvent, cacheType, 0.0f, 1.0f, false);
  // The clip arrives later; the source may be gone by then.
  sound->LoadClip(
      soundEvent,
      [source = footAudioSource](Engine::AudioClipPtr clip) {
        if (Engine::AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip);
      },
      cacheType);
}

void CharacterSoundClip::_Play2DSound(int32_t soundEvent) {
  if (soundEvent == NoSound) return;
  Drovane::SoundList* list = Drovane::SoundList::Instance.Get();
  if (!list) return;
  const auto* clips = list->getClips(soundEvent);
  if (!clips || clips->empty()) return;
  const auto& pick = (*clips)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(clips->size())))];
  const float volume = Engine::Random::Range(0.0f, 1.0f);
  Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get();
  if (!sound || !pick.clip) return;
  playedEvents.push_back(soundEvent);
  sound->PlaySound(*pick.clip, Drovane::AUDIO_GROUP::SFX_Effect, Drovane::AssetCacheType::Overall, 0.0f, volume, false,
                   false, 0.0f, false);
}

void CharacterSoundClip::RemapReferences(const Engine::CloneMap& map) { map.Remap(footAudioSource); }

}  // namespace VantrelPuzzle::GameItem
