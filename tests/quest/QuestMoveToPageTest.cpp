/*
 * Checks where a quest's shortcut leads by replacing the real page change with a recorder. The
 * fixture turns each requested move into a string such as "EnterSearchMap 1" and collects toast
 * texts beside it. The tests load quest rows, ask QuestMoveToPage whether the button is on and
 * then to move, and compare both answers with what was recorded. The hooks and the unlock state
 * are static, so they are set up and cleared around each test.
 */
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/QuestTable.h"
#include "gameui/common/UIToastMessage.h"
#include "lobby/ContentsUnlockManager.h"
#include "quest/QuestMoveToPage.h"

using VantrelPuzzle::Data::ContentsType;
using VantrelPuzzle::Lobby::ContentsUnlockManager;
using VantrelPuzzle::Quest::QuestMoveToPage;

namespace {

class QuestMoveTest : public QuestTest {
 public:
  void SetUp() override {
    QuestTest::SetUp();
    // The locked set is static: an entry left by another test would turn expected moves into
    // toasts.
    ContentsUnlockManager::ResetForTests();
    // Destination and argument are joined by a space, so one string comparison covers both.
    QuestMoveToPage::TestShortcut = [this](std::string_view dest, int32_t arg) {
      moves.push_back(std::string(dest) + " " + std::to_string(arg));
    };
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
  }
  void TearDown() override {
    // Both hooks capture this fixture by pointer, so they have to be emptied before it is
    // destroyed.
    QuestMoveToPage::TestShortcut = {};
    VantrelPuzzle::UIToastMessage::OnShowRequested() = {};
    VantrelPuzzle::UIToastMessage::ResetForTests();
    ContentsUnlockManager::ResetForTests();
    QuestTest::TearDown();
  }
  std::vector<std::string> moves;
  std::vector<std::string> toasts;
};

}  // namespace

TEST_F(QuestMoveTest, EveryObjectiveTypeHasItsButtonStateAndDestination) {
  struct Case {
    Row row;
    // Kept apart from result because the two can disagree: row 1 has its button on yet the move
    // returns false, and row 6 has it off yet the move returns true.
    bool enabled;
    bool result;
    const char* move;  // "" when nothing moves
  };
  // The number in a move is the argument the page receives. Row 11 names map 1 and expects
  // "EnterSearchMap 1"; row 16 names map 9, which the loaded map table lacks, and expects 0. Rows
  // 7 and 8 differ just in questType, 3 against 1, and so expect the weekly and the main quest
  // page. Row 13 expects success with no move recorded.
  const std::vector<Case> cases = {
      {{1, OT::None, OC::None}, true, false, ""},
      {{2, OT::CharacterHave, OC::None}, false, false, ""},
      {{3, OT::CharacterLevelUp, OC::None}, true, true, "EnterUICharacter closing all 0"},
      {{4, OT::CharacterGet, OC::None}, false, false, ""},
      {{5, OT::ItemHave, OC::ItemID, 500}, false, false, ""},
      {{6, OT::QuestClear, OC::None}, false, true, ""},
      {{7, OT::QuestClear, OC::QuestID, 1, 0, 0, 1, "Q/Args", 3}, true, true, "UIDayWeekQuest week 0"},
      {{8, OT::QuestClear, OC::QuestID, 1, 0, 0, 1, "Q/Args", 1}, true, true, "UIMainQuest 0"},
      {{9, OT::QuestRewardGet, OC::DailyQuestCompleteRewardOrder}, true, true, "UIDayWeekQuest day 0"},
      {{10, OT::BattleRevive, OC::BattleType, 2}, true, false, ""},
      {{11, OT::Search, OC::MapID, 1}, true, true, "EnterSearchMap 1"},
      {{12, OT::SearchBattleWin, OC::SearchLevel, 4}, true, true, "EnterSearchMap 0"},
      {{13, OT::Search, OC::MapID_ElementType, 1, 1}, true, true, ""},
      {{14, OT::MountCatchTry, OC::MountID, 2}, true, true, "EnterSearchMap 0"},
      {{15, OT::MountCatchSuccess, OC::MapID_Grade, 1, 3}, true, true, "EnterSearchMap 1"},
      {{16, OT::MountCatchFail, OC::MapID, 9}, true, true, "EnterSearchMap 0"},
      {{17, OT::BuildingLevelUp, OC::BuildingID, 6}, true, true, "FocusToBuilding 6"},
      {{18, OT::StationMissionClear, OC::None}, true, true, "FocusToBuilding 3"},
      {{19, OT::BankWithdrawCount, OC::None}, true, true, "FocusToBuilding 13"},
      {{20, OT::GymTameSuccessCount, OC::None}, true, true, "FocusToBuilding 2"},
      {{21, OT::ForgeCraftCount, OC::None}, true, true, "FocusToBuilding 16"},
      {{22, OT::FountainDailyRouletteCount, OC::None}, true, true, "FocusToBuilding 15"},
      {{23, OT::VantrelStageClearHave, OC::StageID, 7}, true, true, "EnterStage 7"},
      {{24, OT::TotalWarRank, OC::None}, true, true, "EnterTotalWarScene 0"},
      {{25, OT::ExploreTicketUse, OC::MapID, 1}, true, true, "EnterSearchMap 0"},
      {{26, OT::ExploreTicketGet, OC::None}, false, false, ""},
      {{27, OT::TeamOrganizeComplete, OC::None}, true, true, "EnterTeamManage 0"},
      {{28, OT::HeroLevelHave, OC::None}, true, true, "EnterUICharacter 0"},
      {{29, OT::EquipGrowthCollectionUpgradeCount, OC::None}, true, true, "EnterUIVantrelDexEquipItem 0"},
      {{30, OT::MountGrowthTotalCollectionLevelHave, OC::None}, true, true, "EnterUIVantrelDexMount 0"},
      {{31, OT::RiderGachaCountHave, OC::None}, true, true, "EnterCharacterGachaScene 0"},
      {{32, OT::EquipGetCount, OC::None}, false, false, ""},
  };
  std::vector<Row> rows;
  for (const Case& c : cases) rows.push_back(c.row);
  // All rows go into a single table load, so their ids have to be unique.
  Load(rows);
  const auto& table = *VantrelPuzzle::Data::DataTable::Instance()->questTable;
  for (const Case& c : cases) {
    SCOPED_TRACE(PellowBase::ToString(c.row.type) + " / " + PellowBase::ToString(c.row.cond));
    // Cleared before both calls below, so a move made by the button check would show up in the
    // comparison as well.
    moves.clear();
    EXPECT_EQ(QuestMoveToPage::CheckMoveToFunsOn(c.row.id), c.enabled);
    // This goes through the overload taking a table row; the lookup of 404 further down uses the
    // one taking an id.
    EXPECT_EQ(QuestMoveToPage::FromQuestMoveToPage(table.GetTableData(c.row.id)), c.result);
    EXPECT_EQ(moves, std::string(c.move).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.move});
  }
  // Nothing is locked in this test, so no row may have raised a toast.
  EXPECT_TRUE(toasts.empty());
  // No row has id 404, so an unknown quest has to be refused by both calls.
  EXPECT_FALSE(QuestMoveToPage::CheckMoveToFunsOn(404));
  EXPECT_FALSE(QuestMoveToPage::FromQuestMoveToPage(404));
}

