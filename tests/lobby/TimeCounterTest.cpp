// Countdown labels on the server clock: progress reports, the end report,
// hiding and showing while counting, and the auto-filled image.
#include "LobbyFixture.h"
#include "engine/ui/Image.h"
#include "gameui/presentation/UITimeCounterComponent.h"

using Engine::DateTime;
using Engine::TimeSpan;
using VantrelPuzzle::EFillDirection;
using VantrelPuzzle::UITimeCounterAutoFillComponent;

namespace {

// Time here is the fixture's own `now`, read by both clocks through the lambdas below. The
// countdown therefore moves only when a test moves it, and the callbacks collect what was
// reported, in order.
class TimeCounterTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    now = DateTime(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    DateTime::SetClocks([this] { return now; }, [this] { return now; });
    go = Engine::GameObject::CreateUI("Timer");
    counter = go->AddComponent<UITimeCounterAutoFillComponent>();
    counter->timeText = Engine::GameObject::CreateUI("Text")->AddComponent<Engine::Text>();
    counter->imageAutoFillAmount = Engine::GameObject::CreateUI("Fill")->AddComponent<Engine::Image>();
    // Half full is a marker value: a test can tell an image that was never written from one set to
    // 0 or 1.
    counter->imageAutoFillAmount->SetFillAmount(0.5f);
  }
  // Frames of 1/64 s with the clock moving along.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64.0f + 0.5f); ++i) {
      // The clock moves before the frame, so the counter's step sees the new time and the last
      // step of a run sees its end.
      now = now.AddSeconds(kFrame);
      Frame();
    }
  }
  // Both offsets are in seconds from the current `now`, and a negative one lies in the past.
  void Start(double startOffset, double endOffset) {
    counter->SetData(
        now.AddSeconds(startOffset), now.AddSeconds(endOffset), [this](float p) { progress.push_back(p); },
        [this](bool past) { ends.push_back(past); });
  }
  std::string Label() const { return counter->timeText->text(); }
  float Fill() const { return counter->imageAutoFillAmount->fillAmount(); }

  DateTime now;
  Engine::GameObject* go = nullptr;
  UITimeCounterAutoFillComponent* counter = nullptr;
  std::vector<float> progress;
  std::vector<bool> ends;
};

