// Requests on a game connection that never logged in: every class the stand-in
// answers, sent with its default fields, changes no row of the player file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <span>

#include "CGPacketSerializer.h"
#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "ServerFixture.h"
#include "StoreFile.h"
#include "packets/wire/WireReader.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

class BeforeLogin : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    MakeDir("vantrel-before-login");
  }
};

// A default object of every packet class of the game model, by packet id.
std::map<int, PacketPtr> DefaultPackets() {
  PellowShare::Packet::CGPacketSerializer model;
  std::map<int, PacketPtr> out;
  for (int32_t key = 0; key < PellowShare::Packet::CGPacketSerializer::KeyCount; ++key) {
    try {
      Packets::WireReader empty(std::span<const std::byte>{});
      auto value = model.Deserialize(key, {}, empty);
      if (auto* p = Packets::Pellow::Get<PellowBase::PacketBase>(value)) out.emplace(p->PacketId, p->ModelClone());
    } catch (const std::exception&) {
      // A type that is no packet of its own.
    }
  }
  return out;
}

}  // namespace

TEST_F(BeforeLogin, NoRequestButTheLoginsReadsOrWritesAnAccount) {
  StartServer("", {}, (dir / "standin.sqlite").string());
  // A player with rows of its own, who is never logged in here.
  Login("player");
  StoreFile file((dir / "standin.sqlite").string());
  const std::map<int, PacketPtr> packets = DefaultPackets();
  const std::vector<int> handled = server->HandledRequestIds();
  ASSERT_GT(handled.size(), 100u);
  // What reads no account, and the login and reconnection themselves.
  const std::set<int> answeredBeforeLogin = {
      static_cast<int>(CG::CGLoginReqPacket::kId), static_cast<int>(CG::CGReconnectPacket::kId),
      static_cast<int>(CG::CGHeartBeatReqPacket::kId), static_cast<int>(CG::CGUpdateServerTimeReqPacket::kId)};
  const int heartbeat = static_cast<int>(CG::CGHeartBeatReqPacket::kId);
  for (const int id : handled) {
    auto it = packets.find(id);
    if (it == packets.end()) {
      ADD_FAILURE() << "no packet class of request " << id;
      continue;
    }
    const std::string before = file.Rows();
    GameLink link(server->GamePort());
    link.Send(*it->second);
    // A heartbeat behind it: its answer says the request was dealt with.
    link.Send(CG::CGHeartBeatReqPacket{});
    const auto got = link.Until(CGPacketId::GC_HeartBeatAnsPacketId);
    EXPECT_EQ(file.Rows(), before) << "request " << id << " wrote rows before a login";
    // Its own answer, then the heartbeat's; a refused request has none.
    const size_t answers = answeredBeforeLogin.count(id) && id != heartbeat ? 2 : 1;
    EXPECT_EQ(got.size(), answers) << "request " << id << (answers == 2 ? " is answered" : " is refused unanswered");
  }
}

}  // namespace VantrelPuzzle::StandIn::Testing
