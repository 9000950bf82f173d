/*
 * Checks how the server data mirror turns ticket notifies and reset values into counts, charge
 * times and callbacks. A notify gives each rechargeable ticket a base time and an extra count, and
 * the mirror derives the rest from these, the config tables and the device clock. Reset values
 * instead pair a used count with the end of a period and report what is left. Times are compared
 * for exact equality, so the clock must stand still between a test's own reading and the mirror's;
 * tests move it with clock.Advance.
 */
#include "MirrorFixture.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "data/TableErrors.h"

using namespace VantrelPuzzle::Network;
namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::NonRechargeTicketType;
using PellowBase::TicketType;
using VantrelPuzzle::GameTime;

namespace {

// Unless a test replaces a table, a search ticket charges every 30 minutes up to 5 and a stage
// ticket every 10 minutes up to 4, so they are full after 150 and 40 minutes.
class TicketsTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    MakeRoot(
        {{"SearchConfigTable", SearchConfigFile({{"MaxSearchTicketDefault", 5},
                                                 {"SearchTicketChargeMinute", 30},
                                                 {"RechargeDiamondSearchTicketCountPerDay", 3}})},
         {"CommonConfigTable", CommonConfigFile({{"MaxStageTicketDefault", 4}, {"StageTicketChargeMinute", 10}})}});
  }
  // Builds a whole notify; the pair is the charge base time and the extra count. Leaving out
  // others sends an empty map, which clears the non-recharge counts held so far.
  static CG::GCUpdateTicketPacket Notify(std::map<TicketType, std::pair<DateTime, int32_t>> tickets,
                                         std::map<NonRechargeTicketType, int32_t> others = {}) {
    CG::GCUpdateTicketPacket p;
    for (auto& [type, v] : tickets) p.UpdateTicketMap[type] = Packets::TimeCount{v.first, v.second};
    p.UpdateNonRechargeTicketMap = std::move(others);
    return p;
  }
};

