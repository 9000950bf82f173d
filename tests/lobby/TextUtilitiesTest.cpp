// Joined strings, the random label and colour, and the pooled debug texts.
#include "LobbyFixture.h"
#include "engine/core/Random.h"
#include "engine/core/RandomShapes.h"
#include "engine/ui/Image.h"
#include "lobby/presentation/Text3DForEditor.h"
#include "lobby/presentation/TextUtilities.h"

using VantrelPuzzle::StringTools;

namespace {

class TextUtilitiesTest : public LobbyTest {};

TEST_F(TextUtilitiesTest, MergeJoinsWithTheLinkBetweenOnly) {
  const std::vector<std::string> none, one{"a"}, three{"a", "b", "c"};
  EXPECT_EQ(StringTools::MergeStringArray(none, ","), "");
  EXPECT_EQ(StringTools::MergeStringArray(one, ","), "a");
  EXPECT_EQ(StringTools::MergeStringArray(three, ","), "a,b,c");
}

TEST_F(TextUtilitiesTest, RandomLabelAndColourStayInTheirRanges) {
  Engine::Random::InitState(7);
  for (int i = 0; i < 50; ++i) {
    auto* go = Engine::GameObject::CreateUI("Number");
    auto* text = go->AddComponent<Engine::Text>();
    go->AddComponent<VantrelPuzzle::RandomTextNumber>();
    auto* image = go->AddComponent<Engine::Image>();
    go->AddComponent<VantrelPuzzle::RandomColor>();
    Frame();
    const int n = std::stoi(text->text());
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 998);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    const Engine::Vector3 p = Engine::RandomShapes::InsideUnitSphere();
    EXPECT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
  }
  EXPECT_EQ(Engine::RandomShapes::HSVToRGB(0.0f, 1.0f, 1.0f), Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(Engine::RandomShapes::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f), Engine::Color(0, 1, 0, 1));
}

TEST_F(TextUtilitiesTest, ThreeDebugTextsWithinTwoSecondsAreThreeTexts) {
  std::vector<Engine::Ref<VantrelPuzzle::Text3DForEditor>> shown;
  for (const char* t : {"Hit:1", "Hit:2", "Hit:3"}) {
    shown.emplace_back(VantrelPuzzle::Text3DForEditor::ShowText(t, {0, 2, 0}));
    Seconds(0.5f);
  }
  ASSERT_EQ(shown.size(), 3u);
  for (auto& s : shown) ASSERT_TRUE(s && s->gameObject()->activeSelf());
  EXPECT_NE(shown[0].Get(), shown[2].Get());
  EXPECT_EQ(shown[2]->Text->text(), "Hit:3");
  Seconds(2.5f);
  for (auto& s : shown) EXPECT_FALSE(s && s->gameObject()->activeSelf()) << "back in the pool";
}

}  // namespace
