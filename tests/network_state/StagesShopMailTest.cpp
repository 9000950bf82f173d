/*
 * Applies hand-made packets and direct calls to the shared data mirror, then checks what it stores
 * and which badge counts result. The first fixture fills the attendance and total war tables
 * before creating the mirror, and its tests read back through M() and AlarmCount. Steps within a
 * test build on the state left by earlier ones, so their order matters. The second fixture adds
 * scenes, UI and a log listener to check when a newly announced offer opens the pop-up store
 * window and when it is only stored.
 */
#include "MirrorFixture.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/VantrelLobbyUI.h"
#include "root/GameSceneSetup.h"
#include "root/scene/VantrelLobbyScene.h"
#include "shop/PopupStoreUI.h"

using nlohmann::json;
using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::CommonPacketTable;
namespace CG = PellowShare::Packet::CGPacket;

namespace {

PellowBase::EventAttendanceData Attendance(int group, int day, bool complete) {
  PellowBase::EventAttendanceData d;
  d.AttendanceGroupId = group;
  d.AttendanceDay = day;
  d.RewardComplete = complete;
  return d;
}

PellowBase::MailData Mail(int64_t id, bool read = false) {
  PellowBase::MailData m;
  m.MailId = id;
  m.MailRead = read;
  return m;
}

PellowBase::ShopPopUpStoreProceesionData Offer(int id, Engine::DateTime start, Engine::DateTime end,
                                               uint8_t complete = 0) {
  PellowBase::ShopPopUpStoreProceesionData d;
  d.PopUpStoreId = id;
  d.StartDate = start;
  d.EndDate = end;
  d.Complete = complete;
  return d;
}

// Keeps the stored order, so a comparison checks the sorting as well as which offers are present.
std::vector<int32_t> OfferIds() {
  std::vector<int32_t> ids;
  for (auto& p : MirrorTest::M()->PopupStoreList) ids.push_back(p.PopUpStoreId);
  return ids;
}

}  // namespace

class StagesShopMailTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    auto reward = [](int id, int group, int day) {
      return json{{"Id", id}, {"AttendanceGroupId", group}, {"AttendanceDay", day}};
    };
    // The negative cases rely on gaps in these rows. Attendance group 3 has a reward but no
    // schedule row, and group 9 has neither. Total war season 2 names score group 6, which has no
    // rows. Season 1 is played from 1 to 20 March and rewarded from 21 to 28 March.
    root = MakeRoot(
        {{"EventAttendanceScheduleTable",
          Rows("datas", json::array({{{"Id", 1}, {"AttendanceGroupId", 1}}, {{"Id", 2}, {"AttendanceGroupId", 2}}}))},
         {"EventAttendanceTable", Rows("datas", json::array({reward(1, 1, 1), reward(2, 1, 2), reward(3, 2, 1),
                                                             reward(4, 2, 2), reward(5, 3, 1)}))},
         {"TotalWarSeasonTable", Rows("datas", json::array({{{"Id", 1},
                                                             {"SeasonId", 1},
                                                             {"StartTime", "2026-03-01 00:00:00"},
                                                             {"EndTime", "2026-03-20 00:00:00"},
                                                             {"StartRewardTime", "2026-03-21 00:00:00"},
                                                             {"EndRewardTime", "2026-03-28 00:00:00"},
                                                             {"ScoreRewardGroupId", 5}},
                                                            {{"Id", 2},
                                                             {"SeasonId", 2},
                                                             {"StartTime", "2026-04-01 00:00:00"},
                                                             {"EndTime", "2026-04-20 00:00:00"},
                                                             {"StartRewardTime", "2026-04-21 00:00:00"},
                                                             {"EndRewardTime", "2026-04-28 00:00:00"},
                                                             {"ScoreRewardGroupId", 6}}}))},
         {"TotalWarScoreRewardTable",
          Rows("datas", json::array({{{"Id", 1}, {"ScoreRewardGroupId", 5}, {"Score", 1000}},
                                     {{"Id", 2}, {"ScoreRewardGroupId", 5}, {"Score", 3000}},
                                     {{"Id", 3}, {"ScoreRewardGroupId", 5}, {"Score", 5000}},
                                     {{"Id", 4}, {"ScoreRewardGroupId", 5}, {"Score", 7000}}}))}});
    M();  // the mirror binds its common packet rows when it is made
  }
  VantrelPuzzle::Data::DataTable* root = nullptr;
};

