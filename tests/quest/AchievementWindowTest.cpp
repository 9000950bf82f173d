/*
 * Checks the achievement list and its window against rows the test hands to the server mirror. The
 * tables give each achievement its first quest step, and the mirror says which step it has reached
 * and with what count. From these the list manager works out a state for each row, sorts the rows
 * and filters them by tab, and the window draws the result as buttons. Changed mirror data is
 * picked up only when the list is built again, by InitData or by the quest notice while the window
 * is open.
 */
#include <map>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/UIToastMessage.h"
#include "quest/UIAchievement.h"

using VantrelPuzzle::Data::AchievementTabType;
using VantrelPuzzle::Data::QuestProgressState;
using VantrelPuzzle::Quest::AchievementListDataMgr;
using VantrelPuzzle::Quest::AchievementListItem;
using VantrelPuzzle::Quest::UIAchievement;

namespace {

// Character tab: achievements 1-4 (quests 411-414), battle tab: 5 (quest 421); each step needs 5.
class AchievementTest : public QuestTest {
 public:
  void SetUp() override {
    QuestTest::SetUp();
    std::vector<Row> rows;
    auto step = [&](int id, int tab, int order, int next = 0) {
      Row r{id, OT::SearchBattleWin, OC::None};
      r.count = 5;
      r.questType = 4;
      r.tab = tab;
      r.order = order;
      r.next = next;
      rows.push_back(r);
    };
    // Arguments are quest id, tab, show order and next step. Quests 412 and 413 share order 1 so
    // that the tie falls to the quest id. Quest 415 belongs to no achievement of its own and is
    // reached only as the step after 412.
    step(411, 1, 2), step(412, 1, 1, 415), step(413, 1, 1), step(414, 1, 0), step(415, 1, 3), step(421, 2, 0);
    nlohmann::json achievements = nlohmann::json::array();
    for (auto [id, quest] : std::vector<std::pair<int, int>>{{1, 411}, {2, 412}, {3, 413}, {4, 414}, {5, 421}})
      achievements.push_back({{"Id", id}, {"QuestTableId", quest}, {"IsUse", 1}});
    Load(rows, {{"AchievementTable", Rows("datas", achievements)}});
    // The Ranch tab is given the text Farm, which differs from its key, so a label reading Farm
    // can only come from this sheet.
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko,en\n"
        "Quest/AchievementTab_Character,Chars,Chars\n"
        "Quest/AchievementTab_Ranch,Farm,Farm\n"
        "SystemInfo/Not_Get_Reward_Item,Nothing,Nothing\n",
        "AchievementTest.csv");
    // 9 names no achievement row and is left out.
    mirror->AchievementList = {Entry(1, 411, 2),       Entry(2, 412, 5), Entry(3, 413, 7),
                               Entry(4, 414, 5, true), Entry(5, 421, 5), Entry(9, 411, 9)};
    // The handler is shared by the whole program and holds this fixture, so TearDown has to clear
    // it.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& t) { toasts.push_back(t); };
  }
  // The toast handler goes first because it points into this fixture. Locks left by a test are
  // cancelled so that they cannot reach the next one, and the base class cleans up last.
  void TearDown() override {
    VantrelPuzzle::UIToastMessage::OnShowRequested() = {};
    VantrelPuzzle::UIToastMessage::ResetForTests();
    Drovane::UIInputLockManager::CancelLockAll();
    QuestTest::TearDown();
  }

  // The count is passed as it is, even above the 5 a step needs. With last set, the row counts as
  // done and no longer as ready to collect.
  static PellowBase::AchievementData Entry(int id, int quest, int64_t value, bool last = false) {
    PellowBase::AchievementData a;
    a.AcivementTableId = id;
    a.QuestTableId = quest;
    a.Value = value;
    a.IsLastStep = last;
    return a;
  }
  // Walks the filtered and sorted list, not AllRows, and relies on a null past the last row to
  // stop.
  static std::vector<int> ShownIds(const AchievementListDataMgr& m) {
    std::vector<int> out;
    for (int i = 0; m.GetItemDataByIndex(i); ++i) out.push_back(m.GetItemDataByIndex(i)->achivTData->Id);
    return out;
  }
  UIAchievement* Open() {
    auto* go = Engine::GameObject::CreateUI("UIAchievement");
    auto* ui = static_cast<UIAchievement*>(UIAchievement::Make(go, nlohmann::json::object()));
    ui->OnOpen();
    return ui;
  }
  // "<achievement id>:<buttons>": "get" collect, "got" done (disabled collect and the mark), "go" go-to.
  static std::vector<std::string> Shown(UIAchievement* ui) {
    std::vector<std::string> out;
    for (auto* item : ui->achievementListScroll->ShownItems()) {
      auto* row = item->gameObject()->GetComponent<AchievementListItem>();
      std::string s = std::to_string(row->_myData->achivTData->Id) + ":";
      if (row->gotoBtn->gameObject()->activeSelf()) s += "go";
      if (row->getItemBtn->gameObject()->activeSelf()) s += row->getItemBtn->Disabled() ? "got" : "get";
      if (row->completImg->activeSelf()) s += "+mark";
      out.push_back(s);
    }
    return out;
  }

