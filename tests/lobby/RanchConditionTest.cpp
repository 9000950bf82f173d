// Condition rows: owned amounts (diamonds together), building levels (absent
// or unbuilt counts as level 0), finished main quests, and the all-met check.
#include <nlohmann/json.hpp>

#include "LobbyFixture.h"
#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "gameui/common/RanchUICondition.h"
#include "network/state/BuildingDataContainer.h"
#include "network/state/ServerDataContainer.h"

using json = nlohmann::json;
using Drovane::CompareType;
using PellowBase::BuildingType;
using namespace VantrelPuzzle::Lobby;

namespace {

// The conditions take their state from the shared server mirror, so a test first fills that mirror
// and then makes the condition it checks.
class RanchConditionTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Sheet({{"Item/Count", "{0} x{1}"}, {"Item/Gold", "Gold"}});
    // Types 2 and 3 are the pair that is counted together. The two rows have no name, which is
    // enough here because the description test asks for item 1001 alone.
    json items = json::array(
        {{{"Id", 1001}, {"Type", 1}, {"Name", "Item/Gold"}}, {{"Id", 2001}, {"Type", 2}}, {{"Id", 3001}, {"Type", 3}}});
    DataTest::MakeRoot({{"ItemTable", DataTest::Rows("datas", items)}});
    mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
  }
  // The map is taken by value because the mirror wants a pointer it may write through, while the
  // case rows are const. The refresh by type comes second, since it has no amounts of its own and
  // works on what the mirror holds.
  void Own(std::map<int32_t, int64_t> amounts) {
    mirror->SetAssets(&amounts);
    mirror->UpdateItemForTypeAll();
  }
  void Building(BuildingType type, bool built, int16_t level) {
    // The map is optional and starts unset; it is made on first use so that a second building
    // joins the first instead of replacing the map. The map then owns the building.
    if (!mirror->BuildingMap) mirror->BuildingMap.emplace();
    auto b = std::make_unique<VantrelPuzzle::Network::BuildingDataContainer>(static_cast<int32_t>(type));
    b->BuildingCreated = built;
    b->Level = level;
    mirror->BuildingMap->Add(std::move(b));
  }
  VantrelPuzzle::Network::ServerDataContainer* mirror = nullptr;
};

TEST_F(RanchConditionTest, CostsCompareTheOwnedAmountByTheRule) {
  struct Case {
    std::map<int32_t, int64_t> owned;
    int32_t item;
    int64_t amount;
    CompareType rule;
    bool complete;
    const char* progress;
  } cases[] = {
      {{{1001, 4999}}, 1001, 5000, CompareType::이상, false, "4999/5000"},
      {{{1001, 5000}}, 1001, 5000, CompareType::이상, true, "5000/5000"},
      {{{2001, 30}, {3001, 20}}, 2001, 40, CompareType::이상, true, "50/40"},
      {{{1001, 5000}}, 1001, 5000, CompareType::초과, false, "5000/5000"},
      {{{1001, 10}}, 1001, 11, CompareType::미만, true, "10/11"},
      {{{1001, 10}}, 1001, 10, CompareType::이하, true, "10/10"},
      {{{1001, 10}}, 1001, 10, static_cast<CompareType>(9), false, "10/10"},
  };
  // Equal amounts tell the rules apart: 5000 of 5000 meets 이상 but not 초과, and 10 of 10 meets 이하.
  // In the third row 30 + 20 of two items gives 50 against 40. The cast value 9 matches no rule
  // and is never met, though its progress text is still made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    Own(c.owned);
    BuildingCostCondition condition(c.item, c.amount, c.rule);
    EXPECT_EQ(condition.IsComplete(), c.complete);
    EXPECT_EQ(condition.GetProgressString(), c.progress);
  }
  EXPECT_EQ(BuildingCostCondition(1001, 5000, CompareType::이상).GetDescString(), "Gold x5000");
  // The required amount is 0, so a plain comparison of 0 owned with 0 needed would pass. The
  // unknown id has to be turned down before the comparison.
  EXPECT_FALSE(BuildingCostCondition(777, 0, CompareType::이상).IsComplete()) << "an unknown item is never met";
}

TEST_F(RanchConditionTest, BuildingLevelsCountAbsentAndUnbuiltAsZero) {
  Building(BuildingType::TownHall, true, 3);
  // This building has an entry in the map but isn't built, while Bank below has no entry at all.
  // Both paths must end at level 0 without failing.
  Building(BuildingType::Forge, false, 0);
  struct Case {
    BuildingType type;
    int32_t level;
    bool complete;
    const char* progress;
  } cases[] = {
      {BuildingType::TownHall, 3, true, "3/3"},
      {BuildingType::TownHall, 4, false, "3/4"},
      {BuildingType::Forge, 3, false, "0/3"},  // present, not built
      {BuildingType::Bank, 1, false, "0/1"},   // absent from the mirror
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    BuildingLevelCondition condition(c.type, c.level, CompareType::이상);
    EXPECT_EQ(condition.IsComplete(), c.complete);
    EXPECT_EQ(condition.GetProgressString(), c.progress);
    EXPECT_EQ(condition.GetCompareBuildingType(), c.type);
  }
}

TEST_F(RanchConditionTest, QuestsAreReadOnceAndTheListIsMetWhenEveryRowIs) {
  // With no main quest set the condition has nothing to compare with and stays unmet.
  EXPECT_EQ(QuestCompleteCondition(5).GetProgressString(), "0/1") << "no main quest known";
  PellowBase::MainQuestData main;
  main.QuestTableId = 10;
  mirror->MainQuestInfo = main;
  // Both are made after the quest info is set, since a condition reads it in its constructor. The
  // main quest is at 10, so 5 lies behind it and 10 is still running.
  QuestCompleteCondition passed(5), current(10);
  EXPECT_TRUE(passed.IsComplete());
  EXPECT_EQ(passed.GetProgressString(), "1/1");
  EXPECT_FALSE(current.IsComplete()) << "at it, not at its last step";
  // A condition for 10 made now would count as passed by the same rule as 5, but the older object
  // keeps the answer it was made with. A screen has to build its conditions again to see progress.
  mirror->MainQuestInfo->QuestTableId = 11;
  EXPECT_FALSE(current.IsComplete()) << "read once, when made";
  // A missing list and an empty one both count as met, so a caller with no conditions isn't
  // blocked.
  EXPECT_TRUE(VantrelUIConditionUtil::IsCompleteAll(nullptr));
  EXPECT_TRUE(VantrelUIConditionUtil::IsCompleteAll(RanchUIConditionList{}));
  RanchUIConditionList list{std::make_shared<RanchUIConditionCommon>("a", "1/1", true),
                            std::make_shared<RanchUIConditionCommon>("b", "0/1", false, [] {})};
  EXPECT_FALSE(VantrelUIConditionUtil::IsCompleteAll(list));
  // The second row was given an action and reports true; the first has none and reports false,
  // with no need to check for an action beforehand.
  EXPECT_TRUE(list[1]->ShotCut());
  EXPECT_FALSE(list[0]->ShotCut());
  // Dropping the one unmet row leaves a list in which the rest is met.
  list.pop_back();
  EXPECT_TRUE(VantrelUIConditionUtil::IsCompleteAll(list));
}

}  // namespace
