#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Signal.h"

namespace Engine {

class GameObject;
class PlayableDirector;
class TimelineMixer;

// A timeline as our own asset data (assets/timeline/<name>.timeline.json):
//   {"duration": 3.0, "tracks": [
//     {"type": "animation", "name": "Hero", "muted": false,
//      "clips": [{"start": 0.0, "duration": 1.5, "clip": "appearance"}]},
//     {"type": "signal", "name": "Events",
//      "markers": [{"time": 2.0, "signal": "OnRoar"}]},
//     {"type": "group", "name": "Front_Cam", "children": [
//       {"type": "virtualCamera", "name": "Front",
//        "clips": [{"start": 0.0, "duration": 3.0, "clip": "FrontCam"}]}]},
//     {"type": "activation", "name": "Cage",
//      "clips": [{"start": 0.5, "duration": 2.0}]}]}
// An animation clip plays its animator state when the time enters it; a
// marker fires when the time passes it; an activation track keeps its bound
// object active inside its clips and inactive outside them; a virtual-camera
// clip names an object under the director's object whose VirtualCamera becomes
// the bound CameraBrain's live camera when the time enters the clip. Groups
// only hold tracks: a muted group silences every track below it. Mutes are
// read when the playback graph is built (Play, RebuildGraph).
//   {"type": "control", "name": "Fx",
//    "clips": [{"start": 0.0, "duration": 1.0, "source": "FxRef"}]}
// A control clip's `source` names an entry of the director's exposed-reference
// table; that object is active inside the clip and inactive outside it.
// A "type" naming a registered kind (TrackKinds.h) keeps the clips' other
// numbers (booleans as 0 and 1) and texts for that kind. A marker's "param"
// (a number or a text) is kept as double or std::string, a typed object
// {"type": name, ...} as its registered reader makes it (TrackKinds.h);
// markers added by code carry any type.
// Registered kinds see each evaluation with the time before and after it,
// through a mixer of their own per director when they make one;
// TimelineTrack::InputWeights gives their clips' input weights (1 inside, 0
// outside, linear ease-in and ease-out, overlaps cross-fading).
struct TimelineClip {
  float start = 0.0f;
  float duration = 0.0f;
  std::string clip;                                    // the state (animation) or the camera object (virtualCamera)
  std::string source;                                  // control clips: the exposed reference of the controlled object
  std::map<std::string, double, std::less<>> numbers;  // registered kinds
  std::map<std::string, std::string, std::less<>> texts;  // registered kinds
  double Number(std::string_view key, double fallback = 0.0) const {
    auto it = numbers.find(key);
    return it == numbers.end() ? fallback : it->second;
  }
};

struct TimelineMarker {
  float time = 0.0f;
  std::string signal;
  std::any param;
};

// Components on a marker's target that take every marker with its parameter,
// beside the SignalReceivers that answer by name.
class INotificationReceiver {
 public:
  virtual void OnNotify(PlayableDirector* origin, const TimelineMarker& marker) = 0;

 protected:
  ~INotificationReceiver() = default;
};

struct TimelineTrack {
  enum class Type { Animation, Signal, Group, Activation, VirtualCamera, Control, Custom };
  Type type = Type::Signal;
  std::string name;
  std::string kind;  // Custom: the registered kind's name
  bool muted = false;
  std::vector<TimelineClip> clips;      // animation, activation and virtual-camera tracks
  std::vector<TimelineMarker> markers;  // signal tracks, sorted by time
  std::vector<TimelineTrack> children;  // group tracks

  // The input weight of each clip at `time` (a mixer's view of its inputs):
  // 1 inside a clip, 0 outside; a clip's "easeIn" and "easeOut" seconds ramp
  // it linearly from and to 0 at its ends; where two clips overlap, the later
  // rises linearly from 0 to 1 across the overlap while the earlier falls.
  // `out` is resized to the clip count (no allocation once large enough).
  void InputWeights(double time, std::vector<float>& out) const;
};

struct TimelineAsset {
  std::string name;
  float duration = 0.0f;
  // The root tracks, groups among them.
  std::vector<TimelineTrack> tracks;

  // Every track that plays (all but groups), depth first in authored order.
  std::vector<const TimelineTrack*> GetOutputTracks() const;
  // The root track of that name, or null.
  TimelineTrack* FindRootTrack(std::string_view trackName);

