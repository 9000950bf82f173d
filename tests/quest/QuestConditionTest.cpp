/*
 * Checks how a quest row becomes objective text and progress, and how quests are judged complete.
 * Tables are loaded and live state such as mounts, buildings, stages and hero level is set up,
 * then QuestCondition is asked. Text tests compare whole strings; completion tests pass a server
 * count that must be ignored wherever the live state decides. The last test follows the lobby
 * subscriptions from being added to being undone.
 */
#include <memory>

#include "QuestFixture.h"
#include "data/QuestTable.h"
#include "network/state/BuildingDataContainer.h"
#include "network/state/QuestCondition.h"

using VantrelPuzzle::Data::QuestProgressState;
using VantrelPuzzle::Data::QuestTableData;
using VantrelPuzzle::Quest::QuestCondition;

namespace {

// Makes a row without loading it into a table, which is enough because MakeQuestString takes the
// row itself.
QuestTableData Make(QuestTest::OT type, QuestTest::OC cond, int v1, int v2, int v3, int64_t count,
                    std::string explain) {
  QuestTableData d;
  d.Id = 1;
  d.QuestObjectType = type;
  d.QuestObjectCondition = cond;
  d.Value1 = v1;
  d.Value2 = v2;
  d.Value3 = v3;
  d.CompleteCount = count;
  d.QuestMissionExplain = std::move(explain);
  return d;
}

}  // namespace

