/*
 * Checks how text templates are filled, from counting placeholders to ready-made labels. The
 * guarded formatter first compares the number of placeholders with the number of arguments and
 * returns the template untouched if there are too few; what passes then goes through the real
 * formatting. A bad index or format at that stage also gives back the template and logs one error
 * per key. The localized texts come from a small sheet that the fixture loads before each test, so
 * the expected strings depend on its entries.
 */
#include <array>

#include "LobbyFixture.h"
#include "PellowEnums.h"
#include "data/localization/Localization.h"
#include "data/localization/VantrelStringFormatter.h"
#include "gameui/common/VantrelString.h"

using Engine::FormatArg;
using VantrelPuzzle::Localization;
using VantrelPuzzle::VantrelString;
using VantrelPuzzle::VantrelStringFormatter;

namespace {

class StringFormatTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Sheet({{"Common/UI_Level_Dot", "Lv.{0}"},
           {"Common/UI_Level_Dot_Max", "Lv.MAX"},
           {"Common/UI_Level_Dot_Name", "Lv.{0} {1}"},
           {"Common/UI_Not_Applicable", "-"},
           {"Character/ElementType_Fire", "Fire"},
           {"Character/MountType_Boar", "Boar"},
           {"Test/Two", "{0} and {1}"},
           {"Test/Rate", "rate {0:만2}"},
           {"Test/Past", "{3}"}});
  }
};

TEST_F(StringFormatTest, CountsEveryPlaceholderOccurrence) {
  struct Case {
    const char* text;
    int count;
  } cases[] = {
      {"", 0},       {"plain", 0}, {"{0} {1}", 2}, {"{0} {0}", 2}, {"{0:N0}/{1:D2}", 2}, {"{a} {} {-1}", 0},
      {"{0:abc", 0}, {"{{0}}", 1}, {"{12}x", 1},   {"{0:x{y}", 1},
  };
  // Occurrences are counted, not distinct indexes, so "{0} {0}" is 2. A placeholder needs a number
  // after the brace and a closing brace: "{a}", "{-1}" and "{0:abc" count as 0. Doubled braces get
  // no special treatment, so "{{0}}" is 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VantrelString::CountFormatSpecifiers(c.text), c.count);
  }
}

TEST_F(StringFormatTest, GuardedFormatterLeavesShortArgumentListsUnformatted) {
  std::array<FormatArg, 1> one{FormatArg(7)};
  std::array<FormatArg, 2> two{FormatArg(7), FormatArg("x")};
  std::array<FormatArg, 1> big{FormatArg(12345)};
  struct Case {
    const char* text;
    std::optional<std::span<const FormatArg>> args;
    const char* out;
  } cases[] = {
      {"{0} {1}", one, "{0} {1}"},  {"{0} {0}", one, "{0} {0}"},
      {"{0} {1}", two, "7 x"},      {"no placeholders", two, "no placeholders"},
      {"{0}", std::nullopt, "{0}"}, {"{0:N0}", big, "12,345"},
  };
  // "{0} {0}" with one argument stays as it is, because the guard compares 2 occurrences with 1
  // argument even though index 0 exists. Spare arguments do no harm, and missing arguments leave
  // the template alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VantrelString::SpecifiersFormatter(c.text, c.args), c.out);
  }
}

TEST_F(StringFormatTest, ABadIndexOrFormatNeverThrowsAndIsLoggedOncePerKey) {
  std::array<FormatArg, 1> one{FormatArg(1)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(VantrelString::SpecifiersFormatWithLocalizeKey("Test/Past", one), "{3}");
    // One placeholder and one argument pass the count guard, so the bad index is met during
    // formatting itself. With no key to name, the error is filed under the quoted template.
    EXPECT_EQ(VantrelString::SpecifiersFormatter("{1}", one), "{1}");
  }
  EXPECT_EQ(ErrorsWith("Test/Past"), 1u);
  EXPECT_EQ(ErrorsWith("\"{1}\""), 1u);
  for (int i = 0; i < 2; ++i) {
    // The first placeholder could be filled, but the whole template comes back, never a
    // half-formatted text.
    EXPECT_EQ(VantrelStringFormatter::FormatText("Test/Bad", "{0:만2} {1}", one), "{0:만2} {1}");
  }
  EXPECT_EQ(ErrorsWith("Test/Bad"), 1u);
}

TEST_F(StringFormatTest, PerMyriadPercentRoundsHalvesAwayFromZero) {
  struct Case {
    const char* text;
    FormatArg value;
    const char* out;
  } cases[] = {
      {"{0:만2}", FormatArg(1250), "12.50%"},
      {"{0:만}", FormatArg(1250), "13%"},
      {"{0:만1}", FormatArg(5), "0.1%"},
      {"{0:만1}", FormatArg(0), "0.0%"},
      {"{0:만0}", FormatArg(-250), "-3%"},
      {"{0:만2}", FormatArg(12345678), "123,456.78%"},
      {"{0:N0} / {1:D2}", FormatArg(1234567), "1,234,567 / 07"},
      {"[{0}]", FormatArg(static_cast<const char*>(nullptr)), "[]"},
  };
  // The value is divided by 100 and then rounded: 1250 is 12.5 and shows as 13% without decimals,
  // 5 is 0.05 and shows as 0.1%, and -250 is -2.5 and shows as -3%. The second argument, 7, is
  // there for the row that uses index 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::array<FormatArg, 2> args{c.value, FormatArg(7)};
    EXPECT_EQ(VantrelStringFormatter::FormatText("Test/Case", c.text, args), c.out);
  }
  // The same format again, this time through the sheet entry and the localization lookup.
  EXPECT_EQ(Localization::GetLocalString("Test/Rate", 1250), "rate 12.50%");
}

TEST_F(StringFormatTest, ReadyMadeTexts) {
  EXPECT_EQ(VantrelString::GetLevelDot(12), "12");
  EXPECT_EQ(VantrelString::GetLevelDot(12, false), "Lv.12");
  EXPECT_EQ(VantrelString::GetLevelDot(30, true), "Lv.MAX");
  // An empty name key empties the whole text, rather than leaving "Lv.3 " with nothing after it.
  EXPECT_EQ(VantrelString::GetLevelDotNameKey(3, ""), "");
  EXPECT_EQ(VantrelString::GetLevelDotNameKey(3, "Character/ElementType_Fire"), "Lv.3 Fire");
  EXPECT_EQ(VantrelString::GetCharacterElementString(PellowBase::CharacterElementType::Fire), "Fire");
  // ALL and a number cast to the enum give an empty string, not a missing key shown to the player.
  EXPECT_EQ(VantrelString::GetCharacterElementString(PellowBase::CharacterElementType::ALL), "");
  EXPECT_EQ(VantrelString::GetCharacterElementString(static_cast<PellowBase::CharacterElementType>(3)), "");
  EXPECT_EQ(VantrelString::GetMountTypeString(PellowBase::MountType::Boar), "Boar");
  EXPECT_EQ(VantrelString::GetMountTypeString(PellowBase::MountType::None), "");
  EXPECT_EQ(VantrelString::Hyphen(), "-");
  EXPECT_EQ(VantrelString::해당사항없음(), "-");
  EXPECT_EQ(VantrelString::NewLine(), "<br>");
}

}  // namespace
