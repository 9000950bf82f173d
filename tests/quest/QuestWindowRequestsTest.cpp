// The achievement and day/week windows against a loopback stand-in whose
// answers each test scripts: what a claim, a receive-all, a clear-count box
// and the daily reset ask for, and what the window shows of the answer.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "data/localization/Localization.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/item/RewardUI.h"
#include "network_state/ScreenMirrorFixture.h"
#include "quest/UIAchievement.h"
#include "quest/UIDayWeekQuest.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using nlohmann::json;
using PellowBase::QuestType;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::GameItem::ItemInfoUI;
using VantrelPuzzle::GameItem::RewardUI;
using VantrelPuzzle::Quest::AchievementListItem;
using VantrelPuzzle::Quest::DayWeeListItem;
using VantrelPuzzle::Quest::UIAchievement;
using VantrelPuzzle::Quest::UIDayWeekQuest;
using IdMap = std::map<QuestType, std::vector<int32_t>>;

// The item table, the design rewards and the scripted answers share this id, so the rewards refer
// to an item that is loaded.
constexpr int32_t kGold = 1001;

// Achievements 1 and 2 (quests 201, 202) on the character tab, 3 (quest 203) on the battle tab;
// day quests 101, 102, week quests 301, 302; day boxes 11 (one quest received) and 12 (two).
// Every quest needs a progress of 1 and pays gold.
class QuestWindowRequests : public ScreenMirrorTest {
 protected:
  // Tables, texts and mirror lists are filled before ConnectScreens, so a window opened by a test
  // finds its data already there.
  void SetUp() override {
    ScreenMirrorTest::SetUp();
    // The reward count equals the quest id, so quest 301 pays 301 gold and an amount can be traced
    // to its quest. Day and week quests leave the tab at 0.
    auto quest = [](int id, QuestType type, int tab = 0) {
      return json{{"Id", id},       {"QuestType", static_cast<int>(type)}, {"CompleteCount", 1}, {"AchievementTab", tab},
                  {"RewardId", kGold}, {"RewardCount", id},                   {"IsUse", 1}};
    };
    auto box = [](int id, int count) {
      return json{{"Id", id}, {"QuestType", 1}, {"ClearCount", count}, {"RewardId", kGold}, {"RewardCount", 9},
                  {"IsUse", 1}};
    };
    MakeRoot(
        {{"ItemTable", ItemTableFile({{kGold, PellowBase::ItemType::Gold}})},
         {"QuestTable",
          Rows("datas", json::array({quest(201, QuestType::Achievement, 1), quest(202, QuestType::Achievement, 1),
                                     quest(203, QuestType::Achievement, 2), quest(101, QuestType::Day),
                                     quest(102, QuestType::Day), quest(301, QuestType::Week),
                                     quest(302, QuestType::Week)}))},
         {"AchievementTable", Rows("datas", json::array({{{"Id", 1}, {"QuestTableId", 201}, {"IsUse", 1}},
                                                         {{"Id", 2}, {"QuestTableId", 202}, {"IsUse", 1}},
                                                         {{"Id", 3}, {"QuestTableId", 203}, {"IsUse", 1}}}))},
         {"QuestCompleteRewardTable", Rows("datas", json::array({box(11, 1), box(12, 2)}))}});
    // This is the title the reward window is expected to show; the tests compare against "Got".
    VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nQuest/Get_Item_Complit,Got,Got\n", "QuestRequests.csv");
    // With a needed progress of 1, achievements 1 and 3 are ready to claim and 2 is not.
    M()->AchievementList = {Achievement(1, 201, 1), Achievement(2, 202, 0), Achievement(3, 203, 1)};
    // Just quest 102 starts as received. That single receipt is what brings box 11 to its count of
    // 1 and leaves box 12 one short.
    M()->QuestRepeatList = {Repeat(101, QuestType::Day, false), Repeat(102, QuestType::Day, true),
                            Repeat(301, QuestType::Week, false), Repeat(302, QuestType::Week, false)};
    M()->QuestRepeatCompleteRewardList = {Box(11), Box(12)};
    ConnectScreens();
  }
  void TearDown() override {
    // A test may have installed a hook that writes to one of its local variables, which no longer
    // exists here. It is dropped before the base teardown so that no late box can reach it.
    VantrelPuzzle::UIMessageBox::OnShowRequested() = nullptr;
    ScreenMirrorTest::TearDown();
  }

