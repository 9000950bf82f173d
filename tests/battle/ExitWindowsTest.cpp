// The give-up confirmation and the stage pause window: which callback runs by
// how a window closes, and what that does to a paused battle's time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleWindowsFixture.h"
#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/UIBattleExit.h"
#include "battle/ui/UIBattleExit_Stage.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"

using namespace VantrelPuzzle::Battle;

namespace {

// Opens the give-up confirmation and the stage pause window, closes them by button or back key,
// and checks which callbacks ran, which exits were recorded and what became of the battle's time.
// Exit on the pause window opens the confirmation on top of it: backing out returns to the pause
// window, while confirming closes both and leaves the battle. Resumes are counted through the
// static resumeGame hook, which the last test wraps around the battle's own.
class ExitWindowsTest : public BattleWindowsFixture {
 protected:
  void SetUp() override {
    VantrelPuzzle::Localization::ResetForTests();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\nBattle/GiveUpBattleDesc_Stage,Give up the stage?,Give up the stage?\n", "ExitWindowsTest.csv");
    BattleWindowsFixture::SetUp();
    // Set after the fixture's own SetUp, so a hook put in place there cannot replace the counter.
    BattleWindows::resumeGame = [this] { ++resumes; };
  }
  void TearDown() override {
    // Tests here stop time, and the scale is global, so it is put back to normal before the next
    // test runs.
    Engine::Time::SetTimeScale(1.0f);
    BattleWindowsFixture::TearDown();
    VantrelPuzzle::Localization::ResetForTests();
  }

  // Opens the stage window's confirmation and returns it.
  static UIBattleExit* Confirmation(UIBattleExit_Stage* pause) {
    // This click only opens the confirmation; the battle is not left until that window's own exit
    // button is pressed.
    pause->ClickExitGame();
    Frame(2);
    return UI()->GetUI<UIBattleExit>();
  }

  int resumes = 0;
};

TEST_F(ExitWindowsTest, TheConfirmationRunsExitOnlyByItsExitButton) {
  struct Case {
    const char* name;
    bool withExit;
    std::function<void(UIBattleExit*)> close;
    std::vector<std::string> said;
    bool leaves;
  };
  const Case cases[] = {
      {"back key", true, [](UIBattleExit*) { BackKey(); }, {"cancel"}, false},
      {"resume", true, [](UIBattleExit* w) { w->ClickResumeGame(); }, {"cancel"}, false},
      {"exit", true, [](UIBattleExit* w) { w->ClickExitGame(); }, {"exit"}, true},
      // The total-war confirmation has no exit callback and still leaves.
      {"exit without callback", false, [](UIBattleExit* w) { w->ClickExitGame(); }, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> said;
    // The list belongs to the fixture and outlives a row, so without this the exit of one row
    // would be counted in the next.
    exits.clear();
    UIBattleExit* window = Open<UIBattleExit>();
    ASSERT_NE(window, nullptr);
    // The explicit std::function gives both branches one type, so nullptr turns into an empty
    // function. The callbacks capture this row's local list by reference, so the window must be
    // closed before the row ends, which the last check confirms.
    window->SetCallback(c.withExit ? std::function<void()>([&] { said.push_back("exit"); }) : nullptr,
                        [&] { said.push_back("cancel"); });
    c.close(window);
    Frame();
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(exits.size(), c.leaves ? 1u : 0u);
    if (c.leaves) {
      EXPECT_EQ(exits[0], BattleExitType::None);
    }
    EXPECT_EQ(UI()->GetUI<UIBattleExit>(), nullptr);
  }
}

TEST_F(ExitWindowsTest, TheStagePauseWindowShowsTheStageAndResumesUnlessTheExitWasConfirmed) {
  VantrelPuzzle::Data::StageData row;
  row.Id = 7;
  row.StageClearConditionType_Array = {PellowBase::StageClearConditionType::StageClearCount};
  row.StageClearConditionValue_Array = {1};
  UIBattleExit_Stage* pause = Open<UIBattleExit_Stage>();
  ASSERT_NE(pause, nullptr);
  pause->SetStageInfo(row);
  // The sheet loaded in SetUp has no entry for this key, so the key itself appears as the text.
  EXPECT_EQ(pause->stageClearCondition->clearCondition1->conditionDesc->text(), "Stage/ClearCondition_StageClearCount");
  // The row holds a single condition, so the second line has to be blank.
  EXPECT_EQ(pause->stageClearCondition->clearCondition2->conditionDesc->text(), "");

  pause->ClickResumeGame();
  Frame();
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>(), nullptr);

  // The back key on the pause window is a resume too.
  pause = Open<UIBattleExit_Stage>();
  BackKey();
  EXPECT_EQ(resumes, 2);
  EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>(), nullptr);