TEST_F(StagesShopMailTest, AttendanceBadgeShowsTheFirstRewardThatCanBeTaken) {
  // The badge needs a schedule row for the group, an untaken reward and a reward row matching both
  // group and day. Group 2 has rewards for days 1 and 2, so day 1 gives 1 while days 0 and 3 find
  // no row and give 0.
  struct Case {
    const char* name;
    std::vector<PellowBase::EventAttendanceData> events;
    int32_t badge;
  } cases[] = {
      {"second event open", {Attendance(1, 1, true), Attendance(2, 1, false)}, 1},
      {"day 0 on the second", {Attendance(1, 1, true), Attendance(2, 0, false)}, 0},
      {"day beyond the rewards", {Attendance(2, 3, false)}, 0},
      {"group without a schedule row", {Attendance(3, 1, false)}, 0},
      {"group without rewards", {Attendance(9, 1, false)}, 0},
      {"none", {}, 0},
  };
  // The cases share one mirror and each packet replaces the whole list, so the last case brings
  // the stored count back to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CG::GCEventAttendanceInfoAnsPacket p;
    p.AttendanceDatas = c.events;
    CommonPacketTable::Instance().Apply(p);
    EXPECT_EQ(AlarmCount(Alarm::출석_보상_획득_가능), c.badge);
    EXPECT_EQ(M()->GetEventAttendanceCount(), static_cast<int32_t>(c.events.size()));
  }
  M()->SetEventAttendanceDatas({Attendance(1, 1, false), Attendance(2, 1, false)});
  // Overwrites the entry of the same group and refreshes the badge at once. Group 1 is now taken,
  // but group 2 day 1 is still open, so 1 remains.
  M()->UpdateEventAttendanceData(Attendance(1, 1, true));
  EXPECT_EQ(AlarmCount(Alarm::출석_보상_획득_가능), 1);
  M()->UpdateEventAttendanceData(Attendance(2, 2, true));
  EXPECT_EQ(AlarmCount(Alarm::출석_보상_획득_가능), 0);
  EXPECT_EQ(M()->GetEventAttendanceAll()->at(1).AttendanceDay, 2);
}

TEST_F(StagesShopMailTest, MailPagesReadsAndDeletes) {
  int loaded = 0, newMail = 0;
  M()->OnMailLoaded.Add(CallbackId::Make(), [&] { ++loaded; });
  M()->OnNewMail.Add(CallbackId::Make(), [&] { ++newMail; });
  CG::GCLoadMailAnsPacket page;
  page.MailList = {Mail(1), Mail(2, true), Mail(3)};
  page.TotalMailCount = 3;
  CommonPacketTable::Instance().Apply(page);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(M()->MaxServerMailCount(), 3);
  EXPECT_EQ(AlarmCount(Alarm::우편함_미독_편지_존재), 2);

  // Marks the mail without recounting the badge. The list form below does both: mail 2 arrived
  // read, so once 1 and 3 are read the count is 0.
  M()->ChageReadMail(1);
  EXPECT_EQ(AlarmCount(Alarm::우편함_미독_편지_존재), 2);  // until the next check
  M()->ChageReadMailList({1, 3});
  EXPECT_EQ(AlarmCount(Alarm::우편함_미독_편지_존재), 0);

  CG::GCDeleteMailNotifyPacket del;
  // Mail 2 is loaded and 42 is not. The total falls only by mails really removed, 3 - 1 = 2;
  // subtracting the length of this id list would give 1.
  del.MailIdList = {2, 42};
  CommonPacketTable::Instance().Apply(del);
  EXPECT_EQ(M()->GetMailListNowCount(), 2);
  EXPECT_EQ(M()->MaxServerMailCount(), 2);  // the id not loaded counts nothing

  CG::GCSendMailNotifyPacket ring;
  CommonPacketTable::Instance().Apply(ring);
  EXPECT_EQ(newMail, 1);

  // Pages of 20 over 25 mails.
  M()->MailList.reset();
  std::vector<PellowBase::MailData> many;
  for (int i = 1; i <= 25; ++i) many.push_back(Mail(i));
  M()->SetMailList(many);
  // Page numbers start at 1. Page 2 skips 20 mails and is cut at the end of the list, leaving 25 -
  // 20 = 5 mails, ids 21 to 25.
  auto second = M()->GetPageNumMailList(2, 20);
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second.front().MailId, 21);
  EXPECT_EQ(second.back().MailId, 25);
  EXPECT_TRUE(M()->GetPageNumMailList(0, 20).empty());
  EXPECT_TRUE(M()->GetPageNumMailList(1, 0).empty());
  M()->UpdateMailList({1, 2}, true);
  EXPECT_EQ(M()->GetMailListNowCount(), 23);
}