// The count is the whole periods since the base, up to the cap: 90 / 30 = 3, the next charge is at
// (3 + 1) * 30 = 120 and the cap is reached at 5 * 30 = 150. A base in the future divides toward
// zero: -45 / 30 gives -1 and -20 / 30 gives 0, where rounding down would give -2 and -1. At or
// above the cap both times read as now.
TEST_F(TicketsTest, CountNextChargeAndCapTimeFollowTheDeviceClock) {
  struct Case {
    const char* name;
    double baseMinutes;  // charge base time relative to now
    // Extra tickets sit on top of a full cap: 2 extra give 5 + 2 = 7, not the 3 charged in 90
    // minutes plus 2.
    int32_t extra;
    int32_t count;
    std::optional<double> nextMinutes;  // relative to the base; none: now
    std::optional<double> maxMinutes;
  };
  const Case cases[] = {
      {"90 minutes ago", -90, 0, 3, 120, 150},
      {"10 hours ago", -600, 0, 5, std::nullopt, std::nullopt},
      {"extra tickets", -90, 2, 7, std::nullopt, std::nullopt},
      {"45 minutes ahead", 45, 0, -1, 0, 150},
      {"20 minutes ahead", 20, 0, 0, 30, 150},
      {"exactly at the cap", -150, 0, 5, std::nullopt, std::nullopt},
      {"just now", 0, 0, 0, 30, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DateTime now = DateTime::UtcNow();
    const DateTime base = now.AddMinutes(c.baseMinutes);
    // Each notify replaces the Search entry, so no case sees the base time of the one before.
    M()->UpdateTicket(Notify({{TicketType::Search, {base, c.extra}}}));
    EXPECT_EQ(M()->GetTicketCount(TicketType::Search), c.count);
    EXPECT_EQ(M()->GetTicketNextChargeTime(TicketType::Search), c.nextMinutes ? base.AddMinutes(*c.nextMinutes) : now);
    EXPECT_EQ(M()->GetTicketMaxTime(TicketType::Search), c.maxMinutes ? base.AddMinutes(*c.maxMinutes) : now);
  }
}

TEST_F(TicketsTest, TicketsCountOnTheDeviceClockWhateverTheServerTime) {
  const DateTime server = clock.Now();
  clock.Advance(TimeSpan::FromHours(1));  // the device runs an hour fast
  GameTime::SetServerUtcTime(server);
  // Device time is server time plus 60 minutes here. A base 90 minutes before server time is thus
  // 150 device minutes old and gives a full 5 tickets, where the server clock would give 3.
  M()->UpdateTicket(Notify({{TicketType::Search, {server.AddMinutes(-90), 0}}}));
  EXPECT_EQ(M()->GetTicketCount(TicketType::Search), 5) << "150 device minutes since the base";
  EXPECT_EQ(M()->GetTicketNextChargeTime(TicketType::Search), DateTime::UtcNow());
  M()->UpdateTicket(Notify({{TicketType::Search, {server.AddMinutes(-10), 0}}}));
  EXPECT_EQ(M()->GetTicketCount(TicketType::Search), 2) << "70 device minutes";
  // Two tickets are charged, so the third is due 3 * 30 = 90 minutes after a base at server - 10,
  // which is server + 80. The cap follows at 150 - 10 = 140.
  EXPECT_EQ(M()->GetTicketNextChargeTime(TicketType::Search), server.AddMinutes(80));
  EXPECT_EQ(M()->GetTicketMaxTime(TicketType::Search), server.AddMinutes(140));
}

TEST_F(TicketsTest, EachKindReadsItsOwnConfigAndAnUnknownKindHasNoCap) {
  const DateTime now = GameTime::UtcNow();
  // 25 minutes at 10 a ticket give 2, with the remainder dropped. None has an entry too, but its
  // cap of 0 holds its count at 0.
  M()->UpdateTicket(Notify({{TicketType::Stage, {now.AddMinutes(-25), 0}}, {TicketType::None, {now, 0}}}));
  EXPECT_EQ(M()->GetTicketMaxCount(TicketType::Stage), 4);
  EXPECT_EQ(M()->GetTicketChargeMinute(TicketType::Stage), 10);
  EXPECT_EQ(M()->GetTicketCount(TicketType::Stage), 2);
  EXPECT_EQ(M()->GetTicketMaxCount(TicketType::None), 0);
  EXPECT_EQ(M()->GetTicketChargeMinute(TicketType::None), 1);
  EXPECT_EQ(M()->GetTicketCount(TicketType::None), 0);
  EXPECT_EQ(M()->GetTicketCount(TicketType::Search), 0);  // no entry
  // Without an entry there is no base to count from, and the next charge time falls back to the
  // current time.
  EXPECT_EQ(M()->GetTicketNextChargeTime(TicketType::Search), now);
  EXPECT_FALSE(M()->GetTicketInfo(TicketType::Search).has_value());
}

// A common value the sheet lacks reads -1 and is taken as the value; a search
// value it lacks fails the look-up; a period below one minute is not divided by.
TEST_F(TicketsTest, MissingOrNegativeConfigValuesAreTakenAsTheTablesGiveThem) {
  struct Case {
    const char* name;
    TicketType type;
    // Rows laid over the complete defaults; nullopt takes the row out of the sheet.
    std::map<std::string, std::optional<int32_t>> config;
    std::optional<int32_t> count;  // none: the look-up raises
  };
  const Case cases[] = {
      {"search cap missing", TicketType::Search, {{"MaxSearchTicketDefault", std::nullopt}}, std::nullopt},
      {"search period missing", TicketType::Search, {{"SearchTicketChargeMinute", std::nullopt}}, std::nullopt},
      {"search cap negative", TicketType::Search, {{"MaxSearchTicketDefault", -3}}, -3},
      {"search period zero", TicketType::Search, {{"SearchTicketChargeMinute", 0}}, 5},
      {"stage cap missing", TicketType::Stage, {{"MaxStageTicketDefault", std::nullopt}}, -1},
      {"stage period missing", TicketType::Stage, {{"StageTicketChargeMinute", std::nullopt}}, 4},
      {"stage cap negative", TicketType::Stage, {{"MaxStageTicketDefault", -2}}, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::optional<int32_t>> search = {{"MaxSearchTicketDefault", 5},
                                                            {"SearchTicketChargeMinute", 30}};
    std::map<std::string, std::optional<int32_t>> common = {{"MaxStageTicketDefault", 4},
                                                            {"StageTicketChargeMinute", 10}};
    // The ticket type picks the sheet, so just the value named by the case differs from the
    // defaults.
    for (const auto& [key, value] : c.config) (c.type == TicketType::Search ? search : common)[key] = value;
    ReplaceTable("SearchConfigTable", SearchConfigFile(search));
    ReplaceTable("CommonConfigTable", CommonConfigFile(common));
    const DateTime now = GameTime::UtcNow();
    // 45 minutes hold one search period of 30, so the 5 expected for a zero period does not come
    // from charging: with a period below 1 the ticket counts as full at once. A negative cap is
    // smaller than the tickets charged and wins, which gives -3.
    M()->UpdateTicket(Notify({{c.type, {now.AddMinutes(-45), 0}}}));
    if (!c.count) {
      EXPECT_THROW(M()->GetTicketCount(c.type), VantrelPuzzle::Data::KeyNotFoundError);
      EXPECT_THROW(M()->GetTicketMaxTime(c.type), VantrelPuzzle::Data::KeyNotFoundError);
      continue;
    }
    EXPECT_EQ(M()->GetTicketCount(c.type), *c.count);
    // The case name decides whether the times are checked, so renaming a case can add or drop
    // these checks. With an unusable period the ticket is full, and both times are now.
    if (std::string(c.name).find("period") != std::string::npos) {
      EXPECT_EQ(M()->GetTicketNextChargeTime(c.type), now);
      EXPECT_EQ(M()->GetTicketMaxTime(c.type), now);
    }
  }
}

TEST_F(TicketsTest, ANotifyReplacesTheTicketsAndFiresEachCallbackRightAfterItsEntry) {
  const DateTime now = GameTime::UtcNow();
  // Sent before anything is registered, so it sets the starting values without adding to seen.
  M()->UpdateTicket(
      Notify({{TicketType::Search, {now, 0}}, {TicketType::Stage, {now, 0}}}, {{NonRechargeTicketType::TotalWar, 2}}));
  // The callbacks read the mirror while it is being updated, so seen records how far the update
  // had got at each call.
  std::vector<std::string> seen;
  auto who = CallbackId::Make();
  M()->RegistTicketUpdateCallback(TicketType::Search, who, [&] {
    seen.push_back(std::string("search stage=") + (M()->GetTicketInfo(TicketType::Stage) ? "held" : "absent"));
  });
  M()->RegistTicketUpdateCallback(TicketType::Stage, who, [&] {
    seen.push_back("stage total-war=" +
                   std::to_string(M()->GetNonRechargeTicketCount(NonRechargeTicketType::TotalWar)));
  });
  M()->RegistTicketUpdateCallback(NonRechargeTicketType::TotalWar, who, [&] {
    seen.push_back("total-war=" + std::to_string(M()->GetNonRechargeTicketCount(NonRechargeTicketType::TotalWar)));
  });

  M()->UpdateTicket(
      Notify({{TicketType::Search, {now, 1}}, {TicketType::Stage, {now, 3}}}, {{NonRechargeTicketType::TotalWar, 5}}));
  // The recharge tickets are emptied before they are refilled, so Search fires while Stage is
  // still absent. The non-recharge counts are replaced only after that: Stage still sees 2, and
  // TotalWar then sees 5.
  EXPECT_EQ(seen, (std::vector<std::string>{"search stage=absent", "stage total-war=2", "total-war=5"}));

  // A notify listing only Stage removes Search (count 0) and fires only Stage.
  seen.clear();
  M()->UpdateTicket(Notify({{TicketType::Stage, {now, 0}}}));
  // The old 5 is still held when Stage fires and is cleared afterwards. TotalWar drops to 0
  // without a callback, since callbacks follow the entries a notify lists.
  EXPECT_EQ(seen, (std::vector<std::string>{"stage total-war=5"}));
  EXPECT_EQ(M()->GetTicketCount(TicketType::Search), 0);
  EXPECT_FALSE(M()->GetTicketInfo(TicketType::Search).has_value());
  EXPECT_EQ(M()->GetNonRechargeTicketCount(NonRechargeTicketType::TotalWar), 0);
}

TEST_F(TicketsTest, TicketCallbacksAreMulticastAndRemoveTheLastOccurrence) {
  int calls = 0;
  auto a = CallbackId::Make();
  auto b = CallbackId::Make();
  std::vector<char> order;
  M()->UnRegistTicketUpdateCallback(TicketType::Stage, a);  // no slot yet: nothing happens
  M()->RegistTicketUpdateCallback(TicketType::Stage, a, [&] { order.push_back('a'); });
  M()->RegistTicketUpdateCallback(TicketType::Stage, b, [&] {
    order.push_back('b');
    // Removing oneself while the list fires is harmless.
    M()->UnRegistTicketUpdateCallback(TicketType::Stage, b);
  });
  // A second registration under a is kept beside the first, unlike item callbacks, where a
  // repeated identity is ignored.
  M()->RegistTicketUpdateCallback(TicketType::Stage, a, [&] {
    order.push_back('A');
    ++calls;
  });
  const DateTime now = GameTime::UtcNow();
  M()->UpdateTicket(Notify({{TicketType::Stage, {now, 0}}}));
  // 'A' still runs although b removed itself just before it, so a removal during the firing does
  // not make the list skip the next callback.
  EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'A'}));
  order.clear();
  M()->UnRegistTicketUpdateCallback(TicketType::Stage, a);  // the last 'a' goes
  M()->UpdateTicket(Notify({{TicketType::Stage, {now, 0}}}));
  // b left during the first notify and the later entry of a has just gone, so one callback remains
  // and calls stays at 1.
  EXPECT_EQ(order, (std::vector<char>{'a'}));
  EXPECT_EQ(calls, 1);
}

