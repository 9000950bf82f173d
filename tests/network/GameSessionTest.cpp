#include <gtest/gtest.h>

#include "NetFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowLobby.h"
#include "engine/Time.h"
#include "network/GameSession.h"
#include "network/HeartBeatWait.h"
#include "network/LobbySession.h"
#include "network/frame/FrameCodec.h"

using namespace VantrelPuzzle::Network;
using VantrelPuzzle::StandIn::StandInServer;
namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

namespace {

class GameSessionTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    session = std::make_unique<GameSession>();
    // The fixture keeps a plain pointer to the session under test, so it has to be cleared before
    // that session is destroyed, as TearDown does.
    awaited = session.get();
    session->OnShowDisconnectInfo = [this] { ++disconnectBoxes; };
    ASSERT_TRUE(session->ConnectToServer("127.0.0.1", server->GamePort()));
    // The client can be connected before the server has taken the connection in, so the tests
    // start only once the server counts it.
    ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
  }
  void TearDown() override {
    awaited = nullptr;
    session.reset();
    NetFixture::TearDown();
  }
  template <class Cond>
  bool Pump(Cond cond) {
    // Steps frames until the condition holds and runs the session's Update along with them;
    // without Update nothing would be written or delivered.
    return StepUntil(cond, [this] { session->Update(); });
  }
  // Answers every start-search request with a 4802 carrying the request's map id.
  void AnswerStartSearch(ContentsErrorCode code = ContentsErrorCode::SUCCESS) {
    // The answer is built later, when a request arrives, so code is captured by value. The cast is
    // valid because the handler is registered under this request's id only.
    server->SetAnswer(static_cast<int>(CG::CGStartSearchReqPacket::kId), [code](const PellowBase::PacketBase& req) {
      std::vector<StandInServer::PacketPtr> out;
      auto ans = std::make_unique<CG::GCStartSearchAnsPacket>();
      ans->SearchMapId = static_cast<const CG::CGStartSearchReqPacket&>(req).SearchMapId;
      ans->ErrorCode = code;
      out.push_back(std::move(ans));
      return out;
    });
  }
  static std::unique_ptr<CG::CGStartSearchReqPacket> Search(int map) {
    auto p = std::make_unique<CG::CGStartSearchReqPacket>();
    p->SearchMapId = map;
    return p;
  }

  std::unique_ptr<GameSession> session;
  int disconnectBoxes = 0;
};

// Locks are counted under the dotted class name of the answer, not of the request, so requests
// that wait for the same answer share one count.
const std::string kSearchKey = "PellowShare.Packet.CGPacket.GCStartSearchAnsPacket";

// Both requests wait for the same answer id, so only their order can tell the answers apart: the
// oldest waiting request takes the next answer. The lock count goes 2, 1, 0, one step for each
// answer, and must not drop to 0 with the first.
TEST_F(GameSessionTest, SecondAnswerOfSameIdGoesToSecondRequestAndLockIsCounted) {
  // Only the first request is answered at once; the second answer is pushed later.
  server->SetAnswer(static_cast<int>(CG::CGStartSearchReqPacket::kId), [](const PellowBase::PacketBase& req) {
    std::vector<StandInServer::PacketPtr> out;
    const int map = static_cast<const CG::CGStartSearchReqPacket&>(req).SearchMapId;
    // An empty list means that the server takes the request and sends nothing, which leaves the
    // second one waiting.
    if (map != 1) return out;
    auto ans = std::make_unique<CG::GCStartSearchAnsPacket>();
    ans->SearchMapId = map;
    out.push_back(std::move(ans));
    return out;
  });
  std::vector<std::string> calls;
  session->SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
      Search(1), CGPacketId::GC_StartSearchAnsPacketId,
      [&](CG::GCStartSearchAnsPacket& a) { calls.push_back("A" + std::to_string(a.SearchMapId)); });
  session->SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
      Search(2), CGPacketId::GC_StartSearchAnsPacketId,
      [&](CG::GCStartSearchAnsPacket& a) { calls.push_back("B" + std::to_string(a.SearchMapId)); });
  EXPECT_EQ(session->LockCount(kSearchKey), 2);
  // The second request is written a frame after the first, so the test waits until the server has
  // both before it pushes the answer meant for the second.
  ASSERT_TRUE(Pump([&] {
    return calls.size() == 1 && server->ReceivedCount(static_cast<int>(CG::CGStartSearchReqPacket::kId)) == 2;
  }));
  EXPECT_EQ(calls, (std::vector<std::string>{"A1"}));
  EXPECT_EQ(session->LockCount(kSearchKey), 1);
  auto second = std::make_unique<CG::GCStartSearchAnsPacket>();
  second->SearchMapId = 2;
  server->PushToGame(std::move(second));
  ASSERT_TRUE(Pump([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"A1", "B2"}));
  EXPECT_EQ(session->LockCount(kSearchKey), 0);
}

