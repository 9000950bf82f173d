// The battle's result and exit windows: opened by class through the window
// manager, the stars, rewards and trophy of a won stage, and the pause and
// give-up windows' resume and exit paths.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/CaptureFail.h"
#include "battle/ui/StageResultUI.h"
#include "battle/ui/UIBattleExit.h"
#include "battle/ui/UIBattleExit_Stage.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "network/state/ServerDataContainer.h"
#include "story/DialogueManager.h"

using namespace VantrelPuzzle::Battle;
using Drovane::StandInLog;
using PellowBase::SimpleRewardItem;

namespace {

class BattleWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    VantrelPuzzle::Localization::ResetForTests();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nBattle/GiveUpBattleDesc_Stage,Give up the stage?,Give up the stage?\n", "BattleWindowsTest.csv");
    StandInLog::Clear();
    BattleInfo::Instance().StageBattleData.reset();
    BattleWindows::exitGame = [this](BattleExitType type) { exits.push_back(type); };
    BattleWindows::resumeGame = [this] { ++resumes; };
    BattleWindows::setBattleResultPose = nullptr;
    Drovane::WindowTemplates::RegisterKind();
    Drovane::UICanvasTemplate::RegisterKind();
    BattleWindows::Register();
    Drovane::UICanvasTemplate::Build({});
    sound = Drovane::SoundManager::CreateInstance();
  }
  void TearDown() override {
    BattleWindows::exitGame = nullptr;
    BattleWindows::resumeGame = nullptr;
    BattleInfo::Instance().StageBattleData.reset();
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    VantrelPuzzle::Localization::ResetForTests();
  }

  static void Frame(int n = 1) { Engine::World::StepFrames(n, 1.0f / 64.0f); }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  template <typename T>
  static T* Open() {
    UI()->Show<T>();
    Frame(2);
    return UI()->GetUI<T>();
  }
  static void BackKey() {
    Engine::Input::InjectBackKey();
    Frame(2);
  }
  std::vector<int> Sounds() const {
    std::vector<int> ids;
    for (auto& r : sound->requests) ids.push_back(r.audioEventNum);
    return ids;
  }
  static void BattleStage(PellowBase::StageType type, int chapter) {
    VantrelPuzzle::Data::StageData row;
    row.Id = 7;
    row.StageType = type;
    row.ChapterId = chapter;
    BattleInfo::Instance().StageBattleData = row;
  }
  static std::vector<SimpleRewardItem> Rewards(std::vector<int> ids) {
    std::vector<SimpleRewardItem> out;
    for (int id : ids) {
      SimpleRewardItem item;
      item.ItemTableId = id;
      item.ItemAmount = id * 10;
      out.push_back(item);
    }
    return out;
  }
  static std::vector<bool> SlotsShown(StageResultUI* window) {
    std::vector<bool> out;
    for (auto& root : window->rewardRoots) out.push_back(root->activeSelf());
    return out;
  }

  std::vector<BattleExitType> exits;
  int resumes = 0;
  Drovane::SoundManager* sound = nullptr;
};

TEST_F(BattleWindowsTest, EveryWindowOpensByItsClassName) {
  EXPECT_NE(Open<StageResultUI>(), nullptr);
  EXPECT_NE(Open<CaptureFail>(), nullptr);
  EXPECT_NE(Open<UIBattleExit_Stage>(), nullptr);
  EXPECT_NE(Open<UIBattleExit>(), nullptr);
}

