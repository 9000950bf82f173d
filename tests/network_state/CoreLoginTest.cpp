/*
 * Feeds login answers to the mirror's ApplyLoginPacket and checks what is written, in which order,
 * and whether a failure ends one step or the whole login. LoginTest starts from a complete answer,
 * changes a few fields per test, and supplies small tables for allowance limits, level costs and
 * stage map ids. Results are read back from the mirror, the alarm writes, PlayerPrefs, the
 * recorded platform calls and the log. An answer lacking one of its required parts is refused
 * before anything is stored. The last fixture sends such an answer through the server and the
 * controller instead.
 */
#include <memory>
#include <stdexcept>

#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "boot/AdManager.h"
#include "boot/AdPlatformManager.h"
#include "boot/CohortManager.h"
#include "engine/settings/PlayerPrefs.h"
#include "network/PacketDump.h"
#include "network/state/LastLoginInfo.h"
#include "platform/PlatformCalls.h"
#include "platform/StandInServices.h"
#include "story/DialogueManager.h"

using namespace VantrelPuzzle::Network;
namespace CG = PellowShare::Packet::CGPacket;
using nlohmann::json;
using PellowBase::LoginPlatformType;
using VantrelPuzzle::Lobby::DotALARM_TYPE;

namespace {

// In the recorded alarm writes this badge appears as type 25 and the level badge as 46.
constexpr auto kLinkAlarm = DotALARM_TYPE::옵션_계정_연동_보상_획득_가능;
constexpr auto kLevelAlarm = DotALARM_TYPE::유저_레벨업_가능;

// Only InitLogin leaves an entry, in a vector borrowed from the test; the other overrides do
// nothing, so the expected record is that single call.
class RecordingCohort : public VantrelPuzzle::Boot::ICohort {
 public:
  explicit RecordingCohort(std::vector<std::string>& calls) : _calls(calls) {}
  void Init() override {}
  void TestEvent(const std::string&, const std::string&) override {}
  void InitLogin() override { _calls.push_back("InitLogin"); }
  void Purchase(const std::string&, float, int, const std::string&, const std::string&, const std::string&) override {}
  void CompleteQuest(int) override {}
  void SuccessLogin() override {}
  void PopUpProduct(int) override {}
  void RewardedAd(const std::string&) override {}
  void ResultStoryStage(int, int) override {}
  void SendPreregistrationReward() override {}

