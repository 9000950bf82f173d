#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "engine/settings/PlayerPrefs.h"

using namespace VantrelPuzzle::Network;
namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ItemType;
using PellowBase::TicketType;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::GameTime;

namespace {

// The shipped tables, the loopback stand-ins and the controller's own login road.
class EndToEndTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    auto tables = Await(VantrelPuzzle::Data::DataTable::LoadInstanceAsync());
    ASSERT_TRUE(tables.has_value() && *tables) << (errors.empty() ? "tables did not load" : errors.back());
    StartServer(3);
  }
  bool DataStep(PellowBase::DataRequestStep step) {
    bool answered = false;
    auto req = std::make_unique<CG::CGGameDataAfterLoginReqPacket>();
    req->Step = step;
    Session()->SendPacket(std::move(req), CGPacketId::GC_GameDataAfterLoginAnsPacketId,
                          [&](PellowBase::PacketBase&) { answered = true; });
    return Pump([&] { return answered; });
  }
};

TEST_F(EndToEndTest, LoginThenTheThreeListLoadsFillTheMirror) {
  Engine::PlayerPrefs::SetInt("StageMapOpenSaved_2", 1);  // left by another account (row Id 1)
  ASSERT_TRUE(LoginThroughStandIn("e2e-key"));

  // The login answer went through the mirror.
  EXPECT_GT(M()->UserId, 0);
  EXPECT_TRUE(M()->IsCreate);
  EXPECT_EQ(M()->ServerIp, "127.0.0.1");
  EXPECT_EQ(GameTime::UtcNow(), M()->StandardTime);
  EXPECT_EQ(M()->HeroLevel, 1);
  ASSERT_NE(M()->GetServerResetValue(ServerResetValueType::StageTicketChargeCount_Ad), nullptr);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("PlayPrologueBattle"), 1);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("StageMapOpenSaved_2"));
  EXPECT_EQ(AlarmCount(Alarm::옵션_계정_연동_보상_획득_가능), 0);
  EXPECT_EQ(AlarmCount(Alarm::유저_레벨업_가능), 0);

  // The first data step pushes the asset map and the tickets.
  ASSERT_TRUE(DataStep(PellowBase::DataRequestStep::Step1));
  EXPECT_EQ(M()->GetItemCount(1001), 1000);
  EXPECT_EQ(M()->GetItemCount(ItemType::Gold), 0);  // groups follow at the inventory load
  const int32_t searchCap = M()->GetTicketMaxCount(TicketType::Search);
  EXPECT_GT(searchCap, 0);
  EXPECT_EQ(M()->GetTicketCount(TicketType::Search), searchCap);

  // Boot order: equipment, mounts, items; each awaited.
  auto equipment = Await(M()->ReqEquipmentList());
  ASSERT_TRUE(equipment.has_value());
  EXPECT_TRUE(*equipment);
  auto mounts = Await(M()->ReqMountList());
  ASSERT_TRUE(mounts.has_value());
  EXPECT_TRUE(*mounts);
  int materialEvents = 0;
  M()->RegistItemUpdateCallback(ItemType::Material, CallbackId::Make(), [&] { ++materialEvents; });
  auto items = Await(M()->ReqItemList());
  ASSERT_TRUE(items.has_value());
  EXPECT_TRUE(*items);

  EXPECT_EQ(server->ReceivedCount(static_cast<int>(CGPacketId::CG_LoginItemListReqPacketId)),
            4u);  // 10 items, 3 a page
  EXPECT_EQ(M()->GetItemCount(ItemType::Gold), 1000);
  EXPECT_EQ(M()->GetTotalDiamondCount(), 3000);
  EXPECT_EQ(M()->GetItemCount(25001), 10);
  EXPECT_EQ(M()->GetItemCount(ItemType::Material), 10);
  // food + the bag (the hero level-up material, a name-change ticket, 9 gacha tickets) + the search cages
  EXPECT_EQ(M()->GetAllItemCount(), 20 + 34 + 4);
  EXPECT_EQ(M()->ItemsForTableID().size(), 17u);
  EXPECT_EQ(materialEvents, 2);  // once on its page, once in the rebuild
  EXPECT_EQ(LockCount("PellowShare.Packet.CGPacket.GCSendItemListAnsPacket"), 0);
  ASSERT_TRUE(M()->EquipmentDictionary.has_value());
  EXPECT_FALSE(M()->EquipmentDictionary->empty());
  ASSERT_TRUE(M()->MountDataDictionary.has_value());
  EXPECT_FALSE(M()->MountDataDictionary->empty());

  // A later item notify from the server lands in both maps.
  auto update = std::make_unique<CG::GCUpdateItemNotifyPacket>();
  update->Item = PellowBase::Item{};
  update->Item->TableId = 25001;
  update->Item->Amount = 11;
  server->PushToGame(std::move(update));
  ASSERT_TRUE(Pump([&] { return M()->GetItemCount(ItemType::Material) == 11; }));
}

}  // namespace
