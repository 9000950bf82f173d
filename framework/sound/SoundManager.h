#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/assets/AssetReference.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeName.h"
#include "framework/asset/AssetCacheType.h"
#include "framework/core/StaticInstance.h"
#include "framework/sound/SoundEnums.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// Plays every sound of the client: music with fades and chained intro/loop
// music on one channel, effects on one channel per group or on a growing pool
// of free channels. Requests by event number are throttled per event (cool
// time), pick one of the event's clips at random, load it under the caller's
// cache type and play at once or later through a time-ordered queue. A lock
// silences effects during scene loads; two stored switches mute music and
// effects through the mixer. Reached through StaticInstance<SoundManager>::Instance.
class SoundManager : public StaticInstance<SoundManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, SoundManager)
  ENGINE_COMPONENT(SoundManager)

  static constexpr const char* BgmOnOffKey = "sound_bgm_onoff";
  static constexpr const char* SfxOnOffKey = "sound_sfx_onoff";
  static constexpr const char* BgmVolumeParam = "BGMVolume";
  static constexpr const char* SfxVolumeParam = "SFXVolume";
  static constexpr int BGM_EMPTY = 1999;

  // One pending play.
  struct SoundData {
    AUDIO_GROUP groupType = AUDIO_GROUP::SFX_Effect;
    Engine::AudioClipPtr audioClip;
    float volumeScale = 1.0f;
    bool force = false;
    // Seconds of monotonic unscaled time (Time::realtimeSinceStartup).
    double playTime = 0.0;
    bool loopBGM = true;
    bool nextSchedule = false;
    float fadeInOutDuration = 0.0f;
    // Music only: the music sequence number of its request.
    int bgmSequence = 0;
  };

  // Requests by number as they arrived, before any check: what callers asked
  // for (the latest RequestLogLimit at most).
  static constexpr size_t RequestLogLimit = 1024;
  struct Request {
    int audioEventNum = 0;
    AssetCacheType cacheType = AssetCacheType::Overall;
    float delayTime = 0.0f;
    float volumScale = 1.0f;
    bool force = false;
    bool operator==(const Request&) const = default;
  };
  std::vector<Request> requests;
  // Sees every request as it arrives (the battle log).
  std::function<void(const Request&)> onRequest;

  // Editor fields.
  Engine::AudioMixerPtr audioMixer;
  Engine::Ref<Engine::AudioSource> audioSource_BGM;
  Engine::Ref<Engine::AudioSource> audioSource_SFXLoop;
  Engine::Ref<Engine::AudioSource> audioSource_SFX_UI;
  Engine::Ref<Engine::AudioSource> audioSource_SFX_Env;
  Engine::Ref<Engine::AudioSource> audioSource_SFX_Effect;
  Engine::Ref<Engine::AudioSource> audioSource_SFX_PuzzleBoard_UI;
  Engine::Ref<Engine::AudioSource> audioSource_SFX_PuzzleBoard_Effect;
  Engine::Ref<Engine::AudioSource> sfxPrefab;
  Engine::AudioClipPtr noneSoundClip;
  float soundCoolTime = 0.1f;

  // The manager with its channels, mixer and effect-channel template under
  // `parent` (the root object), and the sound list from the catalog text
  // entry `soundListAddress` on its own child; fields are set before Awake.
  static SoundManager* Build(Engine::Transform* parent, const std::string& soundListAddress = "SoundList");

  // ---- by event number ----
  void PlaySound(int audioEventNum, AssetCacheType cacheType, float delayTime, float volumScale, bool force);
  void PlaySound(int audioEventNum, AUDIO_GROUP group, AssetCacheType cacheType, float delayTime, float volumScale,
                 bool force);
  void PlayChainBGM(AUDIO_EVENT_BGM oneShot, AUDIO_EVENT_BGM loop, AssetCacheType cacheType);
  // One clip by reference (no cool time, no random choice).
  void PlaySound(const Engine::AssetReference& clipRef, AUDIO_GROUP group, AssetCacheType cacheType, float delayTime,
                 float volumScale, bool force, bool BGMLoop, float fadeInOutDuration, bool nextSchedule);
  void LoadClip(int audioEventNum, std::function<void(Engine::AudioClipPtr)> loadedCallback, AssetCacheType cacheType);
  // No clip for a missing or invalid reference; noneSoundClip when the load fails.
  Engine::Task<Engine::AudioClipPtr> GetClip(const Engine::AssetReference* clipRef, AssetCacheType cacheType);

  // ---- music ----
  void PlayBGM(Engine::AudioClipPtr clip, float volumeSacle, bool loop, float fadeOutDuration, bool nextSchedule);
  void StopBGM(float fadeOutDuration);
  void StopBGM(int bgmId);
  void StopBGM(bool fadeout);
  void BgmEnable(bool onOff);
  bool GetBgmState() const;

  // ---- given clips (no number, no queue, no cool time) ----
  void PlayAudioClip(Engine::AudioClipPtr clip, float volumeSacle, AUDIO_GROUP groupType, bool BGMLoop,
                     float fadeInoutDuration, bool nextSchedule);
  void PlaySfx(Engine::AudioClipPtr clip, float volumeScale);
  void PlaySfxOneShot(Engine::AudioClipPtr clip, float volumeScale);
  void PlaySfxOneShotWithPitch(Engine::AudioClipPtr clip, float volumeScale, float pitch);
  void StopSfx(const Engine::AudioClipPtr& clip);
  void PlaySfxLoop(Engine::AudioClipPtr clip, float volumeScale);
  void StopSfxLoop();
  void StopEffectSounds(bool fadeout);
  void Pause(bool pause);

  // ---- locks and switches ----
  void Lock() { _playLock = true; }
  void Unlock() { _playLock = false; }
  bool IsLocked() const { return _playLock; }
  void LockBGMDuringLoading(bool enable) { _BGMLock = enable; }
  bool IsBGMLocked() const { return _BGMLock; }
  void InitMixer();
  void EnableBGM(bool enable);
  void EnableSFX(bool enable);
  void SfxEnable(bool onOff);
  bool GetSfxState() const { return _sfxOnOff; }

  // ---- for tests and diagnostics ----
  const std::vector<Engine::Ref<Engine::AudioSource>>& PooledChannels() const { return *audioSource_SFX; }
  const std::vector<Engine::Ref<Engine::AudioSource>>& KeptChannels() const { return *keepAds; }
  size_t PendingEffects() const { return _soundQueue->size(); }
  size_t PendingMusic() const { return _BGMQueue->size(); }
  size_t SpareRecords() const { return _cachedSoundData->size(); }
  int BGMId() const { return _BGMId; }
  int BGMSequence() const { return _bgmSequence; }
  bool IsChainBGM() const { return _chainBGM; }
  bool IsBGMRoutineRunning() const { return _PlayBGMCoroutine->IsRunning() || _PlayLoopBGMCoroutine->IsRunning(); }
  // The queue pass, also run each frame.
  void ProcessQueue();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  using Records = std::vector<SoundData*>;

  void _Request(int audioEventNum, AUDIO_GROUP group, AssetCacheType cacheType, float delayTime, float volumScale,
                bool force, bool BGMLoop, float fade, bool nextSchedule);
  static Engine::Task<> _PlayByGuid(Engine::Ref<SoundManager> self, std::string guid, AUDIO_GROUP group,
                                    AssetCacheType cacheType, float delayTime, float volume, bool force, bool BGMLoop,
                                    float fade, bool nextSchedule, int sequence);
  void _Enqueue(Engine::AudioClipPtr clip, AUDIO_GROUP group, float delayTime, float volume, bool force, bool BGMLoop,
                float fade, bool nextSchedule, int sequence);
  SoundData* _TakeRecord();
  void _ReturnRecord(SoundData* record);
  void _AddPooledChannel();
  Engine::AudioSource* _TakeFreeChannel();
  Engine::AudioSource* _GroupChannel(AUDIO_GROUP group) const;
  void _NewBGMSequence() { ++_bgmSequence; }
  void _Note(const Request& request);

  Engine::Routine _KeepRoutine();
  Engine::Routine _PlayBGMRoutine(Engine::AudioClipPtr clip, float volumeSacle, bool loop, float duration);
  Engine::Routine _PlayLoopBGMRoutine(Engine::AudioClipPtr clip, float volumeSacle, bool loop);

  RuntimeField<std::vector<Engine::Ref<Engine::AudioSource>>> audioSource_SFX;
  RuntimeField<std::vector<Engine::Ref<Engine::AudioSource>>> keepAds;
  bool _sfxOnOff = true;
  int _BGMId = 0;
  // Owns every record ever made; the queues and the spare list point into it.
  RuntimeField<std::vector<std::unique_ptr<SoundData>>> _records;
  RuntimeField<Records> _soundQueue;
  RuntimeField<Records> _BGMQueue;
  RuntimeField<Records> _cachedSoundData;
  RuntimeField<std::map<int, double>> _soundTimeHistory;
  bool _playLock = false;
  bool _BGMLock = false;
  RuntimeField<Engine::Coroutine> _PlayBGMCoroutine;
  RuntimeField<Engine::Coroutine> _PlayLoopBGMCoroutine;
  bool _chainBGM = false;
  // Newer music requests and acting stops take a new number; a loaded play
  // of an older number is dropped, so a slow load never plays after them.
  int _bgmSequence = 0;
};

}  // namespace Drovane
