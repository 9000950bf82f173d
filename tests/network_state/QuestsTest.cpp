#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowRecords.h"
#include "boot/CohortManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/ContentsUnlockManager.h"
#include "network/state/QuestCondition.h"
#include "quest/QuestWindows.h"
#include "quest/UIDayWeekQuest.h"
#include "root/GameSceneSetup.h"
#include "server/StoredRows.h"
#include "root/scene/VantrelLobbyScene.h"
#include "story/DialogueManager.h"

using nlohmann::json;
using PellowBase::QuestType;
using VantrelPuzzle::Data::QuestProgressState;
using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::CommonPacketTable;
namespace CG = PellowShare::Packet::CGPacket;
namespace Stored = VantrelPuzzle::StandIn::Stored;

namespace {

// Quests: 101 day (goal 5), 102 week (goal 2), 201 achievement Common (goal 5),
// 202 achievement Battle (goal 1), 301/302 main (goal 3). Shop opens past main quest
// 301; battle past 301 once stage 5 is cleared too.
VantrelPuzzle::Data::DataTable* QuestTables() {
  // The tab matters for achievements only, so the other quests leave it at 0.
  auto quest = [](int id, QuestType type, int goal, int tab = 0) {
    return json{{"Id", id},
                {"QuestType", static_cast<int>(type)},
                {"CompleteCount", goal},
                {"AchievementTab", tab},
                {"QuestMissionExplain", "Quest/Explain_" + std::to_string(id)},
                {"IsUse", 1}};
  };
  using VantrelPuzzle::Data::UnlockConditionType;
  const int byQuest = static_cast<int>(UnlockConditionType::QuestID);
  const int byStage = static_cast<int>(UnlockConditionType::StageClear);
  // The two arrays of a row pair up by index, and a row opens once all its pairs hold: the second
  // content needs quest 301 passed and stage 5 cleared.
  const json unlocks = json::array(
      {{{"id", 1}, {"ContentsType", 0}, {"UnlockConditionType_Array", {byQuest}}, {"UnlockConditionValue_Array", {301}}},
       {{"id", 2},
        {"ContentsType", 1},
        {"UnlockConditionType_Array", {byQuest, byStage}},
        {"UnlockConditionValue_Array", {301, 5}}}});
  // The MainQuestTable rows put 301 before 302, and that order is the line the clear checks walk.
  // In QuestCompleteRewardTable, row 11 is the day reward for one taken quest, and rows 12 and 13
  // are the week rewards for one and two.
  return MirrorTest::MakeRoot(
      {{"ContentsUnlockTable", MirrorTest::Rows("data", unlocks)},
       {"QuestTable",
        MirrorTest::Rows(
            "datas", json::array({quest(101, QuestType::Day, 5), quest(102, QuestType::Week, 2),
                                  quest(201, QuestType::Achievement, 5, 5), quest(202, QuestType::Achievement, 1, 2),
                                  quest(301, QuestType::Main, 3), quest(302, QuestType::Main, 3)}))},
       {"AchievementTable", MirrorTest::Rows("datas", json::array({{{"Id", 1}, {"QuestTableId", 201}, {"IsUse", 1}},
                                                                   {{"Id", 2}, {"QuestTableId", 202}, {"IsUse", 1}}}))},
       {"MainQuestTable", MirrorTest::Rows("mainQuestDatas", json::array({{{"Id", 1}, {"QuestTableId", 301}},
                                                                          {{"Id", 2}, {"QuestTableId", 302}}}))},
       {"QuestCompleteRewardTable",
        MirrorTest::Rows("datas", json::array({{{"Id", 11}, {"QuestType", 1}, {"ClearCount", 1}, {"IsUse", 1}},
                                               {{"Id", 12}, {"QuestType", 2}, {"ClearCount", 1}, {"IsUse", 1}},
                                               {{"Id", 13}, {"QuestType", 2}, {"ClearCount", 2}, {"IsUse", 1}}}))}});
}

// The achievement id is what an update is matched by; the quest id names the current step and may
// change from one update to the next.
PellowBase::AchievementData Achievement(int id, int quest, int64_t value, bool last = false) {
  PellowBase::AchievementData a;
  a.AcivementTableId = id;
  a.QuestTableId = quest;
  a.Value = value;
  a.IsLastStep = last;
  return a;
}

// An update is matched by quest id against the held list. A value at the goal with taken still
// false is what a badge counts.
PellowBase::QuestData Repeat(int quest, QuestType type, int64_t value, bool taken) {
  PellowBase::QuestData q;
  q.QuestTableId = quest;
  q.QuestType = type;
  q.Value = value;
  q.ReceiveReward = taken;
  return q;
}

// The last-step flag is separate from the value: a quest can meet its goal without being on its
// last step.
PellowBase::MainQuestData Main(int mainId, int quest, int64_t value, bool last = false) {
  PellowBase::MainQuestData q;
  q.MainQuestTableId = mainId;
  q.QuestTableId = quest;
  q.Value = value;
  q.IsLastStep = last;
  return q;
}

// The id points into QuestCompleteRewardTable, not into QuestTable.
PellowBase::QuestCompleteRewardData Completion(int id, QuestType type, bool taken) {
  PellowBase::QuestCompleteRewardData r;
  r.QuestCompleteRewardTableId = id;
  r.QuestType = type;
  r.ReceiveReward = taken;
  return r;
}

}  // namespace

class QuestsTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    root = QuestTables();
    M();  // the mirror binds its common packet rows when it is made
  }
  // Counts the toast window's messages, not those shown through NetworkUi, which the base fixture
  // keeps in its own list.
  size_t Toasts() const { return shownToasts.size(); }
  VantrelPuzzle::Data::DataTable* root = nullptr;
};

// With a goal of 5, arriving at 5 shows the toast and so does moving on from exactly 5 to 6.
// Starting beyond the goal (6 to 7) or staying below it (1 to 4) shows none.
TEST_F(QuestsTest, ProgressToastFollowsTheGoalAndTheCountBefore) {
  struct Case {
    const char* name;
    int64_t before;
    int64_t after;
    bool shown;
  } cases[] = {{"reaches the goal", 3, 5, true},
               {"passes the goal from the goal", 5, 6, true},
               {"already past the goal", 6, 7, false},
               {"below the goal", 1, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeds the count before. The toasts are cleared after it, so that just the single update that
    // follows is measured.
    M()->UpdateAchievementList({Achievement(1, 201, c.before)});
    shownToasts.clear();
    M()->UpdateAchievement(Achievement(1, 201, c.after));
    EXPECT_EQ(Toasts(), c.shown ? 1u : 0u);
    EXPECT_EQ(M()->GetAchievementDataToAchievementID(1)->Value, c.after);
  }
  // A main quest decides with a count before of 0: only the goal itself shows.
  shownToasts.clear();
  int haveCondition = 0;
  const CallbackId id = CallbackId::Make();
  VantrelPuzzle::Quest::QuestCondition::OnHaveCondition.Add(id, [&] { ++haveCondition; });
  // Quest 301 has a goal of 3, so 4 with a count before of 0 jumps over the goal and stays silent,
  // while 3 hits it.
  M()->UpdateMainQuestData(Main(1, 301, 4), true);
  EXPECT_EQ(Toasts(), 0u);
  M()->UpdateMainQuestData(Main(1, 301, 3), true);
  EXPECT_EQ(Toasts(), 1u);
  // The value sits on the goal again, but the false flag suppresses the toast. The condition event
  // still fires, which is why three calls are expected below.
  M()->UpdateMainQuestData(Main(1, 301, 3), false);
  EXPECT_EQ(Toasts(), 1u);
  // The event outlives this test and the handler refers to a local counter, so it must be removed
  // here.
  VantrelPuzzle::Quest::QuestCondition::OnHaveCondition.Remove(id);
  EXPECT_EQ(haveCondition, 3) << "each main quest update refreshes the lobby's quest text";
}

TEST_F(QuestsTest, AnUpdateForAQuestWithoutARowSkipsOnlyTheToast) {
  M()->UpdateAchievementList({Achievement(1, 201, 5)});
  ASSERT_EQ(AlarmCount(Alarm::업적_ALL_보상_받기_가능), 1);
  int fired = 0;
  M()->CallQuestAction.Add(CallbackId::Make(), [&] { ++fired; });
  shownToasts.clear();
  // Achievement 1 moves to quest 999, which has no row and therefore no goal to compare with. The
  // record is stored and the callbacks run all the same.
  M()->UpdateAchievement(Achievement(1, 999, 5));
  EXPECT_EQ(M()->GetAchievementDataToAchievementID(1)->QuestTableId, 999);
  EXPECT_EQ(Toasts(), 0u);
  EXPECT_EQ(fired, 1);
  // The badges were still recomputed: the achievement no longer has a quest row.
  EXPECT_EQ(AlarmCount(Alarm::업적_ALL_보상_받기_가능), 0);

  // Without the list or the main quest the lookups answer none.
  M()->AchievementList.reset();
  M()->MainQuestInfo.reset();
  EXPECT_EQ(M()->GetAchievementDataToAchievementID(1), nullptr);
  EXPECT_EQ(M()->GetAchievementDataToQuestId(201), nullptr);
  // Final clear answers false when no main quest is held, so callers need no check of their own
  // first.
  EXPECT_FALSE(M()->CheckMainQuestFinalClear());
}

TEST_F(QuestsTest, AchievementBadgesCountMetUnfinishedStepsPerTabThenTheTotal) {
  // Both achievements sit exactly on their goals, 5 of 5 in tab Common and 1 of 1 in tab Battle,
  // so each tab counts one.
  M()->UpdateAchievementList({Achievement(1, 201, 5), Achievement(2, 202, 1)});
  EXPECT_EQ(AlarmCount(Alarm::업적_일반탭_받기_가능), 1);  // tab Common
  EXPECT_EQ(AlarmCount(Alarm::업적_배틀탭_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::업적_ALL_보상_받기_가능), 2);
  // Kind badges first, the aggregate last.
  auto writes =
      AlarmWrites({Alarm::업적_ALL_보상_받기_가능, Alarm::업적_일반탭_받기_가능, Alarm::업적_캐릭터탭_받기_가능,
                   Alarm::업적_배틀탭_받기_가능, Alarm::업적_아이템탭_받기_가능, Alarm::업적_목장탭_받기_가능});
  // Common writes 1, Battle writes 1, then the total writes 2. The character, item and ranch tabs
  // have nothing to take and produce no write, so a change that starts writing zeros for them
  // fails here.
  EXPECT_EQ(writes, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {3, 1}, {0, 2}}));

  M()->UpdateAchievement(Achievement(1, 201, 5, true));  // last step reached: nothing left to take
  // At 0 of 1 the battle step is no longer met, so the total drops to 0 together with the finished
  // one above.
  M()->UpdateAchievement(Achievement(2, 202, 0));
  EXPECT_EQ(AlarmCount(Alarm::업적_일반탭_받기_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::업적_ALL_보상_받기_가능), 0);
}