TEST_F(QuestTest, ObjectiveTextFollowsBuilderAndConditionArguments) {
  // Quest 50 must be loaded, as a QuestClear case names it by id and expects its title, "Quest
  // Fifty".
  Load({{50, OT::SearchBattleWin, OC::None}});
  struct Case {
    OT type;
    OC cond;
    int v1, v2, v3;
    int64_t count;
    const char* explain;
    const char* want;
  };
  // The arguments are the condition's values, named where a name is found, followed by the count:
  // values 1 and 2 with count 4 give "Mount|Ice|4". An id without a name stays a number, as in
  // "999|1". A condition that the type doesn't use leaves either the count alone ("9" for
  // QuestRewardGet with MapID) or an empty text (ItemUse with BuildingID). With TeamCharacterCount
  // the value 4 takes the place of the count 9. The last two cases give the fallback text, with
  // numbers for unknown enum values.
  const Case cases[] = {
      {OT::CharacterHave, OC::None, 0, 0, 0, 3, "Q/Args1", "3"},
      {OT::CharacterHave, OC::CharacterType_ElementType, 1, 2, 0, 4, "Q/Args3", "Mount|Ice|4"},
      {OT::CharacterHave, OC::CharacterElementType, 3, 0, 0, 1, "Q/Args2", "3|1"},
      {OT::CharacterGet, OC::CharacterID, 2, 0, 0, 1, "Q/Args2", "Frost|1"},
      {OT::CharacterLevelUp, OC::MountType_ElementType_Grade, 2, 1, 5, 6, "Q/Args", "Horse|Fire|5|6"},
      {OT::ItemGet, OC::ItemID, 999, 0, 0, 1, "Q/Args2", "999|1"},
      {OT::ItemUse, OC::BuildingID, 1, 0, 0, 1, "Q/Args2", ""},
      {OT::QuestClear, OC::QuestID, 50, 0, 0, 1, "Q/Args2", "Quest Fifty|1"},
      {OT::QuestClear, OC::QuestType, 3, 0, 0, 1, "Q/Args2", "Weekly|1"},
      {OT::QuestRewardGet, OC::MapID, 1, 0, 0, 9, "Q/Args1", "9"},
      {OT::ExploreTicketUse, OC::StageID, 1, 0, 0, 2, "Q/Args1", "2"},
      {OT::BattleRevive, OC::BattleType, 2, 0, 0, 1, "Q/Args2", "Stage|1"},
      {OT::SearchBattleWin, OC::MapID_SearchLevel, 1, 4, 0, 2, "Q/Args3", "Meadow|4|2"},
      {OT::Search, OC::MapID_ElementType, 1, 1, 0, 2, "Q/Args3", ""},
      {OT::MountCatchSuccess, OC::MapID_MountID, 1, 2, 0, 1, "Q/Args3", "Meadow|Frost|1"},
      {OT::BuildingLevelUp, OC::BuildingID_Level, 5, 3, 0, 1, "Q/Args3", "5|3|1"},
      {OT::StationMissionClear, OC::StationMissionType_Grade, 1, 2, 0, 1, "Q/Args3", "Dispatch|2|1"},
      {OT::BankDepositAmount, OC::BankDepositID, 3, 0, 0, 1, "Q/Args2", "3|1"},
      {OT::GymTameCompleteCount, OC::CharacterElementType_Grade_TameRank, 1, 2, 3, 5, "Q/Args", "Fire|2|A|5"},
      {OT::ForgeCraftCount, OC::CraftRecipeID, 8, 0, 0, 1, "Q/Args2", "8|1"},
      {OT::VantrelStageClear, OC::StageID, 7, 0, 0, 1, "Q/Args2", "Seven|1"},
      {OT::VantrelStageClear, OC::None, 7, 0, 0, 1, "Q/Args1", ""},
      {OT::VantrelStageClearHave, OC::None, 7, 0, 0, 1, "Q/Args1", ""},
      {OT::VantrelStageGeneralClear, OC::None, 7, 0, 0, 1, "Q/Args1", ""},
      {OT::VantrelStageGeneralClearHave, OC::StageID, 7, 0, 0, 3, "Q/Args2", "Seven|3"},
      {OT::TotalWarBattleWin, OC::TotalWarSeasonID_Difficulty, 4, 2, 0, 1, "Q/Args3", "4|Hard|1"},
      {OT::TotalWarScore, OC::TotalWarID, 6, 0, 0, 1, "Q/Args2", "6|1"},
      {OT::TeamOrganizeComplete, OC::TeamCharacterCount, 4, 0, 0, 9, "Q/Args1", "4"},
      {OT::TeamOrganizeComplete, OC::None, 4, 0, 0, 9, "Q/Args1", "9"},
      {OT::AchievementHaveProgress, OC::AchievementHaveId, 77, 0, 0, 12, "Q/Args1", "12"},
      {OT::AchievementHaveProgress, OC::None, 77, 0, 0, 12, "Q/Args1", ""},
      {OT::EquipGrowthCollectionRegisterCount, OC::Rarity_ElementType, 3, 1, 0, 1, "Q/Args3", "Epic|Flame|1"},
      {OT::MountGrowthCollectionGradeHave, OC::Parts_TotalCollectionLevel, 3, 4, 0, 1, "Q/Args3", "Body|4|1"},
      {OT::EquipGetCount, OC::Rarity, 9, 0, 0, 1, "Q/Args2", "-|1"},
      {OT::GymTameTryCount, OC::CharacterID, 44, 0, 0, 1, "Q/Args2", "44|1"},
      {OT::HeroLevelHave, OC::HeroLevel, 10, 0, 0, 1, "Q/Args2", "10|1"},
      {OT::RiderGachaCountHave, OC::MapID, 1, 0, 0, 30, "Q/Args1", "30"},
      {OT::None, OC::None, 0, 0, 0, 1, "Q/Args1", "No Make Quest Staring : [None], [None]"},
      {static_cast<OT>(99), static_cast<OC>(200), 0, 0, 0, 1, "Q/Args1", "No Make Quest Staring : [99], [200]"},
  };
  for (const Case& c : cases) {
    QuestTableData row = Make(c.type, c.cond, c.v1, c.v2, c.v3, c.count, c.explain);
    EXPECT_EQ(QuestCondition::MakeQuestString(row), c.want)
        << PellowBase::ToString(c.type) << " / " << PellowBase::ToString(c.cond);
  }
}

TEST_F(QuestTest, ProgressTextCapsAtGoalAndBuildingHaveIsOneOfOne) {
  // Quest 3 needs building 4 at level 3. Its count of 5 appears in the text, but progress is still
  // shown out of 1.
  Load({{1, OT::SearchBattleWin, OC::None, 0, 0, 0, 5, "Q/Args1"},
        {2, OT::CharacterHave, OC::None, 0, 0, 0, 3, "Q/Args1"},
        {3, OT::BuildingHave, OC::BuildingID_Level, 4, 3, 0, 5, "Q/Args3"}});
  for (int id = 10; id < 20; ++id) AddMount(id);
  // The server's 7 is capped at the goal of 5.
  EXPECT_EQ(QuestCondition::QuestDecString(1, 7), "5 (5/5)");
  EXPECT_EQ(QuestCondition::QuestDecString(1, 2), "5 (2/5)");
  // Ten mounts against three: the live value, capped; the server's count is ignored.
  EXPECT_EQ(QuestCondition::QuestDecString(2, 0), "3 (3/3)");
  // No building has been added yet, so the quest stays at 0 however large the server's count is.
  EXPECT_EQ(QuestCondition::QuestDecString(3, 99), "4|3|5 (0/1)");
  mirror->BuildingMap.emplace();
  auto b = std::make_unique<VantrelPuzzle::Network::BuildingDataContainer>(4);
  b->BuildingCreated = true;
  b->Level = 3;
  mirror->BuildingMap->Add(std::move(b));
  EXPECT_EQ(QuestCondition::QuestDecString(3, 0), "4|3|5 (1/1)");
  EXPECT_EQ(QuestCondition::QuestDecString(404, 1), "");
}

