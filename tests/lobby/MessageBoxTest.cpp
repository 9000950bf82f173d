/*
 * Opens the message boxes through their static Show functions and checks their buttons, labels,
 * callbacks and the back key. SetUp fills the text sheet with the default labels, a test shows a
 * box, runs a frame and then fetches it with Newest. Callbacks made by Say append to one shared
 * list, so the tests can tell which answer ran and in what order. The safety box adds a countdown
 * before Yes responds, and the asset box adds a row of cost panels.
 */
#include "LobbyFixture.h"
#include "PellowEnums.h"
#include "gameui/common/UIAssetMessageBox.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UISafetyLockMessageBox.h"

using VantrelPuzzle::AssetMessageBoxType;
using VantrelPuzzle::MessageBoxType;
using VantrelPuzzle::UIAssetMessageBox;
using VantrelPuzzle::UIAssetPanelData;
using VantrelPuzzle::UIMessageBox;
using VantrelPuzzle::UISafetyLockMessageBox;

namespace {

class MessageBoxTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Sheet({{"SystemInfo/Notification", "Notice"},
           {"SystemInfo/YES", "Yes"},
           {"SystemInfo/NO", "No"},
           {"SystemInfo/OK", "OK"}});
  }
  std::vector<std::string> said;
  // Copies the text into the callback, because the callback runs when a button is pressed, after
  // the argument itself has gone.
  std::function<void()> Say(const std::string& what) {
    return [this, what] { said.push_back(what); };
  }
  // Null counts as not shown. activeSelf() looks at the object's own flag, so a button under a
  // hidden parent would still count as shown.
  static bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeSelf(); }
};

TEST_F(MessageBoxTest, OkBoxWithoutTextsShowsTheLocalisedDefaults) {
  UIMessageBox::ShowOK("Disconnected");
  Frame();
  UIMessageBox* box = Newest<UIMessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title->text(), "Notice");
  EXPECT_EQ(box->description->text(), "Disconnected");
  EXPECT_EQ(box->textYes->text(), "OK");
  EXPECT_TRUE(Shown(box->buttonYes.Get()));
  EXPECT_FALSE(Shown(box->buttonNo.Get()));
  EXPECT_FALSE(Shown(box->buttonCancel.Get()));
  EXPECT_TRUE(box->bgClick->enabled());
  EXPECT_EQ(UIMessageBox::LastMessage(), "Disconnected");
}

TEST_F(MessageBoxTest, ButtonsAndLabelsFollowTheKind) {
  struct Case {
    const char* name;
    // Held as a function so that each box opens inside the loop, after the previous one has
    // closed; otherwise Newest could return the box of another case.
    std::function<void()> show;
    MessageBoxType type;
    bool no, cancel, bg;
    const char* yesLabel;
  };
  std::vector<Case> cases = {
      {"YesCancel", [] { UIMessageBox::ShowYesCancel("q", {}, "T", "Buy"); }, MessageBoxType::YesCancel, false, true,
       false, "Buy"},
      {"YesNoCancel", [] { UIMessageBox::ShowYesNoCancel("q", {}, {}); }, MessageBoxType::YesNoCancel, true, true,
       false, "Yes"},
      {"YesNo", [] { UIMessageBox::ShowYesNo("q", {}, {}, "", "", "Later"); }, MessageBoxType::YesNo, true, false,
       false, "Yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    Frame();
    UIMessageBox* box = Newest<UIMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type(), c.type);
    EXPECT_TRUE(Shown(box->buttonYes.Get()));
    EXPECT_EQ(Shown(box->buttonNo.Get()), c.no);
    EXPECT_EQ(Shown(box->buttonCancel.Get()), c.cancel);
    // False for all three kinds here: a tap on the background is enabled for the OK box alone
    // among the kinds tested.
    EXPECT_EQ(box->bgClick->enabled(), c.bg);
    EXPECT_EQ(box->textYes->text(), c.yesLabel);
    if (c.type == MessageBoxType::YesNo) {
      EXPECT_EQ(box->textNo->text(), "Later");
    }
    box->Close();
    Frame();
  }
}

TEST_F(MessageBoxTest, BackKeyOnOkBoxRunsNothingAndStopsThere) {
  bool lowerSawKey = false;
  // Stands for whatever lies below the box. The key must not reach it, even though the box itself
  // does nothing with the key.
  UI()->CallExitGameUI.AddListener([&] { lowerSawKey = true; });
  UIMessageBox::ShowOK("Stop", nullptr, Say("ok"));
  Frame();
  BackKey();
  EXPECT_EQ(Open<UIMessageBox>().size(), 1u);
  EXPECT_TRUE(said.empty());
  EXPECT_FALSE(lowerSawKey);
}

TEST_F(MessageBoxTest, BackKeyOnYesNoRunsCancelNotNo) {
  UIMessageBox::ShowYesNo("Leave?", Say("yes"), Say("no"), "", "", "", Say("cancel"));
  Frame();
  BackKey();
  EXPECT_EQ(said, std::vector<std::string>{"cancel"});
  EXPECT_TRUE(Open<UIMessageBox>().empty());
}

