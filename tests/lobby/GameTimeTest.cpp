/*
 * Checks the game clock and the time texts against a device clock the tests control. SetDevice
 * installs clocks that read the fixture's field, so assigning that field moves time without
 * installing them again. Server time is the device time plus a stored gap, and the remaining-time
 * and reset functions count from the current time.
 */
#include <limits>

#include "LobbyFixture.h"
#include "data/GameTime.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DayOfWeek;
using Engine::TimeSpan;
using VantrelPuzzle::GameTime;
using VantrelPuzzle::GameTimeData;

namespace {

// Shorthand for a UTC time with zero milliseconds.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

class GameTimeTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The day suffix in texts such as "1d 00:00:00  "; the two trailing spaces are part of the
    // expected text.
    Sheet({{"SystemInfo/Day", "d"}});
    SetDevice(Utc(2026, 3, 14, 10, 0, 0));  // a Saturday
  }
  void SetDevice(DateTime utc) {
    device = utc;
    // The lambdas read the field on each call and capture this, so they are valid only as long as
    // the fixture.
    Engine::DateTime::SetClocks([this] { return device; }, [this] { return device; });
  }
  DateTime device;
};

TEST_F(GameTimeTest, BeforeAnySyncTheDeviceClockIsServerTime) { EXPECT_EQ(GameTime::UtcNow(), device); }

TEST_F(GameTimeTest, ADeviceAnHourFastStillReadsServerTime) {
  SetDevice(Utc(2026, 3, 14, 11, 0, 0));
  GameTime::SetServerUtcTime(Utc(2026, 3, 14, 10, 0, 0));
  EXPECT_EQ(GameTime::UtcNow(), Utc(2026, 3, 14, 10, 0, 0));
  // The gap is server minus device: 10:00 − 11:00 = −1 hour. Five minutes later the device reads
  // 11:05 and server time 10:05.
  EXPECT_EQ(GameTime::TimeGapTicks(), -TimeSpan::TicksPerHour);
  device = device.AddMinutes(5);
  EXPECT_EQ(GameTime::UtcNow(), Utc(2026, 3, 14, 10, 5, 0));
}

// Zero, negative and NaN all give "-". From 86,400 seconds the text gains a day part: 30 days and
// 61 seconds give "30d 00:01:01  ".
TEST_F(GameTimeTest, RemainingSecondsTexts) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "-"},
      {-1, "-"},
      {59, "00:00:59"},
      {3600 * 5 + 60 * 7 + 9, "05:07:09"},
      {86399, "23:59:59"},
      {86400, "1d 00:00:00  "},
      {86400.0 * 30 + 61, "30d 00:01:01  "},
      {std::numeric_limits<double>::quiet_NaN(), "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(GameTime::ConvertRemainSecondsToText(c.seconds), c.text);
  }
}

TEST_F(GameTimeTest, FarTargetsAreClampedBeforeNarrowing) {
  // 2^31 seconds and more do not fit the 32-bit count; they show the largest one.
  EXPECT_EQ(GameTime::ConvertRemainTimeToText(DateTime::MaxValue()), "24855d 03:14:07  ");
  EXPECT_EQ(GameTime::ConvertRemainTimeToText(DateTime::MinValue()), "-");
  // Fractions are cut off, not rounded: 59.9 seconds show as 59.
  EXPECT_EQ(GameTime::ConvertRemainTimeToText(device.AddSeconds(59.9)), "00:00:59");
}

TEST_F(GameTimeTest, TotalDaySwitchesToDaysOnlyFrom31) {
  EXPECT_EQ(GameTime::GetRemainingTotalDay(device.AddDays(30)), "30d 00:00:00  ");
  EXPECT_EQ(GameTime::GetRemainingTotalDay(device.AddDays(31).AddHours(5)), "31d ");
}

// The start is tested before the end: in the inverted window the current time is past the end but
// before the start, and gives 0. A zero-length window at its moment gives 1, without dividing by
// its length.
TEST_F(GameTimeTest, ElapsedRatioEdges) {
  DateTime s = Utc(2026, 1, 1), e = Utc(2026, 1, 2);
  struct Case {
    const char* name;
    DateTime start, end, current;
    float ratio;
  } cases[] = {
      {"before start", s, e, s.AddHours(-1), 0.0f},
      {"half way", s, e, s.AddHours(12), 0.5f},
      {"exactly at end", s, e, e, 1.0f},
      {"after end", s, e, e.AddHours(1), 1.0f},
      {"inverted window", e, s, s.AddHours(12), 0.0f},
      {"zero-length window at its moment", s, s, s, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(GameTime::ElapsedTimeRatio(c.start, c.end, c.current), c.ratio);
  }
}

TEST_F(GameTimeTest, DailyResetJumpsAWeekOncePassed) {
  // 10:00 now: today at 12:00 (addDay 0) is ahead, today at 09:00 has passed.
  EXPECT_EQ(GameTime::GetRemainingTime(0, 12), Utc(2026, 3, 14, 12));
  // A reset already passed moves on by seven days, not one: the 14th becomes the 21st.
  EXPECT_EQ(GameTime::GetRemainingTime(0, 9), Utc(2026, 3, 21, 9));
  EXPECT_EQ(GameTime::GetRemainingTime(1, 0), Utc(2026, 3, 15, 0));
}

TEST_F(GameTimeTest, WeeklyResetOnTheResetDayItself) {
  // The 14th is a Saturday, so noon is still ahead today. A reset at 10:00, exactly now, counts as
  // passed and moves to the 21st.
  EXPECT_EQ(GameTime::GetRemainingTime(DayOfWeek::Saturday, 12), Utc(2026, 3, 14, 12));
  EXPECT_EQ(GameTime::GetRemainingTime(DayOfWeek::Saturday, 10), Utc(2026, 3, 21, 10));
  EXPECT_EQ(GameTime::GetRemainingTime(DayOfWeek::Monday, 0), Utc(2026, 3, 16, 0));
}

TEST_F(GameTimeTest, GameStringsAndTableTimes) {
  EXPECT_EQ(GameTime::DateTimeToGameString(DateTime(2024, 3, 7, 9, 5, 0)), "2024.03.07 09:05");
  // The offset holds only while the data is built, then goes back to zero. The local time must
  // have been fixed at construction: 09:05 + 9 hours = 18:05.
  Engine::DateTime::SetLocalOffset(TimeSpan::FromHours(9));
  GameTimeData data("2024-03-07 09:05:00");
  Engine::DateTime::SetLocalOffset(TimeSpan());
  EXPECT_EQ(data.UTC, DateTime(2024, 3, 7, 9, 5, 0));
  EXPECT_EQ(data.Local - data.UTC, TimeSpan::FromHours(9));
  EXPECT_EQ(data.GetLocalTimeGameString(), "2024.03.07 18:05");
}

}  // namespace
