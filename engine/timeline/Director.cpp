/*
 * Reads timelines from JSON and plays them on a director. The reader turns a document into a tree
 * of tracks and throws an Error naming the place of the first fault it meets. Play flattens that
 * tree into a list of output tracks, and each Evaluate advances the time, fires what the step
 * crossed, then switches objects on or off for the new time. Signals and registered track kinds
 * run foreign code in the middle of a step, so the director compares its state and asset again
 * after such calls and holds shared pointers to what it is walking.
 */
#include "engine/timeline/Director.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/CameraBrain.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/timeline/TrackKinds.h"

namespace Engine {

namespace {

// A missing key gives the fallback, but a key that is present must be a finite number of at least
// 0; -1 throws and is not clamped.
float Number(const nlohmann::json& j, const char* key, const std::string& where, float fallback = 0.0f) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw Error(where + ": " + key + " is not a number");
  const float v = it->get<float>();
  if (!std::isfinite(v) || v < 0.0f) throw Error(where + ": " + key + " must be a finite number of at least 0");
  return v;
}

std::string Text(const nlohmann::json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) throw Error(where + ": " + key + " must be a text");
  return it->get<std::string>();
}

// Reads one track and, for a group, its children by recursion. `at` grows with the depth, so an
// error reads like "timeline intro: track 2: child 0: ...".
TimelineTrack ReadTrack(const nlohmann::json& t, const std::string& at, int depth) {
  if (!t.is_object()) throw Error(at + ": not an object");
  TimelineTrack track;
  const std::string type = Text(t, "type", at);
  if (type == "animation")
    track.type = TimelineTrack::Type::Animation;
  else if (type == "signal")
    track.type = TimelineTrack::Type::Signal;
  else if (type == "group")
    track.type = TimelineTrack::Type::Group;
  else if (type == "activation")
    track.type = TimelineTrack::Type::Activation;
  else if (type == "virtualCamera")
    track.type = TimelineTrack::Type::VirtualCamera;
  else if (type == "control")
    track.type = TimelineTrack::Type::Control;
  else if (TimelineTrackKinds::Find(type)) {
    // Registered kinds are looked up after the built-in names, so a built-in name wins. The kind
    // is kept by name and looked up again whenever it is needed.
    track.type = TimelineTrack::Type::Custom;
    track.kind = type;
  } else
    throw Error(at + ": unknown track type " + type);
  track.name = Text(t, "name", at);
  if (auto m = t.find("muted"); m != t.end()) {
    if (!m->is_boolean()) throw Error(at + ": muted is not true or false");
    track.muted = m->get<bool>();
  }
  switch (track.type) {
    case TimelineTrack::Type::Group: {
      // Deep nesting is a broken file, not a design.
      if (depth >= 8) throw Error(at + ": groups nested deeper than 8");
      const auto children = t.value("children", nlohmann::json::array());
      if (!children.is_array()) throw Error(at + ": children is not a list");
      for (size_t i = 0; i < children.size(); ++i)
        track.children.push_back(ReadTrack(children[i], at + ": child " + std::to_string(i), depth + 1));
      break;
    }
    case TimelineTrack::Type::Signal:
      for (const auto& m : t.value("markers", nlohmann::json::array())) {
        if (!m.is_object()) throw Error(at + ": a marker is not an object");
        TimelineMarker marker{Number(m, "time", at), Text(m, "signal", at), {}};
        if (auto param = m.find("param"); param != m.end()) {
          if (param->is_number())
            marker.param = param->get<double>();
          else if (param->is_string())
            marker.param = param->get<std::string>();
          else if (param->is_object()) {
            // A typed object is turned into a value by the reader registered for its type; a type
            // without a reader, or with an empty one, is refused while loading, before any marker
            // fires.
            const std::string type = Text(*param, "type", at + ": a marker's param");
            const TimelineMarkerParams::Reader* reader = TimelineMarkerParams::Find(type);
            if (!reader || !*reader) throw Error(at + ": unknown marker param type " + type);
            marker.param = (*reader)(*param);
          } else
            throw Error(at + ": a marker's param must be a number, a text or a typed object");
        }
        track.markers.push_back(std::move(marker));
      }
      // Stable insertion sort: a few markers, and no temporary buffer.
      for (size_t k = 1; k < track.markers.size(); ++k)
        for (size_t j = k; j > 0 && track.markers[j].time < track.markers[j - 1].time; --j)
          std::swap(track.markers[j], track.markers[j - 1]);
      break;
    default:
      for (const auto& c : t.value("clips", nlohmann::json::array())) {
        if (!c.is_object()) throw Error(at + ": a clip is not an object");
        // Activation, control and registered clips need no name.
        const bool named =
            track.type == TimelineTrack::Type::Animation || track.type == TimelineTrack::Type::VirtualCamera;
        // A registered kind may supply the duration of a clip that gives none; for the other types
        // it is then 0.
        const TimelineTrackKind* custom =
            track.type == TimelineTrack::Type::Custom ? TimelineTrackKinds::Find(track.kind) : nullptr;
        TimelineClip clip{Number(c, "start", at),
                          Number(c, "duration", at, custom ? custom->defaultClipDuration : 0.0f),
                          named ? Text(c, "clip", at) : c.value("clip", std::string()),
                          {},
                          {},
                          {}};
        if (track.type == TimelineTrack::Type::Control || track.type == TimelineTrack::Type::Custom)
          clip.source = c.value("source", std::string());
        if (track.type == TimelineTrack::Type::Custom) {
          // The remaining fields go to the clip by value type, for the track kind to interpret:
          // {"easeIn": 0.5, "loop": true} gives the numbers easeIn 0.5 and loop 1.0. Lists,
          // objects and null throw.
          for (const auto& [key, value] : c.items()) {
            if (key == "start" || key == "duration" || key == "clip" || key == "source") continue;
            if (value.is_boolean())
              clip.numbers[key] = value.get<bool>() ? 1.0 : 0.0;
            else if (value.is_number())
              clip.numbers[key] = value.get<double>();
            else if (value.is_string())
              clip.texts[key] = value.get<std::string>();
            else
              throw Error(at + ": clip field " + key + " must be a number, true or false, or a text");
          }
        }
        track.clips.push_back(std::move(clip));
      }
      break;
  }
  return track;
}

