/*
 * Checks small display helpers of the lobby: colour tags, atlas paths, star rows, a toggle, image
 * and text copies, and the difficulty popup. The star tests build a row of hidden images under an
 * inactive parent, call Select or HideAll on the visualizer, then read the row back as a short
 * string, so that one comparison covers both visibility and sprite. Components that use their
 * references on activation are created inactive, wired up, and then switched on.
 */
#include "LobbyFixture.h"
#include "PellowEnums.h"
#include "data/TableErrors.h"
#include "data/VantrelAtlasPathMaker.h"
#include "gameui/presentation/ContinuousVisualizer.h"
#include "gameui/presentation/GameColor.h"
#include "gameui/presentation/StationMissionGradeVisualizer.h"
#include "gameui/presentation/ToggleInfo.h"
#include "gameui/presentation/TotalWarDifficultViewer.h"
#include "gameui/presentation/UIImageCopy.h"
#include "gameui/presentation/UITextCopy.h"
#include "gameui/presentation/UITotalWarDifficultQuestionPopup.h"

using VantrelPuzzle::GameColor;
using VantrelPuzzle::StationMissionGradeVisualizer;
using VantrelPuzzle::StationMissionGradeVisualizer2;
using Atlas = VantrelPuzzle::VantrelAtlasPathMaker;

