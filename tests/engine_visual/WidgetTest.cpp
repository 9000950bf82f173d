/*
 * Exercises the UI widgets through the calls that input and game code would make, then compares
 * their state and the notifications they raised. Many tests collect callback values in a vector
 * and compare it whole, so a missing, repeated or misordered notification fails just as a wrong
 * value does. Layout and scaling tests use round sizes whose results can be worked out by hand. A
 * few behaviours take effect when a frame is stepped, such as an injected click or canvas scaling,
 * while most are read back at once.
 */
#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace Engine;

namespace {

class Widgets : public VisualTest {};

// Records every visual state it is given, as a state linker would.
struct StateRecordingButton : Button {
  std::vector<SelectionState> states;
  void DoStateTransition(SelectionState s, bool instant) override {
    // Passes the transition on before recording it, so the button still behaves as an ordinary one
    // while the list grows.
    Button::DoStateTransition(s, instant);
    states.push_back(s);
  }
};

PointerEventData Left() { return PointerEventData{}; }

}  // namespace

TEST_F(Widgets, ButtonClickListenersAreRemovedByTokenOrAllAtOnce) {
  GameObject* go = GameObject::CreateUI("ok");
  go->AddComponent<Image>();
  auto* b = go->AddComponent<Button>();
  std::vector<std::string> heard;
  // The returned token is what removes this one listener later; the others are added without
  // keeping theirs.
  int a = b->onClick.AddListener([&] { heard.push_back("a"); });
  b->onClick.AddListener([&] { heard.push_back("b"); });
  b->onClick.AddPersistentListener([&] { heard.push_back("layout"); });
  // The injected click is delivered during the next frame, unlike Press, whose effect is checked
  // right away below.
  Input::InjectClick(go);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "layout"}));
  heard.clear();
  b->onClick.RemoveListener(a);
  b->Press();
  EXPECT_EQ(heard, (std::vector<std::string>{"b", "layout"}));
  heard.clear();
  b->onClick.RemoveAllListeners();
  b->Press();
  EXPECT_EQ(heard, std::vector<std::string>{"layout"}) << "layout-bound handlers stay";
  heard.clear();
  b->SetInteractable(false);
  b->Press();
  EXPECT_TRUE(heard.empty());
}

TEST_F(Widgets, ListenersAddedOrRemovedWhileRaisingTakeEffectSafely) {
  Signal<int> sig;
  std::vector<int> heard;
  // Declared ahead of both listeners because the first one captures it by reference, and its value
  // is known only after the second has been added.
  int second = 0;
  sig.AddListener([&](int v) {
    heard.push_back(v);
    sig.RemoveListener(second);
    sig.AddListener([&](int w) { heard.push_back(100 + w); });
  });
  second = sig.AddListener([&](int v) { heard.push_back(-v); });
  // The first listener records 1, removes the second before its turn, so -1 is never heard, and
  // adds a new one that has to wait for the next call.
  sig.Invoke(1);
  EXPECT_EQ(heard, std::vector<int>{1});
  // The first listener records 2 and the one added last time records 102. The one added during
  // this call stays silent, and removing the already removed token again has no effect on the
  // result.
  sig.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 102}));
}

TEST_F(Widgets, VisualStatesFollowPressInteractableAndCanvasGroups) {
  GameObject* panel = GameObject::CreateUI("panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* go = GameObject::CreateUI("btn");
  go->transform()->SetParent(panel->transform());
  auto* b = go->AddComponent<StateRecordingButton>();
  PointerEventData e = Left();
  b->OnPointerDown(e);
  b->OnPointerUp(e);
  b->SetInteractable(false);
  b->OnPointerDown(e);  // ignored while disabled
  b->SetInteractable(true);
  // The button's own flag is true again here, so the group alone makes it not interactable.
  group->SetInteractable(false);
  EXPECT_FALSE(b->IsInteractable());
  group->SetInteractable(true);
  b->Select();
  using S = SelectionState;
  // Seven effective calls give eight states, because a Normal is recorded ahead of the first
  // press. The ignored press adds no entry; a group change is recorded just like a change of the
  // button's own flag.
  EXPECT_EQ(b->states, (std::vector<S>{S::Normal, S::Pressed, S::Normal, S::Disabled, S::Normal, S::Disabled, S::Normal,
                                       S::Selected}));
  // Pins the number behind the name, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(S::Disabled), 4);
  EXPECT_EQ(b->tintColor(), b->colors.selectedColor);
}

TEST_F(Widgets, ImageShowsTheOverrideSpriteAndClampsFill) {
  auto* img = GameObject::CreateUI("icon")->AddComponent<Image>();
  SpritePtr normal = Sprite::Create("normal", {0, 0, 64, 32});
  SpritePtr disabled = Sprite::Create("disabled", {0, 0, 16, 16});
  img->sprite = normal;
  EXPECT_EQ(img->activeSprite(), normal);
  img->overrideSprite = disabled;
  EXPECT_EQ(img->activeSprite(), disabled);
  img->overrideSprite = nullptr;
  // The override is gone by now, so the size has to come from the 64 x 32 sprite.
  img->SetNativeSize();
  EXPECT_EQ(img->gameObject()->rectTransform()->sizeDelta(), Vector2(64, 32));
  for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}}) {
    img->SetFillAmount(in);
    EXPECT_FLOAT_EQ(img->fillAmount(), out);
  }
  // 64 x 32 pixels become 0.64 x 0.32 units, so 100 pixels make one unit.
  EXPECT_EQ(normal->boundsSize(), Vector3(0.64f, 0.32f, 0));
  EXPECT_EQ(normal->boundsCenter(), Vector3(0, 0, 0));
}

