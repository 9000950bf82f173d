#pragma once
#include <functional>
#include <string>

namespace VantrelPuzzle::Boot {

// Presses, once per frame, what a new player would: Guest on the login
// window, "agree to all" then OK on the consent window, OK on any box; in the
// prologue battle it turns auto play on at the fight's start and picks the
// first cage (never the skip).
class BootAutoAnswer {
 public:
  bool pressBoxes = true;
  // Each press, described ("UILogin: Guest").
  std::function<void(const std::string&)> onPress;
  // Call once per frame; true when something was pressed.
  bool Step();

 private:
  // The battle manager auto play was turned on for (instance id; 0: none).
  int _autoPlayedBattle = 0;
};

}  // namespace VantrelPuzzle::Boot
