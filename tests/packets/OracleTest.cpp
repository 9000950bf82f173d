// libprotobuf as an independent decoder: our bytes parse with no unknown field at
// any level, and libprotobuf's bytes decode with ours to the same values.
#include <gtest/gtest.h>

#include <cstdio>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "FixtureCodec.h"
#include "FixtureSamples.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowLobby.h"
#include "PellowRecords.h"
#include "oracle/envelope.pb.h"
#include "oracle/forms.pb.h"
#include "oracle/timestamp.pb.h"
#include "packets/model/Timestamp.h"

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
namespace P = Packets::Pellow;

namespace {

// Walks the message tree by reflection and stops at the first unknown field. ListFields returns
// just the fields that are set, so absent submessages are not visited.
bool HasUnknownFields(const Message& m) {
  const auto* reflection = m.GetReflection();
  if (!reflection->GetUnknownFields(m).empty()) return true;
  std::vector<const FieldDescriptor*> fields;
  reflection->ListFields(m, &fields);
  for (const auto* f : fields) {
    // Scalars and strings have no nested message, so there is nothing below them to search.
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (f->is_repeated()) {
      for (int i = 0; i < reflection->FieldSize(m, f); ++i) {
        if (HasUnknownFields(reflection->GetRepeatedMessage(m, f, i))) return true;
      }
    } else if (HasUnknownFields(reflection->GetMessage(m, f))) {
      return true;
    }
  }
  return false;
}

// Returns hex text in the same form as the fixture codec and Hex, so that results compare as
// strings and a mismatch is readable.
std::string Serialized(const Message& m) {
  std::string out;
  m.SerializeToString(&out);
  return Hex(std::as_bytes(std::span(out.data(), out.size())));
}

template <class Proto>
Proto Parse(const std::string& hex) {
  const auto bytes = Bytes(hex);
  Proto m;
  // libprotobuf accepts fields it does not know and keeps them aside, so a successful parse alone
  // does not show that the schemas agree. The next check does that. Both are EXPECT, so a failed
  // parse is reported and the message is still returned.
  EXPECT_TRUE(m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) << hex;
  EXPECT_FALSE(HasUnknownFields(m)) << m.DebugString();
  return m;
}

// Ours -> libprotobuf -> libprotobuf's bytes -> ours gives the same value.
template <class T, class Proto>
void CheckThroughLibprotobuf(const T& value, bool sameBytes) {
  const std::string ours = FixtureCodec::Encode(value);
  const Proto parsed = Parse<Proto>(ours);
  const std::string theirs = Serialized(parsed);
  // Equal bytes are required just where the caller asks for them. The value comparison below runs
  // in both cases, so a different but equivalent encoding still has to decode to the same object.
  if (sameBytes) {
    EXPECT_EQ(theirs, ours);
  }
  EXPECT_EQ(FixtureCodec::Decode<T>(theirs), value);
}

}  // namespace

TEST(Oracle, TimestampMatchesLibprotobuf) {
  const int64_t epoch = Packets::Timestamp::EpochTicks;
  // The values take in both ends of the tick range, the epoch, a day before it, a single tick
  // after it and 1.5 seconds after it. With 100 ns ticks, 864000000000 is one day and 15000000 is
  // 1.5 seconds. They call for different scales and for values on both sides of zero.
  for (int64_t ticks : {int64_t{0}, Engine::DateTime::MaxTicks, epoch, epoch - 864000000000, epoch + 15000000,
                        epoch + 1, epoch + 10957 * 864000000000}) {
    std::vector<std::byte> buffer;
    {
      Packets::WireWriter w(buffer);
      Packets::Timestamp::WriteMessage(w, Engine::DateTime(ticks));
    }
    // WriteMessage puts one byte in front of the message's fields. It is dropped here because
    // Parse takes the bare message, and this works as long as that prefix stays a single byte.
    const std::string content = Hex(std::span(buffer).subspan(1));
    const auto parsed = Parse<oracle::Timestamp>(content);
    EXPECT_EQ(Serialized(parsed), content);
    // Encode gives the value and scale as plain numbers, so this ties the pair it computes to the
    // pair libprotobuf reads from the written bytes.
    const auto e = Packets::Timestamp::Encode(ticks);
    EXPECT_EQ(parsed.value(), e.value);
    EXPECT_EQ(parsed.scale(), e.scale);
  }
}

