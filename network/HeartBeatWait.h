#pragma once

#include "network/GameSession.h"

namespace VantrelPuzzle::Network {

// The silence before the game session's heartbeat: `_HeartBeatSeconds`,
// unless a scripted run shortens it to see one within its patience.
class HeartBeatWait {
 public:
  static inline float seconds = GameSession::_HeartBeatSeconds;
};

}  // namespace VantrelPuzzle::Network
