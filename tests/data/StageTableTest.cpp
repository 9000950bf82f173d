/*
 * Tests stage lookups by id, area and chapter, and the unlock conditions of contents, which draw
 * on stages, quests and the server data mirror. SetUp loads a small set of rows with deliberate
 * duplicates and gaps. The unlock test then fills the mirror step by step and watches the rows
 * change from locked to unlocked.
 */
#include "DataFixture.h"
#include "PellowRecords.h"
#include "network/state/ServerDataContainer.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {
// The name key is derived from the id, but only stage 3 is given a text in the sheet, as it is the
// only stage whose name a description prints.
json Stage(int id, int area, int chapter) {
  return {{"Id", id}, {"AreaId", area}, {"ChapterId", chapter}, {"StageName", "Stage/Name_" + std::to_string(id)}};
}
}  // namespace

class StageTableTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko\nStage/Name_3,셋째 판\nQuest/Name_10,첫 임무\nCommon/ContentsUnlock_TownHall,마을회관 {0}\n"
        "Common/ContentsUnlock_StageClear,{0} 클리어\nCommon/ContentsUnlock_Quest,{0} 완료\n",
        "localization/Localization.csv");
    // The last stage row repeats id 1 with area and chapter 9, and chapter 4 stands between two
    // rows of chapter 2. These tell the first match from the last, and a distinct count from a
    // highest value.
    root = MakeRoot(
        {{"StageTable", Rows("datas", json::array({Stage(1, 1, 1), Stage(2, 1, 1), Stage(3, 1, 2), Stage(4, 2, 1),
                                                   Stage(5, 1, 4), Stage(6, 1, 2), Stage(1, 9, 9)}))},
         {"QuestTable",
          Rows("datas", json::array({{{"Id", 10}, {"QuestMissionName", "Quest/Name_10"}, {"IsUse", 1}}}))},
         {"ContentsUnlockTable", Rows("data", json::array({{{"id", 1},
                                                            {"ContentsType", 5},
                                                            {"UnlockConditionType_Array", {2, 3}},
                                                            {"UnlockConditionValue_Array", {3, 5}}},
                                                           {{"id", 2}, {"ContentsType", 0}},
                                                           {{"id", 3},
                                                            {"ContentsType", 6},
                                                            {"UnlockConditionType_Array", {1, 0}},
                                                            {"UnlockConditionValue_Array", {3, 10}}},
                                                           {{"id", 4},
                                                            {"ContentsType", 7},
                                                            {"UnlockConditionType_Array", {2, 1}},
                                                            {"UnlockConditionValue_Array", {1}}},
                                                           {{"id", 5},
                                                            {"ContentsType", 8},
                                                            {"UnlockConditionType_Array", {1}},
                                                            {"UnlockConditionValue_Array", {77}}}}))}});
    mirror = ServerDataContainer::Instance();
  }
  DataTable* root = nullptr;
  ServerDataContainer* mirror = nullptr;
};

TEST_F(StageTableTest, LookUpsByAreaAndChapterFollowListOrder) {
  const StageTable& t = *root->stage;
  EXPECT_EQ(t.GetStageData(1).AreaId, 1);  // the first of two rows with id 1
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetStageData(42); }), "StageTable - 잘못된 스테이지 ID : 42");
  // The id of the last row in list order, not the highest id, which would be 6.
  EXPECT_EQ(t.GetLastStageId(), 1);
  auto all = t.GetAllChepterStageList();
  ASSERT_EQ(all[1].size(), 3u);  // chapter 1 of areas 1 and 2
  EXPECT_EQ(all[1][2]->Id, 4);
  // The same grouping limited to one area: stage 4 drops out of chapter 1, leaving stages 1 and 2.
  auto area1 = t.GetChepterStageList(1);
  EXPECT_EQ(area1[1].size(), 2u);
  EXPECT_EQ(area1[2].size(), 2u);
  // Counts distinct chapters: 1, 2 and 4 make 3, although the highest number is 4.
  EXPECT_EQ(t.GetChepterCount(1), 3);  // chapters 1, 1, 2, 4, 2
  EXPECT_EQ(t.GetChepterCount(7), 0);
  // The stage that opens an area is its first row; an area with no rows gives null.
  EXPECT_EQ(t.GetAllAreaOpenDataList().at(2)->Id, 4);
  EXPECT_EQ(t.GetAreaOpenData(2)->Id, 4);
  EXPECT_EQ(t.GetAreaOpenData(3), nullptr);
}

TEST_F(StageTableTest, EmptyStageTableFailsTheLoadAndGetLastStageIdRaises) {
  // Loading already rejects an empty table, so the lookup error can only be reached on a table
  // constructed directly.
  EXPECT_EQ(LoadError({{"StageTable", Rows("datas", json::array())}}), "tables/StageTable.json: no rows");
  StageTable empty;
  EXPECT_EQ(ErrorOf<OutOfRangeError>([&] { empty.GetLastStageId(); }), "StageTable - no rows, so no last stage");
}

TEST_F(StageTableTest, UnlocksAnswerFromTheMirrorAndDescribeEveryCondition) {
  const auto& rows = root->contentsUnlockTable->data;
  // The mirror holds no building map yet, and the row counts as locked instead of raising.
  EXPECT_FALSE(rows[0].IsUnlock());
  mirror->BuildingMap.emplace();
  auto townHall = std::make_unique<VantrelPuzzle::Network::BuildingDataContainer>(1);
  // Level 3 equals the required value, so reaching it exactly is enough.
  townHall->Level = 3;
  mirror->BuildingMap->Add(std::move(townHall));
  EXPECT_TRUE(rows[0].IsUnlock());  // the search-area level is never tested
  // The second condition adds no line to the description either.
  EXPECT_EQ(rows[0].GetUnlockDesc(), "마을회관 3\n");
  // A row without conditions is unlocked and has an empty description.
  EXPECT_TRUE(rows[1].IsUnlock());
  EXPECT_EQ(rows[1].GetUnlockDesc(), "");

  // This row needs stage 3 cleared and quest 10 done. Both must hold, so the cleared stage alone
  // leaves it locked.
  EXPECT_FALSE(rows[2].IsUnlock());
  PellowBase::StageData cleared;
  cleared.StageId = 3;
  cleared.StageClearCount = 1;
  mirror->StageDataList.push_back(cleared);
  EXPECT_FALSE(rows[2].IsUnlock());
  // Quest 10 counts as done while it is the current main quest and stands at its last step.
  mirror->MainQuestInfo.emplace();
  mirror->MainQuestInfo->QuestTableId = 10;
  mirror->MainQuestInfo->IsLastStep = true;
  EXPECT_TRUE(rows[2].IsUnlock());
  EXPECT_EQ(rows[2].GetUnlockDesc(), "셋째 판 클리어\n첫 임무 완료\n");

  // Unequal arrays: only the pair that exists is read.
  EXPECT_EQ(rows[3].GetUnlockDesc(), "마을회관 1\n");
  // Stage 77 does not exist; the stage table's error passes through the description unchanged.
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { rows[4].GetUnlockDesc(); }), "StageTable - 잘못된 스테이지 ID : 77");

  // The rows share one text builder: each description starts it afresh, also
  // after a longer one and after one that raised half way.
  EXPECT_EQ(rows[1].GetUnlockDesc(), "");
  EXPECT_EQ(rows[0].GetUnlockDesc(), "마을회관 3\n");
  // The shared builder still holds the text of the latest description after the call has returned.
  EXPECT_EQ(ContentsUnlockTable::StringBuilder, "마을회관 3\n");
}
