/*
 * Sends injected touches to the buttons, tabs, dropdown and pointer listener, and checks what they
 * raise, how they look and which sounds they ask for. An injected touch takes effect as frames
 * run, so Frames() or Seconds() stands between a touch and its checks. Sounds are judged by the
 * request list of the fixture's sound manager. Where a widget needs its children or settings while
 * waking, the objects are built under DeferAwake and wake when that scope ends.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/ButtonExStateLinker_Color.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/Dropdown.h"
#include "framework/ui/PointerEventListener.h"
#include "framework/ui/PressStateButton.h"
#include "framework/ui/TabButton.h"
#include "framework/ui/UIButtonScale.h"

using namespace Drovane;
using Engine::GameObject;
using Engine::Input;
using Engine::Vector3;

namespace {

class Buttons : public WidgetTest {};

// The Image goes on before the button component, so a button that looks for its graphic while
// waking can find it.
template <typename T>
T* MakeButton(const char* name = "button", GameObject* parent = nullptr) {
  GameObject* go = UIChild(parent, name);
  go->AddComponent<Engine::Image>();
  return go->AddComponent<T>();
}

float ScaleX(Engine::Component* c) { return c->transform()->localScale().x; }

}  // namespace

TEST_F(Buttons, ClickRequestsSound2003ThenRaisesClick) {
  auto* b = MakeButton<ButtonEx>();
  int clicks = 0;
  b->onClick.AddListener([&] {
    ++clicks;
    EXPECT_EQ(SoundIds(), std::vector<int>{2003}) << "the sound is asked for before the click runs";
  });
  Input::InjectClick(b->gameObject());
  Frames(1);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(sound->requests.size(), 1u);
  // Compares the whole request, so a change of cache type or of another value fails here as well
  // as a wrong id.
  EXPECT_EQ(sound->requests[0], (SoundManager::Request{2003, AssetCacheType::Overall, 0.0f, 1.0f, false}));
}

TEST_F(Buttons, PressAnimationScalesDownAndBackOnlyWhenInteractable) {
  auto* b = MakeButton<ButtonEx>();
  Input::InjectPointerDown(b->gameObject());
  // A quarter of a second is enough for the press animation to settle, so the final scale can be
  // compared and not a value on the way.
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(ScaleX(b), 0.96f);
  Input::InjectPointerUp(b->gameObject());
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);

  auto* off = MakeButton<ButtonEx>("off");
  off->SetInteractable(false);
  EXPECT_FALSE(off->CastTarget()->raycastTarget) << "a switched-off button takes no touches";
  int clicks = 0;
  off->onClick.AddListener([&] { ++clicks; });
  // Down and up on the first button made a click that asked for its own sound. Without clearing,
  // that request would be blamed on the switched-off button.
  sound->requests.clear();
  Input::InjectPointerDown(off->gameObject());
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(ScaleX(off), 1.0f);
  Input::InjectPointerUp(off->gameObject());
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(sound->requests.empty());
}

TEST_F(Buttons, NoSoundWithoutSoundManagerOrWithAutoSoundOff) {
  auto* b = MakeButton<ButtonEx>();
  b->autoClickSound = false;
  b->scaleAniOn = false;
  Input::InjectPointerDown(b->gameObject());
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
  Input::InjectPointerUp(b->gameObject());
  Frames(1);
  EXPECT_TRUE(sound->requests.empty());

  // Removed at once and not at the end of a frame, so the click below finds no manager. The
  // fixture's sound pointer must not be used after this.
  Engine::Object::DestroyImmediate(sound->gameObject());
  // Switched on again so that the click really has a reason to ask for a sound; otherwise the
  // absence of the manager would go untested.
  b->autoClickSound = true;
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Input::InjectClick(b->gameObject());
  Frames(1);
  EXPECT_EQ(clicks, 1) << "a missing sound manager never stops the click";
}

TEST_F(Buttons, StateLinkersColourChildGraphicsAfterTheButtonState) {
  GameObject* go = UIChild(nullptr, "button");
  Engine::Text* text = nullptr;
  ButtonEx* b = nullptr;
  {
    Engine::DeferAwake defer;  // the label exists before the button wakes, as on an asset
    go->AddComponent<Engine::Image>();
    b = go->AddComponent<ButtonEx>();
    GameObject* label = UIChild(go, "label");
    text = label->AddComponent<Engine::Text>();
    auto* linker = label->AddComponent<ButtonExStateLinker_Color>();
    linker->normal = Engine::Color::white();
    linker->pressed = Engine::Color::red();
    linker->disabled = Engine::Color::gray();
  }
  // Blue is none of the linker's three colours, so the red, white and gray seen below must have
  // been set by the linker.
  text->color = Engine::Color::blue();
  Input::InjectPointerDown(go);
  Frames(1);
  EXPECT_EQ(text->color, Engine::Color::red());
  Input::InjectPointerUp(go);
  Frames(1);
  EXPECT_EQ(text->color, Engine::Color::white());
  b->SetInteractable(false);
  // No frame runs in between: SetInteractable hands the new state to the linker inside the call.
  EXPECT_EQ(text->color, Engine::Color::gray());
}

TEST_F(Buttons, ChangedPivotIsRestoredOnRelease) {
  auto* b = MakeButton<ButtonEx>();
  auto* rt = b->gameObject()->rectTransform();
  rt->SetSizeDelta({200, 100});
  rt->SetAnchoredPosition({10, 20});
  b->isChangePivot = true;
  b->changePivot = {0.0f, 0.0f};
  Input::InjectPointerDown(b->gameObject());
  Frames(1);
  EXPECT_EQ(rt->pivot(), (Engine::Vector2{0, 0}));
  // Moving the pivot from the centre to the corner shifts it by half the size, 100 across and 50
  // up. The anchored position follows from (10, 20) to (-90, -30), so the picture stays in place.
  EXPECT_EQ(rt->anchoredPosition(), (Engine::Vector2{10 - 100, 20 - 50})) << "the rectangle does not jump";
  Input::InjectPointerUp(b->gameObject());
  Frames(1);
  EXPECT_EQ(rt->pivot(), (Engine::Vector2{0.5f, 0.5f}));
  // Release undoes both changes. Restoring the pivot alone would leave the button 100 and 50 units
  // off.
  EXPECT_EQ(rt->anchoredPosition(), (Engine::Vector2{10, 20}));
}

TEST_F(Buttons, DisableStateButtonRaisesByStateWithItsSound) {
  auto* b = MakeButton<DisableStateButton>();
  auto disabledLook = Engine::Sprite::Create("grey", {0, 0, 10, 10});
  b->disableSprite = disabledLook;
  GameObject* selRoot = UIChild(b->gameObject(), "looks");
  auto* selector = selRoot->AddComponent<GameObjectSelector>();
  // The position in this list carries the meaning: index 0 is shown in the normal state and index
  // 1 in the disabled one.
  selector->selectObjects = {UIChild(selRoot, "normal"), UIChild(selRoot, "disabled")};
  b->stateSelector = selector;
  std::vector<std::string> heard;
  b->OnClickNoraml().AddListener([&] { heard.push_back("normal"); });
  b->OnClickDisable().AddListener([&] { heard.push_back("disabled"); });

  Input::InjectClick(b->gameObject());
  Frames(1);
  // This state differs from SetInteractable(false): the button changes its look but still takes
  // the click and raises the other event.
  b->SetDisableState(true);
  auto* image = b->GetComponent<Engine::Image>();
  EXPECT_EQ(image->overrideSprite, disabledLook);
  EXPECT_TRUE(selector->selectObjects[1]->activeSelf());
  EXPECT_FALSE(selector->selectObjects[0]->activeSelf());
  Input::InjectClick(b->gameObject());
  Frames(1);
  b->SetDisableState(false);
  EXPECT_EQ(image->overrideSprite, nullptr);
  // Raises the click from code without a touch. The state is normal again by then, so it adds the
  // third "normal" and the third sound, 2003.
  b->OnClickForce();

  EXPECT_EQ(heard, (std::vector<std::string>{"normal", "disabled", "normal"}));
  EXPECT_EQ(SoundIds(), (std::vector<int>{2003, 2002, 2003})) << "one sound per click, none from the base click";
}

TEST_F(Buttons, PressStateButtonTellsShortFromLongPress) {
  struct Case {
    float holdSeconds;
    int shortPresses;
    int longPresses;
  };
  // A release in the very frame the hold reaches 1 s is handled first, so the
  // shortest long press here is held one frame past it.
  for (const Case& c : {Case{0.9f, 1, 0}, Case{1.0f + Frame, 0, 1}, Case{2.5f, 0, 1}}) {
    SCOPED_TRACE(c.holdSeconds);
    auto* b = MakeButton<PressStateButton>();
    int shorts = 0, longs = 0;
    float longAt = -1;
    b->_onClick.AddListener([&] { ++shorts; });
    b->_onClickPress.AddListener([&] {
      ++longs;
      longAt = Engine::Time::time();
    });
    // An injected touch is handled in the next frame, so the hold starts one frame after the
    // present time.
    const float pressedAt = Engine::Time::time() + Frame;
    Input::InjectPointerDown(b->gameObject());
    Seconds(c.holdSeconds);
    Input::InjectPointerUp(b->gameObject());
    Frames(2);
    // The hold of 2.5 s must give one long press and no short one: the event does not repeat while
    // the finger stays down, and the release after it does not count as a click.
    EXPECT_EQ(shorts, c.shortPresses);
    EXPECT_EQ(longs, c.longPresses);
    if (longs) {
      EXPECT_NEAR(longAt - pressedAt, 1.0f, Frame) << "raised at the 1 s mark, not on release";
    }
    // Every case gets a button of its own, and this one goes at once so it cannot react to the
    // touches of the next case.
    Engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(Buttons, TabsSelectByClickAndIgnoreIndexesOutsideTheGroup) {
  GameObject* root = UIChild(nullptr, "tabs");
  std::vector<std::string> heard;
  TabButton* tabs = nullptr;
  {
    // The default tab is selected as the group wakes and its handlers run at that moment. Buttons,
    // handlers and default must therefore all be in place before this scope ends.
    Engine::DeferAwake defer;
    tabs = root->AddComponent<TabButton>();
    for (const char* name : {"a", "b", "c"}) {
      auto* t = MakeButton<DisableStateButton>(name, root);
      // name is captured by value because the loop variable is gone when the handler runs; heard
      // lives as long as the test and is taken by reference.
      t->OnClickNoraml().AddListener([&heard, name] { heard.push_back(name); });
      tabs->buttons.emplace_back(t);
    }
    tabs->defaultSelectButton = tabs->buttons[1];
  }
  // The selected tab is the one in the disabled state, so the single true in this list marks the
  // selection.
  auto disabled = [&] {
    std::vector<bool> d;
    for (auto& t : tabs->buttons) d.push_back(t->Disabled());
    return d;
  };
  EXPECT_EQ(heard, std::vector<std::string>{"b"}) << "the default tab's handlers run at start";
  EXPECT_EQ(disabled(), (std::vector<bool>{false, true, false}));

  Input::InjectClick(tabs->buttons[2]->gameObject());
  Frames(1);
  EXPECT_EQ(disabled(), (std::vector<bool>{false, false, true}));
  // The tab is already selected and so in its disabled state, which means a click does not reach
  // the normal handler again.
  Input::InjectClick(tabs->buttons[2]->gameObject());
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"b", "c"})) << "the selected tab does not run its handler twice";

  // The group has indexes 0 to 2, so these are the nearest values outside on either side. The
  // selection must stay where it was.
  for (int index : {-1, 3}) {
    tabs->SelectTab(index);
    EXPECT_EQ(disabled(), (std::vector<bool>{false, false, true})) << index;
  }
  tabs->SelectTab(0);
  EXPECT_EQ(disabled(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(heard.size(), 2u) << "selecting by index changes the look only";
}

namespace {
class NamedDropdown : public Dropdown {
 public:
  ENGINE_COMPONENT(NamedDropdown)
  std::vector<int> chosen;
  // Makes the base class's _Init reachable for the test under a public name.
  void Init(int count) { _Init(count); }
  void ClickDropdownButton(int buttonIndex) override {
    // Records the choice and raises the change callback itself, after checking that one has been
    // set.
    chosen.push_back(buttonIndex);
    if (_onDropdownChanged) _onDropdownChanged();
  }
};
}  // namespace

TEST_F(Buttons, DropdownMakesButtonsOnceAndHidesAfterAChoice) {
  GameObject* root = UIChild(nullptr, "dropdown");
  auto* dd = root->AddComponent<NamedDropdown>();
  GameObject* menu = UIChild(root, "menu");
  GameObject* base = UIChild(root, "template");
  base->AddComponent<Engine::Image>();
  base->AddComponent<Engine::Button>();
  base->AddComponent<DropdownButton>()->buttonText = base->AddComponent<Engine::Text>();
  // The template stays hidden; the menu shows copies of it.
  base->SetActive(false);
  dd->baseButton = base->GetComponent<DropdownButton>();
  dd->buttonRoot = menu;

  dd->Init(3);
  ASSERT_EQ(dd->dropdownButtons().size(), 3u);
  EXPECT_FALSE(menu->activeSelf());
  // Ref notices when its object is destroyed, which the last check needs; a raw pointer could not
  // tell.
  std::vector<Engine::Ref<GameObject>> first;
  for (auto& b : dd->dropdownButtons()) {
    first.emplace_back(b->gameObject());
    EXPECT_EQ(b->gameObject()->parent(), menu);
    EXPECT_NE(b->buttonText.Get(), base->GetComponent<Engine::Text>()) << "each copy labels itself";
  }
  // Asking for the same number again keeps the existing buttons, so handlers and labels already
  // set on them survive.
  dd->Init(3);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(dd->dropdownButtons()[i]->gameObject(), first[i].Get());

  std::vector<std::string> told;
  dd->SetChangedCallback([&] { told.push_back("first"); });
  dd->SetChangedCallback([&] { told.push_back("second"); });
  dd->ClickShowDropdown();
  EXPECT_TRUE(menu->activeSelf());
  Input::InjectClick(dd->dropdownButtons()[2]->gameObject());
  Frames(1);
  EXPECT_EQ(dd->chosen, std::vector<int>{2});
  // The override above hides nothing, so closing the menu after a choice is the work of the base
  // class.
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(told, std::vector<std::string>{"second"}) << "a later callback replaces the earlier one";

  // A different count rebuilds the list from scratch. Even the first button is replaced, although
  // two of the three old ones would have been enough.
  dd->Init(2);
  Frames(1);
  EXPECT_EQ(dd->dropdownButtons().size(), 2u);
  EXPECT_FALSE(first[0].IsAssigned()) << "the old buttons are destroyed";
}

TEST_F(Buttons, ButtonScaleSnapsToStartAndAnimatesOnlyForAnActiveButton) {
  struct Case {
    bool interactable;
    float pressedScale;
  };
  for (const Case& c : {Case{true, 0.96f}, Case{false, 1.0f}}) {
    GameObject* go = UIChild(nullptr, "scaled");
    go->AddComponent<Engine::Image>();
    go->AddComponent<Engine::Button>()->SetInteractable(c.interactable);
    auto* scale = go->AddComponent<UIButtonScale>();
    // Starts above normal size so the snap can be seen: without it the scale would still be near
    // 1.2 after the first frame.
    go->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    Input::InjectPointerDown(go);
    Frames(1);
    EXPECT_LE(ScaleX(scale), 1.0f) << "snapped to start at once";
    Seconds(0.25f);
    // The snap to 1 applies in both cases, but the shrinking to 0.96 needs an interactable button.
    EXPECT_FLOAT_EQ(ScaleX(scale), c.pressedScale);
    Input::InjectPointerUp(go);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(scale), 1.0f);
    Engine::Object::DestroyImmediate(go);
  }
}

TEST_F(Buttons, PointerListenerPassesDownUpAndClick) {
  GameObject* go = UIChild(nullptr, "listener");
  go->AddComponent<Engine::Image>();
  auto* l = go->AddComponent<PointerEventListener>();
  std::vector<std::string> heard;
  l->onDown.AddListener([&] { heard.push_back("down"); });
  l->onUp.AddListener([&] { heard.push_back("up"); });
  l->onClick.AddListener([&] { heard.push_back("click"); });
  // One injected click carries a press and a release, so a single call has to yield all three
  // events, with the click last.
  Input::InjectClick(go);
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
}
