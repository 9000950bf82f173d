/*
 * Checks how the screen helpers and fitting components turn a device resolution into scales,
 * margins, anchors and sizes. A test sets the global screen, platform or quality state it needs,
 * builds a small object tree with UIChild, then reads the component or the static fields of
 * UtilsScreen. Tests that set no resolution expect numbers that follow from a 1080x1920 screen.
 * Some components act as soon as they are added and others after a frame, so the order of the
 * setup lines matters.
 */
#include <vector>

#include "WidgetFixture.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/core/UtilsScreen.h"
#include "framework/ui/CanvasOverrideSortOrderEnabler.h"
#include "framework/ui/DragHandler.h"
#include "framework/ui/GraphicOptionImageMaterialChanger.h"
#include "framework/ui/RectImageScaler.h"
#include "framework/ui/RectScaler.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/UIScaler.h"
#include "framework/ui/UITabletResolutionRuleIgnore.h"

using namespace Drovane;
using Engine::GameObject;
using Engine::Screen;
using Engine::Vector2;

namespace {
class ScreenFit : public WidgetTest {};
}  // namespace

// The scale is the screen's height-to-width ratio divided by that of 1080x1920: 2340/1080 gives
// 1.21875 and 2048/1536 gives 0.75. Longer screens are above 1, wider ones below.
TEST_F(ScreenFit, ScreenScaleAgainstTheReference) {
  struct Case {
    int w, h;
    float scale;
  };
  for (const Case& c : {Case{1080, 2340, 1.21875f}, Case{1536, 2048, 0.75f}, Case{1080, 1920, 1.0f}}) {
    Screen::SetResolution(c.w, c.h);
    EXPECT_FLOAT_EQ(UtilsScreen::GetScreenScale(), c.scale) << c.w << "x" << c.h;
  }
  Screen::SetResolution(1536, 2048);
  EXPECT_FLOAT_EQ(UtilsScreen::GetScreenSelectScale(true), 1.0f / 0.75f);
  EXPECT_FLOAT_EQ(UtilsScreen::GetScreenSelectScale(false), 0.75f);
}

TEST_F(ScreenFit, SafeAreaOnTabletsNotchesAndOldPlatforms) {
  Screen::SetResolution(1536, 2048);
  // Set beforehand, so that the check below proves the flag is cleared on a tablet and not just
  // left alone.
  UtilsScreen::isNotch = true;
  UtilsScreen::SetSafeArea();
  EXPECT_FALSE(UtilsScreen::isNotch);
  EXPECT_EQ(UtilsScreen::fullScreenAdj, Vector2::zero());
  EXPECT_EQ(UtilsScreen::safeAreaAdj, Vector2::zero());

  // A tall phone with a 100 px notch at the top.
  Screen::SetResolution(1080, 2340);
  Screen::SetSafeArea({0, 0, 1080, 2240});
  UtilsScreen::SetSafeArea();
  EXPECT_TRUE(UtilsScreen::isNotch);
  // The scale above 1 is extra length: 1920 * 0.21875 is 420 units, half of which, 210, goes to
  // each end.
  EXPECT_FLOAT_EQ(UtilsScreen::fullScreenAdj.y, 1920 * 0.21875f * 0.5f);
  // The notch is converted to canvas units and taken off that margin: 100/2340 of 2340 units is
  // 100, so 210 - 100 leaves 110.
  EXPECT_FLOAT_EQ(UtilsScreen::safeAreaAdj.y, 1920 * 0.21875f * 0.5f - (100.0f / 2340.0f) * 1920 * 1.21875f);
  EXPECT_FLOAT_EQ(UtilsScreen::GetFullScreenSize().y, 1920 + 1920 * 0.21875f);
  EXPECT_FLOAT_EQ(UtilsScreen::GetFullScreenSize().x, 1080);

  // The whole screen is safe: no notch.
  Screen::ClearSafeArea();
  UtilsScreen::SetSafeArea();
  EXPECT_FALSE(UtilsScreen::isNotch);

  // Below level 28 the area is estimated: half the extra length at each end.
  Engine::SystemInfo::SetPlatformLevel(26);
  UtilsScreen::SetSafeArea();
  EXPECT_TRUE(UtilsScreen::isNotch);
  EXPECT_NEAR(UtilsScreen::safeAreaAdj.y, 0.0f, 1e-3f) << "an inset of extra / 2 leaves the reference height";
}

