/*
 * Checks the envelope around a packet, byte for byte, and how the readers treat envelopes that are
 * out of order or mixed. In the game model an answer sits in root field 523 and a request in 524,
 * each under the tag of its own class, followed by field 1 of the base (ErrorCode or FootPrint); a
 * direct packet has its class tag at the root. The lobby model nests its answer the same way, as
 * 623 inside 625, and puts its request at 622. The tests go through small helpers that turn a
 * packet into hex text and hex text into a packet or an error kind. What the reader has met first
 * decides which class it creates, so many of the failing inputs are valid fields in the wrong
 * order.
 */
#include <gtest/gtest.h>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "Hex.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowLobby.h"
#include "packets/wire/CodecError.h"

using namespace PellowShare::Packet::CGPacket;
using Packets::CodecError;
using Packets::CodecErrorKind;
using Packets::Pellow::TypeId;
using PellowBase::ContentsErrorCode;
using PellowBase::PacketBase;

namespace {

// Both models are const and shared by the tests, so no test can leave state behind in them.
const PellowShare::Packet::CGPacketSerializer Game;
const PellowShare::Packet::CLPacketSerializer Lobby;

// Takes the packet by its base, so the model has to find the concrete class at run time, as it
// would for a packet from a queue. The result is lower-case hex with single spaces, the form used
// in the tables.
template <class Model>
std::string Body(const Model& model, const PacketBase& packet) {
  std::vector<std::byte> buffer;
  model.Serialize(buffer, packet);
  return Hex(buffer);
}

template <class Model>
std::unique_ptr<PacketBase> Read(const Model& model, const std::string& hex) {
  const auto bytes = Bytes(hex);
  return model.Deserialize(bytes);
}

// Returns the kind of the CodecError that reading throws. If reading succeeds the test is marked
// as failed, and the value returned after that only satisfies the signature. An exception of
// another type passes through.
template <class Model>
CodecErrorKind ReadError(const Model& model, const std::string& hex) {
  try {
    Read(model, hex);
  } catch (const CodecError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "decoded " << hex;
  return CodecErrorKind::Malformed;
}

// Sets one field on each level: StageId belongs to the answer's own message and ErrorCode to the
// base around it.
GCStartStageAnsPacket StartStage(int32_t stageId, int32_t errorCode) {
  GCStartStageAnsPacket p;
  p.StageId = stageId;
  p.ErrorCode = static_cast<ContentsErrorCode>(errorCode);
  return p;
}

}  // namespace

// Each row is checked both ways: the packet must give exactly these bytes, and the bytes must give
// back an equal packet of the same class and id.
TEST(GameEnvelope, WorkedBodies) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<PacketBase>()> make;
    const char* hex;
  };
  // A key is a varint of field number times 8 plus wire type: e2 25 is 4834, which is field 604
  // with type 2 (length-delimited). The class tag is written even when its message is empty, since
  // it is what names the class.
  const Case cases[] = {
      {"GCHeartBeatAnsPacket", [] { return std::make_unique<GCHeartBeatAnsPacket>(); }, "e2 25 00"},
      {"CGHeartBeatReqPacket FootPrint 1",
       [] {
         // Inside 524 come five bytes: da 25 00 is field 603, the empty heartbeat message, and 08
         // 01 is the FootPrint in field 1 of the request base. A FootPrint of 0 isn't written.
         auto p = std::make_unique<CGHeartBeatReqPacket>();
         p->FootPrint = 1;
         return p;
       },
       "e2 20 05 da 25 00 08 01"},
      {"FootPrint 300",
       [] {
         // 300 needs two varint bytes, ac 02 (44 + 2 * 128), so the length of 524 grows from 5 to
         // 6.
         auto p = std::make_unique<CGHeartBeatReqPacket>();
         p->FootPrint = 300;
         return p;
       },
       "e2 20 06 da 25 00 08 ac 02"},
      {"GCDeleteUserAnsPacket", [] { return std::make_unique<GCDeleteUserAnsPacket>(); }, "da 20 03 e2 28 00"},
      {"GCDeleteUserAnsPacket ErrorCode 5",
       [] {
         auto p = std::make_unique<GCDeleteUserAnsPacket>();
         p->ErrorCode = static_cast<ContentsErrorCode>(5);
         return p;
       },
       "da 20 05 e2 28 00 08 05"},
      {"ErrorCode -1",
       [] {
         // A negative enum value is extended to 64 bits and takes ten varint bytes, so the length
         // is 3 + 1 + 10 = 14, or 0e.
         auto p = std::make_unique<GCDeleteUserAnsPacket>();
         p->ErrorCode = static_cast<ContentsErrorCode>(-1);
         return p;
       },
       "da 20 0e e2 28 00 08 ff ff ff ff ff ff ff ff ff 01"},
      {"CGStageDataReqPacket Page 2 FootPrint 7",
       [] {
         // Field 1 occurs on two levels: Page is 08 02 inside tag 808, and FootPrint is 08 07
         // after it.
         auto p = std::make_unique<CGStageDataReqPacket>();
         p->Page = 2;
         p->FootPrint = 7;
         return p;
       },
       "e2 20 07 c2 32 02 08 02 08 07"},
      {"GCStartStageAnsPacket 1001", [] { return std::make_unique<GCStartStageAnsPacket>(StartStage(1001, 0)); },
       "da 20 06 aa 32 03 08 e9 07"},
      {"GCStartStageAnsPacket 0, ErrorCode 5", [] { return std::make_unique<GCStartStageAnsPacket>(StartStage(0, 5)); },
       "da 20 05 aa 32 00 08 05"},
      {"bundle of one answer",
       [] {
         // A list entry is a complete envelope of its own: 0a 09 introduces the nine bytes that
         // the same answer has when it is sent alone.
         auto p = std::make_unique<GCRequestAnsPacket>();
         p->Push(std::make_unique<GCStartStageAnsPacket>(StartStage(1001, 0)));
         return p;
       },
       "e2 20 0e 8a 29 0b 0a 09 da 20 06 aa 32 03 08 e9 07"},
      {"plain PacketBase", [] { return std::make_unique<PacketBase>(); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto packet = c.make();
    EXPECT_EQ(Body(Game, *packet), c.hex);
    const auto back = Read(Game, c.hex);
    EXPECT_EQ(back->ModelTypeId(), packet->ModelTypeId());
    EXPECT_EQ(back->PacketId, packet->PacketId);
    EXPECT_EQ(*back, *packet);
  }
}

// The id isn't part of the bytes; it comes from the class that the tags select. An empty body
// therefore gives a plain PacketBase with id 0.
TEST(GameEnvelope, DecodedPacketsTakeTheirIdFromTheConstructor) {
  EXPECT_EQ(Read(Game, "e2 25 00")->PacketId, 4729);
  EXPECT_EQ(Read(Game, "da 20 03 e2 28 00")->PacketId, 2311);
  EXPECT_EQ(Read(Game, "e2 20 03 da 25 00")->PacketId, 4728);
  EXPECT_EQ(GCStartStageAnsPacket().PacketId, 3874);
  EXPECT_EQ(Read(Game, "")->PacketId, 0);
  EXPECT_EQ(Read(Game, "f8 01 05")->ModelTypeId(), TypeId::PacketBase);  // only unknown fields
}

// The object is created at the first tag that settles its class. A field of the base ahead of that
// tag fails, as does a tag that asks for a second class once an object exists.
TEST(GameEnvelope, MalformedEnvelopesFail) {
  struct Case {
    const char* name;
    const char* hex;
    CodecErrorKind kind;
  };
  // In the second row 08 05 is a correct ErrorCode, but it arrives before 652 has named the
  // answer. The last row keeps field number 604 and changes only the wire type to varint, which is
  // reported as BadWireType.
  const Case cases[] = {
      {"exact ErrorCodePackeBase", "da 20 00", CodecErrorKind::CannotCreate},
      {"ErrorCode before the answer", "da 20 05 08 05 e2 28 00", CodecErrorKind::CannotCreate},
      {"unknown root field before 523", "f8 01 05 da 20 03 e2 28 00", CodecErrorKind::CannotCreate},
      {"request tag inside 523 before the answer", "da 20 05 da 25 00 e2 28 00", CodecErrorKind::CannotCreate},
      {"604 after 523", "da 20 03 e2 28 00 e2 25 00", CodecErrorKind::CannotCreate},
      {"523 after 604", "e2 25 00 da 20 03 e2 28 00", CodecErrorKind::CannotCreate},
      {"524 after 523", "da 20 03 e2 28 00 e2 20 03 da 25 00", CodecErrorKind::CannotCreate},
      {"652 then 653 inside 523", "da 20 06 e2 28 00 ea 28 00", CodecErrorKind::CannotCreate},
      {"two direct classes", "e2 25 00 82 28 00", CodecErrorKind::CannotCreate},
      {"subtype field as varint", "e0 25 00", CodecErrorKind::BadWireType},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadError(Game, c.hex), c.kind) << c.name;
  }
}

