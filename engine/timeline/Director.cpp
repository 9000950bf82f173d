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

namespace Engine {

namespace {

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
  else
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
        track.markers.push_back({Number(m, "time", at), Text(m, "signal", at)});
      }
      // Stable insertion sort: a few markers, and no temporary buffer.
      for (size_t k = 1; k < track.markers.size(); ++k)
        for (size_t j = k; j > 0 && track.markers[j].time < track.markers[j - 1].time; --j)
          std::swap(track.markers[j], track.markers[j - 1]);
      break;
    default:
      for (const auto& c : t.value("clips", nlohmann::json::array())) {
        if (!c.is_object()) throw Error(at + ": a clip is not an object");
        // Activation clips need no name.
        std::string clip =
            track.type == TimelineTrack::Type::Activation ? c.value("clip", std::string()) : Text(c, "clip", at);
        track.clips.push_back({Number(c, "start", at), Number(c, "duration", at), std::move(clip)});
      }
      break;
  }
  return track;
}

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

std::vector<const TimelineTrack*> TimelineAsset::GetOutputTracks() const {
  std::vector<const TimelineTrack*> out;
  CollectOutputs(tracks, out, false);
  return out;
}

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
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) throw Error("timeline " + name + ": " + path + " is not JSON");
  return FromJson(doc, name);
}

bool SignalReceiver::Receive(std::string_view signal) {
  auto it = reactions_.find(signal);
  if (it == reactions_.end() || !it->second) return false;
  auto reaction = it->second;  // a reaction may replace itself
  reaction();
  return true;
}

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
  if (time_ >= playableAsset->duration) time_ = 0.0f;
  RebuildGraph();
  state_ = PlayState::Playing;
  fresh_ = true;
}

void PlayableDirector::RebuildGraph() {
  graph_.clear();
  graphAsset_ = playableAsset;
  if (playableAsset) CollectOutputs(playableAsset->tracks, graph_, true);
}

void PlayableDirector::Stop() {
  const bool wasPlaying = state_ == PlayState::Playing;
  state_ = PlayState::Paused;
  time_ = 0.0f;
  if (wasPlaying) stopped.Invoke(this);
}

void PlayableDirector::SetTime(float time) { time_ = std::max(0.0f, time); }

void PlayableDirector::Update() { Evaluate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void PlayableDirector::Evaluate(float deltaTime) {
  if (state_ != PlayState::Playing || !playableAsset) return;
  const float from = time_;
  const float end = playableAsset->duration;
  float to = from + deltaTime * speed;
  if (to > end) to = end;
  const bool includeFrom = fresh_;
  fresh_ = false;
  time_ = to;
  // Keep the asset alive while its signals run: a reaction may swap it.
  TimelineAssetPtr playing = playableAsset;
  if (graphAsset_ != playableAsset) RebuildGraph();
  _Fire(from, to, includeFrom);
  if (state_ == PlayState::Playing && playableAsset == playing) _ApplyActivation();
  if (state_ == PlayState::Playing && playableAsset == playing && time_ >= end) {
    state_ = PlayState::Paused;
    stopped.Invoke(this);
  }
}

void PlayableDirector::_Fire(float from, float to, bool includeFrom) {
  TimelineAssetPtr asset = playableAsset;
  auto crossed = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  // A signal may rebuild the graph: walk a copy.
  const std::vector<const TimelineTrack*> graph = graph_;
  for (const TimelineTrack* trackPtr : graph) {
    const TimelineTrack& track = *trackPtr;
    GameObject* bound = GetGenericBinding(track.name);
    if (track.type == TimelineTrack::Type::Activation) continue;
    if (track.type == TimelineTrack::Type::VirtualCamera) {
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
      for (const TimelineClip& clip : track.clips)
        if (crossed(clip.start)) animator->Play(clip.clip);
      continue;
    }
    for (const TimelineMarker& marker : track.markers) {
      if (!crossed(marker.time)) continue;
      // Stopped or swapped by an earlier signal: the rest does not fire.
      if (state_ != PlayState::Playing || playableAsset != asset) return;
      GameObject* target = bound ? bound : gameObject();
      bool received = false;
      for (SignalReceiver* receiver : target->GetComponents<SignalReceiver>()) received |= receiver->Receive(marker.signal);
      if (!received) Log::Warning("director " + name() + ": no receiver answers " + marker.signal);
    }
  }
}

void PlayableDirector::_ApplyActivation() {
  for (const TimelineTrack* track : graph_) {
    if (track->type != TimelineTrack::Type::Activation) continue;
    GameObject* bound = GetGenericBinding(track->name);
    if (!bound) continue;
    bool inside = false;
    for (const TimelineClip& clip : track->clips) inside |= time_ >= clip.start && time_ < clip.start + clip.duration;
    if (bound->activeSelf() != inside) bound->SetActive(inside);
  }
}

}  // namespace Engine
