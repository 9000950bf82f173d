#include <nlohmann/json.hpp>

#include "LobbyFixture.h"
#include "PlatformPump.h"
#include "boot/PushNotificationManager.h"
#include "data/DataTable.h"
#include "data/OtherTables.h"
#include "network/state/ServerDataContainer.h"
#include "platform/PlatformCalls.h"
#include "platform/StandInServices.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using VantrelPuzzle::LocalPushType;
using VantrelPuzzle::OptionSettings;
using VantrelPuzzle::Boot::PushNotificationManager;
using VantrelPuzzle::Network::BuildingDataContainer;
using VantrelPuzzle::Network::ServerDataContainer;
using VantrelPuzzle::Platform::LocalNotification;
using VantrelPuzzle::Platform::PlatformStandIns;

namespace {

// Device clock: 01:00 UTC, 10:00 local (UTC+9), on the manual clock.
class PushTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    DateTime::SetLocalOffset(TimeSpan::FromHours(9));
    // Both clocks read the member utc at each call, so they always agree, and changing that one
    // value would move both. The local one depends on the offset set just before.
    DateTime::SetClocks([this] { return utc; }, [this] { return utc.ToLocalTime(); });
    VantrelPuzzle::Platform::PlatformCalls::Clear();
    platform = std::make_unique<PlatformStandIns>(VantrelPuzzle::Platform::StandInConfig{}, temp.string());
    PlatformStandIns::SetCurrent(platform.get());
    PlatformPump::Install();
    auto* tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
    tables->pushNotificationTable = std::make_shared<VantrelPuzzle::Data::PushNotificationTable>();
    nlohmann::json rows = nlohmann::json::array();
    for (int type : {1000, 3000, 4000, 5000, 6000})  // no row for 7000
      rows.push_back({{"LocalPushType", type},
                      {"Title", "Push/Title_" + std::to_string(type)},
                      {"Body", "Push/Body_" + std::to_string(type)}});
    tables->pushNotificationTable->Load(nlohmann::json{{"datas", rows}}, "PushNotificationTable");
    mirror = ServerDataContainer::Instance();
    push = Engine::GameObject::Create("PushNotificationManager")->AddComponent<PushNotificationManager>();
    Frame(8);  // starts; the permission request is answered
  }
  void TearDown() override {
    PlatformStandIns::SetCurrent(nullptr);
    // The offset is global, so it goes back to zero for the tests that follow.
    DateTime::SetLocalOffset(TimeSpan());
    LobbyTest::TearDown();
  }
  static DateTime Utc(int d, int h, int mi) { return DateTime(2027, 3, d, h, mi, 0, 0, DateTimeKind::Utc); }
  static DateTime Local(int d, int h, int mi) { return DateTime(2027, 3, d, h, mi, 0, 0, DateTimeKind::Local); }
  const LocalNotification* Scheduled(int64_t id) const { return platform->notifications.FindScheduled(id); }
  // Replaces the whole list, so the default switches are off as well unless they are named.
  void Only(std::vector<LocalPushType> on) { OptionSettings::Settings().pushSettings = std::move(on); }
  // Old entries are cleared first, so a notification found afterwards was made by this pause. The
  // application is not resumed in between, and repeated calls rely on each pause signal planning
  // anew. The checking is left to the caller.
  void PauseThenCheck() {
    platform->notifications.scheduled.clear();
    Engine::World::SetApplicationPaused(true);
  }

  DateTime utc = Utc(10, 1, 0);
  std::unique_ptr<PlatformStandIns> platform;
  ServerDataContainer* mirror = nullptr;
  PushNotificationManager* push = nullptr;
};

}  // namespace

TEST_F(PushTest, StartRegistersTheChannelAndWaitsForThePermission) {
  ASSERT_EQ(platform->notifications.channels.size(), 1u);
  const auto& channel = platform->notifications.channels[0];
  EXPECT_EQ(channel.id, "Local");
  EXPECT_EQ(channel.name, "Local Push");
  EXPECT_EQ(channel.description, "Local Notifications");
  EXPECT_EQ(channel.importance, 4);
  EXPECT_EQ(platform->permissions.Status("android.permission.POST_NOTIFICATIONS"),
            VantrelPuzzle::Platform::PermissionStatus::Granted);
}