 private:
  std::vector<std::string>& _calls;
};

class LoginTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    // The advert platform the login starts, over the platform stand-ins.
    platform = std::make_unique<VantrelPuzzle::Platform::PlatformStandIns>(VantrelPuzzle::Platform::StandInConfig{},
                                                                           "/tmp/vantrel-login-unused");
    VantrelPuzzle::Platform::PlatformStandIns::SetCurrent(platform.get());
    // Recorded calls are shared between tests; clearing them lets AdvertsStarted count this test's
    // starts alone.
    VantrelPuzzle::Platform::PlatformCalls::Clear();
    VantrelPuzzle::Boot::AdPlatformManager::CreateInstance();
    // The five allowance limits run from 3 to 7 without a repeat, so reading the wrong key gives a
    // wrong MaxCount. The level table has rows for levels 1, 5 and 10 only, and the stage map Ids
    // 0 and 4 decide which saved flags a login may clear.
    root = MakeRoot({
        {"SearchConfigTable", SearchConfigFile({{"RechargeDiamondSearchTicketCountPerDay", 3},
                                                {"RechargeAdSearchTicketCountPerDay", 4},
                                                {"RetrySearchAdCountPerDay", 5}})},
        {"CommonConfigTable",
         CommonConfigFile({{"RechargeDiamondStageTicketCountPerDay", 6}, {"RechargeAdStageTicketCountPerDay", 7}})},
        {"HeroLevelTable", Rows("datas", json::array({{{"Id", 1}, {"Level", 1}, {"NeedExp", 100}},
                                                      {{"Id", 2}, {"Level", 5}, {"NeedExp", 100}},
                                                      {{"Id", 3}, {"Level", 10}}}))},
        {"StageMapTable", Rows("datas", json::array({{{"Id", 0}}, {{"Id", 4}}}))},
    });
  }

  // Returns a fresh, complete answer by value, so a test can change or remove parts without
  // touching another test's data. It describes an existing guest account whose level-up badge is
  // due.
  static CG::GCLoginAnsPacket Answer() {
    CG::GCLoginAnsPacket a;
    a.IsCreate = false;
    // The login makes this the current time, so the reset times below are judged against it: 15
    // March is still ahead, 1 March is over.
    a.StandardTime = Utc(2026, 3, 14, 12, 0, 0);
    a.UtcGapHour = 9;
    a.UserId = 77;
    a.ServerIp = "10.0.0.7";
    // This number and the Key below are the two texts that the log test searches for.
    a.ReconnectOtp = 123456789;
    a.PublicId = "PUB-77";
    // Compared with the key of the stored last login to decide whether the saved stage map flags
    // belong to this account.
    a.Key = "account-key";
    a.LoginPlatformTypeSet = {LoginPlatformType::Guest};
    PellowBase::PcData pc;
    pc.Name = "Rider";
    pc.HeroLevel = 5;
    // Equal to the NeedExp of 100 in the level 5 row, which is enough for the level-up badge.
    pc.HeroExp = 100;
    pc.LastLoginUtcTime = Utc(2026, 3, 13);
    pc.LastLogoutUtcTime = Utc(2026, 3, 13, 1);
    pc.SearchTicketDiamondChargeCount = 1;
    pc.SearchTicketDiamondChargeResetTime = Utc(2026, 3, 15);
    pc.SearchTicketAdChargeCount = 2;
    pc.SearchTicketAdChargeResetTime = Utc(2026, 3, 15);
    pc.RetrySearchAdCount = 3;
    pc.RetrySearchAdResetTime = Utc(2026, 3, 15);
    pc.StageTicketDiamondChargeCount = 4;
    pc.StageTicketDiamondChargeResetTime = Utc(2026, 3, 15);
    pc.StageTicketAdChargeCount = 5;
    pc.StageTicketAdChargeResetTime = Utc(2026, 3, 1);  // already passed: full allowance
    PellowBase::BasicInfo basic;
    basic.CreationTime = Utc(2025, 1, 2);
    PellowBase::UserCommonData user;
    user.PcData = pc;
    user.BasicInfo = basic;
    a.UserData = user;
    return a;
  }
  static PellowBase::SearchData Search(int map, int level) {
    PellowBase::SearchData s;
    s.SearchMapId = map;
    s.SearchLevel = level;
    return s;
  }

  void TearDown() override {
    MirrorTest::TearDown();
    VantrelPuzzle::Platform::PlatformStandIns::SetCurrent(nullptr);
  }
  static size_t AdvertsStarted() { return VantrelPuzzle::Platform::PlatformCalls::Count("Adverts.Initialize"); }

  VantrelPuzzle::Data::DataTable* root = nullptr;
  std::unique_ptr<VantrelPuzzle::Platform::PlatformStandIns> platform;
};

TEST_F(LoginTest, AMalformedAnswerChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(CG::GCLoginAnsPacket&)> spoil;
    const char* logged;
  };
  // Each row removes one required part and names the error text that belongs to it, so the log
  // shows which check refused the answer.
  const Case cases[] = {
      {"no UserData", [](CG::GCLoginAnsPacket& a) { a.UserData.reset(); }, "without UserData"},
      {"no PcData", [](CG::GCLoginAnsPacket& a) { a.UserData->PcData.reset(); }, "without PcData"},
      {"no BasicInfo", [](CG::GCLoginAnsPacket& a) { a.UserData->BasicInfo.reset(); }, "without BasicInfo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = Answer();
    // The good answer has false here, the same as the mirror's initial value. With true, a partly
    // applied answer would show in IsCreate or in the prologue flag.
    answer.IsCreate = true;
    c.spoil(answer);
    EXPECT_FALSE(M()->ApplyLoginPacket(answer));
    EXPECT_TRUE(LoggedError(c.logged));
    EXPECT_EQ(M()->UserId, 0);
    EXPECT_FALSE(M()->IsCreate);
    EXPECT_EQ(M()->StandardTime, DateTime());
    // Null means that no allowance was stored, as opposed to one stored with a count of zero.
    EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Diamond), nullptr);
    EXPECT_FALSE(M()->LoginPlatformTypeSet.has_value());
    EXPECT_TRUE(alarms->Writes().empty());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PlayPrologueBattle"));
    // GameTime still follows the test clock, so the answer's StandardTime was not applied either.
    // The cases can share one mirror because each has to leave it untouched.
    EXPECT_EQ(VantrelPuzzle::GameTime::UtcNow(), clock.Now());
  }
}

