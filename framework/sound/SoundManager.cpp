/*
 * Plays music and effects on a set of audio channels. A numbered request passes _Request for cool
 * time, lock and clip choice, loads in _PlayByGuid, waits as a record in the effect or music
 * queue, and leaves through ProcessQueue to PlayAudioClip, which picks the channel. Direct clip
 * calls enter at that last step or at a channel method. A music sequence number, taken when the
 * request is made, lets a later request outdate one still loading or queued. Build must wire the
 * channels before Awake fills the pool.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/WaitForSecondHolder.h"
#include "framework/sound/SoundList.h"

namespace Drovane {
namespace {

constexpr int SpareRecordsAtStart = 10;
constexpr int PooledCopiesAtStart = 5;
constexpr float KeepInterval = 0.2f;
// In decibels: an amplitude factor of 10^(-80/20) = 0.0001, against a factor of 1 at the 0 dB used
// for the enabled state.
constexpr float MutedDb = -80.0f;

// Cool time and queue run on monotonic unscaled time, never the wall clock.
double Now() { return Engine::Time::realtimeAsDouble(); }

}  // namespace

// ---- creation ----

SoundManager* SoundManager::Build(Engine::Transform* parent, const std::string& soundListAddress) {
  // Holds back Awake until this function ends: the manager's Awake needs sfxPrefab, and the list's
  // Awake maps the rows loaded below. Being the first local, it is destroyed last.
  Engine::DeferAwake defer;
  Engine::GameObject* root = Engine::GameObject::Create("SoundManager");
  if (parent) root->transform()->SetParent(parent, false);
  auto channel = [root](const char* name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->playOnAwake = false;
    return source;
  };
  auto* manager = root->AddComponent<SoundManager>();
  manager->audioMixer = Engine::AudioMixer::Create("MainMixer");
  manager->audioMixer->ExposeParameter(BgmVolumeParam, 0.0f);
  manager->audioMixer->ExposeParameter(SfxVolumeParam, 0.0f);
  manager->audioSource_BGM = channel("BGM");
  manager->audioSource_BGM->loop = true;
  manager->audioSource_SFXLoop = channel("SFXLoop");
  manager->audioSource_SFX_UI = channel("SFX_UI");
  manager->audioSource_SFX_Env = channel("SFX_Env");
  manager->audioSource_SFX_Effect = channel("SFX_Effect");
  manager->audioSource_SFX_PuzzleBoard_UI = channel("SFX_PuzzleBoard_UI");
  manager->audioSource_SFX_PuzzleBoard_Effect = channel("SFX_PuzzleBoard_Effect");
  manager->sfxPrefab = channel("SFX");
  if (auto none = Engine::AssetCatalog::Find("noneSoundClip"); none && none->type == Engine::AssetType::Audio)
    manager->noneSoundClip = Engine::AudioClip::Create(none->name.empty() ? none->address : none->name, none->length);
  else
    manager->noneSoundClip = Engine::AudioClip::Create("noneSoundClip", 0.0f);
  Engine::GameObject* listObject = Engine::GameObject::Create("SoundList");
  listObject->transform()->SetParent(root->transform(), false);
  auto* list = listObject->AddComponent<SoundList>();
  SoundList::LoadRowsFromCatalog(soundListAddress, list->list);
  return manager;
}

void SoundManager::Awake() {
  StaticInstance<SoundManager>::Awake();
  // _records owns each record, while the spare list and both queues pass bare pointers around. The
  // unique_ptr keeps a record's address fixed when the vector grows.
  for (int i = 0; i < SpareRecordsAtStart; ++i) {
    _records->push_back(std::make_unique<SoundData>());
    _cachedSoundData->push_back(_records->back().get());
  }
  _soundQueue->reserve(SpareRecordsAtStart);
  _BGMQueue->reserve(SpareRecordsAtStart);
  if (Engine::AudioSource* prefab = sfxPrefab.Get()) {
    prefab->SetEnabled(_sfxOnOff);
    // The prefab channel itself serves as the first pooled channel, so the pool starts with 1 + 5
    // = 6 when every copy succeeds.
    audioSource_SFX->push_back(prefab);
    for (int i = 0; i < PooledCopiesAtStart; ++i) _AddPooledChannel();
  }
  StartCoroutine(_KeepRoutine());
}

void SoundManager::OnEnable() { InitMixer(); }

void SoundManager::Update() {
  ProcessQueue();
  // Slow motion lowers the pitch of battle effects.
  if (Engine::AudioSource* effect = audioSource_SFX_Effect.Get())
    effect->SetPitch(std::clamp(Engine::Time::timeScale(), 0.0f, 999.0f));
}

// ---- requests by number ----

void SoundManager::PlaySound(int audioEventNum, AssetCacheType cacheType, float delayTime, float volumScale,
                             bool force) {
  // Noted before any check, so the log also holds requests that are dropped later.
  _Note(Request{audioEventNum, cacheType, delayTime, volumScale, force});
  if (!SoundList::Instance.IsAssigned()) return;
  _Request(audioEventNum, SoundList::getClipGroup(audioEventNum), cacheType, delayTime, volumScale, force, true, 0.0f,
           false);
}

void SoundManager::PlaySound(int audioEventNum, AUDIO_GROUP group, AssetCacheType cacheType, float delayTime,
                             float volumScale, bool force) {
  _Note(Request{audioEventNum, cacheType, delayTime, volumScale, force});
  _Request(audioEventNum, group, cacheType, delayTime, volumScale, force, true, 0.0f, false);
}

void SoundManager::_Note(const Request& request) {
  // The older half goes in one step, so a full log is not shifted on each request: with a limit of
  // 100, the 101st request leaves 51.
  if (requests.size() >= RequestLogLimit) requests.erase(requests.begin(), requests.begin() + RequestLogLimit / 2);
  requests.push_back(request);
  if (onRequest) onRequest(request);
}

void SoundManager::PlayChainBGM(AUDIO_EVENT_BGM oneShot, AUDIO_EVENT_BGM loop, AssetCacheType cacheType) {
  // Set before the requests: the loop's routine waits while the flag is true, and _PlayBGMRoutine
  // clears it once the intro is under way.
  _chainBGM = true;
  _Request(static_cast<int>(oneShot), AUDIO_GROUP::BGM, cacheType, 0.0f, 1.0f, false, false, 0.0f, false);
  // Has to come second: the intro request empties the music queue and opens a new sequence, which
  // both parts then share. nextSchedule keeps this one from doing the same.
  _Request(static_cast<int>(loop), AUDIO_GROUP::BGM, cacheType, 0.0f, 1.0f, false, true, 0.0f, true);
}

void SoundManager::_Request(int audioEventNum, AUDIO_GROUP group, AssetCacheType cacheType, float delayTime,
                            float volumScale, bool force, bool BGMLoop, float fade, bool nextSchedule) {
  SoundList* list = SoundList::Instance.Get();
  if (!list) return;

  // Stored before the checks below: a request dropped there still starts a cool time.
  const double now = Now();
  auto& history = *_soundTimeHistory;
  if (auto it = history.find(audioEventNum); it != history.end()) {
    // A refused request does not move the stored time: with a cool time of 0.1 s, of requests at
    // 0, 0.06 and 0.12 s the first and third pass.
    if (static_cast<float>(now - it->second) < soundCoolTime) return;
    it->second = now;
  } else {
    history.emplace(audioEventNum, now);
  }

  // New music clears the queue and opens a new sequence, so that loads under way are discarded; a
  // scheduled follow-up does neither. Under the play lock an unforced effect is dropped, while
  // music goes on to wait in its queue.
  if (group == AUDIO_GROUP::BGM && !nextSchedule) {
    for (SoundData* r : *_BGMQueue) _ReturnRecord(r);
    _BGMQueue->clear();
    _NewBGMSequence();
  } else if (group != AUDIO_GROUP::BGM && _playLock && !force) {
    return;
  }

  const std::vector<SoundList::soundMapData>* clips = list->getClips(audioEventNum);
  if (!clips || clips->empty()) return;
  size_t index = 0;
  if (clips->size() >= 2) index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(clips->size())));
  const SoundList::soundMapData& entry = (*clips)[index];
  if (!entry.clip || !entry.clip->RuntimeKeyIsValid()) return;

  // Kept for StopBGM(int). In a chain the loop's request comes last, so its number stays.
  if (group == AUDIO_GROUP::BGM) _BGMId = audioEventNum;
  _PlayByGuid(Engine::Ref<SoundManager>(this), entry.clip->AssetGUID(), group, cacheType, delayTime,
              entry.volumeScale * volumScale, force, BGMLoop, fade, nextSchedule, _bgmSequence)
      .Forget();
}

// Goes around _Request: no cool time, no emptying of the music queue, no new sequence. An unforced
// effect under the play lock waits in the queue instead of being dropped.
void SoundManager::PlaySound(const Engine::AssetReference& clipRef, AUDIO_GROUP group, AssetCacheType cacheType,
                             float delayTime, float volumScale, bool force, bool BGMLoop, float fadeInOutDuration,
                             bool nextSchedule) {
  _PlayByGuid(Engine::Ref<SoundManager>(this), clipRef.AssetGUID(), group, cacheType, delayTime, volumScale, force,
              BGMLoop, fadeInOutDuration, nextSchedule, _bgmSequence)
      .Forget();
}

// Works from a Ref and values, because the coroutine can outlive both the caller and the manager.
// The raw pointer is fetched again after the load for the same reason.
Engine::Task<> SoundManager::_PlayByGuid(Engine::Ref<SoundManager> self, std::string guid, AUDIO_GROUP group,
                                         AssetCacheType cacheType, float delayTime, float volume, bool force,
                                         bool BGMLoop, float fade, bool nextSchedule, int sequence) {
  SoundManager* manager = self.Get();
  if (!manager) co_return;
  Engine::AssetReference reference(guid);
  Engine::Task<Engine::AudioClipPtr> load = manager->GetClip(&reference, cacheType);
  Engine::AudioClipPtr clip = co_await load;
  manager = self.Get();
  if (!manager) co_return;
  // A newer music request or stop came while this clip loaded.
  if (group == AUDIO_GROUP::BGM && sequence < manager->_bgmSequence) co_return;
  manager->_Enqueue(std::move(clip), group, delayTime, volume, force, BGMLoop, fade, nextSchedule, sequence);
}

// Null means the reference names no usable clip; noneSoundClip means a valid reference did not
// load.
Engine::Task<Engine::AudioClipPtr> SoundManager::GetClip(const Engine::AssetReference* clipRef,
                                                         AssetCacheType cacheType) {
  if (!clipRef || clipRef->AssetGUID().empty() || !clipRef->RuntimeKeyIsValid()) co_return nullptr;
  // Loaded by GUID so the cache type alone holds the clip and its release frees it.
  const std::string guid = clipRef->AssetGUID();
  // Copied to a local so that nothing after the co_await touches the manager, which may be
  // destroyed by then.
  const Engine::AudioClipPtr none = noneSoundClip;
  AddressablesManager* assets = AddressablesManager::Instance();
  if (!assets) co_return none;
  std::shared_ptr<Engine::AudioClip> clip;
  try {
    Engine::Task<std::shared_ptr<Engine::AudioClip>> load = assets->LoadAssetAsync<Engine::AudioClip>(guid, cacheType);
    clip = co_await load;
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("sound: clip ") + guid + " did not load: " + e.what());
  }
  if (!clip) co_return none;
  co_return clip;
}

// Loads the clips of all the event's rows in turn, then calls back once with the last result,
// which is null if that row has no clip. Without rows, or when the manager goes away midway, there
// is no callback.
void SoundManager::LoadClip(int audioEventNum, std::function<void(Engine::AudioClipPtr)> loadedCallback,
                            AssetCacheType cacheType) {
  SoundList* list = SoundList::Instance.Get();
  if (!list) return;
  const std::vector<SoundList::soundMapData>* clips = list->getClips(audioEventNum);
  if (!clips || clips->empty()) return;
  std::vector<std::string> guids;
  for (const auto& c : *clips) guids.push_back(c.clip ? c.clip->AssetGUID() : std::string());
  // Captures nothing: a lambda coroutine's captures live in the lambda object, which is gone once
  // LoadClip returns, while parameters are copied into the coroutine frame.
  auto run = [](Engine::Ref<SoundManager> self, std::vector<std::string> guids,
                std::function<void(Engine::AudioClipPtr)> done, AssetCacheType cacheType) -> Engine::Task<> {
    Engine::AudioClipPtr last;
    for (const std::string& guid : guids) {
      SoundManager* manager = self.Get();
      if (!manager) co_return;
      Engine::AssetReference reference(guid);
      Engine::Task<Engine::AudioClipPtr> load = manager->GetClip(&reference, cacheType);
      last = co_await load;
    }
    if (done) done(last);
  };
  run(Engine::Ref<SoundManager>(this), std::move(guids), std::move(loadedCallback), cacheType).Forget();
}

// ---- queue ----

SoundManager::SoundData* SoundManager::_TakeRecord() {
  auto& spare = *_cachedSoundData;
  if (!spare.empty()) {
    SoundData* r = spare.front();
    spare.erase(spare.begin());
    return r;
  }
  _records->push_back(std::make_unique<SoundData>());
  return _records->back().get();
}

void SoundManager::_ReturnRecord(SoundData* record) {
  record->audioClip.reset();
  auto& spare = *_cachedSoundData;
  // A record listed twice would be handed out for two queued sounds at once, the second
  // overwriting the first.
  if (std::find(spare.begin(), spare.end(), record) == spare.end()) spare.push_back(record);
}

void SoundManager::_Enqueue(Engine::AudioClipPtr clip, AUDIO_GROUP group, float delayTime, float volume, bool force,
                            bool BGMLoop, float fade, bool nextSchedule, int sequence) {
  SoundData* r = _TakeRecord();
  r->audioClip = std::move(clip);
  r->groupType = group;
  r->volumeScale = volume;
  r->force = force;
  // Unscaled time, so the delay runs on while the game's time scale is 0.
  r->playTime = Now() + static_cast<double>(delayTime);
  r->loopBGM = BGMLoop;
  r->fadeInOutDuration = fade;
  r->nextSchedule = nextSchedule;
  r->bgmSequence = sequence;
  (group == AUDIO_GROUP::BGM ? *_BGMQueue : *_soundQueue).push_back(r);
  // Run at once so that a sound without delay starts in this call rather than at the next Update.
  ProcessQueue();
}

void SoundManager::ProcessQueue() {
  const double now = Now();
  auto& effects = *_soundQueue;
  // i moves only when an entry stays, since erasing shifts the next entry into slot i. Waiting
  // entries do not hold up later ones that are due.
  for (size_t i = 0; i < effects.size();) {
    SoundData* r = effects[i];
    if ((!_playLock || r->force) && r->playTime <= now) {
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
      PlayAudioClip(r->audioClip, r->volumeScale, r->groupType, true, 0.0f, false);
      _ReturnRecord(r);
    } else {
      ++i;
    }
  }
  auto& music = *_BGMQueue;
  for (size_t i = 0; i < music.size();) {
    SoundData* r = music[i];
    // Outdated music is dropped even under the lock: at sequence 5 an entry stamped 4 goes, while
    // a chain's intro and loop both carry 5 and stay.
    if (r->bgmSequence < _bgmSequence) {
      music.erase(music.begin() + static_cast<std::ptrdiff_t>(i));
      _ReturnRecord(r);
    } else if ((!_playLock || r->force) && r->playTime <= now) {
      music.erase(music.begin() + static_cast<std::ptrdiff_t>(i));
      PlayAudioClip(r->audioClip, r->volumeScale, r->groupType, r->loopBGM, r->fadeInOutDuration, r->nextSchedule);
      _ReturnRecord(r);
    } else {
      ++i;
    }
  }
}

// ---- routing ----

Engine::AudioSource* SoundManager::_GroupChannel(AUDIO_GROUP group) const {
  switch (group) {
    case AUDIO_GROUP::SFX_UI: return audioSource_SFX_UI.Get();
    case AUDIO_GROUP::SFX_Env: return audioSource_SFX_Env.Get();
    case AUDIO_GROUP::SFX_Effect: return audioSource_SFX_Effect.Get();
    case AUDIO_GROUP::SFX_PuzzleBoard_UI: return audioSource_SFX_PuzzleBoard_UI.Get();
    case AUDIO_GROUP::SFX_PuzzleBoard_Effect: return audioSource_SFX_PuzzleBoard_Effect.Get();
    default: return nullptr;
  }
}

// Direct callers enter here too. The play lock is not checked at this point; only the pooled path
// looks at it, in _TakeFreeChannel.
void SoundManager::PlayAudioClip(Engine::AudioClipPtr clip, float volumeSacle, AUDIO_GROUP groupType, bool BGMLoop,
                                 float fadeInoutDuration, bool nextSchedule) {
  if (!clip) {
    Engine::Log::Warning("AudioClip이 null 입니다.");
    return;
  }
  switch (groupType) {
    case AUDIO_GROUP::BGM:
      PlayBGM(std::move(clip), volumeSacle, BGMLoop, fadeInoutDuration, nextSchedule);
      return;
    case AUDIO_GROUP::SFX_UI:
    case AUDIO_GROUP::SFX_Env:
    case AUDIO_GROUP::SFX_Effect:
    case AUDIO_GROUP::SFX_PuzzleBoard_UI:
    case AUDIO_GROUP::SFX_PuzzleBoard_Effect:
      if (Engine::AudioSource* channel = _GroupChannel(groupType)) channel->PlayOneShot(clip, volumeSacle);
      return;
    default:
      // Voice and unknown groups: a pooled channel at full volume.
      PlaySfx(std::move(clip), 1.0f);
      return;
  }
}

// ---- pooled channels ----

void SoundManager::_AddPooledChannel() {
  Engine::AudioSource* prefab = sfxPrefab.Get();
  if (!prefab) return;
  Engine::AudioSource* copy = Engine::Instantiate(prefab, transform());
  if (!copy) return;
  copy->gameObject()->SetActive(true);
  copy->SetEnabled(_sfxOnOff);
  audioSource_SFX->push_back(copy);
}

// Prefers an idle channel and otherwise grows the pool, which has no upper limit: with six busy, a
// seventh is made. The result may be disabled, so callers check that.
Engine::AudioSource* SoundManager::_TakeFreeChannel() {
  if (_playLock) return nullptr;
  for (const auto& channel : *audioSource_SFX) {
    Engine::AudioSource* s = channel.Get();
    if (s && !s->isPlaying()) return s;
  }
  const size_t before = audioSource_SFX->size();
  _AddPooledChannel();
  return audioSource_SFX->size() > before ? audioSource_SFX->back().Get() : nullptr;
}

void SoundManager::PlaySfx(Engine::AudioClipPtr clip, float volumeScale) {
  Engine::AudioSource* s = _TakeFreeChannel();
  if (!s || !s->enabled()) return;
  s->loop = false;
  // StopSfx searches by this field; PlaySfxOneShot leaves it as it was, so its sounds are not
  // found by their clip.
  s->clip = std::move(clip);
  s->SetVolume(volumeScale);
  s->Play();
}

void SoundManager::PlaySfxOneShot(Engine::AudioClipPtr clip, float volumeScale) {
  Engine::AudioSource* s = _TakeFreeChannel();
  if (!s || !s->enabled()) return;
  s->PlayOneShot(clip, volumeScale);
}

// Pitch belongs to the channel, not to one sound, so the channel leaves the pool until
// _KeepRoutine finds it idle and resets it. Otherwise the next effect there would inherit the
// pitch.
void SoundManager::PlaySfxOneShotWithPitch(Engine::AudioClipPtr clip, float volumeScale, float pitch) {
  Engine::AudioSource* s = _TakeFreeChannel();
  if (!s || !s->enabled()) return;
  auto& pool = *audioSource_SFX;
  pool.erase(std::remove_if(pool.begin(), pool.end(), [s](const auto& r) { return r.Get() == s; }), pool.end());
  keepAds->push_back(s);
  s->SetPitch(pitch);
  s->PlayOneShot(clip, volumeScale);
}

void SoundManager::StopSfx(const Engine::AudioClipPtr& clip) {
  for (const auto& channel : *audioSource_SFX) {
    Engine::AudioSource* s = channel.Get();
    if (s && s->clip == clip) s->Stop();
  }
}

void SoundManager::PlaySfxLoop(Engine::AudioClipPtr clip, float volumeScale) {
  Engine::AudioSource* s = audioSource_SFXLoop.Get();
  if (!s || !s->enabled()) return;
  s->loop = true;
  s->clip = std::move(clip);
  s->SetVolume(volumeScale);
  s->Play();
}

void SoundManager::StopSfxLoop() {
  if (Engine::AudioSource* s = audioSource_SFXLoop.Get()) {
    s->Stop();
    s->clip.reset();
  }
}

void SoundManager::StopEffectSounds(bool /*fadeout*/) {
  // Emptied first, or a delayed effect would still start after the stop.
  for (SoundData* r : *_soundQueue) _ReturnRecord(r);
  _soundQueue->clear();
  if (Engine::AudioSource* loop = audioSource_SFXLoop.Get()) loop->Stop();
  for (AUDIO_GROUP g : {AUDIO_GROUP::SFX_UI, AUDIO_GROUP::SFX_Env, AUDIO_GROUP::SFX_Effect,
                        AUDIO_GROUP::SFX_PuzzleBoard_UI, AUDIO_GROUP::SFX_PuzzleBoard_Effect}) {
    Engine::AudioSource* s = _GroupChannel(g);
    if (s && s->isPlaying()) s->Stop();
  }
}

