#pragma once
#include <optional>
#include <string_view>

namespace VantrelPuzzle::Trigger {

// The staging operations timeline and state-machine triggers share. Outside
// a battle (no battle or puzzle manager) they do nothing.
struct TriggerStaging {
  struct Swap {
    int x, y, toX, toY;
  };
  // Four comma-separated parts, each trimmed; a part that does not parse
  // counts as 0. Nothing for another number of parts.
  static std::optional<Swap> ParseSwap(std::string_view xy_toXY);
  // BattleManager::SlowGame / ResumeGame on the current battle.
  static void StopBattle();
  static void ResumeBattle();
  // Plays the swap on the main board as a player's own move; a cell outside
  // the board, a square without a block or the same cell twice swaps nothing.
  static void SwapBlock(std::string_view xy_toXY);
};

}  // namespace VantrelPuzzle::Trigger
