#pragma once
#include <functional>
#include <string>

namespace VantrelPuzzle::Boot {

// Presses, once per frame, what a new player would: Guest on the login
// window, "agree to all" then OK on the consent window, OK on any box.
class BootAutoAnswer {
 public:
  bool pressBoxes = true;
  // Each press, described ("UILogin: Guest").
  std::function<void(const std::string&)> onPress;
  // Call once per frame; true when something was pressed.
  bool Step();
};

}  // namespace VantrelPuzzle::Boot
