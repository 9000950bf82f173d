#include "CharactersFixture.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "network/CommonPacketTable.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using VantrelPuzzle::Network::CallbackId;
using VantrelPuzzle::Network::CommonPacketTable;

class CharacterPackets : public CharactersTest {
 protected:
  void SetUp() override {
    CharactersTest::SetUp();
    UseTables();
    M();  // the mirror binds its rows when it starts
    StartServer();
    ConnectGame();
  }
};

// Every character, equipment, costume and hero notify sent by the stand-in reaches its mirror operation.
TEST_F(CharacterPackets, EachNotifyReachesItsMirrorOperation) {
  // The counters run on through all cases, so an expected 1 also means that none of the earlier
  // packets fired that callback.
  int equipmentCallbacks = 0, mountCallbacks = 0, levelCallbacks = 0;
  M()->RegistEquipmentDataUpdateCallback(3, CallbackId::Make(), [&](const auto&) { ++equipmentCallbacks; });
  M()->RegistCharacterDataUpdateAction(CallbackId::Make(), [&] { ++mountCallbacks; });
  M()->OnHeroLevelOrExpChanged.Add(CallbackId::Make(), [&] { ++levelCallbacks; });

  // The arrived condition must still be false when its packet is sent, or pumping would end before
  // the packet is applied. The cases share one mirror, so each waits for a slot, hero or costume
  // that no earlier case has touched.
  struct Case {
    int id;
    std::function<PacketPtr()> make;
    std::function<bool()> arrived;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {5801,
       [] {
         // Hair 1 and Acc 3 worn together give hero 1 skill 101 under key 10. Hero 2 is there as
         // the sign of arrival.
         auto p = std::make_unique<CG::GCSendHeroDataNotifyPacket>();
         p->HeroDataList = {Hero(1, {{Slot::Hair, 1}, {Slot::Acc, 3}}), Hero(2)};
         return p;
       },
       [] { return M()->GetHeroData(2) != nullptr; },
       [] { EXPECT_EQ(M()->GetEquipItemSkillData(1).at(10), std::set<int32_t>{101}); }},
      {5611,
       [] {
         // One packet carries both the piece and the level of its slot. Arrival is judged by the
         // slot, and the piece, its callback and the badge must be in place by then.
         auto p = std::make_unique<CG::GCUpdateEquipmentNotifyPacket>();
         p->EquipmentData = Equip(3, 1, 0, 0, 0);
         p->SlotType = Slot::Acc;
         p->Level = 4;
         p->Exp = 44;
         return p;
       },
       [] { return M()->GetEquipmentSlotData(Slot::Acc) != nullptr; },
       [&] {
         EXPECT_EQ(M()->GetEquipmentData(3)->Amount, 1);
         EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Acc)->Exp, 44);
         EXPECT_EQ(equipmentCallbacks, 1);
         EXPECT_EQ(AlarmCount(Alarm::도감_장비_획득_보상_악세), 1);
       }},
      {5614,
       [] {
         auto p = std::make_unique<CG::GCSendEquipmentSlotDataNotifyPacket>();
         PellowBase::EquipmentSlotData s;
         // Only the level is filled in; the slot is named by the map key.
         s.Level = 8;
         p->EquimentSlotDataMap[Slot::Gloves] = s;
         return p;
       },
       [] { return M()->GetEquipmentSlotData(Slot::Gloves) != nullptr; },
       [] { EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Gloves)->Level, 8); }},
      {5713,
       [] {
         auto p = std::make_unique<CG::GCUpdateMountNotifyPacket>();
         p->MountData = Mount(2, 1, 0, 0, 0);
         p->SlotType = Element::Ice;
         p->Level = 2;
         return p;
       },
       [] { return M()->GetMountSlotData(Element::Ice) != nullptr; },
       [&] {
         EXPECT_EQ(M()->GetMountData(2)->Amount, 1);
         EXPECT_EQ(mountCallbacks, 1);
         EXPECT_EQ(AlarmCount(Alarm::도감_마운트_성장_얼음), 1);
       }},
      {5720,
       [] {
         auto p = std::make_unique<CG::GCSendMountSlotDataNotifyPacket>();
         PellowBase::MountSlotData s;
         s.Level = 6;
         p->MountSlotDataMap[Element::Dark] = s;
         return p;
       },
       [] { return M()->GetMountSlotData(Element::Dark) != nullptr; },
       [] { EXPECT_EQ(M()->GetMountSlotData(Element::Dark)->Level, 6); }},
      {5802,
       [] {
         auto p = std::make_unique<CG::GCUpdateHeroExpNotifyPacket>();
         p->HeroExp = 300;
         return p;
       },
       [] { return M()->HeroExp == 300; }, [&] { EXPECT_EQ(levelCallbacks, 1); }},
      {6005,
       [] {
         // This has to stay ahead of the single costume update: it waits for exactly two costumes,
         // and costume 9 would already make three.
         auto p = std::make_unique<CG::GCSendCostumeDataNotifyPacket>();
         p->CostumeDataList = {1, 2};
         return p;
       },
       [] { return M()->GetMyCostumeCount() == 2; }, [] {}},
      {6006,
       [] {
         auto p = std::make_unique<CG::GCUpdateCostumeNotifyPacket>();
         p->CostumeTableId = 9;
         return p;
       },
       [] { return M()->IsHaveCostume(9); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(CommonPacketTable::Instance().Find(c.id), nullptr);
    // A packet can be listed in the table and still have no operation behind it, so being found is
    // not enough.
    EXPECT_TRUE(CommonPacketTable::Instance().Find(c.id)->bound);
    auto packet = c.make();
    // The id is compared before the push, because the packet is moved away by it.
    EXPECT_EQ(packet->PacketId, c.id);
    server->PushToGame(std::move(packet));
    ASSERT_TRUE(Pump(c.arrived));
    c.check();
  }
}

