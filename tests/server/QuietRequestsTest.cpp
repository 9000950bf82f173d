// What a request that changes nothing costs the player file: a heartbeat reads
// no row, and a request that only reads takes no write lock, so it is answered
// while another process holds the file's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "StoreFile.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

class QuietRequests : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    MakeDir("vantrel-quiet");
    StartServer("", {}, File());
  }
  std::string File() const { return (dir / "standin.sqlite").string(); }
};

}  // namespace

TEST_F(QuietRequests, AHeartbeatReadsNoRowOfTheAccount) {
  auto link = Login("beating");
  link->Send(CG::CGHeartBeatReqPacket{});
  ASSERT_FALSE(link->Until(CGPacketId::GC_HeartBeatAnsPacketId).empty());
  // The account's row goes behind the session's back (not by a deletion
  // request, which closes the account's sessions): the session checked its
  // account at login and reads nothing more for a heartbeat.
  server->Store().DeleteAccount(user);
  for (int i = 0; i < 3; ++i) {
    link->Send(CG::CGHeartBeatReqPacket{});
    EXPECT_FALSE(link->Until(CGPacketId::GC_HeartBeatAnsPacketId).empty()) << "heartbeat " << i;
  }
}

TEST_F(QuietRequests, ReadingRequestsAreAnsweredWhileAnotherProcessHoldsTheWriteLock) {
  struct Case {
    const char* name;
    std::function<PacketPtr()> request;
    CGPacketId answer;
  };
  const std::vector<Case> cases = {
      {"stage ranking",
       [] {
         auto r = std::make_unique<CG::CGRankListReqPacket>();
         r->Type = PellowBase::RankingType::Stage;
         return r;
       },
       CGPacketId::GC_RankListAnsPacketId},
      {"own total-war rank",
       [] {
         auto r = std::make_unique<CG::CGMyRankReqPacket>();
         r->Type = PellowBase::RankingType::TotalWar;
         return r;
       },
       CGPacketId::GC_MyRankAnsPacketId},
      {"bank deposits", [] { return std::make_unique<CG::CGBuildingBankDepositInfoReqPacket>(); },
       CGPacketId::GC_BuildingBankDepositInfoAnsPacketId},
      {"crafts", [] { return std::make_unique<CG::CGCraftDataReqPacket>(); }, CGPacketId::GC_CraftDataAnsPacketId},
  };
  auto link = Login("reader");
  // Once each first: a new account's first answers may seed rows.
  for (const Case& c : cases) {
    link->Send(*c.request());
    ASSERT_FALSE(link->Until(c.answer).empty()) << c.name;
  }
  StoreFile other(File());
  other.Lock();
  ASSERT_TRUE(other.Locked());
  const std::string rows = other.Rows();
  for (const Case& c : cases) {
    // The heartbeat behind it is answered whatever the request met: the
    // request's answer must come before it, not after the lock's wait.
    link->Send(*c.request());
    link->Send(CG::CGHeartBeatReqPacket{});
    const auto got = link->Until(CGPacketId::GC_HeartBeatAnsPacketId);
    ASSERT_TRUE(std::any_of(got.begin(), got.end(),
                            [&](const PacketPtr& p) { return p && p->PacketId == static_cast<int>(c.answer); }))
        << c.name << " waited for the write lock, and was not answered";
  }
  EXPECT_EQ(other.Rows(), rows);
  other.Unlock();
}

}  // namespace VantrelPuzzle::StandIn::Testing