// A quest before the held one on the main quest line is cleared and one after it is not, whatever
// the held value. For the held quest itself the asked state decides: GETITEMREADY needs the goal
// of 3 to be met, ONGOING needs the last step.
TEST_F(QuestsTest, MainQuestClearAnswersAlongTheLine) {
  struct Case {
    const char* name;
    std::optional<PellowBase::MainQuestData> held;
    int32_t asked;
    QuestProgressState state;
    bool cleared;
  } cases[] = {
      {"no main quest yet", std::nullopt, 301, QuestProgressState::COMPLET, false},
      {"no quest asked", Main(1, 301, 0), 0, QuestProgressState::COMPLET, false},
      {"an earlier quest", Main(2, 302, 0), 301, QuestProgressState::COMPLET, true},
      {"a later quest", Main(1, 301, 9), 302, QuestProgressState::GETITEMREADY, false},
      {"current, objective met, ready", Main(1, 301, 3), 301, QuestProgressState::GETITEMREADY, true},
      {"current, objective not met, ready", Main(1, 301, 2), 301, QuestProgressState::GETITEMREADY, false},
      {"current, objective met, ongoing", Main(1, 301, 3), 301, QuestProgressState::ONGOING, false},
      {"current, last step, ongoing", Main(1, 301, 0, true), 301, QuestProgressState::ONGOING, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning the field directly bypasses the update path, so no toast, badge or event
    // interferes with the lookup under test.
    M()->MainQuestInfo = c.held;
    EXPECT_EQ(M()->CheckMainQuestClearID(c.asked, c.state), c.cleared);
  }
  // Both records hold the last main quest with 3 of 3 reached; they differ in the last-step flag
  // alone, so a met goal is not enough for a final clear.
  M()->MainQuestInfo = Main(2, 302, 3, false);
  EXPECT_FALSE(M()->CheckMainQuestFinalClear());
  M()->MainQuestInfo = Main(2, 302, 3, true);
  EXPECT_TRUE(M()->CheckMainQuestFinalClear());  // two main quest rows
}

TEST_F(QuestsTest, DayWeekBadgesAndTheCompletionRewards) {
  M()->UpdateQuestRepeatCompleteRewardList(
      {Completion(11, QuestType::Day, false), Completion(99, QuestType::Day, false),
       Completion(12, QuestType::Week, false), Completion(13, QuestType::Week, false)});
  // The day quest is at 5 of 5 and not yet taken, the week quest at 1 of 2, so the total is 1. No
  // completion reward is ready, as those count taken quests and none is taken so far.
  M()->UpdateQuestRepeatList({Repeat(101, QuestType::Day, 5, false), Repeat(102, QuestType::Week, 1, false)});
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_일일퀘_보상_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_주간퀘_보상_받기_가능), 0);  // objective not met
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_ALL_보상_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_일일퀘_성공_보상_받기_가능), 0);

  // Taken: the day completion reward (ClearCount 1) is ready; 99 has no row and takes no index.
  M()->UpdateQuestRepeat(Repeat(101, QuestType::Day, 5, true));
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_일일퀘_보상_받기_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_일일퀘_성공_보상_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_주간퀘_성공_보상1_받기_가능), 0);
  // The total stays 1 because the quest reward that left it was replaced by the day completion
  // reward that became ready.
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_ALL_보상_받기_가능), 1);

  // One taken week quest satisfies row 12 (ClearCount 1) but not row 13 (ClearCount 2).
  M()->UpdateQuestRepeat(Repeat(102, QuestType::Week, 2, true));
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_주간퀘_성공_보상1_받기_가능), 1);
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_주간퀘_성공_보상2_받기_가능), 0);  // needs two taken week quests

  M()->UpdateQuestCompleteReward(Completion(11, QuestType::Day, true));
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_일일퀘_성공_보상_받기_가능), 0);
  // With the day completion reward collected, the remaining 1 is the first week completion reward.
  EXPECT_EQ(AlarmCount(Alarm::퀘스트_ALL_보상_받기_가능), 1);

  // An update for a quest the list does not hold changes nothing and recomputes nothing.
  alarms->ClearWrites();
  M()->UpdateQuestRepeat(Repeat(555, QuestType::Day, 9, false));
  EXPECT_TRUE(alarms->Writes().empty());
}

