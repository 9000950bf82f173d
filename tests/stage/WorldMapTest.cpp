// Opening a search area from the world map: every road calls its completion
// once; unknown areas are refused, locked ones show what they need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "battle/modes/StageConditions.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/presentation/WorldMapCloudUI.h"
#include "hero/collection/UIVantrelDexMountHabitat.h"
#include "stage/UIStagePage.h"
#include "stage/search/SearchAreaUI.h"
#include "stage/search/UIWorldMap.h"
#include "stage/worldmap/CaptureMissionRewardBox.h"
#include "stage/worldmap/SearchAreaItem.h"
#include "stage/worldmap/UISearchRewardInfoPop.h"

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

TEST_F(WorldMapTest, AnOpeningHoldsInputAndSoundUntilTheCloudHasGone) {
  ASSERT_NE(map, nullptr);
  int calls = 0;
  map->OpenSearchArea(2, false, [&calls] { ++calls; });
  // From the screen's load (the map hidden) until the cloud's close animation has
  // played, the map keeps input and sound locked and the caller waits.
  int coveredFrames = 0;
  for (int frame = 0; frame < 64 * 5 && calls == 0; ++frame) {
    Frame();
    if (calls || map->gameObject()->activeSelf()) continue;
    ASSERT_FALSE(Open<VantrelPuzzle::WorldMapCloudUI>().empty()) << "frame " << frame;
    EXPECT_TRUE(Drovane::UIInputLockManager::IsLock(UIWorldMap::InputLockKey)) << "frame " << frame;
    EXPECT_TRUE(sound->IsLocked()) << "frame " << frame;
    ++coveredFrames;
  }
  ASSERT_EQ(calls, 1);
  EXPECT_GE(coveredFrames, 60) << "the cloud's close lasts a second";
  EXPECT_TRUE(Open<VantrelPuzzle::WorldMapCloudUI>().empty());
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(UIWorldMap::InputLockKey));
  EXPECT_FALSE(sound->IsLocked());
  EXPECT_EQ(Open<SearchAreaUI>().size(), 1u);
}

TEST_F(WorldMapTest, TheTabsPickWhetherAnIconOpensItsSearchOrItsStagePage) {
  ASSERT_NE(map, nullptr);
  map->OnClickSearchTab();
  Frame();
  EXPECT_EQ(map->mapStateType(), WorldMapStateType::Search);
  map->OnClickStageTab();
  Frame();
  EXPECT_EQ(map->mapStateType(), WorldMapStateType::Stage);
  EXPECT_FALSE(map->tabButtonFuncs[0]->activeSelf());
  EXPECT_TRUE(map->tabButtonFuncs[1]->activeSelf());
  // Area 1 is opened by stage 1, which needs nothing.
  map->OnClick_AreaItem(map->_AreaItem[0].Get());
  Frame(4);
  EXPECT_FALSE(Open<UIStagePage>().empty());
  EXPECT_TRUE(Open<SearchAreaUI>().empty());
}

TEST_F(WorldMapTest, TheStagePageOfAnAreaWithoutAnOpeningStageIsNotOpened) {
  ASSERT_NE(map, nullptr);
  map->OpenStagePage(42);
  Frame(2);
  EXPECT_EQ(ErrorsWith("no stage opens area 42"), 1u);
}

}  // namespace

namespace {

using VantrelPuzzle::Stage::SearchAreaItem;

PellowBase::SearchCaptureMissionRewardTimeData RewardRecord(int32_t map, Engine::DateTime next) {
  PellowBase::SearchCaptureMissionRewardTimeData r;
  r.SearchMapId = map;
  r.RewardSearchLevel = 1;
  r.NextRewardTime = next;
  return r;
}

bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go.Get() && go->activeInHierarchy(); }

