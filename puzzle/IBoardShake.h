#pragma once

namespace VantrelPuzzle::Puzzle {

// What the board needs of a shake component on its own object; the battle's
// shake implements it, so the board stays free of the battle.
class IBoardShake {
 public:
  virtual void StartShake() = 0;

 protected:
  ~IBoardShake() = default;
};

}  // namespace VantrelPuzzle::Puzzle