TEST_F(BattleWindowsTest, TheStarsFollowTheMetConditions) {
  BattleStage(PellowBase::StageType::Normal, 1);
  struct Case {
    std::vector<uint8_t> met;
    std::vector<bool> stars;
    const char* trigger;
  };
  const Case cases[] = {
      {{1, 0, 1}, {true, true, false}, "Star2"},
      {{0, 0, 0}, {false, false, false}, "Star1"},
      {{1, 1, 1}, {true, true, true}, "Star3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    StandInLog::Clear();
    sound->requests.clear();
    StageResultUI* window = Open<StageResultUI>();
    ASSERT_NE(window, nullptr);
    window->SetClearCondition(c.met, Rewards({1}), std::nullopt);
    EXPECT_EQ(window->star1->IsComplete(), c.stars[0]);
    EXPECT_EQ(window->star2->IsComplete(), c.stars[1]);
    EXPECT_EQ(window->star3->IsComplete(), c.stars[2]);
    EXPECT_EQ(window->Triggers(), std::vector<std::string>{c.trigger});
    EXPECT_EQ(window->RenderTargetsCreated(), 1);
    EXPECT_EQ(StandInLog::Count("BattleManager.SetBattleResultPose 1"), 1u);
    EXPECT_FALSE(window->waitForTrophy->activeSelf());
    EXPECT_EQ(Sounds(), (std::vector<int>{StageResultUI::StarSound, StageResultUI::ResultSound}));
    UI()->CloseUI(window);
    Frame();
  }
}

TEST_F(BattleWindowsTest, ABossStageWithEveryStarShowsItsChaptersTrophyWithoutThePose) {
  const std::pair<int, const char*> cases[] = {{7, "BossTrophy_5"}, {0, "BossTrophy_1"}, {2, "BossTrophy_2"}};
  for (const auto& [chapter, trophy] : cases) {
    SCOPED_TRACE(chapter);
    BattleStage(PellowBase::StageType::Boss, chapter);
    StandInLog::Clear();
    sound->requests.clear();
    StageResultUI* window = Open<StageResultUI>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->bossTrophies.size(), 5u);
    window->SetClearCondition({1, 1, 1}, Rewards({1}), Rewards({2}));
    for (int i = 0; i < 10 && window->Triggers().empty(); ++i) Frame();
    EXPECT_EQ(window->Triggers(), std::vector<std::string>{"BossStar3"});
    EXPECT_EQ(StandInLog::Count(std::string("StageResultUI.BossTrophy ") + trophy), 1u);
    EXPECT_FALSE(window->waitForTrophy->activeSelf());
    EXPECT_EQ(window->RenderTargetsCreated(), 0);
    EXPECT_EQ(StandInLog::Count("BattleManager.SetBattleResultPose 1"), 0u);
    EXPECT_EQ(Sounds(), (std::vector<int>{StageResultUI::TrophySound, StageResultUI::ResultSound}));
    UI()->CloseUI(window);
    Frame();
  }
}

TEST_F(BattleWindowsTest, ATrophylessWindowStillFinishesTheBossSequence) {
  BattleStage(PellowBase::StageType::Boss, 3);
  StageResultUI* window = Open<StageResultUI>();
  ASSERT_NE(window, nullptr);
  window->bossTrophies.clear();
  window->SetClearCondition({1, 1, 1}, {}, std::nullopt);
  Frame();
  EXPECT_EQ(window->Triggers(), std::vector<std::string>{"BossStar3"});
  EXPECT_FALSE(window->waitForTrophy->activeSelf());
}

