// When a stage opens, the popup of what it still needs, the condition texts,
// and the stars a stage shows from the player's stored record.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "battle/modes/StageConditions.h"
#include "data/DataFixture.h"
#include "data/localization/Localization.h"
#include "network/state/ServerDataContainer.h"

using json = nlohmann::json;
using namespace VantrelPuzzle::Battle;
using PellowBase::StageClearConditionType;
using PellowBase::StageUnlockConditionType;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

// Runs the stage condition code against small in-memory tables and a mirror of the player's server
// data. The tests write progress into that mirror (buildings, stage records, main quest), then ask
// whether a stage opens, which lines its popup shows, or which stars it has earned. Condition
// texts come from a sheet imported in the fixture's setup, so an expected string depends on both
// the table row and the sheet. The mirror, the tables and the popup hook are shared state, which
// is why the fixture sets them up anew and table-driven tests clear the mirror between cases.
enum Unlock { kNone = 0, kTownHall = 1, kStageClear = 2, kQuestClear = 3 };

// Builds one stage row, with types and values as parallel lists matched by index. Unless told
// otherwise a row has three clear conditions: one clear, 50% HP and mount type 2. StageName is a
// localization key, and the sheet below has text for stage 10 only, so conditions that name a
// stage should point to that one.
json Stage(int id, std::vector<int> types, std::vector<int> values, std::vector<int> clearTypes = {1, 2, 3},
           std::vector<int> clearValues = {1, 50, 2}) {
  return {{"Id", id},
          {"AreaId", 1},
          {"ChapterId", 1},
          {"StageName", "Stage/Name_" + std::to_string(id)},
          {"StageUnlockConditionType_Array", types},
          {"StageUnlockConditionValue_Array", values},
          {"StageClearConditionType_Array", clearTypes},
          {"StageClearConditionValue_Array", clearValues}};
}

// Loads the tables and texts and offers short helpers that put one kind of player progress into
// the mirror.
class StageConditionsTest : public DataTest {
 public:
  void SetUp() override {
    DataTest::SetUp();
    // The hook is static and outlives a test. The popup test installs a lambda that refers to its
    // own locals, so the hook is emptied here and again in TearDown.
    StageConditionCheck::openConditionPopup = nullptr;
    // Both language columns hold the same text, so the expected strings do not depend on which of
    // the two is active. Only the mount type and element with value 2 have names here, which is
    // why the clear condition tests use 2 for them.
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\n"
        "Stage/Name_10,Meadow,Meadow\n"
        "Quest/Name_5,Find the herd,Find the herd\n"
        "Stage/UnlockCondition_TownHallLv,Town hall {0},Town hall {0}\n"
        "Stage/UnlockCondition_StageClear,Clear {0},Clear {0}\n"
        "Stage/UnlockCondition_QuestClear,Finish {0},Finish {0}\n"
        "Stage/Stage_Open_Condition_Title,To open,To open\n"
        "Stage/ClearCondition_StageClearCount,Clear {0} times,Clear {0} times\n"
        "Stage/ClearCondition_HpOver,HP over {0}%,HP over {0}%\n"
        "Stage/ClearCondition_OnlyMountType,Only {0},Only {0}\n"
        "Stage/ClearCondition_OnlyAttribute,Only {0} mounts,Only {0} mounts\n"
        "Stage/ClearCondition_ExceptAttribute,No {0} mounts,No {0} mounts\n"
        "Stage/ClearCondition_MatchSpecialBlock,{0} specials,{0} specials\n"
        "Stage/ClearCondition_MatchNum4,{0} fours,{0} fours\n"
        "Stage/ClearCondition_MatchNum5,{0} fives,{0} fives\n"
        "Character/MountType_Horse,Horses,Horses\n"
        "Character/ElementType_Ice,Ice,Ice\n",
        "StageConditionsTest.csv");
    // Stages 11 to 14 have one unlock condition each, so a closed stage points to one rule. Stage
    // 15 has a type outside the enum, 16 needs all three known types at once, and 17 has only two
    // clear conditions to leave the third line without text.
    json stages =
        json::array({Stage(10, {}, {}), Stage(11, {kStageClear}, {0}), Stage(12, {kTownHall}, {1}),
                     Stage(13, {kStageClear}, {10}), Stage(14, {kQuestClear}, {5}), Stage(15, {9}, {1}),
                     Stage(16, {kTownHall, kStageClear, kQuestClear}, {2, 10, 5}), Stage(17, {}, {}, {1, 2}, {1, 50})});
    json quests = json::array({{{"Id", 5}, {"QuestMissionName", "Quest/Name_5"}}});
    // Id and BuildingId differ on purpose: TownHall() stores TableId 1, which equals the
    // BuildingId and not the Id of 10.
    json ranch = json::array({{{"Id", 10}, {"BuildingId", 1}, {"Type", 1}, {"Name", "Ranch/TownHall"}}});
    MakeRoot({{"StageTable", Rows("datas", stages)},
              {"QuestTable", Rows("datas", quests)},
              {"RanchBuildingTable", Rows("datas", ranch)}});
    mirror = ServerDataContainer::Instance();
  }
  void TearDown() override {
    StageConditionCheck::openConditionPopup = nullptr;
    DataTest::TearDown();
  }

  // Replaces the building data with a single town hall, so a second call changes the level and
  // does not add a building.
  void TownHall(int16_t level) {
    PellowBase::BuildingData d;
    d.TableId = 1;
    d.Level = level;
    std::vector<PellowBase::BuildingData> list{d};
    mirror->OverwriteBuildingData(&list);
  }
  // Appends without looking for an older record of the same stage. Clear StageDataList before
  // using it again for one stage, or two records with that id remain. Leaving out the stars stores
  // an empty list.
  void Cleared(int stageId, int32_t count, std::vector<uint8_t> stars = {}) {
    PellowBase::StageData record;
    record.StageId = stageId;
    record.StageClearCount = count;
    record.StageClearValueList = std::move(stars);
    mirror->StageDataList.push_back(record);
  }
  // Replaces the whole main quest state. Both ids get the same number, so a test names its quest
  // once.
  void MainQuest(int32_t id, bool lastStep) {
    PellowBase::MainQuestData q;
    q.QuestTableId = id;
    q.MainQuestTableId = id;
    q.IsLastStep = lastStep;
    mirror->MainQuestInfo = q;
  }

  // The shared container that the code under test reads, so a write through this pointer is
  // visible to the next check.
  ServerDataContainer* mirror = nullptr;
};

