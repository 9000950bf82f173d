// The counted ranch conditions the building condition rows show: each kind's
// rule, the count and completion, a rider asked about a mount kind, and the
// dispatch and merchant rows that show them.
#include <gtest/gtest.h>

#include <vector>

#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Error.h"
#include "engine/ui/Text.h"
#include "gameui/common/CharacterListItemData.h"
#include "ranch/BuildingConditionItem.h"
#include "ranch/RanchConditionAmount.h"

using namespace VantrelPuzzle;
using Element = PellowBase::CharacterElementType;
using VantrelPuzzle::Network::C_CharacterType;

namespace {

// A character as the counters read it: kind, element, grade and level.
class Character final : public Hero::CharacterListItemData {
 public:
  Character(C_CharacterType type, Element element, int32_t grade, int32_t level)
      : type_(type), element_(element), grade_(grade), level_(level) {}
  // Identity, skill, rider type and ordering return fixed values. What varies between test
  // characters is the four constructor arguments: kind, element, grade and level.
  int64_t uid() const override { return 0; }
  int32_t tabelId() const override { return 0; }
  int32_t level() const override { return level_; }
  void setLevel(int32_t value) override { level_ = value; }
  int32_t skillLevel() const override { return 0; }
  void setSkillLevel(int32_t) override {}
  int32_t nowGrad() const override { return grade_; }
  void setNowGrad(int32_t value) override { grade_ = value; }
  int32_t birthGrad() const override { return 0; }
  C_CharacterType CharacterType() const override { return type_; }
  Element elementType() const override { return element_; }
  Hero::C_RiderType riderType() const override { return Hero::C_RiderType::None; }
  PellowBase::RankType rankType() const override { return {}; }
  int32_t mainOptionTableId() const override { return 0; }
  int32_t MainOrder() const override { return 0; }
  int32_t SubOrder() const override { return 0; }