TEST_F(LoginTest, AGoodAnswerFillsTheMirrorInStepOrder) {
  std::vector<std::string> cohortCalls;
  auto* cohorts = VantrelPuzzle::Boot::CohortManager::Instance();
  ASSERT_NE(cohorts, nullptr);
  // The cohorts already there are dropped so that only the recorder hears this login.
  cohorts->Cohorts().clear();
  cohorts->Cohorts().push_back(std::make_unique<RecordingCohort>(cohortCalls));
  M()->SearchProgress.emplace().SearchMapId = 3;  // kept: this answer carries none
  auto answer = Answer();
  // Map 1 is sent twice, first with level 2 and then with level 7: three records in, two map ids
  // stored.
  answer.UserData->BasicInfo->SearchData = {Search(1, 2), Search(2, 1), Search(1, 7)};
  int levelEvents = 0;
  // Runs inside ApplyLoginPacket, which makes it a probe of what the mirror holds at the moment
  // the level is stored.
  M()->OnHeroLevelOrExpChanged.Add(CallbackId::Make(), [&] {
    ++levelEvents;
    // The clock and ids are already in place when the level is stored.
    EXPECT_EQ(M()->UserId, 77);
    // Still null because the allowances are filled in after the level.
    EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Diamond), nullptr);
  });

  ASSERT_TRUE(M()->ApplyLoginPacket(answer));

  EXPECT_FALSE(M()->IsCreate);
  EXPECT_EQ(M()->StandardTime, answer.StandardTime);
  EXPECT_EQ(M()->UtcGapHour, 9);
  EXPECT_EQ(VantrelPuzzle::GameTime::UtcNow(), answer.StandardTime);
  // Server time is not a frozen value: GameTime goes on with the clock from the answer's time, so
  // five seconds later it reads five seconds more.
  clock.Advance(TimeSpan::FromSeconds(5));
  EXPECT_EQ(VantrelPuzzle::GameTime::UtcNow(), answer.StandardTime.AddSeconds(5));
  EXPECT_EQ(M()->UserId, 77);
  EXPECT_EQ(M()->ServerIp, "10.0.0.7");
  EXPECT_EQ(M()->ReconnectOtp, 123456789);
  EXPECT_EQ(M()->Name, "Rider");
  EXPECT_EQ(M()->PublicUserId, "PUB-77");
  EXPECT_EQ(M()->CreationTime, Utc(2025, 1, 2));
  EXPECT_EQ(M()->LastLoginUtcTime, Utc(2026, 3, 13));
  EXPECT_EQ(M()->LastLogoutUtcTime, Utc(2026, 3, 13, 1));
  EXPECT_EQ(M()->HeroLevel, 5);
  EXPECT_EQ(M()->HeroExp, 100);
  EXPECT_EQ(levelEvents, 1);

  // The five allowances with their table maxima, in type order.
  struct Reset {
    ServerResetValueType type;
    int32_t max, used, count;
  };
  // The count is what remains. While the reset time is ahead it is max minus used, such as 3 - 1 =
  // 2 for the first row. The last row's reset time has passed, so it has its full 7 again although
  // the stored use is still 5.
  for (const Reset& r : {Reset{ServerResetValueType::SearchTicketChargeCount_Diamond, 3, 1, 2},
                         Reset{ServerResetValueType::SearchTicketChargeCount_Ad, 4, 2, 2},
                         Reset{ServerResetValueType::SearchBattleRetryCount_Ad, 5, 3, 2},
                         Reset{ServerResetValueType::StageTicketChargeCount_Diamond, 6, 4, 2},
                         Reset{ServerResetValueType::StageTicketChargeCount_Ad, 7, 5, 7}}) {
    const ServerResetValue* v = M()->GetServerResetValue(r.type);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->MaxCount, r.max);
    EXPECT_EQ(v->UsedCount(), r.used);
    EXPECT_EQ(M()->GetServerResetValueCount(r.type), r.count);
  }

  // Platform services: the advert manager is made and started; the cohorts hear the login.
  EXPECT_TRUE(VantrelPuzzle::Boot::AdManager::Instance.IsAssigned());
  EXPECT_EQ(AdvertsStarted(), 1u);
  // A single entry also shows that the cohorts are told once, not once per step.
  EXPECT_EQ(cohortCalls, std::vector<std::string>{"InitLogin"});

  // Search records: copies by map id, the last of a repeated id wins; the earlier battle stays.
  ASSERT_TRUE(M()->SearchData.has_value());
  EXPECT_EQ(M()->SearchData->size(), 2u);
  EXPECT_EQ(M()->SearchData->at(1).SearchLevel, 7);
  ASSERT_TRUE(M()->SearchProgress.has_value());
  EXPECT_EQ(M()->SearchProgress->SearchMapId, 3);

  EXPECT_EQ(*M()->LoginPlatformTypeSet, std::set<LoginPlatformType>{LoginPlatformType::Guest});
  EXPECT_FALSE(M()->ReceivePlatformReward);
  // Level badge (step 6) is written before the account-link badge (step 12).
  EXPECT_EQ(AlarmWrites({kLevelAlarm}), (std::vector<std::pair<int32_t, int32_t>>{{46, 1}}));
  // Guest is the only platform in this answer, and a guest account alone does not raise the link
  // badge.
  EXPECT_EQ(AlarmCount(kLinkAlarm), 0);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PlayPrologueBattle"));
}