TEST(GameEnvelope, LenientPlacesOfTheEnvelope) {
  // An unknown root field before a direct class is skipped.
  EXPECT_EQ(Read(Game, "f8 01 05 e2 25 00")->ModelTypeId(), TypeId::GCHeartBeatAnsPacket);
  // A request tag inside 523 after the answer's own part is an unknown field there.
  const auto a = Read(Game, "da 20 08 e2 28 00 da 25 00 08 05");
  // The eight bytes inside 523 are the answer's tag, the skipped 603 and then 08 05, so a field
  // after an unknown one is still read.
  EXPECT_EQ(static_cast<GCDeleteUserAnsPacket&>(*a).ErrorCode, static_cast<ContentsErrorCode>(5));
  // Two root fields of one direct class merge.
  EXPECT_EQ(Read(Game, "e2 25 00 e2 25 00")->ModelTypeId(), TypeId::GCHeartBeatAnsPacket);
  // The same answer tag twice merges into one object, the later value winning.
  const auto s = Read(Game, "da 20 0b aa 32 03 08 e9 07 aa 32 02 08 05");
  // The first part sets StageId to 1001 and the second sets it to 5 on the same object.
  EXPECT_EQ(static_cast<GCStartStageAnsPacket&>(*s).StageId, 5);
}

