#include "puzzle/testing/BoardLayout.h"

#include <sstream>
#include <stdexcept>

#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Puzzle::Testing {

namespace {
PuzzleBlockType ColourOf(char c) {
  switch (c) {
    case 'R': return PuzzleBlockType::Red;
    case 'B': return PuzzleBlockType::Blue;
    case 'Y': return PuzzleBlockType::Yellow;
    case 'P': return PuzzleBlockType::Purple;
    case 'G': return PuzzleBlockType::Green;
    default: throw std::invalid_argument(std::string("layout: unknown colour '") + c + "'");
  }
}

char LetterOf(PuzzleBlockType t) {
  switch (t) {
    case PuzzleBlockType::Red: return 'R';
    case PuzzleBlockType::Blue: return 'B';
    case PuzzleBlockType::Yellow: return 'Y';
    case PuzzleBlockType::Purple: return 'P';
    case PuzzleBlockType::Green: return 'G';
    default: return '?';
  }
}

PuzzleSpecialBlockType KindOf(char c) {
  switch (c) {
    case '+': return PuzzleSpecialBlockType::CrossBomb;
    case '-': return PuzzleSpecialBlockType::HorizonBomb;
    case '|': return PuzzleSpecialBlockType::VerticalBomb;
    case '#': return PuzzleSpecialBlockType::BigBomb;
    case '*': return PuzzleSpecialBlockType::ColorBomb;
    default: throw std::invalid_argument(std::string("layout: unknown kind suffix '") + c + "'");
  }
}

const char* SuffixOf(PuzzleSpecialBlockType k) {
  switch (k) {
    case PuzzleSpecialBlockType::CrossBomb: return "+";
    case PuzzleSpecialBlockType::HorizonBomb: return "-";
    case PuzzleSpecialBlockType::VerticalBomb: return "|";
    case PuzzleSpecialBlockType::BigBomb: return "#";
    case PuzzleSpecialBlockType::ColorBomb: return "*";
    default: return "";
  }
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}
}  // namespace

BoardLayout BoardLayout::Parse(std::string_view text) {
  BoardLayout layout;
  std::vector<std::vector<Cell>> rows;  // top first
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (auto semi = line.find(';'); semi != std::string::npos) line.erase(semi);
    auto words = Words(line);
    if (words.empty()) continue;
    if (words[0] == "next:") {
      for (size_t i = 1; i < words.size(); ++i) {
        if (words[i].size() != 1) throw std::invalid_argument("layout: bad next colour " + words[i]);
        layout.next.push_back(ColourOf(words[i][0]));
      }
      continue;
    }
    std::vector<Cell> row;
    for (const std::string& w : words) {
      Cell c;
      if (w[0] != '.') c.color = ColourOf(w[0]);
      if (w.size() > 2) throw std::invalid_argument("layout: bad cell " + w);
      if (w.size() == 2) {
        if (w[0] == '.') throw std::invalid_argument("layout: an empty cell has no kind: " + w);
        c.kind = KindOf(w[1]);
      }
      row.push_back(c);
    }
    if (!rows.empty() && row.size() != rows[0].size()) throw std::invalid_argument("layout: rows of unequal length");
    rows.push_back(std::move(row));
  }
  if (rows.empty()) throw std::invalid_argument("layout: no rows");
  layout.height = static_cast<int>(rows.size());
  layout.width = static_cast<int>(rows[0].size());
  layout.cells.resize(static_cast<size_t>(layout.width * layout.height));
  for (int r = 0; r < layout.height; ++r) {
    const int y = layout.height - 1 - r;
    for (int x = 0; x < layout.width; ++x)
      layout.cells[static_cast<size_t>(x * layout.height + y)] = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
  }
  return layout;
}

std::string BoardLayout::Print(const BoardLayout& layout) {
  std::string out;
  for (int y = layout.height - 1; y >= 0; --y) {
    for (int x = 0; x < layout.width; ++x) {
      const Cell& c = layout.At(x, y);
      if (x) out += ' ';
      if (c.color == PuzzleBlockType::None) out += '.';
      else out += LetterOf(c.color);
      out += SuffixOf(c.kind);
    }
    out += '\n';
  }
  if (!layout.next.empty()) {
    out += "next:";
    for (PuzzleBlockType t : layout.next) {
      out += ' ';
      out += LetterOf(t);
    }
    out += '\n';
  }
  return out;
}

BoardLayout BoardLayout::Capture(const PuzzleBoard& board) {
  BoardLayout layout;
  layout.width = board.horizonCount;
  layout.height = board.verticalCount;
  layout.cells.resize(static_cast<size_t>(layout.width * layout.height));
  if (board.HasSquares()) {
    for (int x = 0; x < layout.width; ++x) {
      for (int y = 0; y < layout.height; ++y) {
        if (const PuzzleBlock* b = board(x, y))
          layout.cells[static_cast<size_t>(x * layout.height + y)] = Cell{b->BlockType, b->SpecialBlockType()};
      }
    }
  }
  layout.next.assign(board.reservedSpawnBlocks.begin(), board.reservedSpawnBlocks.end());
  return layout;
}

std::string BoardLayout::Print(const PuzzleBoard& board) { return Print(Capture(board)); }

void BoardLayout::Load(PuzzleBoard& board, const BoardLayout& layout) {
  if (layout.width != board.horizonCount || layout.height != board.verticalCount)
    throw std::invalid_argument("layout: size differs from the board's");
  board.PrepareBoard();
  for (int x = 0; x < layout.width; ++x) {
    for (int y = 0; y < layout.height; ++y) {
      PuzzleSquare* square = board.GetSquare(x, y);
      const Cell& c = layout.At(x, y);
      if (c.color == PuzzleBlockType::None) {
        board.RegistEmptySquare(square);
        continue;
      }
      PuzzleBlock* block = board._CreateBlockInstance();
      block->SetPosition(board.GetBlockPosition(x, y));
      square->SetBlock(block);
      block->SetBlockType(c.color);
      if (c.kind != PuzzleSpecialBlockType::None) block->ChangeNormalToSpecial(c.kind, false);
    }
  }
  board.reservedSpawnBlocks.assign(layout.next.begin(), layout.next.end());
}

}  // namespace VantrelPuzzle::Puzzle::Testing