TEST_F(PushTest, DefaultsScheduleOnlyTheReminderOnEveryPauseAndResumeCancelsOnlyTheScheduled) {
  // Already delivered before the pause, to show that resuming cancels pending notifications
  // without touching this one.
  platform->notifications.delivered.push_back({42, "Local", "t", "b", Local(9, 9, 0)});
  Engine::World::SetApplicationPaused(true);
  ASSERT_EQ(platform->notifications.scheduled.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    const LocalNotification* n = Scheduled(1000000 + k);
    ASSERT_NE(n, nullptr) << k;
    // Reminders lie two days apart at the current local time of day: k = 0 falls on the 12th at
    // 10:00 and k = 9 on the 30th at 10:00.
    EXPECT_EQ(n->fireTime, Local(10, 10, 0).AddDays(2.0 * (k + 1)));
    EXPECT_EQ(n->title, "SystemInfo/LocalPushTitle_ComeBack");
    EXPECT_EQ(n->body, "SystemInfo/LocalPush_ComeBack");
    EXPECT_EQ(n->channelId, "Local");
  }
  Engine::World::SetApplicationPaused(false);
  EXPECT_TRUE(platform->notifications.scheduled.empty());
  EXPECT_EQ(platform->notifications.delivered.size(), 1u) << "delivered ones stay";
  OptionSettings::Settings().pushSettings.clear();  // every switch off: the reminders still go
  Engine::World::SetApplicationPaused(true);
  EXPECT_EQ(platform->notifications.scheduled.size(), 10u);
}

TEST_F(PushTest, EachKindTakesItsEarliestCandidateWithinTheDayHours) {
  // A building levelling up until 22:30 local, another idle.
  mirror->BuildingMap.emplace();
  auto building = [](int32_t id, DateTime end, DateTime updated) {
    auto b = std::make_unique<BuildingDataContainer>(id);
    b->BuildingCreated = true;
    b->Level = 2;
    b->EndTime = end;
    b->LastUpdatedTime = updated;
    return b;
  };
  // 13:30 UTC is 22:30 local, and the end lies after the last update, which marks a level-up in
  // progress.
  mirror->BuildingMap->Add(building(1, Utc(10, 13, 30), Utc(10, 0, 0)));
  // An end equal to the last update means nothing is running. Its 11:00 local time is earlier and
  // within day hours, so counting it by mistake would schedule it and break the first check below.
  mirror->BuildingMap->Add(building(2, Utc(10, 2, 0), Utc(10, 2, 0)));  // idle
  Only({LocalPushType::BuildingLevelUp});
  PauseThenCheck();
  // A time at night is dropped, not moved to the next morning; otherwise the lookup would find an
  // entry.
  EXPECT_EQ(Scheduled(1000), nullptr) << "22:30 is night";
  Only({LocalPushType::BuildingLevelUp, LocalPushType::NightTimeAllow});
  PauseThenCheck();
  ASSERT_NE(Scheduled(1000), nullptr);
  EXPECT_EQ(Scheduled(1000)->fireTime, Local(10, 22, 30));
  EXPECT_EQ(Scheduled(1000)->title, "Push/Title_1000");
  EXPECT_EQ(Scheduled(999999), nullptr);

  // Two deposits, at 10:00 and 09:00 local tomorrow: one notification, the earlier.
  PellowBase::BuildingDepositData a, b;
  a.EndTime = Utc(11, 1, 0);
  b.EndTime = Utc(11, 0, 0);
  mirror->BankDepositDatas = {a, b};
  // The building from before is still in the mirror, but its switch is now off, so it gives
  // nothing.
  Only({LocalPushType::BankDepositMature});
  PauseThenCheck();
  ASSERT_NE(Scheduled(6000), nullptr);
  EXPECT_EQ(Scheduled(6000)->fireTime, Local(11, 9, 0));

  // Station missions: only a complete one not yet rewarded counts.
  PellowBase::MissionData done, rewarded;
  done.Complete = 1;
  done.EndTime = Utc(10, 5, 0);
  rewarded = done;
  rewarded.ReceivedReward = 1;
  // Ends at 12:00 local, before the other mission's 14:00. If rewarded missions counted, this one
  // would win as the earliest and the expected time would differ. Empty slots are skipped.
  rewarded.EndTime = Utc(10, 3, 0);
  mirror->StationMissionSlotData = {done, rewarded, std::nullopt, std::nullopt, std::nullopt};
  Only({LocalPushType::StationMissionComplete});
  PauseThenCheck();
  ASSERT_NE(Scheduled(3000), nullptr);
  EXPECT_EQ(Scheduled(3000)->fireTime, Local(10, 14, 0));

  // A craft that ended already is not scheduled.
  PellowBase::CraftData past;
  // Half an hour before the device clock of 01:00 UTC.
  past.EndTime = Utc(10, 0, 30);
  mirror->BuildingCraftDatas = std::vector<PellowBase::CraftData>{past};
  Only({LocalPushType::ForgeCraftComplete});
  PauseThenCheck();
  EXPECT_EQ(Scheduled(4000), nullptr);

  // A search ticket already full, and a kind without a push table row, give none.
  Only({LocalPushType::SearchTicketMax});
  PauseThenCheck();
  EXPECT_EQ(Scheduled(7000), nullptr);
}