TEST_F(LoginTest, TheSearchRecordsRunTheSearchBadgeCheck) {
  auto answer = Answer();
  PellowBase::SearchData map = Search(1, 1);
  // One hour past the answer's own time, so the map has not expired once the login has set the
  // clock.
  map.ExpireTime = answer.StandardTime.AddHours(1);
  PellowBase::SearchSpotData open, done;
  open.SpotIndex = 1;
  done.SpotIndex = 2;
  done.Clear = 1;
  // Spot 1 is still open and spot 2 is cleared, so the map has something left and its badge is
  // set.
  map.ClearList = {open, done};
  answer.UserData->BasicInfo->SearchData = {map};
  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  EXPECT_EQ(AlarmCount(DotALARM_TYPE::탐색_발견_1지역_마운트_남음), 1);
  // The stored record is a copy of the spots, not the answer's.
  answer.UserData->BasicInfo->SearchData.front().ClearList.clear();
  EXPECT_EQ(M()->SearchData->at(1).ClearList.size(), 2u);
}

TEST_F(LoginTest, GachaPointOnlyForTheTotalGachaMileage) {
  struct Case {
    std::optional<PellowBase::ShopMileageType> type;
    int64_t expected;
  };
  // The order matters because the three cases share one mirror. The first stores 40; the second
  // carries 99 under another type and the third carries no mileage, and both have to leave the 40
  // in place.
  for (const Case& c : {Case{PellowBase::ShopMileageType::TotalGachaLimitedWish, 40},
                        Case{PellowBase::ShopMileageType::None, 40}, Case{std::nullopt, 40}}) {
    auto answer = Answer();
    if (c.type) {
      PellowBase::ShopMileageData mileage;
      mileage.Type = *c.type;
      mileage.Point = *c.type == PellowBase::ShopMileageType::TotalGachaLimitedWish ? 40 : 99;
      answer.UserData->BasicInfo->ShopMileageData = mileage;
    }
    ASSERT_TRUE(M()->ApplyLoginPacket(answer));
    EXPECT_EQ(M()->GetTotalGachaPoint(), c.expected);
  }
}

TEST_F(LoginTest, SearchProgressIsCopiedOnlyWhenSent) {
  auto answer = Answer();
  PellowBase::SearchProgress progress;
  progress.SearchMapId = 4;
  progress.HeroId = 2;
  progress.RemainBossHp = 50;
  answer.SearchProgress = progress;
  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  ASSERT_TRUE(M()->SearchProgress.has_value());
  EXPECT_EQ(M()->SearchProgress->RemainBossHp, 50);
  // This answer has no SearchProgress; the battle from the first login has to stay instead of
  // being erased.
  ASSERT_TRUE(M()->ApplyLoginPacket(Answer()));
  ASSERT_TRUE(M()->SearchProgress.has_value());
  EXPECT_EQ(M()->SearchProgress->SearchMapId, 4);
}

