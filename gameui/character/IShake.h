#pragma once

namespace VantrelPuzzle::GameItem {

// What the model needs of a shake component on its own object: the battle's
// shake implements it, so the rig stays free of the battle.
class IShake {
 public:
  virtual void StartShake() = 0;

 protected:
  ~IShake() = default;
};

}  // namespace VantrelPuzzle::GameItem
