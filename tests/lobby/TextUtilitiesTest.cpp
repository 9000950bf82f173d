// Joined strings, the random label and colour, the pooled debug texts and
// the label that sizes its font to its side.
#include "LobbyFixture.h"
#include "engine/core/Random.h"
#include "engine/core/RandomShapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/elements/VisualTreeAsset.h"
#include "gameui/presentation/LabelAutoFit.h"
#include "gameui/presentation/Text3DForEditor.h"
#include "gameui/presentation/TextUtilities.h"

using VantrelPuzzle::StringTools;

namespace {

class TextUtilitiesTest : public LobbyTest {};

// The link goes between neighbours, so three parts need two links, while one part or none needs no
// link at all.
TEST_F(TextUtilitiesTest, MergeJoinsWithTheLinkBetweenOnly) {
  const std::vector<std::string> none, one{"a"}, three{"a", "b", "c"};
  EXPECT_EQ(StringTools::MergeStringArray(none, ","), "");
  EXPECT_EQ(StringTools::MergeStringArray(one, ","), "a");
  EXPECT_EQ(StringTools::MergeStringArray(three, ","), "a,b,c");
}

TEST_F(TextUtilitiesTest, RandomLabelAndColourStayInTheirRanges) {
  // A fixed seed makes the 50 rounds draw the same values on every run, so a failure can be
  // repeated.
  Engine::Random::InitState(7);
  for (int i = 0; i < 50; ++i) {
    auto* go = Engine::GameObject::CreateUI("Number");
    auto* text = go->AddComponent<Engine::Text>();
    go->AddComponent<VantrelPuzzle::RandomTextNumber>();
    auto* image = go->AddComponent<Engine::Image>();
    go->AddComponent<VantrelPuzzle::RandomColor>();
    // Both components get a frame to write their value before it is read. If the label held no
    // number, std::stoi would throw and fail the test.
    Frame();
    const int n = std::stoi(text->text());
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 998);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    const Engine::Vector3 p = Engine::RandomShapes::InsideUnitSphere();
    // The squared length is compared with 1, which needs no square root because the radius is 1.
    EXPECT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
  }
  EXPECT_EQ(Engine::RandomShapes::HSVToRGB(0.0f, 1.0f, 1.0f), Engine::Color(1, 0, 0, 1));
  // Hue runs from 0 to 1 for the full circle, not in degrees, so a third of the way round is pure
  // green.
  EXPECT_EQ(Engine::RandomShapes::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f), Engine::Color(0, 1, 0, 1));
}

TEST_F(TextUtilitiesTest, ThreeDebugTextsWithinTwoSecondsAreThreeTexts) {
  // Weak references instead of raw pointers, so the last loop can also cope with a text that was
  // destroyed rather than pooled.
  std::vector<Engine::Ref<VantrelPuzzle::Text3DForEditor>> shown;
  for (const char* t : {"Hit:1", "Hit:2", "Hit:3"}) {
    shown.emplace_back(VantrelPuzzle::Text3DForEditor::ShowText(t, {0, 2, 0}));
    Seconds(0.5f);
  }
  ASSERT_EQ(shown.size(), 3u);
  // 1.5 s have passed and the oldest text has half a second left, so none has gone back yet. A
  // pool that handed out a text still in use would fail the comparison of the first and the third.
  for (auto& s : shown) ASSERT_TRUE(s && s->gameObject()->activeSelf());
  EXPECT_NE(shown[0].Get(), shown[2].Get());
  EXPECT_EQ(shown[2]->Text->text(), "Hit:3");
  // The last text appeared at 1.0 s and ends at 3.0 s; this wait reaches 4.0 s.
  Seconds(2.5f);
  for (auto& s : shown) EXPECT_FALSE(s && s->gameObject()->activeSelf()) << "back in the pool";
}

TEST_F(TextUtilitiesTest, AutoFitLabelFollowsItsSideOnlyPastOnePercent) {
  using Engine::Rect;
  using VantrelPuzzle::LabelAutoFit;
  // The element type has to be declared before a document can create it by name; the cast below
  // would otherwise give null.
  LabelAutoFit::Declare();
  struct Step {
    Rect rect;
    float fontSize;
  };
  struct Case {
    const char* document;
    std::vector<Step> steps;
  };
  // The default is a tenth of the width: 200 gives 20. Going to 201 is a change of 0.5% and is
  // ignored, while 205 is 2.5% and gives 20.5. With the vertical axis, half of 40 is 20 whatever
  // the width. A ratio of 0.9 falls back to 0.1, but 0.0 is accepted and gives a size of 0.
  const std::vector<Case> cases = {
      {R"({"type": "LabelAutoFit", "name": "fit"})",
       {{Rect(0, 0, 200, 40), 20.0f}, {Rect(0, 0, 201, 40), 20.0f}, {Rect(0, 0, 205, 40), 20.5f}}},
      {R"({"type": "LabelAutoFit", "attributes": {"ratio": "0.5", "ratio-axis": "Vertical"}})",
       {{Rect(0, 0, 200, 40), 20.0f}, {Rect(0, 0, 900, 40), 20.0f}}},
      // Out of bounds or unknown: the defaults.
      {R"({"type": "LabelAutoFit", "attributes": {"ratio": "0.9", "ratio-axis": "Diagonal"}})",
       {{Rect(0, 0, 300, 40), 30.0f}}},
      {R"({"type": "LabelAutoFit", "attributes": {"ratio": "0.0"}})", {{Rect(0, 0, 300, 40), 0.0f}}},
  };
  for (const Case& c : cases) {
    auto element = Engine::UIElements::VisualTreeAsset::FromJson(c.document).Instantiate();
    auto* label = dynamic_cast<LabelAutoFit*>(element.get());
    ASSERT_NE(label, nullptr) << c.document;
    EXPECT_FLOAT_EQ(label->fontSize(), 1.0f) << "starts at one pixel";
    // The steps share one label, because the threshold compares a new side with the one used
    // before.
    for (const Step& s : c.steps) {
      label->Layout(s.rect);
      EXPECT_FLOAT_EQ(label->fontSize(), s.fontSize) << c.document << " at " << s.rect.width << "x" << s.rect.height;
    }
  }
}

}  // namespace