TEST_F(BattleWindowsTest, RewardSlotsShowTwoOfEachListAndTheLateAnswerRefillsThem) {
  StageResultUI* window = Open<StageResultUI>();
  ASSERT_NE(window, nullptr);
  window->HideRewards();
  EXPECT_EQ(SlotsShown(window), (std::vector<bool>{false, false, false, false}));

  window->SetClearCondition({1, 0, 0}, Rewards({11, 12, 13}), std::nullopt);
  EXPECT_EQ(SlotsShown(window), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(window->rewardItems[0].itemTableId, 11);
  EXPECT_EQ(window->rewardItems[1].itemTableId, 12);
  EXPECT_EQ(window->rewardItems[1].amount, 120);

  window->SetClearCondition({1, 1, 1}, {}, Rewards({21}));
  EXPECT_EQ(SlotsShown(window), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(window->rewardItems[2].itemTableId, 21);
}

TEST_F(BattleWindowsTest, ResultButtonsLeaveTheBattleAndTheBackKeyDoesNothing) {
  StageResultUI* window = Open<StageResultUI>();
  ASSERT_NE(window, nullptr);
  BackKey();
  EXPECT_EQ(UI()->GetUI<StageResultUI>(), window);
  EXPECT_TRUE(exits.empty());
  window->ClickExit();
  window->ClickGotoRanch();
  EXPECT_EQ(exits, (std::vector<BattleExitType>{BattleExitType::None, BattleExitType::Ranch}));

  CaptureFail* fail = Open<CaptureFail>();
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(StandInLog::Count("CaptureFail.CreateRenderTarget"), 1u);
  EXPECT_EQ(VantrelPuzzle::Story::DialogueManager::Instance()->Triggers().back(), "열림_탐색_결과팝업");
  exits.clear();
  fail->ClickCharacterGrowth();
  fail->ClickCharacterGacha();
  BackKey();
  EXPECT_EQ(exits, (std::vector<BattleExitType>{BattleExitType::CharacterGrowth, BattleExitType::CharacterGacha,
                                                BattleExitType::None}));
  EXPECT_EQ(UI()->GetUI<CaptureFail>(), fail) << "it closes with the next loading screen";
  UI()->CloseUIsReservedCloseOnLoading();
  Frame();
  EXPECT_EQ(UI()->GetUI<CaptureFail>(), nullptr);
}

TEST_F(BattleWindowsTest, TheGiveUpConfirmationRunsExitOrCancelByHowItCloses) {
  std::vector<std::string> said;
  auto confirm = [&](bool withExit) {
    UIBattleExit* window = Open<UIBattleExit>();
    window->SetCallback(withExit ? std::function<void()>([&] { said.push_back("exit"); }) : nullptr,
                        [&] { said.push_back("cancel"); });
    return window;
  };
  confirm(true);
  BackKey();
  EXPECT_EQ(said, std::vector<std::string>{"cancel"}) << "the back key is not an exit";
  EXPECT_TRUE(exits.empty());

  said.clear();
  confirm(true)->ClickResumeGame();
  Frame();
  EXPECT_EQ(said, std::vector<std::string>{"cancel"});

  said.clear();
  confirm(true)->ClickExitGame();
  Frame();
  EXPECT_EQ(said, std::vector<std::string>{"exit"});
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::None});

  // The total-war confirmation has no exit callback and still leaves.
  said.clear();
  exits.clear();
  confirm(false)->ClickExitGame();
  Frame();
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::None});
  EXPECT_EQ(UI()->GetUI<UIBattleExit>(), nullptr);
}

TEST_F(BattleWindowsTest, TheStagePauseWindowResumesUnlessTheExitWasConfirmed) {
  VantrelPuzzle::Data::StageData row;
  row.Id = 7;
  row.StageClearConditionType_Array = {PellowBase::StageClearConditionType::StageClearCount};
  row.StageClearConditionValue_Array = {1};
  UIBattleExit_Stage* pause = Open<UIBattleExit_Stage>();
  ASSERT_NE(pause, nullptr);
  pause->SetStageInfo(row);
  EXPECT_EQ(pause->stageClearCondition->clearCondition1->conditionDesc->text(), "Stage/ClearCondition_StageClearCount");
  EXPECT_EQ(pause->stageClearCondition->clearCondition2->conditionDesc->text(), "");

  pause->ClickResumeGame();
  Frame();
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>(), nullptr);

  // Exit, then resume on the confirmation: still paused under the stage window.
  pause = Open<UIBattleExit_Stage>();
  pause->exitAction = nullptr;
  pause->ClickExitGame();
  Frame(2);
  UIBattleExit* confirm = UI()->GetUI<UIBattleExit>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->desc->text(), "Give up the stage?");
  confirm->ClickResumeGame();
  Frame();
  EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>(), pause);
  EXPECT_EQ(resumes, 1);

  // Exit and confirm: the stage window closes without resuming, then the battle is left.
  int exitActions = 0;
  pause->SetExitCallback([&] { ++exitActions; });
  pause->ClickExitGame();
  Frame(2);
  confirm = UI()->GetUI<UIBattleExit>();
  ASSERT_NE(confirm, nullptr);
  confirm->ClickExitGame();
  Frame();
  EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>(), nullptr);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(exitActions, 1);
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::None});
}

}  // namespace
