// The faults a scripted run asks of the stand-in: a refused answer, a dropped
// connection and an answer padded past one frame, each on the rename (4722).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "network/frame/FrameCodec.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// The fault fields of ServerOptions take request ids as ints, so the packet id is cast once here.
constexpr int kRename = static_cast<int>(CGPacketId::CG_ChangeNickNameReqPacketId);

// Each test fills its own ServerOptions and passes them to Start, since the faults reach the
// server through its constructor.
class AskedFaultsTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("faults", {});
    std::filesystem::create_directories(assets / "server");
    std::ofstream(assets / "server" / "prohibited-words.txt") << "# words\n";
  }
  // Works on a copy, so the caller's fault fields are kept while the ports and the assets path are
  // set here; port 0 lets the system pick a free one. The account comes before the five of item
  // 24001, because an amount row is keyed by its user.
  void Start(const ServerOptions& faults) {
    ServerOptions options = faults;
    options.lobbyPort = 0;
    options.gamePort = 0;
    options.assetsPath = assets.string();
    server = std::make_unique<StandInServer>(options);
    server->Start();
    CreateAccount("fault-player");
    PutAmount(server->Store(), user, "items", 24001, 5);
  }
  static CG::GCChangeNickNameAnsPacket Rename(GameLink& link, const std::string& name) {
    CG::CGChangeNickNameReqPacket req;
    req.NewNickName = name;
    return Ask<CG::GCChangeNickNameAnsPacket>(link, req, CGPacketId::GC_ChangeNickNameAnsPacketId);
  }
};

}  // namespace

TEST_F(AskedFaultsTest, TheFirstAnswerToTheNamedRequestIsRefusedAndItsRowsUndone) {
  ServerOptions faults;
  faults.refuseRequestId = kRename;
  faults.refuseCode = ContentsErrorCode::MAX_STACK_ITEM;
  Start(faults);
  auto link = Connect("fault-player");
  EXPECT_EQ(Rename(*link, "Rider One").ErrorCode, ContentsErrorCode::MAX_STACK_ITEM);
  // The refusal must leave no half of the rename behind: the five that Start stored are still
  // five, and the name is unchanged.
  EXPECT_EQ(GetAmount(server->Store(), user, "items", 24001), std::optional<int64_t>(5)) << "no ticket taken";
  EXPECT_NE(server->Store().FindById(user)->Name, "Rider One");
  // Sent on the same link without a restart, so it also shows that a refusal keeps the connection.
  const auto again = Rename(*link, "Rider Two");
  EXPECT_EQ(again.ErrorCode, ContentsErrorCode::SUCCESS) << "only once";
  EXPECT_EQ(server->Store().FindById(user)->Name, "Rider Two");
}

TEST_F(AskedFaultsTest, TheConnectionDropsOnceAfterTheNamedRequestsAnswer) {
  ServerOptions faults;
  faults.dropAfterRequestId = kRename;
  Start(faults);
  auto link = Connect("fault-player");
  EXPECT_EQ(Rename(*link, "Rider One").ErrorCode, ContentsErrorCode::SUCCESS) << "the answer goes out first";
  // The client can read the answer before the server has let go of the connection, so the count is
  // waited for, not read at once.
  EXPECT_TRUE(server->WaitFor([&] { return server->GameConnections() == 0; }));
  // The client's next login, on a new connection, keeps its connection.
  server->Store().IssueTicket("uuid-fault-player", user, Engine::DateTime::UtcNow().ToUnixSeconds());
  auto next = Connect("fault-player");
  // Two renames, because a fault still armed would close the link after the first and leave the
  // second unanswered.
  EXPECT_EQ(Rename(*next, "Rider Two").ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Rename(*next, "Rider Three").ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(server->GameConnections(), 1);
}

// Id 0, which the empty frame decodes to, must not pass for the request to drop after when the
// options name none.
TEST_F(AskedFaultsTest, AnEmptyFrameDropsNothingWhenNoDropIsAsked) {
  Start(ServerOptions{});
  auto link = Connect("fault-player");
  // A frame of its header alone: its body decodes to request id 0.
  const std::vector<std::byte> empty = Network::FrameCutter::CutToBytes(0, {});
  ASSERT_EQ(empty.size(), static_cast<size_t>(Network::FrameHeader::Size));
  link->SendBytes(empty);
  // Its answer can only come if the server read on past the empty frame.
  link->Send(CG::CGHeartBeatReqPacket{});
  EXPECT_FALSE(link->Until(CGPacketId::GC_HeartBeatAnsPacketId).empty()) << "the connection stays";
  EXPECT_EQ(Rename(*link, "Rider One").ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(server->GameConnections(), 1);
}

TEST_F(AskedFaultsTest, APaddedAnswerSpansFragmentsAndReadsAsTheSamePacket) {
  CG::GCChangeNickNameAnsPacket ans;
  ans.NewNickName = "Rider";
  const std::vector<std::byte> plain = StandInServer::Encode(ans, false);
  // The padding is 12288 bytes. The two size checks below prove that the padded form needs
  // fragments and the plain one does not; without them the joiner might never have anything to
  // join.
  const std::vector<std::byte> padded = StandInServer::EncodePadded(ans, false, 12 * 1024);
  EXPECT_GT(padded.size(), static_cast<size_t>(Network::FrameLimits::WholeFrameLimit));
  EXPECT_LT(plain.size(), static_cast<size_t>(Network::FrameLimits::WholeFrameLimit));
  Network::FrameJoiner joiner;
  PellowShare::Packet::CGPacketSerializer model;
  std::vector<PacketPtr> read;
  auto r = joiner.Consume(std::span<const std::byte>(padded),
                          [&](int, std::span<const std::byte> body) { read.push_back(model.Deserialize(body)); });
  ASSERT_FALSE(r.error);
  // One callback for the whole input means the fragments were joined into a single body before it
  // was decoded.
  ASSERT_EQ(read.size(), 1u);
  ASSERT_NE(dynamic_cast<CG::GCChangeNickNameAnsPacket*>(read[0].get()), nullptr);
  // Equal text shows that the padding does not surface in the decoded packet.
  EXPECT_EQ(PellowBase::ToString(*read[0]), PellowBase::ToString(ans));

  // Over the wire: the notify before it comes plain, the answer joined.
  ServerOptions faults;
  faults.padAnswerRequestId = kRename;
  Start(faults);
  auto link = Connect("fault-player");
  const auto got = Rename(*link, "Rider One");
  EXPECT_EQ(got.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(got.NewNickName, "Rider One");
}

}  // namespace VantrelPuzzle::StandIn::Testing