// One Update writes at most one packet, so a queue of two needs two frames. Footprints number a
// session's packets from 1 in the order they are written.
TEST_F(GameSessionTest, TwoQueuedPacketsAreWrittenOnSuccessiveFramesWithFootprints) {
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>());
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>());
  EXPECT_EQ(session->QueuedSendCount(), 2u);
  Engine::World::Step(kFrame);
  session->Update();
  EXPECT_EQ(session->QueuedSendCount(), 1u);
  Engine::World::Step(kFrame);
  session->Update();
  EXPECT_EQ(session->QueuedSendCount(), 0u);
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 2; }));
  auto got = server->Received();
  EXPECT_EQ(got[0].footPrint, 1);
  EXPECT_EQ(got[1].footPrint, 2);
}

TEST_F(GameSessionTest, ErrorAnswerShowsCommonBoxThenErrorHandlerOnly) {
  struct Case {
    int code;
    const char* box;  // null: none
  };
  const Case cases[] = {{688, "SystemInfo/MaxStack_Inventory"}, {695, "Stage/Cannot_Enter_LimitCondition"},
                        {705, "SystemInfo/MaxStack_Asset"},     {706, "SystemInfo/MaxStack_Rider"},
                        {707, "SystemInfo/MaxStack_Mount"},     {708, "SystemInfo/MaxStack_MountReady"},
                        {709, "SystemInfo/MaxStack_Warehouse"}, {614, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    boxes.clear();
    AnswerStartSearch(static_cast<ContentsErrorCode>(c.code));
    bool answered = false;
    std::vector<int> errors;
    // 99 matches neither 0 nor 1 box, so the comparison below holds only if the error handler
    // really recorded the count. Equal counts prove that the box was shown before the handler ran.
    size_t boxesAtError = 99;
    session->SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
        Search(1), CGPacketId::GC_StartSearchAnsPacketId, [&](CG::GCStartSearchAnsPacket&) { answered = true; },
        [&](ContentsErrorCode code) {
          errors.push_back(static_cast<int>(code));
          boxesAtError = boxes.size();
        });
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    EXPECT_FALSE(answered);
    EXPECT_EQ(errors, (std::vector<int>{c.code}));
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes[0].text, c.box);
    }
    EXPECT_EQ(boxesAtError, boxes.size());
    // An error releases the lock just as an answer does.
    EXPECT_EQ(session->LockCount(kSearchKey), 0);
  }
}

// The common step of a packet runs before its subscribers, and a throw there keeps the packet from
// them. A throwing subscriber stops only itself. The delete notify therefore gives 1 entry and the
// two updates 3 each: common, sub and late, with the throwing handler in between leaving none.
// That makes the 7 awaited below.
TEST_F(GameSessionTest, CommonStepRunsBeforeHandlersAndAThrowIsIsolated) {
  std::vector<std::string> order;
  CommonPacketTable::Instance().Bind(static_cast<int>(CG::GCUpdateItemNotifyPacket::kId),
                                     [&](PellowBase::PacketBase&) { order.push_back("common2136"); });
  CommonPacketTable::Instance().Bind(static_cast<int>(CG::GCDeleteItemNotifyPacket::kId), [&](PellowBase::PacketBase&) {
    order.push_back("common2112");
    throw std::runtime_error("mirror broke");
  });
  session->RegistPacketHandler(
      CGPacketId::GC_UpdateItemNotifyPacketId, [&](PellowBase::PacketBase&) { order.push_back("sub2136"); }, false);
  session->RegistPacketHandler(
      CGPacketId::GC_DeleteItemNotifyPacketId, [&](PellowBase::PacketBase&) { order.push_back("sub2112"); }, false);
  const int token = session->RegistPacketHandler(
      CGPacketId::GC_UpdateItemNotifyPacketId, [&](PellowBase::PacketBase&) { throw std::runtime_error("screen"); },
      false);
  session->RegistPacketHandler(
      CGPacketId::GC_UpdateItemNotifyPacketId, [&](PellowBase::PacketBase&) { order.push_back("late2136"); }, false);
  // A bundle of three: delivered one by one in list order, never as the bundle.
  auto bundle = std::make_unique<CG::GCRequestAnsPacket>();
  bundle->Push(std::make_unique<CG::GCDeleteItemNotifyPacket>());
  bundle->Push(std::make_unique<CG::GCUpdateItemNotifyPacket>());  // no Item: still reaches subscribers
  bundle->Push(std::make_unique<CG::GCUpdateItemNotifyPacket>());
  int bundles = 0;
  session->RegistPacketHandler(
      CGPacketId::GC_RequestAnsPacketId, [&](PellowBase::PacketBase&) { ++bundles; }, false);
  server->PushToGame(std::move(bundle));
  ASSERT_TRUE(Pump([&] { return order.size() >= 7; }));
  EXPECT_EQ(order, (std::vector<std::string>{"common2112", "common2136", "sub2136", "late2136", "common2136", "sub2136",
                                             "late2136"}));
  // A subscriber to the bundle's own id hears nothing, since only the packets inside are
  // delivered.
  EXPECT_EQ(bundles, 0);
  EXPECT_TRUE(LogsContain("GCUpdateItemNotifyPacket(2136)"));
  session->UnRegistPacketHandler(token);
}

