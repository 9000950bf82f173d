/*
 * Imports a small CSV sheet and checks the text that comes out for a key, from plain lookups to
 * formatted ones. A lookup takes the cell of the current language or falls back to the key,
 * resolves bracketed parameters, and with arguments fills the placeholders and then settles Korean
 * particles. Terms, language and parameter providers are static state shared by all callers. The
 * last test leaves the embedded sheet out and loads one through the asset catalog instead.
 */
#include "DataFixture.h"
#include "data/localization/LocalizationManager.h"
#include "framework/asset/AddressablesManager.h"

using VantrelPuzzle::Localization;
using VantrelPuzzle::LocalizationManager;
using VantrelPuzzle::Data::TableLoadError;

namespace {
// It starts with a byte order mark, which the import has to skip for the header to begin with Key.
// Common/Hello appears twice to test which row wins, the Loop pair refer to each other, and
// Common/Quoted holds a comma, doubled quotes and a line break inside one cell.
const char* kSheet =
    "\xEF\xBB\xBF"
    "Key,ko,en\n"
    "Common/Hello,안녕,Hello\n"
    "Common/OnlyKo,한국어만,\n"
    "Common/Move,\"{0}(으/로) 이동\",\"Go to {0}\"\n"
    "Common/Percent,{0:만2} / {0:만},{0:만2}\n"
    "Common/Two,{0} {1},{0} {1}\n"
    "Common/Quoted,\"a, \"\"b\"\"\nc\",x\n"
    "Common/Param,{[Common/Hello]} 친구,{[Common/Hello]} friend\n"
    "Common/Loop,A{[Common/LoopB]},A{[Common/LoopB]}\n"
    "Common/LoopB,B{[Common/Loop]},B{[Common/Loop]}\n"
    "Common/Hello,안녕하세요,Hello there\n";
}  // namespace

class LocalizationTest : public DataTest {
 protected:
  // The import comes after the base setup, so each test starts from the same terms.
  void SetUp() override {
    DataTest::SetUp();
    Localization::ImportSheet(kSheet, "localization/Localization.csv");
  }
};

TEST_F(LocalizationTest, PlainLookUpFallsBackToTheKeyAndLaterRowsWin) {
  EXPECT_EQ(Localization::GetLocalString("Common/NoSuchKey"), "Common/NoSuchKey");
  EXPECT_EQ(Localization::GetLocalString("Common/Hello"), "안녕하세요");
  EXPECT_EQ(Localization::GetLocalString("Common/Quoted"), "a, \"b\"\nc");
  // No language has been chosen at this point, and Korean is what applies.
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "ko");
  ASSERT_TRUE(LocalizationManager::SetCurrentLanguageCode("en"));
  // An empty cell is no translation.
  EXPECT_EQ(Localization::GetLocalString("Common/OnlyKo"), "Common/OnlyKo");
  EXPECT_EQ(Localization::GetLocalString("Common/Hello"), "Hello there");
}

TEST_F(LocalizationTest, ParticlesOnlyForKoreanAndOnlyWhenFormatted) {
  EXPECT_EQ(Localization::GetLocalString("Common/Move"), "{0}(으/로) 이동");
  // 서울 ends in ㄹ, which takes 로 for this particle, while 부산 ends in another final consonant and
  // takes 으로.
  EXPECT_EQ(Localization::GetLocalString("Common/Move", "서울"), "서울로 이동");
  EXPECT_EQ(Localization::GetLocalString("Common/Move", "부산"), "부산으로 이동");
  // The marker is put into the English text to show that the current language decides, not the
  // presence of a marker.
  LocalizationManager::SetTerm("Common/Move", "en", "{0}(으/로) go");
  LocalizationManager::SetCurrentLanguageCode("en");
  EXPECT_EQ(Localization::GetLocalString("Common/Move", "부산"), "부산(으/로) go");
}

TEST_F(LocalizationTest, PerMyriadPlaceholdersRoundHalfAwayFromZero) {
  // The arguments are ten-thousandths, so 1234 is 12.34 percent. The short form rounds to a whole
  // number: 12.34 gives 12, and 12.50 gives 13, where rounding half to even would give 12.
  EXPECT_EQ(Localization::GetLocalString("Common/Percent", 1234), "12.34% / 12%");
  EXPECT_EQ(Localization::GetLocalString("Common/Percent", 1250), "12.50% / 13%");
  EXPECT_EQ(Localization::GetLocalString("Common/Two", 1, "b"), "1 b");
}

TEST_F(LocalizationTest, PlaceholdersThatDoNotFitRaiseTheFormatErrorToTheCaller) {
  struct Case {
    const char* key;
    std::vector<Engine::FormatArg> args;
  } cases[] = {
      {"Common/Two", {Engine::FormatArg(7)}},        // an index past the arguments
      {"Common/Two", {Engine::FormatArg(8)}},        // again: raised every time
      {"Common/Percent", {Engine::FormatArg("x")}},  // not a number under the per-myriad format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The error is caught by hand because its text is compared as well as its type. Reaching
    // ADD_FAILURE means the bad arguments were accepted.
    try {
      Localization::GetLocalStringArgs(c.key, c.args);
      ADD_FAILURE() << "formatted";
    } catch (const Engine::Error& e) {
      EXPECT_STREQ(e.what(), Engine::Format::kFormatError);
    }
  }
  EXPECT_TRUE(errors.empty()) << "the caller hears of it, not the log";
  // The term still formats once it gets both arguments, so the earlier failures leave nothing
  // behind.
  EXPECT_EQ(Localization::GetLocalString("Common/Two", 7, "x"), "7 x");
}

