#pragma once
#include <vector>

#include "engine/timeline/Director.h"

namespace VantrelPuzzle {

// What every command clip carries: whether it fires even when the evaluation
// passing its start already lies beyond its end (`must`, true unless
// authored otherwise), and the clip its times come from.
struct BaseClipData {
  bool must = true;
  const Engine::TimelineClip* clip = nullptr;
  // In place of the clip's own duration when 0 or more.
  double duration = -1.0;
  double start() const { return clip ? clip->start : 0.0; }
  double end() const { return start() + (duration >= 0.0 ? duration : clip ? clip->duration : 0.0); }
};

// Base of the command tracks ("animator", "animatorState", "hitSignal"):
// clips that are one-shot commands rather than blended animation.
class BaseCommandTrack {
 public:
  // One clip data per clip, in input order: the authored `must` (default
  // true) and the clip itself.
  static std::vector<BaseClipData> _CreateClipData(const Engine::TimelineTrack& track);
  static BaseClipData ClipData(const Engine::TimelineClip& clip);
};

// The tests every command mixer shares. t is the track's time now, p at the
// previous evaluation; s and e the clip's start and end.
class BaseCommandMixerBehaviour {
 public:
  // Fires once, on the evaluation that reaches the start: p < s <= t (a clip
  // at 0 fires on the first evaluation after 0), and `must` or t <= e. An
  // evaluation landing exactly on s fires it; the next (p = s) does not.
  static bool _CheckCommandExecutable(const BaseClipData& clipData, double curTime, double prevTime);
  // s <= t <= e.
  static bool _IsDuring(const BaseClipData& clipData, double curTime);
  // Inside now, outside (before or after) at the previous evaluation.
  static bool _IsFirstStepIn(const BaseClipData& clipData, double curTime, double prevTime);
};

}  // namespace VantrelPuzzle