TEST(GameEnvelope, EmptyBundleReadsWithAnEmptyList) {
  const auto p = Read(Game, "e2 20 03 8a 29 00");
  ASSERT_EQ(p->ModelTypeId(), TypeId::GCRequestAnsPacket);
  EXPECT_TRUE(static_cast<GCRequestAnsPacket&>(*p).ResultList.empty());
  GCRequestAnsPacket bundle;
  // Push throws Engine::Error for a bundle, which is a rule of the packet class and separate from
  // the codec's own checks.
  EXPECT_THROW(bundle.Push(std::make_unique<GCRequestAnsPacket>()), Engine::Error);
}

TEST(GameEnvelope, ABundleAmongABundlesPacketsCodesLikeAnyOther) {
  // Push refuses to nest, but the codec writes and reads what the list holds.
  const std::string hex = "e2 20 16 8a 29 13 0a 06 e2 20 03 8a 29 00 0a 09 da 20 06 aa 32 03 08 e9 07";
  GCRequestAnsPacket bundle;
  bundle.ResultList.push_back(std::make_unique<GCRequestAnsPacket>());
  bundle.ResultList.push_back(std::make_unique<GCStartStageAnsPacket>(StartStage(1001, 0)));
  EXPECT_EQ(Body(Game, bundle), hex);
  const auto back = Read(Game, hex);
  ASSERT_EQ(back->ModelTypeId(), TypeId::GCRequestAnsPacket);
  const auto& list = static_cast<GCRequestAnsPacket&>(*back).ResultList;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->ModelTypeId(), TypeId::GCRequestAnsPacket);
  EXPECT_TRUE(static_cast<GCRequestAnsPacket&>(*list[0]).ResultList.empty());
  EXPECT_EQ(static_cast<GCStartStageAnsPacket&>(*list[1]).StageId, 1001);
  EXPECT_EQ(*back, bundle);
}

TEST(GameEnvelope, WritersRejectWhatTheModelDoesNotHold) {
  // Adds no members, so only its C++ type distinguishes it from the listed answer.
  struct ClientAnswer : GCStartStageAnsPacket {};
  // One byte is already present, so the size checks can tell a buffer restored to its earlier
  // length from one that was cleared.
  std::vector<std::byte> buffer{std::byte{0x42}};
  // Handed to the model, a class derived from a listed one is not in its table.
  try {
    Game.Serialize(buffer, ClientAnswer{});
    FAIL();
  } catch (const CodecError& e) {
    EXPECT_EQ(e.Kind(), CodecErrorKind::UnexpectedType);
  }
  EXPECT_EQ(buffer.size(), 1u);  // a failed encoding leaves the buffer as it was
  // Its own codec, called directly, refuses it as a sub-type.
  try {
    Packets::WireWriter w(buffer);
    PellowShare::Packet::CGPacketSerializer::Write(ClientAnswer{}, w);
    FAIL();
  } catch (const CodecError& e) {
    EXPECT_EQ(e.Kind(), CodecErrorKind::UnexpectedSubtype);
    // rfind with start position 0 can match only at the beginning, so this tests a prefix.
    EXPECT_EQ(std::string(e.what()).rfind("Unexpected sub-type: ", 0), 0u);
  }
  EXPECT_EQ(buffer.size(), 1u);
  try {
    Game.Serialize(buffer, PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket{});
    FAIL();
  } catch (const CodecError& e) {
    EXPECT_EQ(e.Kind(), CodecErrorKind::UnexpectedType);
  }
  GCRequestAnsPacket bundle;
  // A null entry in the list also makes the encoding throw.
  bundle.ResultList.push_back(nullptr);
  EXPECT_THROW(Game.Serialize(buffer, bundle), CodecError);
}