TEST_F(QuestTest, HaveTypesAreJudgedLiveAndOthersFromTheServerCount) {
  Load({
      {1, OT::CharacterHave, OC::CharacterType, 0, 0, 0, 1},
      {2, OT::CharacterHave, OC::CharacterType, 1, 0, 0, 3},
      {3, OT::CharacterHave, OC::CharacterElementType, 1, 0, 0, 2},
      {4, OT::CharacterHave, OC::CharacterElementType, 1, 0, 0, 3},
      {5, OT::CharacterHave, OC::MountType_Grade, 2, 2, 0, 1},
      {6, OT::CharacterHave, OC::CharacterID, 2, 0, 0, 1},
      {7, OT::ItemHave, OC::ItemID, 500, 0, 0, 1},
      {8, OT::BuildingHave, OC::BuildingID_Level, 4, 3, 0, 10},
      {9, OT::BuildingHave, OC::BuildingID_Level, 4, 4, 0, 1},
      {10, OT::BuildingHave, OC::BuildingID_Level, 5, 1, 0, 1},
      {11, OT::VantrelStageClearHave, OC::StageID, 7, 0, 0, 99},
      {12, OT::VantrelStageGeneralClearHave, OC::StageID, 7, 0, 0, 5},
      {13, OT::VantrelStageGeneralClearHave, OC::StageID, 7, 0, 0, 6},
      {14, OT::AchievementHaveProgress, OC::AchievementHaveId, 3, 0, 0, 4},
      {15, OT::AchievementHaveProgress, OC::AchievementHaveId, 9, 0, 0, 1},
      {16, OT::AllEquipWearHave, OC::None, 0, 0, 0, 1},
      {17, OT::EquipGrowthCollectionGradeHave, OC::CollectionGrade, 1, 0, 0, 1},
      {18, OT::EquipGrowthTotalCollectionLevelHave, OC::TotalCollectionLevel, 1, 0, 0, 1},
      {19, OT::AllMountWearHave, OC::None, 0, 0, 0, 1},
      {20, OT::MountGrowthCollectionGradeHave, OC::CollectionGrade, 2, 0, 0, 2},
      {21, OT::MountGrowthTotalCollectionLevelHave, OC::TotalCollectionLevel, 1, 0, 0, 1},
      {22, OT::HeroLevelHave, OC::MapID, 5, 0, 0, 1},
      {23, OT::HeroLevelHave, OC::None, 6, 0, 0, 1},
      {24, OT::RiderGachaCountHave, OC::None, 0, 0, 0, 10},
      {25, OT::SearchBattleWin, OC::None, 0, 0, 0, 3},
      {26, OT::CharacterHave, OC::None, 0, 0, 0, 99},
      {27, OT::ItemHave, OC::MapID, 1, 0, 0, 0},
  });
  // Two of the three mounts match element 1, so quest 3, which needs two, is met and quest 4,
  // which needs three, isn't.
  AddMount(1, 2);
  AddMount(2, 1);
  AddMount(3, 2);
  mirror->BuildingMap.emplace();
  auto b = std::make_unique<VantrelPuzzle::Network::BuildingDataContainer>(4);
  b->BuildingCreated = true;
  b->Level = 3;
  mirror->BuildingMap->Add(std::move(b));
  // Building 5 is in the map but not marked as created here, so quest 10 fails; quest 9 fails
  // because building 4 is level 3, not 4.
  mirror->BuildingMap->Add(std::make_unique<VantrelPuzzle::Network::BuildingDataContainer>(5));
  PellowBase::StageData stage;
  stage.StageId = 7;
  // Five clears meet quest 12, which needs 5, and miss quest 13, which needs 6. The list has two
  // stars of three, too few for quest 11.
  stage.StageClearCount = 5;
  stage.StageClearValueList = {1, 1, 0};
  mirror->StageDataList.push_back(stage);
  PellowBase::AchievementData a;
  a.AcivementTableId = 3;
  a.Value = 4;
  mirror->AchievementList.emplace().push_back(a);
  // Level 5 meets quest 22 and misses quest 23, which asks for 6; Value1 is compared although
  // neither condition is HeroLevel.
  mirror->HeroLevel = 5;
  mirror->_AnsGachaTotalWishPoinPacket(12);

  struct Case {
    int id;
    int64_t server;
    bool want;
  };
  // The server numbers are set against the expected result: 9 or 1000 must not help a live type,
  // and 0 must not hurt it. Quest 25 is the one judged by the server count, so 3 of 3 passes and 2
  // fails. Quest 27 has a goal of 0 but fails, as ItemHave doesn't take MapID.
  const Case cases[] = {
      {1, 9, false},  {2, 0, true},   {3, 0, true},   {4, 0, false},  {5, 0, true},   {6, 0, true},      {7, 9, false},
      {8, 0, true},   {9, 0, false},  {10, 0, false}, {11, 0, false}, {12, 0, true},  {13, 0, false},    {14, 0, true},
      {15, 9, false}, {16, 0, false}, {17, 0, false}, {18, 0, false}, {19, 0, false}, {20, 0, true},     {21, 0, false},
      {22, 0, true},  {23, 0, false}, {24, 0, true},  {25, 3, true},  {25, 2, false}, {26, 1000, false}, {27, 9, false},
  };
  for (const Case& c : cases) EXPECT_EQ(QuestCondition::CheckSubQuestSucces(c.id, c.server), c.want) << c.id;

  // Three stars complete a three-star quest whatever its count; the shown value stays the clear count.
  mirror->StageDataList[0].StageClearValueList = {1, 1, 1};
  EXPECT_TRUE(QuestCondition::CheckSubQuestSucces(11, 0));
  // Starting at -1 shows that the function really writes the value; it reports the 5 clears, not
  // the goal of 99.
  int64_t value = -1;
  EXPECT_TRUE(QuestCondition::_CheckQuestObjectTypeToHave(
      VantrelPuzzle::Data::DataTable::Instance()->questTable->GetTableData(11), value));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(QuestCondition::CheckSubQuestSucces(404, 1));
}