  std::vector<std::string> toasts;
};

}  // namespace

TEST_F(AchievementTest, RowsTakeTheirStateFromTheServerAndSortReadyFirst) {
  AchievementListDataMgr m;
  m.InitData();
  ASSERT_EQ(m.AllRows().size(), 5u);
  // In mirror order: 2 of 5 is ongoing, 5 and 7 both reach the target of 5, the fourth also has 5
  // but is a finished last step, and the fifth is ready again.
  const QuestProgressState states[] = {QuestProgressState::ONGOING, QuestProgressState::GETITEMREADY,
                                       QuestProgressState::GETITEMREADY, QuestProgressState::COMPLET,
                                       QuestProgressState::GETITEMREADY};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(m.AllRows()[i]->stateType, states[i]) << i;
    // The index is the place in the mirror's list and does not follow the sorting.
    EXPECT_EQ(m.AllRows()[i]->index, static_cast<int>(i));
  }
  // Before a tab: every row, ready ones first; equal show orders go by quest id.
  EXPECT_EQ(ShownIds(m), (std::vector<int>{5, 2, 3, 1, 4}));
  m.SelectAchievementTypeList(AchievementTabType::Character);
  // Row 4 has the lowest show order, 0, and still comes last, because state is compared before
  // order: ready, then ongoing, then done.
  EXPECT_EQ(ShownIds(m), (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(m.GetItemDataById(5), nullptr) << "another tab's row";
  EXPECT_EQ(m.GetItemDataById(3), m.GetItemDataByIndex(1));
  EXPECT_EQ(m.GetItemDataByIndex(4), nullptr);

  EXPECT_EQ(m.GetItemReadyCount(AchievementTabType::Character), 2);
  EXPECT_EQ(m.GetItemReadyCount(AchievementTabType::Ranch), 0);
  // Without a tab the count covers all tabs, even though Character is selected: 2, 3 and 5.
  EXPECT_EQ(m.GetItemReadyCount(), 3);
  using IdMap = std::map<PellowBase::QuestType, std::vector<int32_t>>;
  // The tab passed in decides, not the selected one. Only ready rows are listed, so 1 and 4 are
  // missing from the full list below.
  EXPECT_EQ(m.GetAllQuestItemList(AchievementTabType::Battle), (IdMap{{PellowBase::QuestType::Achievement, {5}}}));
  EXPECT_EQ(m.GetAllQuestItemList(), (IdMap{{PellowBase::QuestType::Achievement, {2, 3, 5}}}));
  EXPECT_EQ(m.GetAllRewardItemList().size(), 3u) << "the stack check covers every tab";

  // The mirror may have no list at all. InitData must then also drop the five rows from before.
  mirror->AchievementList.reset();
  m.InitData();
  EXPECT_EQ(m.GetItemCount(), 0);
  EXPECT_EQ(m.GetItemReadyCount(), 0);
}

TEST_F(AchievementTest, TheWindowShowsATabsRowsAndRefreshesOnTheNotice) {
  UIAchievement* ui = Open();
  EXPECT_EQ(ui->_nowTabState, AchievementTabType::Character);
  EXPECT_EQ(ui->selectText->text(), "Chars");
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"2:get", "3:get", "1:go", "4:got+mark"}));
  EXPECT_FALSE(ui->GetAllItemBtn->Disabled());
  for (const auto& tab : ui->achievementTabItems)
    EXPECT_EQ(tab->selectGO->activeSelf(), tab->type == AchievementTabType::Character);
  EXPECT_EQ(ui->achievementTabItems[3]->tmpName->text(), "Farm");

  // A tab without ready rows: receive-all is disabled and says why.
  ui->_ClickChageTab(AchievementTabType::Ranch);
  EXPECT_TRUE(Shown(ui).empty());
  EXPECT_EQ(ui->achievementListScroll->ItemTotalCount(), 0);
  EXPECT_TRUE(ui->GetAllItemBtn->Disabled());
  // The forced click gets through although the button is disabled, and with nothing to collect it
  // brings up the toast instead of a request.
  ui->GetAllItemBtn->OnClickForce();
  EXPECT_EQ(toasts, (std::vector<std::string>{"Nothing"}));
  ui->_ClickChageTab(AchievementTabType::Battle);
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"5:get"}));

  // The server moved achievement 2 to its next step: the notice rebuilds the rows in the current tab.
  ui->_ClickChageTab(AchievementTabType::Character);
  (*mirror->AchievementList)[1] = Entry(2, 415, 1);
  // Changing the mirror alone does not touch the window; this call makes it build its rows again.
  mirror->CallNotifyQuestAction(PellowBase::QuestType::Achievement);
  // Achievement 2 now stands at quest 415 with 1 of 5, so it is ongoing. Its show order is 3,
  // which puts it behind achievement 1 with order 2.
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"3:get", "1:go", "2:go", "4:got+mark"}));

  // A closed window no longer hears it.
  ui->OnDestroy();
  (*mirror->AchievementList)[2] = Entry(3, 413, 0);
  mirror->CallNotifyQuestAction(PellowBase::QuestType::Achievement);
  // With a count of 0 a rebuilt row would read "3:go", so the old text proves that the closed
  // window did not react.
  EXPECT_EQ(Shown(ui)[0], "3:get");
}