TEST_F(PushTest, ProductionFillsByWholeUnitsAndABrokenUnitGivesNoCandidate) {
  struct Case {
    const char* what;
    int64_t storage, max, unitAmount;
    int32_t unitSeconds;
    bool hasUnit;
    std::optional<DateTime> at;
  };
  // The shortfall is divided by the unit amount and rounded up: 100 - 39 = 61, and 61 / 20 needs 4
  // units, so 40 minutes after 10:00. Zero amounts or times must be refused before the division.
  // The last row multiplies INT64_MAX units by INT32_MAX seconds, far beyond 64 bits, so it has to
  // be rejected and not wrap round to a plausible date.
  const Case cases[] = {
      {"60 short, 20 a unit of 10 min: 3 units", 40, 100, 20, 600, true, Local(10, 10, 30)},
      {"61 short: 4 units", 39, 100, 20, 600, true, Local(10, 10, 40)},
      {"full", 100, 100, 20, 600, true, std::nullopt},
      {"no unit record", 40, 100, 20, 600, false, std::nullopt},
      {"unit amount 0", 40, 100, 0, 600, true, std::nullopt},
      {"unit time 0", 40, 100, 20, 0, true, std::nullopt},
      {"past the largest date", 0, INT64_MAX, 1, INT32_MAX, true, std::nullopt},
  };
  // Night delivery is on, so a missing notification cannot be explained by the hour.
  Only({LocalPushType::ProduceStorageMax, LocalPushType::NightTimeAllow});
  for (const Case& c : cases) {
    // Both maps are emptied for each case; a unit record left from the previous one would spoil
    // the case without a record.
    mirror->BuildingProduceMap.clear();
    mirror->BuildingProduceUnitMap.clear();
    PellowBase::BuildingProduceData produce;
    produce.ProduceStorage = c.storage;
    produce.MaxProduceStorage = c.max;
    mirror->BuildingProduceMap[5] = produce;
    if (c.hasUnit) {
      PellowBase::BuildingProduceUnitData unit;
      unit.ProduceUnitAmount = c.unitAmount;
      unit.ProduceUnitTimeSec = c.unitSeconds;
      // The storage and its unit are separate records joined by the same building key.
      mirror->BuildingProduceUnitMap[5] = unit;
    }
    PauseThenCheck();
    const LocalNotification* n = Scheduled(5000);
    if (!c.at) {
      EXPECT_EQ(n, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(n, nullptr) << c.what;
    EXPECT_EQ(n->fireTime, *c.at) << c.what;
  }
}

TEST_F(PushTest, SwitchesAndNightDeliveryAreStoredAtOnce) {
  push->LocalPushEnable(LocalPushType::ForgeCraftComplete, true);
  push->LocalPushEnable(LocalPushType::ForgeCraftComplete, true);  // no second entry
  push->NightTimeAllow(true);
  push->LocalPushEnable(LocalPushType::BankDepositMature, false);
  // Reads the stored settings again in place of the ones in memory. No save is called before it,
  // so each switch must have been stored by its own call.
  OptionSettings::Reload();  // as the next run reads them
  // The order matters in this comparison: new switches are appended after the defaults that
  // remain. Night delivery is an entry in the same list as the notification kinds.
  EXPECT_EQ(OptionSettings::Settings().pushSettings,
            (std::vector<LocalPushType>{LocalPushType::BuildingLevelUp, LocalPushType::ProduceStorageMax,
                                        LocalPushType::SearchTicketMax, LocalPushType::ForgeCraftComplete,
                                        LocalPushType::NightTimeAllow}));
  push->NightTimeAllow(false);
  OptionSettings::Reload();
  EXPECT_FALSE(OptionSettings::IsActivatedLocalPush(LocalPushType::NightTimeAllow));
}
