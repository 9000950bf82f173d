// Assignment limits of ranch buildings against rider and mount records.
#include <gtest/gtest.h>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/TableErrors.h"
#include "engine/core/Error.h"
#include "gameui/common/VantrelCharacterCondition.h"

namespace Data = VantrelPuzzle::Data;
using Kind = PellowBase::BuildingAssignLimitCondition;
using VantrelPuzzle::VantrelCharacterCondition;

namespace {

// The single-limit form is checked first, then the list form. A type limit of 2 holds for the
// mount and not for the rider, and a null character gets false instead of being read. Limits equal
// to the record's value hold, such as level 10 against 10.
TEST(CharacterConditionTest, LimitsHoldByKindAndAllMustHold) {
  PellowBase::NewBaseClassData rider;
  rider.Level = 7;
  rider.Grade = 2;
  PellowBase::MountData mount;
  mount.Level = 10;
  struct Case {
    const PellowBase::NewBaseClassData* who;
    Kind kind;
    int32_t value;
    bool holds;
  } cases[] = {
      {&rider, Kind::None, 0, true},
      {&rider, Kind::CharacterType, 1, false},
      {&rider, Kind::CharacterType, 2, false},
      {&mount, Kind::CharacterType, 2, true},
      {&mount, Kind::CharacterType, 1, false},
      {nullptr, Kind::CharacterType, 2, false},
      {&mount, Kind::CharacterLevel, 10, true},
      {&rider, Kind::CharacterLevel, 10, false},
      {&rider, Kind::CharacterGrade, 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VantrelCharacterCondition::Condition(c.who, c.kind, c.value), c.holds)
        << static_cast<int>(c.kind) << " " << c.value;

  // Kinds and values pair up by index: level 5, grade 3. The rider's grade of 2 misses 3, and that
  // alone fails the whole list.
  const Kind kinds[] = {Kind::CharacterLevel, Kind::CharacterGrade};
  const int32_t values[] = {5, 3};
  EXPECT_FALSE(VantrelCharacterCondition::Condition(&rider, kinds, values));
  // With no limits there is nothing to fail, so empty lists hold.
  EXPECT_TRUE(VantrelCharacterCondition::Condition(&rider, std::span<const Kind>{}, std::span<const int32_t>{}));
  // The answer is the value of the first type entry, 2; the level entry before it and the second
  // type entry are passed over. Without a type entry the answer is 0.
  const Kind typed[] = {Kind::CharacterLevel, Kind::CharacterType, Kind::CharacterType};
  const int32_t typedValues[] = {1, 2, 1};
  EXPECT_EQ(VantrelCharacterCondition::CheckCharacterTypeOpen(typed, typedValues), 2);
  EXPECT_EQ(VantrelCharacterCondition::CheckCharacterTypeOpen(kinds, values), 0);
}

// A kind that Condition does not handle, a number outside the expected kinds and lists of unequal
// length all throw, so bad table data cannot pass for an unmet limit.
TEST(CharacterConditionTest, CallerAndDataErrorsRaiseRatherThanAnswerFalse) {
  PellowBase::NewBaseClassData rider;
  EXPECT_THROW(VantrelCharacterCondition::Condition(&rider, Kind::CharacterElementType, 1), Engine::Error);
  EXPECT_THROW(VantrelCharacterCondition::Condition(&rider, static_cast<Kind>(9), 1), Data::OutOfRangeError);
  const Kind kinds[] = {Kind::CharacterLevel};
  EXPECT_THROW(VantrelCharacterCondition::Condition(&rider, kinds, std::span<const int32_t>{}), Engine::Error);
}

}  // namespace