 private:
  C_CharacterType type_;
  Element element_;
  int32_t grade_;
  int32_t level_;
};

// Fixes the kind, so a case varies only element, grade and level. A rider has to be built with the
// constructor directly.
Character Mount(Element element, int32_t grade, int32_t level) {
  return {C_CharacterType::Mount, element, grade, level};
}

TEST(RanchConditionAmount, EachKindCountsTheCharactersThatMeetItWithoutACap) {
  // The first argument is what a character must meet and the second is how many characters are
  // needed, so this one wants two Fire characters.
  RanchCharacterElementAmount element(Element::Fire, 2);
  RanchCharacterGradeAmount grade(3, 3);
  RanchCharacterLevelAmount level(20, 1);
  RanchCharacterTypeAmount type(PellowBase::CharacterType::Mount, 2);
  RanchCharacterElementAmount all(Element::ALL, 1);
  // Traced by hand: the first and third are Fire, the first two have grade 3 or more, the first
  // alone reaches level 20, all four are mounts, and the last alone has the ALL element.
  const std::vector<Character> mounts = {Mount(Element::Fire, 3, 20), Mount(Element::Ice, 4, 19),
                                         Mount(Element::Fire, 2, 1), Mount(Element::ALL, 1, 1)};
  // Base class pointers let one loop feed every counter the same characters. Each counter keeps
  // its own running count, which the table below then reads.
  std::vector<RanchConditionAmount*> counters{&element, &grade, &level, &type, &all};
  for (const auto& m : mounts)
    for (RanchConditionAmount* c : counters) c->CheckCondition(m);
  struct Case {
    const RanchConditionAmount* counter;
    int32_t counted;
    bool complete;
    const char* why;
  };
  // The type counter needs two and counts four, so the count is not clamped and completion means
  // reaching or passing the need. The grade counter stays incomplete because it has two of three.
  const Case cases[] = {
      {&element, 2, true, "Fire counts Fire only, not ALL"},
      {&grade, 2, false, "grade 3 and 4, not 2 or 1"},
      {&level, 1, true, "level 20 and up"},
      {&type, 4, true, "every mount, past the two needed"},
      {&all, 1, true, "ALL counts only ALL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.counter->CompleteAmount, c.counted) << c.why;
    EXPECT_EQ(c.counter->IsComplete(), c.complete) << c.why;
  }

  // A reset clears the count but keeps the needed amount, which is still 2 when read through the
  // condition interface below. The counter can then count a new set of characters.
  type.ResetConditionAmount();
  EXPECT_EQ(type.GetCompleteAmount(), 0);
  EXPECT_FALSE(type.IsComplete());
  const IRanchAmountCondition& asked = type;
  EXPECT_EQ(asked.GetTotalCompleteAmount(), 2);
  // With a need of 0 the starting count of 0 is already enough, so no character has to be checked
  // first.
  RanchCharacterLevelAmount none(99, 0);
  EXPECT_TRUE(none.IsComplete()) << "needing none is complete before any character";
  // None is a key like the others and does not stand for any kind, so the mount leaves the count
  // at 0.
  RanchCharacterTypeAmount noKind(PellowBase::CharacterType::None, 1);
  noKind.CheckCondition(Mount(Element::Fire, 1, 1));
  EXPECT_EQ(noKind.CompleteAmount, 0) << "a mount counts only against the Mount key";
}

// The mismatch raises an error and is not just left uncounted. The count is still 0 afterwards, so
// the failed check leaves no partial result behind.
TEST(RanchConditionAmount, AMountKindAskedAboutARiderIsAFailure) {
  RanchCharacterTypeAmount type(PellowBase::CharacterType::Mount, 1);
  const Character rider(C_CharacterType::Rider, Element::Fire, 1, 1);
  EXPECT_THROW(type.CheckCondition(rider), Engine::Error);
  EXPECT_EQ(type.CompleteAmount, 0);
}

// A row with every panel and text.
template <typename Row>
Row* MakeRow() {
  // Both row types offer the same panel and text fields, which lets one template fill either.
  // Nothing is deleted here; the fixture resets the world around each test.
  auto* row = Engine::GameObject::CreateUI("Row")->AddComponent<Row>();
  auto panel = [](const char* name) { return Engine::GameObject::CreateUI(name); };
  auto text = [](const char* name) { return Engine::GameObject::CreateUI(name)->AddComponent<Engine::Text>(); };
  row->conditionAmountText = text("Count");
  row->typePanel = panel("Type");
  row->riderAmountPanel = panel("Riders");
  row->mountAmountPanel = panel("Mounts");
  row->elementPanel = panel("Element");
  row->gradePanel = panel("Grade");
  row->gradeText = text("GradeText");
  row->levelPanel = panel("Level");
  row->levelText = text("LevelText");
  row->checkMark = panel("Check");
  return row;
}

// The panels shown, in field order: type, riders, mounts, element, grade, level.
template <typename Row>
std::vector<bool> Panels(const Row* row) {
  // The expectations compare by position, so a change to this order means changing each expected
  // list with it.
  return {row->typePanel->activeSelf(),    row->riderAmountPanel->activeSelf(), row->mountAmountPanel->activeSelf(),
          row->elementPanel->activeSelf(), row->gradePanel->activeSelf(),       row->levelPanel->activeSelf()};
}

// Resets the world and the localization on the way out, so rows and texts from one test do not
// reach the next.
class BuildingConditionRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // Both languages carry the same text, so the expected strings hold whichever of the two is
    // selected. The {0} takes the level: 20 becomes "Lv.20".
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nRanch/UI_Dispatch_ConditionAmountMax,Ready,Ready\nCommon/UI_Level_Dot,Lv.{0},Lv.{0}\n",
        "Ranch.csv");
  }
  void TearDown() override {
    Engine::World::Reset();
    VantrelPuzzle::Localization::ResetForTests();
  }
};

