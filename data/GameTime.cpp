/*
 * Keeps one shared offset between server time and the device's UTC clock, and derives countdown
 * texts, reset moments and window progress from the corrected time. SetServerUtcTime stores the
 * offset; until it or SetTimeGapTicks is called, UtcNow equals the device clock. Countdown texts
 * for a target take the difference to UtcNow, cut it to whole seconds and pass through
 * FormatRemainSeconds, which does all the hh:mm:ss formatting. The functions that take their times
 * or seconds as arguments do not touch the offset.
 */
#include "data/GameTime.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "data/localization/Localization.h"
#include "engine/core/Format.h"

namespace VantrelPuzzle {

namespace {

// TimeSpan holds about 29,000 years in ticks; anything beyond that is shown
// as the largest span, so the tick count never overflows.
constexpr double kMaxSpanMilliseconds = 9.0e14;

}  // namespace

void GameTime::SetServerUtcTime(Engine::DateTime serverUtcTime) {
  // The gap is signed and replaces the previous one: server 12:00:05 against device 12:00:00
  // stores +5 s. A later change of the device clock shifts UtcNow by the same amount until the
  // next call.
  _offset = serverUtcTime - Engine::DateTime::UtcNow();
}

Engine::DateTime GameTime::UtcNow() { return _UtcNow(); }

Engine::DateTime GameTime::_UtcNow() { return Engine::DateTime::UtcNow() + _offset; }

Engine::DateTime GameTime::ToDateTime(std::string_view text) { return Engine::DateTime::Parse(text); }

std::string GameTime::DateTimeToGameString(Engine::DateTime dateTime) {
  return Engine::Format::CompositeInvariant("{0}.{1:D2}.{2:D2} {3:D2}:{4:D2}", dateTime.Year(), dateTime.Month(),
                                            dateTime.Day(), dateTime.Hour(), dateTime.Minute());
}

float GameTime::ElapsedTimeRatio(Engine::DateTime start, Engine::DateTime end, Engine::DateTime current) {
  if (start > end || current < start) return 0.0f;
  if (current > end) return 1.0f;
  // Reached only when all three moments coincide; without it the division below would be 0 / 0.
  if (end == start) return 1.0f;
  // Here current lies within the window, so the quotient stays in 0 to 1: 4 minutes into a
  // 10-minute window is 240000 / 600000 = 0.4.
  float elapsed = static_cast<float>((current - start).TotalMilliseconds());
  float whole = static_cast<float>((end - start).TotalMilliseconds());
  return elapsed / whole;
}

std::string GameTime::ConvertRemainTimeToText(Engine::DateTime target) {
  return ConvertRemainSecondsToText(RemainWholeSeconds(target));
}

int32_t GameTime::RemainWholeSeconds(Engine::DateTime target) {
  double seconds = (target - UtcNow()).TotalSeconds();
  // Far targets (or far pasts) would not fit the 32-bit count: clamped, so the
  // narrowing never goes out of range.
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (seconds < lo) seconds = lo;
  if (seconds > hi) seconds = hi;
  // Truncation drops the fraction towards zero, so with 0.9 s left the count is 0 and
  // ConvertRemainTimeToText already shows "-".
  return static_cast<int32_t>(std::trunc(seconds));
}

std::string GameTime::ConvertRemainSecondsToText(double seconds) {
  std::string text;
  FormatRemainSeconds(seconds, text);
  return text;
}

void GameTime::FormatRemainSeconds(double seconds, std::string& out) {
  out.clear();
  if (!(seconds > 0.0)) {  // also NaN
    out += '-';
    return;
  }
  // Rounding to milliseconds comes first and the fields then drop the rest: 59.9996 s becomes
  // 60000 ms and shows 00:01:00, while 59.9 s shows 00:00:59. A positive value below half a
  // millisecond shows 00:00:00, not "-".
  double ms = std::round(seconds * 1000.0);
  if (ms > kMaxSpanMilliseconds) ms = kMaxSpanMilliseconds;
  Engine::TimeSpan span(static_cast<int64_t>(ms) * Engine::TimeSpan::TicksPerMillisecond);
  // Hours, minutes and seconds of a span are below 100: always two digits.
  auto two = [&out](int64_t v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
  };
  const int64_t days = span.Days();
  if (days >= 1) {
    // 24 characters hold any 64-bit number with its sign, so to_chars cannot run out of room. It
    // writes no terminator, hence the append up to the returned end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, days).ptr;
    out.append(digits, end);
    out += Localization::GetLocalString(DayKey);
    out += ' ';
  }
  two(span.Hours());
  out += ':';
  two(span.Minutes());
  out += ':';
  two(span.Seconds());
  if (days >= 1) out += "  ";
}

Engine::DateTime GameTime::GetRemainingTime(int32_t addDay, int32_t setTime) {
  Engine::DateTime now = UtcNow();
  Engine::DateTime candidate = now.Date().AddDays(addDay).AddHours(setTime);
  // Seven, not one: the reset the screens count down to is a week away once passed.
  if (now >= candidate) candidate = candidate.AddDays(7);
  return candidate;
}

Engine::DateTime GameTime::GetRemainingTime(Engine::DayOfWeek targetDay, int32_t setTime) {
  Engine::DateTime now = UtcNow();
  Engine::DateTime day = now.Date();
  // Starts at today, so a matching weekday takes no step; from Thursday to Monday takes four. The
  // bound of seven ends the loop even for a value that matches no weekday.
  for (int i = 0; i < 7 && day.GetDayOfWeek() != targetDay; ++i) day = day.AddDays(1);
  Engine::DateTime candidate = day.AddHours(setTime);
  // At the exact reset moment the result is already next week's.
  if (now >= candidate) candidate = day.AddDays(7).AddHours(setTime);
  return candidate;
}

std::string GameTime::GetRemainingTotalDay(Engine::DateTime target) {
  // Counts whole days only: 30 days 23 hours still gets the full countdown, 31 days gets the day
  // count alone. A past target is negative and so ends up as "-".
  int32_t days = (target - UtcNow()).Days();
  if (days < 31) return ConvertRemainTimeToText(target);
  return Engine::Format::CompositeInvariant("{0}{1} ", days, Localization::GetLocalString(DayKey));
}

// Local is computed from UTC, so UTC must stay declared before Local in the class: members are
// initialised in declaration order.
GameTimeData::GameTimeData(std::string_view utcTimeString)
    : UTC(Engine::DateTime::SpecifyKind(GameTime::ToDateTime(utcTimeString), Engine::DateTimeKind::Utc)),
      Local(UTC.ToLocalTime()) {}

}  // namespace VantrelPuzzle
