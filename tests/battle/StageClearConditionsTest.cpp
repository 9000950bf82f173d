// The three stars of a won stage, each condition against its value.
#include <gtest/gtest.h>

#include <vector>

#include "PellowEnums.h"
#include "battle/modes/StageClearConditions.h"

using namespace VantrelPuzzle::Battle;
using PellowBase::CharacterElementType;
using PellowBase::MountType;
using PellowBase::StageClearConditionType;
using T = PellowBase::StageClearConditionType;

namespace {

// Checks the two functions that decide a won stage's stars against hand-built battle facts. One
// test gives the single-condition check a table of type, value and facts, and expects met or not
// met. Its facts are one base set and copies that change a single field, so a row's result traces
// back to one cause. The other test passes whole condition lists and looks at the three result
// bytes, above all when the lists are short or empty.
TEST(StageClearConditions, EachConditionAgainstItsValue) {
  StageClearFacts facts;
  facts.hp = 500;
  facts.maxHp = 1000;
  facts.mounts = {{MountType::Bull, CharacterElementType::Fire}, {MountType::Bull, CharacterElementType::Ice}};
  facts.specialBlockUseCount = 3;
  facts.match4Count = 2;
  facts.match5Count = 0;
  StageClearFacts noMounts = facts;
  noMounts.mounts.clear();
  StageClearFacts clearedOnce = facts;
  clearedOnce.earlierClears = 1;
  struct Case {
    const char* name;
    T type;
    int value;
    // A reference, so rows share the sets built above, which must outlive the table.
    const StageClearFacts& facts;
    bool met;
  };
  // Limits are inclusive: 500 of 1000 HP is 50%, which meets 50 and misses 51. The clear count
  // must match exactly with this win included: one earlier clear makes this the second, so 2 holds
  // and 1 fails.
  const Case cases[] = {
      {"first clear", T::StageClearCount, 1, facts, true},
      {"first-clear condition on the second clear", T::StageClearCount, 1, clearedOnce, false},
      {"second clear", T::StageClearCount, 2, clearedOnce, true},
      {"exactly half the HP", T::HpOver, 50, facts, true},
      {"more than half", T::HpOver, 51, facts, false},
      {"all bulls", T::OnlyMountType, 1, facts, true},
      {"not all horses", T::OnlyMountType, 2, facts, false},
      {"no mounts: no mount type", T::OnlyMountType, 1, noMounts, false},
      {"an ice mount among fire", T::OnlyElementType, 1, facts, false},
      {"no mounts: only fire holds", T::OnlyElementType, 1, noMounts, true},
      {"no light mount", T::ExceptElementType, 8, facts, true},
      {"an ice mount", T::ExceptElementType, 2, facts, false},
      {"no mounts: except holds", T::ExceptElementType, 2, noMounts, true},
      {"special blocks", T::MatchSpecialBlock, 3, facts, true},
      {"too few fours", T::MatchNum4, 3, facts, false},
      {"no fives needed", T::MatchNum5, 0, facts, true},
      {"None never", T::None, 0, facts, false},
      {"outside the types", static_cast<T>(9), 0, facts, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStageClearConditionMet(c.type, c.value, c.facts), c.met) << c.name;

  // HP stays at 500 here, so only the zero maximum can make a required 0% fail.
  StageClearFacts dead = facts;
  dead.maxHp = 0;
  EXPECT_FALSE(IsStageClearConditionMet(T::HpOver, 0, dead)) << "no maximum HP: no ratio";
}

TEST(StageClearConditions, AlwaysThreeResultsAndShortRowsCountAsNotMet) {
  StageClearFacts facts;
  facts.hp = facts.maxHp = 100;
  const std::vector<T> types{T::StageClearCount, T::HpOver, T::MatchNum5};
  const std::vector<int> values{1, 50, 1};
  EXPECT_EQ(CalcStageClearConditions(types, values, facts), (std::vector<uint8_t>{1, 1, 0}));
  const std::vector<T> shortTypes{T::HpOver};
  // The second value has no type beside it, so its byte stays 0.
  const std::vector<int> shortValues{50, 10};
  EXPECT_EQ(CalcStageClearConditions(shortTypes, shortValues, facts), (std::vector<uint8_t>{1, 0, 0}));
  EXPECT_EQ(CalcStageClearConditions({}, {}, facts), (std::vector<uint8_t>{0, 0, 0}));
}

}  // namespace