TEST_F(QuestTest, ReadyTextIsGreenOnlyWhenReady) {
  // The last argument picks one of two greens, and just for the ready state; the other states
  // tried here give the text back without a tag.
  EXPECT_EQ(QuestCondition::MakeStringDecColor(QuestProgressState::GETITEMREADY, "x", true),
            "<color=#B2F34B>x</color>");
  EXPECT_EQ(QuestCondition::MakeStringDecColor(QuestProgressState::GETITEMREADY, "x", false),
            "<color=#799D07>x</color>");
  EXPECT_EQ(QuestCondition::MakeStringDecColor(QuestProgressState::ONGOING, "x", true), "x");
  EXPECT_EQ(QuestCondition::MakeStringDecColor(QuestProgressState::COMPLET, "x", false), "x");
}

TEST_F(QuestTest, LobbySubscriptionsKeepOneRegistrationAndAreUndone) {
  Load({{1, OT::ItemHave, OC::ItemID, 500}, {2, OT::ItemHave, OC::None, 500}});
  int heard = 0;
  auto token = VantrelPuzzle::Network::CallbackId::Make();
  QuestCondition::OnHaveCondition.Add(token, [&] { ++heard; });
  // The repeated call must not hook the actions twice: two actions fire once each, so 2 is heard,
  // not 4.
  QuestCondition::ActionQuestMainLobby();
  QuestCondition::ActionQuestMainLobby();
  mirror->CharacterDataChageAction.Fire();
  mirror->BuildingMapChageAction.Fire();
  EXPECT_EQ(heard, 2);

  const auto& rows = *VantrelPuzzle::Data::DataTable::Instance()->questTable;
  // Three calls, one row twice and a second row with the same value, must leave a single 500 in
  // the list.
  QuestCondition::ActionQuestEvent(rows.GetTableData(1));
  QuestCondition::ActionQuestEvent(rows.GetTableData(1));
  QuestCondition::ActionQuestEvent(rows.GetTableData(2));
  EXPECT_EQ(QuestCondition::ActionAddItemIds(), std::vector<int32_t>{500});

  QuestCondition::UnActionEvent();
  EXPECT_TRUE(QuestCondition::ActionAddItemIds().empty());
  // After the undo, neither action may reach OnHaveCondition, so the count stays at 2.
  mirror->CharacterDataChageAction.Fire();
  mirror->CallQuestAction.Fire();
  EXPECT_EQ(heard, 2);
  // The listener holds a reference to the local heard, and OnHaveCondition outlives the test, so
  // leaving it registered would leave a dangling reference.
  QuestCondition::OnHaveCondition.Remove(token);
}