TEST_F(QuestMoveTest, LockedContentShowsTheUnlockToastAndStays) {
  Load({{1, OT::SearchBattleWin, OC::MapID, 1},
        {2, OT::CharacterUpgrade, OC::None},
        {3, OT::VantrelStageClear, OC::StageID, 7},
        {4, OT::TotalWarScore, OC::None},
        {5, OT::RiderGachaCountHave, OC::None},
        {6, OT::ForgeCraftCount, OC::None}});
  // One content type for each of quests 1 to 5, in the same order: search map, character, stage,
  // total war and gacha.
  for (ContentsType c : {ContentsType::SearchMap, ContentsType::Character, ContentsType::Stage, ContentsType::TotalWar,
                         ContentsType::Gacha})
    ContentsUnlockManager::LockedContents().insert(c);
  for (int id = 1; id <= 5; ++id) EXPECT_FALSE(QuestMoveToPage::FromQuestMoveToPage(id)) << id;
  EXPECT_TRUE(moves.empty());
  // Exactly one toast per refused quest; a quest that raised two would make the list too long.
  EXPECT_EQ(toasts, std::vector<std::string>(5, "Common/ContentsUnlock_Warring_Text"));
  // A building has no unlock of its own.
  EXPECT_TRUE(QuestMoveToPage::FromQuestMoveToPage(6));
  EXPECT_EQ(moves, std::vector<std::string>{"FocusToBuilding 16"});
}

TEST_F(QuestMoveTest, AchievementProgressFollowsItsAchievementAndRefusesCycles) {
  // Quest 1 points to achievement 10, whose step is quest 2, a station mission, so the move has to
  // be the one quest 2 would make: "FocusToBuilding 3". Achievements 11 and 12 lead quests 3 and 4
  // to each other, and 13 leads quest 6 back to itself.
  Load({{1, OT::AchievementHaveProgress, OC::AchievementHaveId, 10},
        {2, OT::StationMissionClear, OC::None},
        {3, OT::AchievementHaveProgress, OC::AchievementHaveId, 11},
        {4, OT::AchievementHaveProgress, OC::AchievementHaveId, 12},
        {5, OT::AchievementHaveProgress, OC::AchievementHaveId, 99},
        {6, OT::AchievementHaveProgress, OC::AchievementHaveId, 13}},
       {{"AchievementTable", Rows("datas", nlohmann::json::array({{{"Id", 10}, {"QuestTableId", 2}, {"IsUse", 1}},
                                                                  {{"Id", 11}, {"QuestTableId", 4}, {"IsUse", 1}},
                                                                  {{"Id", 12}, {"QuestTableId", 3}, {"IsUse", 1}},
                                                                  {{"Id", 13}, {"QuestTableId", 6}, {"IsUse", 1}}}))}});
  EXPECT_TRUE(QuestMoveToPage::CheckMoveToFunsOn(1));
  EXPECT_TRUE(QuestMoveToPage::FromQuestMoveToPage(1));
  EXPECT_EQ(moves, std::vector<std::string>{"FocusToBuilding 3"});
  // Drops the move of quest 1 so that the final check speaks for the three refused quests alone.
  moves.clear();
  // 3 -> 4 -> 3, a missing achievement, and a row naming itself: disabled, no move, logged.
  for (int id : {3, 5, 6}) {
    // Emptied per quest, so each one has to log an error of its own and can't pass on the previous
    // one's.
    errors.clear();
    EXPECT_FALSE(QuestMoveToPage::CheckMoveToFunsOn(id)) << id;
    EXPECT_FALSE(QuestMoveToPage::FromQuestMoveToPage(id)) << id;
    EXPECT_FALSE(errors.empty()) << id;
  }
  EXPECT_TRUE(moves.empty());
}