// Appends the tracks that produce output, depth first in list order; a group adds its children but
// never itself. With skipMuted a muted group hides its whole subtree. The pointers refer into the
// given tracks, so they hold only while the owning asset lives and its lists stay unchanged.
void CollectOutputs(const std::vector<TimelineTrack>& tracks, std::vector<const TimelineTrack*>& out, bool skipMuted) {
  for (const TimelineTrack& track : tracks) {
    if (skipMuted && track.muted) continue;
    if (track.type == TimelineTrack::Type::Group)
      CollectOutputs(track.children, out, skipMuted);
    else
      out.push_back(&track);
  }
}

// Depth first below `go`, the object itself first.
GameObject* FindInHierarchy(GameObject* go, const std::string& name) {
  if (go->name() == name) return go;
  for (GameObject* child : go->children())
    if (GameObject* found = FindInHierarchy(child, name)) return found;
  return nullptr;
}

}  // namespace

std::shared_ptr<const TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& doc, std::string name) {
  if (!doc.is_object()) throw Error("timeline " + name + ": not an object");
  auto asset = std::make_shared<TimelineAsset>();
  asset->name = std::move(name);
  const std::string where = "timeline " + asset->name;
  asset->duration = Number(doc, "duration", where);
  auto tracks = doc.find("tracks");
  if (tracks != doc.end()) {
    if (!tracks->is_array()) throw Error(where + ": tracks is not a list");
    for (size_t i = 0; i < tracks->size(); ++i)
      asset->tracks.push_back(ReadTrack((*tracks)[i], where + ": track " + std::to_string(i), 0));
  }
  return asset;
}

