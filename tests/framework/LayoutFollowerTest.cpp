/*
 * Attaches layout helpers to a text, a target or a parent, steps frames, and compares the size,
 * position, scale or visibility they write with values worked out by hand. Followers of a text are
 * made by Follower, which sets their fields before they wake, while most others get their targets
 * after being added. Several tests then change the source again to see it tracked, or leave it
 * still to see that nothing moves.
 */
#include "WidgetFixture.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/ConstraintUIPosition.h"
#include "framework/ui/FollowScaleRectTransform.h"
#include "framework/ui/PositionByRealPreferredSize.h"
#include "framework/ui/PositionByTargetObjPosition.h"
#include "framework/ui/RectTransformMirror.h"
#include "framework/ui/RectTransformSizeByRealPreferredSize.h"
#include "framework/ui/RectTransformSizeByTargetRectTransform.h"
#include "framework/ui/UITwoSide.h"

using namespace Drovane;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class Layout : public WidgetTest {};

// The rectangle is chosen apart from the content, so a test can decide whether the text fits or is
// clamped to it.
Engine::Text* MakeText(const char* content, Vector2 rectSize, int fontSize = 20) {
  GameObject* go = UIChild(nullptr, "text");
  go->rectTransform()->SetSizeDelta(rectSize);
  auto* t = go->AddComponent<Engine::Text>();
  t->alignment = Engine::TextAnchor::MiddleCenter;
  t->SetFontSize(fontSize);
  t->SetText(content);
  return t;
}

// T needs a `targetText` field. It is set before `setup` runs, and the follower wakes only when
// this function returns.
template <typename T>
T* Follower(Engine::Text* text, const std::function<void(T*)>& setup = {}) {
  Engine::DeferAwake defer;
  T* f = UIChild(nullptr, "follower")->AddComponent<T>();
  f->targetText = text;
  if (setup) setup(f);
  return f;
}

}  // namespace

TEST_F(Layout, TextSizeFollowerClampsToTheTextRectangle) {
  struct Case {
    const char* text;
    // Only the width is held to the rectangle: the first two rows come out 20 high although it is
    // 10 high. In the second row 26 letters give 260 + 10 = 270, cut to 100.
    Vector2 textRect;
    bool minMax;
    Vector2 expected;
  };
  // Latin glyphs are half the font size wide: "abcd" at 20 is 40 wide, plus the widest glyph.
  const Case cases[] = {
      {"abcd", {300, 10}, false, {50, 20}},
      {"abcdefghijklmnopqrstuvwxyz", {100, 10}, false, {100, 20}},
      {"abcdefghij", {1000, 10}, true, {80, 30}},  // 110 wide, capped at maxSize.x; height raised to minSize.y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* text = MakeText(c.text, c.textRect);
    auto* f = Follower<RectTransformSizeByRealPreferredSize>(text, [&](RectTransformSizeByRealPreferredSize* s) {
      // The limits below are set for every row but count only with this flag. Without it the first
      // two rows keep a height of 20, under the minimum of 30.
      s->setMinMaxSize = c.minMax;
      s->minSize = {0, 30};
      s->maxSize = {80, 500};
    });
    Frames(1);
    EXPECT_EQ(f->gameObject()->rectTransform()->sizeDelta(), c.expected);
  }
}

TEST_F(Layout, TextSizeFollowerFollowsTextChanges) {
  auto* text = MakeText("ab", {500, 10});
  auto* f = Follower<RectTransformSizeByRealPreferredSize>(text, [](RectTransformSizeByRealPreferredSize* s) {
    s->changeH = false;
    s->offSetX = 4;
  });
  Frames(1);
  auto* rt = f->gameObject()->rectTransform();
  // Two glyphs of 10 plus the widest glyph make 30, and the offset of 4 gives 34.
  EXPECT_EQ(rt->sizeDelta(), (Vector2{34, 100})) << "the height is left alone";
  // Wipes the earlier result, so the next check cannot pass on an old size. The 1 in the height
  // also shows whether the height is written.
  rt->SetSizeDelta({1, 1});
  text->SetText("abcd");
  Frames(1);
  EXPECT_EQ(rt->sizeDelta(), (Vector2{54, 1}));
  f->changeH = true;
  text->SetText("");
  Frames(1);
  // The offset is still added to an empty text, hence 4 and not 0, and the extra glyph width is
  // not.
  EXPECT_EQ(rt->sizeDelta(), (Vector2{4, 10})) << "an empty text is 0 wide and as high as its rectangle";
}

