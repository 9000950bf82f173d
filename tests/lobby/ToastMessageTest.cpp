/*
 * Drives toast notices through the lobby fixture and checks when each one appears, where it sits,
 * how long it stays and when the window closes. Tests queue notices with Show, wait for the first
 * toast, and then count simulated time from that moment. Visible, Y and ToastSounds turn the
 * window's state into plain numbers for the checks.
 */
#include "LobbyFixture.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"

using VantrelPuzzle::UIToastMessage;
using VantrelPuzzle::UIToastMessageItem;

namespace {

class ToastMessageTest : public LobbyTest {
 protected:
  static UIToastMessage* Window() { return UI()->GetUI<UIToastMessage>(); }
  // A closed window counts as 0 toasts, so tests that care whether it is open check Window()
  // itself.
  static size_t Visible() { return Window() ? Window()->Playing().size() : 0; }
  // Frames until the first toast is up; false when none comes.
  static bool UntilFirstToast() {
    for (int i = 0; i < 16; ++i) {
      if (Visible() > 0) return true;
      Frame();
    }
    return false;
  }
  static float Y(UIToastMessageItem* item) { return item->gameObject()->rectTransform()->anchoredPosition().y; }
  size_t ToastSounds() const {
    size_t n = 0;
    for (int id : SoundIds()) n += id == UIToastMessage::SoundEvent;
    return n;
  }
};

// Toasts start at 0, 0.5, 1.0, 1.5 and 2.0 s and last 3 s each, so the window must still be there
// at 4.875 s and be gone by 5.125 s.
TEST_F(ToastMessageTest, FiveInOneFrameShowHalfASecondApartAndStack) {
  for (int i = 1; i <= 5; ++i) UIToastMessage::Show("toast " + std::to_string(i));
  ASSERT_TRUE(UntilFirstToast());
  EXPECT_EQ(Open<UIToastMessage>().size(), 1u);
  EXPECT_EQ(Visible(), 1u);
  Seconds(0.25f);
  EXPECT_EQ(Visible(), 1u);
  Seconds(0.25f);
  EXPECT_EQ(Visible(), 2u);
  Seconds(1.5f);  // 2.0 s after the first: the fifth is up
  ASSERT_EQ(Visible(), 5u);
  const auto& playing = Window()->Playing();
  EXPECT_EQ(playing.front()->textMessage->text(), "toast 1");
  // Each newer toast lifts the older ones by 110, so the first of five sits at 440 and the newest
  // at 0.
  EXPECT_FLOAT_EQ(Y(playing.front().Get()), 4 * 110.0f);
  EXPECT_FLOAT_EQ(Y(playing.back().Get()), 0.0f);
  EXPECT_EQ(ToastSounds(), 5u);
  EXPECT_EQ(UIToastMessage::QueuedCount(), 0u);
  Seconds(1.0f);  // the first has been up for 3 s
  EXPECT_EQ(Visible(), 4u);
  Seconds(1.875f);
  EXPECT_NE(Window(), nullptr) << "closed before the fifth toast's time was up";
  Seconds(0.25f);
  EXPECT_EQ(Window(), nullptr) << "still open 3 s after the fifth toast";
}

TEST_F(ToastMessageTest, AShowWhileOpenJoinsTheRunningWindow) {
  UIToastMessage::Show("first");
  ASSERT_TRUE(UntilFirstToast());
  UIToastMessage* window = Window();
  Seconds(1.0f);
  UIToastMessage::Show("second");
  Seconds(0.5f);
  EXPECT_EQ(Window(), window);
  EXPECT_EQ(Open<UIToastMessage>().size(), 1u);
  EXPECT_EQ(Visible(), 2u);
}

TEST_F(ToastMessageTest, IdleToastsAreReusedWhileTheWindowStaysOpen) {
  UIToastMessage::Show("a");
  ASSERT_TRUE(UntilFirstToast());
  Seconds(2.5f);
  UIToastMessage::Show("b");  // keeps the window open past the first's end
  Seconds(1.0f);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Playing().size(), 1u);
  UIToastMessage::Show("c");
  Seconds(0.5f);
  // The toast of "a" ended near 3.0 s and went idle; showing "c" must take it back, which leaves
  // none idle.
  EXPECT_EQ(Window()->IdleCount(), 0u) << "the first toast object was not reused";
}

TEST_F(ToastMessageTest, BackKeyPassesThroughToTheBoxBeneath) {
  bool cancelled = false;
  VantrelPuzzle::UIMessageBox::ShowYesCancel("Quit?", {}, "", "", [&] { cancelled = true; });
  UIToastMessage::Show("notice");
  ASSERT_TRUE(UntilFirstToast());
  // The toast is up when the key is pressed, yet the box must take the key and the toast window
  // must stay.
  BackKey();
  EXPECT_TRUE(cancelled);
  EXPECT_NE(Window(), nullptr);
}

TEST_F(ToastMessageTest, DelayedCallbackRunsAfterItsDelayWhetherOrNotTheToastIsUp) {
  int ran = 0;
  Engine::Task<> task = UIToastMessage::ShowAndDelayCallBack(1.5f, "soon", [&] { ++ran; });
  Seconds(1.4f);
  EXPECT_EQ(ran, 0);
  Seconds(0.2f);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