  // Takes two ids that are easy to swap: the achievement's own row and the quest that forms its
  // step. A claim is expected to send the first.
  static PellowBase::AchievementData Achievement(int id, int quest, int64_t value) {
    PellowBase::AchievementData a;
    a.AcivementTableId = id;
    a.QuestTableId = quest;
    a.Value = value;
    return a;
  }
  // The value always meets the needed progress of 1, so whether such a quest can still be claimed
  // depends on taken alone.
  static PellowBase::QuestData Repeat(int quest, QuestType type, bool taken) {
    PellowBase::QuestData q;
    q.QuestTableId = quest;
    q.QuestType = type;
    q.Value = 1;
    q.ReceiveReward = taken;
    return q;
  }
  static PellowBase::QuestCompleteRewardData Box(int id) {
    PellowBase::QuestCompleteRewardData b;
    b.QuestCompleteRewardTableId = id;
    b.QuestType = QuestType::Day;
    return b;
  }
  // Makes one entry per amount, so {301, 302} gives two gold rewards and an empty list gives the
  // answer that pays nothing.
  static std::vector<PellowBase::SimpleRewardItem> Gold(std::vector<int64_t> amounts) {
    std::vector<PellowBase::SimpleRewardItem> out;
    for (int64_t a : amounts) {
      PellowBase::SimpleRewardItem r;
      r.ItemTableId = kGold;
      r.ItemAmount = a;
      out.push_back(r);
    }
    return out;
  }

  // Answers request `id` with `answer` carrying `rewards`, after `record` saw the request.
  template <class Request, class Reply>
  void AnswerWith(CGPacketId id, std::function<void(const Request&)> record, std::vector<int64_t> rewards) {
    // The handler outlives this call, so it holds copies of record and rewards. What record itself
    // captures by reference must live as long as requests can arrive.
    server->SetAnswer(static_cast<int>(id), [this, record, rewards](const PellowBase::PacketBase& request) {
      std::vector<PacketPtr> out;
      // A request of another type gets no answer and isn't counted, so the test waiting for it
      // fails in Answered.
      const auto* req = dynamic_cast<const Request*>(&request);
      if (!req) return out;
      {
        std::lock_guard<std::mutex> hold(seenLock);
        record(*req);
      }
      // Raised after the request is recorded, so a test that sees the new count finds the request
      // already in its list.
      ++seenCount;
      auto answer = std::make_unique<Reply>();
      answer->RewardItems = Gold(rewards);
      out.push_back(std::move(answer));
      return out;
    });
  }

  template <class W>
  W* Open() {
    UI()->Show<W>();
    // Showing a window takes frames to complete. If it doesn't appear before the pump gives up,
    // the caller gets null and has to check for it.
    if (!Pump([] { return UI()->GetUI<W>() != nullptr; })) return nullptr;
    return UI()->GetUI<W>();
  }
  // The shown row of the list whose component says `is` of it.
  template <class Row, class Window, class Is>
  static Row* ShownRow(Window* window, Engine::LoopGridView* list, Is is) {
    (void)window;
    // Searches just the items on display and returns the first match; a row outside the visible
    // part of the grid gives null.
    for (auto* item : list->ShownItems())
      if (Row* row = item->gameObject()->template GetComponent<Row>(); row && is(*row)) return row;
    return nullptr;
  }
  // Steps until the lock is released and `count` requests were seen, then a few frames for their windows.
  bool Answered(const char* lock, int count) {
    // Both conditions are needed: the count rises before the answer is even built, and the lock
    // alone says nothing about whether a request was sent. The count covers the whole test, so a
    // second claim has to wait for 2.
    const bool done = Pump([&] { return seenCount.load() >= count && !Drovane::UIInputLockManager::IsLock(lock); });
    // The counter lives inside the lambda: it gives false four times and true on the fifth check.
    // The result is ignored because these frames just let windows open.
    Pump([n = 0]() mutable { return ++n > 4; });
    return done;
  }