// The icons follow the mirror: lock, level and time of a running search, and
// the reward box; one ready box shows the collect-all button.
TEST_F(WorldMapTest, IconsFollowTheMirrorsSearchesAndRewardBoxes) {
  ASSERT_NE(map, nullptr);
  const Engine::DateTime now = Engine::DateTime::FromUnixSeconds(1'800'000'000);
  Engine::DateTime::SetClocks([now] { return now; }, [now] { return now; });
  ASSERT_EQ(map->_AreaItem.size(), 2u);
  map->OnClickSearchTab();
  Frame();
  SearchAreaItem* one = map->_AreaItem[0].Get();
  SearchAreaItem* two = map->_AreaItem[1].Get();
  // Area 1 needs stage 3, area 2 no stage; neither searched, no records.
  EXPECT_TRUE(one->IsLocked());
  EXPECT_FALSE(two->IsLocked());
  EXPECT_EQ(one->chapterSearchLevel->text(), "");
  EXPECT_FALSE(Shown(one->chapterTimeRemain));
  EXPECT_EQ(one->searchAreaLevelTxt->text(), "Lv.1");
  EXPECT_FALSE(Shown(one->rewardBox->searchRewardBtnObj));
  EXPECT_FALSE(Shown(map->getAllSearchRewardBtnObj));

  // Stage 3 cleared opens area 1; area 2 runs a level-2 search for an hour
  // and its box is ready; area 1's box opens tomorrow.
  ClearUpTo(3);
  PellowBase::SearchData search;
  search.SearchMapId = 2;
  search.SearchLevel = 2;
  search.ExpireTime = now.AddHours(1);
  std::vector<PellowBase::SearchData> searches{search};
  mirror->InitSearchData(&searches);
  std::vector<PellowBase::SearchCaptureMissionRewardTimeData> rewards{RewardRecord(1, now.AddHours(24)),
                                                                      RewardRecord(2, now.AddHours(-1))};
  mirror->SetSearchCaptureMissionRewardDatas(&rewards);
  map->UpdateUI();
  Frame();
  EXPECT_FALSE(one->IsLocked());
  EXPECT_TRUE(Shown(two->chapterTimeRemain));
  EXPECT_EQ(two->chapterSearchLevel->text(), "2");
  EXPECT_EQ(two->searchAreaLevelTxt->text(), "Lv.2");
  EXPECT_TRUE(two->IsRewardReady());
  EXPECT_TRUE(Shown(two->rewardBox->searchRewardReadyBoxImgObj));
  EXPECT_FALSE(one->IsRewardReady());
  EXPECT_TRUE(Shown(one->rewardBox->searchRewardOpenedBoxImgObj));
  EXPECT_TRUE(Shown(map->getAllSearchRewardBtnObj));
  // The map counts down to area 1's box.
  EXPECT_TRUE(Shown(map->chapterTimeRemain));

  // After collect-all every area shares one time: nothing ready, no button.
  mirror->UpdateAllSearchCaptureMissionReward(now.AddHours(5));
  map->UpdateUI();
  Frame();
  EXPECT_FALSE(two->IsRewardReady());
  EXPECT_FALSE(Shown(map->getAllSearchRewardBtnObj));

  // An icon of no area is hidden, the others stay.
  one->SearchAreaId = 0;
  map->UpdateUI();
  EXPECT_FALSE(one->gameObject()->activeSelf());
  EXPECT_TRUE(two->gameObject()->activeSelf());
}

// The reward overview from the world map's button: map 1 is open (its
// level-1 stage is none) and its reward stands at level 3; map 2 waits for
// stage 5 and has no record; map 3 has no level rows at all.
TEST_F(WorldMapTest, TheRewardOverviewShowsEachLevelAgainstTheCurrentRewardLevel) {
  ASSERT_NE(map, nullptr);
  tables->searchMapTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1, "SearchGroupId": 1},
      {"Id": 2, "SearchGroupId": 2}, {"Id": 3, "SearchGroupId": 3}]})"),
                               "SearchMapTable");
  tables->searchGroupTable = std::make_shared<Data::SearchGroupTable>();
  tables->searchGroupTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1, "MapId": 1, "SearchLevel": 1},
      {"Id": 2, "MapId": 2, "SearchLevel": 1}, {"Id": 3, "MapId": 3, "SearchLevel": 1}]})"),
                                 "SearchGroupTable");
  nlohmann::json levels = nlohmann::json::array();
  for (int level = 1; level <= 4; ++level)
    levels.push_back({{"MapId", 1},
                      {"SearchLevel", level},
                      {"CaptureMissionRewardId", 900 + level},
                      {"CaptureMissionRewardAmount", 10 * level}});
  levels.push_back({{"MapId", 2}, {"SearchLevel", 1}, {"LevelUpCondition", 5}});
  levels.push_back({{"MapId", 2}, {"SearchLevel", 2}, {"LevelUpCondition", 6}});
  tables->searchLevelTable->Load(nlohmann::json{{"datas", levels}}, "SearchLevelTable");
  PellowBase::SearchCaptureMissionRewardTimeData record;
  record.SearchMapId = 1;
  record.RewardSearchLevel = 3;
  std::vector<PellowBase::SearchCaptureMissionRewardTimeData> records{record};
  mirror->SetSearchCaptureMissionRewardDatas(&records);

  map->OnClickAreaRewardInfoPop();
  Frame(2);
  UISearchRewardInfoPop* pop = Newest<UISearchRewardInfoPop>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->HabitatMaps(), std::vector<int32_t>{1});
  auto mapOpen = [&](int index) {
    auto* item = pop->searchMapGrid->GetShownItemByItemIndex(index);
    auto* cell = item ? item->gameObject()->GetComponent<VantrelPuzzle::Dex::HabitatSearchMapItem>() : nullptr;
    return cell && cell->habitatState->selectObjects[0]->activeSelf();
  };
  EXPECT_TRUE(mapOpen(0));
  EXPECT_FALSE(mapOpen(1));

  struct Cell {
    bool locked, lit, gray;
  };
  auto cells = [&] {
    std::vector<Cell> out;
    for (int i = 0; i < pop->SearchLevelCount(); ++i) {
      auto* item = pop->searchRewardGrid->GetShownItemByItemIndex(i);
      auto* cell = item ? item->gameObject()->GetComponent<SearchAreaRewardItem>() : nullptr;
      if (!cell) continue;
      EXPECT_EQ(cell->areaLevelTxt->text(), "Lv." + std::to_string(i + 1));
      if (pop->SelectedSearchMapIndex() == 0) {
        EXPECT_EQ(cell->itemComponent->Amount(), 10 * (i + 1));
      }
      EXPECT_EQ(cell->grayEffects[0]->enabled(), cell->IsGray());
      out.push_back({cell->lockObj->activeSelf(), cell->fxObj->activeSelf(), cell->IsGray()});
    }
    return out;
  };
  ASSERT_EQ(pop->SearchLevelCount(), 4);
  // The grid starts at the current reward level.
  EXPECT_EQ(pop->searchRewardGrid->FirstShownRow(), 2);
  pop->searchRewardGrid->MovePanelToItemIndex(0);
  auto shown = cells();
  ASSERT_EQ(shown.size(), 4u);
  const Cell expected[] = {{false, false, true}, {false, false, true}, {false, true, false}, {true, false, false}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(shown[i].locked, expected[i].locked);
    EXPECT_EQ(shown[i].lit, expected[i].lit);
    EXPECT_EQ(shown[i].gray, expected[i].gray);
  }

  // No record: every level locked, nothing lit or grey, the grid at its start.
  pop->_OnMapSelect(1);
  EXPECT_EQ(pop->CurrentRecord(), nullptr);
  EXPECT_EQ(pop->searchRewardGrid->FirstShownRow(), 0);
  for (const Cell& c : cells()) {
    EXPECT_TRUE(c.locked);
    EXPECT_FALSE(c.lit || c.gray);
  }
  EXPECT_EQ(cells().size(), 2u);

  // A map without level rows shows no cells and says so.
  pop->_OnMapSelect(2);
  EXPECT_EQ(pop->SearchLevelCount(), 0);
  EXPECT_TRUE(Logged("search map 3 has no search level rows"));
  EXPECT_EQ(pop->SelectedSearchMapIndex(), 2);
}

}  // namespace
