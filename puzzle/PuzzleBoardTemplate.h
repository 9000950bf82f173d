#pragma once

namespace VantrelPuzzle::Puzzle {

class PuzzleBoard;
class PuzzleManager;

// The board part of a battle scene: placeholder art for every block kind, a
// linear fall of 8 cells per second, a block template and the main board
// with its lock objects. Sample scenes and the board tests share it.
class PuzzleBoardTemplate {
 public:
  static PuzzleBoard* Build(PuzzleManager* manager, int width, int height);
};

}  // namespace VantrelPuzzle::Puzzle
