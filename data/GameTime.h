#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace VantrelPuzzle {

// The server-corrected clock: the device's UTC clock plus the gap the last
// server time gave. The only clock for server-timed things; it keeps no timers.
class GameTime {
 public:
  // Server UTC minus device UTC at the last synchronisation, in 100 ns ticks.
  static int64_t TimeGapTicks() { return _offset.Ticks(); }
  static void SetTimeGapTicks(int64_t ticks) { _offset = Engine::TimeSpan(ticks); }

  static void SetServerUtcTime(Engine::DateTime serverUtcTime);
  static Engine::DateTime UtcNow();
  // The general date-time parse; throws Engine::Error naming the text.
  static Engine::DateTime ToDateTime(std::string_view text);
  // "2024.03.07 09:05"; no zone conversion, the caller passes the form it shows.
  static std::string DateTimeToGameString(Engine::DateTime dateTime);
  // 0 before start or for an inverted window, 1 after end; a zero-length
  // window at its moment counts as ended (1).
  static float ElapsedTimeRatio(Engine::DateTime start, Engine::DateTime end, Engine::DateTime current);
  // Remaining time from UtcNow to the target as ConvertRemainSecondsToText.
  static std::string ConvertRemainTimeToText(Engine::DateTime target);
  // The whole seconds ConvertRemainTimeToText shows (clamped to 32 bits).
  static int32_t RemainWholeSeconds(Engine::DateTime target);
  // "-" for 0 or less; "hh:mm:ss" under a day; "{d}{Day} hh:mm:ss  " from a day.
  static std::string ConvertRemainSecondsToText(double seconds);
  // The same text written into `out`, reusing its storage: a label that keeps
  // its buffer formats without allocating.
  static void FormatRemainSeconds(double seconds, std::string& out);
  // Next daily reset: today's UTC midnight + addDay days + setTime hours, a
  // week later when that moment has already come.
  static Engine::DateTime GetRemainingTime(int32_t addDay, int32_t setTime);
  // Next weekly reset on targetDay at setTime hours (today when still ahead).
  static Engine::DateTime GetRemainingTime(Engine::DayOfWeek targetDay, int32_t setTime);
  // Under 31 whole days as ConvertRemainTimeToText; else "{d}{Day} ".
  static std::string GetRemainingTotalDay(Engine::DateTime target);

  static constexpr const char* DayKey = "SystemInfo/Day";

  static void ResetForTests() { _offset = Engine::TimeSpan(); }

 private:
  static Engine::DateTime _UtcNow();
  static inline Engine::TimeSpan _offset;
};

// One UTC instant from a text, with the same instant in device local time.
class GameTimeData {
 public:
  // Throws Engine::Error when the text does not parse. A text without a zone counts as UTC.
  explicit GameTimeData(std::string_view utcTimeString);

  std::string GetLocalTimeGameString() const { return GameTime::DateTimeToGameString(Local); }

  Engine::DateTime UTC;
  Engine::DateTime Local;
};

}  // namespace VantrelPuzzle