TEST_F(ScreenFit, DeviceModelCaseShortensTheSafeAreaOnOldPlatforms) {
  Screen::SetSafeArea({0, 0, 1080, 1000});
  Engine::SystemInfo::SetDeviceModel("HUAWEI ANE-LX2J");
  EXPECT_EQ(UtilsScreen::GetSafeArea().height, 1000.0f);
  Engine::SystemInfo::SetPlatformLevel(27);
  EXPECT_FLOAT_EQ(UtilsScreen::GetSafeArea().height, 900.0f);
}

// Half the rectangle's size is kept between its position and the screen edge. For 200x100, x = 50
// is raised to 100, and (1050, 1900) is pulled back to 1080 - 100 and 1920 - 50. The caller has to
// apply the result.
TEST_F(ScreenFit, RectangleIsKeptOnScreen) {
  GameObject* go = UIChild(nullptr, "popup");
  auto* rt = go->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetSizeDelta({200, 100});
  struct Case {
    Vector2 at, expected;
  };
  for (const Case& c : {Case{{500, 500}, {500, 500}}, Case{{50, 500}, {100, 500}}, Case{{1050, 1900}, {980, 1870}}}) {
    rt->SetAnchoredPosition(c.at);
    EXPECT_EQ(UtilsScreen::AdjustPositionToScreenBounds(rt), c.expected) << c.at.x;
    EXPECT_EQ(rt->anchoredPosition(), c.at) << "not applied";
  }
}

// Match 0 follows the width and 1 the height. A screen wider in proportion than the reference gets
// 0, a longer one 1, and one of equal aspect ends at its initial 0.5.
TEST_F(ScreenFit, CanvasMatchFollowsTheScreenAspect) {
  struct Case {
    int w, h;
    float match;
  };
  for (const Case& c : {Case{1536, 2048, 0.0f}, Case{1080, 2340, 1.0f}, Case{1080, 1920, 0.5f}}) {
    Screen::SetResolution(c.w, c.h);
    GameObject* go = UIChild(nullptr, "canvas");
    auto* scaler = go->AddComponent<Engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<UIScaler>()->canvasScaler = scaler;
    Frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
  }
}

// The component sits on a child and reaches the scaler on the canvas above it. Both changes happen
// inside the calls, so no frame is run in between.
TEST_F(ScreenFit, TabletRuleIgnoreMatchesWidthWhileEnabled) {
  Screen::SetResolution(1536, 2048);
  GameObject* canvas = UIChild(nullptr, "canvas");
  auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
  scaler->matchWidthOrHeight = 1.0f;
  auto* ignore = UIChild(canvas, "panel")->AddComponent<UITabletResolutionRuleIgnore>();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
  ignore->SetEnabled(false);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
}

TEST_F(ScreenFit, SafeAreaComponentAnchorsToTheDeviceArea) {
  Screen::SetResolution(1000, 2000);
  Screen::SetSafeArea({0, 100, 1000, 1800});
  GameObject* go = UIChild(nullptr, "safe");
  auto* rt = go->rectTransform();
  rt->SetAnchorMin({0.3f, 0.3f});
  go->AddComponent<SafeArea>();
  // Anchors are the area's edges as fractions of the screen: 100/2000 = 0.05 at the bottom and
  // (100 + 1800)/2000 = 0.95 at the top.
  EXPECT_EQ(rt->anchorMin(), (Vector2{0, 0.05f}));
  EXPECT_EQ(rt->anchorMax(), (Vector2{1, 0.95f}));

  Screen::SetSafeArea({0, 0, 0, 0});
  GameObject* other = UIChild(nullptr, "zero");
  other->rectTransform()->SetAnchorMin({0.3f, 0.3f});
  other->AddComponent<SafeArea>();
  EXPECT_EQ(other->rectTransform()->anchorMin(), (Vector2{0.3f, 0.3f})) << "a zero-sized area changes nothing";
}

// The picture keeps its aspect and grows by the larger of the two ratios, so it may overhang on
// one axis. For 200x100 in 300x300 these are 1.5 and 3, and 3 gives 600x300.
TEST_F(ScreenFit, ImageScalersCoverTheirParent) {
  struct Case {
    Vector2 image, parent, expected;
  };
  const Case cases[] = {
      {{200, 100}, {300, 300}, {600, 300}},
      {{100, 200}, {300, 300}, {300, 600}},
      {{100, 100}, {400, 200}, {400, 400}},
  };
  for (const Case& c : cases) {
    GameObject* parent = UIChild(nullptr, "parent");
    parent->rectTransform()->SetSizeDelta(c.parent);
    GameObject* go = UIChild(parent, "picture");
    go->AddComponent<RectImageScaler>()->imageSize = c.image;
    Frames(1);
    EXPECT_EQ(go->rectTransform()->sizeDelta(), c.expected) << c.image.x << ":" << c.image.y;
  }
}