TEST_F(StageConditionsTest, AStageOpensOnlyWhenEveryUnlockConditionHolds) {
  struct Case {
    const char* name;
    std::function<void(StageConditionsTest&)> setup;
    int stage;
    bool open;
  };
  auto nothing = [](StageConditionsTest&) {};
  // Stage 13 shows that a record alone is not enough: its clear count must be above 0. For stage
  // 14, quest 5 counts as finished at its last step, or once the player has moved on to quest 6,
  // whatever step that one is at. The unknown type 9 does not block a stage, so an older client
  // can still open it.
  const Case cases[] = {
      {"no conditions", nothing, 10, true},
      {"a cleared stage 0 holds for every player", nothing, 11, true},
      {"no town hall built", nothing, 12, false},
      {"town hall at the level", [](auto& t) { t.TownHall(1); }, 12, true},
      {"required stage never cleared", nothing, 13, false},
      {"required stage with a record but no clear", [](auto& t) { t.Cleared(10, 0); }, 13, false},
      {"required stage cleared", [](auto& t) { t.Cleared(10, 1); }, 13, true},
      {"no main quest progress", nothing, 14, false},
      {"at the quest, not at its last step", [](auto& t) { t.MainQuest(5, false); }, 14, false},
      {"at the quest's last step", [](auto& t) { t.MainQuest(5, true); }, 14, true},
      {"beyond the quest", [](auto& t) { t.MainQuest(6, false); }, 14, true},
      {"a type this client does not know", nothing, 15, true},
      {"town hall too low among three",
       [](auto& t) {
         // Level 1 misses the required 2 while the other two conditions hold, so the closed stage
         // is down to the town hall alone.
         t.TownHall(1);
         t.Cleared(10, 1);
         t.MainQuest(6, false);
       },
       16, false},
      {"all three hold",
       [](auto& t) {
         t.TownHall(2);
         t.Cleared(10, 1);
         t.MainQuest(6, false);
       },
       16, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run in one fixture, so progress from the case before must go first. Without this,
    // the town hall of one row would still stand in the next.
    mirror->StageDataList.clear();
    mirror->MainQuestInfo.reset();
    mirror->BuildingMap.reset();
    c.setup(*this);
    EXPECT_EQ(StageConditionCheck::CheckStageOpenCondition(c.stage), c.open);
  }
  // An id without a row counts as closed and leaves an error in the log, unlike a row with no
  // conditions, which is open.
  EXPECT_FALSE(StageConditionCheck::CheckStageOpenCondition(999));
  EXPECT_TRUE(LoggedError("stage 999 is not in the stage table"));
}

// Takes the condition lines one at a time, without a stage row. With a level 3 town hall, 3 is
// complete and 4 is not. The shortcut depends on the type alone, so a completed line keeps it.
// Type 9 reads as incomplete here, although it does not keep a stage closed in the open check.
TEST_F(StageConditionsTest, OpenConditionLinesCarryTheirTextStateAndShortcut) {
  TownHall(3);
  struct Case {
    StageUnlockConditionType type;
    int value;
    const char* text;
    bool complete;
    bool shortcut;
  };
  const Case cases[] = {
      {StageUnlockConditionType::TownHallLv, 3, "Town hall 3", true, true},
      {StageUnlockConditionType::TownHallLv, 4, "Town hall 4", false, true},
      {StageUnlockConditionType::StageClear, 10, "Clear Meadow", false, true},
      {StageUnlockConditionType::QuestClear, 5, "Finish Find the herd", false, true},
      {StageUnlockConditionType::None, 0, "", true, false},
      {static_cast<StageUnlockConditionType>(9), 1, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    StageConditionState state = StageConditionCheck::GetOpenConditionString(c.type, c.value);
    EXPECT_EQ(state.des, c.text);
    EXPECT_EQ(state.complete, c.complete);
    // The shortcut is tested only for being there; it is not run.
    EXPECT_EQ(static_cast<bool>(StageConditionCheck::GetOpenConditionShortcut(c.type)), c.shortcut);
  }
  // A condition naming a missing row still gets a readable line.
  EXPECT_EQ(StageConditionCheck::GetOpenConditionString(StageUnlockConditionType::StageClear, 404).des, "Clear 404");
}

// Stage 16 lists town hall, stage and quest in that order, and the popup must keep it. Only stage
// 10 is cleared, so the complete line sits between others and a mixed-up order would show.
TEST_F(StageConditionsTest, ThePopupListsEveryUnlockConditionInOrderUnderItsTitle) {
  Cleared(10, 1);
  std::string title;
  std::vector<RanchUIConditionCommon> shown;
  // Stands in for the real popup. It overwrites both captured locals at each call, so they hold
  // what the latest popup was given.
  StageConditionCheck::openConditionPopup = [&](const std::string& t, std::vector<RanchUIConditionCommon> list) {
    title = t;
    shown = std::move(list);
  };
  StageConditionCheck::ShowConditionPopup(16);
  EXPECT_EQ(title, "To open");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].desc, "Town hall 2");
  EXPECT_FALSE(shown[0].isComplete);
  EXPECT_EQ(shown[1].desc, "Clear Meadow");
  EXPECT_TRUE(shown[1].isComplete);
  EXPECT_EQ(shown[2].desc, "Finish Find the herd");
  for (const auto& entry : shown) {
    EXPECT_EQ(entry.progress, "");
    EXPECT_TRUE(static_cast<bool>(entry.shotcut));
  }

  // The three entries of stage 16 are still in the list at this point. It can only become empty if
  // the hook is called again with no entries.
  StageConditionCheck::ShowConditionPopup(999);
  EXPECT_TRUE(shown.empty()) << "an unknown stage shows an empty list, not stale entries";
}