void SoundManager::Pause(bool pause) {
  auto apply = [pause](Engine::AudioSource* s) {
    if (!s) return;
    if (pause) s->Pause();
    else s->UnPause();
  };
  // Covers the pooled, music and loop channels; the per-group channels are not touched, and the
  // queues keep running.
  for (const auto& channel : *audioSource_SFX) apply(channel.Get());
  apply(audioSource_BGM.Get());
  apply(audioSource_SFXLoop.Get());
}

Engine::Routine SoundManager::_KeepRoutine() {
  for (;;) {
    co_yield WaitForSecondHolder::WaitForSeconds(KeepInterval);
    auto& kept = *keepAds;
    // Backwards, so that erasing an entry does not skip one not yet looked at. A destroyed channel
    // is dropped, an idle one rejoins the pool.
    for (size_t i = kept.size(); i-- > 0;) {
      Engine::AudioSource* s = kept[i].Get();
      if (s && s->isPlaying()) continue;
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
      if (!s) continue;
      s->SetPitch(1.0f);
      audioSource_SFX->push_back(s);
    }
  }
}

// ---- music ----

void SoundManager::PlayBGM(Engine::AudioClipPtr clip, float volumeSacle, bool loop, float fadeOutDuration,
                           bool nextSchedule) {
  Engine::AudioSource* source = audioSource_BGM.Get();
  if (!source) return;
  // The same music plays on instead of starting over, unless a music coroutine is still active.
  if (source->isPlaying() && source->clip == clip && !IsBGMRoutineRunning()) return;
  // A chain's second half gets its own coroutine, so it can wait beside the intro's without
  // stopping it.
  if (nextSchedule) {
    if (_PlayLoopBGMCoroutine->IsRunning()) StopCoroutine(*_PlayLoopBGMCoroutine);
    *_PlayLoopBGMCoroutine = StartCoroutine(_PlayLoopBGMRoutine(std::move(clip), volumeSacle, loop));
    return;
  }
  if (loop) _chainBGM = false;
  if (_PlayBGMCoroutine->IsRunning()) StopCoroutine(*_PlayBGMCoroutine);
  *_PlayBGMCoroutine = StartCoroutine(_PlayBGMRoutine(std::move(clip), volumeSacle, loop, fadeOutDuration));
}

