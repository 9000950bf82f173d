#include "puzzle/testing/BoardLayout.h"

#include <cctype>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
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

BoardLayout::Cell BoardLayout::ParseCell(const std::string& w) {
  Cell c;
  if (w == ".") return c;
  size_t i = 0;
  auto number = [&]() {
    size_t start = i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i;
    if (start == i) throw std::invalid_argument("layout: a number is missing in " + w);
    return std::stoi(w.substr(start, i - start));
  };
  switch (w[0]) {
    case 'w': c.obstacle = ObstacleBlockType::Wood, ++i; break;
    case 's': c.obstacle = ObstacleBlockType::Stone, ++i; break;
    case 'i': c.obstacle = ObstacleBlockType::Ice, ++i; break;
    default: break;
  }
  if (i >= w.size()) throw std::invalid_argument("layout: bad cell " + w);
  if (w[i] == 'S') {
    ++i;
    c.color = PuzzleBlockType::Red;
    c.kind = PuzzleSpecialBlockType::StackBlock;
    c.stackLevel = number();
  } else {
    c.color = ColourOf(w[i++]);
    if (i < w.size() && std::string_view("+-|#*").find(w[i]) != std::string_view::npos) c.kind = KindOf(w[i++]);
  }
  while (i < w.size()) {
    const char k = w[i++];
    if (k == 'T') {
      if (c.kind != PuzzleSpecialBlockType::None) throw std::invalid_argument("layout: a time bomb has no kind: " + w);
      c.kind = PuzzleSpecialBlockType::TimeBomb;
      c.timeBombTurns = number();
    } else if (k == '~') {
      c.cracked = true;
    } else if (k == '^') {
      c.enhance = static_cast<BlockEnhanceType>(number());
    } else {
      throw std::invalid_argument("layout: bad cell " + w);
    }
  }
  return c;
}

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
    for (const std::string& w : words) row.push_back(ParseCell(w));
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
      if (c.color == PuzzleBlockType::None) {
        out += '.';
        continue;
      }
      if (c.obstacle == ObstacleBlockType::Wood) out += 'w';
      if (c.obstacle == ObstacleBlockType::Stone) out += 's';
      if (c.obstacle == ObstacleBlockType::Ice) out += 'i';
      if (c.kind == PuzzleSpecialBlockType::StackBlock) {
        out += "S" + std::to_string(c.stackLevel);
      } else {
        out += LetterOf(c.color);
        out += SuffixOf(c.kind);
        if (c.kind == PuzzleSpecialBlockType::TimeBomb) out += "T" + std::to_string(c.timeBombTurns);
      }
      if (c.cracked) out += '~';
      if (c.enhance != BlockEnhanceType::None) out += "^" + std::to_string(static_cast<int>(c.enhance));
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
        if (const PuzzleBlock* b = board(x, y)) {
          Cell c;
          c.color = b->BlockType;
          c.kind = b->SpecialBlockType();
          c.obstacle = b->ObstacleType;
          c.cracked = b->IsCracked;
          if (b->Enhancer) c.enhance = b->Enhancer->EnhanceBlockType;
          if (auto* p = board.GetPuzzleBlockParam<StackBlockParam>(b->BlockID)) c.stackLevel = p->level;
          if (auto* p = board.GetPuzzleBlockParam<TimeBombParam>(b->BlockID)) c.timeBombTurns = p->turn;
          layout.cells[static_cast<size_t>(x * layout.height + y)] = c;
        }
      }
    }
  }
  layout.next.assign(board.reservedSpawnBlocks.begin(), board.reservedSpawnBlocks.end());
  return layout;
}

std::string BoardLayout::Print(const PuzzleBoard& board) { return Print(Capture(board)); }

void BoardLayout::Load(PuzzleBoard& board, const BoardLayout& layout, float timeBombDamage) {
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
      if (c.kind == PuzzleSpecialBlockType::StackBlock) {
        block->ChangeToStackBlock();
        if (c.stackLevel > 0) block->AddStack(c.stackLevel);
      } else if (c.kind == PuzzleSpecialBlockType::TimeBomb) {
        block->CreateTimeBomb(timeBombDamage, c.timeBombTurns);
      } else if (c.kind != PuzzleSpecialBlockType::None) {
        block->ChangeNormalToSpecial(c.kind, false);
      }
      if (c.obstacle != ObstacleBlockType::None) block->SetObstacleBlock(c.obstacle);
      if (c.cracked) block->SetCrack();
      if (c.enhance != BlockEnhanceType::None) block->SetEnahnce(std::make_shared<BlockEnhancer>(c.enhance));
    }
  }
  board.reservedSpawnBlocks.assign(layout.next.begin(), layout.next.end());
}

}  // namespace VantrelPuzzle::Puzzle::Testing