TEST_F(TicketsTest, NonRechargeCountsAreSetWithoutCallbacks) {
  int fired = 0;
  M()->RegistTicketUpdateCallback(NonRechargeTicketType::TotalWar, CallbackId::Make(), [&] { ++fired; });
  EXPECT_EQ(M()->GetNonRechargeTicketCount(NonRechargeTicketType::TotalWar), 0);
  M()->SetNonRechargeTicketDic(NonRechargeTicketType::TotalWar, 3);
  // The second call overwrites the first: the count is 2, not 3 + 2 = 5.
  M()->SetNonRechargeTicketDic(NonRechargeTicketType::TotalWar, 2);
  EXPECT_EQ(M()->GetNonRechargeTicketCount(NonRechargeTicketType::TotalWar), 2);
  EXPECT_EQ(fired, 0);
}

TEST_F(TicketsTest, ResetValuesReportTheAllowanceLeftOnTheServerClock) {
  const DateTime now = GameTime::UtcNow();
  // The arguments are the used count and the end of the period. With the end one second past, the
  // 3 uses no longer count and all 3 are left; with the end still ahead, 3 - 3 = 0 are left.
  M()->SetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Diamond, 3, now.AddSeconds(-1));
  EXPECT_EQ(M()->GetServerResetValueCount(ServerResetValueType::SearchTicketChargeCount_Diamond), 3);
  M()->SetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Diamond, 3, now.AddSeconds(1));
  EXPECT_EQ(M()->GetServerResetValueCount(ServerResetValueType::SearchTicketChargeCount_Diamond), 0);
  // The period ends by time alone.
  clock.Advance(TimeSpan::FromSeconds(2));
  EXPECT_EQ(M()->GetServerResetValueCount(ServerResetValueType::SearchTicketChargeCount_Diamond), 3);

  // The maximum is read only when the entry is made.
  ReplaceTable("SearchConfigTable", SearchConfigFile({{"RechargeDiamondSearchTicketCountPerDay", 9}}));
  // The entry made above keeps its maximum of 3 although the sheet now gives 9, so one use leaves
  // 3 - 1 = 2.
  M()->SetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Diamond, 1, now.AddDays(1));
  EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Diamond)->MaxCount, 3);
  EXPECT_EQ(M()->GetServerResetValueCount(ServerResetValueType::SearchTicketChargeCount_Diamond), 2);

  // A type without an entry.
  EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::StageTicketChargeCount_Ad), nullptr);
  EXPECT_EQ(M()->GetServerResetValueCount(ServerResetValueType::StageTicketChargeCount_Ad), 0);
}

