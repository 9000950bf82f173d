#pragma once

namespace VantrelPuzzle::Battle {

// The catalog's "BattleMode" template kind: the object of one battle mode.
//   {"type": "template", "kind": "BattleMode", "params": {"mode": "Stage"}}
// Modes "Stage", "MountCapture" and "TotalWar"; another name builds nothing (logged).
class BattleModeTemplates {
 public:
  static constexpr const char* Kind = "BattleMode";
  static void RegisterKind();
};

}  // namespace VantrelPuzzle::Battle