TEST_F(GameSessionTest, ABundleNestedInABundleIsDroppedWithALineAndTheRestDelivered) {
  std::vector<int> order;
  // Subscribing to the heartbeat answer and to the bundle id as well means that a delivery of the
  // nested bundle or of its content would show up in order.
  for (auto id : {CGPacketId::GC_DeleteItemNotifyPacketId, CGPacketId::GC_UpdateItemNotifyPacketId,
                  CGPacketId::GC_HeartBeatAnsPacketId, CGPacketId::GC_RequestAnsPacketId}) {
    session->RegistPacketHandler(
        id, [&order, id](PellowBase::PacketBase&) { order.push_back(static_cast<int>(id)); }, false);
  }
  auto nested = std::make_unique<CG::GCRequestAnsPacket>();
  nested->Push(std::make_unique<CG::GCHeartBeatAnsPacket>());
  auto bundle = std::make_unique<CG::GCRequestAnsPacket>();
  bundle->Push(std::make_unique<CG::GCDeleteItemNotifyPacket>());
  bundle->ResultList.push_back(std::move(nested));  // the server's codec nests what Push would refuse
  bundle->Push(std::make_unique<CG::GCUpdateItemNotifyPacket>());
  server->PushToGame(std::move(bundle));
  ASSERT_TRUE(Pump([&] { return order.size() >= 2; }));
  EXPECT_EQ(order, (std::vector<int>{2112, 2136}));
  EXPECT_TRUE(LogsContain("network: game session drops a bundle nested in a bundle, with its 1 packets"));
}

// A throw in the common step means that the client's state may not match the packet, so the
// waiting request gets the error code -1 instead of its answer, and the subscriber is skipped too.
TEST_F(GameSessionTest, ThrowingCommonStepFailsTheHeadWithUnknown) {
  CommonPacketTable::Instance().Bind(static_cast<int>(CG::GCDeleteItemNotifyPacket::kId),
                                     [](PellowBase::PacketBase&) { throw std::runtime_error("mirror"); });
  std::vector<int> errors;
  bool answered = false;
  session->RegistPacketHandler(
      CGPacketId::GC_DeleteItemNotifyPacketId, [&](PellowBase::PacketBase&) { answered = true; }, false);
  // The heartbeat request is only a carrier here: it is told to wait for the delete notify, so the
  // packet pushed below counts as its answer.
  session->SendPacket(
      std::make_unique<CG::CGHeartBeatReqPacket>(), CGPacketId::GC_DeleteItemNotifyPacketId,
      [&](PellowBase::PacketBase&) { answered = true; },
      [&](ContentsErrorCode c) { errors.push_back(static_cast<int>(c)); });
  server->PushToGame(std::make_unique<CG::GCDeleteItemNotifyPacket>());
  ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
  EXPECT_EQ(errors, (std::vector<int>{-1}));
  EXPECT_FALSE(answered);
}