namespace {

// Gives the ContinuousVisualizer template a concrete component type that AddComponent can create.
// It adds no behaviour of its own.
class ImageRun : public VantrelPuzzle::ContinuousVisualizer<Engine::Image> {
 public:
  ENGINE_TYPE_NAME(presentationtest, ImageRun)
  ENGINE_COMPONENT(ImageRun)
};

class PresentationTest : public LobbyTest {
 protected:
  template <typename T>
  T* Stars(int n) {
    auto* go = Engine::GameObject::CreateUI("Stars");
    // The parent stays inactive until selectObjects is full, so code that T runs on activation
    // finds the whole row.
    go->SetActive(false);
    auto* v = go->AddComponent<T>();
    for (int i = 0; i < n; ++i) {
      auto* star = Engine::GameObject::CreateUI("Star" + std::to_string(i));
      star->transform()->SetParent(go->transform(), false);
      // Stars start hidden, so a star that Row reports as visible was switched on by the
      // visualizer under test.
      star->SetActive(false);
      v->selectObjects.emplace_back(star->AddComponent<Engine::Image>());
    }
    go->SetActive(true);
    return v;
  }
  // One letter per star: sprite name's first letter, '.' for a hidden star.
  template <typename T>
  static std::string Row(T* v) {
    std::string out;
    for (auto& s : v->selectObjects) {
      // Reads the star's own flag, not its parents' state. A visible star without a sprite becomes
      // '?', which lets tests that set no sprites still check visibility.
      if (!s->gameObject()->activeSelf())
        out += '.';
      else
        out += s->sprite ? s->sprite->name[0] : '?';
    }
    return out;
  }
  static Engine::SpritePtr Sprite(const char* name) { return Engine::Sprite::Create(name, {0, 0, 8, 8}); }
};

TEST_F(PresentationTest, ColourTags) {
  EXPECT_EQ(GameColor::ToColorString("5/10", GameColor::EColor::NotEnoughAmount), "<color=#ff0000>5/10</color>");
  EXPECT_EQ(GameColor::GetColorString(Engine::FormatArg(1200), GameColor::EColor::MaxAmount),
            "<color=#fd9604>1200</color>");
  EXPECT_EQ(GameColor::GetHexColor(GameColor::EColor::Clear), "000000");
  // The cast produces a value without a colour entry. The lookup has to throw here instead of
  // reading past its colours.
  EXPECT_THROW(GameColor::GetHexColor(static_cast<GameColor::EColor>(4)), VantrelPuzzle::Data::OutOfRangeError);
}

TEST_F(PresentationTest, AtlasPaths) {
  EXPECT_EQ(Atlas::GetAtlasPath(Atlas::AtlasType::SkillAtlas, ""), "SkillAtlas[]");
  EXPECT_EQ(Atlas::GetAtlasPath(Atlas::AtlasType::Item, "Gold"), "Item[Gold]");
  EXPECT_EQ(Atlas::GetCharacterIconPath("hero_01"), "CharacterIcon/hero_01.png");
  // Covers both sides of the valid range. Zero is refused too, so a zero-initialised AtlasType
  // does not yield a path.
  for (int bad : {0, 7, -1}) {
    SCOPED_TRACE(bad);
    try {
      Atlas::GetAtlasTypeName(static_cast<Atlas::AtlasType>(bad));
      // Reached when the call returns normally. It records a failure without leaving the loop, so
      // the remaining values are still tried.
      ADD_FAILURE() << "no error";
    } catch (const VantrelPuzzle::Data::OutOfRangeError& e) {
      EXPECT_NE(std::string(e.what()).find("AtlasType"), std::string::npos);
    }
  }
}

TEST_F(PresentationTest, ContinuousVisualizerShowsFromTheSelectedIndexOn) {
  auto* v = Stars<ImageRun>(5);
  // Everything is made visible first, so the dots expected below prove that Select hides stars as
  // well as showing them.
  v->ShowAll();
  v->Select(2);
  // Index 2 of five hides stars 0 and 1 and shows 2, 3 and 4. They have no sprites, hence the
  // question marks.
  EXPECT_EQ(Row(v), "..???");
  // An index past the last star is ignored: both the row and SelectedIndex keep the values from
  // Select(2).
  v->Select(7);
  EXPECT_EQ(Row(v), "..???");
  EXPECT_EQ(v->SelectedIndex, 2);
}

TEST_F(PresentationTest, GradeStarsLightUpToTheIndexAndHideAllLightsOne) {
  auto* v = Stars<StationMissionGradeVisualizer>(5);
  v->gradeStar = Sprite("grade");
  v->emptyStar = Sprite("empty");
  // The index is inclusive, so 0 lights one star and 3 lights four.
  v->Select(0);
  EXPECT_EQ(Row(v), "geeee");
  v->Select(3);
  EXPECT_EQ(Row(v), "gggge");
  // For this visualizer HideAll hides no star. It falls back to the same row as Select(0).
  v->HideAll();
  EXPECT_EQ(Row(v), "geeee");
}

TEST_F(PresentationTest, TwoRoundGradeStars) {
  auto* v = Stars<StationMissionGradeVisualizer2>(10);
  v->boundaryOverStar = Sprite("over");
  v->inBoundaryStar = Sprite("in");
  v->emptyStar = Sprite("empty");
  // Ten stars stand for twenty grades. Indexes 0 to 9 fill the row with the "in" sprite; from 10
  // on, index minus 10 is the last star with the "over" sprite, so 13 gives four of them and six
  // "in" stars. Index 20 and -1 both give the full second round.
  struct Case {
    int index;
    const char* row;
  } cases[] = {{3, "iiiieeeeee"},  {9, "iiiiiiiiii"},  {10, "oiiiiiiiii"}, {13, "ooooiiiiii"},
               {19, "oooooooooo"}, {20, "oooooooooo"}, {-1, "oooooooooo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    v->Select(c.index);
    EXPECT_EQ(Row(v), c.row);
  }
  // The last case selected -1, so this also shows that a negative index counts as being in the
  // second round.
  EXPECT_TRUE(v->IsOver());
}

TEST_F(PresentationTest, ToggleInfoStartsFromItsSettingAndFlips) {
  auto* target = Engine::GameObject::CreateUI("Info");
  auto* go = Engine::GameObject::CreateUI("Toggle");
  go->SetActive(false);
  auto* toggle = go->AddComponent<VantrelPuzzle::ToggleInfo>();
  toggle->toggleTarget = target;
  go->SetActive(true);
  // The toggle applies its initial setting once it starts, which here leaves the target hidden
  // before any click.
  Frame();
  EXPECT_FALSE(target->activeSelf());
  toggle->ClickToggle();
  EXPECT_TRUE(target->activeSelf());
  toggle->ClickToggle();
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(PresentationTest, CopiesTakeTheirTargetEachTimeTheyAreShown) {
  auto* source = Engine::GameObject::CreateUI("Source");
  auto* srcImage = source->AddComponent<Engine::Image>();
  auto* srcText = source->AddComponent<Engine::Text>();
  srcImage->sprite = Sprite("first");
  srcText->SetText("one");
  auto* go = Engine::GameObject::CreateUI("Copy");
  go->SetActive(false);
  auto* image = go->AddComponent<Engine::Image>();
  auto* text = go->AddComponent<Engine::Text>();
  go->AddComponent<VantrelPuzzle::UIImageCopy>()->target = srcImage;
  go->AddComponent<VantrelPuzzle::UITextCopy>()->target = srcText;
  go->SetActive(true);
  EXPECT_EQ(image->sprite->name, "first");
  EXPECT_EQ(text->text(), "one");
  srcImage->sprite = Sprite("second");
  srcText->SetText("two");
  // The copy is taken when the object is shown and does not follow the source, so the old text
  // remains until the next activation.
  EXPECT_EQ(text->text(), "one");
  // Switching the object off and on again is what makes both copies read their targets anew.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(image->sprite->name, "second");
  EXPECT_EQ(text->text(), "two");
}

TEST_F(PresentationTest, DifficultyPopupShowsTheDifficultyAndStaysOpenOnEnter) {
  auto* viewerGo = Engine::GameObject::CreateUI("Viewer");
  auto* viewer = viewerGo->AddComponent<VantrelPuzzle::TotalWarDifficultViewer>();
  auto* selector = viewerGo->AddComponent<Drovane::TransformSelector>();
  for (int i = 0; i < 4; ++i) {
    auto* o = Engine::GameObject::CreateUI("D" + std::to_string(i));
    selector->selectObjects.emplace_back(o->transform());
  }
  viewer->difficultSelector = selector;
  auto* popup = Engine::GameObject::CreateUI("Popup")->AddComponent<VantrelPuzzle::UITotalWarDifficultQuestionPopup>();
  // The viewer and its selector have to be wired before SetData, which passes the difficulty on to
  // them.
  popup->totalWarDifficultViewer = viewer;
  int entered = 0;
  popup->SetData(PellowBase::TotalWarDifficult::Hard, [&] { ++entered; });
  // Hard maps to index 2, and the other three objects must be switched off.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(selector->selectObjects[i]->gameObject()->activeSelf(), i == 2);
  // Entering runs the callback once and leaves the popup active; closing it is not part of this
  // click.
  popup->OnClickEnter();
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
}

}  // namespace