  // Exit, then resume on the confirmation: still paused under the stage window.
  pause = Open<UIBattleExit_Stage>();
  pause->SetExitCallback(nullptr);
  UIBattleExit* confirm = Confirmation(pause);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->desc->text(), "Give up the stage?");
  // The pause window passes no cancel callback, so resuming from the confirmation merely closes it
  // and the battle stays paused.
  EXPECT_FALSE(confirm->_onCancel);
  confirm->ClickResumeGame();
  Frame();
  // Compared by pointer: it must be the same window that was underneath, not one opened anew.
  EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>(), pause);
  EXPECT_EQ(resumes, 2);

  // Exit and confirm: the stage window closes without resuming, then the battle is left.
  int exitActions = 0;
  pause->SetExitCallback([&] { ++exitActions; });
  confirm = Confirmation(pause);
  ASSERT_NE(confirm, nullptr);
  confirm->ClickExitGame();
  Frame();
  EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>(), nullptr);
  // Still the 2 from the earlier resumes: closing on the way out must not start the battle again.
  EXPECT_EQ(resumes, 2);
  EXPECT_EQ(exitActions, 1);
  EXPECT_EQ(exits, std::vector<BattleExitType>{BattleExitType::None});
}

TEST_F(ExitWindowsTest, TheStagePauseWindowShowsTheBattlesStageFromItsCreation) {
  auto& info = BattleInfo::Instance();
  const auto saved = info.StageBattleData;
  VantrelPuzzle::Data::StageData row;
  row.Id = 7;
  row.StageClearConditionType_Array = {PellowBase::StageClearConditionType::StageClearCount};
  row.StageClearConditionValue_Array = {1};
  info.StageBattleData = row;
  UIBattleExit_Stage* pause = Open<UIBattleExit_Stage>();
  // Restored before the first assertion, because a failing ASSERT returns at once and would leave
  // the shared info changed for later tests. It also means the window must have read the stage
  // while it was being created.
  info.StageBattleData = saved;
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->stageClearCondition->clearCondition1->conditionDesc->text(), "Stage/ClearCondition_StageClearCount");
}

// The same roads through a running battle's own pause and exit.
TEST_F(ExitWindowsTest, APausedBattleKeepsItsTimeUntilResumedOrLeft) {
  Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  // The battle took the hook; counted on the way to it.
  BattleWindows::resumeGame = [this, resume = BattleWindows::resumeGame] {
    ++resumes;
    // This is a copy of the battle's hook, taken when the lambda was built and before the
    // assignment replaced it, so the wrapper does not call itself.
    resume();
  };
  struct Case {
    const char* name;
    std::function<void(UIBattleExit_Stage*)> act;
    float timeScale;
    bool stageWindowOpen;
    int resumes;
  };
  // Confirming the exit brings time back to 1 with no resume counted, so leaving restores it by a
  // separate path. Backing out of the confirmation keeps it at 0.
  const Case cases[] = {
      {"resume", [](UIBattleExit_Stage* p) { p->ClickResumeGame(); }, 1.0f, false, 1},
      {"exit, confirm", [](UIBattleExit_Stage* p) { Confirmation(p)->ClickExitGame(); }, 1.0f, false, 0},
      {"exit, back key",
       [](UIBattleExit_Stage* p) {
         Confirmation(p);
         BackKey();
       },
       0.0f, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resumes = 0;
    // Time is stopped by hand here, so a scale of 1 afterwards can only come from the action under
    // test.
    Engine::Time::SetTimeScale(0.0f);
    UIBattleExit_Stage* pause = Open<UIBattleExit_Stage>();
    ASSERT_NE(pause, nullptr);
    pause->SetExitCallback(nullptr);
    c.act(pause);
    Frame();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.timeScale);
    EXPECT_EQ(UI()->GetUI<UIBattleExit_Stage>() != nullptr, c.stageWindowOpen);
    EXPECT_EQ(UI()->GetUI<UIBattleExit>(), nullptr);
    EXPECT_EQ(resumes, c.resumes);
    // Backing out leaves the pause window open; it is closed here so that no row hands its window
    // on to another.
    if (UIBattleExit_Stage* open = UI()->GetUI<UIBattleExit_Stage>()) {
      UI()->CloseUI(open);
      Frame();
    }
  }
}

}  // namespace
