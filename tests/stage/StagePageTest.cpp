// The stage page: where the piece stands and when it walks, the stored
// current stage, the star gauge and the arrows to maps with rewards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/core/PoolManager.h"
#include "gameui/item/StageStarRewardItemComponent.h"
#include "stage/StageListDataMgr.h"
#include "stage/StageMap.h"
#include "stage/StageSlot.h"
#include "stage/StageWindows.h"
#include "stage/UIStagePage.h"

using namespace VantrelPuzzle::Stage;
using Engine::PlayerPrefs;

namespace {

bool Triggered(Engine::Animator* a, const std::string& name) {
  if (!a) return false;
  for (const auto& c : a->calls())
    if (c.kind == Engine::Animator::Call::Kind::SetTrigger && c.hash == Engine::Animator::StringToHash(name))
      return true;
  return false;
}

class StagePageTest : public StageTest {
 protected:
  UIStagePage* OpenPage() {
    UI()->Show<UIStagePage>();
    Frame();
    page = Newest<UIStagePage>();
    if (page) page->InitPage();
    return page;
  }
  UIStagePage* page = nullptr;
};

TEST_F(StagePageTest, WhereThePieceStandsAndWhetherItWalks) {
  struct Case {
    const char* name;
    std::function<void(StagePageTest&)> setup;
    int current, next, stored;
    bool walk;
  };
  const Case cases[] = {
      {"new player", [](StagePageTest&) {}, 1, 1, -1, false},
      {"first clear of stage 7",
       [](StagePageTest& t) {
         t.ClearUpTo(7);
         PlayerPrefs::SetInt("prevClearStageIdKey", 6);
       },
       7, 8, 7, true},
      {"stage 7 seen before",
       [](StagePageTest& t) {
         t.ClearUpTo(7);
         PlayerPrefs::SetInt("prevClearStageIdKey", 7);
       },
       7, 8, 7, false},
      {"a try without a clear",
       [](StagePageTest& t) {
         t.ClearUpTo(7);
         t.Clear(8, {1, 0, 0}, 0);
         PlayerPrefs::SetInt("prevClearStageIdKey", 7);
       },
       7, 8, 7, false},
      // The next stays the last stage; item 13 / 10 is the last map.
      {"the last stage cleared",
       [](StagePageTest& t) {
         t.ClearUpTo(13);
         PlayerPrefs::SetInt("prevClearStageIdKey", 12);
       },
       13, 13, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.setup(*this);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(page->currentStageId(), c.current);
    EXPECT_EQ(page->nextStageId(), c.next);
    EXPECT_EQ(PlayerPrefs::GetInt("prevClearStageIdKey", -100), c.stored);
    EXPECT_EQ(page->isMoveCharacterOn(), c.walk);
    ASSERT_NE(page->nextSlot(), nullptr);
    EXPECT_EQ(page->nextSlot()->StageId(), c.next);
    EXPECT_EQ(page->stageModeTitleTxt->text(), "Chapter " + std::to_string((c.next - 1) / 6 + 1));
  }
}

TEST_F(StagePageTest, ALockedStageStepsThePieceBackUntilItOpens) {
  // Stage 8 needs a quest: after clearing 7 the piece waits on 6 with no walk.
  tables->stage->datas[7].StageUnlockConditionType_Array = {PellowBase::StageUnlockConditionType::QuestClear};
  tables->stage->datas[7].StageUnlockConditionValue_Array = {99};
  ClearUpTo(7);
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_EQ(page->currentStageId(), 6);
  EXPECT_EQ(page->nextStageId(), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("prevClearStageIdKey", -100), 6);
  EXPECT_FALSE(page->isMoveCharacterOn());
}

TEST_F(StagePageTest, AFirstThreeConditionClearWalksThePieceToTheNextStage) {
  Clear(1, {1, 1, 1});
  VantrelPuzzle::Battle::BattleInfo::Instance().stageClearID = 1;
  VantrelPuzzle::Battle::BattleInfo::Instance().stageClearConditionResult = 3;
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(page->isMoveCharacterOn());
  // The page passes its current stage as the unlock slot while the piece walks
  // (items made after the walk began); the first items were made before.
  EXPECT_TRUE(page->stageDataMgr()->GetSubStageDataByStageId(1)->playRankAni);
  Frame(2);
  EXPECT_TRUE(Triggered(page->stageRewardBoxAnimator.Get(), "trigger_StageUnlockStar3"));
  EXPECT_EQ(SoundCount(4652), 1u);
  EXPECT_TRUE(Triggered(page->playerPieceAnimator.Get(), "trigger_PlayerMove"));
  Seconds(0.9f);
  EXPECT_EQ(page->currentSlot()->StageId(), 1);
  EXPECT_EQ(SoundCount(4650), 0u);
  Seconds(4.0f);
  EXPECT_EQ(page->currentSlot()->StageId(), 2);
  EXPECT_EQ(SoundCount(4650), 1u);
  EXPECT_FALSE(page->isMoveCharacterOn());
  EXPECT_TRUE(Triggered(page->playerPieceAnimator.Get(), "trigger_PlayerIdle"));
  EXPECT_EQ(page->playerPiecePan->anchoredPosition(), page->nextSlot()->RectTr()->anchoredPosition());

  // The next visit places the piece without a walk.
  page->InitPage();
  EXPECT_FALSE(page->isMoveCharacterOn());
  Seconds(3.0f);
  EXPECT_EQ(SoundCount(4650), 1u);
}

TEST_F(StagePageTest, StarRewardsAndArrowsFollowTheMapInView) {
  // Five maps of ten stages each; rewards wait on maps 2 and 5, map 3 is in view.
  LoadStages(50);
  std::string maps = "[";
  for (int m = 1; m <= 5; ++m)
    maps += std::string(m > 1 ? "," : "") + R"({"Id": )" + std::to_string(m) + R"(, "UnlockStageId": )" +
            std::to_string((m - 1) * 10) + R"(, "StageSlotCount": 10})";
  LoadMaps(maps + "]");
  LoadStarRewards(R"([{"Id": 21, "AreaId": 2, "StarCountValue": 1}, {"Id": 22, "AreaId": 2, "StarCountValue": 4},
                      {"Id": 31, "AreaId": 3, "StarCountValue": 2}, {"Id": 32, "AreaId": 3, "StarCountValue": 6},
                      {"Id": 51, "AreaId": 5, "StarCountValue": 1}])");
  ClearUpTo(20);
  Clear(45, {1, 1, 0});
  Clear(25, {1, 1, 1});
  ASSERT_NE(OpenPage(), nullptr);
  page->_SetStarRewards(3);
  EXPECT_EQ(page->upRewardStageMapId(), 5);
  EXPECT_EQ(page->downRewardStageMapId(), 2);
  EXPECT_EQ(page->upStageAlarmImg->sprite, page->stageAlarmSprites[1]);
  EXPECT_EQ(page->downStageAlarmImg->sprite, page->stageAlarmSprites[1]);
  EXPECT_EQ(page->starRewardInfoTxt->text(), "3/6");
  EXPECT_FLOAT_EQ(page->starRewardGaugeSliderImg->fillAmount(), 0.5f);
  EXPECT_EQ(page->starRewardItems[0]->gameObject()->rectTransform()->anchoredPosition(), Engine::Vector2(-80, 186));
  // Map 3 has two rows for three items: the third is hidden.
  EXPECT_FALSE(page->starRewardItems[2]->gameObject()->activeSelf());
  // Each box shows its look and stars and is a button of its own: 2 stars reached is ready, 6 is not.
  const auto looks = [](VantrelPuzzle::GameItem::StageStarRewardItemComponent* item) {
    return std::vector<bool>{item->idleState->activeSelf(), item->canGetState->activeSelf(),
                             item->endGetState->activeSelf()};
  };
  EXPECT_EQ(looks(page->starRewardItems[0].Get()), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(looks(page->starRewardItems[1].Get()), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(page->starRewardItems[1]->needStarTxt->text(), "6");
  EXPECT_EQ(Drovane::ButtonBinding::Find(page->gameObject(), "OnClickGetReward").size(), 3u);
  EXPECT_EQ(page->prevDownAniState(), "trigger_Btn_Appear");

  // A map without reward rows fills nothing and divides by nothing.
  page->_SetStarRewards(4);
  EXPECT_FLOAT_EQ(page->starRewardGaugeSliderImg->fillAmount(), 0.0f);
  EXPECT_FALSE(page->starRewardItems[0]->gameObject()->activeSelf());
}

TEST_F(StagePageTest, ClosingRemovesThePoolsAndReturnsToTheModeChoice) {
  ASSERT_NE(OpenPage(), nullptr);
  Frame(2);
  const size_t pools = Drovane::PoolManager::Instance()->PoolCount();
  page->Close();
  Frame(3);
  EXPECT_LT(Drovane::PoolManager::Instance()->PoolCount(), pools);
  EXPECT_FALSE(Open<VantrelPuzzle::Stage::UIWorldMapSelect>().empty());
}

}  // namespace