TEST_F(QuestsTest, EveryQuestRowOfTheCommonTableReachesItsOperation) {
  // Counts callbacks by quest kind. A kind gets an entry on its first call, so comparing whole
  // maps also catches a callback of the wrong kind.
  std::map<QuestType, int> notified;
  for (QuestType t : {QuestType::Main, QuestType::Day, QuestType::Achievement})
    M()->OnNotifyQuestAction(
        CallbackId::Make(), [&notified, t] { ++notified[t]; }, t);
  struct Case {
    // In each case, make builds the packet, applied checks the mirror afterwards, and kind names
    // the callback expected to fire once, with nullopt for packets that must notify nobody.
    const char* name;
    std::function<PacketPtr()> make;
    std::function<bool()> applied;
    std::optional<QuestType> kind;
  };
  // The order of the cases matters: a single-record update works on the list that the case before
  // it delivered, so 3336 needs 3346, 3334 needs 3345 and 3388 needs 3387.
  std::vector<Case> cases;
  cases.push_back({"3346 achievements",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyAchieveMentListAnsPacket>();
                     p->AchievementDatas = {Achievement(1, 201, 1)};
                     return p;
                   },
                   [] { return M()->AchievementList && M()->AchievementList->size() == 1; }, std::nullopt});
  cases.push_back({"3336 one achievement",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyUpdateAchievementDataPacket>();
                     p->AchievementData = Achievement(1, 201, 4);
                     return p;
                   },
                   [] { return M()->GetAchievementDataToAchievementID(1)->Value == 4; }, QuestType::Achievement});
  cases.push_back({"3347 main quest",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyMainQuestAnsPacket>();
                     p->MainQuestData = Main(1, 301, 1);
                     return p;
                   },
                   [] { return M()->MainQuestInfo && M()->MainQuestInfo->Value == 1; }, std::nullopt});
  cases.push_back({"3341 main quest update",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyUpdateMainQuestPacket>();
                     p->MainQuestData = Main(2, 302, 0);
                     return p;
                   },
                   [] { return M()->MainQuestInfo->QuestTableId == 302; }, QuestType::Main});
  cases.push_back({"3345 repeat quests",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyQuestListAnsPacket>();
                     p->QuestDatas = {Repeat(101, QuestType::Day, 0, false)};
                     return p;
                   },
                   [] { return M()->QuestRepeatList && M()->QuestRepeatList->size() == 1; }, std::nullopt});
  cases.push_back({"3334 one repeat quest",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyUpdateQuestAnsPacket>();
                     p->UpdateQuestData = Repeat(101, QuestType::Day, 2, false);
                     return p;
                   },
                   [] { return M()->QuestRepeatList->front().Value == 2; }, QuestType::Day});
  // Unlike the other full lists, this one does notify, and it does so as Day.
  cases.push_back({"3387 completion rewards",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyQuestCompleteRewardListAnsPacket>();
                     p->QuestCompleteRewardDatas = {Completion(11, QuestType::Day, false)};
                     return p;
                   },
                   [] { return M()->QuestRepeatCompleteRewardList && M()->QuestRepeatCompleteRewardList->size() == 1; },
                   QuestType::Day});
  cases.push_back({"3388 one completion reward",
                   [] {
                     auto p = std::make_unique<CG::GCNotifyUpdateQuestCompleteRewardAnsPacket>();
                     p->QuestCompleteRewardData = Completion(11, QuestType::Day, true);
                     return p;
                   },
                   [] { return M()->QuestRepeatCompleteRewardList->front().ReceiveReward; }, QuestType::Day});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy of the counts taken before the packet. Adding one for the expected kind and comparing
    // for equality rules out missing, doubled and stray callbacks alike.
    auto before = notified;
    auto packet = c.make();
    CommonPacketTable::Instance().Apply(*packet);
    EXPECT_TRUE(c.applied());
    if (c.kind) ++before[*c.kind];
    EXPECT_EQ(notified, before);
  }
  // Records of all four sorts have been received by now, and each sort has its own flag to say so.
  EXPECT_TRUE(M()->completeAchievementList && M()->completeMainQuestInfo && M()->completeQuestRepeatList &&
              M()->completeQuestRepeatCompleteRewardList);
  // A notify without its record is dropped, not a crash.
  CG::GCNotifyMainQuestAnsPacket empty;
  CommonPacketTable::Instance().Apply(empty);
  EXPECT_EQ(M()->MainQuestInfo->QuestTableId, 302);
}

