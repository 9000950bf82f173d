/*
 * Exercises the settings for screen, quality, application, device and clipboard through their
 * static functions. Tests set a value, read it back, and check what is refused, clamped or derived
 * from other values. The state is shared by the whole process, so the fixture resets it after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/GUIUtility.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"

using namespace Engine;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    // Without these resets, a resolution, quality list or path set by one test would still be in
    // force in the next.
    Screen::ResetForTests();
    Application::ResetForTests();
    QualitySettings::ResetForTests();
    SystemInfo::ResetForTests();
    GUIUtility::ResetForTests();
    Log::SetQuiet(false);
  }
};

TEST_F(DeviceTest, SafeAreaIsTheWholeScreenUntilTheDeviceGivesOne) {
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  Screen::SetResolution(1440, 3200);
  // With no area given, the safe area is computed from the current resolution, so it follows
  // SetResolution.
  EXPECT_EQ(Screen::SafeArea(), (ScreenArea{0, 0, 1440, 3200}));

  Screen::SetSafeArea({0, 96, 1440, 3008});
  Screen::SetResolution(1440, 3120);
  // An area set explicitly survives the change of height from 3200 to 3120; it follows the screen
  // again only after ClearSafeArea.
  EXPECT_EQ(Screen::SafeArea(), (ScreenArea{0, 96, 1440, 3008}));
  Screen::ClearSafeArea();
  EXPECT_EQ(Screen::SafeArea(), (ScreenArea{0, 0, 1440, 3120}));

  Screen::SetResolution(-1, 100);
  EXPECT_EQ(Screen::Width(), 1440) << "a negative size is refused";
}

TEST_F(DeviceTest, QualityLevelStaysWithinTheNames) {
  struct Case {
    int asked, kept;
  } cases[] = {{0, 0}, {2, 2}, {3, 2}, {-4, 0}};
  // The default list has three names, so the highest level is 2: asking for 3 keeps 2, and -4
  // becomes 0.
  for (const auto& c : cases) {
    QualitySettings::SetQualityLevel(c.asked);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.kept) << c.asked;
  }
  QualitySettings::SetNames({"Only"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "clamped into the shorter list";
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::Names().size(), 1u);
}

TEST_F(DeviceTest, RequestsAreRecordedAndResetClearsThem) {
  Application::OpenURL("https://example.invalid/privacy");
  Application::OpenURL("");
  Application::Quit();
  GUIUtility::SetSystemCopyBuffer("code-123");
  ASSERT_EQ(Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(Application::OpenedUrls()[0], "https://example.invalid/privacy");
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(GUIUtility::SystemCopyBuffer(), "code-123");

  Application::ResetForTests();
  GUIUtility::ResetForTests();
  EXPECT_TRUE(Application::OpenedUrls().empty());
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_TRUE(Application::IsPlaying());
  EXPECT_EQ(Application::Version(), "1.0.0");
  EXPECT_EQ(GUIUtility::SystemCopyBuffer(), "");
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier().size(), 32u);
}

TEST_F(DeviceTest, ProductNameEndsTheDefaultPathsButNotPathsSetByHand) {
  const std::string product = Application::ProductName();
  const std::string data = Application::PersistentDataPath();
  const std::string cache = Application::TemporaryCachePath();
  ASSERT_FALSE(product.empty()) << "the build names the product";
  // These are assertions because the substr calls below cut off the product name and one slash by
  // length; on a path with another ending they would yield a wrong base.
  ASSERT_TRUE(data.ends_with("/" + product));
  ASSERT_TRUE(cache.ends_with("/" + product));
  // The base directories are taken from the running system instead of being written out, since
  // they depend on its environment.
  const std::string dataBase = data.substr(0, data.size() - product.size() - 1);
  const std::string cacheBase = cache.substr(0, cache.size() - product.size() - 1);

  Application::SetProductName("other");
  EXPECT_EQ(Application::PersistentDataPath(), dataBase + "/other");
  EXPECT_EQ(Application::TemporaryCachePath(), cacheBase + "/other");

  Application::SetPersistentDataPath("/tmp/set-by-hand");
  // The data path was set by hand just before, so this rename may move only the cache path.
  Application::SetProductName("third");
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/set-by-hand");
  EXPECT_EQ(Application::TemporaryCachePath(), cacheBase + "/third");

  // Reset must drop both the new name and the hand-set path, or the paths read at the start would
  // not come back.
  Application::ResetForTests();
  EXPECT_EQ(Application::ProductName(), product);
  EXPECT_EQ(Application::PersistentDataPath(), data);
  EXPECT_EQ(Application::TemporaryCachePath(), cache);
}

}  // namespace