TEST_F(GameSessionTest, HeartbeatAfter540UnscaledSecondsOnlyOnce) {
  // 539 s and one frame are still below 540, so nothing may be queued; the 2 s that follow cross
  // the limit.
  Engine::World::Step(539.0f);
  session->Update();
  Engine::World::Step(kFrame);
  session->Update();
  EXPECT_EQ(session->QueuedSendCount(), 0u);
  Engine::World::Step(2.0f);
  session->Update();  // queues the heartbeat
  // The heartbeat is itself a request that waits for an answer. It counts as pending from the
  // moment it is queued, before it is written.
  EXPECT_EQ(session->PendingCount(CGPacketId::GC_HeartBeatAnsPacketId), 1u);
  Engine::World::Step(kFrame);
  session->Update();  // writes it
  Engine::World::Step(kFrame);
  session->Update();
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 1; }));
  {
    // Nothing waits for the heartbeat's answer: in step with the server the
    // frames wait briefly, so its deadline cannot pass before the answer lands.
    LockStep step;
    ASSERT_TRUE(Pump([&] { return session->PendingCount() == 0; }));
  }
  ASSERT_TRUE(session->IsConnected());
  // A thousand seconds pass in steps of 100, with a packet sent in each, so the session is never
  // quiet for 540 s and the server's count must stay at 1. The earlier answer had to land first: a
  // heartbeat still pending would meet the request deadline in the first of these steps.
  for (int i = 0; i < 10; ++i) {
    Engine::World::Step(100.0f);
    session->SendPacket(std::make_unique<CG::CGUpdateServerTimeReqPacket>());
    session->Update();
  }
  Engine::World::Step(kFrame);
  session->Update();
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)), 1u);
}

TEST_F(GameSessionTest, AShortenedWaitBringsTheHeartbeatSoonerAndTheDefaultIs540) {
  EXPECT_EQ(HeartBeatWait::seconds, 540.0f);
  // Back to the default however this test ends: the wait is shared by every session.
  struct Restore {
    ~Restore() { HeartBeatWait::seconds = GameSession::_HeartBeatSeconds; }
  } restore;
  // Set only after restore exists, so its destructor puts the default back even when an ASSERT
  // leaves the test early. With 5 s, the check at 4 s finds nothing and the one at 6 s finds the
  // heartbeat.
  HeartBeatWait::seconds = 5.0f;
  Engine::World::Step(4.0f);
  session->Update();
  EXPECT_EQ(session->PendingCount(CGPacketId::GC_HeartBeatAnsPacketId), 0u);
  Engine::World::Step(2.0f);
  session->Update();
  EXPECT_EQ(session->PendingCount(CGPacketId::GC_HeartBeatAnsPacketId), 1u);
  Engine::World::Step(kFrame);
  session->Update();
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 1; }));
}

// When the server closes the connection, the waiting requests fail oldest first with 263, and only
// then does the box appear. The handlers can therefore clean up before the player sees anything.
TEST_F(GameSessionTest, LostConnectionFailsPendingWith263BeforeOneBox) {
  server->SetAnswer(static_cast<int>(CG::CGStartSearchReqPacket::kId),
                    [](const PellowBase::PacketBase&) { return std::vector<StandInServer::PacketPtr>{}; });
  std::vector<std::string> events;
  session->OnShowDisconnectInfo = [&] { events.push_back("box"); };
  for (int map : {1, 2}) {
    session->SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
        Search(map), CGPacketId::GC_StartSearchAnsPacketId, [](CG::GCStartSearchAnsPacket&) {},
        [&, map](ContentsErrorCode c) {
          events.push_back(std::to_string(map) + ":" + std::to_string(static_cast<int>(c)));
          // A request's lock is released before its error handler runs: the first handler still
          // sees the second request's lock, and the second sees none.
          EXPECT_EQ(session->LockCount(kSearchKey), map == 1 ? 1 : 0);
        });
  }
  // Both requests must have reached the server before it closes, so that both are waiting for
  // answers and neither is still in the queue.
  ASSERT_TRUE(Pump([&] { return server->ReceivedCount(static_cast<int>(CG::CGStartSearchReqPacket::kId)) == 2; }));
  server->CloseGameNow();
  ASSERT_TRUE(Pump([&] { return !events.empty() && events.back() == "box"; }));
  EXPECT_EQ(events, (std::vector<std::string>{"1:263", "2:263", "box"}));
  // Writing while gone shows no second box.
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>());
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>());
  for (int i = 0; i < 3; ++i) session->Update();
  EXPECT_EQ(std::count(events.begin(), events.end(), "box"), 1);
  EXPECT_FALSE(session->IsConnected());
}

