// The element, grade-star and grade-text widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/item/CharacterElement.h"
#include "gameui/item/CharacterGrade.h"

using namespace VantrelPuzzle::GameItem;
using PellowBase::CharacterElementType;

namespace {

// Builds small UI trees by hand, wires them into the widgets' public fields and reads back which
// children are active, which sprites are set and what the text says. The world is reset before and
// after a test, so no object carries over to the next. Child makes the nodes, Selector groups five
// of them, and Shown turns a selector's state into a list of flags that can be compared in one
// step. The setters run directly, without stepping frames.
class GradeWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::World::Reset(); }
  void TearDown() override { Engine::World::Reset(); }

  // The false argument keeps the child's local placement instead of preserving its place in the
  // world when it is attached.
  static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
    auto* go = Engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // A selector over five children, all shown at first.
  static Drovane::GameObjectSelector* Selector(Engine::GameObject* parent, const std::string& name) {
    auto* go = Child(parent, name);
    auto* selector = go->AddComponent<Drovane::GameObjectSelector>();
    // The order of the children matters: position 1 must be the one for Ice and position 4 the one
    // for Dark, as the expected lists below show.
    for (int i = 0; i < 5; ++i) selector->selectObjects.emplace_back(Child(go, name + std::to_string(i)));
    return selector;
  }
  // Reads activeSelf, the child's own switch, so the answer stays the same when the selector's
  // object itself is hidden.
  static std::vector<bool> Shown(const Drovane::GameObjectSelector* selector) {
    std::vector<bool> shown;
    for (auto& o : selector->selectObjects) shown.push_back(o->activeSelf());
    return shown;
  }
  static Engine::SpritePtr Sprite(const std::string& name) { return Engine::Sprite::Create(name, {0, 0, 10, 10}); }
};

TEST_F(GradeWidgetsTest, GradeShowsTheFirstStarsAndTextShowsXGrade) {
  struct Case {
    int grade;
    std::vector<bool> stars;
  };
  // A grade counts how many stars are lit from the left: 2 lights the first two. Values below zero
  // light none, and 9 lights the five that exist.
  const Case cases[] = {{2, {true, true, false, false, false}},   {0, {false, false, false, false, false}},
                        {-1, {false, false, false, false, false}}, {5, {true, true, true, true, true}},
                        {9, {true, true, true, true, true}},      {1, {true, false, false, false, false}}};
  auto* root = Engine::GameObject::CreateUI("Grade");
  auto* grade = root->AddComponent<CharacterGrade>();
  for (int i = 0; i < 5; ++i) grade->gradeObjects.emplace_back(Child(root, "Star" + std::to_string(i)));
  // One widget goes through the cases in turn, so SetGrade has to switch stars off as well as on:
  // grade 1 comes after 9 and must clear four of them.
  for (const Case& c : cases) {
    grade->SetGrade(c.grade);
    std::vector<bool> shown;
    for (auto& star : grade->gradeObjects) shown.push_back(star->activeSelf());
    EXPECT_EQ(shown, c.stars) << "grade " << c.grade;
  }

  auto* simple = root->AddComponent<CharacterGradeSimple>();
  simple->textGrade = Child(root, "Text")->AddComponent<Engine::Text>();
  simple->SetGrade(4);
  EXPECT_EQ(simple->textGrade->text(), "x4");
  // This widget is made on the stack, without a game object, so its textGrade reference is empty.
  CharacterGradeSimple bare;
  bare.SetGrade(3);  // no text assigned: nothing to do, no crash
}

TEST_F(GradeWidgetsTest, ElementPaintsSelectsAndShowsTheHighGradeEffectFromGradeThree) {
  auto* root = Engine::GameObject::CreateUI("Element");
  auto* element = root->AddComponent<CharacterElement>();
  element->outline = Child(root, "Outline")->AddComponent<Engine::Image>();
  element->elementMark = Child(root, "Mark")->AddComponent<Engine::Image>();
  element->elementBG = Child(root, "BG")->AddComponent<Engine::Image>();
  const CharacterElementType all[] = {CharacterElementType::Fire, CharacterElementType::Ice, CharacterElementType::Wind,
                                      CharacterElementType::Light, CharacterElementType::Dark};
  for (auto e : all) {
    // Sprite names carry the enum's numeric value, which is not the selector position: Dark has
    // value 16 and position 4, Ice has value 2 and position 1.
    const std::string n = std::to_string(static_cast<int>(e));
    element->outlineImages[e] = Sprite("outline" + n);
    element->markImages[e] = Sprite("mark" + n);
    element->bgImages[e] = Sprite("bg" + n);
  }
  element->elementSelector = Selector(root, "Deco");
  element->highGradeFxSelector = Selector(root, "Fx");
  // The effect is shown and hidden through the object that holds the selector, while the selector
  // picks the child inside it.
  Engine::GameObject* fx = element->highGradeFxSelector->gameObject();

  element->SetElement(CharacterElementType::Dark, 2);
  EXPECT_EQ(element->outline->sprite->name, "outline16");
  EXPECT_EQ(element->elementMark->sprite->name, "mark16");
  EXPECT_EQ(element->elementBG->sprite->name, "bg16");
  EXPECT_EQ(Shown(element->elementSelector.Get()), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_FALSE(fx->activeSelf()) << "below grade 3 the effect is hidden";

  // The same element one grade higher: at 3 the effect appears, with the child for Dark selected.
  element->SetElement(CharacterElementType::Dark, 3);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(Shown(element->highGradeFxSelector.Get()), (std::vector<bool>{false, false, false, false, true}));

  element->SetElement(CharacterElementType::Ice, 4);
  EXPECT_EQ(element->outline->sprite->name, "outline2");
  EXPECT_EQ(Shown(element->elementSelector.Get()), (std::vector<bool>{false, true, false, false, false}));

  // Sprites and the effect's selection must stay as the Ice call left them, so the expected values
  // below are still those of Ice.
  element->SetElement(CharacterElementType::ALL, 5);
  EXPECT_EQ(element->outline->sprite->name, "outline2") << "ALL changes nothing";
  EXPECT_EQ(Shown(element->highGradeFxSelector.Get()), (std::vector<bool>{false, true, false, false, false}));

  // A value outside the five shows the effect without changing its selection.
  element->SetElement(static_cast<CharacterElementType>(3), 3);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(Shown(element->elementSelector.Get()), (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(GradeWidgetsTest, ElementWithoutSelectorsOnlyPaints) {
  auto* root = Engine::GameObject::CreateUI("Element");
  auto* element = root->AddComponent<CharacterElement>();
  // Outline, background and both selectors are left unset here. SetElement has to pass over them
  // and still paint the mark, even at a grade that would show the effect.
  element->elementMark = Child(root, "Mark")->AddComponent<Engine::Image>();
  element->markImages[CharacterElementType::Wind] = Sprite("wind");
  element->SetElement(CharacterElementType::Wind, 5);
  EXPECT_EQ(element->elementMark->sprite->name, "wind");
  EXPECT_EQ(CharacterElement::ElementIndex(CharacterElementType::Light), 3);
  // ALL is not one of the five elements and has no position, so callers must expect -1 before
  // indexing with the result.
  EXPECT_EQ(CharacterElement::ElementIndex(CharacterElementType::ALL), -1);
}

}  // namespace