// Fills one weight per clip, in clip order. The first pass gives each clip its own eased weight, 0
// outside its span; the second crossfades each overlapping pair.
void TimelineTrack::InputWeights(double time, std::vector<float>& out) const {
  out.assign(clips.size(), 0.0f);
  for (size_t i = 0; i < clips.size(); ++i) {
    const TimelineClip& c = clips[i];
    const double s = c.start, e = static_cast<double>(c.start) + c.duration;
    if (time < s || time > e) continue;
    double w = 1.0;
    const double easeIn = c.Number("easeIn"), easeOut = c.Number("easeOut");
    // For a clip from 2 to 6 with an easeIn of 1, time 2.5 gives 0.5. Taking the minimum lets the
    // lower ramp win where both eases meet in a short clip.
    if (easeIn > 0.0 && time < s + easeIn) w = std::min(w, (time - s) / easeIn);
    if (easeOut > 0.0 && time > e - easeOut) w = std::min(w, (e - time) / easeOut);
    out[i] = static_cast<float>(std::clamp(w, 0.0, 1.0));
  }
  // Overlaps: the later clip (by start) fades in across the shared span.
  for (size_t i = 0; i < clips.size(); ++i) {
    for (size_t j = 0; j < clips.size(); ++j) {
      if (i == j) continue;
      const TimelineClip& early = clips[i];
      const TimelineClip& late = clips[j];
      // Each pair is handled in one order only, or it would be faded twice. With equal starts the
      // clip listed first counts as the early one.
      if (late.start < early.start || (late.start == early.start && j < i)) continue;
      const double from = late.start;
      const double to =
          std::min(static_cast<double>(early.start) + early.duration, static_cast<double>(late.start) + late.duration);
      // An empty overlap is skipped, which also keeps the division below from dividing by zero.
      if (to <= from || time < from || time > to) continue;
      // For clips 0 to 4 and 3 to 6 the shared span is 3 to 4: at 3.25 the later clip gets 0.25
      // and the earlier 0.75. The factors are multiplied in, so eases and further overlaps add
      // their effect.
      const double f = (time - from) / (to - from);
      out[j] = static_cast<float>(out[j] * f);
      out[i] = static_cast<float>(out[i] * (1.0 - f));
    }
  }
}

std::vector<const TimelineTrack*> TimelineAsset::GetOutputTracks() const {
  std::vector<const TimelineTrack*> out;
  CollectOutputs(tracks, out, false);
  return out;
}

