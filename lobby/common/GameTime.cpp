/*
 * Keeps one offset between the server's clock and the device's, shared by the whole program and
 * added at each UtcNow call.
 */
#include "lobby/common/GameTime.h"

namespace VantrelPuzzle {

void GameTime::SetServerUtcTime(Engine::DateTime serverUtcTime) {
  // Server 12:00:05 against device 12:00:00 stores +5 seconds.
  _offset = serverUtcTime - Engine::DateTime::UtcNow();
}

Engine::DateTime GameTime::UtcNow() { return Engine::DateTime::UtcNow() + _offset; }

Engine::DateTime GameTime::ToDateTime(std::string_view text) { return Engine::DateTime::Parse(text); }

// Local is computed from UTC, so UTC must stay declared before it: members are initialised in
// declaration order.
GameTimeData::GameTimeData(std::string_view utcTimeString)
    : UTC(Engine::DateTime::SpecifyKind(GameTime::ToDateTime(utcTimeString), Engine::DateTimeKind::Utc)),
      Local(UTC.ToLocalTime()) {}

}  // namespace VantrelPuzzle