TEST_F(Widgets, BlockingCanvasGroupsAndTouchTargetFlagsDecideWhatIsHit) {
  GameObject* go = GameObject::CreateUI("panel");
  go->rectTransform()->SetSizeDelta({100, 100});
  go->transform()->SetLocalPosition({50, 50, 0});
  auto* img = go->AddComponent<Image>();
  auto* group = go->AddComponent<CanvasGroup>();
  EXPECT_EQ(Input::RaycastAt({50, 50}), go);
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(Input::RaycastAt({50, 50}), nullptr);
  // Blocking is switched back on first, so the miss that follows is due to raycastTarget alone.
  group->SetBlocksRaycasts(true);
  img->raycastTarget = false;
  EXPECT_EQ(Input::RaycastAt({50, 50}), nullptr);
}

TEST_F(Widgets, TextLayoutIsDeterministic) {
  struct Case {
    std::string text;
    int chars;
    int lines;
    float width;
  };
  // Newlines and tags are not counted as characters, and the width is that of the widest line. For
  // "Lv.10" over two Hangul letters that means 5 + 2 = 7 characters and max(5 x 10, 2 x 20) = 50.
  const Case cases[] = {
      {"Hello", 5, 1, 50.0f},                                // 5 x 20 x 0.5
      {"안녕하세요", 5, 1, 100.0f},                           // Hangul is full width
      {"<color=#ff0000>12</color>3", 3, 1, 30.0f},           // tags take no room
      {"ab\ncdef", 6, 2, 40.0f},
      {"Lv.<b>10</b>\n레벨", 7, 2, 50.0f},
      {"", 0, 0, 0.0f},
  };
  auto* t = GameObject::CreateUI("label")->AddComponent<Text>();
  t->SetFontSize(20);
  for (const Case& c : cases) {
    t->SetText(c.text);
    EXPECT_EQ(t->characterCount(), c.chars) << c.text;
    EXPECT_EQ(t->lineCount(), c.lines) << c.text;
    EXPECT_FLOAT_EQ(t->preferredWidth(), c.width) << c.text;
    // Height is the font size of 20 for each line, so empty text has no lines and no height.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 20.0f * static_cast<float>(c.lines)) << c.text;
  }
  t->SetText("ab가");
  t->gameObject()->rectTransform()->SetSizeDelta({100, 40});
  t->alignment = TextAnchor::MiddleCenter;
  // widths 10, 10, 20 -> 40 of 100 wide, centred: starts at 30
  EXPECT_FLOAT_EQ(t->characterX(0), 30.0f);
  // Two characters of width 10 come before the third one, so it starts at 30 + 20 = 50.
  EXPECT_FLOAT_EQ(t->characterX(2), 50.0f);
  t->SetRichText(false);
  t->SetText("<b>x</b>");
  // With rich text off the tags are plain characters: 3 + 1 + 4 = 8.
  EXPECT_EQ(t->characterCount(), 8);
  t->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
  t->SetText("abcdefghijklmnop");  // 16 x 10 in a 100 wide box
  EXPECT_EQ(t->lineCount(), 2);
  EXPECT_EQ(t->characterLine(10), 1);
  EXPECT_EQ(t->visibleText(), "abcdefghijklmnop");
}

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  auto* s = GameObject::CreateUI("slider")->AddComponent<Slider>();
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  s->SetMaxValue(10.0f);
  s->SetValue(12.0f);
  s->SetValue(10.0f);
  s->SetWholeNumbers(true);
  s->SetValue(3.4f);
  s->SetValueWithoutNotify(7.0f);
  s->SetMaxValue(5.0f);
  // Setting 12 is clamped to 10 and heard; setting 10 again changes nothing. 3.4 is rounded to 3,
  // and the 7 is set silently. Lowering the maximum to 5 then pulls the 7 down, which does notify.
  EXPECT_EQ(heard, (std::vector<float>{10.0f, 3.0f, 5.0f}));
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1.0f);
}