TEST_F(QuestsTest, ANewMainQuestStartsItsDialogueAndReEvaluatesUnlocks) {
  using VantrelPuzzle::Data::ContentsType;
  using VantrelPuzzle::Lobby::ContentsUnlockManager;
  auto* dialogue = VantrelPuzzle::Story::DialogueManager::Instance();
  // Quest 301 has to be held before the locked contents are collected: it is not passed yet, so
  // both unlock rows start out locked.
  M()->UpdateMainQuestData(Main(1, 301, 3), false);
  ContentsUnlockManager::PrepareLockedContents();
  ASSERT_EQ(ContentsUnlockManager::LockedContents().size(), 2u);
  // Triggers may already exist from the steps above, so the checks compare against this count and
  // not against zero.
  const size_t triggers = dialogue->Triggers().size();
  CG::GCNotifyUpdateMainQuestPacket next;
  next.MainQuestData = Main(2, 302, 0);
  CommonPacketTable::Instance().Apply(next);
  ASSERT_EQ(dialogue->Triggers().size(), triggers + 1);
  EXPECT_EQ(dialogue->Triggers().back(), "시작_퀘스트_302");
  // Moving on to 302 passes 301 and opens content 0. Content 1 also needs stage 5, so it stays
  // locked.
  EXPECT_EQ(ContentsUnlockManager::LockedContents(), std::set<ContentsType>{static_cast<ContentsType>(1)});

  // The same quest again: no new dialogue, the unlocks still follow (stage 5's
  // record came in without a clear event of its own).
  PellowBase::StageData cleared;
  cleared.StageId = 5;
  cleared.StageClearCount = 1;
  // Pushed straight into the list, so nothing re-evaluates the unlocks until the next main quest
  // packet does.
  M()->StageDataList.push_back(cleared);
  CommonPacketTable::Instance().Apply(next);
  EXPECT_EQ(dialogue->Triggers().size(), triggers + 1);
  EXPECT_TRUE(ContentsUnlockManager::LockedContents().empty());
  // The locked set and the lobby command queue are static, so they are emptied here to keep this
  // test's leftovers out of the next one.
  ContentsUnlockManager::ResetForTests();
  Drovane::VantrelLobbyScene::LobbyCommands.clear();  // the unlock windows queued for the lobby
}

