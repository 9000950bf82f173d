/*
 * Checks tweens and sequences by stepping 1/64 s frames and comparing the animated values with
 * exact fractions. Most expectations come from one sum: frames divided by 64 is the elapsed time,
 * and that time over the duration is the progress fed to the ease. The tests also cover how tweens
 * end: by completion, by a kill through the handle or by the death of their target. Callbacks
 * write to locals captured by reference, so the counters and values are read straight after the
 * frames that change them.
 */
#include <vector>

#include "AllocationCounter.h"
#include "VisualFixture.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {
class Tweening : public VisualTest {};
}  // namespace

TEST_F(Tweening, ScaleFollowsEaseAndCompletesOnTheLastFrame) {
  struct Case {
    Ease ease;
  };
  for (Case c : {Case{Ease::Linear}, Case{Ease::OutCubic}, Case{Ease::InCubic}, Case{Ease::OutCirc}}) {
    // Clears the objects of the previous case, so each ease begins with a new box at scale 1.
    World::Reset();
    Transform* t = GameObject::Create("box")->transform();
    int updates = 0, completes = 0;
    Tween tw = Tweens::Scale(t, 3.0f, 1.0f).SetEase(c.ease).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Frames(32);
    // Halfway through the 1 s tween the scale has covered the eased share of the distance from 1
    // to 3. Linear gives 1 + 2 * 0.5 = 2.
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f + 2.0f * EaseValue(c.ease, 0.5f)) << EaseName(c.ease);
    Frames(31);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tw.IsActive());
    Frames(1);
    EXPECT_EQ(completes, 1);
    // One update for each of the 64 frames, the completing one included.
    EXPECT_EQ(updates, 64);
    EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
    EXPECT_FALSE(tw.IsActive()) << "auto-killed on completion";
    Frames(4);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(Tweening, StartValueIsReadWhenTheDelayEnds) {
  Transform* t = GameObject::Create("mover")->transform();
  Tweens::LocalMove(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
  // Both tweens drive the same position, but this one waits 32 frames, by which time the first has
  // arrived at 10. After 16 more frames it is halfway from 10 to 20, at 15; a start value read at
  // creation would give 0 + 20 * 0.5 = 10 instead.
  Tweens::LocalMove(t, {20, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(32);
  EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
  Frames(16);
  EXPECT_FLOAT_EQ(t->localPosition().x, 15.0f) << "the second tween started from 10, not from 0";
  Frames(16);
  EXPECT_FLOAT_EQ(t->localPosition().x, 20.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesGoOn) {
  float scaled = 0, unscaled = 0;
  Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Frames(1);  // both start
  Time::SetTimeScale(0.0f);
  // The scaled tween keeps the 1/64 it gained on the first frame, while the unscaled one adds 16
  // frames to reach 17/64.
  Frames(16);
  EXPECT_FLOAT_EQ(scaled, 1.0f / 64.0f);
  EXPECT_FLOAT_EQ(unscaled, 17.0f / 64.0f);
  Time::SetTimeScale(2.0f);
  // At time scale 2, 8 frames count as 16, so the scaled value goes from 1/64 to 17/64.
  Frames(8);
  EXPECT_FLOAT_EQ(scaled, 17.0f / 64.0f);
}

TEST_F(Tweening, KillLeavesTheValueKillWithCompleteJumpsToTheEnd) {
  struct Case {
    bool complete;
    float expected;
    int completes;
  };
  // The kill comes after 16 of 64 frames, at 0.25. Without completion the value stays there and
  // OnComplete is not called; with it the value jumps to 1 and OnComplete runs once. OnKill runs
  // once either way.
  for (Case c : {Case{false, 0.25f, 0}, Case{true, 1.0f, 1}}) {
    World::Reset();
    float v = 0;
    int completes = 0, kills = 0;
    Tween tw = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { ++completes; })
                   .OnKill([&] { ++kills; });
    Frames(16);
    tw.Kill(c.complete);
    EXPECT_FLOAT_EQ(v, c.expected);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tw.IsActive());
    tw.Kill(true);  // a dead handle is inert
    tw.SetDelay(1).Play();
    // Long enough for a revived 1 s tween to move the value or raise the kill count again.
    Frames(64);
    EXPECT_FLOAT_EQ(v, c.expected);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(Tweening, DestroyingTheTargetKillsItsTweens) {
  GameObject* go = GameObject::Create("doomed");
  int kills = 0;
  Tween a = Tweens::Scale(go->transform(), 2.0f, 1.0f).OnKill([&] { ++kills; });
  Tween b = Tweens::LocalMove(go->transform(), {5, 0, 0}, 1.0f).OnKill([&] { ++kills; });
  Frames(4);
  Object::Destroy(go);
  // Nothing kills the handles directly here, so both OnKill calls have to come from the
  // destruction of the target.
  Frames(2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, ReusableSequenceRestartsFromItsCapturedStart) {
  Transform* t = GameObject::Create("button")->transform();
  std::vector<float> calls;
  // The timeline is: scale to 0.5 until 0.25 s, the callback, a pause until 0.5 s, then scale to 2
  // until 1 s. In frames the borders fall at 16, 32 and 64.
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::Scale(t, 0.5f, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] { calls.push_back(t->localScale().x); })
      .AppendInterval(0.25f)
      .Append(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
      .SetAutoKill(false);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Frames(16);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
  EXPECT_EQ(calls, std::vector<float>{0.5f});
  Frames(16);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.5f) << "interval holds";
  Frames(16);
  // At frame 48 the last step is halfway from 0.5 to 2, which is 1.25.
  EXPECT_FLOAT_EQ(t->localScale().x, 1.25f) << "second step starts where the first ended";
  Frames(16);
  // With auto-kill off, the sequence is complete and still active, which is what allows the
  // Restart below.
  EXPECT_TRUE(seq.IsActive());
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);

  seq.Restart();
  // Read before any frame is stepped, so Restart itself has to put the scale back.
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f) << "rewound to the values captured on the first play";
  // 8 frames are half of the first step: halfway from 1 to 0.5 is 0.75.
  Frames(8);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.75f);
  // Completes the second run of 64 frames, in which the callback is called again, making two calls
  // in total.
  Frames(56);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  // Completion does not remove a sequence whose auto-kill is off, so it takes an explicit kill to
  // bring the active count to 0.
  seq.Kill();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, JoinAndInsertPlaceTweensOnTheTimeline) {
  float a = 0, b = 0, c = 0;
  // The reference parameter is captured by reference again, so each tween reads and writes the
  // caller's own variable, which has to outlive it.
  auto make = [](float& v, float d) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, d).SetEase(Ease::Linear);
  };
  Sequence seq = Tweens::NewSequence();
  // Join starts b together with a, at 0 s, and Insert places c at 0.75 s whatever was appended
  // before. The end is the latest end of the three: 0.75 + 0.25 = 1 s.
  seq.Append(make(a, 0.5f)).Join(make(b, 0.25f)).Insert(0.75f, make(c, 0.25f));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Frames(16);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.0f);
  // Frame 56 is 0.875 s, halfway through c, which runs from 0.75 s to 1 s.
  Frames(40);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Frames(8);
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweening, YoyoLoopsComeBackAndCountSteps) {
  float v = 0;
  int steps = 0, completes = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  // One pass takes 16 frames, so frame 24 is halfway through the way back, with one step counted.
  Frames(24);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(steps, 1);
  Frames(8);
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(Tweening, CurveEaseReadsTheCurveOverItsOwnLength) {
  AnimationCurve curve({{0, 0, 0, 0}, {2, 1, 0, 0}, {4, 0, 0, 0}});
  float v = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(curve);
  // Half of the tween maps to half of the curve's length of 4, so the curve is read at 2, where
  // its key has the value 1 and v becomes 10.
  Frames(32);
  EXPECT_FLOAT_EQ(v, 10.0f * curve.Evaluate(2.0f));
  Frames(32);
  EXPECT_FLOAT_EQ(v, 0.0f) << "a curve that ends at 0 ends the tween at its start value";
}

TEST_F(Tweening, ShakeMovesAndReturnsToRestTheSameWayEveryRun) {
  auto run = [this] {
    World::Reset();
    Transform* t = GameObject::Create("shaky")->transform();
    t->SetLocalPosition({1, 2, 3});
    std::vector<Vector3> path;
    Tweens::ShakePosition(t, 0.5f, {4, 4, 0}, 20).OnUpdate([&] { path.push_back(t->localPosition()); });
    Frames(40);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
    return path;
  };
  std::vector<Vector3> first = run();
  // The path gets one entry per update and the shake lasts 32 frames, so the 8 extra frames add
  // nothing.
  ASSERT_EQ(first.size(), 32u);
  float widest = 0;
  for (const Vector3& p : first) {
    widest = std::max(widest, (p - Vector3(1, 2, 3)).magnitude());
    // The strength on z is 0, so that axis has to keep its rest value.
    EXPECT_FLOAT_EQ(p.z, 3.0f);
  }
  EXPECT_GT(widest, 1.0f);
  // Positions are compared exactly, so the shake may not depend on anything that survives the
  // world reset.
  EXPECT_EQ(run(), first);
}

TEST_F(Tweening, CallbacksMayKillAnyTweenIncludingTheirOwn) {
  float v = 0, w = 0;
  Tween other = Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f);
  // Declared before the tween is made, because the callback captures this handle by reference and
  // uses it once it has been assigned.
  Tween self;
  self = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnUpdate([&] {
    // Killing itself without completion stops this tween from writing v again, so the 5 set by the
    // new zero-length tween stays. The other tween is completed by its kill, which takes w to 1.
    self.Kill();
    other.Kill(true);
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 5.0f, 0.0f);  // made mid-tick
  });
  Frames(3);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_FLOAT_EQ(w, 1.0f);
  EXPECT_FLOAT_EQ(v, 5.0f);
}