TEST_F(GameSessionTest, BadLengthEndsTheSessionWithOneBox) {
  // Values on both sides of the accepted range 4..16383. Each needs a fresh session, because a bad
  // length ends the one that received it.
  for (int length : {0, 3, 0x8000, 16384}) {
    SCOPED_TRACE(length);
    auto s = std::make_unique<GameSession>();
    int shown = 0;
    s->OnShowDisconnectInfo = [&] { ++shown; };
    const int before = server->GameConnectionsAccepted();
    ASSERT_TRUE(s->ConnectToServer("127.0.0.1", server->GamePort()));
    // The total of accepted connections is used while the old session is still open. Once the new
    // connection is in, the old one is dropped, and a count of 1 open connection can then only
    // mean the new one.
    ASSERT_TRUE(server->WaitFor([&] { return server->GameConnectionsAccepted() == before + 1; }));
    session.reset();  // only the new one receives
    awaited = s.get();
    ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 1; }));
    // A header with the bad length and 4 zero bytes after it, sent raw because the normal encoder
    // would write a correct length.
    std::vector<std::byte> raw(8);
    FrameHeader::Write(raw.data(), static_cast<int>(CG::GCHeartBeatAnsPacket::kId), 0, length);
    server->SendRawToGame(raw);
    ASSERT_TRUE(StepUntil([&] { return shown == 1; }, [&] { s->Update(); }));
    // Further updates on the closed session must not report the same loss again.
    for (int i = 0; i < 3; ++i) s->Update();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(s->IsConnected());
    awaited = nullptr;
    s.reset();
    ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 0; }));
  }
}

TEST_F(GameSessionTest, FramesByteByByteAndSeveralPerWriteAllArrive) {
  std::vector<int> ids;
  session->RegistPacketHandler(
      CGPacketId::GC_HeartBeatAnsPacketId, [&](PellowBase::PacketBase& p) { ids.push_back(p.PacketId); }, false);
  session->RegistPacketHandler(
      CGPacketId::GC_DeleteItemNotifyPacketId, [&](PellowBase::PacketBase& p) { ids.push_back(p.PacketId); }, false);
  auto a = StandInServer::Encode(CG::GCHeartBeatAnsPacket(), false);
  auto b = StandInServer::Encode(CG::GCDeleteItemNotifyPacket(), false);
  // Two complete frames in one write: both have to be delivered although they can arrive in a
  // single read. The second send passes the same bytes in single-byte writes.
  a.insert(a.end(), b.begin(), b.end());
  server->SendRawToGame(a);
  ASSERT_TRUE(Pump([&] { return ids.size() == 2; }));
  server->SendRawToGame(a, true);
  ASSERT_TRUE(Pump([&] { return ids.size() == 4; }));
  EXPECT_EQ(ids,
            (std::vector<int>{
                static_cast<int>(CG::GCHeartBeatAnsPacket::kId), static_cast<int>(CG::GCDeleteItemNotifyPacket::kId),
                static_cast<int>(CG::GCHeartBeatAnsPacket::kId), static_cast<int>(CG::GCDeleteItemNotifyPacket::kId)}));
  // An undecodable body is logged and reading goes on.
  std::vector<std::byte> junk(4 + 3, std::byte{0xFF});
  // The frame itself is valid, 4 header bytes and 3 body bytes making 7; only the body cannot be
  // decoded. The frame limits stay intact, so the packet sent behind it must still arrive and the
  // connection must stay up, unlike after a bad length.
  FrameHeader::Write(junk.data(), static_cast<int>(CG::GCUpdateItemNotifyPacket::kId), 0, 7);
  server->SendRawToGame(junk);
  server->SendRawToGame(b);
  ASSERT_TRUE(Pump([&] { return ids.size() == 5; }));
  EXPECT_TRUE(session->IsConnected());
}

// A disconnect asked for by the client fails the waiting requests but shows no box, in contrast to
// a lost connection. The request here was never written, since no Update ran, and it still has to
// be failed.
TEST_F(GameSessionTest, DisconnectTwiceIsQuietAndFailsPendingOnce) {
  int failures = 0;
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>(), CGPacketId::GC_HeartBeatAnsPacketId, {},
                      [&](ContentsErrorCode c) {
                        EXPECT_EQ(c, ContentsErrorCode::NETWORK_STATE_UNSTABLE);
                        ++failures;
                      });
  session->Disconnect();
  session->Disconnect();
  // Checked before any Update, so Disconnect has to call the error handlers itself. The second
  // call finds nothing waiting.
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(session->IsConnected());
  session->Update();
  EXPECT_EQ(disconnectBoxes, 0);
  ASSERT_TRUE(server->WaitFor([&] { return server->GameConnections() == 0; }));
}