TEST_F(QuestsTest, TheMainQuestStepFiresItsEventsWhereItsCallsStood) {
  VantrelPuzzle::Story::DialogueManager::Instance();
  M()->UpdateMainQuestData(Main(1, 301, 3), false);
  using VantrelPuzzle::Lobby::ContentsUnlockManager;
  ContentsUnlockManager::PrepareLockedContents();
  const auto locked = [] { return std::to_string(ContentsUnlockManager::LockedContents().size()) + " locked"; };
  using VantrelPuzzle::Network::ServerDataContainer;
  using VantrelPuzzle::Quest::QuestCondition;
  const CallbackId id = CallbackId::Make();
  // The game's subscribers were installed first: the quest's dialogue has started by then.
  auto* dialogue = VantrelPuzzle::Story::DialogueManager::Instance();
  // This event fires while the old quest is still held, which is the last moment a subscriber can
  // read the outgoing record.
  ServerDataContainer::OnMainQuestUpdating.Add(id, [this](int32_t old) {
    Mark("updating from " + std::to_string(old) + ", holding " + std::to_string(M()->MainQuestInfo->QuestTableId));
  });
  // By this point the new quest is already stored, so the handler reads 302.
  QuestCondition::OnHaveCondition.Add(
      id, [&] { Mark("have condition, holding " + std::to_string(M()->MainQuestInfo->QuestTableId)); });
  // The locked count in the mark shows that the unlocks have not been re-checked when the notify
  // callbacks run: both contents are still locked.
  M()->OnNotifyQuestAction(
      id, [&] { Mark("notify main, " + locked()); }, QuestType::Main);
  // Subscribers run in the order they were added, so this one sees the effects of the game's own
  // handler, the started dialogue and the re-checked unlocks.
  ServerDataContainer::OnMainQuestChanged.Add(id, [&](ServerDataContainer& m, int32_t old, int32_t now) {
    EXPECT_EQ(&m, M());
    if (!dialogue->Triggers().empty() && dialogue->Triggers().back() == "시작_퀘스트_302") Mark("dialogue 302");
    // The game's own handler re-checked the unlocks after the dialogue: quest 301's row opened.
    Mark("then " + locked());
    Mark("changed " + std::to_string(old) + " to " + std::to_string(now));
  });
  Frame();
  // Read directly before the packet is applied. All marks must carry this number, so a step
  // postponed to a later frame would fail the comparison.
  const int frame = Engine::Time::frameCount();

  CG::GCNotifyUpdateMainQuestPacket next;
  next.MainQuestData = Main(2, 302, 0);
  CommonPacketTable::Instance().Apply(next);
  // These handlers capture locals of this test, so they have to come off before it returns.
  ServerDataContainer::OnMainQuestUpdating.Remove(id);
  QuestCondition::OnHaveCondition.Remove(id);
  M()->OffNotifyQuestAction(id, QuestType::Main);
  ServerDataContainer::OnMainQuestChanged.Remove(id);

  // One list fixes both order and state: the old quest is announced, the new one stored, the
  // callbacks run with 2 locked, then the dialogue starts and the unlocks drop to 1 before the
  // later subscriber marks the change.
  EXPECT_EQ(trace, InFrame(frame, {"updating from 301, holding 301", "have condition, holding 302",
                                   "notify main, 2 locked", "dialogue 302", "then 1 locked", "changed 301 to 302"}));
  ContentsUnlockManager::ResetForTests();
  Drovane::VantrelLobbyScene::LobbyCommands.clear();  // the unlock window queued for the lobby
}

namespace {

// Records the quest milestones the mirror reports.
class RecordingCohort : public VantrelPuzzle::Boot::ICohort {
 public:
  // Calls in the order they came in. Just CompleteQuest and SuccessLogin write here; the remaining
  // overrides are empty, so other milestones leave no entry.
  std::vector<std::string> calls;
  void Init() override {}
  void TestEvent(const std::string&, const std::string&) override {}
  void InitLogin() override {}
  void Purchase(const std::string&, float, int, const std::string&, const std::string&, const std::string&) override {}
  void CompleteQuest(int questId) override { calls.push_back("complete " + std::to_string(questId)); }
  void SuccessLogin() override { calls.push_back("login"); }
  void PopUpProduct(int) override {}
  void RewardedAd(const std::string&) override {}
  void ResultStoryStage(int, int) override {}
  void SendPreregistrationReward() override {}
};

}  // namespace

TEST_F(QuestsTest, MainQuestNotifiesReportTheirMilestones) {
  auto cohort = std::make_shared<RecordingCohort>();
  // Replaces the whole list, so the recorder is the only receiver during this test.
  VantrelPuzzle::Boot::CohortManager::Instance()->Cohorts() = {cohort};
  CG::GCNotifyMainQuestAnsPacket login;
  login.MainQuestData = Main(1, 301, 0);
  CommonPacketTable::Instance().Apply(login);
  CG::GCNotifyMainQuestAnsPacket empty;
  CommonPacketTable::Instance().Apply(empty);  // reported for every packet of the id
  CG::GCNotifyUpdateMainQuestPacket next;
  next.MainQuestData = Main(2, 302, 0);
  // Going from 301 to 302 reports the quest left behind as complete, not the one that starts.
  CommonPacketTable::Instance().Apply(next);
  EXPECT_EQ(cohort->calls, (std::vector<std::string>{"login", "login", "complete 301"}));
}

TEST_F(QuestsTest, AnOpenDayWeekWindowRebuildsOnACompletionRewardChange) {
  Drovane::GameSceneSetup::RegisterAll();
  auto* ui = Drovane::UIManager::Instance();
  M()->UpdateQuestCompleteReward(Completion(11, QuestType::Day, false));  // no window: nothing to rebuild
  ui->Show<VantrelPuzzle::Quest::UIDayWeekQuest>();
  // The window is looked up only after frames have been stepped until it exists, so the test does
  // not depend on how long showing it takes.
  ASSERT_TRUE(Pump([&] { return ui->GetUI<VantrelPuzzle::Quest::UIDayWeekQuest>() != nullptr; }));
  auto* window = ui->GetUI<VantrelPuzzle::Quest::UIDayWeekQuest>();
  // The day tab's only box is the bar's end box.
  auto opened = [&] { return window->rewardItemFinishObject->boxOpenObj->activeSelf(); };
  // Reward 11 is not taken yet, so its box is still drawn closed; the open state follows the
  // record's taken flag.
  EXPECT_FALSE(opened());
  M()->UpdateQuestCompleteReward(Completion(11, QuestType::Day, true));
  EXPECT_TRUE(opened());
  M()->UpdateQuestCompleteReward(Completion(12, QuestType::Week, true));  // not held: nothing
  EXPECT_TRUE(opened());
}

