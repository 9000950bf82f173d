#pragma once

namespace VantrelPuzzle::Boot {

// The window makers of the boot (title, login, consent, pop-up store stand-in).
class BootWindows {
 public:
  static void Register();
};

}  // namespace VantrelPuzzle::Boot