  // Guards what the record callbacks write. A test takes it before it reads its own list.
  std::mutex seenLock;
  std::atomic<int> seenCount{0};
};

}  // namespace

TEST_F(QuestWindowRequests, AnAchievementClaimNamesTheAchievementAndShowsOnlyAPaidAnswer) {
  struct Case {
    const char* what;
    std::vector<int64_t> rewards;
    bool window;
  };
  const Case cases[] = {{"gold paid", {5}, true}, {"nothing paid", {}, false}};
  UIAchievement* ui = Open<UIAchievement>();
  ASSERT_NE(ui, nullptr);
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shownToasts.clear();
    std::vector<std::pair<QuestType, int32_t>> asked;
    // Installed anew in each round, because the callback writes to that round's list and the
    // answer carries that round's rewards.
    AnswerWith<CG::CGReceiveRewardReqPacket, CG::GCReceiveRewardAnsPacket>(
        CGPacketId::CG_ReceiveRewardReqPacketId,
        [&asked](const CG::CGReceiveRewardReqPacket& r) { asked.emplace_back(r.QuestType, r.Id); }, c.rewards);
    // Finds the row by achievement id rather than by position, so the order of the list doesn't
    // matter.
    auto* row = ShownRow<AchievementListItem>(ui, ui->achievementListScroll.Get(), [](const AchievementListItem& r) {
      return r._myData && r._myData->achivTData->Id == 1;
    });
    ASSERT_NE(row, nullptr);
    row->getItemBtn->OnClickForce();
    // The expected total grows with the rounds, 1 and then 2, since seenCount isn't reset between
    // them.
    ASSERT_TRUE(Answered(AchievementListItem::TouchLockQuestGetItem, ++sent));
    // Asked without a name, this covers more than the claim's own lock: none may stay behind.
    EXPECT_FALSE(Drovane::UIInputLockManager::IsLock());
    {
      std::lock_guard<std::mutex> hold(seenLock);
      // The achievement's row id, not its step's quest id.
      EXPECT_EQ(asked, (std::vector<std::pair<QuestType, int32_t>>{{QuestType::Achievement, 1}}));
    }
    // The window arrives frames after the answer under load: wait for it where one is due.
    if (c.window) Pump([] { return UI()->GetUI<RewardUI>() != nullptr; }, 5000);
    RewardUI* reward = UI()->GetUI<RewardUI>();
    EXPECT_EQ(reward != nullptr, c.window);
    if (reward) {
      EXPECT_EQ(reward->title->text(), "Got");
      UI()->CloseUI<RewardUI>();
      // Waits until the window is really gone. Otherwise the second round, which expects none,
      // could find the one left from the first.
      Pump([] { return UI()->GetUI<RewardUI>() == nullptr; });
    }
    EXPECT_TRUE(shownToasts.empty()) << "an empty answer shows nothing at all";
  }
}

TEST_F(QuestWindowRequests, AchievementsReceiveAllAsksForTheTabsReadyRowsAndShowsEvenAnEmptyAnswer) {
  // Starts empty, so if no request were recorded the comparison below would fail.
  IdMap asked;
  AnswerWith<CG::CGReceiveManyRewardReqPacket, CG::GCReceiveManyRewardAnsPacket>(
      CGPacketId::CG_ReceiveManyRewardReqPacketId,
      [&asked](const CG::CGReceiveManyRewardReqPacket& r) { asked = r.QuestInfoList; }, {});
  UIAchievement* ui = Open<UIAchievement>();
  ASSERT_NE(ui, nullptr);
  // The expected request depends on this tab: it holds achievements 1 and 2, and 3 belongs to the
  // other one.
  ASSERT_EQ(ui->_nowTabState, VantrelPuzzle::Data::AchievementTabType::Character);
  // Achievement 3 is ready too, on the battle tab: the storage check counts it, the request does not.
  EXPECT_EQ(ui->_achievDataMgr->GetAllRewardItemList().size(), 2u);
  ui->GetAllItemBtn->OnClickForce();
  ASSERT_TRUE(Answered(UIAchievement::TouchLockQuestGetItem, 1));
  {
    std::lock_guard<std::mutex> hold(seenLock);
    // Achievement 2 is on the tab but stands at 0 of 1, which leaves 1 as the single id to ask
    // for.
    EXPECT_EQ(asked, (IdMap{{QuestType::Achievement, {1}}}));
  }
  // The reward window is asked for with nothing in it, which it answers with its toast.
  EXPECT_EQ(shownToasts, (std::vector<std::string>{RewardUI::DeletedMessageKey}));
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock());
}

