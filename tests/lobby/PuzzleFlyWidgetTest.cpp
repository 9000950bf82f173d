// The flying numbers: StartAni's total is its delay plus the longest phase,
// the number goes back to its pool once that much game time has passed, and
// the kinds and combo pictures pick their variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "gameui/common/PuzzleFlyCombo.h"
#include "gameui/common/PuzzleFlyDamage.h"
#include "skill/ComboManager.h"

using VantrelPuzzle::PuzzleFlyCombo;
using VantrelPuzzle::PuzzleFlyDamage;
using VantrelPuzzle::PuzzleFlyMotion;

namespace {

// 1/64 is exact in binary, so frame times add up without rounding: 64 frames are exactly one
// second, and the frame counts below can be worked out by hand.
constexpr float kFrame = 1.0f / 64.0f;

class PuzzleFlyWidgetTest : public ::testing::Test {
 protected:
  // The log goes quiet before the reset here and loud again after the one in TearDown, so the
  // noise of either reset is covered too. The time scale is shared by the whole process and is set
  // on both sides, so a test that stops the clock can't hold up the next one.
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Time::SetTimeScale(1.0f);
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1.0f);
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  // The motion is set on the prototype before its pool is registered, so the spawned number
  // already has these timings when StartAni reads them. Callers that loop reset the world after
  // each case, so a new prototype starts without the one before it.
  static PuzzleFlyDamage* Damage(PuzzleFlyMotion motion = {}) {
    auto* proto = PuzzleFlyDamage::Build()->GetComponent<PuzzleFlyDamage>();
    proto->motion = motion;
    proto->RegistPool("BattlePool", 1, 1);
    return proto->Spawn<PuzzleFlyDamage>();
  }
  // Frames until `flag`, or -1 past the cap.
  static int FramesUntil(const bool& flag, int cap = 1000) {
    // The step comes before the check, so a flag that was already set still gives 1 and never 0.
    // The flag is taken by reference because the end callback changes it during the step.
    for (int i = 1; i <= cap; ++i) {
      Engine::World::StepFrames(1, kFrame);
      if (flag) return i;
    }
    return -1;
  }
};

TEST_F(PuzzleFlyWidgetTest, TotalIsTheDelayPlusTheLongestPhaseAndTheNumberThenGoesBack) {
  struct Case {
    float delay;
    PuzzleFlyMotion motion;
    float total;
  };
  PuzzleFlyMotion lateScale;
  // The scale phase now ends at 1.5 plus its default 0.2, later than the 1.0 at which the default
  // motion is over.
  lateScale.scaleAniDelay = 1.5f;  // 1.7
  PuzzleFlyMotion longFade;
  // This delay belongs to the fade phase and is counted apart from the delay given to StartAni:
  // the case below adds its own 0.25 to 1.25 and expects 1.5.
  longFade.fadeAniDelay = 0.25f;
  longFade.fadeAniTime = 1.0f;  // 1.25
  PuzzleFlyMotion instant;
  // The times alone are zeroed. The total of 0 also needs the default phase delays to add nothing.
  instant.moveAniTime = instant.scaleAniTime = instant.fadeAniTime = 0.0f;
  const Case cases[] = {
      {0.0f, {}, 1.0f}, {0.5f, {}, 1.5f}, {0.0f, lateScale, 1.7f}, {0.25f, longFade, 1.5f}, {0.0f, instant, 0.0f}};
  for (const Case& c : cases) {
    PuzzleFlyDamage* d = Damage(c.motion);
    ASSERT_NE(d, nullptr);
    bool ended = false;
    int calls = 0;
    const float total = d->StartAni(c.delay, {3, 4}, 0, "7", nullptr, nullptr, [&] {
      ended = true;
      ++calls;
    });
    EXPECT_FLOAT_EQ(total, c.total);
    const int frames = FramesUntil(ended);
    // The end is noticed on whole frames, so it may come up to one frame late: 1.7 s is 108.8
    // frames, and frame 109 is at about 1.703 s. The instant case takes one counted frame against
    // a total of 0, hence the full frame of tolerance, with 1e-5 for float rounding.
    EXPECT_NEAR(frames * kFrame, c.total, kFrame + 1e-5f) << c.total;
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d->IsSpawned) << "back in its pool";
    // The pooled object can still be read after its end and keeps its last position: the start
    // height of 4 plus the rise.
    EXPECT_NEAR(d->transform()->localPosition().y, 4 + c.motion.height, 1e-3f);
    Engine::World::Reset();
  }
}