TEST_F(LoginTest, AccountLinkBadgeFollowsThePlatformsAndTheReward) {
  struct Case {
    const char* name;
    std::set<LoginPlatformType> platforms;
    uint8_t reward;
    int32_t count;
  };
  // The badge needs two things at once: a linked platform other than Guest, and a reward not yet
  // taken. The rows break one or both of these, and only the second row meets them.
  const Case cases[] = {
      {"guest only, reward open", {LoginPlatformType::Guest}, 0, 0},
      {"guest and google, reward open", {LoginPlatformType::Guest, LoginPlatformType::Google}, 0, 1},
      {"guest and google, reward taken", {LoginPlatformType::Guest, LoginPlatformType::Google}, 1, 0},
      {"apple only, reward taken", {LoginPlatformType::Apple}, 1, 0},
      {"no platform", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    alarms->UpdateAlarm(kLinkAlarm, 1);  // a stale badge the login must clear where it should
    auto answer = Answer();
    answer.LoginPlatformTypeSet = c.platforms;
    answer.ReceivePlatformReward = c.reward;
    ASSERT_TRUE(M()->ApplyLoginPacket(answer));
    EXPECT_EQ(AlarmCount(kLinkAlarm), c.count);
    // The packet carries the reward as a number and the mirror as a flag; 1 becomes true.
    EXPECT_EQ(M()->ReceivePlatformReward, c.reward == 1);
    EXPECT_EQ(*M()->LoginPlatformTypeSet, c.platforms);
  }
}

TEST_F(LoginTest, BadgesAreWrittenInStepOrderInRed) {
  auto answer = Answer();  // level 5 with exp 100 of 100: the level-up badge shows
  answer.LoginPlatformTypeSet = {LoginPlatformType::Guest, LoginPlatformType::Apple};
  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  // Pairs of badge type and count in the order written: the level badge first, the account link
  // badge second.
  EXPECT_EQ(AlarmWrites({kLevelAlarm, kLinkAlarm}), (std::vector<std::pair<int32_t, int32_t>>{{46, 1}, {25, 1}}));
  for (auto& w : alarms->Writes()) EXPECT_EQ(w.color, VantrelPuzzle::Lobby::DotALARM_COLOR::Red);
}

TEST_F(LoginTest, ANewAccountResetsTheDialogueAndSavesThePrologueFlagAtOnce) {
  auto* dialogue = VantrelPuzzle::Story::DialogueManager::Instance();
  // Progress left by earlier play. A login to an existing account has to keep the 12, and only the
  // new account below may reset it.
  Engine::PlayerPrefs::SetInt(VantrelPuzzle::Story::DialogueManager::_DialogueProgressKey, 12);
  auto answer = Answer();
  answer.IsCreate = false;
  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(VantrelPuzzle::Story::DialogueManager::_DialogueProgressKey), 12);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PlayPrologueBattle"));

  // The same answer with this one field changed, so the differences below come from IsCreate
  // alone.
  answer.IsCreate = true;
  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  EXPECT_TRUE(M()->IsCreate);
  EXPECT_EQ(dialogue->PendingProgress(), -1);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(VantrelPuzzle::Story::DialogueManager::_DialogueProgressKey), 0);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayPrologueBattle"), 1);
  // Saved, not only set: a fresh read of the settings file holds it.
  Engine::PlayerPrefs::ResetForTests();
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayPrologueBattle"), 1);
}

