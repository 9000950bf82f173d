// Stage maps and slots as the stage page sets them up: slots and path dots
// from the map row, the cover of a locked map, stars, locks and taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "stage/StageListDataMgr.h"
#include "stage/StageMap.h"
#include "stage/StageSlot.h"
#include "stage/UIStageEnterPop.h"
#include "stage/UIStagePage.h"
#include "story/trigger/TriggerBinder.h"

using namespace VantrelPuzzle::Stage;
using Engine::PlayerPrefs;

namespace {

bool Active(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeSelf(); }

bool Triggered(Engine::Animator* a, const std::string& name) {
  if (!a) return false;
  for (const auto& c : a->calls())
    if (c.kind == Engine::Animator::Call::Kind::SetTrigger && c.name == name) return true;
  return false;
}

class StageMapTest : public StageTest {
 protected:
  UIStagePage* OpenPage() {
    UI()->Show<UIStagePage>();
    Frame();
    page = Newest<UIStagePage>();
    if (page) page->InitPage();
    Frame(2);
    return page;
  }
  StageMap* Shown(int mapId) {
    for (Engine::LoopGridViewItem* item : page->stageMapListScroll->ShownItems())
      if (StageMap* map = item->gameObject()->GetComponent<StageMap>(); map && map->StageMapDataId() == mapId)
        return map;
    return nullptr;
  }
  StageSlot* Slot(StageMap* map, int stageId) {
    auto it = map->stageSlotDic.find(stageId);
    return it == map->stageSlotDic.end() ? nullptr : it->second.Get();
  }
  UIStagePage* page = nullptr;
};

TEST_F(StageMapTest, SlotsAndPathDotsFollowTheMapRow) {
  ASSERT_NE(OpenPage(), nullptr);
  StageMap* map = Shown(1);
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->currentSlotList.size(), 10u);
  EXPECT_EQ(map->stageSlotDic.size(), 10u);
  EXPECT_EQ(Slot(map, 2)->RectTr()->anchoredPosition(), Engine::Vector2(0, 200));
  EXPECT_EQ(map->prevAssetPath(), std::string(StageMap::BgFolder) + "StageMap/Bg_1.png");
  // Gap 0 (0,0)->(0,200), three dots 40 clear of each slot; gap 1 none; slots 3 and 4 share a place.
  std::vector<Engine::Vector2> dots;
  for (const auto& d : map->miniPathSlots()) dots.push_back(d->RectTr()->anchoredPosition());
  ASSERT_EQ(dots.size(), 3u + 0u + 2u + 1u + 1u);
  EXPECT_EQ(dots[0], Engine::Vector2(0, 70));
  EXPECT_EQ(dots[1], Engine::Vector2(0, 100));
  EXPECT_EQ(dots[2], Engine::Vector2(0, 130));
  EXPECT_EQ(dots[3], Engine::Vector2(100, 300));
  EXPECT_EQ(dots[4], Engine::Vector2(100, 300));
  EXPECT_NEAR(dots[5].x, 50.0f, 1e-3f);
  EXPECT_NEAR(dots[5].y, 400.0f, 1e-3f);
  // The boss slot shows the boss look, the others the normal one.
  EXPECT_TRUE(Active(Slot(map, 3)->bossSlotObj));
  EXPECT_FALSE(Active(Slot(map, 3)->normalSlotObj));
  EXPECT_TRUE(Active(Slot(map, 1)->normalSlotObj));
  EXPECT_EQ(Slot(map, 1)->normalStageInfoTxt->text(), "One");
}

TEST_F(StageMapTest, AMapNotYetFilledHidesSlotsWithoutAStageRow) {
  ClearUpTo(10);
  ASSERT_NE(OpenPage(), nullptr);
  page->stageMapListScroll->MovePanelToItemIndex(1, 0.0f);
  StageMap* map = Shown(2);
  ASSERT_NE(map, nullptr);
  // Stages 11-13 exist; slots for 14-16 went back to their pool. Each shown slot
  // leads its gap's dots on, the last one's toward the first empty place.
  EXPECT_EQ(map->currentSlotList.size(), 3u);
  EXPECT_EQ(map->stageSlotDic.count(14), 0u);
  EXPECT_EQ(map->miniPathSlots().size(), 3u);
}