  // Throws Engine::Error naming the field on a malformed document.
  static std::shared_ptr<const TimelineAsset> FromJson(const nlohmann::json& doc, std::string name = {});
  // Reads <assets root>/timeline/<name>.timeline.json; throws Engine::Error naming the file.
  static std::shared_ptr<const TimelineAsset> Load(const std::string& name);
};

using TimelineAssetPtr = std::shared_ptr<const TimelineAsset>;

// The methods a bound object answers signals with, by name.
class SignalReceiver : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, SignalReceiver)
  ENGINE_COMPONENT(SignalReceiver)

  // One reaction per signal name; a later one replaces it.
  void On(const std::string& signal, std::function<void()> reaction) { reactions_[signal] = std::move(reaction); }
  // A reaction that takes the marker's param (a text or a number as loaded).
  void OnParam(const std::string& signal, std::function<void(const std::any& param)> reaction) {
    paramReactions_[signal] = std::move(reaction);
  }
  // False when this receiver has no reaction of that name.
  bool Receive(std::string_view signal);
  bool Receive(std::string_view signal, const std::any& param);

 private:
  std::map<std::string, std::function<void()>, std::less<>> reactions_;
  std::map<std::string, std::function<void(const std::any&)>, std::less<>> paramReactions_;
};

// Plays a timeline on scaled (or unscaled) time, with tracks bound to objects
// by track name; `stopped` is raised at the end and on Stop.
class PlayableDirector : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, PlayableDirector)
  ENGINE_COMPONENT(PlayableDirector)

  enum class PlayState { Paused, Playing };

  TimelineAssetPtr playableAsset;
  float speed = 1.0f;
  bool unscaledTime = false;
  Signal<PlayableDirector*> stopped;

  void SetGenericBinding(const std::string& trackName, GameObject* target);
  GameObject* GetGenericBinding(const std::string& trackName) const;
  void ClearGenericBinding(const std::string& trackName) { bindings_.erase(trackName); }

  // From the start (or the time set before it), on the next frame's update.
  void Play();
  // Reads the tracks' mutes again; a muted group silences its children.
  void RebuildGraph();
  // This director's own mute of a root track, over the asset's (which other
  // directors share); read by the next Play or RebuildGraph. False for an
  // index or name the timeline does not have.
  bool SetTrackMuted(size_t rootIndex, bool muted);
  bool SetTrackMuted(std::string_view rootName, bool muted);
  bool IsTrackMuted(size_t rootIndex) const;
  // The tracks the current graph plays (none before Play or RebuildGraph).
  const std::vector<const TimelineTrack*>& GraphTracks() const { return graph_; }
  // The mixer the graph made for its track at `graphIndex`, or null.
  TimelineMixer* GetMixer(size_t graphIndex) const {
    return graphIndex < mixers_.size() ? mixers_[graphIndex].get() : nullptr;
  }
  // The playback graph lives from Play or RebuildGraph until Stop; its one
  // root node's speed multiplies the director's speed.
  bool HasGraph() const { return graphBuilt_; }
  int GetRootCount() const { return graphBuilt_ ? 1 : 0; }
  // -1 without a graph.
  double GetRootSpeed() const { return graphBuilt_ ? rootSpeed_ : -1.0; }
  void SetRootSpeed(double speed) {
    if (graphBuilt_) rootSpeed_ = speed;
  }
  // The exposed-reference table control clips resolve their sources through.
  void SetReferenceValue(const std::string& id, GameObject* value);
  GameObject* GetReferenceValue(const std::string& id) const;
  void ClearReferenceValue(const std::string& id) { exposed_.erase(id); }
  // Adds a marker to the root signal track of that name (made when missing);
  // the asset is copied first, as it may be shared. The graph is rebuilt.
  void AddMarker(const std::string& trackName, TimelineMarker marker);
  void Pause() { state_ = PlayState::Paused; }
  void Resume() {
    if (playableAsset) state_ = PlayState::Playing;
  }
  // Back to 0; raises `stopped` when it was playing. The graph goes.
  void Stop();
  // Moves the time without firing what lies between.
  void SetTime(float time);
  float time() const { return time_; }
  float duration() const { return playableAsset ? playableAsset->duration : 0.0f; }
  PlayState state() const { return state_; }

  // Advances by `deltaTime` (the frame update passes the engine's delta).
  void Evaluate(float deltaTime);

 protected:
  void Update() override;

 private:
  void _Fire(float from, float to, bool includeFrom);
  void _ApplyActivation();

  std::map<std::string, Ref<GameObject>> bindings_;
  std::map<std::string, Ref<GameObject>> exposed_;
  std::map<size_t, bool> rootMutes_;  // root track index -> muted, this director's own
  bool graphBuilt_ = false;
  double rootSpeed_ = 1.0;
  std::vector<const TimelineTrack*> graph_;
  std::vector<std::shared_ptr<TimelineMixer>> mixers_;  // per graph track, null where the kind has none
  TimelineAssetPtr graphAsset_;                         // the asset graph_ points into
  PlayState state_ = PlayState::Paused;
  float time_ = 0.0f;
  bool fresh_ = false;  // the first step also fires what sits at the start time
};

}  // namespace Engine
