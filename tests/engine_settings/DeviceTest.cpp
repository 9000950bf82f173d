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
  EXPECT_EQ(Screen::SafeArea(), (ScreenArea{0, 0, 1440, 3200}));

  Screen::SetSafeArea({0, 96, 1440, 3008});
  Screen::SetResolution(1440, 3120);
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

}  // namespace
