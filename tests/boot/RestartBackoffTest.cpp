#include <algorithm>

#include "BootFixture.h"
#include "data/localization/Localization.h"
#include "engine/Time.h"

using VantrelPuzzle::Localization;

// The server goes down under a player in the lobby; the auto-answer confirms
// every box at once. Each restart's attempt fails at once and shows one box,
// and the attempts are spaced 1, 2, 4 ... 30 s of unscaled time apart, the
// first counted from the loss.
TEST_F(BootTest, RestartsAfterALostConnectionBackOffUpToThirtySeconds) {
  BeginRun();
  ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  std::vector<float> shownAt;
  VantrelPuzzle::UIMessageBox::OnShowRequested() = [&](const std::string& title, const std::string& text) {
    boxes.push_back(title + "|" + text);
    shownAt.push_back(Engine::Time::unscaledTime());
  };
  boxes.clear();
  states.clear();
  server->Stop();
  const std::vector<float> gaps = {1, 2, 4, 8, 16, 30, 30};
  ASSERT_TRUE(Until([&] { return shownAt.size() > gaps.size(); }, 180000))
      << shownAt.size() << " boxes; last state " << (states.empty() ? "-" : states.back());
  EXPECT_NE(boxes.front().find(Localization::GetLocalString("SystemInfo/Disconnected")), std::string::npos)
      << boxes.front();
  for (size_t i = 0; i < gaps.size(); ++i) {
    SCOPED_TRACE(i);
    const float gap = shownAt[i + 1] - shownAt[i];
    EXPECT_GE(gap, gaps[i]);
    // The restart's own steps take a few frames.
    EXPECT_LT(gap, gaps[i] + 1.5f);
    EXPECT_NE(boxes[i + 1].find(Localization::GetLocalString("SystemInfo/BootError_LobbyConnect")), std::string::npos)
        << boxes[i + 1];
  }
  // One box per attempt.
  EXPECT_EQ(static_cast<size_t>(std::count(states.begin(), states.end(), "LobbyConnectError")), shownAt.size() - 1);
  EXPECT_TRUE(Logged("connection attempts failed in a row; the next starts in"));
  std::lock_guard l(logLock);
  EXPECT_TRUE(std::ranges::any_of(warnings, [](const std::string& w) {
    return w.find("connection attempts failed in a row") != std::string::npos;
  }));
}

// A link the server closes under a player in the lobby: the restart's boot
// waits its back-off, logged without a warning, and reaches the lobby again.
TEST_F(BootTest, TheBootAfterALostConnectionWaitsWithoutAWarning) {
  BeginRun();
  ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  {
    std::lock_guard l(logLock);
    warnings.clear();
  }
  states.clear();
  server->CloseGameNow();
  ASSERT_TRUE(Until([&] { return std::ranges::find(states, "EnterLobby") != states.end() && InLobby(); }))
      << "last state " << (states.empty() ? "-" : states.back());
  EXPECT_TRUE(Logged("boot: the last connection was closed; the next attempt starts in"));
  std::lock_guard l(logLock);
  // The fixture's platform has no advert settings: those warnings are not the link's.
  std::erase_if(warnings, [](const std::string& w) { return w.starts_with("adverts:"); });
  EXPECT_EQ(warnings, std::vector<std::string>{});
}