// Searches the top level only; a track of that name inside a group is not found. With duplicate
// names the first one wins.
TimelineTrack* TimelineAsset::FindRootTrack(std::string_view trackName) {
  for (TimelineTrack& track : tracks)
    if (track.name == trackName) return &track;
  return nullptr;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const std::string& name) {
  const std::string path = AssetCatalog::Root() + "/timeline/" + name + ".timeline.json";
  std::ifstream in(path);
  if (!in) throw Error("timeline " + name + ": cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  // Parses without exceptions, so the error below can name the timeline and its path.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) throw Error("timeline " + name + ": " + path + " is not JSON");
  return FromJson(doc, name);
}

bool SignalReceiver::Receive(std::string_view signal) {
  auto it = reactions_.find(signal);
  // A reaction that is registered but empty counts as no answer.
  if (it == reactions_.end() || !it->second) return false;
  auto reaction = it->second;  // a reaction may replace itself
  reaction();
  return true;
}

// Prefers the reaction that takes a parameter and falls back to the plain one, so at most one of
// the two runs for a signal.
bool SignalReceiver::Receive(std::string_view signal, const std::any& param) {
  auto it = paramReactions_.find(signal);
  if (it == paramReactions_.end() || !it->second) return Receive(signal);
  auto reaction = it->second;
  reaction(param);
  return true;
}

// Bindings go by track name, nested tracks included, so tracks that share a name share a target.
void PlayableDirector::SetGenericBinding(const std::string& trackName, GameObject* target) {
  bindings_[trackName] = target;
}

GameObject* PlayableDirector::GetGenericBinding(const std::string& trackName) const {
  auto it = bindings_.find(trackName);
  return it == bindings_.end() ? nullptr : it->second.Get();
}

void PlayableDirector::Play() {
  if (!playableAsset) {
    Log::Warning("director " + name() + ": no timeline to play");
    return;
  }
  // At or past the end playback starts over; anywhere else it goes on from the current time.
  if (time_ >= playableAsset->duration) time_ = 0.0f;
  RebuildGraph();
  state_ = PlayState::Playing;
  // Makes the first step include its starting time; without it a marker at 0 would never fire.
  fresh_ = true;
}

// Rebuilds the list of output tracks, then lets registered kinds create their playables and
// mixers. Root tracks obey this director's own mutes, nested ones the flags in the asset. The list
// holds raw pointers into the asset, so it must be rebuilt whenever the asset is replaced.
void PlayableDirector::RebuildGraph() {
  graph_.clear();
  mixers_.clear();
  // Records which asset the list belongs to; Evaluate compares this with playableAsset to notice a
  // swap.
  graphAsset_ = playableAsset;
  graphBuilt_ = playableAsset != nullptr;
  rootSpeed_ = 1.0;
  if (!playableAsset) return;
  for (size_t i = 0; i < playableAsset->tracks.size(); ++i) {
    const TimelineTrack& track = playableAsset->tracks[i];
    if (IsTrackMuted(i)) continue;
    if (track.type == TimelineTrack::Type::Group)
      CollectOutputs(track.children, graph_, true);
    else
      graph_.push_back(&track);
  }
  // A callback may replace playableAsset. This copy keeps the tracks being walked alive and serves
  // to detect the swap.
  TimelineAssetPtr building = playableAsset;
  for (const TimelineTrack* track : graph_) {
    if (track->type != TimelineTrack::Type::Custom) continue;
    const TimelineTrackKind* kind = TimelineTrackKinds::Find(track->kind);
    if (!kind || !kind->createPlayable) continue;
    for (const TimelineClip& clip : track->clips) {
      kind->createPlayable(*this, *track, clip);
      if (playableAsset != building) return;  // swapped while building: the next step rebuilds
    }
  }
  // Left empty when no track has a mixer: the per-frame walk copies it.
  for (size_t i = 0; i < graph_.size(); ++i) {
    const TimelineTrack* track = graph_[i];
    if (track->type != TimelineTrack::Type::Custom) continue;
    const TimelineTrackKind* kind = TimelineTrackKinds::Find(track->kind);
    if (!kind || !kind->createMixer) continue;
    // Slots match those of graph_, and tracks without a mixer keep a null one. Later passes resize
    // to the same length, which changes nothing.
    mixers_.resize(graph_.size());
    mixers_[i] = kind->createMixer(*this, *track);
    if (playableAsset != building) return;
  }
}

// The mute is kept on the director under the root track's index, and the asset stays untouched. It
// takes effect at the next RebuildGraph; a list already built goes on as it was.
bool PlayableDirector::SetTrackMuted(size_t rootIndex, bool muted) {
  if (!playableAsset || rootIndex >= playableAsset->tracks.size()) return false;
  rootMutes_[rootIndex] = muted;
  return true;
}

bool PlayableDirector::SetTrackMuted(std::string_view rootName, bool muted) {
  if (!playableAsset) return false;
  for (size_t i = 0; i < playableAsset->tracks.size(); ++i)
    if (playableAsset->tracks[i].name == rootName) return SetTrackMuted(i, muted);
  return false;
}

bool PlayableDirector::IsTrackMuted(size_t rootIndex) const {
  // An entry set on the director wins both ways, so false also unmutes a track that the asset
  // mutes.
  if (auto it = rootMutes_.find(rootIndex); it != rootMutes_.end()) return it->second;
  return playableAsset && rootIndex < playableAsset->tracks.size() && playableAsset->tracks[rootIndex].muted;
}

void PlayableDirector::SetReferenceValue(const std::string& id, GameObject* value) { exposed_[id] = value; }

GameObject* PlayableDirector::GetReferenceValue(const std::string& id) const {
  auto it = exposed_.find(id);
  return it == exposed_.end() ? nullptr : it->second.Get();
}

// Works on a copy and swaps it in, since the asset is const and may be shared with other
// directors. If the first root track of that name is missing or not a signal track, a new signal
// track is added.
void PlayableDirector::AddMarker(const std::string& trackName, TimelineMarker marker) {
  auto copy = playableAsset ? std::make_shared<TimelineAsset>(*playableAsset) : std::make_shared<TimelineAsset>();
  TimelineTrack* track = copy->FindRootTrack(trackName);
  if (!track || track->type != TimelineTrack::Type::Signal) {
    TimelineTrack made;
    made.type = TimelineTrack::Type::Signal;
    made.name = trackName;
    copy->tracks.push_back(std::move(made));
    track = &copy->tracks.back();
  }
  // Inserts behind markers of equal time, so they fire in the order they were added: a new 2 joins
  // 1, 2, 3 at index 2. The list must stay sorted for this search to work.
  auto at = std::upper_bound(track->markers.begin(), track->markers.end(), marker.time,
                             [](float t, const TimelineMarker& m) { return t < m.time; });
  track->markers.insert(at, std::move(marker));
  const bool hadGraph = graphBuilt_;
  const double speed = rootSpeed_;
  playableAsset = std::move(copy);
  // The old list points into the replaced asset, so it is rebuilt. Rebuilding resets the root
  // speed, hence the saved value.
  if (hadGraph) {
    RebuildGraph();
    rootSpeed_ = speed;
  }
}

// Rewinds and drops the graph in any state, but raises `stopped` only if it was playing. The event
// comes last, so a listener may call Play without its new graph being cleared.
void PlayableDirector::Stop() {
  const bool wasPlaying = state_ == PlayState::Playing;
  state_ = PlayState::Paused;
  time_ = 0.0f;
  graph_.clear();
  mixers_.clear();
  graphBuilt_ = false;
  if (wasPlaying) stopped.Invoke(this);
}

// Only moves the time: markers jumped over do not fire, since _Fire looks at the span of a single
// step. A time past the end is accepted here and cut back by Evaluate.
void PlayableDirector::SetTime(float time) { time_ = std::max(0.0f, time); }

void PlayableDirector::Update() { Evaluate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void PlayableDirector::Evaluate(float deltaTime) {
  if (state_ != PlayState::Playing || !playableAsset) return;
  const float from = time_;
  const float end = playableAsset->duration;
  // Both speeds multiply: a delta of 0.02 with speed 1 and root speed 0.5 advances by 0.01.
  float to = from + static_cast<float>(deltaTime * speed * rootSpeed_);
  if (to > end) to = end;
  const bool includeFrom = fresh_;
  fresh_ = false;
  // Stored before anything fires and not written again in this step, so a reaction that calls
  // SetTime or Stop has the last word.
  time_ = to;
  // Keep the asset alive while its signals run: a reaction may swap it.
  TimelineAssetPtr playing = playableAsset;
  if (graphAsset_ != playableAsset) RebuildGraph();
  _Fire(from, to, includeFrom);
  if (state_ == PlayState::Playing && playableAsset == playing) _ApplyActivation();
  // Tests time_ and not `to`, so a reaction that moved the time back keeps the director running,
  // which allows loops.
  if (state_ == PlayState::Playing && playableAsset == playing && time_ >= end) {
    // The end stops the director as Stop does, its graph with it.
    state_ = PlayState::Paused;
    graph_.clear();
    mixers_.clear();
    graphBuilt_ = false;
    // Unlike Stop this leaves the time at the end; the next Play sees that and starts from 0. As
    // in Stop, the event follows the clean-up.
    stopped.Invoke(this);
  }
}

void PlayableDirector::_Fire(float from, float to, bool includeFrom) {
  TimelineAssetPtr asset = playableAsset;
  // A step covers its end but not its start, so adjoining steps fire a marker once: with steps 0
  // to 0.5 and 0.5 to 1, a marker at 0.5 belongs to the first. Only the first step after Play
  // includes its start.
  auto crossed = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  // A signal may rebuild the graph: walk a copy, which keeps the mixers alive.
  const std::vector<const TimelineTrack*> graph = graph_;
  const std::vector<std::shared_ptr<TimelineMixer>> mixers = mixers_;
  for (size_t i = 0; i < graph.size(); ++i) {
    const TimelineTrack& track = *graph[i];
    GameObject* bound = GetGenericBinding(track.name);
    // These depend on the current time, not on a crossing, and are handled in _ApplyActivation.
    if (track.type == TimelineTrack::Type::Activation || track.type == TimelineTrack::Type::Control) continue;
    if (track.type == TimelineTrack::Type::Custom) {
      // A mixer takes the track over; `evaluate` of the kind is used only when there is none.
      if (i < mixers.size() && mixers[i]) {
        mixers[i]->ProcessFrame(*this, track, bound, from, to);
      } else {
        const TimelineTrackKind* kind = TimelineTrackKinds::Find(track.kind);
        if (kind && kind->evaluate) kind->evaluate(*this, track, bound, from, to);
      }
      // The track's code may have stopped the director or swapped its asset; the remaining tracks
      // then belong to a playback that is over.
      if (state_ != PlayState::Playing || playableAsset != asset) return;
      continue;
    }
    if (track.type == TimelineTrack::Type::VirtualCamera) {
      // The binding names the object with the brain, while the cameras are found by clip name at
      // or below the director's own object.
      CameraBrain* brain = bound ? bound->GetComponent<CameraBrain>() : nullptr;
      if (!brain) continue;
      for (const TimelineClip& clip : track.clips) {
        if (!crossed(clip.start)) continue;
        GameObject* cameraObject = FindInHierarchy(gameObject(), clip.clip);
        VirtualCamera* camera = cameraObject ? cameraObject->GetComponent<VirtualCamera>() : nullptr;
        if (camera)
          brain->SetLiveCamera(camera);
        else
          Log::Warning("director " + name() + ": no virtual camera " + clip.clip);
      }
      continue;
    }
    if (track.type == TimelineTrack::Type::Animation) {
      if (!bound) continue;
      Animator* animator = bound->GetComponent<Animator>();
      if (!animator) continue;
      // Only the start of a clip triggers it; its duration plays no part here.
      for (const TimelineClip& clip : track.clips)
        if (crossed(clip.start)) animator->Play(clip.clip);
      continue;
    }
    for (const TimelineMarker& marker : track.markers) {
      if (!crossed(marker.time)) continue;
      // Stopped or swapped by an earlier signal: the rest does not fire.
      if (state_ != PlayState::Playing || playableAsset != asset) return;
      // An unbound signal track sends to the director's own object.
      GameObject* target = bound ? bound : gameObject();
      bool received = false;
      // The |= calls Receive on each receiver, where || would stop at the first that answers.
      for (SignalReceiver* receiver : target->GetComponents<SignalReceiver>())
        received |= receiver->Receive(marker.signal, marker.param);
      // A second route beside SignalReceiver: a component with this interface gets the whole
      // marker and counts as an answer.
      for (Component* c : target->GetComponents<Component>()) {
        if (auto* notified = dynamic_cast<INotificationReceiver*>(c)) {
          notified->OnNotify(this, marker);
          received = true;
        }
      }
      if (!received) Log::Warning("director " + name() + ": no receiver answers " + marker.signal);
    }
  }
}

// Sets objects on or off from the current time alone, so the result is also right after a jump by
// SetTime. A clip holds its start but not its end: one from 1 to 3 is active at 1 and no longer at
// 3.
void PlayableDirector::_ApplyActivation() {
  for (const TimelineTrack* track : graph_) {
    // A registered kind marked as control is switched here in addition to its mixer or `evaluate`
    // in _Fire.
    const bool control = track->type == TimelineTrack::Type::Control ||
                         (track->type == TimelineTrack::Type::Custom && TimelineTrackKinds::Find(track->kind) &&
                          TimelineTrackKinds::Find(track->kind)->control);
    if (control) {
      // A source may sit in several clips: active when any holds the time.
      const auto& clips = track->clips;
      for (size_t i = 0; i < clips.size(); ++i) {
        // Each source is decided once, at its first clip. With clips 0 to 2 and 4 to 6 on one
        // source, at time 5 the first alone would switch it off and the second on; taken together
        // they keep it active.
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = clips[j].source == clips[i].source;
        GameObject* source = seen ? nullptr : GetReferenceValue(clips[i].source);
        if (!source) continue;
        bool active = false;
        for (size_t j = i; j < clips.size(); ++j)
          if (clips[j].source == clips[i].source)
            active |= time_ >= clips[j].start && time_ < clips[j].start + clips[j].duration;
        // Called only on a real change, so an object already in the right state is left alone in
        // each frame.
        if (source->activeSelf() != active) source->SetActive(active);
      }
      continue;
    }
    if (track->type != TimelineTrack::Type::Activation) continue;
    GameObject* bound = GetGenericBinding(track->name);
    if (!bound) continue;
    bool inside = false;
    // Outside all clips the result is false, so a bound object is also off before its first clip
    // and on a track without clips.
    for (const TimelineClip& clip : track->clips) inside |= time_ >= clip.start && time_ < clip.start + clip.duration;
    if (bound->activeSelf() != inside) bound->SetActive(inside);
  }
}

}  // namespace Engine