TEST(LobbyEnvelope, WorkedBodies) {
  using PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket;
  using PellowShare::Packet::CLPacket::LCEnterLobbyAnsPacket;
  CLEnterLobbyReqPacket req;
  req.Key = "abc";
  req.LoginPlatformType = PellowBase::LoginPlatformType::Guest;
  // Tag 622 holds seven bytes: field 1 is the string "abc" with its length, and field 2 is the
  // platform value 1.
  EXPECT_EQ(Body(Lobby, req), "f2 26 07 0a 03 61 62 63 10 01");
  EXPECT_EQ(Body(Lobby, CLEnterLobbyReqPacket{}), "f2 26 00");
  const auto back = Read(Lobby, "f2 26 00");
  EXPECT_EQ(back->PacketId, 2);
  // A key that was not sent reads as absent, not as an empty string.
  EXPECT_FALSE(static_cast<CLEnterLobbyReqPacket&>(*back).Key.has_value());
  EXPECT_EQ(Body(Lobby, LCEnterLobbyAnsPacket{}), "8a 27 03 fa 26 00");
  EXPECT_EQ(Read(Lobby, "8a 27 03 fa 26 00")->PacketId, 3);
  LCEnterLobbyAnsPacket ans;
  ans.ErrorCode = static_cast<ContentsErrorCode>(5);
  EXPECT_EQ(Body(Lobby, ans), "8a 27 05 fa 26 00 08 05");
  // 622 twice merges, the later value winning.
  const auto merged = Read(Lobby, "f2 26 02 10 01 f2 26 02 10 02");
  EXPECT_EQ(static_cast<CLEnterLobbyReqPacket&>(*merged).LoginPlatformType, PellowBase::LoginPlatformType::Google);
}

TEST(LobbyEnvelope, MalformedEnvelopesFail) {
  const char* cases[] = {
      "9a 26 00",                    // 611: the request base alone
      "8a 27 00",                    // 625 without 623
      "8a 27 05 08 05 fa 26 00",     // field 1 first
      "f2 26 00 8a 27 03 fa 26 00",  // 622 with 625
      "8a 27 03 fa 26 00 f2 26 00",  // 625 with 622
  };
  for (const char* hex : cases) {
    EXPECT_EQ(ReadError(Lobby, hex), CodecErrorKind::CannotCreate) << hex;
  }
}

TEST(LobbyEnvelope, GamePacketsAndDerivedClassesAreUnknownToTheLobbyModel) {
  struct ClientEntry : PellowShare::Packet::CLPacket::LCEnterLobbyAnsPacket {};
  struct ClientRequest : PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket {};
  struct ClientBase : PacketBase {};
  ClientEntry entry;
  entry.GameServerPort = 7;
  // Each case is a packet that the game model or the language accepts as a PacketBase, yet its
  // exact class isn't in the lobby model.
  const PacketBase* cases[] = {new GCHeartBeatAnsPacket(), new ClientEntry(entry), new ClientRequest(),
                               new ClientBase()};
  for (const PacketBase* p : cases) {
    // Takes over the raw pointer from the table, which frees the packet at the end of its turn.
    std::unique_ptr<const PacketBase> owned(p);
    std::vector<std::byte> buffer;
    try {
      Lobby.Serialize(buffer, *p);
      // ADD_FAILURE doesn't leave the test, so the remaining packets are still tried.
      ADD_FAILURE() << Packets::Pellow::QualifiedName(p->ModelTypeId());
    } catch (const CodecError& e) {
      EXPECT_EQ(e.Kind(), CodecErrorKind::UnexpectedType) << e.what();
    }
    EXPECT_TRUE(buffer.empty());
  }
  // Copying into the listed base class slices off the derived type and keeps the fields. The copy
  // is of exactly the class that the model knows, so it encodes.
  const PellowShare::Packet::CLPacket::LCEnterLobbyAnsPacket exact = entry;
  EXPECT_FALSE(Body(Lobby, exact).empty());
}
