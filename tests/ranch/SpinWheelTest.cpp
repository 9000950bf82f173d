/*
 * Checks the spin wheel's motion, layout, sounds and callbacks frame by frame, and then a small
 * animator player driven by an enumeration. Each wheel test builds a Wheel by hand, lets
 * InitSpinWheel lay out the segments of a table row, names a goal, starts a spin and steps frames
 * while reading the wheel's angle. A spin needs both a built row and a goal that names one of its
 * segments. Frames are 1/64 s, so the expected times are exact frame counts with a small margin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/Time.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ranch/building/ui/SimpleAnimatorPlayer.h"
#include "ranch/building/ui/SpinWheel.h"

using VantrelPuzzle::Ranch::Building::UI::SimpleAnimatorPlayer;
using VantrelPuzzle::Ranch::Building::UI::SpinWheelBoard;
using VantrelPuzzle::Ranch::Building::UI::SpinWheelSegmentItem;

namespace {

// A wheel whose segments each carry a label, a slice and a highlight group.
struct Wheel {
  SpinWheelBoard* board = nullptr;
  Engine::Transform* wheel = nullptr;
  Engine::Transform* segments = nullptr;
  SpinWheelSegmentItem* templ = nullptr;

  // Nests segments under wheel under the root, so turning the wheel carries the segments along.
  // The template sits beside the wheel, outside segments, and so is not counted among the built
  // ones. The board's references are set here, before a test calls InitSpinWheel.
  explicit Wheel(bool clockwise) {
    Engine::GameObject* root = Engine::GameObject::Create("SpinWheelBoard");
    wheel = Engine::GameObject::Create("wheel")->transform();
    wheel->SetParent(root->transform(), false);
    segments = Engine::GameObject::Create("segments")->transform();
    segments->SetParent(wheel, false);
    Engine::GameObject* t = Engine::GameObject::Create("segment");
    t->transform()->SetParent(root->transform(), false);
    templ = t->AddComponent<SpinWheelSegmentItem>();
    Engine::GameObject* label = Engine::GameObject::Create("text");
    label->transform()->SetParent(t->transform(), false);
    templ->text = label->AddComponent<Engine::Text>();
    Engine::GameObject* slice = Engine::GameObject::Create("slice");
    slice->transform()->SetParent(t->transform(), false);
    templ->segmemtImage = slice->AddComponent<Engine::Image>();
    Engine::GameObject* glow = Engine::GameObject::Create("highlight");
    glow->transform()->SetParent(t->transform(), false);
    templ->highlightGroup = glow->AddComponent<Engine::CanvasGroup>();
    // Starts hidden, so an alpha of 1 later on can only come from a highlight.
    templ->highlightGroup->SetAlpha(0.0f);
    board = root->AddComponent<SpinWheelBoard>();
    board->_clockwiseDir = clockwise;
    board->wheel = wheel;
    board->segments = segments;
    board->cellTypeSegment = templ;
  }
  float Angle() const { return wheel->localEulerAngles().z; }
  // Throws when the wheel has no segment with this id.
  SpinWheelSegmentItem* Segment(int id) const { return board->items().at(id).Get(); }
  float Alpha(int id) const { return Segment(id)->highlightGroup->alpha(); }
};

// Brings an angle into [0, 360). fmod keeps the sign, so -30 stays -30 and needs the added turn to
// become 330; 585 becomes 225.
float Wrap(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

class SpinWheelTest : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    // Box 14001: packages 101..112; 14002: five packages; 14003: none.
    std::vector<Package> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({101 + i, 1000 + i, 10 * (i + 1)});
    AddBox(14001, twelve);
    AddBox(14002, {{201, 1, 5}, {202, 2, 6}, {203, 3, 7}, {204, 4, 8}, {205, 5, 9}});
    AddBox(14003, {});
    // The first number is the row given to InitSpinWheel and the last the number of segments. Row
    // 2 asks for 8 from a box of 5 and so has to be filled up; row 4 asks for 10, a size without a
    // layout.
    AddRoulette(1, 1, 14001, 12);
    AddRoulette(2, 2, 14002, 8);
    AddRoulette(3, 3, 14003, 8);
    AddRoulette(4, 4, 14001, 10);
    Frame();
  }
};

// Spins from a start angle to the segment at index 3 and checks the distance,
// the timing, a monotonic trace and the final rest.
TEST_F(SpinWheelTest, SpinCruisesThenBrakesOntoTheGoalInEitherDirection) {
  struct Case {
    bool clockwise;
    float start;
    float distance;
    float finalAngle;  // as read back, in [0, 360)
  };
  // The goal is one fixed wheel angle, whatever the start. Segment 104 sits at 90 degrees, so a
  // wheel turning upwards aims at 720 - 90 = 630, which is 630 from 0 but 330 from 300. Clockwise
  // it aims at -630, which is 930 away from 300. Read back, 630 is 270 and -630 is 90.
  const Case cases[] = {
      {false, 0.0f, 630.0f, 270.0f},
      {false, 300.0f, 330.0f, 270.0f},
      {true, 0.0f, 630.0f, 90.0f},
      {true, 300.0f, 930.0f, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clockwise " << c.clockwise << " from " << c.start);
    Wheel w(c.clockwise);
    w.board->InitSpinWheel(1);
    ASSERT_EQ(w.board->items().size(), 12u);
    EXPECT_FLOAT_EQ(w.Segment(104)->rotationDegrees, c.clockwise ? -90.0f : 90.0f);
    w.wheel->SetLocalEulerAngles({0.0f, 0.0f, c.start});
    w.board->TEST_SetGoalId("104");
    int ended = 0;
    sounds.clear();
    w.board->SpinOff(true, [&] { ++ended; });
    EXPECT_FLOAT_EQ(w.board->targetDistance(), c.distance);
    // Travelled distance, unwrapped, must only grow and never pass the goal.
    float travelled = 0.0f;
    float last = w.Angle();
    int frames = 0;
    while (!ended && frames < 64 * 10) {
      Frame();
      ++frames;
      const float now = w.Angle();
      float step = c.clockwise ? Wrap(last - now) : Wrap(now - last);
      // A frame turns at most about 5.6 degrees, and Wrap handles the pass through 0: from 358 to
      // 3 is 5. A tiny rounding step backwards would wrap to nearly 360, so anything above 180
      // counts as no movement.
      if (step > 180.0f) step = 0.0f;
      travelled += step;
      EXPECT_LE(travelled, c.distance + 0.01f);
      last = now;
    }
    ASSERT_EQ(ended, 1);
    // Cruise (distance - 180) / 360 s, then 1 s of braking, at 64 frames a second.
    const int expected = static_cast<int>(std::lround((c.distance - 180.0f) / 360.0f * 64.0f + 64.0f));
    EXPECT_NEAR(frames, expected - 1, 1);
    EXPECT_NEAR(w.Angle(), c.finalAngle, 0.01f);
    EXPECT_EQ(sounds, (std::vector<int>{4210, 4211}));
    // Gives the goal's highlight time to fade in fully after the stop.
    Frame(40);
    EXPECT_FLOAT_EQ(w.Alpha(104), 1.0f);
  }
}

TEST_F(SpinWheelTest, CruiseAngleFollowsTheSpeedFrameByFrame) {
  Wheel w(false);
  w.board->InitSpinWheel(1);
  w.board->TEST_SetGoalId("104");
  w.board->SpinOff(true, nullptr);
  // The first frame counts at once: after 31 more frames 0.5 s have passed.
  Frame(31);
  EXPECT_NEAR(w.Angle(), 180.0f, 0.01f);
  // 1.25 s of cruise at 360 deg/s, then 0.5 s of braking: 450 + 180 - 45.
  Frame(80);
  EXPECT_NEAR(Wrap(w.Angle()), Wrap(450.0f + 180.0f - 45.0f), 0.5f);
}

TEST_F(SpinWheelTest, FillUpRepeatsRewardsAndContinuesIds) {
  Wheel w(false);
  w.board->InitSpinWheel(2);
  ASSERT_EQ(w.board->items().size(), 8u);
  EXPECT_EQ(w.segments->childCount(), 8);
  EXPECT_FALSE(w.templ->gameObject()->activeSelf());
  const auto& data = w.board->serverData();
  // The box ends at 205 and the ids count on from there, while the items start again from the
  // first: segment 206 carries item 1.
  const int ids[] = {201, 202, 203, 204, 205, 206, 207, 208};
  const int itemIds[] = {1, 2, 3, 4, 5, 1, 2, 3};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(data[i].id, ids[i]);
    EXPECT_EQ(data[i].itemId, itemIds[i]);
    EXPECT_EQ(w.Segment(ids[i])->text->text(), std::to_string(ids[i]));
    EXPECT_FLOAT_EQ(w.Segment(ids[i])->rotationDegrees, 45.0f * i);
  }
  EXPECT_FLOAT_EQ(w.templ->segmemtImage->fillAmount(), 1.0f / 8.0f);
  EXPECT_FALSE(w.Segment(206)->text->gameObject()->activeSelf());

  // The same row again leaves the built wheel as it is.
  Engine::GameObject* first = w.segments->GetChild(0)->gameObject();
  w.board->InitSpinWheel(2);
  EXPECT_EQ(w.segments->GetChild(0)->gameObject(), first);
  // Another row rebuilds it.
  w.board->InitSpinWheel(1);
  EXPECT_EQ(w.board->items().size(), 12u);
}

TEST_F(SpinWheelTest, BrokenRowsGiveNoSegmentsAndSpinsAreIgnored) {
  // An empty box, an unknown row, a board size the wheel has no layout for.
  for (int row : {3, 99, 4}) {
    SCOPED_TRACE(row);
    Wheel w(false);
    w.board->InitSpinWheel(row);
    EXPECT_TRUE(w.board->items().empty());
    int ended = 0;
    w.board->TEST_SetGoalId("101");
    w.board->SpinOff(true, [&] { ++ended; });
    // Four seconds, longer than the longest spin traced above (about 197 frames), so a spin that
    // did start would have ended.
    Frame(64 * 4);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(w.board->IsSpinning());
  }
  // A goal naming no segment of a good wheel is ignored too.
  Wheel w(false);
  w.board->InitSpinWheel(1);
  int ended = 0;
  w.board->TEST_SetGoalId("999");
  w.board->SpinOff(true, [&] { ++ended; });
  Frame(64 * 4);
  EXPECT_EQ(ended, 0);
  EXPECT_NEAR(w.Angle(), 0.0f, 0.001f);
}

TEST_F(SpinWheelTest, BonusSequenceSpinsEachIdWithPausesAndKeepsHighlights) {
  Wheel w(false);
  w.board->InitSpinWheel(1);
  int ended = 0;
  std::vector<int> endedAt;
  // 999 names no segment. It is passed over without a sound or a pause, so two spins are heard,
  // and 4209 comes between them but not after the last.
  w.board->SpinOffBonus([&] { ++ended; }, {104, 999, 107});
  int frames = 0;
  size_t soundsSeen = 0;
  std::vector<std::pair<int, int>> timeline;  // (sound, frame)
  while (!ended && frames < 64 * 30) {
    Frame();
    ++frames;
    // Notes the frame in which each sound was first seen. The opening 4210 is already waiting and
    // is therefore noted under frame 1.
    for (; soundsSeen < sounds.size(); ++soundsSeen) timeline.push_back({sounds[soundsSeen], frames});
  }
  ASSERT_EQ(ended, 1);
  // 4210 is heard when the first spin starts, before any frame.
  ASSERT_EQ(sounds, (std::vector<int>{4210, 4211, 4209, 4210, 4211}));
  // The effect and 4209 come with the first stop; the next spin 2 s later.
  EXPECT_EQ(timeline[2].second, timeline[1].second);
  EXPECT_NEAR(timeline[3].second - timeline[2].second, 128, 1);
  // The end callback comes 1 s after the last stop.
  EXPECT_NEAR(frames - timeline[4].second, 64, 1);
  // 107 is the seventh of twelve segments, at 6 * 30 = 180 degrees.
  EXPECT_NEAR(w.Angle(), Wrap(720.0f - 180.0f), 0.01f);
  Frame(40);
  EXPECT_FLOAT_EQ(w.Alpha(104), 1.0f);
  EXPECT_FLOAT_EQ(w.Alpha(107), 1.0f);
  // A new spin with highlights off fades them in 0.1 s.
  w.board->TEST_SetGoalId("101");
  w.board->SpinOff(true, nullptr);
  // 8 frames are 0.125 s, just past the fade.
  Frame(8);
  EXPECT_FLOAT_EQ(w.Alpha(104), 0.0f);
}

TEST_F(SpinWheelTest, AnEmptyBonusListEndsAfterTheLastPause) {
  Wheel w(false);
  w.board->InitSpinWheel(1);
  int ended = 0;
  w.board->SpinOffBonus([&] { ++ended; }, {});
  // With nothing to spin, the closing pause of 1 s remains: 62 frames are just short of it, 66
  // just past.
  Frame(62);
  EXPECT_EQ(ended, 0);
  Frame(4);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(SpinWheelTest, DragSpeedSetsSpeedAndBrakingForLaterSpins) {
  struct Case {
    float turned;
    float seconds;
    float speed;
  };
  // Speed is the angle turned over the time between the two changes: 30 / 0.1 = 300 degrees a
  // second. 5 / 0.1 would be 50, which is raised to the lowest speed, 100. Braking follows as 0.4
  // of the speed, so 120 and 40.
  for (const Case& c : {Case{30.0f, 0.1f, 300.0f}, Case{5.0f, 0.1f, 100.0f}}) {
    Wheel w(true);
    w.board->InitSpinWheel(1);
    w.board->TEST_SetGoalId("103");
    w.board->OnChangeAngle(40.0f);
    Engine::World::Step(c.seconds);
    // On a clockwise wheel the angle falls as it turns, so a drag along its direction goes from 40
    // down to 10.
    w.board->OnChangeAngle(40.0f - c.turned);
    w.board->SpinDrag();
    EXPECT_NEAR(w.board->maxSpeed, c.speed, 0.5f);
    EXPECT_NEAR(w.board->deceleration, 0.4f * c.speed, 0.2f);
    EXPECT_TRUE(w.board->IsSpinning());
  }
  // A drag turning the other way spins nothing.
  Wheel w(true);
  w.board->InitSpinWheel(1);
  w.board->OnChangeAngle(10.0f);
  Engine::World::Step(0.1f);
  w.board->OnChangeAngle(20.0f);
  w.board->SpinDrag();
  EXPECT_FALSE(w.board->IsSpinning());
}

// ---- the enumeration-driven animator ----

enum class Pose { Idle = 0, Play = 1, End = 2 };
// The second text names the animator state where it is filled: Play leads to play_loop. Where it
// is empty the first is used, so End plays End.
Drovane::EnumText Describe(Pose p) {
  switch (p) {
    case Pose::Idle:
      return {"Idle", ""};
    case Pose::Play:
      return {"Play", "play_loop"};
    case Pose::End:
      return {"End", ""};
  }
  return {"?", ""};
}

TEST_F(MiniGameTest, AnimatorPlayerPlaysDescriptionsRestartsAndSkipsHiddenParents) {
  Engine::GameObject* parent = Engine::GameObject::Create("parent");
  Engine::GameObject* go = Engine::GameObject::Create("anim");
  go->transform()->SetParent(parent->transform(), false);
  auto* animator = go->AddComponent<Engine::Animator>();
  animator->SetController(Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"default": "Idle",
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "play_loop", "length": 2, "loop": true},
                 {"name": "End", "length": 3}]}]})")));
  SimpleAnimatorPlayer<Pose> player(animator);
  player.PlayAnim(Pose::Play);
  EXPECT_EQ(animator->currentStateName(0), "play_loop");
  EXPECT_FLOAT_EQ(player.GetCurrentPlayingClipLengthSec(0), 2.0f);
  player.PlayAnim(Pose::End);
  EXPECT_EQ(animator->currentStateName(0), "End");
  // Half a second into a clip of 3 s is about 0.17 of it, enough to show that playing the same
  // pose again goes back to 0.
  Frame(32);
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
  player.PlayAnim(Pose::End);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  parent->SetActive(false);
  // Under a hidden parent the call must neither switch the object off nor leave play_loop waiting
  // for when the parent is shown again.
  player.PlayAnim(Pose::Play);
  EXPECT_TRUE(go->activeSelf());
  parent->SetActive(true);
  EXPECT_NE(animator->currentStateName(0), "play_loop");

  player.SetAnimatorActivate(false);
  EXPECT_FALSE(go->activeSelf());
  player.SetAnimatorActivate(true);
  EXPECT_TRUE(go->activeSelf());
}