TEST_F(GameSessionTest, LargePacketsTravelInFragmentsAndOversizedOnesAreDropped) {
  // Client to server: 20 000 encoded bytes leave as three fragments and arrive
  // whole (a packet every build sends; a release build refuses developer ones).
  auto big = std::make_unique<CG::CGChangeNickNameReqPacket>();
  big->NewNickName = std::string(20000, 'c');
  session->SendPacket(std::move(big));
  session->Update();
  ASSERT_TRUE(server->WaitFor(
      [&] { return server->ReceivedCount(static_cast<int>(CG::CGChangeNickNameReqPacket::kId)) == 1; }));
  // The encoding adds some bytes to the 20000 characters. Two full fragments carry 16376 of them,
  // and the rest fits into a third.
  EXPECT_GT(server->Received().back().bodyBytes, 20000u);

  // Server to client: a fragmented notify reaches its subscriber intact.
  std::string got;
  session->RegistPacketHandler(
      CGPacketId::GC_PrintMessageNotifyPacketId,
      [&](PellowBase::PacketBase& p) { got = static_cast<CG::GCPrintMessageNotifyPacket&>(p).Message.value_or(""); },
      false);
  auto notice = std::make_unique<CG::GCPrintMessageNotifyPacket>();
  notice->Message = std::string(30000, 'm');
  server->PushToGame(std::move(notice));
  ASSERT_TRUE(Pump([&] { return !got.empty(); }));
  EXPECT_EQ(got, std::string(30000, 'm'));

  // Above the encoding limit: dropped with a log line, and the session goes on.
  session->MaxPacketBytes = 1000;
  auto tooBig = std::make_unique<CG::CGChangeNickNameReqPacket>();
  tooBig->NewNickName = std::string(2000, 'x');
  session->SendPacket(std::move(tooBig));
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>());
  // Two updates give each of the two queued packets a turn, so the heartbeat goes out whether or
  // not the dropped packet uses up a frame.
  session->Update();
  session->Update();
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 1; }));
  // The 1 is the first, accepted nickname packet; the oversized one must not have added to it.
  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CG::CGChangeNickNameReqPacket::kId)), 1u);
  EXPECT_TRUE(LogsContain("above 1000; dropped"));
  EXPECT_TRUE(session->IsConnected());
}

// The first part shows that a notify pushed behind an answer is delivered after it. The second
// part cuts the connection in the middle of a frame: the incomplete bytes must not count as a
// packet or as a second error, so one failure and one box remain.
TEST_F(GameSessionTest, PushAfterARequestFollowsItsAnswerAndAHalfFrameThenCloseIsOneLoss) {
  AnswerStartSearch();
  server->PushAfterRequest(static_cast<int>(CG::CGStartSearchReqPacket::kId),
                           [] { return std::make_unique<CG::GCDeleteItemNotifyPacket>(); });
  std::vector<std::string> order;
  session->RegistPacketHandler(
      CGPacketId::GC_DeleteItemNotifyPacketId, [&](PellowBase::PacketBase&) { order.push_back("notify"); }, false);
  session->SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
      Search(1), CGPacketId::GC_StartSearchAnsPacketId,
      [&](CG::GCStartSearchAnsPacket&) { order.push_back("answer"); });
  ASSERT_TRUE(Pump([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"answer", "notify"}));

  std::vector<int> failures;
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>(), CGPacketId::GC_HeartBeatAnsPacketId, {},
                      [&](ContentsErrorCode c) { failures.push_back(static_cast<int>(c)); });
  // Setting the silent answer after SendPacket is early enough, because the request only leaves
  // with the Update below.
  server->SetAnswer(static_cast<int>(CG::CGHeartBeatReqPacket::kId),
                    [](const PellowBase::PacketBase&) { return std::vector<StandInServer::PacketPtr>{}; });
  session->Update();
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 1; }));
  server->CloseGameMidFrame();
  ASSERT_TRUE(Pump([&] { return disconnectBoxes == 1; }));
  for (int i = 0; i < 3; ++i) session->Update();
  EXPECT_EQ(disconnectBoxes, 1);
  EXPECT_EQ(failures, std::vector<int>{263});
}

}  // namespace

