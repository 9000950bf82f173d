/*
 * Opens the sample widget window straight from its catalog address and drives it with injected
 * clicks. The clicks pass through the button and tab widgets to the counter, gauge and pages, and
 * the sounds they request are compared at the end. Frames have to pass between steps, because
 * loading, clicks and animations all advance with them.
 */
#include <string>

#include "WidgetFixture.h"
#include "engine/Input.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/UISampleWidgets.h"

using namespace Drovane;
using Engine::GameObject;
using Engine::Input;

namespace {
class SampleWindow : public WidgetTest {};
}  // namespace

// Opened from its catalog address (without the window manager, which comes
// later) and clicked through.
TEST_F(SampleWindow, ButtonCountsAndFillsTheGaugeTabsSwitchPages) {
  Engine::Assets::ResetForTests();
  UISampleWidgets::RegisterTemplate();
  auto handle = Engine::Assets::InstantiateAsync("UISampleWidgets");
  Frames(1);
  ASSERT_EQ(handle.Status(), Engine::AsyncOperationStatus::Succeeded) << handle.ErrorText();
  GameObject* root = handle.Result();
  ASSERT_NE(root, nullptr);
  auto* window = root->GetComponent<UISampleWidgets>();
  ASSERT_NE(window, nullptr);
  Frames(1);
  auto* counterText = window->counter->CountDownText.Get();
  // A thirtieth of 99,999,999 is 3,333,333.3, which is shown rounded up.
  EXPECT_EQ(counterText->text(), "3,333,334") << "the counter starts counting to 99,999,999";
  auto page = [&](int i) { return window->pages->selectObjects[static_cast<size_t>(i)]->activeSelf(); };
  EXPECT_TRUE(page(0));
  EXPECT_FALSE(page(1));
  EXPECT_TRUE(window->tabs->buttons[0]->Disabled()) << "the default tab is selected at start";

  Input::InjectClick(window->addButton->gameObject());
  Frames(1);
  Input::InjectClick(window->addButton->gameObject());
  // Gives the running count and both gauge sliders time to settle. Two clicks of 10 make 20, which
  // fills 0.2 of the gauge.
  Seconds(3.0f);
  EXPECT_EQ(window->step, 10) << "the catalog's params";
  EXPECT_EQ(window->value(), 20);
  EXPECT_EQ(counterText->text(), "20");
  EXPECT_FLOAT_EQ(window->gauge->sliderFront->value(), 0.2f);
  EXPECT_FLOAT_EQ(window->gauge->sliderBack->value(), 0.2f);

  Input::InjectClick(window->tabs->buttons[1]->gameObject());
  Frames(1);
  EXPECT_FALSE(page(0));
  EXPECT_TRUE(page(1));
  // Clicking the selected tab again must not switch pages, but it still makes a sound, the 2002
  // that ends the list below.
  Input::InjectClick(window->tabs->buttons[1]->gameObject());
  Frames(1);
  EXPECT_TRUE(page(1));
  Engine::Assets::ReleaseInstance(root);
  Engine::Assets::ResetForTests();

  std::vector<int> expected{2003, 2003, 2003, 2002};
  EXPECT_EQ(SoundIds(), expected) << "two adds, a tab change, then a click on the selected tab";
}
