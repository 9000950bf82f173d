#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace Engine {

// A legacy-style animation component as data: its named states with their
// lengths (from data, a neutral "_Dummy" included where the data lists it),
// the state now playing on all layers, its time and a playback speed.
// `Play()` starts the default clip (recorded; nothing is sampled).
class Animation : public Component {
 public:
  ENGINE_TYPE_NAME(Engine, Animation)
  ENGINE_COMPONENT(Animation)

  struct State {
    std::string name;
    float length = 0.0f;  // seconds at speed 1
  };

  std::string clip;
  std::vector<State> states;
  // Multiplies the scaled frame time the playing state advances by; 0 holds the pose.
  float speed = 1.0f;

  bool Play() {
    ++playCount;
    return !clip.empty();
  }
  // Plays `state` on all layers: from its start unless it is the state already
  // playing, which goes on from its time. An unknown state is logged and
  // changes nothing.
  bool Play(std::string_view state);
  std::optional<float> StateLength(std::string_view state) const;
  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  // Time over the state's length; 0 for a state of no length.
  float normalizedTime() const;

  void Update() override;

  int playCount = 0;
  int statePlayCount = 0;

 private:
  std::string current_;
  float time_ = 0.0f;
};

}  // namespace Engine