TEST_F(MessageBoxTest, CancelOnOkBoxRunsTheOkCallbackAfterClosing) {
  // 99 is a marker that no real count gives here. It would remain if the callback did not run,
  // while 1 would mean that it ran before the box had closed.
  size_t openWhenRun = 99;
  UIMessageBox::ShowOK("Done", nullptr, [&] { openWhenRun = Open<UIMessageBox>().size(); });
  Frame();
  Newest<UIMessageBox>()->OnClickCancel();
  EXPECT_EQ(openWhenRun, 0u);
}

TEST_F(MessageBoxTest, TwoBoxesStackAndTheBackKeyReachesTheNewestFirst) {
  UIMessageBox::ShowYesCancel("first", {}, "", "", Say("first cancel"));
  UIMessageBox::ShowYesCancel("second", {}, "", "", Say("second cancel"));
  Frame();
  ASSERT_EQ(Open<UIMessageBox>().size(), 2u);
  BackKey();
  EXPECT_EQ(said, std::vector<std::string>{"second cancel"});
  // The first box is still open, and its own cancel callback has not run: one key press answers
  // one box.
  EXPECT_EQ(Newest<UIMessageBox>()->description->text(), "first");
}

TEST_F(MessageBoxTest, SafetyBoxCountsDownAndYesAnswersOnlyFromTwoSeconds) {
  UISafetyLockMessageBox::ShowYesCancel("Delete the account?", Say("yes"), "", "", Say("cancel"));
  Frame();
  UISafetyLockMessageBox* box = Newest<UISafetyLockMessageBox>();
  ASSERT_NE(box, nullptr);
  Frame();
  EXPECT_EQ(box->textCountdown->text(), "2");
  EXPECT_TRUE(box->YesLocked());
  // Presses Yes during the lock. Nothing may run, and the box must stay open, because the same box
  // is pressed again after the countdown.
  box->buttonYes->OnClickForce();
  EXPECT_TRUE(said.empty());
  // The label goes from 2 to 1 after one second; after another the lock opens, and the countdown
  // gives way to the Yes text.
  Seconds(1.0f);
  EXPECT_EQ(box->textCountdown->text(), "1");
  EXPECT_TRUE(box->YesLocked());
  Seconds(1.0f);
  EXPECT_FALSE(box->YesLocked());
  EXPECT_FALSE(box->textCountdown->gameObject()->activeSelf());
  EXPECT_TRUE(box->textYes->gameObject()->activeSelf());
  box->buttonYes->OnClickForce();
  EXPECT_EQ(said, std::vector<std::string>{"yes"});
  Frame();
  EXPECT_TRUE(Open<UISafetyLockMessageBox>().empty());
}

TEST_F(MessageBoxTest, SafetyBoxCancelWorksAtOnce) {
  UISafetyLockMessageBox::ShowYesCancel("Sure?", Say("yes"), "", "", Say("cancel"));
  Frame(2);
  Newest<UISafetyLockMessageBox>()->OnClickCancel();
  EXPECT_EQ(said, std::vector<std::string>{"cancel"});
}

TEST_F(MessageBoxTest, AssetBoxShowsOnePanelPerEntryUpToItsPanels) {
  UIAssetPanelData gold;
  gold.itemType = PellowBase::ItemType::Gold;
  gold.itemCost = 12000;
  struct Case {
    size_t entries;
    size_t shown;
  };
  // Four entries exceed the three panels of the pool, so the fourth is dropped; a single entry
  // leaves the other two panels hidden.
  for (Case c : {Case{4, 3}, Case{1, 1}}) {
    SCOPED_TRACE(c.entries);
    UIAssetMessageBox::ShowYesNo("Pay", "Pay gold?", Say("yes"), Say("no"),
                                 std::vector<UIAssetPanelData>(c.entries, gold));
    Frame();
    UIAssetMessageBox* box = Newest<UIAssetMessageBox>();
    ASSERT_NE(box, nullptr);
    size_t shown = 0;
    // Each activeSelf() adds 1 or 0, so the sum is the number of visible panels.
    for (auto& p : box->assetPanelPool) shown += p->gameObject()->activeSelf();
    EXPECT_EQ(shown, c.shown);
    // Held amount over cost: the player has 0 gold here, so the held part is coloured and
    // IsEnough() is false. The cost 12000 gets a thousands separator.
    EXPECT_EQ(box->assetPanelPool[0]->assetCostAmount->text(), "<color=#EB5932>0</color>/12,000");
    EXPECT_FALSE(box->assetPanelPool[0]->IsEnough());
    EXPECT_TRUE(box->typeObjects[1]->activeSelf());
    EXPECT_FALSE(box->typeObjects[0]->activeSelf());
    BackKey();
    // The back key answers No in this box, unlike the plain yes/no box, where it runs the separate
    // cancel callback.
    EXPECT_EQ(said.back(), "no");
    EXPECT_TRUE(Open<UIAssetMessageBox>().empty());
  }
}

}  // namespace