namespace {

// Covers requests that stay unanswered while the connection itself is up. The limit lies near 30
// s, so the tests look once at 29 s, where nothing may have happened, and again at 30.5 s.
class RequestDeadline : public GameSessionTest {
 protected:
  void Silence(int requestId) {
    server->SetAnswer(requestId, [](const PellowBase::PacketBase&) { return std::vector<StandInServer::PacketPtr>{}; });
  }
  // The whole span passes in one step followed by one Update, so a long wait is a single long
  // frame to the session.
  void Wait(float seconds) {
    Engine::World::Step(seconds);
    session->Update();
  }
};

TEST_F(RequestDeadline, SilentServerFailsEveryWaitingRequestInOrderThenOneBox) {
  Silence(static_cast<int>(CG::CGStartSearchReqPacket::kId));
  std::vector<std::string> events;
  session->OnShowDisconnectInfo = [&] { events.push_back("box"); };
  // Taken before the requests are sent, so the time subtracted below is never less than what
  // either request has already waited.
  const float sent = Engine::Time::unscaledTime();
  for (int map : {1, 2}) {
    session->SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
        Search(map), CGPacketId::GC_StartSearchAnsPacketId,
        [&](CG::GCStartSearchAnsPacket&) { events.push_back("answer"); },
        [&, map](ContentsErrorCode c) {
          events.push_back(std::to_string(map) + ":" + std::to_string(static_cast<int>(c)));
        });
  }
  ASSERT_TRUE(Pump([&] { return server->ReceivedCount(static_cast<int>(CG::CGStartSearchReqPacket::kId)) == 2; }));
  // The frames pumped until the server had both count towards the deadline; on
  // a loaded machine they can add up to seconds.
  Wait(29.0f - (Engine::Time::unscaledTime() - sent));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(session->IsConnected());
  // Brings the wait to 30.5 s. The spare half second also covers the second request, which is
  // written a frame after the first.
  Wait(1.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"1:263", "2:263", "box"}));
  EXPECT_EQ(session->LockCount(kSearchKey), 0);
  EXPECT_EQ(session->PendingCount(), 0u);
  EXPECT_FALSE(session->IsConnected());
  EXPECT_TRUE(LogsContain("CGStartSearchReqPacket(4801) waited"));
  // Another 93 s pass on the closed session without a second box.
  for (int i = 0; i < 3; ++i) Wait(31.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "box"), 1);
}

// Update has to handle the packets that have arrived before it looks at the deadline. In the other
// order, a long frame would fail a request whose answer is already there, and close a working
// connection.
TEST_F(RequestDeadline, AnswerWaitingInTheFrameTheDeadlinePassesWinsOnce) {
  AnswerStartSearch();
  int answers = 0, errors = 0;
  session->SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
      Search(4), CGPacketId::GC_StartSearchAnsPacketId, [&](CG::GCStartSearchAnsPacket&) { ++answers; },
      [&](ContentsErrorCode) { ++errors; });
  session->Update();  // writes it
  ASSERT_TRUE(
      server->WaitFor([&] { return session->HasReceived({static_cast<int>(CGPacketId::GC_StartSearchAnsPacketId)}); }));
  Wait(31.0f);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(disconnectBoxes, 0);
  EXPECT_TRUE(session->IsConnected());
}

// The heartbeat falls under the same deadline as any request, which is how a quiet but dead
// connection gets noticed: 540 s until it is sent, then about 30 s until the box.
TEST_F(RequestDeadline, AnUnansweredHeartbeatClosesTheSession) {
  Silence(static_cast<int>(CG::CGHeartBeatReqPacket::kId));
  Wait(541.0f);  // queues the heartbeat
  Wait(kFrame);  // writes it
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 1; }));
  Wait(29.0f);
  EXPECT_EQ(disconnectBoxes, 0);
  Wait(1.5f);
  EXPECT_EQ(disconnectBoxes, 1);
  EXPECT_TRUE(LogsContain("CGHeartBeatReqPacket(4728) waited"));
}

// The lobby session keeps the same deadline on its own port. Having no error handler, the request
// leaves only the box to report the failure, and it must be gone from the pending list afterwards.
TEST_F(NetFixture, SilentLobbyClosesItsSessionAfterTheDeadline) {
  namespace CL = PellowShare::Packet::CLPacket;
  server->SetAnswer(static_cast<int>(CL::CLEnterLobbyReqPacket::kId),
                    [](const PellowBase::PacketBase&) { return std::vector<StandInServer::PacketPtr>{}; });
  LobbySession lobby;
  int shown = 0, answered = 0;
  lobby.OnShowDisconnectInfo = [&] { ++shown; };
  ASSERT_TRUE(lobby.ConnectToServer("127.0.0.1", server->LobbyPort()));
  lobby.SendPacket(std::make_unique<CL::CLEnterLobbyReqPacket>(),
                   PellowShare::Packet::CLPacketId::LC_EnterLobbyAnsPacketId,
                   [&](PellowBase::PacketBase&) { ++answered; });
  lobby.Update();
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CL::CLEnterLobbyReqPacket::kId)) == 1; }));
  Engine::World::Step(29.0f);
  lobby.Update();
  EXPECT_EQ(shown, 0);
  Engine::World::Step(1.5f);
  lobby.Update();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(answered, 0);
  EXPECT_FALSE(lobby.IsConnected());
  EXPECT_EQ(lobby.PendingCount(), 0u);
  EXPECT_TRUE(LogsContain("CLEnterLobbyReqPacket(2) waited"));
}

}  // namespace