TEST_F(StagesShopMailTest, PopupOffersSortNewestFirstAndCountOnlyWhileOpen) {
  // Read once so that the offers are placed around one instant. Offer 1 has ended, 2 is open but
  // complete, and 3 is open and incomplete, so 3 alone makes HasPopupStoreItem true.
  const DateTime now = VantrelPuzzle::GameTime::UtcNow();
  CG::GCShopMainPopUpStoreProcessionNotifyPacket all;
  all.PopUpStorDatas = {Offer(1, now - TimeSpan::FromDays(3), now - TimeSpan::FromSeconds(1)),
                        Offer(2, now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(1), 1),
                        Offer(3, now - TimeSpan::FromDays(2), now + TimeSpan::FromDays(1))};
  CommonPacketTable::Instance().Apply(all);
  EXPECT_EQ(OfferIds(), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_TRUE(M()->HasPopupStoreItem());
  // Removes offer 3 from the list rather than just flagging it, as the ids checked below show.
  M()->CompletePopupStore(3);
  EXPECT_FALSE(M()->HasPopupStoreItem());  // 1 ended a second ago, 2 is complete
  M()->CompletePopupStore(77);
  EXPECT_EQ(OfferIds(), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(M()->GetPopupStoreData(77), nullptr);

  // Outside the lobby a new offer is only stored.
  CG::GCShopMainPopUpStoreNewInfoNotifyPacket fresh;
  fresh.NewPopUpStorDatas = {Offer(4, now, now + TimeSpan::FromDays(1))};
  CommonPacketTable::Instance().Apply(fresh);
  EXPECT_EQ(OfferIds(), (std::vector<int32_t>{4, 2, 1}));
  // IsAssigned is tested first so that Instance is not asked for when no UI manager has been set
  // up.
  EXPECT_FALSE(Drovane::UIManager::IsAssigned() &&
               Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Shop::PopupStoreUI>() != nullptr);
  EXPECT_FALSE(M()->GetPopupStoreData(4)->isPopuped);
}

TEST_F(StagesShopMailTest, TotalWarRecordAndBadges) {
  CG::GCEnterTotalWarAnsPacket enter;
  enter.TotalWarInfoData.emplace();
  enter.TotalWarInfoData->SeasonId = 1;
  enter.TotalWarInfoData->Difficult = PellowBase::TotalWarDifficult::Hard;
  // Score rewards count when they lie above the last one received and within the points. With 2000
  // and 5000, the rows at 3000 and 5000 count; 1000 is already taken and 7000 is not reached.
  enter.TotalWarInfoData->LastReceivedScoreReward = 2000;
  // Nonzero here, so the zeros read back show that the mirror drops hero and combat power when it
  // stores the record.
  enter.TotalWarInfoData->HeroId = 3;
  enter.TotalWarInfoData->TotalCombatPower = 999;
  enter.TotalWarInfoData->WinInfoMap = {{PellowBase::TotalWarDifficult::Hard, 4}};
  enter.MyRankData.emplace();
  enter.MyRankData->Point = 5000;
  enter.MyRankData->Rank = 12;
  enter.RemainTotlaWarTicket = 3;
  CommonPacketTable::Instance().Apply(enter);
  ASSERT_TRUE(M()->TotalWarInfo);
  EXPECT_EQ(M()->TotalWarInfo->HeroId, 0);
  EXPECT_EQ(M()->TotalWarInfo->TotalCombatPower, 0);
  // The local selection starts from the record's difficulty, so the selected win count comes from
  // the map's Hard entry. A difficulty without an entry counts 0.
  EXPECT_EQ(M()->TotalWarDifficultForLocalSelect, PellowBase::TotalWarDifficult::Hard);
  EXPECT_EQ(M()->TotalWarWinCountBySelectedDifficult(), 4);
  EXPECT_EQ(M()->TotalWarWinCountByDifficult(PellowBase::TotalWarDifficult::Normal), 0);
  EXPECT_EQ(M()->GetNonRechargeTicketCount(PellowBase::NonRechargeTicketType::TotalWar), 3);

  struct Case {
    const char* name;
    DateTime now;
    int32_t total, ranking, score;
    // A count of 0 cannot tell an untouched badge from one written as 0, so the writes are checked
    // too.
    bool rankingWritten;
  } cases[] = {
      {"challenge time: the rank does not count", Utc(2026, 3, 14), 2, 0, 2, false},
      {"reward time: the rank counts", Utc(2026, 3, 22), 3, 1, 2, true},
  };
  // The total is ranking plus score: 0 + 2 = 2 on 14 March, during play, and 1 + 2 = 3 on 22
  // March, in reward time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock.Set(c.now);
    alarms->ClearWrites();
    M()->CheckTotalWarRewardDotAlarm();
    EXPECT_EQ(AlarmCount(Alarm::총력전_보상_획득_가능), c.total);
    EXPECT_EQ(AlarmCount(Alarm::총력전_점수_보상_획득_가능), c.score);
    EXPECT_EQ(AlarmCount(Alarm::총력전_랭킹_보상_획득_가능), c.ranking);
    EXPECT_EQ(!AlarmWrites({Alarm::총력전_랭킹_보상_획득_가능}).empty(), c.rankingWritten);
    EXPECT_EQ(AlarmCount(Alarm::메뉴_전투_확인), 1);
  }

  // A season whose score group has no rows counts no score rewards.
  clock.Set(Utc(2026, 4, 10));
  // 10 April lies in season 2, whose score group 6 matches no row, although the stored points are
  // still 5000.
  M()->CheckTotalWarRewardDotAlarm();
  EXPECT_EQ(AlarmCount(Alarm::총력전_점수_보상_획득_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::총력전_보상_획득_가능), 0);

  // No season now: all three go.
  clock.Set(Utc(2026, 3, 22));
  // Raises the badges again first. Score and total are 0 at this point, so without this call the
  // zeros below would not show any clearing.
  M()->CheckTotalWarRewardDotAlarm();
  clock.Set(Utc(2027, 1, 1));
  M()->CheckTotalWarRewardDotAlarm();
  EXPECT_EQ(AlarmCount(Alarm::총력전_보상_획득_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::총력전_랭킹_보상_획득_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::총력전_점수_보상_획득_가능), 0);

  // The reward notify without a record clears the selection.
  CG::GCSendTotalWarRewardInfoNotifyPacket info;
  // The optional record is left unset, which empties the stored record and rank data and takes the
  // selection from Hard to None.
  CommonPacketTable::Instance().Apply(info);
  EXPECT_FALSE(M()->TotalWarInfo);
  EXPECT_EQ(M()->TotalWarDifficultForLocalSelect, PellowBase::TotalWarDifficult::None);
  EXPECT_FALSE(M()->TotalWarMyRankData);
}

// ---- the pop-up offer in the lobby ----

class PopupOfferTest : public StagesShopMailTest {
 protected:
  void SetUp() override {
    StagesShopMailTest::SetUp();
    Drovane::GameSceneSetup::RegisterAll();
    // The listener captures this fixture, so TearDown has to remove it by its token before the
    // fixture is destroyed.
    token = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view m, std::string_view) { logs.emplace_back(m); });
  }
  void TearDown() override {
    Engine::Log::RemoveListener(token);
    if (HasFailure())
      for (auto& l : logs) std::fprintf(stderr, "  log: %s\n", l.c_str());
    StagesShopMailTest::TearDown();
  }
  // The offer the open pop-up store shows; 0 without the window.
  static int32_t ShownOffer() {
    auto* window = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Shop::PopupStoreUI>();
    // A window without a selected tab also gives 0, so this can be polled while the window is
    // still opening.
    VantrelPuzzle::Shop::PopupStoreTabItem* tab = window ? window->selectedTab() : nullptr;
    return tab ? tab->ClientData().PopUpStoreId : 0;
  }

  std::vector<std::string> logs;
  int token = 0;
};

