/*
 * Holds one event selection with its play settings and turns it into sound requests. The setters
 * clear all fields before writing one, so the selection moves from group to group instead of
 * adding up. Enabling the component plays the selection if playOnEnable is set, while the
 * PlaySound_ methods play an event passed in and leave the selection alone. Both ways share the
 * cache type, volume and delay kept here.
 */
#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/sound/SoundEnums.h"

namespace Drovane {

// Names one sound event (at most one group set) and plays it through the
// sound manager, on enable when asked. Writing one group's event resets the
// six others to their NONE.
class SoundPlayer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, SoundPlayer)
  ENGINE_COMPONENT(SoundPlayer)

  AssetCacheType cacheType = AssetCacheType::OutGame;
  // Handed to the manager with each play made through an instance; the static PlaySound ignores
  // it, as it does delayTime and cacheType.
  float volumeScale = 1.0f;
  float delayTime = 0.0f;
  // Read at each enable, so an object switched off and on again plays its event again.
  bool playOnEnable = true;

  AUDIO_EVENT_BGM BGM() const { return _BGM; }
  AUDIO_EVENT_SFX_UI SFX_UI() const { return _SFX_UI; }
  AUDIO_EVENT_SFX_Env SFX_Env() const { return _SFX_Env; }
  AUDIO_EVENT_SFX_Effect SFX_Effect() const { return _SFX_Effect; }
  AUDIO_EVENT_SFX_PuzzleBoard_UI PuzzleBoard_UI() const { return _SFX_PuzzleBoard_UI; }
  AUDIO_EVENT_SFX_PuzzleBoard_Effect PuzzleBoard_Effect() const { return _SFX_PuzzleBoard_Effect; }
  AUDIO_EVENT_SFX_Voice SFX_Voice() const { return _SFX_Voice; }
  // The reset must come first. For example, SetBGM(a) and then SetSFX_UI(b) leaves _BGM at NONE
  // and _SFX_UI at b, so PlaySound passes over the music and plays b.
  void SetBGM(AUDIO_EVENT_BGM v) { _InitEnums(); _BGM = v; }
  void SetSFX_UI(AUDIO_EVENT_SFX_UI v) { _InitEnums(); _SFX_UI = v; }
  void SetSFX_Env(AUDIO_EVENT_SFX_Env v) { _InitEnums(); _SFX_Env = v; }
  void SetSFX_Effect(AUDIO_EVENT_SFX_Effect v) { _InitEnums(); _SFX_Effect = v; }
  void SetPuzzleBoard_UI(AUDIO_EVENT_SFX_PuzzleBoard_UI v) { _InitEnums(); _SFX_PuzzleBoard_UI = v; }
  void SetPuzzleBoard_Effect(AUDIO_EVENT_SFX_PuzzleBoard_Effect v) { _InitEnums(); _SFX_PuzzleBoard_Effect = v; }
  void SetSFX_Voice(AUDIO_EVENT_SFX_Voice v) { _InitEnums(); _SFX_Voice = v; }

  // The first selected event, in group order, with its explicit group.
  void PlaySound();
  // Needs no component: the caller gives the number and cache type.
  static void PlaySound(int soundId, AssetCacheType cacheType);
  // Plays the given event at once through _Play; _BGM keeps its value, so a later PlaySound()
  // still plays the selected event.
  void PlaySound_BGM(AUDIO_EVENT_BGM bgm) { _Play(static_cast<int>(bgm), AUDIO_GROUP::BGM); }
  void PlaySound_SFX_UI(AUDIO_EVENT_SFX_UI e) { _Play(static_cast<int>(e), AUDIO_GROUP::SFX_UI); }
  void PlaySound_SFX_Env(AUDIO_EVENT_SFX_Env e) { _Play(static_cast<int>(e), AUDIO_GROUP::SFX_Env); }
  void PlaySound_SFX_Effect(AUDIO_EVENT_SFX_Effect e) { _Play(static_cast<int>(e), AUDIO_GROUP::SFX_Effect); }
  void PlaySound_SFX_PuzzleBoard_UI(AUDIO_EVENT_SFX_PuzzleBoard_UI e) {
    _Play(static_cast<int>(e), AUDIO_GROUP::SFX_PuzzleBoard_UI);
  }
  void PlaySound_SFX_PuzzleBoard_Effect(AUDIO_EVENT_SFX_PuzzleBoard_Effect e) {
    _Play(static_cast<int>(e), AUDIO_GROUP::SFX_PuzzleBoard_Effect);
  }
  void PlaySound_SFX_Voice(AUDIO_EVENT_SFX_Voice e) { _Play(static_cast<int>(e), AUDIO_GROUP::SFX_Voice); }

  // -1 when nothing is selected.
  int _GetEventNum() const;
  void 테스트기능_재생버튼() { PlaySound(); }
  // Does nothing when no event is selected, since PlaySound stops at the -1.
  void _PlayOnEnable() {
    if (playOnEnable) PlaySound();
  }
  void _InitEnums();

  void OnEnable() override { _PlayOnEnable(); }

 private:
  void _Play(int eventNum, AUDIO_GROUP group);

  // These start at NONE and are private, so the setters are the way to fill them and keep at most
  // one set.
  AUDIO_EVENT_BGM _BGM = AUDIO_EVENT_BGM::NONE;
  AUDIO_EVENT_SFX_UI _SFX_UI = AUDIO_EVENT_SFX_UI::NONE;
  AUDIO_EVENT_SFX_Env _SFX_Env = AUDIO_EVENT_SFX_Env::NONE;
  AUDIO_EVENT_SFX_Effect _SFX_Effect = AUDIO_EVENT_SFX_Effect::NONE;
  AUDIO_EVENT_SFX_PuzzleBoard_UI _SFX_PuzzleBoard_UI = AUDIO_EVENT_SFX_PuzzleBoard_UI::NONE;
  AUDIO_EVENT_SFX_PuzzleBoard_Effect _SFX_PuzzleBoard_Effect = AUDIO_EVENT_SFX_PuzzleBoard_Effect::NONE;
  AUDIO_EVENT_SFX_Voice _SFX_Voice = AUDIO_EVENT_SFX_Voice::NONE;
};

}  // namespace Drovane