// Reproduced as the game has it: t is not reset between fade-out and fade-in,
// and the music settles at volume 1 whatever volume was asked for.
Engine::Routine SoundManager::_PlayBGMRoutine(Engine::AudioClipPtr clip, float volumeSacle, bool loop, float duration) {
  // A Ref, checked again after each wait, because the channel can be destroyed between frames.
  Engine::Ref<Engine::AudioSource> channel = audioSource_BGM;
  if (!channel) co_return;
  float S = channel->volume();
  float t = 0.0f;
  float D = duration;
  if (channel->isPlaying()) {
    // The fade-out time scales with the starting volume: D = 1 and S = 0.5 give 0.5 s. With D or S
    // at 0 the loop is skipped, which also avoids a division by zero.
    while (t < D * S) {
      t += Engine::Time::deltaTime();
      if (!channel) co_return;
      channel->SetVolume(std::clamp((D * S - t) / (D * S), 0.0f, 1.0f) * S);
      co_yield nullptr;
    }
  }
  if (!channel) co_return;
  // A null clip is how StopBGM asks for a fade-out and then silence.
  if (!clip) {
    channel->Stop();
    co_return;
  }
  // Set for the one-shot as well, because _PlayLoopBGMRoutine reads its length to time the loop.
  channel->clip = clip;
  channel->loop = loop;
  // Also turns the channel back on after BgmEnable(false).
  channel->SetEnabled(true);
  if (loop) channel->Play();
  else channel->PlayOneShot(clip, 1.0f);
  // No fade-in for a clip that did not start, but a waiting loop must still be let go.
  if (!channel->isPlaying()) {
    channel->SetVolume(1.0f);
    _chainBGM = false;
    co_return;
  }
  S = 0.0f;
  D = duration;
  while (t < D) {
    t += Engine::Time::deltaTime();
    if (!channel) co_return;
    channel->SetVolume(S + std::clamp(t / D, 0.0f, 1.0f) * (volumeSacle - S));
    co_yield nullptr;
  }
  if (!channel) co_return;
  channel->SetVolume(1.0f);
  _chainBGM = false;
}

