#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

// A sound channel as data. Playback advances in real (unscaled) time x |pitch|
// in the update phase; a non-looping clip stops by itself when its length has
// passed. isPlaying is true from Play (or from scheduling with PlayScheduled /
// PlayDelayed) until it stops, and also while one-shots sound. A source that
// is not active and enabled does not play (logged); disabling it stops it.
// Every request is recorded in requests().
class AudioSource : public Component {
 public:
  struct Request {
    enum class Kind { Play, PlayOneShot, PlayScheduled, PlayDelayed, Stop, Pause, UnPause, Refused };
    Kind kind;
    std::string clip;  // clip name, empty without one
    double value;      // volume scale, dsp time or delay
    int frame;
  };

  AudioSource() = default;
  AudioSource(const AudioSource& other);

  AudioClipPtr clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  AudioMixerGroupPtr outputAudioMixerGroup;
  float spatialBlend = 0.0f;
  int priority = 128;

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // clamped to -3..3

  void Play();
  void PlayDelayed(float delaySeconds);
  // Starts when the audio clock (Time::dspTime) reaches `dspTime`.
  void PlayScheduled(double dspTime);
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isScheduled() const { return state_ == State::Scheduled; }
  bool isPaused() const { return paused_; }
  // Position in the clip in seconds.
  float time() const { return time_; }
  void SetTime(float seconds);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  const std::vector<Request>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  // Every source's requests, in order (for tests that follow a whole scene).
  static const std::vector<std::pair<std::string, Request>>& AllRequests() { return all_; }
  static void ClearAllRequests() { all_.clear(); }

  void OnEnable() override;
  void OnDisable() override;
  ENGINE_COMPONENT(AudioSource)

 private:
  enum class State { Stopped, Scheduled, Delayed, Playing };
  struct OneShot {
    float remaining;
  };
  static void Tick(Component* c, float scaledDelta, float unscaledDelta);
  void Advance(float realDelta);
  bool CanPlay(Request::Kind kind, const AudioClipPtr& c, double value);
  void Record(Request::Kind kind, const AudioClipPtr& c, double value);
  void EnsureTicking();

  State state_ = State::Stopped;
  bool paused_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float time_ = 0.0f;
  double startAt_ = 0.0;   // dsp time of a scheduled start
  float delayLeft_ = 0.0f;  // real seconds of a delayed start
  std::vector<OneShot> oneShots_;
  std::vector<Request> requests_;
  bool registered_ = false;
  static inline std::vector<std::pair<std::string, Request>> all_;
};

}  // namespace Engine
