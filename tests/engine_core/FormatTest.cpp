/*
 * Checks composite formatting of numbers, text, dates and spans against literal expected strings.
 * Most tests are tables passed to CheckAll, which formats one argument per row with the Display
 * culture. The later tests call the public entry points directly: those that throw, the Try forms
 * that return no value, the invariant ones, the provider hook and the rounding helpers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"

using Engine::Format;
using Engine::FormatArg;

namespace {

// The field is a FormatArg, so one table can mix ints, floats, bools, text and dates, each keeping
// its own type for the formatter.
struct Case {
  const char* format;
  FormatArg value;
  const char* expected;
};

void CheckAll(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    auto got = Format::TryCompositeArgs(Format::Culture::Display, c.format, std::span(&c.value, 1), nullptr);
    // A rejected pattern ends the table here, because there is no text to compare; a wrong text
    // only records a failure and goes on.
    ASSERT_TRUE(got.has_value()) << c.format << " expected " << c.expected;
    EXPECT_EQ(*got, c.expected) << c.format;
  }
}

}  // namespace

TEST(Format, GroupedNumbersAsTheScreensShowThem) {
  // Halves round away from zero, so 1234.5 gives 1,235, and a value that rounds to zero loses its
  // minus sign: -0.4 prints "0". The 64-bit limits must be printed from integers, as a double
  // cannot hold all their digits.
  CheckAll({
      {"{0:N0}", 9999.0f, "9,999"},
      {"{0:N0}", 12, "12"},
      {"{0:N0}K", 999, "999K"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N0}", int64_t{-1234567}, "-1,234,567"},
      {"{0:N0}", 0, "0"},
      {"{0:N0}", 1234.5, "1,235"},
      {"{0:N0}", 1233.5, "1,234"},
      {"{0:N0}", -1234.5, "-1,235"},
      {"{0:N0}", -0.4, "0"},
      {"{0:N0}", 999999.6, "1,000,000"},
      {"{0:N0}", std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
      {"{0:N0}", std::numeric_limits<uint64_t>::max(), "18,446,744,073,709,551,615"},
      {"{0:N2}", 1234.5, "1,234.50"},
      {"{0:N}", 1234, "1,234.00"},
      {"{0:N1}", 12.25, "12.3"},
      {"{0:N1}", 0.05, "0.1"},
      {"{0:N3}", 0.5f, "0.500"},
      {"{0:N2}", 0.001, "0.00"},
      {"{0:N2}%", 12.5f, "12.50%"},
  });
}

TEST(Format, FixedAndPercentRoundHalvesAwayFromZero) {
  // Rounding follows the shortest decimal text, not the exact binary value: 2.675 is stored
  // slightly below the half yet gives 2.68. Percent scales by 100 before it rounds, so 0.12345
  // becomes 12.345 and then 12.35%.
  CheckAll({
      {"{0:F2}", 2.675, "2.68"},
      {"{0:F2}", 0.125, "0.13"},
      {"{0:F2}", -0.125, "-0.13"},
      {"{0:F2}", 1.005f, "1.01"},
      {"{0:F0}", 2.5, "3"},
      {"{0:F0}", 99.6, "100"},
      {"{0:F0}%", 45.0f, "45%"},
      {"{0:F2}%", 3.14159f, "3.14%"},
      {"{0:F}", 1, "1.00"},
      {"{0:F3}", 1e-7, "0.000"},
      {"{0:F2}", 123456789.0, "123456789.00"},
      {"{0:P2}", 0.1234, "12.34%"},
      {"{0:P2}", 0.12345, "12.35%"},
      {"{0:P2}", 0.0f, "0.00%"},
      {"{0:P2}", 1, "100.00%"},
      {"{0:P2}", -0.05, "-5.00%"},
      {"{0:P0}", 0.5, "50%"},
      {"{0:P0}", 0.125f, "13%"},
      {"{0:P0}", 12.345, "1,235%"},
      {"{0:P}", 0.25f, "25.00%"},
      {"{0:P2}", 0.2512f, "25.12%"},
  });
}

TEST(Format, IntegerSpecifiers) {
  // The precision of "D" counts digits without the sign: -5 under D3 is "-005". Hex shows two's
  // complement at the width of the argument's type, so -1 is 8 digits as int and 16 as int64_t.
  // "E" writes at least three exponent digits, "G" two.
  CheckAll({
      {"{0:D2}", 7, "07"},
      {"{0:D2}", 123, "123"},
      {"{0:D3}", -5, "-005"},
      {"{0:D}", int64_t{42}, "42"},
      {".{0:D2}%", 3, ".03%"},
      {"{0:X}", 255, "FF"},
      {"{0:x8}", 255, "000000ff"},
      {"{0:X}", -1, "FFFFFFFF"},
      {"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
      {"{0:X2}", uint8_t{10}, "0A"},
      {"{0}", std::numeric_limits<int32_t>::min(), "-2147483648"},
      {"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {"{0:G}", 1234, "1234"},
      {"{0:G2}", 1234, "1.2E+03"},
      {"{0:E2}", 12345.678, "1.23E+004"},
      {"{0:e}", 0, "0.000000e+000"},
      {"{0:C}", 1234.5, "$1,234.50"},
  });
}

TEST(Format, CustomNumericPatterns) {
  // The three sections are for positive, negative and zero, and the choice respects rounding:
  // 0.001 under two decimals becomes zero and prints "zero". A trailing comma divides by 1000, so
  // 1234567 becomes 1234.567 and prints 1,235. "#" prints nothing for a zero, hence the empty
  // text. The long last pattern still gives 0.3, without the binary noise that the default text
  // shows.
  CheckAll({
      {"{0:#,##0}", 999999, "999,999"},
      {"{0:#,##0}", int64_t{1234567}, "1,234,567"},
      {"{0:#,##0}", 0, "0"},
      {"{0:#,##0}", 12, "12"},
      {"{0:#,##0}", -1234, "-1,234"},
      {"{0:#,##0}", 1234.5, "1,235"},
      {"{0:0.0}", 12.34, "12.3"},
      {"{0:0.0}", 0.05, "0.1"},
      {"{0:0.0}", -0.04, "0.0"},
      {"{0:0.0} ms", 16.666f, "16.7 ms"},
      {"{0:0.} fps", 59.6f, "60 fps"},
      {"{0:0}%", 33.5f, "34%"},
      {"{0:#,##0.##}", 1234.5, "1,234.5"},
      {"{0:#,##0.##}", 1234, "1,234"},
      {"{0:#,##0.##}", 0.005, "0.01"},
      {"{0:0.##}", 1.0, "1"},
      {"{0:0.##}", 1.256, "1.26"},
      {"{0:00}", 5, "05"},
      {"{0:00}", 5.0, "05"},
      {"{0:00}", 123, "123"},
      {"{0:#}", 0, ""},
      {"{0:0.00;(0.00);zero}", -1.5, "(1.50)"},
      {"{0:0.00;(0.00);zero}", 0, "zero"},
      {"{0:0.00;(0.00);zero}", 0.001, "zero"},
      {"{0:0.00;(0.00);zero}", 2, "2.00"},
      {"{0:0%}", 0.25, "25%"},
      {"{0:#,##0,}", 1234567, "1,235"},
      {"{0:0.00E+00}", 12345, "1.23E+04"},
      {"{0:0.0e0}", 0.00123, "1.2e-3"},
      {"{0:'#'0}", 7, "#7"},
      {"{0:\\#0}", 7, "#7"},
      {"{0:0.####################}", 0.1 + 0.2, "0.3"},
  });
}

TEST(Format, DefaultFloatTextIsShortestRoundTrip) {
  // The switch to an exponent depends on the type: double writes 1e16 out in full and changes at
  // 1e17, float changes at 1e9. Small values change between 0.0001 and 1e-5. 123456789.0f is
  // stored as 123456792, and 123456790 is the shortest text that reads back to it.
  CheckAll({
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1.0, "1"},
      {"{0}", 1e-5, "1E-05"},
      {"{0}", 0.0001, "0.0001"},
      {"{0}", 1e17, "1E+17"},
      {"{0}", 1e16, "10000000000000000"},
      {"{0}", 1e9f, "1E+09"},
      {"{0}", 1e8f, "100000000"},
      {"{0}", 123456789.0f, "123456790"},
      {"{0}", 1234567.0f, "1234567"},
      {"{0}", 0.1 + 0.2, "0.30000000000000004"},
      {"{0}", -2.5, "-2.5"},
      {"{0}", std::numeric_limits<float>::max(), "3.4028235E+38"},
      {"{0}", -60.0, "-60"},
      {"{0}", 0.0, "0"},
      {"{0:R}", 0.1, "0.1"},
      {"{0:G3}", 1234.5, "1.23E+03"},
      {"{0:g}", 1e-7, "1e-07"},
      {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {"{0:N2}", std::numeric_limits<double>::infinity(), "Infinity"},
      {"{0}", -std::numeric_limits<float>::infinity(), "-Infinity"},
  });
}

TEST(Format, TextBoolsDatesAndSpans) {
  const Engine::DateTime t(2024, 3, 7, 9, 5, 3, 45);
  // A null C string prints as empty, and a bool ignores a numeric format. Only the first colon in
  // a hole separates the index from the format, so the rest of "H:mm:ss.ff" reaches the date
  // formatter whole.
  CheckAll({
      {"{0}", true, "True"},
      {"{0:N2}", false, "False"},
      {"{0}", "text", "text"},
      {"{0}", static_cast<const char*>(nullptr), ""},
      {"{0}", 'x', "x"},
      {"{0}", std::string("owned"), "owned"},
      {"[{0:H:mm:ss.ff}]", t, "[9:05:03.04]"},
      {"{0}", t, "3/7/2024 9:05:03 AM"},
      {"{0:yyyy-MM-dd}", t, "2024-03-07"},
      {"{0:hh\\:mm\\:ss}", Engine::TimeSpan(1, 2, 3), "01:02:03"},
      {"{0}", Engine::TimeSpan(0, 0, 90), "00:01:30"},
  });
  EXPECT_EQ(Format::Composite("{0}.{1:D2}.{2:D2} {3:D2}:{4:D2}", 2024, 3, 7, 9, 5), "2024.03.07 09:05");
  EXPECT_EQ(Format::Composite("{0:00}:{1:00}:{2:00}", 5, 7, 9), "05:07:09");
  EXPECT_EQ(Format::Composite("{0:N3}:{1:N2}", 1.5f, 0.25f), "1.500:0.25");
  EXPECT_EQ(Format::Composite("{0:N0}/{1:N0}", 12345, int64_t{100000}), "12,345/100,000");
  EXPECT_EQ(Format::Composite("-{0:N0}", 1500), "-1,500");
  EXPECT_EQ(Format::Composite("{0}.{1}.{2}", "Utils.cpp", "Run", 42), "Utils.cpp.Run.42");
}

TEST(Format, IndicesAlignmentAndEscapes) {
  EXPECT_EQ(Format::Composite("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(Format::Composite("no holes"), "no holes");
  EXPECT_EQ(Format::Composite("{{0}}", 5), "{0}");
  EXPECT_EQ(Format::Composite("{{{0}}}", 5), "{5}");
  // The width is a minimum: positive pads on the left, negative on the right, and longer text is
  // not cut.
  EXPECT_EQ(Format::Composite("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format::Composite("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format::Composite("[{0 , -5 }]", 42), "[42   ]");
  EXPECT_EQ(Format::Composite("[{0,3}]", "abcd"), "[abcd]");
  // Width counts characters, not UTF-8 bytes: these two letters take six bytes but still get two
  // spaces.
  EXPECT_EQ(Format::Composite("[{0,4}]", "가나"), "[  가나]");
  EXPECT_EQ(Format::Composite("[{0,6:N1}]", 3.14159), "[   3.1]");
  EXPECT_EQ(Format::Composite("{0} 님", "플레이어"), "플레이어 님");
}

TEST(Format, BadPatternsAreReportedNotCrashed) {
  // Besides broken braces, the list holds an index past the single argument, a negative index, an
  // oversized width and index, and integer-only specifiers given a double. A space before the
  // index is refused, although spaces around the alignment are accepted.
  const char* patterns[] = {"{",           "}",    "{0",      "{a}",        "{1}",   "{0:N0",
                            "{0,}",        "{-1}", "{0:{}}",  "{0:Q}",      "{0:D}", "{ 0}",
                            "{0,1000000}", "x}y",  "{0:N0}}", "{99999999}", "{0:X}", "{0:hh:mm}"};
  for (const char* p : patterns) {
    // One numeric, one span argument: "{0:X}" on a double and "{0:hh:mm}" are bad specifiers.
    std::optional<std::string> got = std::string_view(p) == "{0:hh:mm}"
                                         ? Format::TryComposite(p, Engine::TimeSpan(1, 0, 0))
                                         : Format::TryComposite(p, 1.5);
    EXPECT_FALSE(got.has_value()) << p << " gave " << got.value_or("");
  }
  try {
    Format::Composite("{2}", 1);
    FAIL() << "no error";
  } catch (const Engine::Error& e) {
    // The throwing form reports a missing argument with the same kind of error as bad syntax.
    EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
  }
  EXPECT_THROW(Format::Number(1.5, "D2"), Engine::Error);
}

TEST(Format, CulturesAndProviderSeam) {
  EXPECT_EQ(Format::CompositeInvariant("{0:N2}", 1234.5), "1,234.50");
  EXPECT_EQ(Format::CompositeInvariant("{0}", 0.1), "0.1");
  EXPECT_EQ(Format::TryCompositeInvariant("{1}", 0), std::nullopt);
  // Returning nullopt hands the hole back to the built-in rules. So 1000 still gets N0, and "t",
  // which is not a number, prints as plain text despite the unknown format.
  Format::Provider provider = [](std::string_view format, const FormatArg& arg) -> std::optional<std::string> {
    if (format == "custom" && arg.IsNumber()) return std::string("X");
    return std::nullopt;
  };
  EXPECT_EQ(Format::CompositeWith(provider, "{0:custom} {1:N0} {2:custom}", 1, 1000, "t"), "X 1,000 t");
}

TEST(Format, SingleValueHelpers) {
  // These helpers take the bare specifier, without braces or index.
  EXPECT_EQ(Format::Number(1234.5, "N0"), "1,235");
  EXPECT_EQ(Format::Number(7, "D2"), "07");
  EXPECT_EQ(Format::Number(9999.0f, "N0"), "9,999");
  EXPECT_EQ(Format::NumberInvariant(int64_t{1234567}, "#,##0"), "1,234,567");
  EXPECT_EQ(Format::Value(Engine::TimeSpan(0, 1, 2), "mm\\:ss"), "01:02");
}

TEST(Format, RoundingHelpers) {
  struct R {
    double value;
    int decimals;
    double even;
    double away;
  };
  // The two modes differ only on exact halves: 2.5 gives 2 or 3, but 3.5 gives 4 in both. Halves
  // are judged on the decimal value, so 0.12345 counts as a tie at four places. 1e17 has no
  // fraction to round and must come back unchanged.
  const R cases[] = {
      {2.5, 0, 2.0, 3.0},           {3.5, 0, 4.0, 4.0}, {-2.5, 0, -2.0, -3.0}, {0.125, 2, 0.12, 0.13},
      {0.12345, 4, 0.1234, 0.1235}, {1.0, 3, 1.0, 1.0}, {-0.5, 0, -0.0, -1.0}, {1e17, 2, 1e17, 1e17},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Format::RoundHalfEven(c.value, c.decimals), c.even) << c.value;
    EXPECT_DOUBLE_EQ(Format::RoundHalfAwayFromZero(c.value, c.decimals), c.away) << c.value;
  }
  // The number of decimals is checked too: 16 and -1 are both out of range.
  EXPECT_THROW(Format::RoundHalfEven(1.0, 16), Engine::Error);
  EXPECT_THROW(Format::RoundHalfAwayFromZero(1.0, -1), Engine::Error);
}
