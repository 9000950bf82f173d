#pragma once
#include <string_view>

#include "engine/core/DateTime.h"

namespace VantrelPuzzle {

// The server-corrected clock: the device's UTC clock plus the offset the
// server's time gave.
class GameTime {
 public:
  static void SetServerUtcTime(Engine::DateTime serverUtcTime);
  static Engine::DateTime UtcNow();
  // The general date-time parse; throws Engine::Error naming the text.
  static Engine::DateTime ToDateTime(std::string_view text);
  static void ResetForTests() { _offset = Engine::TimeSpan(); }

 private:
  static inline Engine::TimeSpan _offset;
};

// One UTC instant from a text, with the same instant in device local time.
class GameTimeData {
 public:
  // Throws Engine::Error when the text does not parse.
  explicit GameTimeData(std::string_view utcTimeString);

  Engine::DateTime UTC;
  Engine::DateTime Local;
};

}  // namespace VantrelPuzzle