TEST_F(AchievementTest, AFailedClaimReleasesTheLockAndLeavesTheList) {
  std::vector<std::string> unsent;
  const int token = Engine::Log::AddListener([&](Engine::LogType, std::string_view m, std::string_view) {
    if (m.find("not sent") != std::string_view::npos) unsent.emplace_back(m);
  });
  UIAchievement* ui = Open();
  // Without a game session each request fails at once; the rows' buttons are their own.
  for (auto* item : ui->achievementListScroll->ShownItems())
    if (auto* get = item->gameObject()->GetComponent<AchievementListItem>()->getItemBtn.Get();
        get->gameObject()->activeSelf())
      get->OnClickForce();
  // A claim locks input while it waits for an answer. A request that fails at once must release
  // that lock too, or the window would take no more input.
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock());
  ui->GetAllItemBtn->OnClickForce();
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock());
  // The listener fills a local vector and must not outlive this test.
  Engine::Log::RemoveListener(token);
  // Two ready rows and receive-all asked; the done row's button is disabled.
  EXPECT_EQ(unsent.size(), 3u);
  // Nothing was collected, so both rows keep their active collect button.
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"2:get", "3:get", "1:go", "4:got+mark"}));
  // The toast is for a tab with nothing to collect. Two rows were ready here, so a failed request
  // must not raise it.
  EXPECT_TRUE(toasts.empty());
}

TEST_F(AchievementTest, AnEmptyListShowsNoRowsAndTheCurrentTabAgainChangesNothing) {
  mirror->AchievementList.reset();
  // A missing list must open as an empty window with receive-all disabled.
  UIAchievement* empty = Open();
  EXPECT_TRUE(Shown(empty).empty());
  EXPECT_TRUE(empty->GetAllItemBtn->Disabled());

  mirror->AchievementList = {Entry(1, 411, 2), Entry(2, 412, 5)};
  UIAchievement* ui = Open();
  ASSERT_EQ(Shown(ui), (std::vector<std::string>{"2:get", "1:go"}));
  // A row whose state changed in place: only a tab applied again sorts it anew.
  ui->_achievDataMgr->AllRows()[0]->stateType = QuestProgressState::GETITEMREADY;
  // The two rows have now traded states, but the window has not been told and still shows the old
  // order and buttons.
  ui->_achievDataMgr->AllRows()[1]->stateType = QuestProgressState::ONGOING;
  ui->_ClickChageTab(AchievementTabType::Character);
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"2:get", "1:go"})) << "the selected tab again: no list reset";
  // Going to another tab and back applies the filter and the sorting anew, so achievement 1 moves
  // to the front as the ready one.
  ui->_ClickChageTab(AchievementTabType::Battle);
  ui->_ClickChageTab(AchievementTabType::Character);
  EXPECT_EQ(Shown(ui), (std::vector<std::string>{"1:get", "2:go"}));
}