// Waits frame by frame for the intro, then schedules the loop on the audio clock: at dspTime 12
// with an 8 s intro it starts at 20. The length has to be read before the clip is replaced.
Engine::Routine SoundManager::_PlayLoopBGMRoutine(Engine::AudioClipPtr clip, float volumeSacle, bool loop) {
  while (_chainBGM) co_yield nullptr;
  Engine::AudioSource* channel = audioSource_BGM.Get();
  if (!channel) co_return;
  const double length = channel->clip ? static_cast<double>(channel->clip->length) : 0.0;
  const double startAt = Engine::Time::dspTime() + length;
  channel->loop = loop;
  channel->SetEnabled(true);
  channel->clip = std::move(clip);
  channel->SetVolume(volumeSacle);
  channel->PlayScheduled(startAt);
}

// The new sequence discards music still loading or queued. The argument's type picks the overload:
// 1.0f is a fade time, 1 an event number, true a short fade.
void SoundManager::StopBGM(float fadeOutDuration) {
  _NewBGMSequence();
  PlayBGM(nullptr, 1.0f, true, fadeOutDuration, false);
}

void SoundManager::StopBGM(int bgmId) {
  if (bgmId != _BGMId) return;
  _NewBGMSequence();
  PlayBGM(nullptr, 1.0f, true, 1.0f, false);
}