TEST_F(PuzzleFlyWidgetTest, AStoppedClockHoldsTheNumber) {
  PuzzleFlyDamage* d = Damage();
  bool ended = false;
  d->StartAni(0.0f, {0, 0}, 0, "1", nullptr, nullptr, [&] { ended = true; });
  Engine::World::StepFrames(10, kFrame);
  Engine::Time::SetTimeScale(0.0f);
  // 200 frames are over three seconds, far more than the one second total, so a number that
  // ignored the time scale would have ended here.
  Engine::World::StepFrames(200, kFrame);
  EXPECT_FALSE(ended);
  Engine::Time::SetTimeScale(1.0f);
  // Ten frames had passed before the stop, and 10 + 54 = 64 frames make up the default second. The
  // 200 stopped frames count for nothing.
  EXPECT_EQ(FramesUntil(ended), 54);
}

TEST_F(PuzzleFlyWidgetTest, KindsPickTheirVariantAndAnUnknownKindShowsAHit) {
  struct Case {
    int type;
    int shown;
    const char* text;
  };
  // Kind 3 puts a minus before its text. Kinds 4 and -1 lie on either side of the known range and
  // both fall back to kind 0.
  const Case cases[] = {{0, 0, "5"}, {1, 1, "5"}, {2, 2, "5"}, {3, 3, "-5"}, {4, 0, "5"}, {-1, 0, "5"}};
  for (const Case& c : cases) {
    PuzzleFlyDamage* d = Damage();
    d->StartAni(0.0f, {0, 0}, c.type, "5", nullptr, nullptr, nullptr);
    EXPECT_EQ(d->ShownType(), c.shown) << c.type;
    EXPECT_EQ(d->ShownText(), c.text) << c.type;
    EXPECT_FALSE(d->iconImg->gameObject()->activeSelf()) << "no icon given";
    // No frame has run yet, so the zero scale must be set by StartAni itself; otherwise the number
    // would show at full size before its first step.
    EXPECT_FLOAT_EQ(d->transform()->localScale().x, 0.0f) << "pops in from nothing";
    Engine::World::Reset();
  }
}

TEST_F(PuzzleFlyWidgetTest, ComboShowsThePictureOfItsCountCappedAtTheLast) {
  auto* proto = PuzzleFlyCombo::Build(3)->GetComponent<PuzzleFlyCombo>();
  proto->RegistPool("BattlePool", 1, 1);
  // The index is the count less one, held at the last picture: 3 gives 2, and 7 gives 2 as well. A
  // count of 0 gives -1 and shows no picture.
  const std::pair<int, int> cases[] = {{1, 0}, {3, 2}, {7, 2}, {0, -1}};
  for (auto [count, index] : cases) {
    PuzzleFlyCombo* w = proto->Spawn<PuzzleFlyCombo>();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->StartAni(0.0f, {1, 2}, count, nullptr), 1.0f);
    EXPECT_EQ(w->ShownIndex(), index) << count;
    // Both the shown and the hidden pictures are checked, since a widget used again must also turn
    // off the picture of its previous count.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->comboImgList[static_cast<size_t>(i)]->activeSelf(), i == index) << count;
    // Finish sends the widget back without waiting for the animation, so the next round can spawn
    // from the pool.
    w->Finish();
    EXPECT_FALSE(w->IsSpawned);
  }
}

