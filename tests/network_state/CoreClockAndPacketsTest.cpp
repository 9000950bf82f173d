#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/World.h"
#include "engine/device/Application.h"
#include "network/HeartBeatWait.h"

using namespace VantrelPuzzle::Network;
namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ItemType;
using PellowBase::TicketType;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::GameTime;

namespace {

constexpr int kTimeRequest = static_cast<int>(CGPacketId::CG_UpdateServerTimeReqPacketId);
constexpr int kWishPointRequest = static_cast<int>(CGPacketId::CG_ShopMainTotalGachaLimitedWishPointReqPacketId);

class ClockTest : public MirrorTest {
 protected:
  // Application state is shared by the whole process and one test turns play mode off, so it is
  // reset here to keep that from reaching the next test.
  void TearDown() override {
    Engine::Application::ResetForTests();
    MirrorTest::TearDown();
  }
  // The stand-in answers the time request with this server time.
  void AnswerTime(DateTime serverTime) {
    // The time is captured by value because the lambda runs when a request arrives, after
    // AnswerTime has returned.
    server->SetAnswer(kTimeRequest, [serverTime](const PellowBase::PacketBase&) {
      std::vector<PacketPtr> out;
      auto a = std::make_unique<CG::GCUpdateServerTimeAnsPacket>();
      a->ServerTime = serverTime;
      out.push_back(std::move(a));
      return out;
    });
  }
};

TEST_F(ClockTest, WithoutAControllerOrASessionNothingIsSent) {
  M()->ServerTimeSynchronize();  // no controller
  StartServer();
  M()->OnApplicationFocus(true);  // a controller without a game session
  // A queued request leaves on a frame, so a few frames have to pass before a count of zero proves
  // anything.
  Frame(3);
  EXPECT_EQ(server->ReceivedCount(kTimeRequest), 0u);
  EXPECT_EQ(GameTime::UtcNow(), clock.Now());
}

TEST_F(ClockTest, GainingFocusSendsOneUnlockedTimeRequestWhoseAnswerResetsTheClock) {
  StartServer();
  ConnectGame();
  // A date far from the answer's lets the last check show that a time answer moves GameTime but
  // leaves StandardTime as it was.
  M()->StandardTime = Utc(2026, 1, 1);
  // Seven minutes ahead of the test clock, so the final comparison fails if the answer is not
  // applied.
  const DateTime serverTime = clock.Now().AddMinutes(7);
  AnswerTime(serverTime);

  // Through the engine's focus hook, as the device reports it.
  Engine::World::SetApplicationFocused(false);  // losing focus does nothing
  EXPECT_EQ(Session()->PendingCount(CGPacketId::GC_UpdateServerTimeAnsPacketId), 0u);
  Engine::World::SetApplicationFocused(true);
  EXPECT_EQ(Session()->PendingCount(CGPacketId::GC_UpdateServerTimeAnsPacketId), 1u);
  // The request is pending but holds no lock under its answer's name.
  EXPECT_EQ(LockCount("PellowShare.Packet.CGPacket.GCUpdateServerTimeAnsPacket"), 0);
  {
    // Nothing waits for the answer, so frames stepped by hand could pass its
    // deadline before the stand-in answers; in step with the server they wait briefly.
    LockStep step;
    ASSERT_TRUE(Pump([&] { return Session()->PendingCount() == 0; }));
  }
  EXPECT_TRUE(Session()->IsConnected());
  EXPECT_EQ(server->ReceivedCount(kTimeRequest), 1u);
  EXPECT_EQ(GameTime::UtcNow(), serverTime);
  EXPECT_EQ(M()->StandardTime, Utc(2026, 1, 1));
}

TEST_F(ClockTest, OutsidePlayModeFocusDoesNothing) {
  StartServer();
  ConnectGame();
  Engine::Application::SetIsPlaying(false);
  M()->OnApplicationFocus(true);
  EXPECT_EQ(Session()->PendingCount(), 0u);
}

TEST_F(ClockTest, ATimeAnswerThatNeverComesLeavesTheClock) {
  StartServer();
  ConnectGame();
  // An empty vector means that the request is received and nothing is sent back.
  server->SetAnswer(kTimeRequest, [](const PellowBase::PacketBase&) { return std::vector<PacketPtr>{}; });
  M()->ServerTimeSynchronize();
  // Waiting for the receipt first makes sure that the request really went out; otherwise an
  // unchanged clock could just mean nothing was sent.
  ASSERT_TRUE(Pump([&] { return server->ReceivedCount(kTimeRequest) == 1; }));
  Frame(5);
  EXPECT_EQ(GameTime::UtcNow(), clock.Now());
}

// The heartbeat, the server clock's request and the wish-point total: nothing waits for their
// answers, so a server that never sends them holds no frame (a battle's), in
// lock-step or by hand, while their deadline still closes the session.
struct SilentRequestCase {
  // Also the start of the error text expected at the end, name plus " waited", so it has to match
  // the logged packet name and number.
  const char* name;
  int requestId;
  CGPacketId answerId;
  std::function<void()> send;
};
// GoogleTest finds this overload by its name and uses it to print the parameter; without it a
// failing case would show as raw bytes.
void PrintTo(const SilentRequestCase& c, std::ostream* os) { *os << c.name; }

class SilentRequest : public ClockTest, public ::testing::WithParamInterface<SilentRequestCase> {};

TEST_P(SilentRequest, HoldsNoFrameAndClosesTheSessionAtItsDeadline) {
  const SilentRequestCase& c = GetParam();
  StartServer();
  ConnectGame();
  server->SetAnswer(c.requestId, [](const PellowBase::PacketBase&) { return std::vector<PacketPtr>{}; });
  c.send();
  ASSERT_EQ(Session()->PendingCount(c.answerId), 1u);
  // Read right after sending, so that the time used up by the steps in between can be taken off
  // the long step below.
  const float sent = Engine::Time::unscaledTime();
  // One frame writes it; the stand-in's receipt is waited for without frames,
  // so no game time passes towards the deadline meanwhile.
  Frame(1);
  ASSERT_TRUE(server->WaitFor([&] { return server->ReceivedCount(c.requestId) == 1; }));

  // By hand: never awaited. In lock-step: only for the brief background wait.
  EXPECT_FALSE(Session()->AwaitedAnswers().has_value());
  {
    LockStep step;
    const float before = Session()->BackgroundWaitSeconds;
    // 60 is set to be recognised again in waitSeconds. Zero then switches the wait off, and the
    // old value is put back so the deadline part runs with the session's normal setting.
    Session()->BackgroundWaitSeconds = 60.0f;
    auto awaited = Session()->AwaitedAnswers();
    ASSERT_TRUE(awaited.has_value());
    EXPECT_EQ(awaited->waitSeconds, 60.0);
    Session()->BackgroundWaitSeconds = 0.0f;
    EXPECT_FALSE(Session()->AwaitedAnswers().has_value());
    Session()->BackgroundWaitSeconds = before;
  }

  // Counted here so that only a message box raised by the deadline makes a difference.
  const size_t boxesBefore = boxes.size();
  // Steps to 29 seconds after the send: if 0.1 seconds have gone by, this step is 28.9. The
  // session must still be open there, and the next step takes it to 30.5, so the deadline has to
  // fall between the two.
  Engine::World::Step(29.0f - (Engine::Time::unscaledTime() - sent));
  EXPECT_TRUE(Session()->IsConnected());
  EXPECT_EQ(boxes.size(), boxesBefore);
  Engine::World::Step(1.5f);
  Frame(2);
  // The session object itself may be gone after the close, so it is tested before it is asked.
  EXPECT_FALSE(Session() && Session()->IsConnected());
  EXPECT_EQ(boxes.size(), boxesBefore + 1);
  EXPECT_TRUE(LoggedError(std::string(c.name) + " waited")) << c.name;
}

// The heartbeat is not sent by a direct call: its case steps the world one second past
// HeartBeatWait::seconds so that one falls due. The other two cases call the mirror's own request
// methods.
INSTANTIATE_TEST_SUITE_P(
    HeartbeatAndClock, SilentRequest,
    ::testing::Values(
        SilentRequestCase{"CGHeartBeatReqPacket(4728)", static_cast<int>(CG::CGHeartBeatReqPacket::kId),
                          CGPacketId::GC_HeartBeatAnsPacketId,
                          [] { Engine::World::Step(VantrelPuzzle::Network::HeartBeatWait::seconds + 1.0f); }},
        SilentRequestCase{"CGUpdateServerTimeReqPacket(2332)", kTimeRequest, CGPacketId::GC_UpdateServerTimeAnsPacketId,
                          [] { ServerDataContainer::Instance()->ServerTimeSynchronize(); }},
        SilentRequestCase{"CGShopMainTotalGachaLimitedWishPointReqPacket(5414)", kWishPointRequest,
                          CGPacketId::GC_ShopMainTotalGachaLimitedWishPointAnsPacketId,
                          [] { ServerDataContainer::Instance()->GachaTotalWishPoinPacket(); }}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these suffixes, so the case
      // names with their brackets cannot be used. An id that is neither of the two constants is
      // the heartbeat.
      return std::string(info.param.requestId == kTimeRequest       ? "Clock"
                         : info.param.requestId == kWishPointRequest ? "WishPoint"
                                                                     : "Heartbeat");
    });

// The item, asset and ticket rows of the common packet table, pushed by the stand-in.
class CorePacketRowsTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    // One gold and one material item, plus a ticket limit of 5 with 30 minutes per charge, which
    // the ticket case below counts with.
    MakeRoot(
        {{"ItemTable", ItemTableFile({{1001, ItemType::Gold}, {25001, ItemType::Material}})},
         {"SearchConfigTable", SearchConfigFile({{"MaxSearchTicketDefault", 5}, {"SearchTicketChargeMinute", 30}})}});
    StartServer();
    ConnectGame();
    ASSERT_NE(M(), nullptr);  // the mirror binds its rows when it starts
  }
};