void SoundManager::StopBGM(bool fadeout) {
  if (_BGMLock) return;
  // Stops by playing the BGM_EMPTY event once as forced music, so the request is subject to the
  // cool time and needs a row in the sound list.
  _Request(BGM_EMPTY, AUDIO_GROUP::BGM, AssetCacheType::Overall, 0.0f, 1.0f, true, false, fadeout ? 0.5f : 0.0f,
           false);
}

void SoundManager::BgmEnable(bool onOff) {
  Engine::AudioSource* s = audioSource_BGM.Get();
  if (!s) return;
  s->SetEnabled(onOff);
  if (onOff && s->clip) s->Play();
}

bool SoundManager::GetBgmState() const {
  const Engine::AudioSource* s = audioSource_BGM.Get();
  return s && s->enabled();
}

// ---- switches ----

void SoundManager::InitMixer() {
  // Without a stored key both default to on, and any stored value other than 1 counts as off. Each
  // call writes the setting back.
  EnableBGM(Engine::PlayerPrefs::GetInt(BgmOnOffKey, 1) == 1);
  EnableSFX(Engine::PlayerPrefs::GetInt(SfxOnOffKey, 1) == 1);
}

void SoundManager::EnableBGM(bool enable) {
  if (audioMixer) audioMixer->SetFloat(BgmVolumeParam, enable ? 0.0f : MutedDb);
  Engine::PlayerPrefs::SetInt(BgmOnOffKey, enable ? 1 : 0);
}

void SoundManager::EnableSFX(bool enable) {
  if (audioMixer) audioMixer->SetFloat(SfxVolumeParam, enable ? 0.0f : MutedDb);
  Engine::PlayerPrefs::SetInt(SfxOnOffKey, enable ? 1 : 0);
}

void SoundManager::SfxEnable(bool onOff) {
  // Remembered for channels that _AddPooledChannel creates later. Unlike EnableSFX, this switch
  // acts on the channels rather than the mixer and is not saved.
  _sfxOnOff = onOff;
  if (Engine::AudioSource* loop = audioSource_SFXLoop.Get()) loop->SetEnabled(onOff);
  for (const auto& channel : *audioSource_SFX) {
    if (Engine::AudioSource* s = channel.Get()) s->SetEnabled(onOff);
  }
}

}  // namespace Drovane