TEST_F(ScreenFit, RectScalerCoversTheCanvas) {
  GameObject* canvasObj = UIChild(nullptr, "canvas");
  canvasObj->AddComponent<Engine::Canvas>();
  GameObject* bg = UIChild(canvasObj, "bg");
  auto* scaler = bg->AddComponent<RectScaler>();
  scaler->imageSize = {1080, 1080};
  Frames(1);
  EXPECT_EQ(bg->rectTransform()->sizeDelta(), (Vector2{1920, 1920}));
  // Resizes at once, without a frame. The ratios are 0.5 and 1920/1080; the larger turns 2160 into
  // 3840.
  scaler->SetSize(2160, 1080);
  EXPECT_EQ(bg->rectTransform()->sizeDelta(), (Vector2{3840, 1920}));
}

// An entry is first looked up by its level. Failing that, the entry at list position 1 is used,
// whatever level it names; a shorter list leaves the image's material as it was.
TEST_F(ScreenFit, QualityMaterialFallsBackToEntryOneOrKeepsTheCurrentOne) {
  auto low = std::make_shared<Engine::Material>();
  auto high = std::make_shared<Engine::Material>();
  auto current = std::make_shared<Engine::Material>();
  Engine::QualitySettings::SetNames({"Low", "Mid", "High"});
  struct Case {
    int level;
    std::vector<GraphicOptionImageMaterialChanger::QualityLevelData> list;
    Engine::MaterialPtr expected;
  };
  const Case cases[] = {
      {2, {{0, low}, {2, high}}, high},
      {1, {{0, low}, {2, high}}, high},  // no entry for level 1: entry 1
      {1, {{0, low}}, current},          // no fallback entry: the current material stays
      {0, {}, current},
  };
  for (const Case& c : cases) {
    Engine::QualitySettings::SetQualityLevel(c.level);
    GameObject* go = UIChild(nullptr, "image");
    auto* image = go->AddComponent<Engine::Image>();
    image->material = current;
    {
      // The material is picked while the component wakes, so waking is held back until the list is
      // filled in and released at the end of the block.
      Engine::DeferAwake defer;
      go->AddComponent<GraphicOptionImageMaterialChanger>()->qualityLevels = c.list;
    }
    EXPECT_EQ(image->material, c.expected) << c.level << " of " << c.list.size();
  }
}

// Disabling does not give up the sorting override: it stays on, and just the order changes from 30
// to 5.
TEST_F(ScreenFit, SortOrderFollowsEnabling) {
  GameObject* go = UIChild(nullptr, "canvas");
  auto* canvas = go->AddComponent<Engine::Canvas>();
  CanvasOverrideSortOrderEnabler* e = nullptr;
  {
    Engine::DeferAwake defer;
    e = go->AddComponent<CanvasOverrideSortOrderEnabler>();
    e->targetCanvas = canvas;
    e->enableSortOrder = true;
    e->eableSortOrderNum = 30;
    e->disableSortOrderNum = 5;
  }
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 30);
  e->SetEnabled(false);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 5);
}

// Distance is measured from where the drag began, not from the previous move. The step from 510 to
// 500 goes left but raises nothing, and 499.95 is just 0.05 away; 499.5 and 480 raise one event
// each.
TEST_F(ScreenFit, DirectionalDragRaisesOnEveryStepPastTheThreshold) {
  GameObject* go = UIChild(nullptr, "drag");
  go->AddComponent<Engine::Image>();
  auto* drag = go->AddComponent<VantrelPuzzle::UI::DragHandler>();
  drag->dragType = VantrelPuzzle::UI::DragHandler::DragType::Horizontal_left;
  int raised = 0;
  drag->OnDragEvent().AddListener([&] { ++raised; });
  Engine::Input::SetDragThreshold(0.0f);

  Engine::Input::InjectPointerDown(go, {500, 500});
  // The first move begins the drag where the press was.
  for (float x : {500.0f, 510.0f, 500.0f, 499.95f, 499.5f, 480.0f}) Engine::Input::InjectPointerMove({x, 500});
  Engine::Input::InjectPointerUp(go, {480, 500});
  Frames(1);
  EXPECT_EQ(raised, 2) << "only steps more than 0.1 px to the left of the start";
}