TEST(Oracle, EveryTypeFormRoundTripsThroughLibprotobuf) {
  // Each seed fills every fixture type afresh. Scalars and Secretive must also match byte for
  // byte, while Lists, Maps and Holder are compared by value alone.
  for (int seed : {0, 5, 40}) {
    Fixture::Scalars scalars;
    Fixture::FillSample(scalars, seed);
    CheckThroughLibprotobuf<Fixture::Scalars, oracle::Scalars>(scalars, true);
    Fixture::Lists lists;
    Fixture::FillSample(lists, seed);
    CheckThroughLibprotobuf<Fixture::Lists, oracle::Lists>(lists, false);
    Fixture::Maps maps;
    Fixture::FillSample(maps, seed);
    CheckThroughLibprotobuf<Fixture::Maps, oracle::Maps>(maps, false);
    Fixture::Holder holder;
    Fixture::FillSample(holder, seed);
    CheckThroughLibprotobuf<Fixture::Holder, oracle::Holder>(holder, false);
    Fixture::Secretive secretive;
    Fixture::FillSample(secretive, seed);
    CheckThroughLibprotobuf<Fixture::Secretive, oracle::Secretive>(secretive, true);
  }
}

TEST(Oracle, Int32VarintsDecodeAsLibprotobufDecodesThem) {
  // Field 7 is the int32 member, field 4 the 32-bit enum; each varint is read as
  // 64 bits and keeps its low 32.
  const char* varints[] = {
      "80 80 80 80 08",                 // 2^31 in five bytes
      "ff ff ff ff 0f",                 // 2^32 - 1 in five bytes
      "ff ff ff ff 07",                 // 2^31 - 1
      "ff ff ff ff ff ff ff ff ff 01",  // -1 sign-extended
      "80 80 80 80 f8 ff ff ff ff 01",  // INT32_MIN sign-extended
      "85 80 80 80 80 01",              // 2^35 + 5 in six bytes
      "80 80 80 80 80 80 80 80 80 01",  // 2^63
  };
  // Keeping the low 32 bits turns 2^31 into INT32_MIN, 2^32 - 1 into -1, 2^35 + 5 into 5 and 2^63
  // into 0. A reader that rejected or clamped large values would differ from libprotobuf here.
  for (const char* varint : varints) {
    SCOPED_TRACE(varint);
    // A key byte is the field number shifted left by three plus the wire type, which is 0 for
    // varints: 7 << 3 is 0x38 and 4 << 3 is 0x20.
    for (const char* key : {"38", "20"}) {
      const std::string hex = std::string(key) + " " + varint;
      const auto theirs = Parse<oracle::Scalars>(hex);
      const auto ours = FixtureCodec::Decode<Fixture::Scalars>(hex);
      if (std::string(key) == "38") {
        EXPECT_EQ(ours.I32, theirs.i32());
      } else {
        EXPECT_EQ(static_cast<int32_t>(ours.E), theirs.e());
      }
    }
    // The same value packed in a list.
    char length[3];
    // Two hex digits and the terminator fill the three chars. The varints are 5, 6 or 10 bytes
    // long, so the length always fits in one byte, for example 0a for ten. The 32 in front is
    // field 6 with wire type 2.
    std::snprintf(length, sizeof length, "%02zx", Bytes(varint).size());
    const std::string packed = std::string("32 ") + length + " " + varint;
    const auto theirs = Parse<oracle::Lists>(packed);
    // Stops before enums(0) is read if libprotobuf did not find exactly one element.
    ASSERT_EQ(theirs.enums_size(), 1);
    EXPECT_EQ(static_cast<int32_t>(FixtureCodec::Decode<Fixture::Lists>(packed).Enums.at(0)), theirs.enums(0));
  }
}