// ---- reward requests over the stand-in ----

class QuestRewardsTest : public QuestsTest {
 protected:
  void SetUp() override {
    QuestsTest::SetUp();
    StartServer();
    ASSERT_TRUE(LoginThroughStandIn());
    auto account =
        server->Store().FindByKey(static_cast<int32_t>(PellowBase::LoginPlatformType::Guest), "mirror-test-key");
    ASSERT_TRUE(account);
    user = account->UserId;
    // Main quest rewards are keyed by quest id. Each row pays a different item, so a test can tell
    // from the item alone which reward arrived.
    server->Store().Put(Stored::kMainQuestRewards, user, 301, {.itemIds = {1001}, .itemAmounts = {5}});
    server->Store().Put(Stored::kMainQuestRewards, user, 302, {.itemIds = {1002}, .itemAmounts = {7}});
    server->Store().Put(Stored::kMainQuestRewards, user, 101, {.itemIds = {1003}, .itemAmounts = {1}});
    // The sample's first day box (two day quests received) with a reward of its own.
    server->Store().Put(Stored::kBoxRewards, user, 1, {.itemIds = {1006}, .itemAmounts = {9}});
    server->Store().Put(Stored::kQuestBoxes, user, 1, {.type = 2});
    // These two received day quests are what entitles the account to box 1; without them the claim
    // of that box would not be met.
    server->Store().Put(Stored::kQuests, user, 203, {.type = 2, .value = 3, .taken = 1});
    server->Store().Put(Stored::kQuests, user, 204, {.type = 2, .value = 3, .taken = 1});
    // The first main quest, done and ready to collect: its objective is one
    // mount held, which the stand-in judges from the account's mounts.
    server->Store().Put(Stored::kMainQuest, user, 0, {.main = 1, .quest = 101, .value = 1});
    server->Store().Put(Stored::kMounts, user, 1, {.amount = 1, .grade = 1});
  }
  void FailNext(PellowShare::Packet::CGPacketId request, PellowBase::ContentsErrorCode code) {
    server->Store().Put(Stored::kScriptedErrors, user, static_cast<int64_t>(request),
                        {.code = static_cast<int64_t>(code)});
  }
  // Records what reached one request's callbacks.
  struct Outcome {
    std::vector<PellowBase::SimpleRewardItem> rewards;
    std::optional<PellowBase::ContentsErrorCode> error;
    // Counts both callbacks together, so a value of 1 means that exactly one of the two ran, once.
    int calls = 0;
  };
  using RewardFn = Mirror::QuestRewardCallback;
  using ErrorFn = Mirror::QuestErrorCallback;
  // The callback keeps a reference to the outcome, so the outcome must live until the answer has
  // arrived; the tests ensure this by pumping on its call count.
  static RewardFn OnReward(Outcome& o) {
    return [&o](const std::vector<PellowBase::SimpleRewardItem>& r) {
      o.rewards = r;
      ++o.calls;
    };
  }
  static ErrorFn OnError(Outcome& o) {
    return [&o](PellowBase::ContentsErrorCode code) {
      o.error = code;
      ++o.calls;
    };
  }
  int64_t user = 0;
};

TEST_F(QuestRewardsTest, TwoMainRewardSendsEachGetTheirOwnAnswer) {
  Outcome first, second;
  // The second claim of the same quest is refused: the first moved it on.
  M()->MainQuestRewardPacketSend(1, 101, OnReward(first), OnError(first));
  // Sent before the first answer is awaited, so two requests of the same kind are open at once and
  // each answer has to find its own callbacks.
  M()->MainQuestRewardPacketSend(1, 101, OnReward(second), OnError(second));
  ASSERT_TRUE(Pump([&] { return first.calls + second.calls == 2; }));
  ASSERT_EQ(first.rewards.size(), 1u);
  EXPECT_EQ(first.rewards[0].ItemTableId, 1003);
  EXPECT_FALSE(first.error);
  EXPECT_TRUE(second.rewards.empty());
  EXPECT_EQ(second.error, PellowBase::ContentsErrorCode::FAIL_CHECK_QUEST_DATA);
  // The wait above would also end if one outcome had been called twice, so the calls are checked
  // one by one.
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
}

