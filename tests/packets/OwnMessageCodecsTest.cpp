// The per-class Write and Read of both models: each writes and reads exactly a
// packet's own message, the bytes the envelope nests under the class's tag.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "Hex.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowLobby.h"
#include "packets/wire/CodecError.h"
#include "packets/wire/WireReader.h"
#include "packets/wire/WireWriter.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
namespace CL = PellowShare::Packet::CLPacket;
using PellowShare::Packet::CGPacketSerializer;
using PellowShare::Packet::CLPacketSerializer;

// Encodes through the static Write, which adds no envelope tag or length around the fields.
template <class Model, class P>
std::string Own(const P& packet) {
  std::vector<std::byte> buffer;
  {
    // The writer settles the buffer's size when it goes.
    Packets::WireWriter writer(buffer);
    Model::Write(packet, writer);
  }
  return Hex(buffer);
}

// The functions hide the packet and model types, so game and lobby packets of different classes
// can share one array and one loop.
struct Case {
  const char* name;
  std::string own;                                    // the expected own message
  std::function<std::string()> write;                 // Write of the packet
  std::function<std::string(const std::string&)> rw;  // Read of the bytes into a new packet, then Write
  std::function<bool(const std::string&)> same;       // Read of the bytes equals the packet
};

// The packet is taken by value and copied into the closures, so a case does not depend on the
// caller's object staying unchanged.
template <class Model, class P>
Case Make(const char* name, std::string own, P packet) {
  auto read = [](const std::string& hex) {
    const std::vector<std::byte> bytes = Bytes(hex);
    Packets::WireReader reader(bytes);
    // A null pointer is passed on purpose: Read has to create the packet itself, which also
    // exercises its default values.
    return Model::Read(std::unique_ptr<P>(), reader);
  };
  return {name, std::move(own), [packet] { return Own<Model>(packet); },
          [read](const std::string& hex) { return Own<Model>(*read(hex)); },
          [read, packet](const std::string& hex) {
            const auto back = read(hex);
            return back->PacketId == packet.PacketId && *back == packet;
          }};
}

TEST(OwnMessageCodecs, WriteAndReadEachClassesOwnMessage) {
  CG::CGStageDataReqPacket page;
  page.Page = 2;
  CG::GCStartStageAnsPacket start;
  start.StageId = 1001;
  CG::CGLoginReqPacket login;
  // 209 needs two bytes, d1 01, because 0x51 + 1 * 128 = 209. The other login fields keep their
  // defaults and leave gaps in the field numbers.
  login.DevelopmentVersion = 209;
  login.Key = "key";
  login.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
  login.Uuid = "u";
  CG::CGBuildingMarkCharacterReqPacket mark;
  mark.BuildingTableId = 3;
  // Each element gets its own tag, giving 10 00 10 07, and the leading zero is written because
  // dropping it would shorten the list.
  mark.ExposeCharacterIds = {0, 7};
  CG::CGUpdateCostumeEquipInfoReqPacket costume;
  costume.HeroId = 7;
  // Each map entry is a nested message of key and value. Hair becomes 0a 04 08 01 10 00, with its
  // zero value written out.
  costume.CostumeEquipInfoMap = {{PellowBase::EquipmentSlotType::Hair, 0}, {PellowBase::EquipmentSlotType::Body, 1}};
  CG::CGShopMainPurchaseReqPacket purchase;
  purchase.GachaId = 3;
  purchase.MerchandiseId = 7;
  CG::CGReceivePassEventRewardReqPacket pass;
  pass.FreeReceiveReward = true;
  pass.ReceivePassLevel = 10;
  CL::CLEnterLobbyReqPacket enter;
  enter.Key = "abc";
  enter.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
  const Case cases[] = {
      Make<CGPacketSerializer>("stage page", "08 02", page),
      Make<CGPacketSerializer>("stage start answer", "08 e9 07", start),
      Make<CGPacketSerializer>("login as built", "08 d1 01 1a 03 6b 65 79 28 01 42 01 75", login),
      Make<CGPacketSerializer>("shown characters", "08 03 10 00 10 07", mark),
      Make<CGPacketSerializer>("costume display", "0a 04 08 01 10 00 0a 04 08 03 10 01 10 07", costume),
      Make<CGPacketSerializer>("gacha purchase", "08 03 10 07", purchase),
      Make<CGPacketSerializer>("free pass reward", "10 01 18 0a", pass),
      Make<CGPacketSerializer>("heartbeat", "", CG::CGHeartBeatReqPacket{}),
      Make<CGPacketSerializer>("heartbeat answer", "", CG::GCHeartBeatAnsPacket{}),
      Make<CLPacketSerializer>("lobby entry", "0a 03 61 62 63 10 01", enter),
  };
  // Write and Read are checked apart first, then together with foreign fields placed on both
  // sides. Those use field 2047 with wire types 0, 1, 2 and 5, and each must be skipped by its
  // exact length or the known fields after it would be misread. For the heartbeats the input then
  // holds nothing but unknown fields.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.write(), c.own);
    EXPECT_EQ(c.rw(c.own), c.own);
    EXPECT_TRUE(c.same(c.own));
    // Unknown fields of every wire type around the known ones are skipped.
    EXPECT_TRUE(c.same("f8 7f 01 " + c.own + " f9 7f 01 02 03 04 05 06 07 08 fa 7f 01 00 fd 7f 01 02 03 04"));
  }
}