TEST_F(Widgets, ToggleGroupKeepsOneOnAndRefusesSwitchingTheLastOff) {
  GameObject* root = GameObject::CreateUI("tabs");
  auto* group = root->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    auto* t = GameObject::CreateUI("tab" + std::to_string(i))->AddComponent<Toggle>();
    // The first toggle starts on, and this is set before the listeners exist, so the list holds
    // only what the clicks cause.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    // The index is captured by value because it changes with the loop, while the shared list is
    // captured by reference.
    t->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  PointerEventData e = Left();
  toggles[2]->OnPointerClick(e);
  // The toggle that loses its place reports off before the clicked one reports on.
  EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));
  toggles[2]->OnPointerClick(e);
  EXPECT_TRUE(toggles[2]->isOn()) << "the group keeps one on";
  group->allowSwitchOff = true;
  // With allowSwitchOff set, the last toggle that is on may go off, which the click above could
  // not do.
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  // The count is of members, whether on or off.
  EXPECT_EQ(group->toggleCount(), 3);
}

TEST_F(Widgets, CanvasScalerMatchesWidthOrHeightInLogSpace) {
  struct Case {
    int w, h;
    float match;
    CanvasScaler::ScreenMatchMode mode;
    float scale;
  };
  // For 1080 x 2400 the width ratio is 1080 / 720 = 1.5 and the height ratio 2400 / 1280 = 1.875.
  // A match of 0.5 gives their geometric mean, about 1.677, where a linear blend would give
  // 1.6875. Expand takes the smaller ratio and Shrink the larger.
  const Case cases[] = {
      {1440, 2560, 0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0f},
      {1440, 2560, 1.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2560.0f / 1280.0f},
      {1080, 2400, 1.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2400.0f / 1280.0f},
      {1080, 2400, 0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, std::sqrt(1.5f * 1.875f)},
      {1080, 2400, 0.0f, CanvasScaler::ScreenMatchMode::Expand, 1.5f},
      {1080, 2400, 0.0f, CanvasScaler::ScreenMatchMode::Shrink, 1.875f},
  };
  for (const Case& c : cases) {
    World::Reset();
    Screen::SetResolution(c.w, c.h);
    GameObject* go = GameObject::CreateUI("canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // The scale factor and the canvas size are read after one frame has run with the settings
    // above.
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    Vector2 size = go->rectTransform()->sizeDelta();
    // The canvas measures the screen in scaled units: 1080 / 1.5 = 720 wide in the Expand case.
    EXPECT_NEAR(size.x, static_cast<float>(c.w) / c.scale, 1e-2f);
  }
}

TEST_F(Widgets, NestedCanvasesSortByTheirRootUnlessOverriding) {
  GameObject* root = GameObject::CreateUI("root");
  root->AddComponent<Canvas>()->sortingOrder = 5;
  GameObject* inner = GameObject::CreateUI("inner");
  inner->transform()->SetParent(root->transform());
  auto* innerCanvas = inner->AddComponent<Canvas>();
  innerCanvas->sortingOrder = 9;
  auto* img = inner->AddComponent<Image>();
  // Without overrideSorting the inner canvas's own 9 is ignored and the root's 5 counts.
  EXPECT_EQ(img->RaycastSortOrder(), 5);
  innerCanvas->overrideSorting = true;
  EXPECT_EQ(img->RaycastSortOrder(), 9);
  // Overriding the order does not make the inner canvas a root.
  EXPECT_EQ(innerCanvas->rootCanvas()->gameObject(), root);
}

TEST_F(Widgets, ScrollPositionAndVisibleWindowAgree) {
  GameObject* view = GameObject::CreateUI("scroll");
  view->rectTransform()->SetSizeDelta({100, 200});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::CreateUI("content");
  content->transform()->SetParent(view->transform(), false);
  content->rectTransform()->SetSizeDelta({100, 1000});
  scroll->content = content->rectTransform();
  std::vector<Vector2> heard;
  scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p); });
  struct Case {
    float normalized;
    float visibleMinY;  // in content space: -500 bottom .. 500 top
  };
  // The content is 1000 high and the view 200, so the lower edge of the window travels 800: it
  // lies at -500 + 800 * normalized, which is -100 for 0.5.
  for (Case c : {Case{1.0f, 300.0f}, Case{0.0f, -500.0f}, Case{0.5f, -100.0f}}) {
    scroll->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    EXPECT_NEAR(scroll->visibleRect().yMin(), c.visibleMinY, 1e-3f);
    EXPECT_NEAR(scroll->visibleRect().height, 200.0f, 1e-3f);
  }
  // One notification for each of the three positions set in the loop.
  EXPECT_EQ(heard.size(), 3u);
  scroll->SetViewSize({100, 500});
  EXPECT_NEAR(scroll->visibleRect().height, 500.0f, 1e-3f);
}
