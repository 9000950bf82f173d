#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/timeline/Director.h"
#include "engine/timeline/TrackKinds.h"

namespace VantrelPuzzle {

// What every command clip carries: whether it fires even when the evaluation
// passing its start already lies beyond its end (`must`), and the clip its
// start and end come from.
struct BaseClipData {
  bool must = true;
  const Engine::TimelineClip* clip = nullptr;
  double start() const { return clip ? clip->start : 0.0; }
  double end() const { return clip ? static_cast<double>(clip->start) + clip->duration : 0.0; }
};

// A command clip's behaviour at run time: a copy of its clip's template.
class BaseCommandBehaviour {
 public:
  BaseClipData clipData;
};

// A command clip as authored. `clipData` is there when the clip was authored
// with a `must`; otherwise the track makes it.
class BaseCommandClip {
 public:
  virtual ~BaseCommandClip() = default;
  std::optional<BaseClipData> clipData;

 protected:
  // The authored `must` of `clip`, when it has one.
  void _ReadClipData(const Engine::TimelineClip& clip);
};

// Base of the command tracks ("animator", "animatorState", "hitSignal"):
// clips that are one-shot commands rather than blended animation.
class BaseCommandTrack {
 public:
  // `assets[i]` is the command clip of `track.clips[i]` (null for a clip that
  // is none). A clip without data gets one (`must` true); an authored one
  // keeps its `must`. Either way its `clip` is set to the track's clip.
  static void _CreateClipData(const Engine::TimelineTrack& track, std::span<BaseCommandClip* const> assets);

 protected:
  // The family's mixer with one input per clip: the clip data made first,
  // then each clip instantiated into its behaviour.
  template <class Clip, class Mixer>
  static std::shared_ptr<Engine::TimelineMixer> _CreateTrackMixer(const Engine::TimelineTrack& track) {
    std::vector<Clip> clips;
    clips.reserve(track.clips.size());
    for (const Engine::TimelineClip& clip : track.clips) clips.push_back(Clip::FromTimelineClip(clip));
    std::vector<BaseCommandClip*> assets;
    assets.reserve(clips.size());
    for (Clip& clip : clips) assets.push_back(&clip);
    _CreateClipData(track, assets);
    auto mixer = std::make_shared<Mixer>();
    mixer->inputs.reserve(clips.size());
    for (Clip& clip : clips) mixer->inputs.push_back(clip.CreatePlayable());
    return mixer;
  }
};

// The tests every command mixer shares. t is the track's time now, p at the
// previous evaluation; s and e the clip's start and end. The clips' input
// weights play no part: a command acts at full effect or not at all.
class BaseCommandMixerBehaviour : public Engine::TimelineMixer {
 public:
  // Fires once, on the evaluation that carries the time past the start:
  // p < s (or p and s both 0) and t > s, and `must` or t <= e. An evaluation
  // landing exactly on s does not fire, nor does the next (p = s).
  static bool _CheckCommandExecutable(const BaseClipData& clipData, double curTime, double prevTime);
  // s <= t <= e.
  static bool _IsDuring(const BaseClipData& clipData, double curTime);
  // Inside now, outside (before or after) at the previous evaluation.
  static bool _IsFirstStepIn(const BaseClipData& clipData, double curTime, double prevTime);
};

}  // namespace VantrelPuzzle
