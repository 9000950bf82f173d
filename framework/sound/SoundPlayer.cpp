/*
 * Finds which event field is set and sends its number, with its group, to the sound manager. Each
 * field is paired with its own group, and the first field that is not at its NONE wins. Plays that
 * name a group end in _Play, which adds the component's cache type, delay and volume. The static
 * play goes straight to the manager instead.
 */
#include "framework/sound/SoundPlayer.h"

#include <utility>

#include "framework/sound/SoundList.h"
#include "framework/sound/SoundManager.h"

namespace Drovane {

// Setters call this before they write their own field; run after the write, it would wipe the new
// value.
void SoundPlayer::_InitEnums() {
  _BGM = AUDIO_EVENT_BGM::NONE;
  _SFX_UI = AUDIO_EVENT_SFX_UI::NONE;
  _SFX_Env = AUDIO_EVENT_SFX_Env::NONE;
  _SFX_Effect = AUDIO_EVENT_SFX_Effect::NONE;
  _SFX_PuzzleBoard_UI = AUDIO_EVENT_SFX_PuzzleBoard_UI::NONE;
  _SFX_PuzzleBoard_Effect = AUDIO_EVENT_SFX_PuzzleBoard_Effect::NONE;
  _SFX_Voice = AUDIO_EVENT_SFX_Voice::NONE;
}

namespace {
// The selected event and its group, in group order; group NONE means unset.
std::pair<int, AUDIO_GROUP> Selected(std::initializer_list<std::pair<int, AUDIO_GROUP>> fields) {
  for (auto [value, group] : fields) {
    // A group's enum number doubles as the unset mark of its events: a field equal to it is
    // skipped, and any other number is taken as the selection.
    if (value != static_cast<int>(group)) return {value, group};
  }
  // Callers tell an empty selection by the -1 alone; the BGM beside it only fills the pair.
  return {-1, AUDIO_GROUP::BGM};
}
}  // namespace

int SoundPlayer::_GetEventNum() const {
  return Selected({{static_cast<int>(_BGM), AUDIO_GROUP::BGM},
                   {static_cast<int>(_SFX_UI), AUDIO_GROUP::SFX_UI},
                   {static_cast<int>(_SFX_Env), AUDIO_GROUP::SFX_Env},
                   {static_cast<int>(_SFX_Effect), AUDIO_GROUP::SFX_Effect},
                   {static_cast<int>(_SFX_PuzzleBoard_UI), AUDIO_GROUP::SFX_PuzzleBoard_UI},
                   {static_cast<int>(_SFX_PuzzleBoard_Effect), AUDIO_GROUP::SFX_PuzzleBoard_Effect},
                   {static_cast<int>(_SFX_Voice), AUDIO_GROUP::SFX_Voice}})
      .first;
}

void SoundPlayer::PlaySound() {
  if (!SoundList::Instance.IsAssigned()) return;
  auto [value, group] = Selected({{static_cast<int>(_BGM), AUDIO_GROUP::BGM},
                                  {static_cast<int>(_SFX_UI), AUDIO_GROUP::SFX_UI},
                                  {static_cast<int>(_SFX_Env), AUDIO_GROUP::SFX_Env},
                                  {static_cast<int>(_SFX_Effect), AUDIO_GROUP::SFX_Effect},
                                  {static_cast<int>(_SFX_PuzzleBoard_UI), AUDIO_GROUP::SFX_PuzzleBoard_UI},
                                  {static_cast<int>(_SFX_PuzzleBoard_Effect), AUDIO_GROUP::SFX_PuzzleBoard_Effect},
                                  {static_cast<int>(_SFX_Voice), AUDIO_GROUP::SFX_Voice}});
  if (value < 0) return;
  _Play(value, group);
}

void SoundPlayer::PlaySound(int soundId, AssetCacheType cacheType) {
  // Uses no fields of any component: no delay, volume scale 1, not forced, and no group passed.
  if (SoundManager* manager = SoundManager::Instance.Get()) manager->PlaySound(soundId, cacheType, 0.0f, 1.0f, false);
}

void SoundPlayer::_Play(int eventNum, AUDIO_GROUP group) {
  // Tested here as well because the PlaySound_ methods come straight to _Play.
  if (!SoundList::Instance.IsAssigned()) return;
  if (SoundManager* manager = SoundManager::Instance.Get())
    manager->PlaySound(eventNum, group, cacheType, delayTime, volumeScale, false);
}

}  // namespace Drovane