TEST_F(LoginTest, TheServiceEventsFireAtTheirStepsAndAThrowingOneEndsOnlyItsStep) {
  auto answer = Answer();
  answer.IsCreate = true;
  // Apple with the reward still open causes the link badge to be written, which gives the later
  // events a different last badge to report.
  answer.LoginPlatformTypeSet = {LoginPlatformType::Guest, LoginPlatformType::Apple};
  answer.UserData->BasicInfo->SearchData = {Search(1, 2)};
  // Each mark names the last badge written, whether the search records and the
  // prologue flag are in yet: the steps before and after the event.
  auto state = [this](const char* what) {
    // An example: "story after 25, search" means that the link badge was the last one written, the
    // search records are stored and the prologue flag is not yet set.
    const auto& writes = alarms->Writes();
    Mark(std::string(what) + " after " +
         (writes.empty() ? "none" : std::to_string(static_cast<int>(writes.back().type))) +
         (M()->SearchData ? ", search" : "") + (Engine::PlayerPrefs::HasKey("PlayPrologueBattle") ? ", prologue" : ""));
  };
  const CallbackId id = CallbackId::Make();
  ServerDataContainer::OnLoginAdvertStart.Add(id, [&] { state("adverts"); });
  // The mark is made before the throw, so the trace shows that the handler was reached as well as
  // how its failure was dealt with.
  ServerDataContainer::OnLoginPlatformData.Add(id, [&] {
    state("platform");
    throw std::runtime_error("platform down");
  });
  ServerDataContainer::OnLoginCohortData.Add(id, [&] { state("cohorts"); });
  ServerDataContainer::OnNewAccountStory.Add(id, [&] { state("story"); });
  // Step errors go into the same trace as the events, so their place between the platform and
  // cohort marks is checked too.
  const int token = Engine::Log::AddListener([this](Engine::LogType, std::string_view m, std::string_view) {
    if (m.find("login step") != std::string_view::npos) Mark(std::string(m));
  });
  Frame();
  // The frame number is compared with the trace, which requires the whole login to run within this
  // one frame.
  const int frame = Engine::Time::frameCount();

  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  Engine::Log::RemoveListener(token);
  // These events are static and outlive the test, while the handlers refer to its local variables,
  // so they are taken off again before it ends.
  ServerDataContainer::OnLoginAdvertStart.Remove(id);
  ServerDataContainer::OnLoginPlatformData.Remove(id);
  ServerDataContainer::OnLoginCohortData.Remove(id);
  ServerDataContainer::OnNewAccountStory.Remove(id);

  // Adverts, platform and cohorts come after the level badge but before the search records. The
  // new account's story comes after the link badge and before the prologue flag. The throw costs
  // only the platform step.
  EXPECT_EQ(trace, InFrame(frame, {"adverts after 46", "platform after 46",
                                   "mirror: login step 'platform manager' threw: platform down; the login goes on",
                                   "cohorts after 46", "story after 25, search"}));
  // The game's own subscribers still ran.
  EXPECT_EQ(AdvertsStarted(), 1u);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayPrologueBattle"), 1);
}

TEST_F(LoginTest, StageMapFlagsOfAnotherAccountAreCleared) {
  struct Case {
    const char* name;
    std::function<void()> stored;
    bool cleared;
  };
  // The flags survive only if the stored login has the same key as the answer. No record at all,
  // or one that cannot be parsed, counts as another account.
  const Case cases[] = {
      {"same key",
       [] { VantrelPuzzle::Boot::LastLoginInfo::SetLastLoginInfo(LoginPlatformType::Guest, "account-key"); }, false},
      {"another key",
       [] { VantrelPuzzle::Boot::LastLoginInfo::SetLastLoginInfo(LoginPlatformType::Guest, "someone-else"); }, true},
      {"nothing stored", [] { VantrelPuzzle::Boot::LastLoginInfo::DeleteLoginInfo(); }, true},
      {"unreadable record", [] { Engine::PlayerPrefs::SetString("LastLoginInfo", "{not json"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.stored();
    // Flags are keyed by the row's Id + 1.
    Engine::PlayerPrefs::SetInt("StageMapOpenSaved_1", 1);
    // The suffixes 1 and 5 belong to the table's row Ids 0 and 4. Both flags are set again for
    // each case, since the one before may have cleared them.
    Engine::PlayerPrefs::SetInt("StageMapOpenSaved_5", 1);
    ASSERT_TRUE(M()->ApplyLoginPacket(Answer()));
    EXPECT_EQ(Engine::PlayerPrefs::HasKey("StageMapOpenSaved_1"), !c.cleared);
    EXPECT_EQ(Engine::PlayerPrefs::HasKey("StageMapOpenSaved_5"), !c.cleared);
  }
}

TEST_F(LoginTest, ALevelWithoutARowStillFinishesTheLogin) {
  auto answer = Answer();
  // The level table has no row for 0, so the level badge cannot be worked out and stays at 0.
  answer.UserData->PcData->HeroLevel = 0;
  answer.LoginPlatformTypeSet = {LoginPlatformType::Google};
  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  EXPECT_EQ(AlarmCount(kLevelAlarm), 0);
  // The link badge and the last allowance are checked because they are written after the level,
  // which shows that the login carried on.
  EXPECT_EQ(AlarmCount(kLinkAlarm), 1);
  EXPECT_NE(M()->GetServerResetValue(ServerResetValueType::StageTicketChargeCount_Ad), nullptr);
}

TEST_F(LoginTest, AMissingAllowanceKeyIsLoggedAndTheLoginGoesOn) {
  // Replaces the fixture's table for this test: one limit is taken away and another is made
  // negative, so both kinds of bad entry go through the same login.
  ReplaceTable("SearchConfigTable", SearchConfigFile({{"RetrySearchAdCountPerDay", std::nullopt},
                                                      {"RechargeAdSearchTicketCountPerDay", -2}}));
  ASSERT_TRUE(M()->ApplyLoginPacket(Answer()));
  // The missing key fails its look-up and leaves that allowance out; a negative one is taken as it is.
  EXPECT_TRUE(LoggedError("The given key 'RetrySearchAdCountPerDay' was not present in the dictionary."));
  EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::SearchBattleRetryCount_Ad), nullptr);
  EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Ad)->MaxCount, -2);
  // A search allowance that cannot be read does not stop the ones after it, here a stage allowance
  // from the other config table.
  EXPECT_NE(M()->GetServerResetValue(ServerResetValueType::StageTicketChargeCount_Ad), nullptr);
  EXPECT_EQ(M()->Name, "Rider");
  // The platforms are stored near the end of the login, so their presence shows that the later
  // steps were reached.
  ASSERT_TRUE(M()->LoginPlatformTypeSet.has_value());
}

