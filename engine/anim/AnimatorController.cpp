/*
 * Turns a parsed JSON document into an immutable state machine asset, and lists the clips such an
 * asset uses. FromJson reads the shared clips first and the layers second, because each state is
 * completed from the clip it names while it is being read. The helpers in the unnamed namespace
 * take a label for the object being read, so an error can say where the bad value sits. A failed
 * check throws, so the caller gets a complete controller or none.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace Engine {

std::vector<AnimationClipInfo> AnimatorController::animationClips() const {
  // Starting from the shared list gives its lengths precedence. With a shared Attack01 of 1.2 s, a
  // state playing Attack01 at its own 0.8 s adds nothing. For a clip not listed there, the first
  // state that plays it supplies the length.
  std::vector<AnimationClipInfo> out = clips;
  for (const AnimatorLayer& layer : layers) {
    for (const AnimatorState& s : layer.states) {
      const std::string& clip = s.clipName.empty() ? s.name : s.clipName;
      bool seen = false;
      for (auto& c : out) seen = seen || c.name == clip;
      if (!seen) out.push_back({clip, s.length});
    }
  }
  return out;
}

namespace {
// A missing key and an explicit null both give the fallback; a value of the wrong type throws. On
// a non-object, find matches nothing, so the fallback is returned there too.
template <typename T>
T Field(const nlohmann::json& j, const char* key, T fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  try {
    return it->get<T>();
  } catch (const nlohmann::json::exception&) {
    throw Error("animator controller: bad field '" + std::string(key) + "' in " + where);
  }
}
std::vector<AnimationEvent> Events(const nlohmann::json& owner, const std::string& where) {
  std::vector<AnimationEvent> out;
  for (const auto& je : owner.value("events", nlohmann::json::array())) {
    if (!je.is_object()) throw Error("animator controller: an event of " + where + " is not an object");
    AnimationEvent e;
    e.time = Field<float>(je, "time", 0.0f, where);
    e.functionName = Field<std::string>(je, "function", "", where);
    e.stringParameter = Field<std::string>(je, "string", "", where);
    e.floatParameter = Field<float>(je, "float", 0.0f, where);
    e.intParameter = Field<int>(je, "int", 0, where);
    // Read after the separate fields so that it overrides them. Unlike those, a null here is an
    // error.
    if (auto v = je.find("value"); v != je.end()) {
      if (v->is_number()) {
        e.floatParameter = v->get<float>();
        const float f = e.floatParameter;
        // Converting a float outside int's range is undefined behaviour, so large or non-finite
        // values give 0. For example, 3.7 gives 3, and 3e9 gives 0 while the float parameter keeps
        // it.
        e.intParameter = std::isfinite(f) && std::fabs(f) < 2.0e9f ? static_cast<int>(f) : 0;
      } else if (v->is_string()) {
        e.stringParameter = v->get<std::string>();
      } else {
        throw Error("animator controller: bad field 'value' in " + where);
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}
Vector3 Triple(const nlohmann::json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return Vector3::zero();
  if (!it->is_array() || it->size() != 3)
    throw Error("animator controller: " + where + ": " + key + " is not [x, y, z]");
  float v[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) throw Error("animator controller: " + where + ": " + key + " is not [x, y, z]");
    v[i] = (*it)[i].get<float>();
    if (!std::isfinite(v[i])) throw Error("animator controller: " + where + ": " + key + " is not finite");
  }
  return {v[0], v[1], v[2]};
}

// Without the key both outputs keep what the caller had. With it both are written, and a missing
// vector becomes zero.
void RootMotion(const nlohmann::json& owner, const std::string& where, Vector3& velocity, Vector3& angular) {
  auto it = owner.find("rootMotion");
  if (it == owner.end()) return;
  if (!it->is_object()) throw Error("animator controller: " + where + ": rootMotion is not an object");
  velocity = Triple(*it, "velocity", where);
  angular = Triple(*it, "angularVelocity", where);
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc) {
  if (!doc.is_object()) throw Error("animator controller: document is not an object");
  auto c = std::make_shared<AnimatorController>();
  c->name = Field<std::string>(doc, "name", "", "controller");
  struct SharedClip {
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    Vector3 velocity, angularVelocity;
  };
  std::map<std::string, SharedClip> clips;
  for (const auto& jc : doc.value("clips", nlohmann::json::array())) {
    if (!jc.is_object()) throw Error("animator controller: a clip is not an object");
    const std::string name = Field<std::string>(jc, "name", "", "clip");
    if (name.empty()) throw Error("animator controller: a clip has no name");
    SharedClip clip{
        Field<float>(jc, "length", 1.0f, name), Field<bool>(jc, "loop", false, name), Events(jc, name), {}, {}};
    RootMotion(jc, name, clip.velocity, clip.angularVelocity);
    // The negated comparison also refuses NaN, which a plain "less than zero" test would let
    // through. Zero is accepted.
    if (!(clip.length >= 0.0f)) throw Error("animator controller: negative length in clip " + name);
    c->clips.push_back({name, clip.length});
    clips[name] = std::move(clip);
  }
  auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) throw Error("animator controller: 'layers' is not a list");
  for (const auto& jl : *layers) {
    if (!jl.is_object()) throw Error("animator controller: a layer is not an object");
    AnimatorLayer layer;
    layer.name = Field<std::string>(jl, "name", "Base Layer", "layer");
    layer.defaultState = Field<std::string>(jl, "default", "", layer.name);
    for (const auto& js : jl.value("states", nlohmann::json::array())) {
      AnimatorState s;
      s.name = Field<std::string>(js, "name", "", layer.name);
      // Also catches an entry that is not an object, since its name reads as empty.
      if (s.name.empty()) throw Error("animator controller: a state of " + layer.name + " has no name");
      s.clipName = Field<std::string>(js, "clip", "", s.name);
      s.length = Field<float>(js, "length", 1.0f, s.name);
      if (!(s.length >= 0.0f)) throw Error("animator controller: negative length in " + s.name);
      s.loop = Field<bool>(js, "loop", false, s.name);
      s.speed = Field<float>(js, "speed", 1.0f, s.name);
      s.next = Field<std::string>(js, "next", "", s.name);
      s.events = Events(js, s.name);
      RootMotion(js, s.name, s.rootVelocity, s.rootAngularVelocity);
      for (const auto& jb : js.value("behaviours", nlohmann::json::array())) {
        if (!jb.is_string()) throw Error("animator controller: a behaviour of " + s.name + " is not a name");
        s.behaviours.push_back(jb.get<std::string>());
      }
      // A state naming a shared clip takes what it does not give itself.
      if (auto clip = clips.find(s.clipName); !s.clipName.empty() && clip != clips.end()) {
        // These tests ask whether the key is present, not what it holds. With a 1.2 s clip, a
        // state without "length" gets 1.2, one giving 0.8 keeps 0.8, and one giving null keeps the
        // 1.0 fallback. In the same way, an empty "events" list mutes the clip's events and an
        // empty "rootMotion" object cancels its motion. A clip name not in the list is no error:
        // the state keeps its own values and defaults.
        if (!js.contains("length")) s.length = clip->second.length;
        if (!js.contains("loop")) s.loop = clip->second.loop;
        // A copy, so states sharing a clip each own their events.
        if (!js.contains("events")) s.events = clip->second.events;
        if (!js.contains("rootMotion")) {
          s.rootVelocity = clip->second.velocity;
          s.rootAngularVelocity = clip->second.angularVelocity;
        }
      }
      layer.states.push_back(std::move(s));
    }
    for (const auto& jt : jl.value("transitions", nlohmann::json::array())) {
      AnimatorTransition t{Field<std::string>(jt, "trigger", "", layer.name),
                           Field<std::string>(jt, "from", "", layer.name), Field<std::string>(jt, "to", "", layer.name),
                           Field<float>(jt, "exitTime", -1.0f, layer.name)};
      // Folds both spellings of "any state" into the empty string, leaving readers one case to
      // test.
      if (t.from == "*") t.from.clear();
      // A negative exit time means none, so such a transition would have nothing to set it off. An
      // exit time of 0 is valid.
      if (t.trigger.empty() && t.exitTime < 0.0f)
        throw Error("animator controller: a transition of " + layer.name + " has neither trigger nor exit time");
      layer.transitions.push_back(std::move(t));
    }
    c->layers.push_back(std::move(layer));
  }
  return c;
}

}  // namespace Engine
