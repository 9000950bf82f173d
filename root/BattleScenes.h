#pragma once

namespace VantrelPuzzle::Battle {

// The sample stage battle scenes ("BattleScene_Area1", "BattleScene_Area2"):
// every object and template the battle expects, built in code when the scene
// loads, and the template kinds their objects come from.
class BattleScenes {
 public:
  static void Register();
};

}  // namespace VantrelPuzzle::Battle
