#pragma once
#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class PlayableDirector;
struct TimelineClip;
struct TimelineTrack;

// A registered track's mixer: made once per track when a director builds its
// graph and kept with that graph (until Stop, the end or the next build), so
// what it keeps between evaluations belongs to that director alone.
class TimelineMixer {
 public:
  virtual ~TimelineMixer() = default;
  // Each evaluation of a playing director, with the time before and after it.
  virtual void ProcessFrame(PlayableDirector& director, const TimelineTrack& track, GameObject* bound, double previous,
                            double time) = 0;
};

// A track kind that a higher library brings: the loader reads a track whose
// "type" names a registered kind, keeping the clips' other numbers and texts
// for it. Register before loading timelines of the kind.
struct TimelineTrackKind {
  // Plays as a control track: each clip's source object is active inside it.
  bool control = false;
  // Once per clip when a director builds its graph (Play, RebuildGraph).
  std::function<void(PlayableDirector& director, const TimelineTrack& track, const TimelineClip& clip)> createPlayable;
  // Each evaluation of a playing director, with the time before and after it
  // (both 0 on the first evaluation of a play from the start).
  std::function<void(PlayableDirector& director, const TimelineTrack& track, GameObject* bound, double previous,
                     double time)>
      evaluate;
  // Once per track when a director builds its graph, after its clips'
  // createPlayable; a track with a mixer is evaluated by it, not by `evaluate`.
  std::function<std::shared_ptr<TimelineMixer>(PlayableDirector& director, const TimelineTrack& track)> createMixer;
  // The duration of a clip authored without one.
  float defaultClipDuration = 0.0f;
};

class TimelineTrackKinds {
 public:
  // A later registration of the same name replaces the earlier one.
  static void Register(std::string name, TimelineTrackKind kind);
  static const TimelineTrackKind* Find(std::string_view name);
};

// Typed marker params a higher library brings: a marker's "param" object
// {"type": "<name>", ...fields} is read by the reader registered under that
// name (which may throw Engine::Error naming a bad field); the marker keeps
// what it returns. Register before loading timelines that use the type.
class TimelineMarkerParams {
 public:
  using Reader = std::function<std::any(const nlohmann::json& param)>;
  // A later registration of the same name replaces the earlier one.
  static void Register(std::string type, Reader reader);
  static const Reader* Find(std::string_view type);
};

}  // namespace Engine
