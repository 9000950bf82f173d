#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// A timed call raised by a playing state when its time passes.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

struct AnimatorState {
  std::string name;
  std::string clipName;  // the state's name when empty
  float length = 1.0f;   // seconds of the clip at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
  // Where a non-looping state goes when it ends; empty: it holds its last pose.
  std::string next;
};

// A trigger moves the layer to `to` from `from` (empty: from any state).
struct AnimatorTransition {
  std::string trigger;
  std::string from;
  std::string to;
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorTransition> transitions;
};

struct AnimationClipInfo {
  std::string name;
  float length = 0.0f;
};

// An animation state machine as our own asset data: per layer, states with
// declared clip lengths and timed events, and trigger transitions.
//   {"name": "Gauge", "layers": [{"name": "Base Layer", "default": "idle",
//     "states": [{"name": "start", "length": 0.5, "loop": false, "next": "idle",
//                 "events": [{"time": 0.25, "function": "OnHalf", "string": "", "float": 0, "int": 0}]}],
//     "transitions": [{"trigger": "go", "from": "", "to": "start"}]}]}
struct AnimatorController {
  std::string name;
  std::vector<AnimatorLayer> layers;

  // Every state's clip, layer by layer, each name once.
  std::vector<AnimationClipInfo> animationClips() const;
  // Throws Engine::Error naming the field on a malformed document.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& doc);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Engine