TEST_F(CorePacketRowsTest, EachRowReachesItsMirrorOperation) {
  // Callbacks append here and the whole vector is compared, so an extra, repeated or misplaced
  // callback fails a case as much as an absent one.
  std::vector<std::string> fired;
  auto who = CallbackId::Make();
  M()->RegistItemUpdateCallback(ItemType::Gold, who, [&] { fired.push_back("gold"); });
  M()->RegistItemUpdateCallback(25001, who, [&] { fired.push_back("25001"); });
  M()->RegistTicketUpdateCallback(TicketType::Search, who, [&] { fired.push_back("search"); });

  // Here arrived looks at the mirror's state and fired lists the exact callbacks the packet may
  // cause. The cases share one mirror and build on each other, so their order matters: the delete
  // case removes the item that the update case added.
  struct Case {
    const char* name;
    std::function<PacketPtr()> make;
    std::function<bool()> arrived;
    std::vector<std::string> fired;
  };
  // An hour back at 30 minutes per charge turns a stored count of 0 into 60 / 30 = 2 tickets,
  // below the limit of 5.
  const DateTime base = GameTime::UtcNow().AddMinutes(-60);
  const std::vector<Case> cases = {
      {"3206 sets the asset map",
       [] {
         auto p = std::make_unique<CG::GCSendPlayerAssetPacket>();
         p->PlayerAssetMap = {{1001, 500}};
         return PacketPtr(std::move(p));
       },
       [] { return M()->GetItemCount(1001) == 500 && M()->GetItemCount(ItemType::Gold) == 0; },
       {}},
      {"3202 updates assets and rebuilds the groups",
       [] {
         // This packet brings the Gold group up to date, which the asset map did not: after that
         // one, item 1001 read 500 while Gold still read 0.
         auto p = std::make_unique<CG::GCPlayerAssetNotifyPacket>();
         PellowBase::PlayerAssetInfo a;
         a.TableId = 1001;
         a.ItemType = ItemType::Gold;
         a.Amount = 650;
         p->List = {a};
         return PacketPtr(std::move(p));
       },
       [] { return M()->GetItemCount(ItemType::Gold) == 650; },
       {"gold"}},
      {"2136 without an item does nothing",
       [] { return PacketPtr(std::make_unique<CG::GCUpdateItemNotifyPacket>()); },
       [] { return true; },
       {}},
      {"2136 updates one item",
       [] {
         // The callback is registered on the table id 25001, not on the item type, and fires both
         // for this update and for the deletion that follows.
         auto p = std::make_unique<CG::GCUpdateItemNotifyPacket>();
         p->Item = PellowBase::Item{};
         p->Item->TableId = 25001;
         p->Item->Amount = 4;
         return PacketPtr(std::move(p));
       },
       [] { return M()->GetItemCount(25001) == 4; },
       {"25001"}},
      {"2112 deletes it",
       [] {
         auto p = std::make_unique<CG::GCDeleteItemNotifyPacket>();
         p->ItemTableId = 25001;
         return PacketPtr(std::move(p));
       },
       [] { return M()->ItemsForTableID().count(25001) == 0; },
       {"25001"}},
      {"3203 replaces the tickets",
       [base] {
         auto p = std::make_unique<CG::GCUpdateTicketPacket>();
         p->UpdateTicketMap[TicketType::Search] = Packets::TimeCount{base, 0};
         return PacketPtr(std::move(p));
       },
       [] { return M()->GetTicketCount(TicketType::Search) == 2; },
       {"search"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the push so that callbacks of the previous case do not count for this one.
    fired.clear();
    // A heartbeat-free marker: the time answer queued after the packet shows it was handled.
    bool marker = false;
    server->PushToGame(c.make());
    auto marked = std::make_unique<CG::GCUpdateServerTimeAnsPacket>();
    marked->ServerTime = clock.Now();
    // Registered before the marker is pushed, so the handler is in place when it arrives.
    Session()->RegistPacketHandler(
        CGPacketId::GC_UpdateServerTimeAnsPacketId, [&](PellowBase::PacketBase&) { marker = true; }, true);
    server->PushToGame(std::move(marked));
    ASSERT_TRUE(Pump([&] { return marker; }));
    EXPECT_TRUE(c.arrived());
    EXPECT_EQ(fired, c.fired);
  }
}

TEST_F(CorePacketRowsTest, TheMirrorBindsItsRowsAndTheCharacterRowsAtStartUp) {
  auto& table = CommonPacketTable::Instance();
  for (int id :
       {static_cast<int>(CG::GCDeleteItemNotifyPacket::kId), static_cast<int>(CG::GCUpdateItemNotifyPacket::kId),
        static_cast<int>(CG::GCPlayerAssetNotifyPacket::kId), static_cast<int>(CG::GCUpdateTicketPacket::kId),
        static_cast<int>(CG::GCSendPlayerAssetPacket::kId), static_cast<int>(CG::GCUpdateEquipmentNotifyPacket::kId),
        static_cast<int>(CG::GCSendEquipmentSlotDataNotifyPacket::kId),
        static_cast<int>(CG::GCUpdateMountNotifyPacket::kId),
        static_cast<int>(CG::GCSendMountSlotDataNotifyPacket::kId),
        static_cast<int>(CG::GCSendHeroDataNotifyPacket::kId), static_cast<int>(CG::GCUpdateHeroExpNotifyPacket::kId),
        static_cast<int>(CG::GCSendCostumeDataNotifyPacket::kId),
        static_cast<int>(CG::GCUpdateCostumeNotifyPacket::kId)}) {
    SCOPED_TRACE(id);
    ASSERT_NE(table.Find(id), nullptr);
    // A row can be in the table without an operation attached, so finding it is not enough; bound
    // shows that the mirror attached one.
    EXPECT_TRUE(static_cast<bool>(table.Find(id)->bound));
  }
}

}  // namespace

#include "network/RequestOperationMirror.h"

namespace {

// The session's request operations see the mirror's clock request and total war state.
TEST_F(ClockTest, RequestOperationsReachTheMirrorsClockAndTotalWarState) {
  ASSERT_NE(M(), nullptr);  // the mirror binds its entries when it starts
  auto& ops = RequestOperationMirror::Instance();
  ASSERT_TRUE(ops.TotalWarInfo && ops.TotalWarDifficultForLocalSelect && ops.ServerTimeSynchronize);
  // Null as long as the mirror holds no total war info.
  EXPECT_EQ(ops.TotalWarInfo(), nullptr);
  M()->TotalWarInfo = PellowBase::TotalWarInfoData{};
  M()->TotalWarDifficultForLocalSelect = PellowBase::TotalWarDifficult::Hard;
  // Addresses are compared: the operation hands out the mirror's own object, not a copy, so later
  // changes to it are visible through the pointer.
  EXPECT_EQ(ops.TotalWarInfo(), &*M()->TotalWarInfo);
  EXPECT_EQ(ops.TotalWarDifficultForLocalSelect(), PellowBase::TotalWarDifficult::Hard);

  StartServer();
  ConnectGame();
  ops.ServerTimeSynchronize();
  EXPECT_EQ(Session()->PendingCount(CGPacketId::GC_UpdateServerTimeAnsPacketId), 1u);
}

}  // namespace
