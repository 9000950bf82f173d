#pragma once

namespace VantrelPuzzle::Puzzle {

// Per-block records kept by the board's registry under the block id. The
// kinds that carry them (obstacles, time bombs, stack blocks) come later.
class IPuzzleBlockParam {
 public:
  virtual ~IPuzzleBlockParam() = default;
};

class ObstacleParam : public IPuzzleBlockParam {
 public:
  int hp = 0;
};

class TimeBombParam : public ObstacleParam {
 public:
  int turn = 0;
  float damage = 0.0f;
};

class StackBlockParam : public IPuzzleBlockParam {
 public:
  int level = 0;
  int grade = 0;
};

}  // namespace VantrelPuzzle::Puzzle