TEST_F(Layout, IconSitsBesideTheTextForEachAlignment) {
  struct Case {
    Engine::TextAnchor alignment;
    bool isLeft;
    // The text starts at 0 when left aligned, is centred on 0 when centred, and ends at 0 when
    // right aligned. The icon's centre lies 5, half its width, outside the chosen edge: 40 + 5 =
    // 45 on the right of a left-aligned text. The offset of 2 is added to x on both sides, so it
    // moves a left icon towards the text.
    float x;
  };
  // "abcd" at 20 in a rectangle as wide as the text measures W = 40 (clamped
  // to the rectangle); own width s = 10, pivot 0.5, text at x 0, offSet 2.
  const Case cases[] = {
      {Engine::TextAnchor::MiddleLeft, true, -5 + 2},    {Engine::TextAnchor::MiddleLeft, false, 45 + 2},
      {Engine::TextAnchor::MiddleCenter, true, -25 + 2}, {Engine::TextAnchor::MiddleCenter, false, 25 + 2},
      {Engine::TextAnchor::MiddleRight, true, -45 + 2},  {Engine::TextAnchor::MiddleRight, false, 5 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment) * 10 + c.isLeft);
    auto* text = MakeText("abcd", {40, 10});
    text->alignment = c.alignment;
    auto* f = Follower<PositionByRealPreferredSize>(text, [&](PositionByRealPreferredSize* p) {
      p->isLeft = c.isLeft;
      p->offSet = 2;
      p->offSetY = 3;
      p->gameObject()->rectTransform()->SetSizeDelta({10, 10});
      // A corner anchor is set on purpose, to show that the follower replaces it with the centre.
      p->gameObject()->rectTransform()->SetAnchorMin({0, 0});
    });
    Frames(1);
    auto* rt = f->gameObject()->rectTransform();
    EXPECT_EQ(rt->anchorMin(), (Vector2{0.5f, 0.5f})) << "anchors are centred at creation";
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, c.x);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 3.0f);
  }
}

TEST_F(Layout, TargetFollowersTrackPositionAndSize) {
  GameObject* target = UIChild(nullptr, "target");
  auto* targetRt = target->rectTransform();
  targetRt->SetSizeDelta({120, 40});
  targetRt->SetAnchoredPosition({30, 60});
  auto* pos = UIChild(nullptr, "pos")->AddComponent<PositionByTargetObjPosition>();
  // The followers here are added first and get their targets afterwards, so the first frame has to
  // pick the targets up.
  pos->targetRectTr = targetRt;
  pos->offSetPos = {5, 0};
  auto* size = UIChild(nullptr, "size")->AddComponent<RectTransformSizeByTargetRectTransform>();
  size->targetRectTr = targetRt;
  size->offSetX = 10;
  size->changeH = false;
  // The odd height of 7 shows that with changeH off only the width is written: 120 + 10 = 130.
  size->gameObject()->rectTransform()->SetSizeDelta({1, 7});
  auto* mirror = UIChild(nullptr, "mirror")->AddComponent<RectTransformMirror>();
  mirror->target = targetRt;
  Frames(1);
  EXPECT_EQ(pos->gameObject()->rectTransform()->anchoredPosition(), (Vector2{35, 60}));
  EXPECT_EQ(size->gameObject()->rectTransform()->sizeDelta(), (Vector2{130, 7}));
  EXPECT_EQ(mirror->gameObject()->rectTransform()->anchoredPosition(), (Vector2{30, 60}));
  EXPECT_EQ(mirror->gameObject()->rectTransform()->sizeDelta(), (Vector2{120, 40}));

  // Moved away by hand while the target rests. The follower must react to a change of the target,
  // not rewrite its place in each frame.
  pos->gameObject()->rectTransform()->SetAnchoredPosition({0, 0});
  Frames(1);
  EXPECT_EQ(pos->gameObject()->rectTransform()->anchoredPosition(), (Vector2{0, 0})) << "a still target moves nothing";
  targetRt->SetAnchoredPosition({-10, 60});
  targetRt->SetSizeDelta({200, 40});
  Frames(1);
  EXPECT_EQ(pos->gameObject()->rectTransform()->anchoredPosition(), (Vector2{-5, 60}));
  EXPECT_EQ(size->gameObject()->rectTransform()->sizeDelta(), (Vector2{210, 7}));
}

