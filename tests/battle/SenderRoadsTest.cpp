// The goal roads that send the requests whose members the client always fixes,
// played in one booted process against the stand-in: each road must send its
// requests, and the script run fails a request sent with a fixed member set
// otherwise, or one the client never builds (ScriptRun.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PellowTypes.h"
#include "ScriptRun.h"
#include "battle/testing/BattleRun.h"
#include "devtools/LobbyScript.h"
#include "engine/core/Log.h"
#include "network/BaseSession.h"

using VantrelPuzzle::Battle::Testing::BattleRun;
using VantrelPuzzle::DevTools::LobbyScript;
using Id = PellowShare::Packet::CGPacketId;

namespace {

std::string Script(const std::string& goal) {
  std::ifstream in(std::string(LOBBY_SCRIPTS_PATH) + "/" + goal + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Road {
  const char* goal;
  std::vector<Id> sends;  // the requests the road must send on the way
};

class SenderRoadsTest : public ::testing::TestWithParam<Road> {
 protected:
  void SetUp() override { Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr); }
  void TearDown() override {
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    Engine::Log::SetQuiet(false);
  }
};

TEST_P(SenderRoadsTest, SendsItsRequestsWithTheMembersTheClientFixes) {
  const Road& road = GetParam();
  const std::string source = Script(road.goal);
  ASSERT_FALSE(source.empty()) << "no script for " << road.goal;
  BattleRun::Options options;
  options.seedLocalPlay = true;
  BattleRun run(options);
  ASSERT_TRUE(run.BootToLobby()) << run.failure;
  std::vector<std::string> failures;
  std::set<int32_t> sent;
  VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
  const LobbyScript::Status status =
      testing_scripts::RunScript(run, source.c_str(), failures, [&sent](const PellowBase::PacketBase& p) {
        if (dynamic_cast<const PellowBase::TraceablePacketBase*>(&p)) sent.insert(p.PacketId);
      });
  EXPECT_EQ(status, LobbyScript::Status::Done) << ::testing::PrintToString(failures);
  for (Id id : road.sends) EXPECT_EQ(sent.count(static_cast<int32_t>(id)), 1u) << "request " << static_cast<int>(id);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, SenderRoadsTest,
    ::testing::Values(Road{"ranking", {Id::CG_RankListReqPacketId}},
                      Road{"totalwar", {Id::CG_StartTotalWarReqPacketId, Id::CG_ReceiveTotalWarScoreRewardReqPacketId}},
                      Road{"collection", {Id::CG_RegisterEquipmentReqPacketId}},
                      Road{"season-pass",
                           {Id::CG_ReceivePassEventRewardReqPacketId, Id::CG_ManyCompletePassEventQuestReqPacketId}},
                      Road{"shop", {Id::CG_ShopMainUserStateReqPacketId, Id::CG_ShopMainPurchaseCashReqPacketId}}),
    [](const ::testing::TestParamInfo<Road>& info) {
      std::string name = info.param.goal;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

}  // namespace