TEST_F(StageMapTest, EverySlotBelowTheTenthLeadsItsGapsDotsWhateverTheSlotCount) {
  struct Case {
    int slots;
    size_t dots;
  };
  for (const Case& c : {Case{3, 3}, Case{6, 6}, Case{9, 9}, Case{10, 9}}) {
    SCOPED_TRACE(c.slots);
    nlohmann::json row = {{"Id", 1},
                          {"MapBg", "StageMap/Bg_1"},
                          {"UnlockStageId", 0},
                          {"StageSlotCount", c.slots},
                          {"MiniSlotCountStr", "1;1;1;1;1;1;1;1;1"}};
    for (int k = 0; k < 10; ++k) row["Slot" + std::to_string(k + 1) + "_Pos"] = "0;" + std::to_string(100 * k);
    LoadMaps(nlohmann::json::array({row}).dump());
    ASSERT_NE(OpenPage(), nullptr);
    StageMap* map = Shown(1);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->miniPathSlots().size(), c.dots);
    // One dot halfway along each gap k, from slot position k to k + 1.
    for (size_t k = 0; k < c.dots; ++k)
      EXPECT_EQ(map->miniPathSlots()[k]->RectTr()->anchoredPosition(),
                Engine::Vector2(0, 100.0f * static_cast<float>(k) + 50.0f));
    page->Close();
    Frame(2);
  }
}

