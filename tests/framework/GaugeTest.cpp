/*
 * Builds gauges, bars and a number counter in code, gives them values, steps frames, and compares
 * the fills, colours, sprites and texts that result. The layered gauges come from MakeGauge, which
 * wires their parts before they wake, and a frame is run before they get a value. Widgets that
 * ease are looked at twice: early, to see that they have not jumped, and after some seconds, to
 * see that they arrive at the target. The other tests build their own small object trees.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Error.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/InfinitySlider.h"
#include "framework/ui/InfinitySliderByColor.h"
#include "framework/ui/InfinitySliderBySprite.h"
#include "framework/ui/InfinitySliderLerp.h"
#include "framework/ui/NumberCounter.h"
#include "framework/ui/SliderLerp.h"
#include "framework/ui/SliderValueSetter.h"
#include "framework/ui/SpecialSkillBuffController.h"
#include "framework/ui/UltimateSkillBuffSlider.h"

using namespace Drovane;
using Engine::Color;
using Engine::GameObject;

namespace {

class Gauges : public WidgetTest {};

// The colours all differ, so a layer index that is off by one shows up as a wrong colour.
const std::vector<Color> Palette = {Color::red(), Color::green(), Color::blue(), Color::white(), Color::gray()};

// Plain pointers to the parts, which belong to their game objects. They are filled even when the
// gauge itself is not given the parts.
struct Bars {
  Engine::Slider* front;
  Engine::Image* frontImage;
  Engine::Slider* back;
  Engine::Image* backImage;
};

// A gauge of type T with its four parts set before it wakes.
template <typename T>
T* MakeGauge(Bars& bars, bool withParts = true, const std::function<void(T*)>& setup = {}) {
  // Must cover the `setup` call as well as the wiring, so that colours, sprites and limits are
  // also in place when the gauge wakes at the end of this function.
  Engine::DeferAwake defer;
  GameObject* root = UIChild(nullptr, "gauge");
  T* g = root->AddComponent<T>();
  GameObject* f = UIChild(root, "front");
  GameObject* b = UIChild(root, "back");
  bars = {f->AddComponent<Engine::Slider>(), f->AddComponent<Engine::Image>(), b->AddComponent<Engine::Slider>(),
          b->AddComponent<Engine::Image>()};
  if (withParts) {
    g->frontSlider = bars.front;
    g->frontSliderImage = bars.frontImage;
    g->backSlider = bars.back;
    g->backSliderImage = bars.backImage;
  }
  if (setup) setup(g);
  return g;
}

}  // namespace

TEST_F(Gauges, LayeredGaugesFillAndColourByLayer) {
  // The gauges differ only on exact multiples of 100. At 200 the colour gauge rounds 2.0 up to
  // layer 2, while the plain gauge truncates to 2 and adds 1, giving 3. At 250 both come to 3, and
  // at 40 both come to 1. The back is always one layer below the front.
  struct Case {
    float value;
    float fill;
    Color front, back;            // by layer index (exact multiples end a layer)
    Color plainFront, plainBack;  // the plain gauge: truncated layer + 1
  };
  // S = 100 and five colours: 250 is half of layer 3 over a full layer 2.
  const Case cases[] = {
      {250.0f, 0.5f, Palette[3], Palette[2], Palette[3], Palette[2]},
      {200.0f, 0.0f, Palette[2], Palette[1], Palette[3], Palette[2]},
      {40.0f, 0.4f, Palette[1], Palette[0], Palette[1], Palette[0]},
  };
  Bars plain{}, byColor{};
  auto* a = MakeGauge<InfinitySlider>(plain, true, [](InfinitySlider* g) { g->colors = Palette; });
  auto* b = MakeGauge<InfinitySliderByColor>(byColor, true, [](InfinitySliderByColor* g) { g->colors = Palette; });
  Frames(1);
  // The same two gauges take all the values in turn, so the later rows also cover a falling value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    a->ChangeValue(c.value);
    b->ChangeValue(c.value);
    Frames(1);
    // The fill is the part above the last whole hundred: 250 leaves 50, or 0.5, and 200 leaves
    // nothing.
    EXPECT_FLOAT_EQ(plain.front->value(), c.fill);
    EXPECT_FLOAT_EQ(byColor.front->value(), c.fill);
    EXPECT_EQ(byColor.frontImage->color, c.front);
    EXPECT_EQ(byColor.backImage->color, c.back);
    EXPECT_EQ(plain.frontImage->color, c.plainFront);
    EXPECT_EQ(plain.backImage->color, c.plainBack);
  }
}

TEST_F(Gauges, GaugeWithMissingPartsIgnoresChanges) {
  Bars bars{};
  // The part objects exist, but the gauge's fields are left unset, which is what keeps it from
  // initialising.
  auto* g = MakeGauge<InfinitySliderByColor>(bars, false);
  Frames(1);
  g->ChangeValue(150.0f);
  g->AddValue(30.0f);
  Frames(2);
  EXPECT_FALSE(g->isInit());
  EXPECT_EQ(g->currentValue(), 0.0f);
  // The target must stay at 0 as well, so a change made while parts are missing is dropped and not
  // kept for later.
  EXPECT_EQ(g->targetValue(), 0.0f);
}

TEST_F(Gauges, ClampedBaseGaugeAndOneColourListStayInRange) {
  Bars bars{};
  auto* g = MakeGauge<InfinitySliderByColor>(bars, true, [](InfinitySliderByColor* s) {
    s->colors = {Color::red()};
    // 900 is cut to 300. That is still layer 3, far past the single colour in the list, so the
    // index has to be limited as well.
    s->_maxValue = 300.0f;
  });
  Frames(1);
  g->ChangeValue(900.0f);
  Frames(1);
  EXPECT_EQ(g->currentValue(), 300.0f);
  EXPECT_EQ(bars.frontImage->color, Color::red());

  Bars one{};
  auto* p = MakeGauge<InfinitySlider>(one, true, [](InfinitySlider* s) { s->colors = {Color::green()}; });
  Frames(1);
  // By the plain gauge's rule, 0 gives front index 1, which a list of one colour does not have,
  // and back index 0, which is green.
  p->ChangeValue(0.0f);
  p->AddValue(-5.0f);
  Frames(1);
  EXPECT_EQ(one.backImage->color, Color::green()) << "a one-colour list is never read past its end";
}

TEST_F(Gauges, SpriteGaugePicksLayerSprites) {
  std::vector<Engine::SpritePtr> sprites;
  for (const char* n : {"s0", "s1", "s2"}) sprites.push_back(Engine::Sprite::Create(n, {0, 0, 4, 4}));
  Bars bars{};
  auto* g = MakeGauge<InfinitySliderBySprite>(bars, true, [&](InfinitySliderBySprite* s) { s->sprites = sprites; });
  Frames(1);
  // 150 lies in the second layer, so the front takes sprite 2 and the back sprite 1.
  g->ChangeValue(150.0f);
  Frames(1);
  EXPECT_EQ(bars.frontImage->sprite, sprites[2]);
  EXPECT_EQ(bars.backImage->sprite, sprites[1]);
}

TEST_F(Gauges, LerpedGaugeEasesToTheClampedTarget) {
  Bars bars{};
  auto* g = MakeGauge<InfinitySliderLerp>(bars, true, [](InfinitySliderLerp* s) {
    s->colors = Palette;
    s->_maxValue = 500.0f;
  });
  Frames(1);
  g->ChangeValue(800.0f);
  // Three frames are enough to leave 0 but not to arrive, which separates easing from a jump. The
  // long wait below then has to end on the cap of 500, not on the 800 that was asked for.
  Frames(3);
  EXPECT_GT(g->currentValue(), 0.0f);
  EXPECT_LT(g->currentValue(), 500.0f) << "eases instead of jumping";
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(g->currentValue(), 500.0f);
}

TEST_F(Gauges, UltimateGaugeShowsTwoDecimals) {
  Bars bars{};
  Engine::Text* text = nullptr;
  auto* g = MakeGauge<UltimateSkillBuffSlider>(bars, true, [&](UltimateSkillBuffSlider* s) {
    s->colors = Palette;
    // The text sits on the gauge's own object, which exists only once MakeGauge has made it, so it
    // is added in the setup and handed out through the captured pointer.
    text = s->gameObject()->AddComponent<Engine::Text>();
    s->progress = text;
  });
  Frames(1);
  g->ChangeValue(12.5f);
  Seconds(4.0f);
  // The value itself is printed, not its share of a layer, and the second decimal is kept even
  // when it is zero.
  EXPECT_EQ(text->text(), "12.50%");
}

TEST_F(Gauges, SkillGaugeDrawsSpritesEffectsAndRejectsIdle) {
  std::vector<Engine::SpritePtr> sprites;
  for (const char* n : {"s0", "s1", "s2"}) sprites.push_back(Engine::Sprite::Create(n, {0, 0, 4, 4}));
  Bars bars{};
  Engine::Text* text = nullptr;
  Engine::ParticleSystem* fx = nullptr;
  auto* g = MakeGauge<SpecialSkillBuffController>(bars, true, [&](SpecialSkillBuffController* s) {
    s->sliderSprites = sprites;
    s->isInfinity = false;
    s->fxColors = {Color::red(), Color::green(), Color::blue()};
    fx = UIChild(s->gameObject(), "fx")->AddComponent<Engine::ParticleSystem>();
    s->fxLightning = {fx};
    text = s->gameObject()->AddComponent<Engine::Text>();
    s->progress = text;
  });
  Frames(1);
  EXPECT_TRUE(g->linkedFxLightning());

  // ForceSetValue takes effect at once, so no frame is stepped before the checks. The effect
  // colour follows the whole hundreds: 150 holds one and gives green at index 1, 200 holds two and
  // gives blue at index 2.
  g->ForceSetValue(150.0f);
  EXPECT_EQ(text->text(), "150%");
  EXPECT_FLOAT_EQ(bars.front->value(), 0.5f);
  EXPECT_EQ(bars.frontImage->sprite, sprites[2]);
  EXPECT_EQ(bars.backImage->sprite, sprites[1]);
  EXPECT_EQ(fx->main.startColor, Color::green());

  g->ForceSetValue(200.0f);
  // By the remainder alone 200 would draw an empty bar, as it does in the unbounded gauges above.
  EXPECT_FLOAT_EQ(bars.front->value(), 1.0f) << "a bounded gauge is full on its last layer";
  EXPECT_EQ(bars.frontImage->sprite, sprites.back());
  EXPECT_EQ(bars.backImage->sprite, sprites[0]) << "from 180 up the back shows the first layer";
  EXPECT_EQ(fx->main.startColor, Color::blue());

  g->ForceSetZero();
  // Zero has its own effect colour, clear, and does not use the first entry of fxColors.
  EXPECT_EQ(fx->main.startColor, Color::clear());
  EXPECT_EQ(bars.frontImage->color, Color::white());

  auto* animator = g->gameObject()->AddComponent<Engine::Animator>();
  // Set by hand because the gauge woke before the animator was added. Calls recorded up to here
  // are cleared, so the count below covers just the two plays.
  g->_animator = animator;
  animator->ClearCalls();
  g->PlayAnimation(SpecialSkillBuffController::AnimKey::Start);
  g->PlayAnimation(SpecialSkillBuffController::AnimKey::End);
  ASSERT_EQ(animator->calls().size(), 2u);
  EXPECT_EQ(animator->calls()[0].name, "SpecialSkillBuffGauge_Start");
  EXPECT_EQ(animator->calls()[1].name, "SpecialSkillBuffGauge_End");
  try {
    g->PlayAnimation(SpecialSkillBuffController::AnimKey::Idle);
    // Reached only if nothing was thrown. The message must also name the argument, so some other
    // Engine::Error does not pass for the expected one.
    FAIL() << "Idle must throw";
  } catch (const Engine::Error& e) {
    EXPECT_NE(std::string(e.what()).find("animKey"), std::string::npos);
  }
}

TEST_F(Gauges, SliderLerpMovesTheTrailingLayerByDirection) {
  struct Case {
    SliderLerp::LerpDirection direction;
    float from, to;
    // Whether each layer is already at `to` after one frame. A false entry is checked too: that
    // layer must still be on its way.
    bool frontJumps, backJumps;
  };
  using D = SliderLerp::LerpDirection;
  const Case cases[] = {
      {D::Both, 0.2f, 0.8f, false, true},     // rise: back jumps, front eases
      {D::Both, 0.8f, 0.2f, true, false},     // fall: front jumps, back eases
      {D::Increase, 0.8f, 0.2f, true, true},  // a fall jumps both
      {D::Increase, 0.2f, 0.8f, false, true}, {D::None, 0.2f, 0.8f, true, true},
  };
  // Increase eases only a rise and None eases nothing, so in the remaining rows both layers jump.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    SCOPED_TRACE(c.to);
    GameObject* root = UIChild(nullptr, "bar");
    auto* s = root->AddComponent<SliderLerp>();
    auto* back = UIChild(root, "back")->AddComponent<Engine::Slider>();
    auto* front = UIChild(root, "front")->AddComponent<Engine::Slider>();
    s->sliderBack = back;
    s->sliderFront = front;
    s->direction = c.direction;
    int notified = 0;
    front->onValueChanged.AddListener([&](float) { ++notified; });
    // Puts both layers on `from`, so that the move to `to` starts from a known place.
    s->SetValueImmediate(c.from);
    s->SetValue(c.to);
    Frames(1);
    EXPECT_EQ(front->value() == c.to, c.frontJumps);
    EXPECT_EQ(back->value() == c.to, c.backJumps);
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(front->value(), c.to);
    EXPECT_FLOAT_EQ(back->value(), c.to);
    EXPECT_EQ(notified, 0) << "layers are set without their change events";
    // The listener holds `notified` by reference, so the bar is destroyed before that variable
    // goes out of scope.
    Engine::Object::DestroyImmediate(root);
  }
}

TEST_F(Gauges, SliderLerpClampsAndJumpsWhenDisabled) {
  GameObject* root = UIChild(nullptr, "bar");
  auto* s = root->AddComponent<SliderLerp>();
  auto* front = UIChild(root, "front")->AddComponent<Engine::Slider>();
  // No back layer is assigned, so this also shows that a bar works with its front alone.
  s->sliderFront = front;
  for (auto [given, kept] : {std::pair{1.5f, 1.0f}, std::pair{-0.2f, 0.0f}}) {
    // Starting from the middle leaves a distance to ease in either direction. The target is
    // clamped at once, before any frame has run.
    s->SetValueImmediate(0.5f);
    s->SetValue(given);
    EXPECT_EQ(s->targetValue(), kept);
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(front->value(), kept);
  }
  s->SetEnabled(false);
  // The bar stands at 0 from the last pair, and no frame is stepped, so only a direct write can
  // show 0.3.
  s->SetValue(0.3f);
  EXPECT_FLOAT_EQ(front->value(), 0.3f) << "a disabled bar shows the value at once";
}

TEST_F(Gauges, ValueSetterSetsEveryBar) {
  GameObject* root = UIChild(nullptr, "setter");
  auto* setter = root->AddComponent<SliderValueSetter>();
  auto* plain = UIChild(root, "plain")->AddComponent<Engine::Slider>();
  auto* lerp = UIChild(root, "lerp")->AddComponent<SliderLerp>();
  auto* lerpFront = UIChild(lerp->gameObject(), "f")->AddComponent<Engine::Slider>();
  lerp->sliderFront = lerpFront;
  // The null entry must be skipped without stopping the rest from being set.
  setter->listSlider = {plain, nullptr};
  setter->listSliderLerp = {lerp};
  setter->targetValue = 0.7f;
  int raised = 0;
  plain->onValueChanged.AddListener([&](float) { ++raised; });
  setter->SetValue();
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(plain->value(), 0.7f);
  // A plain slider raises its change event once, unlike the layers of SliderLerp, which are set
  // silently.
  EXPECT_EQ(raised, 1);
  EXPECT_FLOAT_EQ(lerpFront->value(), 0.7f);
}

TEST_F(Gauges, CounterStepsToTheNewValueAndCountsTo99999999WhenItStarts) {
  GameObject* go = UIChild(nullptr, "counter");
  auto* text = go->AddComponent<Engine::Text>();
  NumberCounter* counter = nullptr;
  {
    Engine::DeferAwake defer;
    counter = go->AddComponent<NumberCounter>();
    counter->CountDownText = text;
    // Set before the counter wakes, because the count that runs at its start begins from this
    // value.
    counter->_value = 1234;
  }
  // The distance is 99,999,999 - 1,234 = 99,998,765. A thirtieth of it, rounded up, is 3,333,293,
  // and adding 1,234 gives the 3,334,527 expected after one frame.
  Frames(1);
  EXPECT_EQ(text->text(), "3,334,527") << "the start counts from the value, 3,333,293 a step";
  // Thirty such steps would end at 100,000,024, so the last one has to stop at the target.
  Seconds(2.0f);
  EXPECT_EQ(text->text(), "99,999,999");
  EXPECT_EQ(counter->Value(), 1234) << "the count shows, the value stays";

  struct Case {
    int from, to;
    std::vector<std::string> shown;
  };
  // Small distances still move by at least 1: 10 / 30 rounds up to 1, which is why every number
  // from 1 to 10 appears.
  const Case cases[] = {
      {0, 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {10, 0, {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}},
      {0, 100, {"4", "8", "12"}},  // 100 / 30 rounds up to 4: only the first numbers checked
      {5, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    counter->SetValue(c.from);
    // Lets the count to `from` finish, so none of its numbers fall into the list recorded next.
    Seconds(2.0f);
    // A mark the counter does not write itself, so a text that was never touched can be
    // recognised.
    text->SetText("-");
    std::vector<std::string> seen;
    counter->SetValue(c.to);
    for (int i = 0; i < 80; ++i) {
      // Read before stepping, so the number shown by SetValue itself is caught. Repeats are
      // dropped, which makes the list independent of how many frames a step lasts.
      if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
      Frames(1);
    }
    if (c.shown.empty()) {
      EXPECT_EQ(seen, std::vector<std::string>{"-"}) << "equal values show nothing";
      continue;
    }
    ASSERT_GE(seen.size(), c.shown.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + static_cast<long>(c.shown.size())), c.shown)
        << "the first number shows at once";
    // Texts carry thousands separators, but the targets here stay below 1,000, so to_string gives
    // the same form.
    EXPECT_EQ(seen.back(), std::to_string(c.to));
    EXPECT_EQ(counter->Value(), c.to);
  }
}
