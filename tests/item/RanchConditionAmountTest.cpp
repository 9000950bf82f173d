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
#include "item/BuildingConditionItem.h"
#include "ranch/RanchConditionAmount.h"

using namespace VantrelPuzzle::Ranch;
using Element = PellowBase::CharacterElementType;

namespace {

RanchConditionCharacter Mount(Element element, uint8_t grade, int32_t level) { return {false, element, grade, level}; }

TEST(RanchConditionAmount, EachKindCountsTheCharactersThatMeetItUntilComplete) {
  RanchCharacterElementAmount element;
  element.ConditionElementType = Element::Fire;
  element.TotalCompleteAmount = 2;
  RanchCharacterGradeAmount grade;
  grade.Grade = 3;
  grade.TotalCompleteAmount = 3;
  RanchCharacterLevelAmount level;
  level.ConditionLevel = 20;
  level.TotalCompleteAmount = 1;
  RanchCharacterTypeAmount type;
  type.CharacterType = PellowBase::CharacterType::Mount;
  type.TotalCompleteAmount = 2;
  const std::vector<RanchConditionCharacter> mounts = {Mount(Element::Fire, 3, 20), Mount(Element::Ice, 4, 19),
                                                       Mount(Element::Fire, 2, 1)};
  for (const auto& m : mounts)
    for (RanchConditionAmount* c : std::vector<RanchConditionAmount*>{&element, &grade, &level, &type})
      c->CheckCondition(m);
  EXPECT_EQ(element.CompleteAmount, 2);
  EXPECT_TRUE(element.IsComplete());
  EXPECT_EQ(grade.CompleteAmount, 2);  // grade 3 and 4, not 2
  EXPECT_FALSE(grade.IsComplete());
  EXPECT_EQ(level.CompleteAmount, 1);
  EXPECT_TRUE(level.IsComplete());
  EXPECT_EQ(type.CompleteAmount, 3);
  EXPECT_TRUE(type.IsComplete());
}

TEST(RanchConditionAmount, AMountKindAskedAboutARiderIsAFailure) {
  RanchCharacterTypeAmount type;
  type.CharacterType = PellowBase::CharacterType::Mount;
  RanchConditionCharacter rider;
  rider.isRider = true;
  EXPECT_THROW(type.CheckCondition(rider), Engine::Error);
  EXPECT_EQ(type.CompleteAmount, 0);
}

// A row with every panel and text.
template <typename Row>
Row* MakeRow() {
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
  return {row->typePanel->activeSelf(),    row->riderAmountPanel->activeSelf(), row->mountAmountPanel->activeSelf(),
          row->elementPanel->activeSelf(), row->gradePanel->activeSelf(),       row->levelPanel->activeSelf()};
}

class BuildingConditionRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nRanch/UI_Dispatch_ConditionAmountMax,Ready,Ready\nCommon/UI_Level_Dot,Lv.{0},Lv.{0}\n",
        "Ranch.csv");
  }
  void TearDown() override {
    Engine::World::Reset();
    VantrelPuzzle::Localization::ResetForTests();
  }
};

TEST_F(BuildingConditionRowTest, ADispatchRowCountsColoursAndMarksItsCondition) {
  using VantrelPuzzle::GameItem::BuildingDispatchConditionItem;
  auto* row = MakeRow<BuildingDispatchConditionItem>();
  RanchCharacterTypeAmount mounts;
  mounts.CharacterType = PellowBase::CharacterType::Mount;
  mounts.TotalCompleteAmount = 2;
  mounts.CompleteAmount = 1;
  row->SetCondition(&mounts);
  EXPECT_EQ(row->conditionAmountText->text(), "<color=#ff0000>1</color>/2");
  EXPECT_FALSE(row->checkMark->activeSelf());
  EXPECT_EQ(Panels(row), (std::vector<bool>{true, false, true, false, false, false}));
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
  row->SetCondition(&level);
  EXPECT_EQ(row->levelText->text(), "Lv.20");
  EXPECT_EQ(row->conditionAmountText->text(), "<color=#ff0000>0</color>/1");
  EXPECT_THROW(row->SetCondition(nullptr), Engine::Error);
}

TEST_F(BuildingConditionRowTest, AMerchantRowShowsEveryConditionWithoutCountsAndStopsAtAMissingOne) {
  using VantrelPuzzle::GameItem::BuildingMerchantConditionItem;
  auto* row = MakeRow<BuildingMerchantConditionItem>();
  row->conditionAmountText->SetText("kept");
  RanchCharacterElementAmount element;
  element.ConditionElementType = Element::Ice;
  RanchCharacterLevelAmount level;
  level.ConditionLevel = 20;
  row->SetCondition({&element, &level});
  EXPECT_EQ(Panels(row), (std::vector<bool>{false, false, false, true, false, true}));
  EXPECT_EQ(row->levelText->text(), "20") << "the plain level";
  EXPECT_EQ(row->conditionAmountText->text(), "kept") << "no count";
  row->SetActiveCheckMark(true);
  EXPECT_TRUE(row->checkMark->activeSelf());

  RanchCharacterGradeAmount grade;
  grade.Grade = 4;
  EXPECT_THROW(row->SetCondition({&grade, nullptr, &level}), Engine::Error);
  EXPECT_EQ(Panels(row), (std::vector<bool>{false, false, false, false, true, false})) << "the earlier panels stay";
}

}  // namespace
