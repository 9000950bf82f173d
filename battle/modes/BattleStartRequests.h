#pragma once
#include <cstdint>
#include <functional>

#include "PellowFwd.h"

namespace VantrelPuzzle::Network {
class GameSession;
}

namespace VantrelPuzzle::Battle {

// The battle starts that ask the game server first: exploration and total
// war. Each locks input, dimmed, until its answer; the answer fills BattleInfo
// and starts the battle (the mirror reached through
// Network::RequestOperationMirror).
class BattleStartRequests {
 public:
  static void StartBattleSearchMode(Network::GameSession& session, int mapId, uint8_t monsterIndex, int heroId,
                                    bool isContinue, std::function<void(bool)> onRcv);
  static void StartTotalWarBattle(Network::GameSession& session, PellowBase::TotalWarDifficult totalWarDifficult,
                                  int heroId);
};

}  // namespace VantrelPuzzle::Battle