TEST_F(CharacterPackets, TheCharacterNotifyIsKnownButDoesNothing) {
  ASSERT_NE(CommonPacketTable::Instance().Find(static_cast<int>(CG::GCCharacterNotifyPacket::kId)), nullptr);
  EXPECT_FALSE(CommonPacketTable::Instance().Find(static_cast<int>(CG::GCCharacterNotifyPacket::kId))->bound);
  auto notify = std::make_unique<CG::GCCharacterNotifyPacket>();
  notify->DeleteMountIds = {1};
  server->PushToGame(std::move(notify));
  // Nothing visible can be awaited for a packet that does nothing. A second one is sent after it,
  // and once its costume is there the first has had its turn as well.
  auto sentinel = std::make_unique<CG::GCUpdateCostumeNotifyPacket>();
  sentinel->CostumeTableId = 1;
  server->PushToGame(std::move(sentinel));
  ASSERT_TRUE(Pump([] { return M()->IsHaveCostume(1); }));
  EXPECT_FALSE(M()->MountDataDictionary);
}

TEST_F(CharacterPackets, NotifiesWithoutTheirRecordApplyTheRestAndLog) {
  auto equip = std::make_unique<CG::GCUpdateEquipmentNotifyPacket>();
  // The piece itself is left unset. The slot level must still be applied, while no collection is
  // created for the missing record.
  equip->SlotType = Slot::Hair;
  equip->Level = 2;
  server->PushToGame(std::move(equip));
  auto mount = std::make_unique<CG::GCUpdateMountNotifyPacket>();
  mount->SlotType = Element::Fire;
  mount->Level = 3;
  server->PushToGame(std::move(mount));
  // The mount notify was sent last, so its slot showing up means the equipment one has been
  // handled too.
  ASSERT_TRUE(Pump([] { return M()->GetMountSlotData(Element::Fire) != nullptr; }));
  EXPECT_EQ(M()->GetEquipmentSlotData(Slot::Hair)->Level, 2);
  EXPECT_FALSE(M()->EquipmentDictionary);
  EXPECT_FALSE(M()->MountDataDictionary);
  // One error for each missing record.
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(CharacterPackets, AfterTheMirrorIsGoneANotifyDoesNothing) {
  Engine::Object::Destroy(M()->gameObject());
  Frame();
  ASSERT_FALSE(Mirror::IsAssigned());
  CG::GCUpdateHeroExpNotifyPacket p;
  p.HeroExp = 5;
  // Applied straight through the table, since there would be no change to wait for. The binding
  // must notice that its mirror is gone, and must not start a new one to serve the packet.
  CommonPacketTable::Instance().Apply(p);  // the old binding holds a dead handle
  EXPECT_FALSE(Mirror::IsAssigned());
}

}  // namespace