TEST_F(QuestRewardsTest, AnErrorReachesOnlyTheRequestItAnswers) {
  FailNext(PellowShare::Packet::CGPacketId::CG_ReceiveMainQuestRewardReqPacketId,
           PellowBase::ContentsErrorCode::NETWORK_STATE_UNSTABLE);
  Outcome main, completion;
  M()->MainQuestRewardPacketSend(1, 101, OnReward(main), OnError(main));
  // A request of another kind, open at the same time. It must come through with the reward of box
  // 1, untouched by the error meant for the main quest.
  M()->QuestCompleteReceiveRewardPacketSend(1, OnReward(completion), OnError(completion));
  ASSERT_TRUE(Pump([&] { return main.calls + completion.calls == 2; }));
  EXPECT_EQ(main.error, PellowBase::ContentsErrorCode::NETWORK_STATE_UNSTABLE);
  EXPECT_TRUE(main.rewards.empty());
  EXPECT_FALSE(completion.error);
  ASSERT_EQ(completion.rewards.size(), 1u);
  EXPECT_EQ(completion.rewards[0].ItemTableId, 1006);

  // The error was one-shot: the next main reward succeeds.
  Outcome again;
  // The refused claim did not move the quest on, so the very same claim can still be paid.
  M()->MainQuestRewardPacketSend(1, 101, OnReward(again), OnError(again));
  ASSERT_TRUE(Pump([&] { return again.calls == 1; }));
  EXPECT_FALSE(again.error);
  EXPECT_EQ(again.rewards.size(), 1u);
}

TEST_F(QuestRewardsTest, SingleAndReceiveAllRewardsRoundTrip) {
  // The sample's day quests 201 and 202 (3 to reach) and week quest 301 (10), each paying 1001 x100.
  server->Store().Put(Stored::kQuests, user, 201, {.type = 2, .value = 3});
  // A value of 4 lies above the 3 to reach, so this also covers a quest that went past its goal.
  server->Store().Put(Stored::kQuests, user, 202, {.type = 2, .value = 4});
  server->Store().Put(Stored::kQuests, user, 301, {.type = 3, .value = 10});
  Outcome single, all;
  M()->QuestRewardPacketSend(QuestType::Day, 201, OnReward(single), OnError(single));
  // Quest ids are grouped by type, and one request may mix week and day quests.
  M()->QuestReceiveManyRewardPacketSend({{QuestType::Week, {301}}, {QuestType::Day, {202}}}, OnReward(all),
                                        OnError(all));
  ASSERT_TRUE(Pump([&] { return single.calls == 1 && all.calls == 1; }));
  ASSERT_EQ(single.rewards.size(), 1u);
  EXPECT_EQ(single.rewards[0].ItemTableId, 1001);
  EXPECT_FALSE(all.error);
  ASSERT_EQ(all.rewards.size(), 1u) << "summed per item";
  // Quests 301 and 202 pay 100 each of item 1001, which arrives as a single entry of 100 + 100 =
  // 200.
  EXPECT_EQ(all.rewards[0].ItemAmount, 200);
  // Receive-all travels under a different request id, so the single claim alone is counted here.
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacketId::CG_ReceiveRewardReqPacketId)), 1u);
}

TEST_F(QuestRewardsTest, TheResetSendsOnceAndTheListsComeBackAsNotifies) {
  server->Store().Put(Stored::kQuests, user, 101, {.type = 2, .value = 4});
  server->Store().Put(Stored::kQuestBoxes, user, 11, {.type = 2});
  M()->DayWeekQuestResetPacketSend();
  // The reset takes no callback. Its result shows only in the two lists, which arrive as separate
  // packets, so the wait needs both.
  ASSERT_TRUE(Pump([&] { return M()->QuestRepeatList && M()->QuestRepeatCompleteRewardList; }));
  // The value 4 identifies quest 101, as SetUp stored the other two day quests with 3.
  EXPECT_EQ(M()->QuestRepeatList->front().Value, 4);
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(PellowShare::Packet::CGPacketId::CG_QuestResetListReqPacketId)), 1u);
}

TEST(QuestRewardsWithoutSession, TheErrorCallbackHearsTheRequestIsOver) {
  // This test has no fixture, so it quiets the log and resets the world itself, and neither a
  // network controller nor a session is created.
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  std::optional<PellowBase::ContentsErrorCode> error;
  bool rewarded = false;
  VantrelPuzzle::Network::ServerDataContainer::Instance()->MainQuestRewardPacketSend(
      1, 301, [&](const std::vector<PellowBase::SimpleRewardItem>&) { rewarded = true; },
      [&](PellowBase::ContentsErrorCode code) { error = code; });
  EXPECT_FALSE(rewarded);
  // No frame is stepped between the send and this check, so the error callback has to run before
  // the send returns. A caller waiting for an answer is thus released even without a connection.
  EXPECT_EQ(error, PellowBase::ContentsErrorCode::NETWORK_STATE_UNSTABLE);
  Engine::World::Reset();
}
