#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A span of 100-nanosecond ticks. Arithmetic is checked: overflow throws Engine::Error.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
  TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);
  static constexpr TimeSpan Zero() { return TimeSpan(0); }

  constexpr int64_t Ticks() const { return ticks_; }
  int32_t Days() const;
  int32_t Hours() const;
  int32_t Minutes() const;
  int32_t Seconds() const;
  int32_t Milliseconds() const;
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  TimeSpan operator+(TimeSpan o) const;
  TimeSpan operator-(TimeSpan o) const;
  TimeSpan operator-() const;
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // Custom patterns such as "hh\\:mm\\:ss", "mm\\:ss", "h\\:mm\\:ss", "%d"; the
  // default form is "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;
  std::string ToString(std::string_view format) const;

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Ticks since 0001-01-01T00:00:00 with a kind. Arithmetic is checked: leaving
// [MinTicks, MaxTicks] throws Engine::Error.
class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3155378975999999999;
  static constexpr int64_t UnixEpochTicks = 621355968000000000;

  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0,
           int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime FromUnixSeconds(int64_t seconds);  // kind Utc
  static DateTime FromUnixMilliseconds(int64_t ms);  // kind Utc

  // Clocks; tests and game time replace them through SetClocks.
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();
  using Clock = std::function<DateTime()>;
  // Empty functions restore the system clocks.
  static void SetClocks(Clock utc, Clock local);
  // Offset of local time from UTC; local clocks and ToLocalTime use it.
  static void SetLocalOffset(TimeSpan offset);
  static TimeSpan LocalOffset();

  static bool IsLeapYear(int32_t year);
  static int32_t DaysInMonth(int32_t year, int32_t month);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t Hour() const;
  int32_t Minute() const;
  int32_t Second() const;
  int32_t Millisecond() const;
  DayOfWeek GetDayOfWeek() const;
  int32_t DayOfYear() const;
  DateTime Date() const;
  TimeSpan TimeOfDay() const;
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double v) const;
  DateTime AddSeconds(double v) const;
  DateTime AddMinutes(double v) const;
  DateTime AddHours(double v) const;
  DateTime AddDays(double v) const;
  DateTime AddMonths(int32_t months) const;
  DateTime AddYears(int32_t years) const;
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const;
  // Comparison looks at ticks only, as the platform does.
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // en-US general form "M/d/yyyy h:mm:ss tt".
  std::string ToString() const;
  // Custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff F.. tt t, quoted
  // literals, backslash escapes, ':' '/' '-' ' ' '.' 'T' 'Z' as literals.
  std::string ToString(std::string_view format) const;

  // en-US general forms ("M/d/yyyy h:mm:ss tt", "M/d/yyyy H:mm:ss", "M/d/yyyy"),
  // ISO forms ("yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss[.fffffff][Z]", "yyyy-MM-dd HH:mm:ss").
  // A failed parse is reported as nullopt.
  static std::optional<DateTime> TryParse(std::string_view text);
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);
  // Throws Engine::Error on failure.
  static DateTime Parse(std::string_view text);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Engine