TEST_F(TimeCounterTest, AnEndAlreadyPastReportsOnlyTheEnd) {
  Start(-10, -1);
  EXPECT_EQ(Label(), "00:00:00");
  // The report comes during SetData, with no frame in between. True means that the end was already
  // past when counting began; an end reached while counting reports false.
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_TRUE(progress.empty());
  EXPECT_FLOAT_EQ(Fill(), 0.5f) << "the image is left as it was";
  EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TimeCounterTest, FrontRisesToOneThenEndsAndEmptiesTheImage) {
  Start(0, 3);
  EXPECT_EQ(Label(), "00:00:03");
  // One report is made at once by SetData, so a bar is right before the first frame.
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_FLOAT_EQ(progress[0], 0.0f);
  Run(1.5f);
  EXPECT_NEAR(progress.back(), 0.5f, 0.02f);
  EXPECT_NEAR(Fill(), 0.5f, 0.02f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  // This brings the time to 2.3 s, with 0.7 s left and no whole second to show.
  Run(0.8f);
  EXPECT_EQ(Label(), "-") << "the last second shows the dash";
  Run(1.0f);
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // The last progress report is 1, yet the image is set to 0 afterwards, so the fill doesn't
  // mirror the final report.
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_EQ(Label(), "-") << "kept after the end";
  EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TimeCounterTest, BackFallsAndUpdateModeReportsOnlyAtTheEnd) {
  counter->fillDirection = EFillDirection::Back;
  Start(0, 10);
  Run(5);
  EXPECT_NEAR(progress.back(), 0.5f, 0.02f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i], progress[i - 1]);
  // Eleven seconds in total, past the end at ten, so the final value is exact and not merely near
  // 0.
  Run(6);
  EXPECT_FLOAT_EQ(progress.back(), 0.0f);

  // The same component is used for a second count, so the earlier reports have to be dropped
  // first.
  progress.clear();
  ends.clear();
  counter->fillDirection = EFillDirection::Front;
  counter->endtimeUpdateMode = true;
  Start(0, 2);
  Run(1);
  EXPECT_TRUE(progress.empty());
  Run(2);
  // In this mode the reports at the start and along the way are left out, and one final 1 remains.
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(TimeCounterTest, StartAfterEndGivesZeroAndSetDataWhileCountingMovesTheEnd) {
  // The start lies 95 s after the end, which would make the length negative. Progress is given as
  // 0 instead of a value from that division.
  Start(100, 5);
  EXPECT_FLOAT_EQ(progress.back(), 0.0f);
  // A new end while counting: the same count goes on to it.
  counter->SetData(
      now, now.AddSeconds(20), [this](float p) { progress.push_back(p); }, [this](bool past) { ends.push_back(past); });
  // Six seconds go past the first end at five. No end report means the count now runs to the new
  // one at twenty.
  Run(6);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(counter->IsCounting());
  counter->ClearData();
  EXPECT_FALSE(counter->IsCounting());
  const size_t reports = progress.size();
  Run(1);
  EXPECT_EQ(progress.size(), reports) << "cleared: no more reports";
  // Idle: a time change is ignored.
  counter->ChangeTime(now, now.AddSeconds(50));
  // ClearData put the end time back to its minimum, and ChangeTime leaves it there because nothing
  // is counting.
  EXPECT_EQ(counter->UtcEndTime, DateTime::MinValue());
}

TEST_F(TimeCounterTest, HiddenCountsRestartWhenShownAndInactiveSetDataNeverStarts) {
  Start(0, 4);
  go->SetActive(false);
  Run(5);
  EXPECT_TRUE(ends.empty()) << "no routine while hidden";
  go->SetActive(true);
  // Showing the object starts the count again, which finds the end one second behind it and
  // reports that at once, as for an end already past.
  EXPECT_EQ(ends, std::vector<bool>{true}) << "the end passed while hidden";

  ends.clear();
  progress.clear();
  go->SetActive(false);
  // SetData on an inactive object starts no count, and showing the object later doesn't make up
  // for it: SetData has to be called again.
  Start(0, 4);
  go->SetActive(true);
  Run(5);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(progress.empty());
  EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TimeCounterTest, WithoutLabelOrImageItStillCountsAndReports) {
  // Both references are optional, and their absence must not stop the reports.
  counter->timeText = {};
  counter->imageAutoFillAmount = {};
  Start(0, 1);
  Run(1.5f);
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(TimeCounterTest, TheLabelIsWrittenOnceASecondAndAgainAfterAnotherWriter) {
  Start(0, 3600);
  EXPECT_EQ(Label(), "01:00:00");
  // The revision counts writes to the label, so it reveals repeated writes of the same text that
  // comparing the text can't show.
  const uint32_t first = counter->timeText->textRevision();
  Run(0.5f);
  EXPECT_EQ(Label(), "00:59:59");
  EXPECT_EQ(counter->timeText->textRevision(), first + 1) << "32 steps, one new second, one write";
  // About 1.09 s have passed in total, leaving 3598.9 s. The fraction is dropped, so the label
  // shows 58 after one more write.
  Run(0.6f);
  EXPECT_EQ(Label(), "00:59:58");
  EXPECT_EQ(counter->timeText->textRevision(), first + 2);
  counter->timeText->SetText("paused");
  // The second hasn't changed in this single step, so the rewrite comes from noticing that the
  // label no longer holds the counter's own text.
  Run(1.0f / 64.0f);
  EXPECT_EQ(Label(), "00:59:58") << "a label written by someone else is counted again at the next step";
}

}  // namespace
