/*
 * Exercises the season pass state held by the mirror: the current pass, the level rewards already
 * taken and the pass quests. Records go in through direct setters or as packets applied to the
 * common packet table, in-process and without a server, and the tests read back red-dot counts,
 * message box lines and the open pass window. SetUp lays down the tables before the mirror is
 * made, and the fixture's clock at 2026-03-14 decides which pass still counts as open. Steps
 * within a test build on one another, because the mirror keeps its lists between calls.
 */
#include "MirrorFixture.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "quest/QuestWindows.h"
#include "root/GameSceneSetup.h"

using nlohmann::json;
using VantrelPuzzle::Network::CommonPacketTable;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

// The cash flag marks the paid track as bought, which makes the paid reward of every reached level
// count towards the badge next to the free one.
PellowBase::PassEventData Pass(int table, int level, bool cash) {
  PellowBase::PassEventData p;
  p.PassTableId = table;
  p.PassLevel = level;
  p.IsCash = cash;
  return p;
}

// A level without such a record has collected nothing, so its rewards still count as waiting.
PellowBase::PassEventLevelRewardData Taken(int level, bool free, bool cash) {
  PellowBase::PassEventLevelRewardData r;
  r.ReceiveLevel = level;
  r.FreeReceiveReward = free;
  r.CashReceiveReward = cash;
  return r;
}

// The tests leave the reset type at Day even for quests 402 to 404, whose rows say otherwise: the
// badges go by the quest row's reset type, not by the one in the record.
PellowBase::PassEventQuestData PassQuest(int quest, int64_t value, bool taken = false,
                                         PellowBase::ResetType reset = PellowBase::ResetType::Day) {
  PellowBase::PassEventQuestData q;
  q.ResetType = reset;
  q.QuestTableId = quest;
  q.Value = value;
  q.ReceiveReward = taken;
  return q;
}

}  // namespace

// Pass 1 runs until 2026-04-01 with level group 10 (levels 1-5); pass 2 ended
// on 2026-03-01. Pass quests: 401 day, 402 week, 403 once, 404 month, all goal 1.
class QuestsSeasonPassTest : public MirrorTest {
 protected:
  // MirrorTest::SetUp unbinds all common packet rows, so the mirror has to bind its own after that
  // call or the packets applied below would reach nothing.
  void SetUp() override {
    MirrorTest::SetUp();
    VantrelPuzzle::Localization::ImportSheet(
        "Key,ko\nSeasonPass/OpenNewSeasonPass,새 시즌패스\nSystemInfo/Notification,알림\n",
        "localization/Localization.csv");
    json levels = json::array();
    for (int l = 1; l <= 5; ++l) levels.push_back({{"Id", 100 + l}, {"PassLevelGroupId", 10}, {"PassLevel", l}});
    auto quest = [](int id, PellowBase::ResetType reset) {
      return json{
          {"Id", id}, {"QuestType", 6}, {"ResetType", static_cast<int>(reset)}, {"CompleteCount", 1}, {"IsUse", 1}};
    };
    root = MakeRoot(
        {{"PassTable",
          Rows("datas", json::array({{{"Id", 1}, {"PassLevelGroupId", 10}, {"PassEndDate", "2026-04-01 00:00:00"}},
                                     {{"Id", 2}, {"PassLevelGroupId", 10}, {"PassEndDate", "2026-03-01 00:00:00"}}}))},
         {"PassLevelTable", Rows("datas", levels)},
         {"QuestTable",
          Rows("datas",
               json::array({quest(401, PellowBase::ResetType::Day), quest(402, PellowBase::ResetType::Week),
                            quest(403, PellowBase::ResetType::Once), quest(404, PellowBase::ResetType::Month)}))}});
    M();  // the mirror binds its common packet rows when it is made
    // Keeps each box as title and text joined by a bar. The hook only listens; the box still opens
    // as a window, which the last test relies on.
    VantrelPuzzle::UIMessageBox::OnShowRequested() = [this](const std::string& title, const std::string& text) {
      boxLines.push_back(title + " | " + text);
    };
  }
  void TearDown() override {
    // The hook captures this fixture, so it is cleared before the fixture is destroyed.
    VantrelPuzzle::UIMessageBox::OnShowRequested() = {};
    MirrorTest::TearDown();
  }
  VantrelPuzzle::Data::DataTable* root = nullptr;
  std::vector<std::string> boxLines;
};

