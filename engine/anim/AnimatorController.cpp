#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace Engine {

std::vector<AnimationClipInfo> AnimatorController::animationClips() const {
  std::vector<AnimationClipInfo> out;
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
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc) {
  if (!doc.is_object()) throw Error("animator controller: document is not an object");
  auto c = std::make_shared<AnimatorController>();
  c->name = Field<std::string>(doc, "name", "", "controller");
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
      if (s.name.empty()) throw Error("animator controller: a state of " + layer.name + " has no name");
      s.clipName = Field<std::string>(js, "clip", "", s.name);
      s.length = Field<float>(js, "length", 1.0f, s.name);
      if (!(s.length >= 0.0f)) throw Error("animator controller: negative length in " + s.name);
      s.loop = Field<bool>(js, "loop", false, s.name);
      s.speed = Field<float>(js, "speed", 1.0f, s.name);
      s.next = Field<std::string>(js, "next", "", s.name);
      for (const auto& je : js.value("events", nlohmann::json::array())) {
        AnimationEvent e;
        e.time = Field<float>(je, "time", 0.0f, s.name);
        e.functionName = Field<std::string>(je, "function", "", s.name);
        e.stringParameter = Field<std::string>(je, "string", "", s.name);
        e.floatParameter = Field<float>(je, "float", 0.0f, s.name);
        e.intParameter = Field<int>(je, "int", 0, s.name);
        s.events.push_back(std::move(e));
      }
      layer.states.push_back(std::move(s));
    }
    for (const auto& jt : jl.value("transitions", nlohmann::json::array())) {
      layer.transitions.push_back({Field<std::string>(jt, "trigger", "", layer.name),
                                   Field<std::string>(jt, "from", "", layer.name),
                                   Field<std::string>(jt, "to", "", layer.name)});
    }
    c->layers.push_back(std::move(layer));
  }
  return c;
}

}  // namespace Engine
