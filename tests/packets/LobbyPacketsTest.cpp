/*
 * Checks the lobby request and answer packets at byte level and in printed form. Two small
 * builders fill packets. A table pairs each packet with its exact hex, and the loop runs it
 * through the serializer and back, together with other byte orders a reader has to accept. A
 * second test covers the ids set by the constructors and which values are hidden when a packet is
 * printed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CLPacketSerializer.h"
#include "Hex.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowLobby.h"

using PellowBase::ContentsErrorCode;
using PellowBase::LoginPlatformType;
using PellowBase::PacketBase;
using PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket;
using PellowShare::Packet::CLPacket::LCEnterLobbyAnsPacket;

namespace {

const PellowShare::Packet::CLPacketSerializer Lobby;

CLEnterLobbyReqPacket Request(std::optional<std::string> key, LoginPlatformType type) {
  CLEnterLobbyReqPacket p;
  p.Key = std::move(key);
  p.LoginPlatformType = type;
  return p;
}

LCEnterLobbyAnsPacket Answer(std::optional<std::string> ip, int32_t port, std::optional<std::string> uuid,
                             int32_t error) {
  LCEnterLobbyAnsPacket p;
  p.GameServerIp = std::move(ip);
  p.GameServerPort = port;
  p.Uuid = std::move(uuid);
  // The cast lets a row pass a bare number such as 5 or -1 without needing an enumerator for it.
  p.ErrorCode = static_cast<ContentsErrorCode>(error);
  return p;
}

}  // namespace

// Each body encodes as shown, decodes to its class and id, equals the object and
// re-encodes to itself; the alternative inputs decode to the same object.
TEST(LobbyPackets, GoldenBodies) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<PacketBase>()> make;
    const char* hex;
    std::vector<const char*> alternatives;
  };
  // A null string is left out while an empty one is written as 0a 00, so the two stay distinct.
  // Zero numbers are left out, but the nested part is written even when empty, as in fa 26 00. The
  // answer's error code follows that part. Port 7777 becomes e1 3c, since 0x61 + 0x3c * 128 =
  // 7777, and error -1 is sign-extended to ten bytes.
  const Case cases[] = {
      {"request",
       [] { return std::make_unique<CLEnterLobbyReqPacket>(Request("abc", LoginPlatformType::Guest)); },
       "f2 26 07 0a 03 61 62 63 10 01",
       {"f2 26 07 10 01 0a 03 61 62 63", "f2 26 02 10 01 f2 26 05 0a 03 61 62 63"}},
      {"request with null key",
       [] { return std::make_unique<CLEnterLobbyReqPacket>(Request(std::nullopt, LoginPlatformType::None)); },
       "f2 26 00",
       {"f2 26 02 10 00"}},
      {"request with empty key",
       [] { return std::make_unique<CLEnterLobbyReqPacket>(Request("", LoginPlatformType::Etc)); },
       "f2 26 04 0a 00 10 04",
       {}},
      {"answer, all zero",
       [] { return std::make_unique<LCEnterLobbyAnsPacket>(Answer(std::nullopt, 0, std::nullopt, 0)); },
       "8a 27 03 fa 26 00",
       {"8a 27 05 fa 26 00 08 00"}},
      {"answer with error",
       [] { return std::make_unique<LCEnterLobbyAnsPacket>(Answer(std::nullopt, 0, std::nullopt, 5)); },
       "8a 27 05 fa 26 00 08 05",
       {}},
      {"answer",
       [] { return std::make_unique<LCEnterLobbyAnsPacket>(Answer("aGk=", 7777, "u1", -1)); },
       "8a 27 1b fa 26 0d 0a 04 61 47 6b 3d 10 e1 3c 1a 02 75 31 08 ff ff ff ff ff ff ff ff ff 01",
       {"8a 27 1b fa 26 0d 1a 02 75 31 10 e1 3c 0a 04 61 47 6b 3d 08 ff ff ff ff ff ff ff ff ff 01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto packet = c.make();
    std::vector<std::byte> body;
    Lobby.Serialize(body, *packet);
    EXPECT_EQ(Hex(body), c.hex);
    // The expected hex goes first, so the plain round trip passes through the same checks as the
    // alternatives. A request split over two sections with the same tag must merge into one
    // packet.
    std::vector<const char*> inputs = {c.hex};
    inputs.insert(inputs.end(), c.alternatives.begin(), c.alternatives.end());
    for (const char* input : inputs) {
      const auto bytes = Bytes(input);
      const auto back = Lobby.Deserialize(bytes);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->ModelTypeId(), packet->ModelTypeId()) << input;
      EXPECT_EQ(back->PacketId, packet->PacketId) << input;
      EXPECT_EQ(*back, *packet) << input;
      std::vector<std::byte> again;
      Lobby.Serialize(again, *back);
      EXPECT_EQ(Hex(again), c.hex) << input;
    }
  }
}

TEST(LobbyPackets, ConstructorsAndPrintedSecrets) {
  EXPECT_EQ(CLEnterLobbyReqPacket().PacketId, 2);
  EXPECT_EQ(LCEnterLobbyAnsPacket().PacketId, 3);
  EXPECT_EQ(PellowShare::Packet::CLPacket::ToString(Request("device-id", LoginPlatformType::Guest)),
            "CLEnterLobbyReqPacket{PacketId: 2, Key: <redacted>, LoginPlatformType: Guest}");
  EXPECT_EQ(PellowShare::Packet::CLPacket::ToString(Answer("aGk=", 1, "secret-uuid", 0)),
            "LCEnterLobbyAnsPacket{PacketId: 3, ErrorCode: SUCCESS, GameServerIp: \"aGk=\", GameServerPort: 1, Uuid: "
            "<redacted>}");
  // A null key prints as null, not as redacted, so the output still tells a missing key from a
  // hidden one.
  EXPECT_EQ(PellowShare::Packet::CLPacket::ToString(Request(std::nullopt, LoginPlatformType::None)),
            "CLEnterLobbyReqPacket{PacketId: 2, Key: null, LoginPlatformType: None}");
}