namespace {

// What a build without the developer tools does: developer-only classes are
// refused before anything is queued or awaited, other packets still go.
TEST_F(GameSessionTest, ReleaseSessionRefusesDeveloperOnlyPackets) {
  session->RefuseDevOnlyPackets = true;
  int refusals = 0;
  // The listener refers to the local refusals, so it is removed again below before the test ends.
  // It counts log lines, one for each refused packet.
  const int token = Engine::Log::AddListener([&](Engine::LogType, std::string_view msg, std::string_view) {
    if (msg.find("developer-only packet") != std::string_view::npos) ++refusals;
  });
  session->SendPacket(std::make_unique<CG::CGAdminCommandReqPacket>());
  session->SendPacket(std::make_unique<CG::CGAdminCommandNoTraceableReqPacket>());
  session->SendPacket(std::make_unique<CG::CGDevLoginReqPacket>());
  // The typed and the locking forms are tried as well, since they also register a waiting request.
  // A refusal has to come before that, or the request would run into its deadline and close the
  // session.
  session->SendPacket<CG::GCShopMainTestPurchaseCashAnsPacket>(
      std::make_unique<CG::CGShopMainTestPurchaseCashReqPacket>(), CGPacketId::GC_ShopMainTestPurchaseCashAnsPacketId,
      [](CG::GCShopMainTestPurchaseCashAnsPacket&) {});
  session->SendPacketAutoLockT<CG::GCAdminCommandAnsPacket>(std::make_unique<CG::CGAdminCommandReqPacket>(),
                                                            CGPacketId::GC_AdminCommandAnsPacketId,
                                                            [](CG::GCAdminCommandAnsPacket&) {});
  session->AdminCommand("item 7001 10");
  Engine::Log::RemoveListener(token);
  EXPECT_EQ(session->QueuedSendCount(), 0u);
  EXPECT_EQ(session->PendingCount(), 0u) << "nothing waits for an answer that cannot come";
  // A lock taken for a refused packet would never be released, because no answer comes to release
  // it.
  EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCAdminCommandAnsPacket"), 0);
#ifdef VANTREL_DEV_TOOLS
  EXPECT_EQ(refusals, 6);
#else
  EXPECT_EQ(refusals, 5) << "without the developer tools the administrator command sends nothing at all";
#endif
  // Queued last on purpose: packets leave in order, so once the server has the heartbeat, a
  // developer packet queued earlier would have reached it too, and the zero counts below mean
  // something.
  session->SendPacket(std::make_unique<CG::CGHeartBeatReqPacket>());
  EXPECT_EQ(session->QueuedSendCount(), 1u);
  Engine::World::Step(kFrame);
  session->Update();
  ASSERT_TRUE(
      server->WaitFor([&] { return server->ReceivedCount(static_cast<int>(CG::CGHeartBeatReqPacket::kId)) == 1; }));
  for (int id : {130, 132, 2307, 5412}) EXPECT_EQ(server->ReceivedCount(id), 0) << id;
}

#ifdef VANTREL_DEV_TOOLS
TEST_F(GameSessionTest, DeveloperBuildSendsAdministratorCommandsAndHearsTheirCodes) {
  server->SetAnswer(static_cast<int>(CG::CGAdminCommandReqPacket::kId), [](const PellowBase::PacketBase& req) {
    std::vector<StandInServer::PacketPtr> out;
    auto ans = std::make_unique<CG::GCAdminCommandAnsPacket>();
    // Command is optional, and a missing one is treated as empty text, which gives the parameter
    // error just as the incomplete "item 7001" does.
    const auto& command = static_cast<const CG::CGAdminCommandReqPacket&>(req).Command;
    ans->ErrorCode = command.value_or("") == "item 7001 10" ? ContentsErrorCode::SUCCESS
                                                            : ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH;
    out.push_back(std::move(ans));
    return out;
  });
  std::vector<ContentsErrorCode> codes;
  session->AdminCommand("item 7001 10", [&](ContentsErrorCode code) { codes.push_back(code); });
  session->AdminCommand("item 7001", [&](ContentsErrorCode code) { codes.push_back(code); });
  // Both commands are waiting for an answer at this point, yet the administrator command takes no
  // lock, unlike the AutoLock sends.
  EXPECT_EQ(session->LockCount("PellowShare.Packet.CGPacket.GCAdminCommandAnsPacket"), 0) << "no lock";
  // Both commands wait for the same answer id, so the codes must come back in the order of
  // sending: success first, then the mismatch.
  ASSERT_TRUE(Pump([&] { return codes.size() == 2; }));
  EXPECT_EQ(codes, (std::vector<ContentsErrorCode>{ContentsErrorCode::SUCCESS,
                                                   ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH}));
}
#endif

}  // namespace
