/*
 * Checks the stage map row, which keeps slot positions and mini-slot counts as semicolon-separated
 * text, and the small tables around it. The first test converts values both ways and feeds in bad
 * indexes and texts; the others query tables built from rows, clear saved play data, and load the
 * chapter table from the catalog on disk.
 */
#include "DataFixture.h"
#include "engine/assets/AssetCatalog.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;

class StageMapTableTest : public DataTest {};

TEST_F(StageMapTableTest, SlotsReadAndWriteTheirTexts) {
  StageMapData row;
  // An unset slot has a default place on a vertical line, 100 apart: slot 0 lies at y -400, slot 4
  // at 0 and slot 9 at 500.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(row.GetSlotPos(i), Engine::Vector2(0, (i - 4) * 100.0f)) << i;
  // Index 2 is stored in Slot3_Pos, as the fields count from 1. Halves round to the even
  // neighbour: 10.5 becomes 10 and -3.5 becomes -4, while 2.5 and -2.5 below become 2 and -2.
  row.SetSlotPos(2, {10.5f, -3.5f});
  EXPECT_EQ(row.Slot3_Pos, "10;-4");
  EXPECT_EQ(row.GetSlotPos(2), Engine::Vector2(10, -4));
  row.SetSlotPos(0, {2.5f, -2.5f});
  EXPECT_EQ(row.Slot1_Pos, "2;-2");

  // The order of calls matters. Writing the counts before any read stores nine zeros, whereas a
  // read first fills the missing counts with 1, and the write then stores those.
  StageMapData unread;
  unread.SetSlotPosMiniSlotCount();
  EXPECT_EQ(unread.MiniSlotCountStr, "0;0;0;0;0;0;0;0;0");
  StageMapData read;
  EXPECT_EQ(read.GetMiniSlotCount(8), 1);
  read.SetSlotPosMiniSlotCount();
  EXPECT_EQ(read.MiniSlotCountStr, "1;1;1;1;1;1;1;1;1");

  struct Case {
    const char* name;
    std::function<void(StageMapData&)> act;
    std::string error;
  };
  const Case cases[] = {
      {"slot 10", [](StageMapData& r) { r.GetSlotPos(10); }, "StageMapData - slot index 10 outside 0-9"},
      {"slot -1", [](StageMapData& r) { r.SetSlotPos(-1, {}); }, "StageMapData - slot index -1 outside 0-9"},
      {"mini-slot 9", [](StageMapData& r) { r.GetMiniSlotCount(9); }, "StageMapData - mini-slot index 9 outside 0-8"},
      {"one part",
       [](StageMapData& r) {
         r.Slot1_Pos = "5";
         r.GetSlotPos(0);
       },
       "StageMapData - not two numbers \"x;y\": \"5\""},
      {"not whole",
       [](StageMapData& r) {
         r.Slot1_Pos = "1.5;2";
         r.GetSlotPos(0);
       },
       "StageMapData - not whole numbers: \"1.5;2\""},
      {"ten counts",
       [](StageMapData& r) {
         r.MiniSlotCountStr = "1;1;1;1;1;1;1;1;1;1";
         r.MiniSlotCount();
       },
       "StageMapData - more than nine counts: \"1;1;1;1;1;1;1;1;1;1\""},
      {"huge",
       [](StageMapData& r) {
         r.SetSlotPos(0, {1e8f, 0});
       },
       "StageMapData - slot position outside ±10,000,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh row, so a text set by one cannot affect the next. If nothing is
    // raised, got stays empty and the comparison fails.
    StageMapData r;
    std::string got;
    try {
      c.act(r);
    } catch (const OutOfRangeError& e) {
      got = e.what();
    } catch (const FormatError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.error);
  }
}

TEST_F(StageMapTableTest, TablesAnswerAndClearPlayDataDeletesTheNextIds) {
  auto* root = MakeRoot(
      {{"StageMapTable", Rows("datas", json::array({{{"Id", 1}}, {{"Id", 2}}}))},
       {"AreaRewardTable",
        Rows("datas",
             json::array({{{"Id", 1}, {"AreaId", 2}}, {{"Id", 2}, {"AreaId", 1}}, {{"Id", 3}, {"AreaId", 2}}}))}});
  EXPECT_EQ(root->stageMap->GetFistStageMapDataId(), 1);
  EXPECT_EQ(root->stageMap->GetLastStageMapDataId(), 2);
  // A table without rows answers 0 here instead of raising.
  EXPECT_EQ(StageMapTable().GetFistStageMapDataId(), 0);
  for (const char* key : {"StageMapOpenSaved_1", "StageMapOpenSaved_2", "StageMapOpenSaved_3"})
    Engine::PlayerPrefs::SetInt(key, 1);
  // Removes the key of the id after each row: rows 1 and 2 clear keys 2 and 3. Key 1 follows no
  // row and stays.
  root->stageMap->ClearStageMapPlayData();
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("StageMapOpenSaved_1"));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("StageMapOpenSaved_2"));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("StageMapOpenSaved_3"));
  auto area2 = root->stageStarRewardTable->GetStageStarRewardDatas(2);
  ASSERT_EQ(area2.size(), 2u);
  // Area 2 owns rewards 1 and 3, returned in table order; an area without rewards gives an empty
  // list.
  EXPECT_EQ(area2[1]->Id, 3);
  EXPECT_TRUE(root->stageStarRewardTable->GetStageStarRewardDatas(5).empty());
}

TEST_F(StageMapTableTest, ChapterTableLoadsOnItsOwnFromTheSampleCatalog) {
  const char* env = std::getenv("VANTREL_ASSETS");
  // An unset or empty variable falls back to the assets folder under the working directory.
  Engine::AssetCatalog::SetRoot(env && *env ? env : "assets");
  Engine::AssetCatalog::Load();
  auto chapters = ChapterTable::LoadFromCatalog();
  ASSERT_NE(chapters->GetChapterData(1), nullptr);
  EXPECT_FALSE(chapters->GetChapterData(1)->stages.empty());
  EXPECT_EQ(chapters->GetChapterData(99), nullptr);
  Engine::AssetCatalog::SetRoot("");
}