TEST_F(StageMapTest, TheCoverFollowsTheStoredOpenState) {
  ASSERT_NE(OpenPage(), nullptr);
  // First showing of map 1: no cover; map 2 is marked as seen locked.
  EXPECT_EQ(PlayerPrefs::GetInt("StageMapOpenSaved_1", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("StageMapOpenSaved_2", -1), 0);
  EXPECT_FALSE(Active(Shown(1)->unlockStagePanelObj));
  page->stageMapListScroll->MovePanelToItemIndex(1, 0.0f);
  ASSERT_NE(Shown(2), nullptr);
  EXPECT_TRUE(Active(Shown(2)->unlockStagePanelObj));
  EXPECT_EQ(PlayerPrefs::GetInt("StageMapOpenSaved_2", -1), 0);

  // Stage 10 cleared: the next showing plays the cover once.
  ClearUpTo(10);
  page->InitPage();
  page->stageMapListScroll->MovePanelToItemIndex(1, 0.0f);
  Frame();
  StageMap* map = Shown(2);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(Active(map->unlockStagePanelObj));
  Seconds(0.35f);
  EXPECT_TRUE(Triggered(map->unlockAnimator.Get(), "trigger_unlock"));
  EXPECT_EQ(PlayerPrefs::GetInt("StageMapOpenSaved_2", -1), 0);
  Seconds(1.1f);
  EXPECT_FALSE(Active(map->unlockStagePanelObj));
  EXPECT_EQ(PlayerPrefs::GetInt("StageMapOpenSaved_2", -1), 1);
}

TEST_F(StageMapTest, AnItemSetUpAgainDropsTheUnlockOfTheMapItShowedBefore) {
  ClearUpTo(10);
  PlayerPrefs::SetInt("StageMapOpenSaved_2", 0);
  ASSERT_NE(OpenPage(), nullptr);
  page->stageMapListScroll->MovePanelToItemIndex(1, 0.0f);
  StageMap* map = Shown(2);
  ASSERT_NE(map, nullptr);
  // Before the cover is done, the same item is set up for map 1.
  map->Init(false, -1, 11, tables->stageMap->GetStageMapData(1), page->stageDataMgr());
  Seconds(2.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("StageMapOpenSaved_2", -1), 0);
  EXPECT_FALSE(Triggered(map->unlockAnimator.Get(), "trigger_unlock"));
}

TEST_F(StageMapTest, SlotStarsLocksAndTutorialTriggers) {
  Clear(1, {1, 1, 1});
  Clear(2, {1, 0, 0});
  PlayerPrefs::SetInt("StageStarSaved_1", 1);
  ASSERT_NE(OpenPage(), nullptr);
  StageMap* map = Shown(1);
  StageSlot* one = Slot(map, 1);
  EXPECT_EQ(one->prevStarCount(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("StageStarSaved_1", -1), 3);
  EXPECT_TRUE(one->isPerfectClearedStage());
  EXPECT_TRUE(Active(one->normalClearMarkObj));
  EXPECT_TRUE(one->ShowStageStarAni(3));
  EXPECT_TRUE(Triggered(one->normalStarAnimator.Get(), "trigger_StageUnlockStar3"));
  // Stage 3 is the next: current panel on, open, no stars; stage 4 is locked.
  EXPECT_TRUE(Active(Slot(map, 3)->bossSlotObj));
  EXPECT_FALSE(Active(Slot(map, 3)->bossLockObj));
  EXPECT_TRUE(Active(Slot(map, 4)->normalLockObj));
  EXPECT_TRUE(Active(Slot(map, 2)->normalPassedPanelObj));

  // Set up again: the stored count is now 3, so no animation is due.
  page->InitPage();
  Frame(2);
  one = Slot(Shown(1), 1);
  EXPECT_FALSE(one->ShowStageStarAni(3));

  // The unlock slot shows its lock though open, until its unlock plays.
  StageSlot* three = Slot(Shown(1), 3);
  three->Init(false, true, three->SubData()->stageTableData, three->SubData());
  EXPECT_TRUE(Active(three->bossLockObj));
  const size_t before = SoundCount(4653);
  three->ShowStageUnlockAni();
  EXPECT_EQ(SoundCount(4653), before + 1);
  Seconds(2.1f);
  EXPECT_FALSE(Active(three->bossLockObj));

  struct Case {
    int stage;
    bool enabled;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{4, false}}) {
    auto* binder = Slot(Shown(1), c.stage)->trigger_터치_스테이지버튼.Get();
    ASSERT_NE(binder, nullptr);
    EXPECT_EQ(binder->enableTrigger(), c.enabled) << c.stage;
  }
}

TEST_F(StageMapTest, TapsOpenOnePopupAndAPerfectStageOnlyToasts) {
  Clear(1, {1, 1, 1});
  ASSERT_NE(OpenPage(), nullptr);
  std::vector<std::string> toasts;
  VantrelPuzzle::UIToastMessage::OnShowRequested() = [&toasts](const std::string& t) { toasts.push_back(t); };
  Slot(Shown(1), 1)->OnClickStartStage();
  Frame(2);
  EXPECT_EQ(toasts, std::vector<std::string>{"Perfect"});
  EXPECT_TRUE(Open<UIStageEnterPop>().empty());

  StageSlot* two = Slot(Shown(1), 2);
  two->OnClickStartStage();
  two->OnClickStartStage();
  Frame(3);
  ASSERT_EQ(Open<UIStageEnterPop>().size(), 1u);
  EXPECT_EQ(Open<UIStageEnterPop>()[0]->stageItemData()->stageTableData->Id, 2);
  VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
}

TEST(StageMapBackground, ANameThatLeavesTheFolderIsRefused) {
  struct Case {
    const char* name;
    bool allowed;
  };
  for (const Case c : {Case{"StageMap/Bg_1", true}, Case{"../secret", false}, Case{"a\\b", false},
                       Case{"/etc/passwd", false}, Case{"StageMap/../../x", false}}) {
    EXPECT_EQ(!StageMap::BgAddress(c.name).empty(), c.allowed) << c.name;
  }
}

}  // namespace