// The badge is the number of rewards up to the pass level minus those taken, with one reward per
// level on a free pass and two on a paid one. At level 3 with two free rewards taken that gives 3
// - 2 = 1 free and 6 - 2 = 4 paid; at level 2 with both tracks taken, 4 - 4 = 0.
TEST_F(QuestsSeasonPassTest, LevelRewardBadgeCountsUntakenRewardsUpToTheLevel) {
  struct Case {
    const char* name;
    PellowBase::PassEventData pass;
    std::vector<PellowBase::PassEventLevelRewardData> taken;
    int32_t badge;
  } cases[] = {
      {"free only, levels 1 and 2 taken", Pass(1, 3, false), {Taken(1, true, false), Taken(2, true, false)}, 1},
      {"paid pass, no paid reward taken", Pass(1, 3, true), {Taken(1, true, false), Taken(2, true, false)}, 4},
      {"all taken", Pass(1, 2, true), {Taken(1, true, true), Taken(2, true, true)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M()->SetSeasonPassEventData(&c.pass);
    CG::GCPassEventLevelRewardListNotifyPacket p;
    p.PassEventLevelRewardDatas = c.taken;
    CommonPacketTable::Instance().Apply(p);
    EXPECT_EQ(AlarmCount(Alarm::시즌패스_레벨업_보상_받기_가능), c.badge);
  }
  // An update appends a level not held and replaces one that is.
  M()->SetSeasonPassEventData(nullptr);
  auto held = Pass(1, 3, false);
  M()->SetSeasonPassEventData(&held);
  CG::GCUpdatePassEventRewardLevelListNotifyPacket update;
  // The list still holds levels 1 and 2 from the last case, as dropping the pass does not drop it.
  // Level 3 is appended and level 1 replaced, which makes three records, and a free pass at level
  // 3 then has nothing left to take.
  update.PassEventLevelRewardDatas = {Taken(3, true, false), Taken(1, true, true)};
  CommonPacketTable::Instance().Apply(update);
  ASSERT_NE(M()->GetSeasonPassEventLevelRewardDatas(), nullptr);
  EXPECT_EQ(M()->GetSeasonPassEventLevelRewardDatas()->size(), 3u);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_레벨업_보상_받기_가능), 0);

  // A held pass without a pass row removes the badge instead of failing.
  auto orphan = Pass(77, 3, false);
  M()->SetSeasonPassEventData(&orphan);
  M()->SetSeasonPassEventLevelRewardData({});
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_레벨업_보상_받기_가능), 0);
  EXPECT_FALSE(M()->IsSeasonPassOpened());
}

TEST_F(QuestsSeasonPassTest, PassQuestBadgesByResetTypeAndUpdatesBeforeTheFullList) {
  // An update before any full list starts the list.
  CG::GCUpdatePassEventQuestListNotifyPacket early;
  early.PassEventQuestDatas = {PassQuest(401, 1)};
  CommonPacketTable::Instance().Apply(early);
  EXPECT_EQ(M()->GetSeasonPassEventQuestDataCount(), 1);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_일일퀘_보상_받기_가능), 1);

  CG::GCPassEventQuestListNotifyPacket full;
  // 401 and 402 meet their goal of 1, 403 does not, and 999 has no quest row to be judged by. The
  // total is therefore 1 day + 1 week + 0 once = 2.
  full.PassEventQuestDatas = {PassQuest(401, 1), PassQuest(402, 1), PassQuest(403, 0), PassQuest(404, 5),
                              PassQuest(999, 5)};
  CommonPacketTable::Instance().Apply(full);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_일일퀘_보상_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_주간퀘_보상_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_패스퀘_보상_받기_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_ALL_퀘스트_보상_받기_가능), 2);  // the Month quest never counts

  CG::GCUpdatePassEventQuestListNotifyPacket update;
  // Updates merge by quest id: 401 and 403 are replaced and 405 is appended although it has no
  // row, so five records become six. The total stays 2 but is now made of 402 and 403, since 401
  // is taken.
  update.PassEventQuestDatas = {PassQuest(401, 1, true), PassQuest(403, 1), PassQuest(405, 1)};
  CommonPacketTable::Instance().Apply(update);
  EXPECT_EQ(M()->GetSeasonPassEventQuestDataCount(), 6);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_일일퀘_보상_받기_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_패스퀘_보상_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::시즌패스_ALL_퀘스트_보상_받기_가능), 2);
}

