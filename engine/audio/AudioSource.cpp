/*
 * Simulates a playing sound as a small state machine plus a list of one-shot timers. The Play
 * methods pass through CanPlay, which logs the request, then set the state and register with
 * PlaybackDriver, whose Tick calls Advance to move time on. Pausing is a flag beside the state, so
 * UnPause resumes whatever was playing or waiting.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/PlaybackDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Engine {

namespace {
constexpr size_t MaxLog = 512;  // oldest half dropped past this, so a long run stays bounded

template <typename V>
void Bound(V& v) {
  // The 513th entry drops the oldest 256 and leaves 257, so the cost of shifting is paid once per
  // 256 pushes.
  if (v.size() > MaxLog) v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(MaxLog / 2));
}
}  // namespace

// Copies settings only: playback state, one-shots, request log and registered_ start fresh, so the
// copy is silent and registers itself when first played.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      outputAudioMixerGroup(other.outputAudioMixerGroup),
      spatialBlend(other.spatialBlend),
      priority(other.priority),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::SetVolume(float v) { volume_ = Mathf::Clamp01(v); }
void AudioSource::SetPitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }

void AudioSource::Record(Request::Kind kind, const AudioClipPtr& c, double value) {
  Request r{kind, c ? c->name : std::string(), value, Time::frameCount()};
  requests_.push_back(r);
  Bound(requests_);
  all_.emplace_back(gameObject() ? gameObject()->name() : std::string(), r);
  Bound(all_);
}

bool AudioSource::CanPlay(Request::Kind kind, const AudioClipPtr& c, double value) {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source", gameObject() ? gameObject()->name() : "");
    Record(Request::Kind::Refused, c, value);
    return false;
  }
  Record(kind, c, value);
  // A missing clip is still recorded under the requested kind, but the caller then leaves the
  // state as it was.
  return c != nullptr;
}

void AudioSource::EnsureTicking() { PlaybackDriver::Register(this, &AudioSource::Tick, &registered_); }

void AudioSource::Play() {
  if (!CanPlay(Request::Kind::Play, clip, 0.0)) return;
  state_ = State::Playing;
  paused_ = false;
  time_ = 0.0f;
  EnsureTicking();
}

void AudioSource::PlayDelayed(float delaySeconds) {
  if (!CanPlay(Request::Kind::PlayDelayed, clip, delaySeconds)) return;
  paused_ = false;
  time_ = 0.0f;
  delayLeft_ = Mathf::Max(0.0f, delaySeconds);
  state_ = delayLeft_ > 0.0f ? State::Delayed : State::Playing;
  EnsureTicking();
}

void AudioSource::PlayScheduled(double dspTime) {
  if (!CanPlay(Request::Kind::PlayScheduled, clip, dspTime)) return;
  paused_ = false;
  time_ = 0.0f;
  startAt_ = dspTime;
  state_ = dspTime > Time::dspTime() ? State::Scheduled : State::Playing;
  EnsureTicking();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay(Request::Kind::PlayOneShot, oneShot, volumeScale)) return;
  if (oneShot->length <= 0.0f) return;
  // paused_ is not touched here, unlike in Play: a one-shot added while paused waits too.
  oneShots_.push_back({oneShot->length});
  EnsureTicking();
}

void AudioSource::Stop() {
  Record(Request::Kind::Stop, clip, 0.0);
  state_ = State::Stopped;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Pause() {
  Record(Request::Kind::Pause, clip, 0.0);
  if (state_ != State::Stopped || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
  Record(Request::Kind::UnPause, clip, 0.0);
  paused_ = false;
}

bool AudioSource::isPlaying() const { return !paused_ && (state_ != State::Stopped || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  float len = clip ? clip->length : 0.0f;
  time_ = Mathf::Clamp(seconds, 0.0f, len);
}

void AudioSource::Tick(Component* c, float scaledDelta, float unscaledDelta) {
  (void)scaledDelta;
  static_cast<AudioSource*>(c)->Advance(unscaledDelta);
}

void AudioSource::Advance(float realDelta) {
  if (paused_) return;
  // The absolute value makes a negative pitch move time forward at the same speed; pitch 0 freezes
  // the clip and its one-shots.
  const float step = realDelta * std::fabs(pitch_);
  for (OneShot& o : oneShots_) o.remaining -= step;
  std::erase_if(oneShots_, [](const OneShot& o) { return o.remaining <= 0.0f; });
  switch (state_) {
    case State::Stopped:
      return;
    case State::Delayed:
      // Delays count real seconds without pitch, and the frame's overshoot is not carried into
      // time_.
      delayLeft_ -= realDelta;
      if (delayLeft_ > 0.0f) return;
      state_ = State::Playing;
      return;
    case State::Scheduled:
      if (Time::dspTime() < startAt_) return;
      state_ = State::Playing;
      return;
    case State::Playing:
      break;
  }
  const float len = clip ? clip->length : 0.0f;
  time_ += step;
  if (time_ < len) return;
  if (loop && len > 0.0f) {
    // Keeps the overshoot: with a 2 s clip, 2.3 wraps to 0.3. The len test above keeps fmod from
    // dividing by zero.
    time_ = std::fmod(time_, len);
  } else {
    state_ = State::Stopped;
    time_ = 0.0f;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Same reset as Stop, but without a recorded request.
  state_ = State::Stopped;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

}  // namespace Engine
