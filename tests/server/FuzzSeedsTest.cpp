// Writes the bodies the stand-in really sends (the login answer, the after-login
// steps with their notifies, one page of each paged list) as packet fuzz seeds,
// when VANTREL_FUZZ_SEEDS names a folder (tests/fuzz/corpus/packets); skipped
// otherwise. Run it again when the codecs or the stand-in's answers change.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CGPacketSerializer.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {

TEST_F(ServerFixture, WritesTheStandInsBodiesAsFuzzSeedsWhenAsked) {
  const char* folder = std::getenv("VANTREL_FUZZ_SEEDS");
  if (!folder) GTEST_SKIP() << "VANTREL_FUZZ_SEEDS is not set";
  const char* assetsDir = std::getenv("VANTREL_ASSETS");
  StartServer(assetsDir ? assetsDir : "assets");
  auto link = Login("seeds");
  PellowShare::Packet::CGPacketSerializer model;
  auto write = [&](const std::string& name, const PellowBase::PacketBase& packet) {
    std::vector<std::byte> body;
    model.Serialize(body, packet);
    std::ofstream(std::filesystem::path(folder) / ("standin_" + name), std::ios::binary)
        .write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
  };
  write("login_ans", lastLogin);
  for (auto step :
       {PellowBase::DataRequestStep::Step1, PellowBase::DataRequestStep::Step2, PellowBase::DataRequestStep::Step3}) {
    CG::CGGameDataAfterLoginReqPacket req;
    req.Step = step;
    link->Send(req);
    // One bundle per step: its notifies, then its answer.
    auto got = link->Until(CGPacketId::GC_RequestAnsPacketId);
    ASSERT_FALSE(got.empty());
    write("step" + std::to_string(static_cast<int>(step)) + "_bundle", *got.back());
  }
  auto page = [&](const std::string& name, auto request, CGPacketId answer) {
    request.Page = 1;
    link->Send(request);
    auto got = link->Until(answer);
    ASSERT_FALSE(got.empty()) << name;
    write(name, *got.back());
  };
  page("equipment_page", CG::CGSendEquipmentListReqPacket{}, CGPacketId::GC_SendEquipmentListAnsPacketId);
  page("mount_page", CG::CGSendMountListReqPacket{}, CGPacketId::GC_SendMountListAnsPacketId);
  page("item_page", CG::CGLoginItemListReqPacket{}, CGPacketId::GC_SendItemListAnsPacketId);
  page("stage_page", CG::CGStageDataReqPacket{}, CGPacketId::GC_StageDataAnsPacketId);
  page("shop_page", CG::CGShopMainMerchandiseInfoReqPacket{}, CGPacketId::GC_ShopMainMerchandiseInfoAnsPacketId);
}

}  // namespace VantrelPuzzle::StandIn::Testing