TEST_F(Tweening, SteadyStateTicksAllocateNothing) {
  std::vector<Transform*> ts;
  for (int i = 0; i < 50; ++i) ts.push_back(GameObject::Create("t")->transform());
  for (Transform* t : ts) Tweens::LocalMove(t, {100, 0, 0}, 10.0f).SetLoops(-1, LoopType::Yoyo);
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::Scale(ts[0], 2.0f, 1.0f)).AppendCallback([] {}).SetLoops(-1);
  // Lets the tweens start and do their first-time allocations before counting begins.
  Frames(8);
  AllocationCounter::Arm();
  // Frames 9 to 208 take in three ends of the 1 s sequence loop, at 64, 128 and 192, so looping
  // and the callback are measured too.
  Frames(200);
  EXPECT_EQ(AllocationCounter::Disarm(), 0u);
}

TEST_F(Tweening, ATweenSetUpAsDataRestartsFromItsStartValuesAfterItsDelay) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child");
  child->transform()->SetParent(root->transform(), false);
  child->SetActive(false);
  auto* fade = child->AddComponent<Image>();
  (void)fade;
  auto* anim = child->AddComponent<TweenAnimation>();
  anim->id = "Show";
  anim->property = TweenAnimation::Property::Fade;
  // Fade takes its alpha from the first component, as the expected run from 0 to 1 shows.
  anim->from = {0, 0, 0};
  anim->to = {1, 0, 0};
  anim->duration = 0.5f;
  anim->delay = 0.25f;
  anim->ease = Ease::Linear;
  auto* other = root->AddComponent<TweenAnimation>();
  other->id = "Hide";

  std::vector<TweenAnimation*> found = TweenAnimation::FindById(root, "Show");
  ASSERT_EQ(found.size(), 1u) << "inactive descendants are searched";
  child->SetActive(true);
  // The second round begins with alpha at 1, so reading 0 right after Restart proves that the
  // start value is written at once and not when the delay ends. Each round is 16 frames of delay
  // and 32 of fading.
  for (int round = 0; round < 2; ++round) {
    found[0]->Restart();
    auto* g = child->GetComponent<Graphic>();
    EXPECT_FLOAT_EQ(g->color.a, 0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(g->color.a, 0.0f) << "within the delay";
    Frames(16);
    EXPECT_FLOAT_EQ(g->color.a, 0.5f);
    Frames(16);
    EXPECT_FLOAT_EQ(g->color.a, 1.0f);
  }
  anim->Rewind();
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(child->GetComponent<Graphic>()->color.a, 0.0f);

  // A copy replays without touching the original.
  auto* copy = GameObject::Instantiate(root);
  // Searching below the copy finds its own component, and restarting that one must leave the
  // rewound original stopped.
  TweenAnimation* copied = TweenAnimation::FindById(copy, "Show").at(0);
  copied->Restart();
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_TRUE(copied->IsPlaying());
}