// Three situations follow in turn: an idle lobby, a window already open and a lobby command in
// progress. Only the first opens the window.
TEST_F(PopupOfferTest, AnOfferAnnouncedWhileTheLobbyIsIdleOpensTheWindow) {
  auto* loader = Drovane::BaseSceneManager::Instance();
  auto* lobby = Engine::GameObject::Create("Lobby")->AddComponent<Drovane::VantrelLobbyScene>();
  loader->CurrentScene = lobby;
  auto* ui = Drovane::UIManager::Instance();
  ui->Show<VantrelPuzzle::Lobby::VantrelLobbyUI>();
  ASSERT_TRUE(Pump([&] { return ui->GetUI<VantrelPuzzle::Lobby::VantrelLobbyUI>() != nullptr; }));
  // The lobby's offer button follows the stored offers each time it is refreshed.
  Engine::GameObject* button = ui->GetUI<VantrelPuzzle::Lobby::VantrelLobbyUI>()->popupStoreButton.Get();
  ASSERT_NE(button, nullptr);
  // Switched off by hand, so finding it active later proves that a refresh took place.
  button->SetActive(false);

  const DateTime now = VantrelPuzzle::GameTime::UtcNow();
  CG::GCShopMainPopUpStoreNewInfoNotifyPacket fresh;
  fresh.NewPopUpStorDatas = {Offer(8, now, now + TimeSpan::FromDays(1)), Offer(9, now, now + TimeSpan::FromDays(1))};
  CommonPacketTable::Instance().Apply(fresh);
  ASSERT_TRUE(Pump([] { return ShownOffer() == 8; }));
  EXPECT_TRUE(M()->GetPopupStoreData(8)->isPopuped);
  EXPECT_TRUE(button->activeSelf());
  button->SetActive(false);

  // With the window open, the next offer is only stored (and the button refreshed).
  CG::GCShopMainPopUpStoreNewInfoNotifyPacket next;
  next.NewPopUpStorDatas = {Offer(10, now, now + TimeSpan::FromDays(1))};
  CommonPacketTable::Instance().Apply(next);
  // No event reports that a window stayed as it was, so a few frames are run to let a wrong switch
  // show itself.
  Frame(3);
  EXPECT_EQ(ShownOffer(), 8);
  EXPECT_TRUE(button->activeSelf());

  // While a lobby command runs, it waits too.
  ui->CloseUI<VantrelPuzzle::Shop::PopupStoreUI>();
  // The flag is static, so it is put back right after the frames; left true, it would carry over
  // into later tests.
  Drovane::VantrelLobbyScene::NowProcessingLobbyCommand = true;
  CommonPacketTable::Instance().Apply(next);
  Frame(3);
  Drovane::VantrelLobbyScene::NowProcessingLobbyCommand = false;
  EXPECT_EQ(ui->GetUI<VantrelPuzzle::Shop::PopupStoreUI>(), nullptr);
}
