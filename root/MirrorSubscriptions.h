#pragma once

namespace VantrelPuzzle::Boot {

// The game's answers to the state mirror's events: the screens, managers and
// services the mirror tells of its changes, and what it reads of the battle.
// Installed before the mirror exists; installing again changes nothing.
class MirrorSubscriptions {
 public:
  static void Install();
};

}  // namespace VantrelPuzzle::Boot
