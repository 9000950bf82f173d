/*
 * Checks the helpers that need no scene: number and cost texts, call-site keys, colours,
 * comparisons, angles, curves and collections. Most tests call a helper directly and compare its
 * result with a literal, choosing inputs that sit on a boundary or just beside it. The call-site
 * tests depend on their own line layout, and the description and copy tests supply small types of
 * their own for the helpers to work on. The shuffle test seeds the engine's random generator, so
 * its counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "framework/core/Utils.h"

using Drovane::CompareType;
using Drovane::Utils;

TEST(UtilsFormat, CompactNumbersCutAtTheirThresholds) {
  struct Case {
    double value;
    std::string damage, count, over1m;
  };
  // Damage and count texts shorten from 10,000, the third form only from 1,000,000. Shortening
  // cuts and does not round: 12345 / 1000 gives 12K and 1500000 gives 1M. The largest value is
  // below 2^24, so the cast to float for the damage text loses nothing.
  const Case cases[] = {
      {9999, "9,999", "9,999", "9,999"},   {10000, "10K", "10K", "10,000"}, {12345, "12K", "12K", "12,345"},
      {999999, "999K", "999K", "999,999"}, {1500000, "1M", "1M", "1M"},     {-5, "-5", "-5", "-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Utils::ToDamageString(static_cast<float>(c.value)), c.damage);
    EXPECT_EQ(Utils::ToCountString(static_cast<int64_t>(c.value)), c.count);
    EXPECT_EQ(Utils::ToCountStringIfOver1000000(static_cast<int64_t>(c.value)), c.over1m);
  }
}

// A single-precision quotient rounds these up a whole unit.
TEST(UtilsFormat, CountStringDividesInIntegers) {
  // As a float 999999999 becomes 1000000000, which would print as 1000M.
  EXPECT_EQ(Utils::ToCountString(999999999), "999M");
  EXPECT_EQ(Utils::ToCountString(1999999999), "1B");
  EXPECT_EQ(Utils::ToCountString(16777217000), "16B");
  EXPECT_EQ(Utils::ToCountStringIfOver1000000(2500000000000), "2T");
  EXPECT_EQ(Utils::ToCountStringIfOver1000000(999999999999), "999B");
}

TEST(UtilsFormat, CostTextsMarkWhatIsShort) {
  // The first number is what is owned, the second what is needed. Only the owned part is coloured,
  // and each side is shortened by itself, so 20000 becomes 20K while 1500 stays whole.
  EXPECT_EQ(Utils::ToEnoughCost(300, 500), "<color=#EB5932>300</color>/500");
  EXPECT_EQ(Utils::ToEnoughCost(20000, 1500), "20K/1,500");
  // This form shows the needed amount alone. It is shortened when coloured as short, but written
  // out in full when there is enough, and an equal amount counts as enough.
  EXPECT_EQ(Utils::ToEnoughCostOnly(300, 12000), "<color=#EB5932>12K</color>");
  EXPECT_EQ(Utils::ToEnoughCostOnly(12000, 12000), "12,000");
  EXPECT_EQ(Utils::ToMilliseconds(1.2345f), 1234);
  // Cut towards zero: -1.9 gives -1, where rounding down would give -2.
  EXPECT_EQ(Utils::ToMilliseconds(-0.0019f), -1);
  // A scale of 5 is held to the range's end at 3 and gives the top pitch; 2 is halfway between 1
  // and 3 and gives 1.5. When both ends of the range are equal, the lowest pitch is the result.
  EXPECT_FLOAT_EQ(Utils::ConvertTimeScaleToPitch(5, 1, 3, 1, 2), 2);
  EXPECT_FLOAT_EQ(Utils::ConvertTimeScaleToPitch(2, 1, 3, 1, 2), 1.5f);
  EXPECT_FLOAT_EQ(Utils::ConvertTimeScaleToPitch(2, 1, 1, 0.5f, 2), 0.5f);
}

TEST(UtilsFormat, IsNumberTestsOnlyForDigitsAndDots) {
  struct Case {
    const char* text;
    bool number;
  };
  // Each character is tested alone, so the empty text passes and the number of dots does not
  // matter. Signs, exponents, spaces and digits outside ASCII fail, so a true result does not
  // promise that the text can be parsed.
  const Case cases[] = {{"123", true}, {"1.5", true}, {".5", true},    {"5.", true},   {"", true},
                        {"...", true}, {".", true},   {"1.2.3", true}, {"-1", false}, {"1e5", false},
                        {"1 2", false}, {"٣", false}};
  for (const Case& c : cases) EXPECT_EQ(Utils::IsNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(UtilsFormat, TextHelpers) {
  EXPECT_TRUE(Utils::IsNullOrEmptyOrNone(""));
  EXPECT_TRUE(Utils::IsNullOrEmptyOrNone("NoNe"));
  EXPECT_TRUE(Utils::IsNullOrEmptyOrNone(static_cast<const std::string*>(nullptr)));
  // Letter case is ignored, but the whole text must match, not just its start.
  EXPECT_FALSE(Utils::IsNullOrEmptyOrNone("nonel"));
  EXPECT_EQ(Utils::AutoKeyGen("a/b.cs", "Open", 42), "a/b.cs.Open.42");
  // Two call sites give two keys.
  const std::string first = Utils::AutoKeyGen();
  // Keep this call on a line of its own: the line number is part of the key.
  const std::string second = Utils::AutoKeyGen();
  EXPECT_NE(first, second);
}

// A default argument names its caller's line, with the library's call site
// and with the builtins' one alike.
template <typename Where>
Where CalledFrom(Where where = Where::current()) {
  return where;
}

TEST(UtilsFormat, CallSiteNamesTheCaller) {
  const auto library = CalledFrom<Drovane::SourceLocation>();
  // Subtracting 1 names the line directly above, so nothing may be put between the two.
  const int libraryLine = __LINE__ - 1;
  const auto builtin = CalledFrom<Drovane::BuiltinSourceLocation>();
  const int builtinLine = __LINE__ - 1;
  EXPECT_EQ(static_cast<int>(library.line()), libraryLine);
  EXPECT_EQ(static_cast<int>(builtin.line()), builtinLine);
  EXPECT_STREQ(builtin.file_name(), library.file_name());
  // GoogleTest puts a test's body in a method called TestBody. Searching for the name accepts both
  // a bare name and a full signature.
  EXPECT_NE(std::string_view(builtin.function_name()).find("TestBody"), std::string_view::npos);
}

enum class Label { PreDown, Plain };
// ToDesc receives only the enum value, so this overload has to be reachable through the enum's own
// namespace. An empty second text makes ToDesc fall back to the first.
Drovane::EnumText Describe(Label label) {
  if (label == Label::PreDown) return {"PreDown", "label_pre_down"};
  return {"Plain", ""};
}

TEST(UtilsFormat, ToDescPrefersTheDescription) {
  EXPECT_EQ(Utils::ToDesc(Label::PreDown), "label_pre_down");
  EXPECT_EQ(Utils::ToDesc(Label::Plain), "Plain");
}

TEST(UtilsFormat, HexColours) {
  const Engine::Color half = Utils::GetHexToColor("#FF000080");
  EXPECT_FLOAT_EQ(half.r, 1.0f);
  // The last pair, hexadecimal 80, is 128 of 255; without a fourth pair alpha is 1.
  EXPECT_FLOAT_EQ(half.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(Utils::GetHexToColor("00ff00").g, 1.0f);
  EXPECT_FLOAT_EQ(Utils::GetHexToColor("00ff00").a, 1.0f);
  EXPECT_FLOAT_EQ(Utils::GetHexToColor("00ff00f").a, 1.0f);  // a 7th digit alone is ignored
  // Three digits are not expanded as a short form; too short a text gives a fully transparent
  // black, while a bad digit throws.
  const Engine::Color none = Utils::GetHexToColor("#abc");
  EXPECT_EQ(none, Engine::Color(0, 0, 0, 0));
  EXPECT_FLOAT_EQ(none.a, 0.0f);
  EXPECT_THROW(Utils::GetHexToColor("zz0000"), Engine::Error);
}

TEST(UtilsCompare, EachComparisonType) {
  // Equal operands separate the comparisons that include equality from the strict ones. A value
  // outside the enum compares as false.
  EXPECT_TRUE(Utils::Compare(5, CompareType::이하, 5));
  EXPECT_FALSE(Utils::Compare(5, CompareType::미만, 5));
  EXPECT_TRUE(Utils::Compare(5, CompareType::이상, 5));
  EXPECT_FALSE(Utils::Compare(5, CompareType::초과, 5));
  EXPECT_TRUE(Utils::Compare(5.5f, CompareType::초과, 5.0f));
  EXPECT_FALSE(Utils::Compare(5, static_cast<CompareType>(9), 5));
  EXPECT_TRUE(Utils::IsTolerance(1.0, 1.000005));
  EXPECT_FALSE(Utils::IsTolerance(1.0, 1.00001));
}

TEST(UtilsMaths, AnglesAndCurves) {
  struct Case {
    float in, out;
  };
  // Results lie from -180 up to but not including 180, so 180 itself turns into -180. 190 loses
  // one full turn and gives -170.
  for (const Case& c :
       {Case{540, -180}, Case{190, -170}, Case{-190, 170}, Case{180, -180}, Case{0, 0}, Case{-540, -180}})
    EXPECT_FLOAT_EQ(Utils::GetNormalizedAngle180(c.in), c.out) << c.in;
  EXPECT_FLOAT_EQ(Utils::GetAngle({0, 0, 0}, {0, 1, 0}), 90);
  EXPECT_NEAR(Utils::GetCirclePos(2, 90).y, 2, 1e-5);
  EXPECT_GT(Utils::AngleDir({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 0);
  EXPECT_LT(Utils::AngleDir({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), 0);
  EXPECT_NEAR(Utils::AngleDir2({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90, 1e-3);
  // The position 2 is past the end and is held at 10.
  EXPECT_FLOAT_EQ(Utils::GetLinePoint(0, 10, 2), 10);
  // The middle point only pulls the curve: halfway, y is half of 2, not 2 itself.
  const Engine::Vector3 mid = Utils::GetParabolaValue({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 1);
  EXPECT_FLOAT_EQ(mid.y, 1);
  EXPECT_EQ(Utils::GetParabolaValue({0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, 1.0f), Engine::Vector3(3, 0, 0));
}

TEST(UtilsCollections, RangesMapsAndToggles) {
  std::vector<int> empty;
  EXPECT_FALSE(Utils::IsValidRange(0, empty));
  EXPECT_FALSE(Utils::IsValidRange(0, static_cast<const std::vector<int>*>(nullptr)));
  std::vector<int> list{1, 2};
  EXPECT_TRUE(Utils::IsValidRange(list, 1));
  EXPECT_FALSE(Utils::IsValidRange(-1, list));
  // The present 1 is removed and the absent 3 is appended, leaving 2 and 3.
  Utils::ToggleAddRemove(list, 1);
  Utils::ToggleAddRemove(list, 3);
  EXPECT_EQ(list, (std::vector<int>{2, 3}));

  std::map<int, std::vector<int>> lists;
  Utils::AddSafetyListValue(lists, 1, 10);
  Utils::AddSafetyListValue(lists, 1, 11);
  EXPECT_EQ(lists[1], (std::vector<int>{10, 11}));
  std::map<int, int> map{{1, 1}};
  Utils::AddSafety(map, 1, 5);
  EXPECT_EQ(map[1], 5);

  std::vector<std::any> values;
  EXPECT_FALSE(Utils::IsValidArrayIndex<int>(&values, 0));
  values.emplace_back(7);
  // One stored value satisfies 1, so the number is not a zero-based index. The type must match as
  // well: the 7 is held as an int, so asking for float fails.
  EXPECT_TRUE(Utils::IsValidArrayIndex<int>(&values, 1));
  EXPECT_FALSE(Utils::IsValidArrayIndex<float>(&values, 1));
}

// Drawing j from the whole range makes some orders of three more likely than
// others (27 paths onto 6 orders); Fisher-Yates gives each about 1/6.
TEST(UtilsCollections, InPlaceShuffleIsUniform) {
  Engine::Random::InitState(7);
  std::map<std::vector<int>, int> seen;
  const int rounds = 60000;
  for (int i = 0; i < rounds; ++i) {
    std::vector<int> v{0, 1, 2};
    Utils::Shuffle(v);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  // The expected count is 10000, give or take 1000. The biased draw would give some orders 4 of 27
  // paths and others 5, about 8889 or 11111, both outside that margin.
  for (auto& [order, count] : seen) EXPECT_NEAR(count, rounds / 6, rounds / 60);
}

TEST(UtilsCollections, ShuffledCopyKeepsTheElements) {
  const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> copy = Utils::Shuffle(source);
  // Multisets ignore order but keep duplicates, so a lost or repeated element shows.
  EXPECT_EQ(std::multiset<int>(copy.begin(), copy.end()), std::multiset<int>(source.begin(), source.end()));
}

struct StageMap {
  int id = 0;
  std::vector<int> cells;
  // Generates the JSON conversions from this field list; a new field must be added here too, or it
  // is not carried through JSON.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(StageMap, id, cells)
};

TEST(UtilsCollections, DeepCopyIsIndependent) {
  StageMap a{3, {1, 2}};
  StageMap b = Utils::DeepCopy(a);
  b.cells.push_back(9);
  EXPECT_EQ(a.cells.size(), 2u);
  EXPECT_EQ(b.id, 3);
}
