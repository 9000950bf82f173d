/*
 * Turns the text of a swap into a checked move on the main puzzle board, and passes pause and
 * resume requests to the current battle. SwapBlock runs in stages: ParseSwap splits the text, both
 * cells are tested against the board, both blocks are fetched, and a direction is chosen before
 * the board plays the swap. Nothing is kept between calls.
 */
#include "story/trigger/TriggerStaging.h"

#include <charconv>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleEnums.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleSquare.h"

namespace VantrelPuzzle::Trigger {

namespace {

// The end check refuses trailing text, so " 3 " gives 3 while "3x", an empty part or a number too
// large for int32_t gives 0.
int ParsePart(std::string_view s) {
  const auto begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return 0;
  s = s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

}  // namespace

std::optional<TriggerStaging::Swap> TriggerStaging::ParseSwap(std::string_view xy_toXY) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  // The piece after the last comma is pushed before the break, so "1,2,1,3" gives four parts,
  // "1,2,1,3," five, and an empty text one; the last two are refused below.
  for (;;) {
    const size_t comma = xy_toXY.find(',', from);
    parts.push_back(xy_toXY.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (parts.size() != 4) return std::nullopt;
  return Swap{ParsePart(parts[0]), ParsePart(parts[1]), ParsePart(parts[2]), ParsePart(parts[3])};
}

void TriggerStaging::StopBattle() {
  if (Battle::BattleManager* battle = Battle::BattleManager::Instance()) battle->SlowGame();
}

void TriggerStaging::ResumeBattle() {
  if (Battle::BattleManager* battle = Battle::BattleManager::Instance()) battle->ResumeGame();
}

void TriggerStaging::SwapBlock(std::string_view xy_toXY) {
  const auto swap = ParseSwap(xy_toXY);
  if (!swap) return;
  Puzzle::PuzzleManager* puzzle = Puzzle::PuzzleManager::Instance();
  Puzzle::PuzzleBoard* board = puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
  if (!board || !board->HasSquares()) return;
  // Squares lie column after column: with a verticalCount of 8, cell (2,3) has index 19. The index
  // is tested against the list before GetSquare is called, and a null square counts as outside.
  auto inside = [board](int x, int y) {
    return x >= 0 && y >= 0 && x < board->horizonCount && y < board->verticalCount &&
           static_cast<size_t>(x * board->verticalCount + y) < board->Squares.size() && board->GetSquare(x, y);
  };
  const std::string text(xy_toXY);
  if (!inside(swap->x, swap->y) || !inside(swap->toX, swap->toY)) {
    Engine::Log::Warning("trigger: swap " + text + " names a cell outside the board; nothing swapped");
    return;
  }
  Puzzle::PuzzleBlock* origin = (*board)(swap->x, swap->y);
  Puzzle::PuzzleBlock* target = (*board)(swap->toX, swap->toY);
  if (!origin || !target) {
    Engine::Log::Warning("trigger: swap " + text + " names a square without a block; nothing swapped");
    return;
  }
  using Dir = Puzzle::BlockSwapDirection;
  // The x difference is tested first, so a diagonal pair counts as horizontal: (1,1) to (2,3)
  // gives Right. A larger y is Up.
  Dir direction = Dir::None;
  if (swap->x > swap->toX)
    direction = Dir::Left;
  else if (swap->x < swap->toX)
    direction = Dir::Right;
  else if (swap->y < swap->toY)
    direction = Dir::Up;
  else if (swap->y > swap->toY)
    direction = Dir::Down;
  if (direction == Dir::None) return;
  board->PlayBlockSwap(origin, target, direction, true);
}

}  // namespace VantrelPuzzle::Trigger
