/*
 * Pins down DateTime and TimeSpan: tick values, calendar fields, range checks, rounding,
 * formatting, parsing and clocks. Expected values are mostly literals in tables, so a failure
 * prints the input that caused it. Ticks are the common ground: fields, arithmetic and text are
 * all checked against them. Clocks and the local offset are shared static state, so the test that
 * changes them does so under a ClockGuard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DayOfWeek;
using Engine::TimeSpan;

namespace {

// Adding either extreme to a DateTime near the matching bound would overflow 64 bits, so these
// show that the range is checked before the sum is trusted.
constexpr int64_t kMaxSpan = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinSpan = std::numeric_limits<int64_t>::min();

// Restores the system clocks and the offset whatever a test did.
class ClockGuard {
 public:
  // Only the offset is saved. The clocks are reset with empty functions, which select the system
  // clock, so a clock injected before the guard was made does not come back.
  ClockGuard() : offset_(DateTime::LocalOffset()) {}
  ~ClockGuard() {
    DateTime::SetClocks({}, {});
    DateTime::SetLocalOffset(offset_);
  }

 private:
  TimeSpan offset_;
};

}  // namespace

TEST(DateTime, EpochAndBoundsHaveTheWireTicks) {
  // A tick is 100 ns counted from 0001-01-01. The epoch lies 719,162 days later, and 719,162 *
  // 864,000,000,000 gives this number.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  // The constructor goes no finer than milliseconds, so 23:59:59.999 is 9,999 ticks short of the
  // last representable tick.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
  DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
  EXPECT_EQ(DateTime::FromUnixSeconds(1700000000).ToString("yyyy-MM-dd HH:mm:ss"), "2023-11-14 22:13:20");
  // Times before the epoch must borrow from the previous second, not cut toward zero: -1 ms is
  // .999 of the last second of 1969.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToString("yyyy-MM-dd HH:mm:ss.fff"), "1969-12-31 23:59:59.999");
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1700000000123).ToUnixMilliseconds(), 1700000000123);
  // This many seconds before the epoch is tick 0, so one second less leaves the range. At the
  // other end, 253402300800 is the first second of year 10000.
  EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800).Ticks(), 0);
  EXPECT_THROW(DateTime::FromUnixSeconds(-62135596801), Engine::Error);
  EXPECT_THROW(DateTime::FromUnixSeconds(253402300800), Engine::Error);
}

TEST(DateTime, CalendarFieldsMatchKnownDates) {
  struct Case {
    int y, m, d;
    DayOfWeek dow;
    int dayOfYear;
  };
  // The dates sit around leap-day rules. March 1, 1900 is day 60 (31 + 28 + 1) because 1900 has no
  // leap day, while in 2000 day 60 is February 29. For March 7, 2024 the sum is 31 + 29 + 7 = 67.
  const Case cases[] = {
      {1, 1, 1, DayOfWeek::Monday, 1},        {1900, 1, 1, DayOfWeek::Monday, 1},
      {1900, 3, 1, DayOfWeek::Thursday, 60},  {2000, 1, 1, DayOfWeek::Saturday, 1},
      {2000, 2, 29, DayOfWeek::Tuesday, 60},  {2000, 12, 31, DayOfWeek::Sunday, 366},
      {2024, 3, 7, DayOfWeek::Thursday, 67},  {2023, 12, 31, DayOfWeek::Sunday, 365},
      {9999, 12, 31, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    DateTime t(c.y, c.m, c.d, 13, 14, 15, 16);
    SCOPED_TRACE(t.ToString("yyyy-MM-dd"));
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.GetDayOfWeek(), c.dow);
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 14);
    EXPECT_EQ(t.Second(), 15);
    EXPECT_EQ(t.Millisecond(), 16);
    EXPECT_EQ(t.Date(), DateTime(c.y, c.m, c.d));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 14, 15, 16));
  }
}

TEST(DateTime, EveryDayOfCenturyAndLeapYearsRoundTrips) {
  // The years cover each branch of the leap rule: 1700 and 1900 divide by 100 but not by 400, 1600
  // and 2000 divide by 400, 2024 only by 4. Years 1 and 9999 are the ends of the range.
  for (int year : {1, 4, 100, 400, 1600, 1700, 1900, 2000, 2023, 2024, 9999}) {
    // Only January 1 is taken from the constructor. From there the expected ticks grow by one day
    // per step, so a wrong month length shows up at the first date after it.
    int64_t expected = DateTime(year, 1, 1).Ticks();
    int days = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
        DateTime t(year, month, day);
        ASSERT_EQ(t.Ticks(), expected) << year << "-" << month << "-" << day;
        ASSERT_EQ(t.Year(), year);
        ASSERT_EQ(t.Month(), month);
        ASSERT_EQ(t.Day(), day);
        expected += TimeSpan::TicksPerDay;
        ++days;
      }
    }
    EXPECT_EQ(days, DateTime::IsLeapYear(year) ? 366 : 365) << year;
  }
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
}

TEST(DateTime, InvalidFieldsAndTicksThrow) {
  // Each construction is wrapped in a lambda so that it runs inside EXPECT_THROW and not while the
  // list is built. A single argument is a tick count, and two arguments are ticks and kind, so the
  // last case tests a kind outside the enum.
  const std::vector<std::function<void()>> bad = {
      [] { DateTime(2023, 2, 29); },
      [] { DateTime(0, 1, 1); },
      [] { DateTime(10000, 1, 1); },
      [] { DateTime(2024, 13, 1); },
      [] { DateTime(2024, 1, 0); },
      [] { DateTime(2024, 1, 1, 24, 0, 0); },
      [] { DateTime(2024, 1, 1, 0, 60, 0); },
      [] { DateTime(2024, 1, 1, 0, 0, 0, 1000); },
      [] { DateTime(-1); },
      [] { DateTime(DateTime::MaxTicks + 1); },
      [] { DateTime(0, static_cast<DateTimeKind>(7)); },
  };
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_THROW(bad[i](), Engine::Error) << "case " << i;
}

TEST(DateTime, ArithmeticLeavingTheRangeThrowsInsteadOfWrapping) {
  const DateTime max = DateTime::MaxValue();
  const DateTime min = DateTime::MinValue();
  // The cases reach the limit in different ways. Some step one tick past a bound; others would
  // overflow 64 bits. Subtracting or negating kMinSpan has no positive counterpart to use. Huge,
  // infinite and NaN doubles must be refused before conversion, since casting them to an integer
  // is undefined. In the last case 2,147,483,647 days alone come to about 1.9e21 ticks, far above
  // the 9.2e18 that fit.
  const std::vector<std::function<void()>> bad = {
      [&] { max.AddTicks(1); },
      [&] { min.AddTicks(-1); },
      [&] { max.AddTicks(kMaxSpan); },
      [&] { min.AddTicks(kMinSpan); },
      [&] { (void)(max + TimeSpan(kMaxSpan)); },
      [&] { (void)(min - TimeSpan(1)); },
      [&] { (void)(max - TimeSpan(kMinSpan)); },
      [&] { max.AddDays(1e300); },
      [&] { min.AddDays(-std::numeric_limits<double>::infinity()); },
      [&] { min.AddSeconds(std::nan("")); },
      [&] { max.AddMonths(1); },
      [&] { min.AddMonths(-1); },
      [&] { min.AddYears(10001); },
      [&] { min.AddMonths(std::numeric_limits<int32_t>::max()); },
      [] { (void)(TimeSpan(kMaxSpan) + TimeSpan(1)); },
      [] { (void)(TimeSpan(kMinSpan) - TimeSpan(1)); },
      [] { (void)(-TimeSpan(kMinSpan)); },
      [] { TimeSpan::FromDays(1e20); },
      [] { TimeSpan::FromMilliseconds(std::nan("")); },
      [] { TimeSpan(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0, 0, 0); },
  };
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_THROW(bad[i](), Engine::Error) << "case " << i;
  try {
    // Case 0 above already proves that this throws; here the exact message matters.
    max.AddTicks(1);
  } catch (const Engine::Error& e) {
    EXPECT_STREQ(e.what(), "The added or subtracted value results in an un-representable DateTime.");
  }
  // The widest difference is about 3.2e18 ticks, which fits in 64 bits with either sign, so
  // subtracting two dates needs no range error.
  EXPECT_EQ(max - min, TimeSpan(DateTime::MaxTicks));
  EXPECT_EQ(min - max, TimeSpan(-DateTime::MaxTicks));
}

TEST(DateTime, FractionalAddsRoundToTheNearestMillisecond) {
  struct Case {
    double seconds;
    int64_t ticks;
  };
  // Fractions become whole milliseconds, with halves going away from zero. 0.0005 s is 0.5 ms and
  // gives 1 ms, or 10,000 ticks, while 0.4999 ms gives 0. 1.23456 s is 1234.56 ms, rounded to 1235
  // ms, or 12,350,000 ticks.
  const Case cases[] = {
      {0.0004999, 0},   {0.0005, 10'000},      {-0.0005, -10'000},
      {0.1, 1'000'000}, {1.23456, 12'350'000}, {-1.5, -15'000'000},
  };
  const DateTime base(2024, 1, 1);
  for (const auto& c : cases) {
    EXPECT_EQ(base.AddSeconds(c.seconds).Ticks() - base.Ticks(), c.ticks) << c.seconds;
    EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(), c.ticks) << c.seconds;
  }
  EXPECT_EQ(base.AddDays(0.5), DateTime(2024, 1, 1, 12, 0, 0));
  EXPECT_EQ(base.AddHours(-1), DateTime(2023, 12, 31, 23, 0, 0));
  // 2.5 ms becomes 3 ms; rounding halves to even would give 2.
  EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 30'000);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-2.5).Ticks(), -30'000);
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
}

TEST(DateTime, AddMonthsClampsTheDayToTheTargetMonth) {
  struct Case {
    DateTime from;
    int months;
    DateTime to;
  };
  // A day that the target month lacks becomes that month's last day, so January 31 plus one month
  // is February 29 or 28 by year. Going back 13 months from January 2024 crosses two year ends to
  // December 2022, and the time of day is kept.
  const Case cases[] = {
      {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2024, 1, 15, 8, 30, 0), -13, DateTime(2022, 12, 15, 8, 30, 0)},
      {DateTime(2024, 12, 1), 1, DateTime(2025, 1, 1)},
      {DateTime(2024, 1, 1), -12, DateTime(2023, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.from.ToString("o");
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  // 2028 is a leap year, so the day needs no clamping here; the check is that the kind survives
  // the arithmetic.
  EXPECT_EQ(DateTime(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc).AddYears(4).Kind(), DateTimeKind::Utc);
}

TEST(DateTime, CustomAndStandardPatternsFormatLikeTheEnUsPlatform) {
  const DateTime t(2024, 3, 7, 9, 5, 3, 45);
  struct Case {
    DateTime value;
    const char* format;
    const char* expected;
  };
  // Fractions are cut, not rounded: 45 ms under "ff" is 04. "F" drops trailing zeros, and the dot
  // before it goes too when no digit is left, so "ss.FFF" gives "03". A lone "d" is the standard
  // short date, so "%d" is needed for the bare day number. On the 12-hour clock both hour 0 and
  // hour 12 print as 12. An empty format acts as "G".
  const Case cases[] = {
      {t, "yyyy-MM-dd HH:mm:ss", "2024-03-07 09:05:03"},
      {t, "yyyy.MM.dd", "2024.03.07"},
      {t, "MM/dd", "03/07"},
      {t, "H:mm:ss.ff", "9:05:03.04"},
      {t, "hh:mm tt", "09:05 AM"},
      {DateTime(2024, 3, 7, 21, 0, 0), "h tt", "9 PM"},
      {DateTime(2024, 3, 7, 0, 0, 0), "h:mm t", "12:00 A"},
      {DateTime(2024, 3, 7, 12, 0, 0), "hh tt", "12 PM"},
      {t, "yy M d", "24 3 7"},
      {DateTime(2005, 1, 2), "yy/y/yyyyy", "05/5/02005"},
      {t, "ddd, MMM d", "Thu, Mar 7"},
      {t, "dddd, MMMM dd", "Thursday, March 07"},
      {t, "fff FFF ffff", "045 045 0450"},
      {DateTime(2024, 3, 7, 9, 5, 3, 500), "ss.FFF", "03.5"},
      {DateTime(2024, 3, 7, 9, 5, 3), "ss.FFF", "03"},
      {t, "'Date:' yyyy \\y", "Date: 2024 y"},
      {t, "%d", "7"},
      {t, "s", "2024-03-07T09:05:03"},
      {t, "o", "2024-03-07T09:05:03.0450000"},
      {DateTime(2024, 3, 7, 9, 5, 3, 45, DateTimeKind::Utc), "yyyy-MM-ddTHH:mm:ssK", "2024-03-07T09:05:03Z"},
      {t, "G", "3/7/2024 9:05:03 AM"},
      {t, "d", "3/7/2024"},
      {t, "", "3/7/2024 9:05:03 AM"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
  EXPECT_EQ(t.ToString(), "3/7/2024 9:05:03 AM");
  EXPECT_EQ(DateTime(2024, 12, 31, 0, 0, 0).ToString(), "12/31/2024 12:00:00 AM");
  EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).ToString(), "12/31/2024 11:59:59 PM");
  // In order: a percent sign with nothing after it, an unclosed quote, eight fraction digits where
  // seven is the finest a tick allows, a trailing escape, and an unknown single letter.
  for (const char* bad : {"%", "'open", "ffffffff", "yyyy\\", "Q"}) EXPECT_THROW(t.ToString(bad), Engine::Error) << bad;
}

TEST(TimeSpan, FieldsAndPatterns) {
  const TimeSpan span(1, 2, 3, 4, 5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 5);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30).TotalMinutes(), 1.5);
  // Each field carries the sign of the whole span.
  EXPECT_EQ((-span).Hours(), -2);
  struct Case {
    TimeSpan value;
    const char* format;
    const char* expected;
  };
  // Custom patterns print components, not totals, so "hh" leaves out the day in the first span.
  // They also drop the sign: minus one hour prints as "01:00:00", while the standard form keeps
  // it. An escaped dot is a plain literal, so unlike in dates it stays when "FF" prints nothing.
  // The minimum span has no positive counterpart, so its digits cannot come from simply negating
  // it.
  const Case cases[] = {
      {span, "", "1.02:03:04.0050000"},
      {span, "c", "1.02:03:04.0050000"},
      {TimeSpan(0, 5, 7, 9), "hh\\:mm\\:ss", "05:07:09"},
      {span, "hh\\:mm\\:ss", "02:03:04"},
      {span, "mm\\:ss", "03:04"},
      {span, "h\\:mm\\:ss", "2:03:04"},
      {span, "%d", "1"},
      {span, "dd\\.hh", "01.02"},
      {span, "ss\\.fff", "04.005"},
      {span, "ss\\.FF", "04."},
      {span, "'left 'm", "left 3"},
      {-TimeSpan(1, 0, 0), "", "-01:00:00"},
      {-TimeSpan(1, 0, 0), "hh\\:mm\\:ss", "01:00:00"},
      {TimeSpan(std::numeric_limits<int64_t>::max()), "", "10675199.02:48:05.4775807"},
      {TimeSpan(std::numeric_limits<int64_t>::min()), "", "-10675199.02:48:05.4775808"},
      {span, "g", "1:2:03:04.005"},
      {TimeSpan(0, 1, 2, 3), "g", "1:02:03"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;
  // Literals must be escaped or quoted here, even the colon and the space, which DateTime patterns
  // take as they are.
  for (const char* bad : {"hh:mm", "hhh", "'left' m", "x", "%", "fffffffff", "\\"}) {
    EXPECT_THROW(span.ToString(bad), Engine::Error) << bad;
  }
}

TEST(DateTime, ParsesEnUsAndIsoForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // Text without a zone keeps the default kind. With "Z" or an offset the result is UTC:
  // 21:05:03+09:00 becomes 12:05:03, and 01:00 at -0130 becomes 02:30. The fraction .1234567 is
  // exactly 1,234,567 ticks, and the two-digit year 24 is read as 2024.
  const Case cases[] = {
      {"3/7/2024 9:05:03 PM", DateTime(2024, 3, 7, 21, 5, 3)},
      {"3/7/2024 12:00:00 AM", DateTime(2024, 3, 7)},
      {"3/7/2024 12:30:00 pm", DateTime(2024, 3, 7, 12, 30, 0)},
      {"12/31/9999 11:59:59 PM", DateTime(9999, 12, 31, 23, 59, 59)},
      {"03/07/2024 21:05:03", DateTime(2024, 3, 7, 21, 5, 3)},
      {"3/7/2024 9:05", DateTime(2024, 3, 7, 9, 5, 0)},
      {"3/7/2024", DateTime(2024, 3, 7)},
      {"  3/7/2024  ", DateTime(2024, 3, 7)},
      {"2/29/24", DateTime(2024, 2, 29)},
      {"2024-03-07", DateTime(2024, 3, 7)},
      {"2024/03/07 10:00:00", DateTime(2024, 3, 7, 10, 0, 0)},
      {"2024-03-07T21:05:03", DateTime(2024, 3, 7, 21, 5, 3)},
      {"2024-03-07 21:05:03", DateTime(2024, 3, 7, 21, 5, 3)},
      {"2024-03-07T21:05:03.5", DateTime(2024, 3, 7, 21, 5, 3, 500)},
      {"2024-03-07T21:05:03.1234567Z", DateTime(DateTime(2024, 3, 7, 21, 5, 3).Ticks() + 1234567, DateTimeKind::Utc)},
      {"2024-03-07T21:05:03+09:00", DateTime(2024, 3, 7, 12, 5, 3, 0, DateTimeKind::Utc)},
      {"2024-03-07T01:00:00-0130", DateTime(2024, 3, 7, 2, 30, 0, 0, DateTimeKind::Utc)},
  };
  for (const auto& c : cases) {
    auto parsed = DateTime::TryParse(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // Equality ignores the kind, so ticks and kind are compared separately.
    EXPECT_EQ(parsed->Ticks(), c.expected.Ticks()) << c.text;
    EXPECT_EQ(parsed->Kind(), c.expected.Kind()) << c.text;
  }
  // Hours 13 and 0 are refused once AM or PM is present, and a "T" time needs its minutes. The
  // last text is well formed, but its UTC moment lies one hour before tick 0.
  for (const char* bad : {"", "abc", "2/30/2024", "13/1/2024", "0/1/2024", "1/1/10000", "3/7/2024 13:00:00 PM",
                          "3/7/2024 0:00:00 AM", "3/7/2024 9:05:03 XM", "2024-02-30", "2024-03-07T25:00:00",
                          "2024-03-07 trailing", "2024-03-07T10", "3/7", "3-7-2024", "0001-01-01T00:00:00+01:00"}) {
    EXPECT_FALSE(DateTime::TryParse(bad).has_value()) << bad;
  }
  EXPECT_THROW(DateTime::Parse("not a date"), Engine::Error);
  EXPECT_EQ(DateTime::Parse("3/7/2024"), DateTime(2024, 3, 7));
}

TEST(DateTime, FormattedTextParsesBackToTheSameValue) {
  // The default text stops at seconds, so only values without a fraction can survive this round
  // trip.
  for (DateTime t : {DateTime(1, 1, 1), DateTime(2024, 2, 29, 23, 59, 59), DateTime(2024, 7, 1, 12, 0, 0),
                     DateTime(9999, 12, 31, 0, 0, 1)}) {
    EXPECT_EQ(DateTime::Parse(t.ToString()), t) << t.ToString();
  }
  // "o" writes seven fraction digits and the zone mark, enough to restore every tick and the UTC
  // kind.
  DateTime precise(DateTime(2024, 3, 7, 9, 5, 3).Ticks() + 1234567, DateTimeKind::Utc);
  auto back = DateTime::Parse(precise.ToString("o"));
  EXPECT_EQ(back.Ticks(), precise.Ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ParseExactFollowsThePattern) {
  EXPECT_EQ(DateTime::TryParseExact("2024.03.07 09:05", "yyyy.MM.dd HH:mm"), DateTime(2024, 3, 7, 9, 5, 0));
  // The pattern decides the order: day first here, though the general parser would read the same
  // text as July 3.
  EXPECT_EQ(DateTime::TryParseExact("07/03/2024", "dd/MM/yyyy"), DateTime(2024, 3, 7));
  EXPECT_EQ(DateTime::TryParseExact("3/7/2024 9:05:03 PM", "M/d/yyyy h:mm:ss tt"), DateTime(2024, 3, 7, 21, 5, 3));
  // Adjacent fields have no separators, so each takes as many digits as its specifier has letters.
  EXPECT_EQ(DateTime::TryParseExact("20240307 091500.25", "yyyyMMdd HHmmss.ff"), DateTime(2024, 3, 7, 9, 15, 0, 250));
  // A two-letter field needs two digits, and text left over after the pattern fails. A malformed
  // or empty pattern also yields no value, where ToString would throw for the open quote.
  for (auto [text, format] : std::vector<std::pair<const char*, const char*>>{{"2024-3-07", "yyyy-MM-dd"},
                                                                              {"2024-03-07x", "yyyy-MM-dd"},
                                                                              {"2024-02-30", "yyyy-MM-dd"},
                                                                              {"2024-03-07", ""},
                                                                              {"2024-03-07", "'open"},
                                                                              {"13:00 PM", "hh:mm tt"}}) {
    EXPECT_FALSE(DateTime::TryParseExact(text, format).has_value()) << text << " / " << format;
  }
}

TEST(DateTime, ClocksAreInjectableAndLocalTimeUsesTheOffset) {
  // Must come before the setters, so that the original offset is what gets saved.
  ClockGuard guard;
  DateTime::SetLocalOffset(TimeSpan(9, 0, 0));
  // With no local clock given, Now() is the UTC clock plus the offset: 23:30 + 9 h is 08:30 on the
  // next day, which moves Today() as well. The function returns a value without a UTC kind, and
  // UtcNow() applies it.
  DateTime::SetClocks([] { return DateTime(2024, 3, 7, 23, 30, 0); }, {});
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 7, 23, 30, 0));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 8, 8, 30, 0));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 8));

  // A local clock of its own takes precedence over UTC plus offset.
  DateTime::SetClocks([] { return DateTime(2024, 1, 1); }, [] { return DateTime(2030, 5, 5, 5, 5, 5); });
  EXPECT_EQ(DateTime::Now(), DateTime(2030, 5, 5, 5, 5, 5));

  DateTime utc(2024, 3, 7, 20, 0, 0, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local, DateTime(2024, 3, 8, 5, 0, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  // The Unix time is unchanged, since a local value is taken back to UTC before counting.
  EXPECT_EQ(local.ToUnixSeconds(), utc.ToUnixSeconds());
  // SpecifyKind relabels midnight as UTC without shifting it; the nine hours come from the
  // conversion that follows.
  EXPECT_EQ(DateTime::SpecifyKind(DateTime(2024, 3, 7), DateTimeKind::Utc).ToLocalTime(),
            DateTime(2024, 3, 7, 9, 0, 0));
  // Conversions clamp at the ends of the range rather than throw.
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
  EXPECT_EQ(local.ToString("zzz"), "+09:00");

  DateTime::SetClocks({}, {});
  // The real clock is running again, so only a loose lower bound can be checked.
  EXPECT_GE(DateTime::UtcNow().Year(), 2024);
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST(DateTime, ComparisonIgnoresKind) {
  DateTime a(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  DateTime b(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  // Only ticks are compared, so equal values may still be different moments; callers that mix
  // kinds must convert first.
  EXPECT_EQ(a, b);
  EXPECT_LT(a, b.AddTicks(1));
}