TEST_F(StageConditionsTest, ClearConditionTextsFormatTheirValue) {
  // Formats the same value 2 under each type: as a plain number for counts and percent, as a
  // looked-up name for mount types and elements. None and a type outside the enum give an empty
  // text, not an error.
  const std::pair<StageClearConditionType, const char*> cases[] = {
      {StageClearConditionType::StageClearCount, "Clear 2 times"},
      {StageClearConditionType::HpOver, "HP over 2%"},
      {StageClearConditionType::OnlyMountType, "Only Horses"},
      {StageClearConditionType::OnlyElementType, "Only Ice mounts"},
      {StageClearConditionType::ExceptElementType, "No Ice mounts"},
      {StageClearConditionType::MatchSpecialBlock, "2 specials"},
      {StageClearConditionType::MatchNum4, "2 fours"},
      {StageClearConditionType::MatchNum5, "2 fives"},
      {StageClearConditionType::None, ""},
      {static_cast<StageClearConditionType>(9), ""},
  };
  // 2 is a horse among mount types and ice among elements.
  for (const auto& [type, text] : cases)
    EXPECT_EQ(StageConditionCheck::GetStageClearConditionString(type, 2), text) << static_cast<int>(type);
}

// Follows stored star bytes into the panel. Here a star belongs to its position: bytes 1, 0, 1
// light the first and third star and leave the middle one dark.
TEST_F(StageConditionsTest, TheStarsAndMetLinesComeFromTheStoredRecord) {
  auto* parent = Engine::GameObject::CreateUI("Parent");
  StageClearConditionInfo* info = StageClearConditionInfo::Build(parent, "Info");
  const Engine::Color original(1, 1, 1), met(1, 0.5f, 0);
  StageClearConditionElement* lines[] = {info->clearCondition1.Get(), info->clearCondition2.Get(),
                                         info->clearCondition3.Get()};
  StageClearConditionStar* stars[] = {info->star1.Get(), info->star2.Get(), info->star3.Get()};
  // SetStageInfo picks one of these two colors for each line, so they must be in place before the
  // first call. They differ, so the color check can tell which one was picked.
  for (auto* line : lines) {
    line->originalFontColor = original;
    line->completeFontColor = met;
  }
  const VantrelPuzzle::Data::StageData& row13 = *VantrelPuzzle::Data::DataTable::Instance()->stage->FindStageData(13);
  const VantrelPuzzle::Data::StageData& row17 = *VantrelPuzzle::Data::DataTable::Instance()->stage->FindStageData(17);
  struct Case {
    const char* name;
    const VantrelPuzzle::Data::StageData& row;
    std::vector<uint8_t> record;  // empty: no record
    std::vector<bool> earned;
    std::vector<std::string> texts;
  };
  // Missing bytes count as not earned: a stored list of {1} lights the first star only. Row 17
  // shows that the stars follow the record and not the row: its third star is lit although there
  // is no third condition, and that line's text is empty.
  const Case cases[] = {
      {"stars 1 and 3", row13, {1, 0, 1}, {true, false, true}, {"Clear 1 times", "HP over 50%", "Only Horses"}},
      {"no record", row13, {}, {false, false, false}, {"Clear 1 times", "HP over 50%", "Only Horses"}},
      {"a short stored list", row13, {1}, {true, false, false}, {"Clear 1 times", "HP over 50%", "Only Horses"}},
      {"a row with two conditions", row17, {1, 1, 1}, {true, true, true}, {"Clear 1 times", "HP over 50%", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is reused from case to case, so a fill must also switch things off. Case one
    // lights stars 1 and 3, and the case without a record then expects all three dark.
    mirror->StageDataList.clear();
    if (!c.record.empty()) Cleared(c.row.Id, 1, c.record);
    info->SetStageInfo(c.row);
    for (size_t i = 0; i < 3; ++i) {
      // One earned byte shows in four places that must agree: the star's state, the star's
      // picture, the line's mark and the line's color.
      EXPECT_EQ(stars[i]->IsComplete(), c.earned[i]) << i;
      EXPECT_EQ(stars[i]->complete->activeSelf(), c.earned[i]) << i;
      EXPECT_EQ(lines[i]->complete->activeSelf(), c.earned[i]) << i;
      EXPECT_TRUE(lines[i]->conditionDesc->color == (c.earned[i] ? met : original)) << i;
      EXPECT_EQ(lines[i]->conditionDesc->text(), c.texts[i]) << i;
    }
  }
}

}  // namespace
