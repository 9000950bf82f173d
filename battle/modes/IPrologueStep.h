#pragma once

namespace VantrelPuzzle::Battle {

// The boot step that plays the prologue battle; the prologue's end reports to it.
class IPrologueStep {
 public:
  virtual ~IPrologueStep() = default;
  virtual void EndPrologue() = 0;
};

}  // namespace VantrelPuzzle::Battle
