#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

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
  // Behaviour names (see StateMachineBehaviour) run when the state is entered.
  std::vector<std::string> behaviours;
  // Root motion per second of the clip: units along the object's own axes
  // and degrees about them. Zero: the state moves nothing.
  Vector3 rootVelocity = Vector3::zero();
  Vector3 rootAngularVelocity = Vector3::zero();
  bool HasRootMotion() const { return rootVelocity != Vector3::zero() || rootAngularVelocity != Vector3::zero(); }
};

// A trigger moves the layer to `to` from `from` (empty or "*": from any
// state). With an exit time (normalised, >= 0) the move waits until the
// state's time reaches it; without a trigger the exit time alone moves it.
struct AnimatorTransition {
  std::string trigger;
  std::string from;
  std::string to;
  float exitTime = -1.0f;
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
// Clips may also be listed once beside the layers and named by the states
// that play them ("clip"); such a state takes the clip's length, loop and
// events unless it gives its own:
//   {"clips": [{"name": "Attack01", "length": 1.2, "loop": false,
//               "events": [{"time": 0.4, "function": "HitSignal", "value": 0.5}]}],
//    "layers": [{"default": "idle", "states": [{"name": "attack", "clip": "Attack01",
//                "speed": 1, "behaviours": ["NextAnimationBehaviour"]}],
//                "transitions": [{"from": "*", "to": "attack", "trigger": "attack"},
//                                {"from": "attack", "to": "idle", "exitTime": 1.0}]}]}
// An event's "value" fills the float and int parameters (a number) or the string one.
// A clip or state may carry "rootMotion": {"velocity": [x, y, z],
// "angularVelocity": [x, y, z]} per second (see Animator's root motion).
//   {"name": "Gauge", "layers": [{"name": "Base Layer", "default": "idle",
//     "states": [{"name": "start", "length": 0.5, "loop": false, "next": "idle",
//                 "events": [{"time": 0.25, "function": "OnHalf", "string": "", "float": 0, "int": 0}]}],
//     "transitions": [{"trigger": "go", "from": "", "to": "start"}]}]}
struct AnimatorController {
  std::string name;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimationClipInfo> clips;  // the shared clip list, when given

  // Every state's clip, layer by layer, each name once.
  std::vector<AnimationClipInfo> animationClips() const;
  // Throws Engine::Error naming the field on a malformed document.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& doc);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Engine