TEST_F(QuestsSeasonPassTest, ANewSeasonIsAnnouncedOnlyWhenThePassChanges) {
  CG::GCPassEventNotifyPacket first;
  first.PassEventData = Pass(1, 1, false);
  CommonPacketTable::Instance().Apply(first);  // nothing held yet
  CommonPacketTable::Instance().Apply(first);  // the same pass
  EXPECT_TRUE(boxLines.empty());
  EXPECT_TRUE(M()->IsSeasonPassOpened());

  CG::GCPassEventNotifyPacket next;
  next.PassEventData = Pass(2, 1, false);
  // The announcement depends only on the pass id differing from the held one, so even a pass that
  // is already over is announced; the end date matters to IsSeasonPassOpened alone.
  CommonPacketTable::Instance().Apply(next);
  EXPECT_EQ(boxLines, std::vector<std::string>{"알림 | 새 시즌패스"});
  EXPECT_EQ(M()->GetSeasonPassEventData()->PassTableId, 2);
  EXPECT_FALSE(M()->IsSeasonPassOpened());  // pass 2 ended

  // This update carries no pass, which the mirror takes as the held pass being gone.
  CG::GCUpdatePassEventNotifyPacket gone;
  CommonPacketTable::Instance().Apply(gone);
  EXPECT_EQ(M()->GetSeasonPassEventData(), nullptr);
  EXPECT_FALSE(M()->IsSeasonPassOpened());
}

TEST_F(QuestsSeasonPassTest, AnOpenPassWindowRedrawsAndItsShownQuestPopUpRebuilds) {
  Drovane::GameSceneSetup::RegisterAll();
  auto* ui = Drovane::UIManager::Instance();
  auto held = Pass(1, 1, false);
  M()->SetSeasonPassEventData(&held);
  // As the lobby opens it: shown, then filled.
  ui->Show<VantrelPuzzle::Quest::UISeasonPass>([](VantrelPuzzle::Quest::UISeasonPass* pass) { pass->Init(); });
  ASSERT_TRUE(Pump([&] { return ui->GetUI<VantrelPuzzle::Quest::UISeasonPass>() != nullptr; }));
  auto* window = ui->GetUI<VantrelPuzzle::Quest::UISeasonPass>();
  ASSERT_TRUE(window->currentSeasonPassLevel && window->seasonPassQuestPop);
  ASSERT_EQ(window->currentSeasonPassLevel->PassLevel(), 1);
  const auto shownDayQuests = [&] { return window->seasonPassQuestPop->Rows(PellowBase::ResetType::Day).size(); };

  // Each update redraws the open window; the quest pop-up rebuilds only while shown.
  M()->SetSeasonPassEventQuestData({PassQuest(401, 1)});
  EXPECT_EQ(shownDayQuests(), 0u) << "a hidden quest pop-up is not rebuilt";
  window->questPopPanel->SetActive(true);
  auto pass = Pass(1, 2, false);
  M()->UpdateSeasonPassEventData(&pass);
  EXPECT_EQ(window->currentSeasonPassLevel->PassLevel(), 2);
  // The same list as before, set again now that the panel is active, yields the one day row for
  // quest 401.
  M()->SetSeasonPassEventQuestData({PassQuest(401, 1)});
  EXPECT_EQ(shownDayQuests(), 1u);
  auto next = Pass(1, 3, false);
  M()->UpdateSeasonPassEventData(&next);
  M()->UpdateSeasonPassEventLevelRewardData({Taken(1, true, false)});
  EXPECT_EQ(window->currentSeasonPassLevel->PassLevel(), 3);
  // Still the same object: the updates redraw the window in place and do not reopen it.
  EXPECT_EQ(ui->GetUI<VantrelPuzzle::Quest::UISeasonPass>(), window);
  EXPECT_TRUE(errors.empty());
}

TEST_F(QuestsSeasonPassTest, ConfirmingTheNewSeasonBoxClosesTheOpenPassWindow) {
  Drovane::GameSceneSetup::RegisterAll();
  auto* ui = Drovane::UIManager::Instance();
  auto held = Pass(1, 1, false);
  M()->SetSeasonPassEventData(&held);
  ui->Show<VantrelPuzzle::Quest::UISeasonPass>();
  ASSERT_TRUE(Pump([&] { return ui->GetUI<VantrelPuzzle::Quest::UISeasonPass>() != nullptr; }));
  auto next = Pass(2, 1, false);
  M()->SetSeasonPassEventData(&next);
  ASSERT_TRUE(Pump([&] { return ui->GetUI<VantrelPuzzle::UIMessageBox>() != nullptr; }));
  // The pass window closes on the confirmation, over the following frames, so the test steps until
  // it is gone.
  ui->GetUI<VantrelPuzzle::UIMessageBox>()->OnClickYes();
  ASSERT_TRUE(Pump([&] { return ui->GetUI<VantrelPuzzle::Quest::UISeasonPass>() == nullptr; }));
}