TEST_F(LocalizationTest, ParametersResolveThroughTheComponentAndStopAtTheDepthLimit) {
  // Without the provider a parameter shows its name.
  EXPECT_EQ(Localization::GetLocalString("Common/Param"), "Common/Hello 친구");
  // Creating the component registers it as the provider that looks parameters up as terms.
  Localization::Instance();
  EXPECT_EQ(Localization::GetLocalString("Common/Param"), "안녕하세요 친구");
  std::string loop = Localization::GetLocalString("Common/Loop");
  // The outer text gives the first A and eight nested lookups give the next eight letters. The
  // ninth parameter is no longer resolved and shows its name, which ends the loop.
  EXPECT_EQ(loop, "ABABABABACommon/LoopB");
  // The same result a second time shows that the depth count is back at its start after a lookup
  // that hit the limit.
  EXPECT_EQ(Localization::GetLocalString("Common/Loop"), loop);
}

TEST_F(LocalizationTest, ProviderIsRegisteredOnceAndLeavesWithItsComponent) {
  Localization* loc = Localization::Instance();
  int relocalised = 0;
  // Added after the first component exists, so the single count below comes from creating the
  // second one.
  LocalizationManager::AddLocalizeListener([&] { ++relocalised; });
  auto* second = Engine::GameObject::Create("Second")->AddComponent<Localization>();
  EXPECT_TRUE(LocalizationManager::HasParamsManager(loc));
  EXPECT_EQ(relocalised, 1);  // forced on creation, even with the language unchanged
  Frame();
  EXPECT_FALSE(LocalizationManager::HasParamsManager(second));
  // Destruction is followed by a frame before the check. The provider must be gone from the
  // manager by then, or lookups would go through a destroyed component.
  Engine::Object::Destroy(loc->gameObject());
  Frame();
  EXPECT_FALSE(LocalizationManager::HasParamsManager(loc));
}

TEST_F(LocalizationTest, ChosenLanguageSurvivesARestart) {
  ASSERT_TRUE(LocalizationManager::SetCurrentLanguageCode("en"));
  // A language the sheet has no column for is refused, and the earlier choice of en stays.
  EXPECT_FALSE(LocalizationManager::SetCurrentLanguageCode("fr"));
  // Both resets stand in for a new process. The language is not set again afterwards, so en can
  // only come from what was stored.
  LocalizationManager::ResetForTests();
  Engine::PlayerPrefs::ResetForTests();
  Localization::ImportSheet(kSheet, "localization/Localization.csv");
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::GetLocalString("Common/Hello"), "Hello there");
}

TEST_F(LocalizationTest, MalformedSheetNamesTheLineAndMergesNothing) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Lines are counted from 1 with the header included. The first two sheets have a good A/b row
  // ahead of the bad one, which would slip in if rows were merged as they are read.
  const Case cases[] = {
      {"Key,ko,en\nA/b,1,2\nA/c,\"open,x\n", "bad.csv: line 3: quoted cell is never closed"},
      {"Key,ko,en\nA/b,1,2\nA/c,1\n", "bad.csv: line 3: 2 cells, header has 3"},
      {"Key,ko,en\n,1,2\n", "bad.csv: line 2: empty key"},
      {"Name,ko\nA/b,1\n", "bad.csv: line 1: header must be Key,<language>..."},
  };
  // The count already includes the terms from SetUp, so a failed import must neither add to them
  // nor clear them.
  size_t before = LocalizationManager::TermCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf<TableLoadError>([&] { Localization::ImportSheet(c.text, "bad.csv"); }), c.message);
    EXPECT_EQ(LocalizationManager::TermCount(), before);
    EXPECT_EQ(Localization::GetLocalString("A/b"), "A/b");
  }
}

// Uses the plain fixture, so no terms from the embedded sheet are present and the key is its own
// answer until the load ends.
TEST_F(DataTest, SheetLoadsThroughTheCatalogOnALaterFrame) {
  auto task = Localization::LoadSheetAsync();
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(Localization::GetLocalString("SkillDesc/Triggers"), "SkillDesc/Triggers");
  Frame(2);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(Localization::GetLocalString("SkillDesc/Triggers"), "발동 조건");
  EXPECT_TRUE(Localization::IsAssigned());
  // The sheet stays loaded with the out-game assets, not beyond them.
  auto* assets = Drovane::AddressablesManager::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->IsCached("Localization", Drovane::AssetCacheType::OutGame));
  EXPECT_FALSE(assets->IsCached("Localization", Drovane::AssetCacheType::Overall));

  // Once the out-game assets are released the sheet is loaded afresh.
  assets->ReleaseCache(Drovane::AssetCacheType::OutGame);
  EXPECT_FALSE(assets->IsCached("Localization", Drovane::AssetCacheType::OutGame));
  Engine::Assets::InjectFailure("Localization");
  auto failed = Localization::LoadSheetAsync();
  Frame(2);
  ASSERT_TRUE(failed.IsFaulted());
  // Only the address is looked for, as the rest of the message is not fixed here.
  EXPECT_NE(ErrorOf<TableLoadError>([&] { failed.GetResult(); }).find("Localization"), std::string::npos);
}
