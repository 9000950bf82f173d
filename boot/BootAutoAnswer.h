#pragma once
#include <functional>
#include <string>

#include "engine/Ref.h"

namespace VantrelPuzzle::Trigger {
class TriggerTouchButton;
}

namespace VantrelPuzzle::Boot {

// Presses, once per frame, what a new player would: Guest on the login
// window, "agree to all" then OK on the consent window, OK on any box; in the
// prologue battle it turns auto play on at the fight's start and picks the
// first cage (never the skip). A tutorial touch whose focus is shown is
// touched at the focus's centre 0.5 s of real time after it appeared, unless
// `touchTriggers` is off (a script drives the touches).
class BootAutoAnswer {
 public:
  bool pressBoxes = true;
  bool touchTriggers = true;
  static constexpr float TouchDelaySeconds = 0.5f;
  // Each press, described ("UILogin: Guest").
  std::function<void(const std::string&)> onPress;
  // Call once per frame; true when something was pressed.
  bool Step();

 private:
  // The battle manager auto play was turned on for (instance id; 0: none).
  int _autoPlayedBattle = 0;
  bool _TouchTrigger();
  Engine::Ref<Trigger::TriggerTouchButton> _touchSeen;
  float _touchSeenAt = 0.0f;
};

}  // namespace VantrelPuzzle::Boot