TEST_F(TicketsTest, AnAllowanceTheSheetLacksReadsMinusOneFromCommonAndFailsFromSearch) {
  const DateTime past = GameTime::UtcNow().AddSeconds(-1);
  ReplaceTable("CommonConfigTable", CommonConfigFile({}));
  // The period is already over, so the count is the maximum itself, and the -1 of a missing common
  // row shows through unchanged.
  M()->SetServerResetValue(ServerResetValueType::StageTicketChargeCount_Ad, 0, past);
  EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::StageTicketChargeCount_Ad)->MaxCount, -1);
  EXPECT_EQ(M()->GetServerResetValueCount(ServerResetValueType::StageTicketChargeCount_Ad), -1);
  ReplaceTable("SearchConfigTable", SearchConfigFile({{"RetrySearchAdCountPerDay", std::nullopt}}));
  // The maximum is looked up before the entry is stored, so the throw leaves no entry behind and
  // the pointer below is null.
  EXPECT_THROW(M()->SetServerResetValue(ServerResetValueType::SearchBattleRetryCount_Ad, 0, past),
               VantrelPuzzle::Data::KeyNotFoundError);
  EXPECT_EQ(M()->GetServerResetValue(ServerResetValueType::SearchBattleRetryCount_Ad), nullptr);
}

TEST_F(TicketsTest, AResetTypeOutsideTheEnumIsLoggedWithMaximumZero) {
  const auto bad = static_cast<ServerResetValueType>(9);
  EXPECT_EQ(ServerDataContainer::_GetResetValueMax(bad), 0);
  EXPECT_TRUE(LoggedError("잘못된 ServerResetValueType : 9"));
  // A type outside the enum can still be set and read without a throw; 0 used of a maximum of 0
  // leaves 0.
  M()->SetServerResetValue(bad, 0, GameTime::UtcNow().AddDays(1));
  EXPECT_EQ(M()->GetServerResetValueCount(bad), 0);
}

}  // namespace
