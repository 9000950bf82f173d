// Opening a search area from the world map: every road calls its completion
// once; unknown areas are refused, locked ones show what they need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "battle/modes/StageConditions.h"
#include "framework/ui/UIInputLockManager.h"
#include "stage/SearchAreaUI.h"
#include "stage/search/UIWorldMap.h"

using namespace VantrelPuzzle::Stage;
namespace Data = VantrelPuzzle::Data;
using VantrelPuzzle::Battle::StageConditionCheck;

namespace {

class WorldMapTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    tables->searchMapTable = std::make_shared<Data::SearchMapTable>();
    tables->searchMapTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1, "Name": "World/Area_1"},
                                                                      {"Id": 2, "Name": "World/Area_2"}]})"),
                                 "SearchMapTable");
    // Area 1's first row is level 2: its level-1 row is the second.
    tables->searchLevelTable = std::make_shared<Data::SearchLevelTable>();
    tables->searchLevelTable->Load(
        nlohmann::json::parse(R"({"datas": [{"MapId": 1, "SearchLevel": 2, "LevelUpCondition": 6},
                                            {"MapId": 1, "SearchLevel": 1, "LevelUpCondition": 3},
                                            {"MapId": 2, "SearchLevel": 1, "LevelUpCondition": 0}]})"),
        "SearchLevelTable");
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nWorld/AreaEnterCondition,Enter after,Enter after\nStage/UnlockCondition_StageClear,Clear {0},Clear "
        "{0}\nStage/Name_3,Boss three,Boss three\n",
        "WorldMapTest.csv");
    StageConditionCheck::openConditionPopup = [this](const std::string& title,
                                                     std::vector<VantrelPuzzle::Battle::RanchUIConditionCommon> lines) {
      shownTitle = title;
      for (auto& l : lines) shownLines.push_back(l.desc);
    };
    UI()->Show<UIWorldMap>();
    Frame();
    map = Newest<UIWorldMap>();
  }
  void TearDown() override {
    StageConditionCheck::openConditionPopup = nullptr;
    StageTest::TearDown();
  }
  int OpenArea(int area) {
    int calls = 0;
    map->OpenSearchArea(area, false, [&calls] { ++calls; });
    // The cloud, the zoom and the wait before the area's screen.
    Seconds(3.0f);
    return calls;
  }
  UIWorldMap* map = nullptr;
  std::string shownTitle;
  std::vector<std::string> shownLines;
};

TEST_F(WorldMapTest, EveryRoadThroughAnOpeningCompletesOnce) {
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(UIWorldMap::LevelOneRow(1)->LevelUpCondition, 3);

  // An id that is no area.
  EXPECT_EQ(OpenArea(9), 1);
  EXPECT_TRUE(Logged("no search area 9"));
  EXPECT_TRUE(Open<SearchAreaUI>().empty());

  // Locked: its level-1 stage is not cleared.
  tables->stage->datas[2].StageName = "Stage/Name_3";
  EXPECT_EQ(OpenArea(1), 1);
  EXPECT_EQ(shownTitle, "Enter after");
  EXPECT_EQ(shownLines, std::vector<std::string>{"Clear Boss three"});
  EXPECT_TRUE(Open<SearchAreaUI>().empty());

  // Open without a stage: the screen loads, then the lock goes and the caller hears once.
  EXPECT_EQ(OpenArea(2), 1);
  ASSERT_EQ(Open<SearchAreaUI>().size(), 1u);
  EXPECT_EQ(Open<SearchAreaUI>()[0]->areaId(), 2);
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(UIWorldMap::InputLockKey));
  // A second opening while the screen is open is ignored, and still completes.
  ClearUpTo(3);
  EXPECT_EQ(OpenArea(1), 1);
  EXPECT_EQ(Open<SearchAreaUI>().size(), 1u);
}

TEST_F(WorldMapTest, TheStagePageOfAnAreaWithoutAnOpeningStageIsNotOpened) {
  ASSERT_NE(map, nullptr);
  map->OpenStagePage(42);
  Frame(2);
  EXPECT_EQ(ErrorsWith("no stage opens area 42"), 1u);
}

}  // namespace
