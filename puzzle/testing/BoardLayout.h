#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleBoard;
}

namespace VantrelPuzzle::Puzzle::Testing {

// Boards as text: one line per row, top row first, cells separated by blanks.
// A cell is a colour letter (R B Y P G) or '.', with an optional kind suffix
// (+ CrossBomb, - HorizonBomb, | VerticalBomb, # BigBomb, * ColorBomb), or a
// stack block S<level>. Before it an obstacle prefix (w wood, s stone, i ice);
// after it T<turns> (a time bomb), ~ (cracked), ^<type> (an enhancement).
// "next: R B" fills the reserved spawn colours; ';' starts a comment.
class BoardLayout {
 public:
  struct Cell {
    PuzzleBlockType color = PuzzleBlockType::None;  // None: empty square
    PuzzleSpecialBlockType kind = PuzzleSpecialBlockType::None;
    ObstacleBlockType obstacle = ObstacleBlockType::None;
    int timeBombTurns = 0;
    int stackLevel = 0;
    bool cracked = false;
    BlockEnhanceType enhance = BlockEnhanceType::None;
    bool operator==(const Cell&) const = default;
  };
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;  // x-major, like the board's grid
  std::vector<PuzzleBlockType> next;

  const Cell& At(int x, int y) const { return cells[static_cast<size_t>(x * height + y)]; }
  bool operator==(const BoardLayout&) const = default;

  // Throws std::invalid_argument on a malformed text.
  static BoardLayout Parse(std::string_view text);
  static std::string Print(const BoardLayout& layout);
  static std::string Print(const PuzzleBoard& board);
  static BoardLayout Capture(const PuzzleBoard& board);
  // Places the layout's blocks on the board the way the fill does (ids 1..n),
  // checking for neither matches nor moves.
  // Time bombs get `timeBombDamage`.
  static void Load(PuzzleBoard& board, const BoardLayout& layout, float timeBombDamage = 1000.0f);
  static Cell ParseCell(const std::string& word);
};

}  // namespace VantrelPuzzle::Puzzle::Testing