TEST_F(Layout, ScaleFollowerCancelsTheParentScale) {
  struct Case {
    // A child cancels a parent scale of 2 with 1 / 2 = 0.5. A scale of 0 has no inverse, so the
    // child falls back to 1, or to the size ratio when it follows a target: 200 / 100 = 2 and 50 /
    // 100 = 0.5.
    float parentScale;
    bool followTarget;
    Vector3 expected;
  };
  const Case cases[] = {
      {2.0f, false, {0.5f, 0.5f, 1}},
      {0.0f, false, {1, 1, 1}},
      {0.0f, true, {2, 0.5f, 1}},  // target 200 x 50 over a base of 100 x 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentScale);
    GameObject* parent = UIChild(nullptr, "parent");
    parent->transform()->SetLocalScale({c.parentScale, c.parentScale, 1});
    auto* f = UIChild(parent, "child")->AddComponent<FollowScaleRectTransform>();
    if (c.followTarget) {
      GameObject* target = UIChild(nullptr, "target");
      target->rectTransform()->SetSizeDelta({200, 50});
      f->isFollowScaleTarget = true;
      f->followTargetRectTr = target->rectTransform();
    }
    // None of the expected scales contains a 7, so a scale that was never written cannot pass.
    f->transform()->SetLocalScale({7, 7, 7});
    Seconds(0.1f);
    EXPECT_EQ(f->transform()->localScale(), c.expected);
  }
}

TEST_F(Layout, LaggedFollowMovesByWeightOfTheParentsMove) {
  GameObject* leader = UIChild(nullptr, "leader");
  GameObject* go = UIChild(nullptr, "follower");
  ConstraintUIPosition* c = nullptr;
  {
    // The block ends before the leader moves, so the follower wakes while the leader is still at
    // its starting place.
    Engine::DeferAwake defer;
    c = go->AddComponent<ConstraintUIPosition>();
    c->parent = leader->transform();
    c->weight = 0.5f;
  }
  leader->transform()->SetLocalPosition({100, 0, 0});
  Frames(1);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{50, 0, 0}));
  // The leader rests in this frame, so its move is 0 and nothing is added. A follower that closed
  // half of the remaining gap each frame would go on to 75.
  Frames(1);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{50, 0, 0}));
}

TEST_F(Layout, TwoSidedCardShowsBackFacingAlongOrAcrossTheAxis) {
  struct Case {
    Vector3 euler;
    bool backShown;
  };
  // The sign of forward against the up axis decides: 0 and 1 show the back, -1 shows the front.
  // The upright card sits exactly on the border and counts as back.
  const Case cases[] = {
      {{0, 0, 0}, true},    // forward (0, 0, 1) is perpendicular to the up axis
      {{-90, 0, 0}, true},  // facing up
      {{90, 0, 0}, false},  // facing down
  };
  for (const Case& c : cases) {
    GameObject* card = UIChild(nullptr, "card");
    auto* two = card->AddComponent<UITwoSide>();
    two->front = UIChild(card, "front")->rectTransform();
    two->back = UIChild(card, "back")->rectTransform();
    card->transform()->SetLocalEulerAngles(c.euler);
    Frames(1);
    EXPECT_EQ(two->back->gameObject()->activeSelf(), c.backShown) << c.euler.x;
    // Exactly one side is active in each case, so the two can never be seen together or both be
    // hidden.
    EXPECT_EQ(two->front->gameObject()->activeSelf(), !c.backShown) << c.euler.x;
  }
}