TEST_F(LoginTest, CredentialsNeverReachTheLog) {
  std::vector<std::string> lines;
  std::mutex lock;
  int token = Engine::Log::AddListener([&](Engine::LogType, std::string_view m, std::string_view) {
    // The lock covers lines logged from a thread other than the test's own.
    std::lock_guard l(lock);
    lines.emplace_back(m);
  });
  auto answer = Answer();
  answer.UserData->PcData->HeroLevel = 0;  // forces error lines of the login
  // A second source of error lines, next to the level without a row, so that more of the login's
  // messages are collected.
  ReplaceTable("SearchConfigTable", SearchConfigFile({{"RetrySearchAdCountPerDay", std::nullopt}}));
  ASSERT_TRUE(M()->ApplyLoginPacket(answer));
  // The refused login logs an error of its own, and that line has to be searched as well.
  answer.UserData.reset();
  EXPECT_FALSE(M()->ApplyLoginPacket(answer));
  // Removed before the lines are read, so the vector no longer changes and the loop below needs no
  // lock.
  Engine::Log::RemoveListener(token);
  // The packet printer, the one way an answer reaches a log, redacts both.
  lines.push_back(DumpPacket(Answer()));
  // Makes sure that the dump really printed the masked fields; an empty dump would pass the
  // searches below without proving anything.
  EXPECT_NE(lines.back().find("<redacted>"), std::string::npos);
  for (auto& l : lines) {
    EXPECT_EQ(l.find("account-key"), std::string::npos) << l;
    EXPECT_EQ(l.find("123456789"), std::string::npos) << l;
  }
}

}  // namespace

namespace {

// The controller's login road hands the answer to the mirror; a malformed one fails the start.
class ControllerLoginTest : public MirrorTest {};

TEST_F(ControllerLoginTest, AMalformedLoginAnswerFailsTheLoginAndLeavesTheMirror) {
  StartServer();
  server->SetAnswer(static_cast<int>(PellowShare::Packet::CGPacketId::CG_LoginReqPacketId),
                    [](const PellowBase::PacketBase&) {
                      std::vector<PacketPtr> out;
                      auto a = std::make_unique<CG::GCLoginAnsPacket>();
                      // Differs from the mirror's initial 0, so an answer applied in part would
                      // show in the UserId check.
                      a->UserId = 5;  // no UserData
                      out.push_back(std::move(a));
                      return out;
                    });
  // The mirror's refusal has to travel back through the controller and make the whole login report
  // failure, not just leave an error in the log.
  EXPECT_FALSE(LoginThroughStandIn());
  EXPECT_EQ(M()->UserId, 0);
  EXPECT_TRUE(LoggedError("without UserData"));
}

}  // namespace