TEST_F(PuzzleFlyWidgetTest, TheDamageLayoutGroupIsOffWhilePlacedAndOnOnceItMoves) {
  PuzzleFlyDamage* d = Damage();
  ASSERT_TRUE(d->horizontalLayoutGroup);
  d->StartAni(0.25f, {0, 0}, 0, "12", nullptr, nullptr, nullptr);
  EXPECT_FALSE(d->horizontalLayoutGroup->enabled());
  // The delay of 0.25 s is 16 frames. Eight frames are inside it, and the ten after that bring the
  // count to 18, just past it.
  Engine::World::StepFrames(8, kFrame);
  EXPECT_FALSE(d->horizontalLayoutGroup->enabled()) << "still waiting for its delay";
  Engine::World::StepFrames(10, kFrame);
  EXPECT_TRUE(d->horizontalLayoutGroup->enabled());
}

TEST_F(PuzzleFlyWidgetTest, AKindPastTheEditorListsShowsNoTextAndIsLoggedOnce) {
  PuzzleFlyDamage* d = Damage();
  // Two entries are left, for kinds 0 and 1, so kinds 3 and 2 below have no text object and must
  // not index past the lists.
  d->txtTypeObjs.resize(2);
  d->damageTxt.resize(2);
  int warnings = 0;
  // The listener still gets warnings while the log is quiet. It holds a reference to the local
  // counter, so it must be removed before the test returns.
  const int token = Engine::Log::AddListener([&](Engine::LogType, std::string_view m, std::string_view) {
    warnings += std::string_view(m).find("has no text for kind") != std::string_view::npos;
  });
  d->StartAni(0.0f, {0, 0}, 3, "7", nullptr, nullptr, nullptr);
  d->StartAni(0.0f, {0, 0}, 2, "7", nullptr, nullptr, nullptr);
  // Two different missing kinds still give one warning, so the limit is per widget or wider, not
  // per kind.
  EXPECT_EQ(warnings, 1);
  Engine::Log::RemoveListener(token);
}

TEST_F(PuzzleFlyWidgetTest, ComboCountsWithinTheWindowAndRestartsAfterIt) {
  auto* combo = Engine::GameObject::Create("Combo")->AddComponent<VantrelPuzzle::ComboManager>();
  combo->matchSound = {1, 2, 3, 4, 5, 6};
  int maxCalls = 0;
  combo->AddComboMaxAction([&] { ++maxCalls; });
  // Adding 0.5 before the cut rounds to the nearest frame: 1.6 s is 102.4 frames and runs as 102,
  // about 1.594 s.
  auto after = [](float seconds) { Engine::World::StepFrames(static_cast<int>(seconds * 64.0f + 0.5f), kFrame); };
  // Created a window ago: a first match that adds 3 opens a new combo.
  after(0.5f);
  combo->UpdateCombo({}, 3);
  EXPECT_EQ(combo->CurrentComboCount(), 1);
  after(1.0f);
  combo->UpdateCombo({}, 1);
  EXPECT_EQ(combo->CurrentComboCount(), 2);
  combo->UpdateCombo({}, 3);
  EXPECT_EQ(combo->CurrentComboCount(), 5);
  // 5 + 3 would be 8 but is held at 6, which calls the maximum action once. The next match adds
  // nothing and calls it again, so the action runs per match at the maximum, not once per combo.
  combo->UpdateCombo({}, 3);
  EXPECT_EQ(combo->CurrentComboCount(), 6) << "held at the maximum";
  combo->UpdateCombo({}, 1);
  EXPECT_EQ(maxCalls, 2);
  EXPECT_TRUE(combo->IsMaxCombo());
  after(1.6f);
  EXPECT_FALSE(combo->IsMaxCombo()) << "the window passed";
  combo->UpdateCombo({}, 3);
  EXPECT_EQ(combo->CurrentComboCount(), 1);
  // Without the reset this match would still be inside the window and count 2.
  combo->ResetComboCount();
  combo->UpdateCombo({}, 1);
  EXPECT_EQ(combo->CurrentComboCount(), 1);
}

}  // namespace
