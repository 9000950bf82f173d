/*
 * Checks the on-screen and file logs, the log panel and the frame rate label. The screen log keeps
 * its lines in static state, so the tests read them straight from the class after logging. Time
 * limits and smoothing are reached by running simulated seconds at 64 frames each. Two tests set a
 * known device id before logging, since the text must come out with that id replaced.
 */
#include <string>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/device/SystemInfo.h"
#include "engine/ui/Text.h"
#include "framework/ui/DFileLog.h"
#include "framework/ui/DScreenLog.h"
#include "framework/ui/FPSDisplay.h"
#include "framework/ui/LogUI.h"

using namespace Drovane;
using Engine::GameObject;

namespace {
class Diagnostics : public WidgetTest {};
}  // namespace

TEST_F(Diagnostics, ScreenLogKeepsTheLast21LinesAndForgetsThemAfter20Seconds) {
  DScreenLog::CreateInstance();
  for (int i = 1; i <= 25; ++i) DScreenLog::ScreenViewLog("line");
  ASSERT_EQ(DScreenLog::mLines.size(), 21u);
  // Numbers count the lines ever added, not those kept: 25 lines with room for 21 drop numbers 1
  // to 4, so the oldest left is 5.
  EXPECT_EQ(DScreenLog::mLines.front(), "5 : line");
  EXPECT_EQ(DScreenLog::mLines.back(), "25 : line");
  EXPECT_EQ(DScreenLog::dic_color.at(LogColor::CERULEAN_BLUE2), "00008F");
  EXPECT_EQ(DScreenLog::dic_color.size(), 18u);

  Seconds(19.5f);
  DScreenLog::ScreenViewLog("late");
  // The first lines are now 39 s old but remain, as "late" restarted the clock for the whole list.
  // One more second makes 20.5 s since "late", and all lines go together.
  Seconds(19.5f);
  EXPECT_EQ(DScreenLog::mLines.size(), 21u) << "each line restarts the 20 s";
  Seconds(1.0f);
  EXPECT_TRUE(DScreenLog::mLines.empty());
  DScreenLog::ScreenViewLog("again");
  EXPECT_EQ(DScreenLog::mLines.back(), "1 : again") << "numbering starts again";
}

TEST_F(Diagnostics, ScreenLogKeepsLinesWhileRunningWithTheDeviceIdMasked) {
  Engine::SystemInfo::SetDeviceUniqueIdentifier("device-4f2a-secret");
  DScreenLog::CreateInstance();
  DScreenLog::ScreenViewLog("guest key device-4f2a-secret, again device-4f2a-secret");
  ASSERT_EQ(DScreenLog::mLines.size(), 1u);
  EXPECT_EQ(DScreenLog::mLines.front(), "1 : guest key <redacted>, again <redacted>");
  // Once the application is no longer playing, new lines are dropped and the list stays as it was.
  Engine::Application::SetIsPlaying(false);
  DScreenLog::ScreenViewLog("after the application stopped");
  EXPECT_EQ(DScreenLog::mLines.size(), 1u);
}

TEST_F(Diagnostics, FileLogOpensNoWriterAndEndsAtOnce) {
  DFileLog::InitFileLog();
  DFileLog::Log("line");
  DFileLog::LogCallback("message", "trace", Engine::LogType::Error);
  EXPECT_EQ(DFileLog::_outputStream, nullptr);
  EXPECT_FALSE(DFileLog::isInit);
  EXPECT_TRUE(DFileLog::LogEnd());
}

TEST_F(Diagnostics, FontSizeAndLogLineFormat) {
  // A step, not a scale: the height grows by a quarter while the font size doubles.
  for (auto [height, size] : {std::pair{1920, 40}, std::pair{2400, 80}}) {
    Engine::Screen::SetResolution(1080, height);
    EXPECT_EQ(DScreenLog::GetFontSize(), size) << height;
  }
  std::string line = DScreenLog::LogCallback("boom", "at frame", Engine::LogType::Warning);
  // Finding the prefix at position 0 is a starts-with check; the content of the second bracket is
  // left open.
  EXPECT_EQ(line.rfind("[W] [", 0), 0u) << line;
  EXPECT_NE(line.find("] boom\nat frame"), std::string::npos) << line;
  EXPECT_EQ(DScreenLog::LogCallback("x", "", Engine::LogType::Exception).rfind("[Ex] ", 0), 0u);
}

TEST_F(Diagnostics, LogPanelListsEveryLineAndRedactsTheDeviceId) {
  Engine::SystemInfo::SetDeviceUniqueIdentifier("device-4f2a-secret");
  auto make = [] {
    GameObject* go = UIChild(nullptr, "log");
    auto* text = go->AddComponent<Engine::Text>();
    LogUI* panel = nullptr;
    {
      // Holds back the waking of the panel until its text field is assigned, so it never starts
      // without one.
      Engine::DeferAwake defer;
      panel = go->AddComponent<LogUI>();
      panel->logText = text;
    }
    return panel;
  };
  LogUI* dev = make();
  Engine::Log::Warning("login: guest key device-4f2a-secret refused");
  Engine::Log::Info("ui: opened");
  EXPECT_EQ(dev->receivedLogs(), "[Warning] : login: guest key <redacted> refused\n[Log] : ui: opened\n");
  EXPECT_EQ(dev->logText->text(), dev->receivedLogs());
  // Switching off and on must not leave two subscriptions, or the next line would be appended
  // twice and its first and last positions would differ.
  dev->gameObject()->SetActive(false);
  dev->gameObject()->SetActive(true);
  Engine::Log::Info("ui: once");
  EXPECT_EQ(dev->receivedLogs().find("once"), dev->receivedLogs().rfind("once")) << "one subscription";
  Engine::Object::DestroyImmediate(dev->gameObject());
  Engine::Log::Info("ui: after the panel");  // must not reach a destroyed panel
}

TEST_F(Diagnostics, FpsDisplayDrawsTheSmoothedFrameTime) {
  auto* fps = UIChild(nullptr, "fps")->AddComponent<FPSDisplay>();
  // Ten seconds are 640 frames, one draw each, and give the smoothed time room to settle at 1/64 s
  // = 15.6 ms.
  Seconds(10.0f);
  EXPECT_EQ(fps->drawCount(), 640);
  EXPECT_NEAR(fps->deltaTime, Frame, 1e-4f);
  EXPECT_EQ(fps->lastLabel().text, "15.6 ms (64 fps)");
  // Integer arithmetic: 1920 * 3 / 50 is 115, not 115.2.
  EXPECT_EQ(fps->lastLabel().fontSize, 1920 * 3 / 50);
  EXPECT_EQ(fps->lastLabel().rect.y, 38.0f);
  EXPECT_EQ(fps->lastLabel().color, Engine::Color::red());
}
