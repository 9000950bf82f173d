/*
 * Answers whether one swap of neighbouring blocks could make a match, working on a flat snapshot
 * instead of the live board. Load fills the snapshot and has to run again after the board changes,
 * because HasMove reads only the cells. HasMove then passes neighbouring pairs to Matches in both
 * directions, stopping at the first hit.
 */
#include "puzzle/PuzzleMoveGrid.h"

#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle {

void PuzzleMoveGrid::Load(const PuzzleBoard& board) {
  width_ = board.horizonCount;
  height_ = board.verticalCount;
  cells_.resize(static_cast<size_t>(width_ * height_));
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      const PuzzleBlock* b = board(x, y);
      // Cells lie column after column, as At reads them: with a height of 8, (2, 3) is cell 2 * 8
      // + 3 = 19.
      Cell& c = cells_[static_cast<size_t>(x * height_ + y)];
      // resize keeps old cells, so without this reset an empty square would show the block of the
      // previous load.
      c = Cell{};
      if (!b) continue;
      // The same tests PuzzleMatch makes, once per square.
      const auto type = static_cast<uint8_t>(b->BlockType);
      if (PuzzleMatch::CheckBlockMatch(b, b->BlockType)) c.colour = type;
      if (PuzzleMatch::IsMatchableBlockForBaseBlock(b)) c.type = type;
      c.target = PuzzleMatch::IsMatchableBlockForTargetBlock(b) ? 1 : 0;
    }
  }
}

bool PuzzleMoveGrid::Matches(int fromX, int fromY, int x, int y, Dir dir) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const uint8_t c = At(fromX, fromY).type;
  // Without the kNoColour test, a block that may not move would match empty squares, whose colour
  // is also kNoColour.
  if (c == kNoColour || !At(x, y).target) return false;
  // Runs through (x, y), leaving out the side the block came from.
  int across = 1;
  // Nothing is really swapped: a block moved right from x = 2 to x = 3 still stands at x = 2 in
  // the cells, so counting leftwards could count it twice.
  if (dir != Dir::Right)
    for (int i = x - 1; Is(i, y, c); --i) ++across;
  if (dir != Dir::Left)
    for (int i = x + 1; Is(i, y, c); ++i) ++across;
  if (across >= 3) return true;
  int down = 1;
  if (dir != Dir::Up)
    for (int j = y - 1; Is(x, j, c); --j) ++down;
  if (dir != Dir::Down)
    for (int j = y + 1; Is(x, j, c); ++j) ++down;
  if (down >= 3) return true;
  // A square of four on the far side of the move.
  if (dir == Dir::Right || dir == Dir::Left) {
    const int x2 = dir == Dir::Right ? x + 1 : x - 1;
    if (!Is(x2, y, c)) return false;
    return (Is(x, y + 1, c) && Is(x2, y + 1, c)) || (Is(x, y - 1, c) && Is(x2, y - 1, c));
  }
  const int y2 = dir == Dir::Up ? y + 1 : y - 1;
  if (!Is(x, y2, c)) return false;
  return (Is(x + 1, y, c) && Is(x + 1, y2, c)) || (Is(x - 1, y, c) && Is(x - 1, y2, c));
}

bool PuzzleMoveGrid::HasMove() const {
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      // In the last column only the leftward move is left to try; on a board one column wide its
      // target is x = -1, which Matches rejects.
      if (x + 1 < width_ ? Matches(x, y, x + 1, y, Dir::Right) || Matches(x + 1, y, x, y, Dir::Left)
                         : Matches(x, y, x - 1, y, Dir::Left))
        return true;
      if (y + 1 < height_ ? Matches(x, y, x, y + 1, Dir::Up) || Matches(x, y + 1, x, y, Dir::Down)
                          : Matches(x, y, x, y - 1, Dir::Down))
        return true;
    }
  }
  return false;
}

}  // namespace VantrelPuzzle::Puzzle