TEST(OwnMessageCodecs, ReadFillsThePacketGivenAndKeepsWhatTheMessageLacks) {
  auto given = std::make_unique<CG::CGShopMainPurchaseReqPacket>();
  given->GachaId = 3;
  given->MerchandiseId = 1;
  // Kept before the move so that the test can tell whether the returned packet is the same object
  // or a copy.
  const CG::CGShopMainPurchaseReqPacket* at = given.get();
  // Sets field 2 alone, so GachaId must stay 3 while MerchandiseId changes from 1 to 7.
  const std::vector<std::byte> bytes = Bytes("10 07");
  Packets::WireReader reader(bytes);
  const auto back = CGPacketSerializer::Read(std::move(given), reader);
  EXPECT_EQ(back.get(), at);
  EXPECT_EQ(back->GachaId, 3);
  EXPECT_EQ(back->MerchandiseId, 7);

  // Empty input is a valid message with all fields at their defaults. Read must still return a
  // packet, and its id comes from construction, not from the bytes.
  const std::vector<std::byte> none;
  Packets::WireReader empty(none);
  const auto fresh = CGPacketSerializer::Read(std::unique_ptr<CG::GCStartStageAnsPacket>(), empty);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->PacketId, 3874);
  EXPECT_EQ(fresh->StageId, 0);
}

// Adds no members, so it differs from its base in dynamic type alone.
struct NotAStagePage : CG::CGStageDataReqPacket {};

TEST(OwnMessageCodecs, WriteRefusesAnObjectNotExactlyItsClass) {
  NotAStagePage derived;
  derived.Page = 2;
  std::vector<std::byte> buffer;
  // A try block is used so that the error's kind can be checked. Unwinding also destroys the
  // writer before the buffer is examined, which matters because the writer settles the buffer's
  // size at that point.
  try {
    Packets::WireWriter writer(buffer);
    CGPacketSerializer::Write(static_cast<const CG::CGStageDataReqPacket&>(derived), writer);
    // Reached if Write did not throw; FAIL then ends the test.
    FAIL() << "written";
  } catch (const Packets::CodecError& e) {
    EXPECT_EQ(e.Kind(), Packets::CodecErrorKind::UnexpectedSubtype);
  }
  // A refused packet must leave no partial bytes behind.
  EXPECT_TRUE(buffer.empty());
}

}  // namespace