TEST_F(QuestWindowRequests, TheDailyResetAsksTheServerAtOnceAndTellsThePlayer) {
  std::vector<std::string> shownBoxes;
  VantrelPuzzle::UIMessageBox::OnShowRequested() = [&shownBoxes](const std::string& title, const std::string& text) {
    shownBoxes.push_back(title + ": " + text);
  };
  // Counted apart from seenCount because this handler is set directly and not through AnswerWith.
  // It is atomic since the server handler may run outside the test's thread.
  std::atomic<int> resets{0};
  server->SetAnswer(static_cast<int>(CGPacketId::CG_QuestResetListReqPacketId),
                    [&resets](const PellowBase::PacketBase&) {
                      ++resets;
                      // An empty list means no reply is sent, so the checks below see what the
                      // window does before any answer.
                      return std::vector<PacketPtr>{};
                    });
  UIDayWeekQuest* ui = Open<UIDayWeekQuest>();
  ASSERT_NE(ui, nullptr);
  ui->EndTimeCallBack(false);
  // Checked with no pump in between: the box has to be requested within the call itself, while the
  // request to the server may take some frames.
  EXPECT_EQ(shownBoxes, (std::vector<std::string>{"SystemInfo/Notification: SystemInfo/DayChange"}));
  EXPECT_TRUE(Pump([&] { return resets.load() == 1; })) << "sent before the player answers the box";
  EXPECT_NE(UI()->GetUI<UIDayWeekQuest>(), nullptr) << "the window stays until the box is confirmed";
}

TEST_F(QuestWindowRequests, AClearCountBoxShowsItsRewardUntilReachedThenClaimsItOnce) {
  std::vector<int32_t> asked;
  AnswerWith<CG::CGQuestCompleteReceiveRewardReqPacket, CG::GCQuestCompleteReceiveRewardAnsPacket>(
      CGPacketId::CG_QuestCompleteReceiveRewardReqPacketId,
      [&asked](const CG::CGQuestCompleteReceiveRewardReqPacket& r) { asked.push_back(r.QuestCompleteRewardTableId); },
      {9});
  UIDayWeekQuest* ui = Open<UIDayWeekQuest>();
  ASSERT_NE(ui, nullptr);
  // One day quest received: box 11 (at 1) is reached, box 12 (at 2, the end of the bar) is not.
  ASSERT_EQ(ui->rewardItemObjects[0]->_DataInfo.tableData->Id, 11);
  // The last box of the bar sits in an object of its own, not in rewardItemObjects, so it is
  // reached through a separate field.
  ASSERT_EQ(ui->rewardItemFinishObject->_DataInfo.tableData->Id, 12);
  ui->rewardItemFinishObject->BtnClick();
  EXPECT_TRUE(Pump([] { return UI()->GetUI<ItemInfoUI>() != nullptr; })) << "a box not reached shows its reward";
  // Showing the reward must not leave its touch lock held, or input would stay blocked for the
  // claim that follows.
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Quest::DayWeekCompleteRewerdItem::TouchLockMaxItem));
  UI()->CloseUI<ItemInfoUI>();
  Pump([] { return UI()->GetUI<ItemInfoUI>() == nullptr; });

  // The server marks the box received; the answer's refresh shows it open.
  (*M()->QuestRepeatCompleteRewardList)[0].ReceiveReward = true;
  // The mirror already says received, yet the box is still drawn closed: the window doesn't follow
  // the record until an answer refreshes it.
  EXPECT_FALSE(ui->rewardItemObjects[0]->boxOpenObj->activeSelf());
  ui->rewardItemObjects[0]->BtnClick();
  ASSERT_TRUE(Answered(VantrelPuzzle::Quest::DayWeekCompleteRewerdItem::TouchLockQuestGetItem, 1));
  {
    std::lock_guard<std::mutex> hold(seenLock);
    EXPECT_EQ(asked, (std::vector<int32_t>{11}));
  }
  // No further wait here; the window has to have opened during the extra frames that Answered
  // runs.
  ASSERT_NE(UI()->GetUI<RewardUI>(), nullptr);
  EXPECT_EQ(UI()->GetUI<RewardUI>()->title->text(), "Got");
  EXPECT_TRUE(ui->rewardItemObjects[0]->boxOpenObj->activeSelf());

  // A received box asks nothing more.
  ui->rewardItemObjects[0]->BtnClick();
  // Gives a wrongly sent request a few frames to reach the server before the count is read.
  Pump([n = 0]() mutable { return ++n > 4; });
  // One request in the whole test, which also shows that the click on box 12 asked for nothing.
  EXPECT_EQ(seenCount.load(), 1);
}

