// The counted ranch conditions the building condition rows show: each kind's
// rule, the count and completion, and a rider asked about a mount kind.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Error.h"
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

}  // namespace
