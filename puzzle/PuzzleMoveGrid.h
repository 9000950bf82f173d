#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VantrelPuzzle::Puzzle {

class PuzzleBoard;

// The possible-move search on a compact copy of the board: per square the
// colour a match can take it by, and whether its block may be swapped or swapped
// onto. Its answer is that of trying every neighbour swap with
// PuzzleMatch::CheckMatch (runs of three across or down, or a square of four),
// found without the match lists and without going back to the blocks.
class PuzzleMoveGrid {
 public:
  // Copies the board's squares; storage is kept for the next load.
  void Load(const PuzzleBoard& board);
  bool HasMove() const;

 private:
  static constexpr uint8_t kNoColour = 0xFF;
  struct Cell {
    uint8_t colour = kNoColour;  // set when a match may take the block
    uint8_t type = kNoColour;    // the block's colour when it may be moved
    uint8_t target = 0;          // a neighbour may be moved onto the block
  };
  enum class Dir : uint8_t { Right, Left, Up, Down };

  const Cell& At(int x, int y) const { return cells_[static_cast<size_t>(x * height_ + y)]; }
  bool Is(int x, int y, uint8_t colour) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && At(x, y).colour == colour;
  }
  // The block at (fromX, fromY) moved onto (x, y) in direction `dir` makes a match.
  bool Matches(int fromX, int fromY, int x, int y, Dir dir) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace VantrelPuzzle::Puzzle
