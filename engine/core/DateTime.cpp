/*
 * Implements TimeSpan and DateTime as counts of 100-nanosecond ticks, with dates counted from
 * 0001-01-01. Calendar fields are not stored: DateToTicks and CivilFromTicks convert in both
 * directions whenever they are needed. Printing walks a pattern run by run, and parsing moves a
 * Cursor over the text, collects Parts and lets Build validate them. Replaceable clocks and the
 * local offset are the shared state, guarded by one mutex. Failures throw Error, while the Try
 * methods return nullopt for text they cannot read.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

#include "engine/core/Error.h"

namespace Engine {

namespace {

constexpr const char* kSpanOverflow = "TimeSpan overflowed because the duration is too long.";
constexpr const char* kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadDateTimeText = "String was not recognized as a valid DateTime.";

// Entry m - 1 is the number of days before month m, and entry 12 is the length of the year, so
// neighbouring entries differ by one month's length.
constexpr std::array<int32_t, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int32_t, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Leap days are included: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1. The fourth century of a
// cycle has one day more, which CivilFromTicks allows for.
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
constexpr int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kDayAbbrev = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int64_t CheckedAdd(int64_t a, int64_t b, const char* message) {
  int64_t r = 0;
  // Signed overflow is undefined in C++, so the builtin reports it instead of a test on the
  // finished sum. The caller passes the message that suits a span or a date.
  if (__builtin_add_overflow(a, b, &r)) throw Error(message);
  return r;
}

int64_t CheckedSub(int64_t a, int64_t b, const char* message) {
  int64_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) throw Error(message);
  return r;
}

// Doubles become whole milliseconds, halves away from zero, as the platform's
// Add* and From* do; the range test comes before the cast so no value is UB.
int64_t MillisFromDouble(double value, double scale, double limitMillis, const char* message) {
  if (std::isnan(value)) throw Error("TimeSpan does not accept floating point Not-a-Number values.");
  double millis = value * scale;
  // The cast below truncates toward zero, so adding half a unit first rounds: 1.5 becomes 2.0 and
  // gives 2, 1.4 becomes 1.9 and gives 1, -1.5 gives -2.
  millis += millis >= 0 ? 0.5 : -0.5;
  if (!(millis > -limitMillis && millis < limitMillis)) throw Error(message);
  return static_cast<int64_t>(millis);
}

// Counts whole days since 0001-01-01 from the years already completed. For 2000-03-01, y is 1999:
// 729635 + 499 - 19 + 4 = 730119, plus 60 days for January and February gives 730179. The month
// indexes the table unchecked, so callers validate the date first.
int64_t DateToTicks(int32_t year, int32_t month, int32_t day) {
  const auto& days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  int64_t y = year - 1;
  int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[static_cast<size_t>(month - 1)] + day - 1;
  return n * TimeSpan::TicksPerDay;
}

struct Civil {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t dayOfYear;  // 1-based
};

// Peels off 400-, 100-, 4- and 1-year blocks in turn, leaving n as the zero-based day of the year.
// It expects ticks that are not negative, which the DateTime constructors ensure.
Civil CivilFromTicks(int64_t ticks) {
  int64_t n = ticks / TimeSpan::TicksPerDay;
  int64_t y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int64_t y100 = n / kDaysPer100Years;
  // The last day of a 400-year cycle has n = 146096, and 146096 / 36524 is 4. Capping at 3 keeps
  // 31 December 2000 in the fourth century instead of opening a fifth.
  if (y100 == 4) y100 = 3;
  n -= y100 * kDaysPer100Years;
  int64_t y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int64_t y1 = n / 365;
  // Same case for a four-year block: its last day has n = 1460, which gives 4. With the cap 365
  // remains, day 366 of the fourth year.
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  Civil c{};
  c.year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  c.dayOfYear = static_cast<int32_t>(n + 1);
  // y1 == 3 is a year divisible by 4. y4 == 24 then makes it a century year, which is leap only in
  // the fourth century: 2000 has y100 = 3, 1900 has y100 = 2.
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const auto& days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // No month is longer than 31 days, so n / 32 never guesses too late a month and the loop only
  // walks forward. In a common year n = 59 starts at month 2, moves on to 3 and becomes 1 March.
  int32_t m = static_cast<int32_t>(n >> 5) + 1;
  while (n >= days[static_cast<size_t>(m)]) ++m;
  c.month = m;
  c.day = static_cast<int32_t>(n - days[static_cast<size_t>(m - 1)] + 1);
  return c;
}

int64_t TimeToTicks(int64_t hour, int64_t minute, int64_t second) {
  return (hour * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

// --- clocks -----------------------------------------------------------------

std::mutex& ClockMutex() {
  static std::mutex m;
  return m;
}

// An empty clock means the system clock, and an empty offset means it has not been looked up yet.
// Access is under ClockMutex.
struct ClockState {
  DateTime::Clock utc;
  DateTime::Clock local;
  std::optional<TimeSpan> offset;
};

ClockState& Clocks() {
  static ClockState s;
  return s;
}

DateTime SystemUtcNow() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since).count();
  return DateTime(ticks + DateTime::UnixEpochTicks, DateTimeKind::Utc);
}

TimeSpan SystemLocalOffset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return TimeSpan::Zero();
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

// --- formatting helpers -----------------------------------------------------

void AppendPadded(std::string& out, int64_t value, int width) {
  if (value < 0) {
    out += '-';
    value = -value;
  }
  out += fmt::format("{:0{}}", value, width);
}

// Counts how many times the character at `i` repeats.
size_t RunLength(std::string_view f, size_t i) {
  size_t n = 1;
  while (i + n < f.size() && f[i + n] == f[i]) ++n;
  return n;
}

// Appends a quoted literal starting at the quote `f[i]`; returns the chars consumed.
size_t AppendQuoted(std::string_view f, size_t i, std::string& out) {
  char quote = f[i];
  size_t j = i + 1;
  while (j < f.size() && f[j] != quote) {
    // A backslash takes the next character literally, so a quote can appear inside the quoted
    // text.
    if (f[j] == '\\' && j + 1 < f.size()) ++j;
    out += f[j];
    ++j;
  }
  if (j >= f.size()) throw Error(kBadFormat);  // unterminated quote
  return j - i + 1;
}

// Dates drop a '.' left dangling by an empty "F" run; spans keep it, as the platform does.
void AppendFraction(std::string& out, int64_t fraction7, size_t digits, bool trimZeros, bool dropDot = false) {
  if (digits > 7) throw Error(kBadFormat);
  // Padding to seven digits comes first: 5 ms is 50000 ticks, padded to 0050000, and three digits
  // give 005. Digits are cut, not rounded.
  std::string s = fmt::format("{:07}", fraction7).substr(0, digits);
  if (trimZeros) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (dropDot && s.empty() && !out.empty() && out.back() == '.') out.pop_back();
  }
  out += s;
}

std::string ExpandStandardDateFormat(std::string_view f) {
  // Only a single character names a standard format. "%d" has two, so it stays a custom pattern
  // with one specifier.
  if (f.size() != 1) return std::string(f);
  switch (f[0]) {
    case 'd':
      return "M/d/yyyy";
    case 'D':
      return "dddd, MMMM d, yyyy";
    case 'f':
      return "dddd, MMMM d, yyyy h:mm tt";
    case 'F':
      return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g':
      return "M/d/yyyy h:mm tt";
    case 'G':
      return "M/d/yyyy h:mm:ss tt";
    case 'm':
    case 'M':
      return "MMMM d";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return "h:mm tt";
    case 'T':
      return "h:mm:ss tt";
    // The Z is a quoted literal, as GMT is in 'r': the value is printed unconverted, and parsing
    // this pattern leaves the kind Unspecified.
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
      return "MMMM yyyy";
    default:
      throw Error(kBadFormat);
  }
}

void AppendOffset(std::string& out, TimeSpan offset, size_t width) {
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  // Writing the sign on its own keeps it for offsets under an hour: -30 minutes gives -00:30.
  // Widths 1 and 2 print hours only, and 3 adds the minutes.
  out += minutes < 0 ? '-' : '+';
  if (minutes < 0) minutes = -minutes;
  if (width == 1)
    out += fmt::format("{}", minutes / 60);
  else if (width == 2)
    out += fmt::format("{:02}", minutes / 60);
  else
    out += fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

// --- parsing helpers --------------------------------------------------------

struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool Done() const { return i >= s.size(); }
  char Peek() const { return Done() ? '\0' : s[i]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  void SkipSpaces() {
    while (!Done() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  // Reads minDigits..maxDigits decimal digits.
  std::optional<int32_t> Number(size_t minDigits, size_t maxDigits, size_t* count = nullptr) {
    // A failed read puts the cursor back, so the caller can try something else. Reading stops at
    // maxDigits even if more digits follow, and those then meet the next step of the parser.
    size_t start = i;
    int32_t v = 0;
    while (!Done() && i - start < maxDigits && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
    if (i - start < minDigits) {
      i = start;
      return std::nullopt;
    }
    if (count) *count = i - start;
    return v;
  }
  // Fraction digits after the decimal point as ticks (7 digits, more are cut).
  std::optional<int64_t> Fraction(size_t maxDigits = 64) {
    size_t start = i;
    int64_t v = 0;
    size_t n = 0;
    while (!Done() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
      // Digits past the seventh are consumed but carry no weight; the loop below pads short input,
      // so "5" becomes 5000000 ticks, half a second.
      if (n < 7) v = v * 10 + (s[i] - '0');
      ++n;
      ++i;
    }
    if (n == 0) {
      i = start;
      return std::nullopt;
    }
    for (size_t k = n; k < 7; ++k) v *= 10;
    return v;
  }
  // "AM"/"PM" (or "A"/"P"), any case: 0 for AM, 12 for PM.
  std::optional<int32_t> Designator(bool allowShort) {
    // Clearing bit 0x20 folds ASCII lower case to upper: 'a' is 0x61 and becomes 0x41. The result,
    // 0 or 12, is the number of hours Build adds.
    char c = static_cast<char>(Peek() & ~0x20);
    if (c != 'A' && c != 'P') return std::nullopt;
    if (i + 1 < s.size() && (s[i + 1] & ~0x20) == 'M') {
      i += 2;
    } else if (allowShort) {
      i += 1;
    } else {
      return std::nullopt;
    }
    return c == 'P' ? 12 : 0;
  }
};

// What a parser has read so far. Date fields left at -1 make Build fail, so TryParseExact fills
// them first; unread time fields count as midnight.
struct Parts {
  int32_t year = -1, month = -1, day = -1;
  int32_t hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  int32_t designator = -1;  // -1 none, 0 AM, 12 PM
  bool utc = false;
  std::optional<int64_t> offsetMinutes;
};

std::optional<DateTime> Build(const Parts& p) {
  int32_t hour = p.hour;
  if (p.designator >= 0) {
    // With AM or PM the hour must be 1 to 12. 12 % 12 is 0, so 12 AM becomes 0, 12 PM becomes 12
    // and 3 PM becomes 15.
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + p.designator;
  }
  // Year and month come before the day because DaysInMonth throws on a bad one, and || stops at
  // the first failure. Hour 24 and second 60 are refused.
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > DateTime::DaysInMonth(p.year, p.month) || hour > 23 || p.minute > 59 || p.second > 59) {
    return std::nullopt;
  }
  int64_t ticks = DateToTicks(p.year, p.month, p.day) + TimeToTicks(hour, p.minute, p.second) + p.fraction;
  if (p.offsetMinutes) {
    // The text gives local time, so UTC is found by subtracting: 10:00+02:00 becomes 08:00. The
    // result can leave the calendar near its ends, and the test below returns nullopt before the
    // constructor would throw.
    ticks -= *p.offsetMinutes * TimeSpan::TicksPerMinute;
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
  }
  return DateTime(ticks, p.utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// Time part "H:mm[:ss[.f...]] [AM|PM]".
bool ParseTime(Cursor& c, Parts& p) {
  auto h = c.Number(1, 2);
  if (!h || !c.Eat(':')) return false;
  auto m = c.Number(1, 2);
  if (!m) return false;
  p.hour = *h;
  p.minute = *m;
  if (c.Eat(':')) {
    auto s = c.Number(1, 2);
    if (!s) return false;
    p.second = *s;
    if (c.Eat('.')) {
      auto f = c.Fraction();
      if (!f) return false;
      p.fraction = *f;
    }
  }
  // Spaces are only used up when AM or PM follows; otherwise the cursor returns, and the caller
  // decides what the spaces mean.
  size_t before = c.i;
  c.SkipSpaces();
  if (auto d = c.Designator(true)) {
    p.designator = *d;
  } else {
    c.i = before;
  }
  return true;
}

// Zone suffix: "Z" or "+hh:mm" / "-hhmm" / "+hh". A zoned text stays in UTC (kind
// Utc); turning it into device-local time would make server times depend on the phone.
bool ParseZone(Cursor& c, Parts& p) {
  if (c.Eat('Z') || c.Eat('z')) {
    p.utc = true;
    return true;
  }
  char sign = c.Peek();
  // No zone is a success too, and leaves the kind Unspecified.
  if (sign != '+' && sign != '-') return true;
  ++c.i;
  auto hh = c.Number(2, 2);
  if (!hh || *hh > 14) return false;
  int32_t mm = 0;
  // The colon and the minutes are optional: "+0530" and "+05:30" both give 330, and "+05" gives
  // 300.
  c.Eat(':');
  if (auto m = c.Number(2, 2)) mm = *m;
  if (mm > 59) return false;
  int64_t minutes = int64_t{*hh} * 60 + mm;
  p.offsetMinutes = sign == '-' ? -minutes : minutes;
  return true;
}

}  // namespace

// ============================================================================
// TimeSpan

TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds) {
  // Widened to 64 bits, three int32 values cannot overflow as seconds; only the step to ticks can,
  // so the limit is tested first. Parts may exceed their usual range: 90 minutes give 1:30:00.
  int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
  if (total > std::numeric_limits<int64_t>::max() / TicksPerSecond ||
      total < std::numeric_limits<int64_t>::min() / TicksPerSecond) {
    throw Error(kSpanOverflow);
  }
  ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
  int64_t totalMs =
      (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 + milliseconds;
  if (totalMs > std::numeric_limits<int64_t>::max() / TicksPerMillisecond ||
      totalMs < std::numeric_limits<int64_t>::min() / TicksPerMillisecond) {
    throw Error(kSpanOverflow);
  }
  ticks_ = totalMs * TicksPerMillisecond;
}

namespace {
constexpr double kSpanLimitMillis =
    static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
TimeSpan SpanFrom(double value, double scale) {
  return TimeSpan(MillisFromDouble(value, scale, kSpanLimitMillis, kSpanOverflow) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return SpanFrom(days, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double hours) { return SpanFrom(hours, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return SpanFrom(minutes, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return SpanFrom(seconds, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return SpanFrom(milliseconds, 1.0); }

// Integer division truncates toward zero, so the parts of a negative span are negative or zero:
// -90 minutes has Hours -1 and Minutes -30, while TotalHours is -1.5.
int32_t TimeSpan::Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
int32_t TimeSpan::Hours() const { return static_cast<int32_t>((ticks_ / TicksPerHour) % 24); }
int32_t TimeSpan::Minutes() const { return static_cast<int32_t>((ticks_ / TicksPerMinute) % 60); }
int32_t TimeSpan::Seconds() const { return static_cast<int32_t>((ticks_ / TicksPerSecond) % 60); }
int32_t TimeSpan::Milliseconds() const { return static_cast<int32_t>((ticks_ / TicksPerMillisecond) % 1000); }
double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
double TimeSpan::TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(CheckedAdd(ticks_, o.ticks_, kSpanOverflow)); }
TimeSpan TimeSpan::operator-(TimeSpan o) const { return TimeSpan(CheckedSub(ticks_, o.ticks_, kSpanOverflow)); }
TimeSpan TimeSpan::operator-() const {
  if (ticks_ == std::numeric_limits<int64_t>::min()) {
    throw Error("Negating the minimum value of a twos complement number is invalid.");
  }
  return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const {
  // Split first so the minimum value never needs negating.
  int64_t days = ticks_ / TicksPerDay;
  int64_t time = ticks_ % TicksPerDay;
  bool negative = ticks_ < 0;
  // % keeps the sign of the dividend, so both parts flip together: -36 hours splits into -1 day
  // and -12 hours and prints as -1.12:00:00.
  if (negative) {
    days = -days;
    time = -time;
  }
  int64_t hours = time / TicksPerHour % 24;
  int64_t minutes = time / TicksPerMinute % 60;
  int64_t seconds = time / TicksPerSecond % 60;
  int64_t fraction = time % TicksPerSecond;

  std::string out;
  // Days and fraction appear only when not zero, and a printed fraction has seven digits: 26 hours
  // and 3.5 seconds give 1.02:00:03.5000000.
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    if (negative) out += '-';
    if (days != 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction != 0) out += fmt::format(".{:07}", fraction);
    return out;
  }
  // The same span gives 1:2:00:03.5 with "g" and 1:02:00:03.5000000 with "G", which also prints
  // zero days and a zero fraction.
  if (format == "g" || format == "G") {
    if (negative) out += '-';
    if (format == "G" || days != 0) out += fmt::format("{}:", days);
    if (format == "G")
      out += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    else
      out += fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
    if (format == "G") {
      out += fmt::format(".{:07}", fraction);
    } else if (fraction != 0) {
      out += '.';
      AppendFraction(out, fraction, 7, true);
    }
    return out;
  }
  if (format.size() == 1) throw Error(kBadFormat);

  // Custom pattern: the sign is never written, only literals are.
  for (size_t i = 0; i < format.size();) {
    char ch = format[i];
    size_t n = RunLength(format, i);
    switch (ch) {
      case 'd':
        if (n > 8) throw Error(kBadFormat);
        AppendPadded(out, days, static_cast<int>(n));
        i += n;
        break;
      case 'h':
      case 'm':
      case 's': {
        if (n > 2) throw Error(kBadFormat);
        int64_t v = ch == 'h' ? hours : ch == 'm' ? minutes : seconds;
        AppendPadded(out, v, static_cast<int>(n));
        i += n;
        break;
      }
      case 'f':
      case 'F':
        AppendFraction(out, fraction, n, ch == 'F');
        i += n;
        break;
      case '\'':
      case '"':
        i += AppendQuoted(format, i, out);
        break;
      case '\\':
        if (i + 1 >= format.size()) throw Error(kBadFormat);
        out += format[i + 1];
        i += 2;
        break;
      case '%':
        // "%d" formats one specifier on its own; "%%" is invalid.
        if (i + 1 >= format.size() || format[i + 1] == '%') throw Error(kBadFormat);
        ++i;
        break;
      default:
        // Separators are not passed through as they are for dates; a colon has to be quoted or
        // follow a backslash.
        throw Error(kBadFormat);
    }
  }
  return out;
}

// ============================================================================
// DateTime

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < MinTicks || ticks > MaxTicks) {
    throw Error("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  }
  if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local) {
    throw Error("Invalid DateTimeKind value.");
  }
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : kind_(kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    throw Error("Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw Error("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  }
  if (millisecond < 0 || millisecond > 999) throw Error("Millisecond must be between 0 and 999.");
  if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local) {
    throw Error("Invalid DateTimeKind value.");
  }
  ticks_ = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
           int64_t{millisecond} * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // The bounds are tested before multiplying, so a huge input cannot overflow. Zero gives
  // 1970-01-01 in UTC.
  if (seconds < minSeconds || seconds > maxSeconds)
    throw Error("Valid values are between -62135596800 and 253402300799, inclusive.");
  return DateTime(seconds * TimeSpan::TicksPerSecond + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  if (ms < minMs || ms > maxMs) throw Error("Valid values are between -62135596800000 and 253402300799999, inclusive.");
  return DateTime(ms * TimeSpan::TicksPerMillisecond + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
  Clock clock;
  {
    std::lock_guard lock(ClockMutex());
    // The clock is copied under the lock and called after it is released: std::mutex is not
    // recursive, and a clock that used Now or LocalOffset would otherwise deadlock.
    clock = Clocks().utc;
  }
  if (!clock) return SystemUtcNow();
  return SpecifyKind(clock(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  Clock clock;
  {
    std::lock_guard lock(ClockMutex());
    clock = Clocks().local;
  }
  if (clock) return SpecifyKind(clock(), DateTimeKind::Local);
  // Without a local clock the UTC one is shifted, so replacing just the UTC clock moves Now and
  // Today as well.
  return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() { return Now().Date(); }

// Empty functions bring the system clock back.
void DateTime::SetClocks(Clock utc, Clock local) {
  std::lock_guard lock(ClockMutex());
  Clocks().utc = std::move(utc);
  Clocks().local = std::move(local);
}

void DateTime::SetLocalOffset(TimeSpan offset) {
  std::lock_guard lock(ClockMutex());
  Clocks().offset = offset;
}

TimeSpan DateTime::LocalOffset() {
  std::lock_guard lock(ClockMutex());
  // The system is asked once and the answer kept; SetLocalOffset replaces it. This one offset is
  // applied to any date converted, whatever its season.
  if (!Clocks().offset) Clocks().offset = SystemLocalOffset();
  return *Clocks().offset;
}

bool DateTime::IsLeapYear(int32_t year) {
  if (year < 1 || year > 9999) throw Error("Year must be between 1 and 9999.");
  return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12) throw Error("Month must be between one and twelve.");
  const auto& days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[static_cast<size_t>(month)] - days[static_cast<size_t>(month - 1)];
}

// Each of these four getters repeats the full calendar split, which is why ToString calls
// CivilFromTicks once and reuses the result.
int32_t DateTime::Year() const { return CivilFromTicks(ticks_).year; }
int32_t DateTime::Month() const { return CivilFromTicks(ticks_).month; }
int32_t DateTime::Day() const { return CivilFromTicks(ticks_).day; }
int32_t DateTime::DayOfYear() const { return CivilFromTicks(ticks_).dayOfYear; }
int32_t DateTime::Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
int32_t DateTime::Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int32_t DateTime::Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int32_t DateTime::Millisecond() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
// 0001-01-01 is a Monday and Sunday has the value 0, so day 0 needs the + 1.
DayOfWeek DateTime::GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

// A local value is turned to UTC first; an unspecified one is taken as UTC.
int64_t DateTime::ToUnixSeconds() const {
  int64_t ticks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
  // Each side is divided before subtracting, which rounds down before 1970 too: half a second
  // earlier gives -1, not 0.
  return ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixMilliseconds() const {
  int64_t ticks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
  return ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  int64_t r = CheckedAdd(ticks_, ticks, kUnrepresentable);
  if (r < MinTicks || r > MaxTicks) throw Error(kUnrepresentable);
  return DateTime(r, kind_);
}

namespace {
DateTime AddScaled(const DateTime& d, double value, double scale) {
  // Amounts are rounded to whole milliseconds before they are added, so AddSeconds(0.0004) changes
  // nothing; AddTicks gives finer steps.
  int64_t millis = MillisFromDouble(value, scale, static_cast<double>(kMaxMillis), kUnrepresentable);
  return d.AddTicks(millis * TimeSpan::TicksPerMillisecond);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double v) const { return AddScaled(*this, v, 1.0); }
DateTime DateTime::AddSeconds(double v) const { return AddScaled(*this, v, 1000.0); }
DateTime DateTime::AddMinutes(double v) const { return AddScaled(*this, v, 60'000.0); }
DateTime DateTime::AddHours(double v) const { return AddScaled(*this, v, 3'600'000.0); }
DateTime DateTime::AddDays(double v) const { return AddScaled(*this, v, 86'400'000.0); }

DateTime DateTime::AddMonths(int32_t months) const {
  if (months < -120000 || months > 120000) throw Error("Months value must be between +/-120000.");
  Civil c = CivilFromTicks(ticks_);
  int32_t y = c.year;
  int32_t i = c.month - 1 + months;
  int32_t m = 0;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    // Truncating division needs its own form below zero. One month before January has i = -1: m =
    // 12 + 0 = 12 and y moves by -12 / 12 = -1. For i = -13 the month is again 12 and y moves by
    // -2.
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  if (y < 1 || y > 9999) throw Error(kUnrepresentable);
  // The day is cut to the target month's length, so 31 January plus one month is 28 or 29
  // February.
  int32_t d = std::min(c.day, DaysInMonth(y, m));
  return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int32_t years) const {
  // The limit of 10000 years is exactly the 120000 months AddMonths accepts, and keeps the product
  // within int32. 29 February 2024 plus one year gives 28 February 2025.
  if (years < -10000 || years > 10000) throw Error("Years value must be between +/-10000.");
  return AddMonths(years * 12);
}

// Conversions clamp to the range, as the platform does, instead of throwing.
DateTime DateTime::ToUniversalTime() const {
  // An Unspecified value is taken as local here, while ToLocalTime and ToUnixSeconds take it as
  // UTC.
  if (kind_ == DateTimeKind::Utc) return *this;
  int64_t t = ticks_ - LocalOffset().Ticks();
  return DateTime(std::clamp(t, MinTicks, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  int64_t t = ticks_ + LocalOffset().Ticks();
  return DateTime(std::clamp(t, MinTicks, MaxTicks), DateTimeKind::Local);
}

// Relabels the same ticks without shifting them.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

DateTime DateTime::operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTime DateTime::operator-(TimeSpan span) const {
  // Subtracts directly rather than adding -span, because negating the smallest span throws.
  int64_t r = CheckedSub(ticks_, span.Ticks(), kUnrepresentable);
  if (r < MinTicks || r > MaxTicks) throw Error(kUnrepresentable);
  return DateTime(r, kind_);
}

// Two in-range values cannot overflow when subtracted. Kinds are not compared, so mixing UTC and
// local values includes the offset in the result.
TimeSpan DateTime::operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  if (format.empty()) return ToString();
  std::string pattern = ExpandStandardDateFormat(format);
  std::string_view f = pattern;
  Civil c = CivilFromTicks(ticks_);
  int32_t hour = Hour();
  int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
  std::string out;
  for (size_t i = 0; i < f.size();) {
    char ch = f[i];
    size_t n = RunLength(f, i);
    switch (ch) {
      case 'y':
        // Short runs keep the last two digits of the year, so 2005 gives 05 for "yy" and 5 for
        // "y"; with three or more letters the whole year is padded, 0033 for year 33 and "yyyy".
        if (n <= 2)
          AppendPadded(out, c.year % 100, static_cast<int>(n));
        else
          AppendPadded(out, c.year, static_cast<int>(n));
        i += n;
        break;
      case 'M':
        if (n <= 2)
          AppendPadded(out, c.month, static_cast<int>(n));
        else
          out += (n == 3 ? kMonthAbbrev : kMonthNames)[static_cast<size_t>(c.month - 1)];
        i += n;
        break;
      case 'd':
        if (n <= 2)
          AppendPadded(out, c.day, static_cast<int>(n));
        else
          out += (n == 3 ? kDayAbbrev : kDayNames)[static_cast<size_t>(GetDayOfWeek())];
        i += n;
        break;
      case 'H':
        AppendPadded(out, hour, static_cast<int>(std::min<size_t>(n, 2)));
        i += n;
        break;
      case 'h': {
        // Midnight and noon both show 12: hours 0 and 12 give 12, hour 13 gives 1.
        int32_t h12 = hour % 12 == 0 ? 12 : hour % 12;
        AppendPadded(out, h12, static_cast<int>(std::min<size_t>(n, 2)));
        i += n;
        break;
      }
      case 'm':
        AppendPadded(out, Minute(), static_cast<int>(std::min<size_t>(n, 2)));
        i += n;
        break;
      case 's':
        AppendPadded(out, Second(), static_cast<int>(std::min<size_t>(n, 2)));
        i += n;
        break;
      case 'f':
      case 'F':
        AppendFraction(out, fraction, n, ch == 'F', true);
        i += n;
        break;
      case 't': {
        const char* designator = hour < 12 ? "AM" : "PM";
        out += n == 1 ? std::string(1, designator[0]) : std::string(designator);
        i += n;
        break;
      }
      case 'g':
        out += "A.D.";
        i += n;
        break;
      case 'K':
        // Prints what ParseZone reads back: Z for UTC, an offset for local and nothing for
        // Unspecified. A local value read back becomes UTC at the same instant.
        if (kind_ == DateTimeKind::Utc)
          out += 'Z';
        else if (kind_ == DateTimeKind::Local)
          AppendOffset(out, LocalOffset(), 3);
        i += 1;
        break;
      case 'z':
        AppendOffset(out, kind_ == DateTimeKind::Utc ? TimeSpan::Zero() : LocalOffset(), std::min<size_t>(n, 3));
        i += n;
        break;
      case '\'':
      case '"':
        i += AppendQuoted(f, i, out);
        break;
      case '\\':
        if (i + 1 >= f.size()) throw Error(kBadFormat);
        out += f[i + 1];
        i += 2;
        break;
      case '%':
        if (i + 1 >= f.size() || f[i + 1] == '%') throw Error(kBadFormat);
        ++i;
        break;
      default:
        // ':' and '/' are the en-US separators, which are themselves.
        out += ch;
        ++i;
        break;
    }
  }
  return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  Cursor c{text};
  c.SkipSpaces();
  Parts p;
  size_t count = 0;
  auto first = c.Number(1, 4, &count);
  if (!first) return std::nullopt;
  char sep = c.Peek();
  // The number of leading digits and the separator choose the layout: four digits mean year first,
  // one or two before a slash mean month first.
  if (count == 4 && (sep == '-' || sep == '/' || sep == '.')) {
    // ISO-like: year first.
    ++c.i;
    auto m = c.Number(1, 2);
    if (!m || !c.Eat(sep)) return std::nullopt;
    auto d = c.Number(1, 2);
    if (!d) return std::nullopt;
    p.year = *first;
    p.month = *m;
    p.day = *d;
    // A space starts a time only if a digit follows; otherwise it is left for the trailing
    // SkipSpaces.
    bool spaceThenDigit = c.Peek() == ' ' && c.i + 1 < text.size() && text[c.i + 1] >= '0' && text[c.i + 1] <= '9';
    if (c.Eat('T') || (spaceThenDigit && c.Eat(' '))) {
      if (!ParseTime(c, p)) return std::nullopt;
    }
    if (!ParseZone(c, p)) return std::nullopt;
  } else if (count <= 2 && sep == '/') {
    // en-US: month/day/year.
    ++c.i;
    auto d = c.Number(1, 2);
    if (!d || !c.Eat('/')) return std::nullopt;
    size_t yearDigits = 0;
    auto y = c.Number(1, 4, &yearDigits);
    if (!y) return std::nullopt;
    // Two-digit years follow the platform's window: 00-49 -> 20xx, 50-99 -> 19xx.
    p.year = yearDigits <= 2 ? (*y < 50 ? 2000 + *y : 1900 + *y) : *y;
    p.month = *first;
    p.day = *d;
    size_t before = c.i;
    c.SkipSpaces();
    if (c.i > before && !c.Done()) {
      if (!ParseTime(c, p)) return std::nullopt;
      if (!ParseZone(c, p)) return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  c.SkipSpaces();
  if (!c.Done()) return std::nullopt;
  return Build(p);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
  if (format.empty()) return std::nullopt;
  std::string pattern;
  try {
    pattern = ExpandStandardDateFormat(format);
  } catch (const Error&) {
    return std::nullopt;
  }
  std::string_view f = pattern;
  Cursor c{text};
  Parts p;
  bool anyDate = false;
  for (size_t i = 0; i < f.size();) {
    char ch = f[i];
    size_t n = RunLength(f, i);
    auto numeric = [&](size_t minDigits, size_t maxDigits) -> std::optional<int32_t> {
      return c.Number(minDigits, maxDigits);
    };
    switch (ch) {
      case 'y': {
        // "yy" wants exactly two digits and "y" one or two; longer runs want at least as many
        // digits as letters.
        auto v = n <= 2 ? numeric(n, 2) : numeric(n, std::max<size_t>(n, 4));
        if (!v) return std::nullopt;
        p.year = n <= 2 ? (*v < 50 ? 2000 + *v : 1900 + *v) : *v;
        anyDate = true;
        i += n;
        break;
      }
      case 'M':
      case 'd':
      case 'H':
      case 'h':
      case 'm':
      case 's': {
        if (n > 2) return std::nullopt;  // names are not parsed
        auto v = numeric(n, 2);
        if (!v) return std::nullopt;
        if (ch == 'M') p.month = *v, anyDate = true;
        if (ch == 'd') p.day = *v, anyDate = true;
        if (ch == 'H') p.hour = *v;
        // An h without AM or PM counts as morning. max keeps a PM already read, for patterns with
        // "tt" ahead of the hour.
        if (ch == 'h') p.hour = *v, p.designator = std::max(p.designator, 0);
        if (ch == 'm') p.minute = *v;
        if (ch == 's') p.second = *v;
        i += n;
        break;
      }
      case 'f':
      case 'F': {
        if (n > 7) return std::nullopt;
        size_t start = c.i;
        auto v = c.Fraction(n);
        // "fff" needs exactly three digits, whereas "FFF" takes up to three and accepts none.
        if (ch == 'f' && (!v || c.i - start != n)) return std::nullopt;
        if (v) p.fraction = *v;
        i += n;
        break;
      }
      case 't': {
        auto d = c.Designator(n == 1);
        if (!d) return std::nullopt;
        p.designator = *d;
        i += n;
        break;
      }
      case 'K':
        if (!ParseZone(c, p)) return std::nullopt;
        i += 1;
        break;
      case '\'':
      case '"': {
        std::string literal;
        try {
          i += AppendQuoted(f, i, literal);
        } catch (const Error&) {
          return std::nullopt;
        }
        // The cursor never passes the end of text, so substr cannot throw; near the end it returns
        // a shorter piece, which fails the comparison.
        if (text.substr(c.i, literal.size()) != literal) return std::nullopt;
        c.i += literal.size();
        break;
      }
      case '\\':
        if (i + 1 >= f.size() || !c.Eat(f[i + 1])) return std::nullopt;
        i += 2;
        break;
      case '%':
        ++i;
        break;
      default:
        if (!c.Eat(ch)) return std::nullopt;
        ++i;
        break;
    }
  }
  if (!c.Done()) return std::nullopt;
  // A pattern with no date part means today at the given time. With some date part, a missing year
  // is this year and a missing month or day is 1: "yyyy-MM" on 2024-03 gives 2024-03-01.
  if (!anyDate) {
    DateTime today = Today();
    p.year = today.Year();
    p.month = today.Month();
    p.day = today.Day();
  } else {
    if (p.year < 0) p.year = Today().Year();
    if (p.month < 0) p.month = 1;
    if (p.day < 0) p.day = 1;
  }
  return Build(p);
}

DateTime DateTime::Parse(std::string_view text) {
  auto r = TryParse(text);
  if (!r) throw Error(kBadDateTimeText);
  return *r;
}

}  // namespace Engine
