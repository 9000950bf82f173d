/*
 * Checks the numeric keys by which the game and lobby models pick a codec, and the bytes and
 * errors that come out under those keys. Most tests go through Write and Read, which wrap one
 * keyed call in hex text, and through ErrorOf, which reduces a failure to its kind. The first
 * tests pin the key tables, the middle ones pin what a key does to classes, enums and pairs, and
 * the last ones cover keys outside the table, masked printing and use from two threads. Expected
 * keys are literal numbers, so adding or reordering a model type shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "FixtureCodec.h"
#include "Hex.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowLobby.h"
#include "PellowRecords.h"
#include "PellowShared.h"
#include "packets/wire/CodecError.h"

using namespace PellowBase;
using Packets::CodecError;
using Packets::CodecErrorKind;
using Packets::ModelValue;
using Packets::Pellow::TypeId;
using PellowShare::Packet::CGPacketSerializer;
using PellowShare::Packet::CLPacketSerializer;
namespace P = Packets::Pellow;

namespace {

struct BuildingDataContainer : BuildingData {};  // a client subclass, not a model type

// Encodes a value under a key and returns the bytes as hex; a key that writes nothing gives the
// empty string.
template <class Model>
std::string Write(const Model& model, int32_t key, const ModelValue& value) {
  // The inner scope ends the writer before the buffer is turned into text, so its destructor has
  // run by then.
  std::vector<std::byte> buffer;
  {
    Packets::WireWriter w(buffer);
    model.Serialize(key, value, w);
  }
  return Hex(buffer);
}

// Decodes a hex body under a key, starting from `given`, which is moved into the call; left out,
// it is an empty ModelValue.
template <class Model>
ModelValue Read(const Model& model, int32_t key, const std::string& hex, ModelValue given = {}) {
  const auto bytes = Bytes(hex);
  Packets::WireReader r(bytes);
  return model.Deserialize(key, std::move(given), r);
}

// Runs f and returns the kind of the CodecError it throws. If nothing is thrown the test is marked
// failed, so the Malformed returned then only satisfies the signature. Other exception types pass
// through to the test framework.
template <class F>
CodecErrorKind ErrorOf(F f) {
  try {
    f();
  } catch (const CodecError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "no error";
  return CodecErrorKind::Malformed;
}

// The four values differ, so a swapped field changes the bytes. 7 lands in the subclass part, the
// others in the base part, and 300 needs a two-byte varint: ac 02 is 44 + 2 * 128.
MountData Mount() {
  MountData m;
  m.MainOptionTableId = 7;
  m.Grade = 3;
  m.Level = 1;
  m.TableId = 300;
  return m;
}

}  // namespace

// A class in a tree gets the key of the tree's root, not its own: MountData and NewBaseClassData
// both give 338 in the game model. A type that a model does not list gives -1, as each packet
// family does in the other model. No fixed offset links the two numberings: 338 pairs with 18, but
// 439 with 117.
TEST(ModelKeys, RootKeysOfExactClasses) {
  struct Case {
    const char* name;
    int32_t game;
    int32_t lobby;
    int32_t want_game;
    int32_t want_lobby;
  };
  const Case cases[] = {
      {"MountData", CGPacketSerializer::GetKeyImpl<MountData>(), CLPacketSerializer::GetKeyImpl<MountData>(), 338, 18},
      {"NewBaseClassData", CGPacketSerializer::GetKeyImpl<NewBaseClassData>(),
       CLPacketSerializer::GetKeyImpl<NewBaseClassData>(), 338, 18},
      {"PassEventQuestData", CGPacketSerializer::GetKeyImpl<PassEventQuestData>(),
       CLPacketSerializer::GetKeyImpl<PassEventQuestData>(), 349, 29},
      {"QuestBase", CGPacketSerializer::GetKeyImpl<QuestBase>(), CLPacketSerializer::GetKeyImpl<QuestBase>(), 349, 29},
      {"SendMailNotifyPacketData", CGPacketSerializer::GetKeyImpl<SendMailNotifyPacketData>(),
       CLPacketSerializer::GetKeyImpl<SendMailNotifyPacketData>(), 359, 39},
      {"StageRankData", CGPacketSerializer::GetKeyImpl<StageRankData>(),
       CLPacketSerializer::GetKeyImpl<StageRankData>(), 367, 47},
      {"MountData2", CGPacketSerializer::GetKeyImpl<MountData2>(), CLPacketSerializer::GetKeyImpl<MountData2>(), 389,
       69},
      {"EquipmentData", CGPacketSerializer::GetKeyImpl<EquipmentData>(),
       CLPacketSerializer::GetKeyImpl<EquipmentData>(), 389, 69},
      {"ErrorCodePackeBase", CGPacketSerializer::GetKeyImpl<ErrorCodePackeBase>(),
       CLPacketSerializer::GetKeyImpl<ErrorCodePackeBase>(), 402, 82},
      {"TraceablePacketBase", CGPacketSerializer::GetKeyImpl<TraceablePacketBase>(),
       CLPacketSerializer::GetKeyImpl<TraceablePacketBase>(), 402, 82},
      {"PacketBase", CGPacketSerializer::GetKeyImpl<PacketBase>(), CLPacketSerializer::GetKeyImpl<PacketBase>(), 402,
       82},
      {"a game packet", CGPacketSerializer::GetKeyImpl<PellowShare::Packet::CGPacket::GCStartStageAnsPacket>(),
       CLPacketSerializer::GetKeyImpl<PellowShare::Packet::CGPacket::GCStartStageAnsPacket>(), 402, -1},
      {"a lobby packet", CGPacketSerializer::GetKeyImpl<PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket>(),
       CLPacketSerializer::GetKeyImpl<PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket>(), -1, 82},
      {"HeroData", CGPacketSerializer::GetKeyImpl<HeroData>(), CLPacketSerializer::GetKeyImpl<HeroData>(), 391, 71},
      {"RankType", CGPacketSerializer::GetKeyImpl<RankType>(), CLPacketSerializer::GetKeyImpl<RankType>(), 403, 83},
      {"MountSlotType", CGPacketSerializer::GetKeyImpl<MountSlotType>(),
       CLPacketSerializer::GetKeyImpl<MountSlotType>(), 439, 117},
      {"tuple", CGPacketSerializer::GetKeyImpl<Packets::TimeCount>(),
       CLPacketSerializer::GetKeyImpl<Packets::TimeCount>(), 455, -1},
      {"BuildingDataContainer", CGPacketSerializer::GetKeyImpl<BuildingDataContainer>(),
       CLPacketSerializer::GetKeyImpl<BuildingDataContainer>(), -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.game, c.want_game) << c.name;
    EXPECT_EQ(c.lobby, c.want_lobby) << c.name;
  }
  // Keys run from 0 to KeyCount - 1, so the last ones are 455 and 117.
  EXPECT_EQ(CGPacketSerializer::KeyCount, 456);
  EXPECT_EQ(CLPacketSerializer::KeyCount, 118);
}

TEST(ModelKeys, KnownTypesListEveryKeyInOrderWithItsRoot) {
  // Fatal on a mismatch, because the loop below indexes entries 0 to 455 without a further check.
  ASSERT_EQ(CGPacketSerializer::knownTypes.size(), 456u);
  // The root of key k: the hierarchies' roots for keys 0..334, the type itself after.
  auto rootOf = [](int k) {
    if (k == 0) return 338;
    if (k <= 4) return 349;
    if (k <= 6) return 359;
    if (k <= 8) return 367;
    if (k <= 10) return 389;
    if (k <= 334) return 402;
    return k;
  };
  for (int k = 0; k < 456; ++k) {
    const auto& known = CGPacketSerializer::knownTypes[static_cast<size_t>(k)];
    EXPECT_EQ(known.rootKey, rootOf(k)) << k;
    // Looking up an entry's type must lead back to the root stored beside it: entry 0 is MountData
    // and both ways give 338.
    EXPECT_EQ(CGPacketSerializer::GetKeyImpl(known.type), known.rootKey) << k;
  }
  struct Case {
    int key;
    TypeId type;
  };
  // Samples that tie key numbers to types, several of them at the edges of the ranges in rootOf,
  // such as 0, 4 and 11. The loop above would still pass if two types with the same root changed
  // places; these rows pin the listed ones.
  const Case cases[] = {
      {0, TypeId::MountData},           {4, TypeId::PassEventQuestData},
      {11, TypeId::ErrorCodePackeBase}, {12, TypeId::TraceablePacketBase},
      {335, TypeId::UserCommonData},    {399, TypeId::Encryptor},
      {402, TypeId::PacketBase},        {403, TypeId::RankType},
      {414, TypeId::GameConfigType},    {447, TypeId::KeyValuePair_EquipmentSlotType_EquipmentSlotData},
      {454, TypeId::TicketType},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CGPacketSerializer::knownTypes[static_cast<size_t>(c.key)].type, c.type) << c.key;
  EXPECT_EQ(CLPacketSerializer::knownTypes.size(), 118u);
}

TEST(ModelKeys, BoxedReadersAreTheKeyedDecodersOfEnumsAndPairs) {
  const CGPacketSerializer game;
  // Calls a boxed reader directly, without the key dispatch of Deserialize; bytes and reader live
  // for that one call only.
  auto read = [](const std::string& hex, auto reader) {
    const auto bytes = Bytes(hex);
    Packets::WireReader r(bytes);
    return reader(r);
  };
  // An enumeration ignores the value given, whatever its kind.
  const HeroData hero;
  // Functions rather than values, so each read is handed a newly made one: another enum type, an
  // enum of yet another type, and nothing.
  const std::function<ModelValue()> givens[] = {[] { return P::Enum(static_cast<ItemType>(9)); },
                                                [] { return P::Enum(static_cast<GameConfigType>(1)); },
                                                [] { return ModelValue{}; }};
  for (const auto& given : givens) {
    auto rank = read("08 03", [&](Packets::WireReader& r) { return game._403(given(), r); });
    EXPECT_EQ(rank.Type(), static_cast<uint16_t>(TypeId::RankType));
    EXPECT_EQ(rank.EnumValue(), 3);
  }
  // Even an object in place of an enum is ignored, and with an empty body the result is 0 rather
  // than the given 4.
  EXPECT_EQ(read("08 03", [&](Packets::WireReader& r) { return game._403(P::View(hero), r); }).EnumValue(), 3);
  EXPECT_EQ(
      read("", [&](Packets::WireReader& r) { return game._403(P::Enum(static_cast<RankType>(4)), r); }).EnumValue(), 0);
  EXPECT_EQ(read("08 03", [&](Packets::WireReader& r) { return game._414({}, r); }).EnumValue(), 3);
  // c0 b8 02 is 64 + 56 * 128 + 2 * 16384 = 40000, too large for this enum, whose highest accepted
  // value is 32767.
  EXPECT_EQ(ErrorOf([&] { read("08 c0 b8 02", [&](Packets::WireReader& r) { return game._414({}, r); }); }),
            CodecErrorKind::Overflow);
  EXPECT_EQ(read("08 07", [&](Packets::WireReader& r) { return game._454({}, r); }).Type(),
            static_cast<uint16_t>(TypeId::TicketType));
  // A pair starts from the given pair; an empty message keeps it.
  using Strings = std::pair<std::string, std::optional<std::string>>;
  auto kept = read("", [&](Packets::WireReader& r) {
    return game._407(P::Pair(std::string("a"), std::optional<std::string>("b")), r);
  });
  EXPECT_EQ(*P::GetValue<Strings>(kept), Strings("a", "b"));
  // The kind of a given pair is checked even when the body is empty, unlike that of a given enum.
  EXPECT_EQ(
      ErrorOf([&] { read("", [&](Packets::WireReader& r) { return game._407(P::Pair(int32_t{1}, int32_t{2}), r); }); }),
      CodecErrorKind::InvalidCast);
  // Deserialize hands the boxed keys to them.
  EXPECT_EQ(Read(game, 454, "08 07").EnumValue(), 7);
}

// A client subclass of a plain record does not compile into a typed writer.
template <class T>
concept Writable = requires(const CGPacketSerializer& m, std::vector<std::byte>& b, const T& v) {
  m.SerializeValue(b, v);
};
// The positive case shows that the concept can hold, so the refusal on the next line comes from
// the type and not from a bad expression.
static_assert(Writable<BuildingData>);
static_assert(!Writable<BuildingDataContainer>);

TEST(ModelKeys, TypedWriterRefusesADerivedObjectBehindItsBase) {
  // A plain record's subclass is refused when compiled (above); a class tree's
  // at run time, seen through a listed class.
  struct ClientMount : MountData {};
  // Seen through the base reference, the static type is a listed class, so only a check of the
  // object's real type can tell the two apart.
  const ClientMount derived;
  const MountData& seen = derived;
  for (int model = 0; model < 2; ++model) {
    std::vector<std::byte> buffer;
    const auto error = ErrorOf([&] {
      if (model == 0) {
        CGPacketSerializer().SerializeValue(buffer, seen);
      } else {
        CLPacketSerializer().SerializeValue(buffer, seen);
      }
    });
    EXPECT_EQ(error, CodecErrorKind::UnexpectedType) << model;
    // The refusal has to come before the first byte is written, or the caller's buffer would keep
    // part of a message.
    EXPECT_TRUE(buffer.empty());
  }
  // An exact MountData passes and is written from its root, giving the same bytes as key 338 does.
  std::vector<std::byte> buffer;
  CGPacketSerializer().SerializeValue(buffer, Mount());
  EXPECT_EQ(Hex(buffer), "82 20 02 08 07 08 03 18 01 28 ac 02");
}

// In the root form the subclass part is a nested field ahead of the base fields. 82 20 is 4098,
// field 512 with a length, and 02 08 07 holds the one subclass value; 08 03, 18 01 and 28 ac 02
// are Grade, Level and TableId. The lobby model uses 92 20, field 514, for the same class.
TEST(ModelKeys, MountDataThroughItsRootOnBothModels) {
  const CGPacketSerializer game;
  const CLPacketSerializer lobby;
  const MountData m = Mount();
  EXPECT_EQ(Write(game, 338, P::View(m)), "82 20 02 08 07 08 03 18 01 28 ac 02");
  EXPECT_EQ(Write(lobby, 18, P::View(m)), "92 20 02 08 07 08 03 18 01 28 ac 02");
  EXPECT_EQ(Write(game, 0, P::View(m)), "08 07");  // by its own key only its own part
  // The second body has the base fields before the subclass tag. They are read before the class is
  // known and must still end up in the MountData.
  for (const char* hex : {"82 20 02 08 07 08 03 18 01 28 ac 02", "08 03 18 01 28 ac 02 82 20 02 08 07"}) {
    auto v = Read(game, 338, hex);
    const MountData* back = P::Get<MountData>(v);
    ASSERT_NE(back, nullptr) << hex;
    EXPECT_EQ(*back, m);
  }
  // Without a subclass tag the root itself is created, which an empty body shows.
  auto plain = Read(game, 338, "");
  ASSERT_NE(P::Get<NewBaseClassData>(plain), nullptr);
  EXPECT_EQ(P::Get<NewBaseClassData>(plain)->ModelTypeId(), TypeId::NewBaseClassData);
  // The lobby model does not know the game tag: a plain base with the field skipped.
  auto skipped = Read(lobby, 18, "82 20 02 08 07 08 03");
  EXPECT_EQ(P::Get<MountData>(skipped), nullptr);
}

// Rules per kind of value: enums ignore the given value, pairs and objects start from it, and a
// class that cannot be created needs one.
TEST(ModelKeys, KeyedValuesKeepTheirRules) {
  const CGPacketSerializer game;
  const CLPacketSerializer lobby;
  EXPECT_EQ(Write(game, 415, P::Enum(static_cast<ContentsErrorCode>(0))), "08 00");  // an enum root is always written
  // A negative enum is sign-extended to 64 bits, hence ten varint bytes for -1.
  EXPECT_EQ(Write(game, 414, P::Enum(static_cast<GameConfigType>(-1))), "08 ff ff ff ff ff ff ff ff ff 01");
  EXPECT_EQ(Read(game, 403, "08 03").EnumValue(), 3);
  EXPECT_EQ(Read(game, 403, "08 03", P::Enum(static_cast<ItemType>(9))).Type(),
            static_cast<uint16_t>(TypeId::RankType));
  EXPECT_EQ(Read(game, 403, "08 03", P::Enum(static_cast<GameConfigType>(1))).EnumValue(), 3);
  EXPECT_EQ(Read(lobby, 94, "08 05", P::Enum(static_cast<ItemType>(9))).Type(),
            static_cast<uint16_t>(TypeId::GameConfigType));
  EXPECT_EQ(ErrorOf([&] { Read(game, 414, "08 c0 b8 02"); }), CodecErrorKind::Overflow);
  // ff ff 01 is 127 + 127 * 128 + 16384 = 32767, the largest value that fits; the 40000 above does
  // not.
  EXPECT_EQ(Read(lobby, 94, "08 ff ff 01").EnumValue(), 32767);
  // Both halves of a pair are written, zero included, while an empty body leaves both given halves
  // as they were.
  EXPECT_EQ(Write(lobby, 109, P::Pair(int32_t{5}, int32_t{0})), "08 05 10 00");
  auto pair = Read(lobby, 109, "", P::Pair(int32_t{3}, int32_t{4}));
  const auto want = std::make_pair(3, 4);
  using IntPair = std::pair<int32_t, int32_t>;
  EXPECT_EQ(*P::GetValue<IntPair>(pair), want);
  EXPECT_EQ(ErrorOf([&] { Read(game, 399, ""); }), CodecErrorKind::CannotCreate);
  try {
    Read(game, 399, "08 01");
  } catch (const CodecError& e) {
    EXPECT_STREQ(e.what(), "No parameterless constructor found for Encryptor");
  }
  auto given = P::Own(std::make_unique<Encryptor>("k"));
  // Taken before the move, since afterwards `given` need not hold the object. An equal address
  // shows that decoding filled the given Encryptor instead of making another.
  const void* object = given.Raw();
  EXPECT_EQ(Read(game, 399, "08 01 12 00", std::move(given)).Raw(), object);
  // Key 400 reads without a given object, so the need for one belongs to Encryptor and not to
  // every class at these keys.
  EXPECT_NE(P::Get<MersenneTwister>(Read(game, 400, "08 01")), nullptr);
  // A missing value and a value of the wrong class fail with different kinds: Argument for the
  // first, InvalidCast for the second.
  EXPECT_EQ(ErrorOf([&] { Write(game, 338, ModelValue{}); }), CodecErrorKind::Argument);
  EXPECT_EQ(ErrorOf([&] { Write(game, 338, P::View(HeroData{})); }), CodecErrorKind::InvalidCast);
}

// An unknown key is no error: writing leaves the buffer empty and reading returns null. 118 is the
// first key past the lobby table, whose last is 117.
TEST(ModelKeys, KeysOutsideTheTableDoNothing) {
  const CGPacketSerializer game;
  const CLPacketSerializer lobby;
  const MountData m = Mount();
  for (int32_t key : {500, -1}) EXPECT_EQ(Write(game, key, P::View(m)), "") << key;
  EXPECT_EQ(Write(lobby, 118, P::View(m)), "");
  const auto bytes = Bytes("08 01");
  Packets::WireReader r(bytes);
  EXPECT_TRUE(lobby.Deserialize(118, {}, r).IsNull());
  // A caller therefore can't take a null result as a sign that the body was consumed.
  EXPECT_EQ(r.Remaining(), 2u);  // the input stays in place
}

TEST(ModelKeys, PrinterMasksSecrets) {
  PellowShare::Packet::CLPacket::CLEnterLobbyReqPacket req;
  req.Key = "device-1234";
  // Printed through the base class, so the text must come from the real class, both its name and
  // its masking.
  const std::string text = ToString(static_cast<const PacketBase&>(req));
  EXPECT_NE(text.find("CLEnterLobbyReqPacket"), std::string::npos);
  EXPECT_EQ(text.find("device-1234"), std::string::npos);
  EXPECT_NE(text.find("<redacted>"), std::string::npos);
  Fixture::Secretive s;
  s.Key = "k-secret";
  // A number is masked as well as a string, while the unmasked Name still has to show.
  s.Token = 99;
  s.Name = "shown";
  const std::string t = ToString(s);
  EXPECT_EQ(t.find("k-secret"), std::string::npos);
  EXPECT_EQ(t.find("99"), std::string::npos);
  EXPECT_NE(t.find("shown"), std::string::npos);
}

// One const model is shared by both threads without a lock; the buffer and the decoded packets
// belong to one thread each. Mismatches are counted in an atomic and checked after both joins.
TEST(ModelKeys, OneModelEncodesAndDecodesOnTwoThreadsAtOnce) {
  const CGPacketSerializer game;
  // Five nested messages whose lengths must agree, 14, 11, 9, 6 and 3; the innermost holds e9 07,
  // which is 105 + 7 * 128 = 1001.
  const auto body = Bytes("e2 20 0e 8a 29 0b 0a 09 da 20 06 aa 32 03 08 e9 07");
  PellowShare::Packet::CGPacket::CGStageDataReqPacket req;
  req.Page = 2;
  req.FootPrint = 7;
  std::atomic<int> bad{0};
  std::thread writer([&] {
    std::vector<std::byte> buffer;
    for (int i = 0; i < 2000; ++i) {
      // Cleared each round so that the comparison sees a single message. In it, Page sits in the
      // inner part as 08 02 and FootPrint follows in the enclosing one as 08 07.
      buffer.clear();
      game.Serialize(buffer, req);
      if (Hex(buffer) != "e2 20 07 c2 32 02 08 02 08 07") ++bad;
    }
  });
  std::thread reader([&] {
    for (int i = 0; i < 2000; ++i) {
      const auto p = game.Deserialize(body);
      if (p->ModelTypeId() != TypeId::GCRequestAnsPacket) ++bad;
    }
  });
  writer.join();
  reader.join();
  EXPECT_EQ(bad.load(), 0);
}