TEST(Oracle, LibprotobufBytesOfEveryEntryKindDecodeWithOurs) {
  // The oracle declares maps as repeated entry messages, so an entry can be built here with its
  // value or time left out, just as it may arrive on the wire.
  oracle::Maps m;
  auto* e = m.add_by_str();
  e->set_key("k");  // no value: a null value
  auto* l = m.add_list_map();
  l->set_key(1);
  l->add_value(5);
  // A zero inside a list is an element and must survive, unlike a zero in a plain field, which may
  // be omitted.
  l->add_value(0);
  auto* t = m.add_times();
  t->set_key(3);
  t->mutable_value()->set_count(9);
  const auto ours = FixtureCodec::Decode<Fixture::Maps>(Serialized(m));
  // The key must be present with a null value. If the entry were dropped, at would throw.
  EXPECT_FALSE(ours.ByStr.at("k").has_value());
  EXPECT_EQ(ours.ListMap.at(Fixture::Color::Red), (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(std::get<1>(*ours.Times.at(3)), 9);
  EXPECT_EQ(std::get<0>(*ours.Times.at(3)).Ticks(), 0);  // no time field: the tuple starts at the minimum
}

TEST(Oracle, EnvelopesMatchLibprotobuf) {
  const PellowShare::Packet::CGPacketSerializer game;
  PellowShare::Packet::CGPacket::GCRequestAnsPacket bundle;
  auto answer = std::make_unique<PellowShare::Packet::CGPacket::GCStartStageAnsPacket>();
  answer->StageId = 1001;
  // The bundle takes ownership of each pushed answer. The second one, a heartbeat, has no fields
  // of its own and checks that an empty answer keeps its place.
  bundle.Push(std::move(answer));
  bundle.Push(std::make_unique<PellowShare::Packet::CGPacket::GCHeartBeatAnsPacket>());
  std::vector<std::byte> buffer;
  game.Serialize(buffer, bundle);
  const auto parsed = Parse<oracle::GamePacket>(Hex(buffer));
  EXPECT_EQ(parsed.request().request_ans().result_list(0).answer().start_stage_ans().stage_id(), 1001);
  EXPECT_EQ(Serialized(parsed), Hex(buffer));  // no base field, so the order agrees
  const auto back = game.Deserialize(buffer);
  EXPECT_EQ(*back, bundle);

  // libprotobuf writes field 1 before the subtype part: a known difference that our
  // envelope reader refuses, as the server's own writer never does it.
  oracle::GamePacket req;
  req.mutable_request()->set_foot_print(7);
  req.mutable_request()->mutable_stage_data_req()->set_page(2);
  std::string theirs;
  req.SerializeToString(&theirs);
  // Reordered bytes must raise CodecError instead of yielding a partly filled packet.
  EXPECT_THROW(game.Deserialize(std::as_bytes(std::span(theirs.data(), theirs.size()))), Packets::CodecError);

  const PellowShare::Packet::CLPacketSerializer lobby;
  PellowShare::Packet::CLPacket::LCEnterLobbyAnsPacket ans;
  ans.GameServerIp = "aG9zdA==";
  ans.GameServerPort = 7000;
  ans.Uuid = "u";
  // The buffer still holds the game packet, and the comparison below must see lobby bytes alone.
  buffer.clear();
  lobby.Serialize(buffer, ans);
  const auto lp = Parse<oracle::LobbyPacket>(Hex(buffer));
  EXPECT_EQ(lp.answer().enter_lobby_ans().game_server_port(), 7000);
  // No ErrorCode is set, and the equality depends on that: ours writes it after the nested part,
  // while libprotobuf would put the lower field number first.
  EXPECT_EQ(Serialized(lp), Hex(buffer));
}

TEST(Oracle, NewBaseClassDataTreeOnBothModels) {
  PellowBase::MountData m;
  m.MainOptionTableId = 7;
  m.Grade = 3;
  m.Level = 1;
  m.TableId = 300;
  m.Id = -2;
  // The proto argument is there for its type, which picks the oracle message to parse. The model
  // and key select which serializer writes the same MountData.
  auto check = [&](const auto& model, int32_t key, auto proto) {
    std::vector<std::byte> buffer;
    {
      Packets::WireWriter w(buffer);
      model.Serialize(key, P::View(m), w);
    }
    const auto parsed = Parse<decltype(proto)>(Hex(buffer));
    // The option table id belongs to the nested mount part and the table id to the base, so these
    // two lines check both levels of the tree.
    EXPECT_EQ(parsed.mount().main_option_table_id(), 7);
    EXPECT_EQ(parsed.table_id(), 300);
    // libprotobuf puts the subtype part after the base fields; a record tree accepts that.
    const auto theirs = Bytes(Serialized(parsed));
    Packets::WireReader r(theirs);
    auto v = model.Deserialize(key, {}, r);
    // A failed ASSERT returns from the lambda, not from the test, so the second model is still
    // checked.
    ASSERT_NE(P::Get<PellowBase::MountData>(v), nullptr);
    EXPECT_EQ(*P::Get<PellowBase::MountData>(v), m);
  };
  // The same record class has a different key in each model, 338 for game and 18 for lobby.
  check(PellowShare::Packet::CGPacketSerializer{}, 338, oracle::NewBaseClassDataGame{});
  check(PellowShare::Packet::CLPacketSerializer{}, 18, oracle::NewBaseClassDataLobby{});
}