TEST_F(QuestWindowRequests, TheWeeklyReceiveAllKeysItsQuestsDayAndRebuildsWhenTheRewardWindowCloses) {
  IdMap asked;
  AnswerWith<CG::CGReceiveManyRewardReqPacket, CG::GCReceiveManyRewardAnsPacket>(
      CGPacketId::CG_ReceiveManyRewardReqPacketId,
      [&asked](const CG::CGReceiveManyRewardReqPacket& r) { asked = r.QuestInfoList; }, {301, 302});
  UIDayWeekQuest* ui = Open<UIDayWeekQuest>();
  ASSERT_NE(ui, nullptr);
  ui->OnClickWeekTab();
  // Looks the row up afresh on each call and doesn't keep a pointer, because the list is rebuilt
  // during the test and an old row may no longer show the same quest.
  auto weekRow = [ui](int32_t id) {
    return ShownRow<DayWeeListItem>(ui, ui->dayWeekListScroll.Get(), [id](const DayWeeListItem& r) {
      return r._myData && r._myData->questTableData->Id == id;
    });
  };
  ASSERT_NE(weekRow(301), nullptr);
  ui->GetAllItemBtn->OnClickForce();
  ASSERT_TRUE(Answered(UIDayWeekQuest::TouchLockQuestGetItem, 1));
  {
    std::lock_guard<std::mutex> hold(seenLock);
    // Both quests are of the weekly type, yet the request is expected to list them under the Day
    // key. Both ids appear because each has its progress of 1 and neither has been received.
    EXPECT_EQ(asked, (IdMap{{QuestType::Day, {301, 302}}}));
  }
  ASSERT_NE(UI()->GetUI<RewardUI>(), nullptr);
  // The server's records say received; the rows follow once the reward window closes.
  for (auto& q : *M()->QuestRepeatList) q.ReceiveReward = true;
  // The records have changed but the row hasn't: its button stays enabled while the reward window
  // is open.
  EXPECT_FALSE(weekRow(301)->getItemBtn->Disabled());
  UI()->CloseUI<RewardUI>();
  ASSERT_TRUE(Pump([] { return UI()->GetUI<RewardUI>() == nullptr; }));
  // Confirms that the rebuilt list still shows quest 301 before the next line reads its button.
  ASSERT_NE(weekRow(301), nullptr);
  EXPECT_TRUE(weekRow(301)->getItemBtn->Disabled());
  // With 301 and 302 both received nothing is left to collect, so the receive-all button has to be
  // off too.
  EXPECT_TRUE(ui->GetAllItemBtn->Disabled());
}
