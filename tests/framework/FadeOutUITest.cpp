/*
 * Checks a full-screen cover that fades out and in, either along a curve or by a tween. Each test
 * starts a fade, steps frames of 1/64 s and reads the opacity, the callback count and the log of
 * draws. A finished fade-out leaves the cover up, and a fade-in takes it away.
 */
#include "AddressablesFixture.h"
#include "engine/anim/Ease.h"
#include "framework/ui/FadeOutUI.h"

using Drovane::FadeOutUI;

namespace {

class FadeOutUITest : public AddressablesTest {
 protected:
  void SetUp() override {
    AddressablesTest::SetUp();
    fade = Engine::GameObject::CreateUI("fade")->AddComponent<FadeOutUI>();
    fade->fadeout = Engine::AnimationCurve::Linear(0, 0, 2, 1);  // curve time 2: scaled to the duration
    fade->fadein = Engine::AnimationCurve::Linear(0, 1, 2, 0);
  }
  FadeOutUI* fade = nullptr;
};

TEST_F(FadeOutUITest, CurveFadeFollowsTheCurvePerFrameAndDrawsTheTintedCover) {
  int called = 0;
  fade->StartFadeOut(0.25f, [&](FadeOutUI* f) {
    ++called;
    EXPECT_EQ(f, fade);
  });
  // 0.25 s is 16 frames, so frame k reads the curve at time 2 * k/16, where its value is k/16. The
  // callback waits for frame 16.
  for (int k = 1; k <= 15; ++k) {
    Frame();
    ASSERT_NEAR(fade->Opacity(), k / 16.0f, 1e-5f) << "frame " << k;
    ASSERT_EQ(fade->DrawLog().size(), static_cast<size_t>(k));
    const auto& draw = fade->DrawLog().back();
    EXPECT_NEAR(draw.tint.a, k / 16.0f, 1e-5f);
    EXPECT_EQ(draw.screen.width, 1080.0f);
    EXPECT_EQ(draw.screen.height, 1920.0f);
  }
  EXPECT_EQ(called, 0);
  Frame();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(fade->Opacity(), 1.0f);
  Frame(4);
  EXPECT_TRUE(fade->IsCovering());  // the cover stays until a fade-in

  fade->StartFadeIn(0.25f);
  Frame(8);
  EXPECT_NEAR(fade->Opacity(), 0.5f, 1e-5f);
  Frame(8);
  EXPECT_FALSE(fade->IsCovering());
  // Emptied after the cover has gone, so any entry found later would be a new draw.
  fade->ClearDrawLog();
  Frame(3);
  EXPECT_TRUE(fade->DrawLog().empty());
}

TEST_F(FadeOutUITest, ZeroDurationsActAtOnce) {
  int called = 0;
  fade->StartFadeOut(0.0f, [&](FadeOutUI*) { ++called; });
  // No frame has run yet: a zero duration finishes and calls back inside the start call itself.
  // Only the drawing waits for the next frame.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(fade->Opacity(), 1.0f);
  Frame();
  ASSERT_EQ(fade->DrawLog().size(), 1u);
  EXPECT_EQ(fade->DrawLog()[0].tint, Engine::Color(0, 0, 0, 1));  // an unset cover is black

  fade->StartFadeInByTween(0.0f, 0.0f, [&](FadeOutUI*) { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_FALSE(fade->IsCovering());
  EXPECT_EQ(fade->Opacity(), 0.0f);
}

TEST_F(FadeOutUITest, FadeInWithoutACoverDrawsNothing) {
  fade->StartFadeIn(0.25f);
  // 20 frames outlast the 16 of the fade, so the whole run is covered.
  Frame(20);
  fade->StartFadeIn(0.0f);
  Frame(2);
  EXPECT_TRUE(fade->DrawLog().empty());
}

TEST_F(FadeOutUITest, TweenFadesEaseAndCurveFadesRunBesideThem) {
  int curveDone = 0, tweenDone = 0;
  fade->StartFadeOut(0.25f, [&](FadeOutUI*) { ++curveDone; });
  fade->StartFadeOutByTween(0.5f, 0.25f, [&](FadeOutUI*) { ++tweenDone; });
  // At frame 20 the curve fade, 16 frames long, is over. The tween waits 16 frames and then eases
  // for 32, so it ends at frame 48, within the 40 frames that follow.
  Frame(20);
  EXPECT_EQ(curveDone, 1);
  EXPECT_EQ(tweenDone, 0);  // still in its delay and ease
  Frame(40);
  EXPECT_EQ(curveDone, 1);  // neither stopped the other
  EXPECT_EQ(tweenDone, 1);
  EXPECT_EQ(fade->Opacity(), 1.0f);

  fade->StartFadeInByTween(0.5f, 0.0f, [&](FadeOutUI*) { ++tweenDone; });
  Frame(16);  // half way on a cubic ease-in: 1 - 0.5^3
  EXPECT_NEAR(fade->Opacity(), 1.0f - Engine::EaseValue(Engine::Ease::InCubic, 0.5f), 0.02f);
  Frame(20);
  EXPECT_EQ(tweenDone, 2);
  EXPECT_FALSE(fade->IsCovering());
}

}  // namespace