// One row is reused for three conditions in turn, so the panel checks also show that panels of the
// earlier condition are switched off.
TEST_F(BuildingConditionRowTest, ADispatchRowCountsColoursAndMarksItsCondition) {
  using VantrelPuzzle::GameItem::BuildingDispatchConditionItem;
  auto* row = MakeRow<BuildingDispatchConditionItem>();
  // The fields are set directly, without running characters through the counter, so the row can be
  // given an exact count.
  RanchCharacterTypeAmount mounts;
  mounts.CharacterType = PellowBase::CharacterType::Mount;
  mounts.TotalCompleteAmount = 2;
  mounts.CompleteAmount = 1;
  row->SetCondition(&mounts);
  // While incomplete, only the current count is inside the red tag and the needed amount follows
  // it in the normal colour.
  EXPECT_EQ(row->conditionAmountText->text(), "<color=#ff0000>1</color>/2");
  EXPECT_FALSE(row->checkMark->activeSelf());
  EXPECT_EQ(Panels(row), (std::vector<bool>{true, false, true, false, false, false}));
  // The row is given the same object again after its count changes. At 2 of 2 a type condition
  // shows the localized ready text, where the full grade condition below shows its numbers in
  // green.
  mounts.CompleteAmount = 2;
  row->SetCondition(&mounts);
  EXPECT_EQ(row->conditionAmountText->text(), "Ready");
  EXPECT_TRUE(row->checkMark->activeSelf());

  RanchCharacterGradeAmount grade;
  grade.Grade = 3;
  grade.TotalCompleteAmount = 3;
  grade.CompleteAmount = 3;
  row->SetCondition(&grade);
  EXPECT_EQ(row->gradeText->text(), "3");
  EXPECT_EQ(row->conditionAmountText->text(), "<color=#00ff00>3/3</color>");
  EXPECT_TRUE(row->checkMark->activeSelf());
  EXPECT_EQ(Panels(row), (std::vector<bool>{false, false, false, false, true, false}));

  RanchCharacterLevelAmount level;
  level.ConditionLevel = 20;
  level.TotalCompleteAmount = 1;
  // The count was not set here, so this also relies on a new condition starting at 0.
  row->SetCondition(&level);
  EXPECT_EQ(row->levelText->text(), "Lv.20");
  EXPECT_EQ(row->conditionAmountText->text(), "<color=#ff0000>0</color>/1");
  EXPECT_THROW(row->SetCondition(nullptr), Engine::Error);
}

TEST_F(BuildingConditionRowTest, AMerchantRowShowsEveryConditionWithoutCountsAndStopsAtAMissingOne) {
  using VantrelPuzzle::GameItem::BuildingMerchantConditionItem;
  auto* row = MakeRow<BuildingMerchantConditionItem>();
  // A marker text: if the merchant row wrote a count, the check below would no longer find it.
  row->conditionAmountText->SetText("kept");
  RanchCharacterElementAmount element;
  element.ConditionElementType = Element::Ice;
  RanchCharacterLevelAmount level;
  level.ConditionLevel = 20;
  // The merchant row takes a list and adds up the panels, so element and level show together,
  // while a dispatch row shows one condition at a time.
  row->SetCondition({&element, &level});
  EXPECT_EQ(Panels(row), (std::vector<bool>{false, false, false, true, false, true}));
  EXPECT_EQ(row->levelText->text(), "20") << "the plain level";
  EXPECT_EQ(row->conditionAmountText->text(), "kept") << "no count";
  // The caller switches the check mark on this row, with no completion count involved.
  row->SetActiveCheckMark(true);
  EXPECT_TRUE(row->checkMark->activeSelf());

  RanchCharacterGradeAmount grade;
  grade.Grade = 4;
  // The list is handled in order. The element and level panels from the previous call are cleared,
  // grade is shown, and the null entry raises the error before level is reached, which leaves
  // grade alone on.
  EXPECT_THROW(row->SetCondition({&grade, nullptr, &level}), Engine::Error);
  EXPECT_EQ(Panels(row), (std::vector<bool>{false, false, false, false, true, false})) << "the earlier panels stay";
}

}  // namespace
