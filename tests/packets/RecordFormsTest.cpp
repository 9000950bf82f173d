#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "FixtureCodec.h"
#include "packets/model/Timestamp.h"

using namespace FixtureCodec;
using Fixture::Color;
using Packets::CodecErrorKind;

namespace {
// The time member is always written; an unset one holds the minimum.
const std::string UnsetTime = "52 04 08 01 10 0f";
}  // namespace

TEST(RecordForms, ScalarsAreWrittenOnlyWhenSetAndReadBack) {
  struct Case {
    const char* name;
    std::function<void(Fixture::Scalars&)> set;
    std::string hex;
  };
  const Case cases[] = {
      {"all defaults", [](auto&) {}, UnsetTime},
      {"bool true", [](auto& s) { s.B = true; }, "08 01 " + UnsetTime},
      {"byte 255", [](auto& s) { s.By = 255; }, "10 ff 01 " + UnsetTime},
      {"double -0.0 writes nothing", [](auto& s) { s.D = -0.0; }, UnsetTime},
      {"double 1.5", [](auto& s) { s.D = 1.5; }, "19 00 00 00 00 00 00 f8 3f " + UnsetTime},
      {"enum", [](auto& s) { s.E = Color::Blue; }, "20 02 " + UnsetTime},
      {"enum16 -1 sign-extended", [](auto& s) { s.E16 = static_cast<Fixture::Narrow>(-1); },
       "28 ff ff ff ff ff ff ff ff ff 01 " + UnsetTime},
      {"int16 -32768", [](auto& s) { s.I16 = -32768; }, "30 80 80 fe ff ff ff ff ff ff 01 " + UnsetTime},
      {"int32 -1 takes ten bytes", [](auto& s) { s.I32 = -1; }, "38 ff ff ff ff ff ff ff ff ff 01 " + UnsetTime},
      {"int32 300", [](auto& s) { s.I32 = 300; }, "38 ac 02 " + UnsetTime},
      {"int64", [](auto& s) { s.I64 = 1LL << 40; }, "40 80 80 80 80 80 20 " + UnsetTime},
      {"empty string is written", [](auto& s) { s.S = ""; }, "4a 00 " + UnsetTime},
      {"string", [](auto& s) { s.S = "x"; }, "4a 01 78 " + UnsetTime},
      {"uint16 65535", [](auto& s) { s.U16 = 65535; }, UnsetTime + " 58 ff ff 03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture::Scalars s;
    c.set(s);
    EXPECT_EQ(Encode(s), Hex(Bytes(c.hex)));
    EXPECT_EQ(Decode<Fixture::Scalars>(c.hex), s);
  }
}

TEST(RecordForms, NanIsWrittenAndNullStringStaysNull) {
  Fixture::Scalars s;
  s.D = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Encode(s).substr(0, 2), "19");
  EXPECT_TRUE(std::isnan(Decode<Fixture::Scalars>(Encode(s)).D));
  EXPECT_FALSE(Decode<Fixture::Scalars>("").S.has_value());
  EXPECT_EQ(Decode<Fixture::Scalars>("4a 00").S, std::optional<std::string>(""));
}

TEST(RecordForms, NarrowValuesThatDoNotFitOverflow) {
  const char* cases[] = {
      "10 80 02",                          // byte 256
      "58 80 80 04",                       // uint16 65536
      "30 80 80 02",                       // int16 32768
      "30 ff ff fd ff ff ff ff ff ff 01",  // int16 -32769
      "28 c0 b8 02",                       // 16-bit enum 40000
      "28 ff ff fd ff ff ff ff ff ff 01",  // 16-bit enum -32769
      "08 02",                             // bool 2
  };
  for (const char* hex : cases) {
    EXPECT_EQ(DecodeError<Fixture::Scalars>(hex), CodecErrorKind::Overflow) << hex;
  }
  EXPECT_EQ(Decode<Fixture::Scalars>("28 ff ff 01").E16, static_cast<Fixture::Narrow>(32767));
  // An int32 is not narrowed: a varint of 2^31 or more keeps its low 32 bits.
  EXPECT_EQ(Decode<Fixture::Scalars>("38 80 80 80 80 08").I32, INT32_MIN);
  EXPECT_EQ(Decode<Fixture::Scalars>("38 ff ff ff ff 0f").I32, -1);
}

TEST(RecordForms, KnownFieldWithAnotherWireTypeFails) {
  EXPECT_EQ(DecodeError<Fixture::Scalars>("3a 01 05"), CodecErrorKind::BadWireType);  // int32 as bytes
  EXPECT_EQ(DecodeError<Fixture::Scalars>("48 05"), CodecErrorKind::BadWireType);     // string as varint
  EXPECT_EQ(Decode<Fixture::Scalars>("3d 05 00 00 00").I32, 5);                       // fixed32 is a number
}

TEST(RecordForms, RepeatedScalarsAcceptSingleAndPackedRunsInAnyMix) {
  for (const char* hex : {"40 05 40 07", "42 02 05 07", "40 05 42 01 07", "42 01 05 40 07"}) {
    EXPECT_EQ(Decode<Fixture::Lists>(hex).Ints, (std::vector<int32_t>{5, 7})) << hex;
  }
  // Runs separated by other fields append in order; array runs after the old elements.
  const auto lists = Decode<Fixture::Lists>("40 05 18 01 40 07 10 01 18 00 10 02");
  EXPECT_EQ(lists.Ints, (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(lists.Bools, (std::vector<bool>{true, false}));
  Fixture::Lists held;
  held.ArrI = {9};
  EXPECT_EQ(Decode<Fixture::Lists>("10 01 10 02", held).ArrI, (std::vector<int32_t>{9, 1, 2}));
  // Elements are written whatever their value, never packed.
  Fixture::Lists l;
  l.Ints = {0, -1};
  l.Doubles = {0.0};
  EXPECT_EQ(Encode(l), "29 00 00 00 00 00 00 00 00 40 00 40 ff ff ff ff ff ff ff ff ff 01");
  EXPECT_EQ(Decode<Fixture::Lists>("2a 08 00 00 00 00 00 00 f0 3f").Doubles, (std::vector<double>{1.0}));
}

TEST(RecordForms, SetsDropDuplicatesAndExtendTheHeldSet) {
  EXPECT_EQ(Decode<Fixture::Lists>("60 05 60 05").Set, (std::set<int64_t>{5}));
  Fixture::Lists held;
  held.Set = {1, 2};
  EXPECT_EQ(Decode<Fixture::Lists>("60 03", held).Set, (std::set<int64_t>{1, 2, 3}));
  Fixture::Lists l;
  l.Set = {7, 5};
  EXPECT_EQ(Encode(l), "60 05 60 07");
}

TEST(RecordForms, RecordListsAndArrays) {
  Fixture::Lists l;
  l.Arr = {Fixture::Leaf{}, std::nullopt, Fixture::Leaf{}};
  l.Arr[0]->Value = 1;
  l.Arr[2]->Value = 2;
  l.Leaves.emplace_back();  // an all-default element is still an element
  l.Strings = {"", "a"};
  EXPECT_EQ(Encode(l), "0a 02 08 01 0a 02 08 02 4a 00 6a 00 6a 01 61");
  const auto back = Decode<Fixture::Lists>(Encode(l));
  EXPECT_EQ(back.Arr.size(), 2u);  // the null element is not written
  EXPECT_EQ(back.Leaves.size(), 1u);
  Fixture::Lists held;
  held.Arr = {Fixture::Leaf{}};
  EXPECT_EQ(Decode<Fixture::Lists>("0a 02 08 01 0a 02 08 02", held).Arr.size(), 3u);
}

TEST(RecordForms, MapEntriesWriteScalarsAlwaysAndRejectRepeatedKeys) {
  Fixture::Maps m;
  m.ByEnum = {{Color::None, 0}};
  EXPECT_EQ(Encode(m), "0a 04 08 00 10 00");
  m = {};
  m.ByStr = {{"k", std::nullopt}};
  EXPECT_EQ(Encode(m), "1a 03 0a 01 6b");  // a null value writes the key only
  m = {};
  m.ListMap = {{Color::Red, {5, 7}}};
  EXPECT_EQ(Encode(m), "2a 06 08 01 10 05 10 07");
  m = {};
  m.Times = {{1, Packets::TimeCount{}}, {2, std::nullopt}};
  EXPECT_EQ(Encode(m), "42 0c 08 01 12 08 0a 04 08 01 10 0f 10 00 42 02 08 02");
  EXPECT_EQ(Decode<Fixture::Maps>(Encode(m)), m);

  EXPECT_EQ(Decode<Fixture::Maps>("12 02 10 05").ByInt, (std::map<int32_t, int64_t>{{0, 5}}));  // no key: 0
  EXPECT_EQ(DecodeError<Fixture::Maps>("12 02 08 01 12 02 08 01"), CodecErrorKind::DuplicateKey);
  EXPECT_EQ(DecodeError<Fixture::Maps>("1a 03 12 01 76"), CodecErrorKind::Malformed);  // string entry without key
  Fixture::Maps held;
  held.ByInt = {{1, 0}};
  EXPECT_THROW(Decode<Fixture::Maps>("12 02 08 01", held), Packets::CodecError);
  for (const char* hex : {"2a 06 08 01 10 05 10 07", "2a 06 08 01 12 02 05 07", "2a 07 08 01 12 01 05 10 07"}) {
    EXPECT_EQ(Decode<Fixture::Maps>(hex).ListMap.at(Color::Red), (std::vector<int32_t>{5, 7})) << hex;
  }
  // Pairs keep duplicates, in order.
  EXPECT_EQ(Decode<Fixture::Maps>("32 04 08 02 10 00 32 04 08 02 10 00").Pairs.size(), 2u);
}

// ByInt is kept flat: entries out of key order are sorted once at the record's
// end, and a repeated key fails wherever it stands.
TEST(RecordForms, FlatMapReadsAnyOrderAndRejectsRepeatedKeys) {
  using Map = std::map<int32_t, int64_t>;
  struct Case {
    const char* name;
    std::string hex;
    Map want;
  };
  const Case cases[] = {
      {"in key order", "12 04 08 01 10 07 12 04 08 02 10 08", {{1, 7}, {2, 8}}},
      {"reversed", "12 04 08 03 10 01 12 04 08 02 10 02 12 04 08 01 10 03", {{1, 3}, {2, 2}, {3, 1}}},
      {"split by another field", "12 04 08 05 10 01 0a 02 08 01 12 04 08 02 10 02", {{2, 2}, {5, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m = Decode<Fixture::Maps>(c.hex);
    EXPECT_EQ(m.ByInt, c.want);
    EXPECT_EQ(m.ByInt.find(2) != m.ByInt.end(), c.want.count(2) == 1);
    EXPECT_EQ(Decode<Fixture::Maps>(Encode(m)), m);
  }
  for (const char* hex : {"12 02 08 05 12 02 08 05",                             // twice at the end
                          "12 02 08 05 12 02 08 02 12 02 08 05",                 // again after a smaller key
                          "12 02 08 05 12 02 08 02 12 02 08 01 12 02 08 02"}) {  // twice among the late ones
    EXPECT_EQ(DecodeError<Fixture::Maps>(hex), CodecErrorKind::DuplicateKey) << hex;
  }
  // Many keys in falling order read as one sorted map, as std::map would hold them.
  std::vector<std::byte> bytes;
  Map want;
  for (int k = 3000; k > 0; --k) {
    const bool wide = k >= 0x80;
    for (int b : {0x12, wide ? 5 : 4, 0x08}) bytes.push_back(static_cast<std::byte>(b));
    if (wide) bytes.push_back(static_cast<std::byte>(0x80 | (k & 0x7f)));
    bytes.push_back(static_cast<std::byte>(wide ? k >> 7 : k));
    for (int b : {0x10, 0x01}) bytes.push_back(static_cast<std::byte>(b));
    want[k] = 1;
  }
  const std::string hex = Hex(bytes);
  EXPECT_EQ(Decode<Fixture::Maps>(hex).ByInt, want);
}

TEST(RecordForms, TreeMembersCarryTheirSubtypeFirst) {
  Fixture::Holder h;
  Fixture::Left left;
  left.L = 7;
  left.Id = 3;
  h.Any = left;
  EXPECT_EQ(Encode(h), "0a 07 82 20 02 08 07 08 03");
  // Base fields first, the subtype part last: the same object.
  EXPECT_EQ(Decode<Fixture::Holder>("0a 07 08 03 82 20 02 08 07"), h);
  // An empty message reads as a plain base; a plain base member keeps no subtype.
  const auto plain = Decode<Fixture::Holder>("0a 00");
  ASSERT_TRUE(plain.Any);
  EXPECT_EQ(plain.Any->ModelTypeId(), Packets::Fixture::TypeId::Base);
  // Two different subtypes at one level fail instead of copying one into the other.
  EXPECT_EQ(DecodeError<Fixture::Holder>("0a 06 82 20 00 8a 20 00"), CodecErrorKind::InvalidCast);
  // The same tag twice merges.
  const auto merged = Decode<Fixture::Holder>("0a 0a 82 20 02 08 01 82 20 02 08 02");
  EXPECT_EQ(static_cast<const Fixture::Left&>(*merged.Any).L, 2);
}

TEST(RecordForms, SubtypeMembersAreClassChecked) {
  EXPECT_EQ(DecodeError<Fixture::Holder>("1a 02 08 03"), CodecErrorKind::InvalidCast);     // no tag
  EXPECT_EQ(DecodeError<Fixture::Holder>("1a 03 8a 20 00"), CodecErrorKind::InvalidCast);  // sibling
  EXPECT_EQ(Decode<Fixture::Holder>("1a 05 08 03 82 20 00").One->Id, 3);
  // Reading into a held subtype merges the base fields into it.
  Fixture::Holder held;
  held.One.emplace();
  held.One->L = 4;
  const auto merged = Decode<Fixture::Holder>("1a 02 08 05", held);
  EXPECT_EQ(merged.One->L, 4);
  EXPECT_EQ(merged.One->Id, 5);
}

TEST(RecordForms, SubtypeDefaultSurvivesAZeroBaseField) {
  // Right starts with Id 1; only what the base writer would emit carries over.
  struct Case {
    const char* element;
    int32_t id;
  };
  const Case cases[] = {{"8a 20 00", 1}, {"08 07 8a 20 00", 7}, {"08 00 8a 20 00", 1}};
  for (const auto& c : cases) {
    const auto bytes = Bytes(c.element);
    std::string hex = "2a ";
    char len[4];
    std::snprintf(len, sizeof len, "%02x", static_cast<unsigned>(bytes.size()));
    hex += std::string(len) + " " + c.element;
    EXPECT_EQ(Decode<Fixture::Holder>(hex).Rights.at(0).Id, c.id) << c.element;
    EXPECT_EQ(Decode<Fixture::Holder>("0a " + std::string(len) + " " + c.element).Any->Id, c.id) << c.element;
  }
  Fixture::Holder h;
  h.Rights = {Fixture::Right{}};  // a new Right writes its Id 1
  EXPECT_EQ(Encode(h), "2a 05 8a 20 00 08 01");
}

TEST(RecordForms, TupleMember) {
  Fixture::Holder h;
  h.Pair = Packets::TimeCount{Engine::DateTime(Packets::Timestamp::EpochTicks), 0};
  EXPECT_EQ(Encode(h), "22 04 0a 00 10 00");
  EXPECT_EQ(Decode<Fixture::Holder>("22 04 0a 00 10 00"), h);
}

TEST(RecordForms, UnknownFieldsAreSkippedAroundKnownOnes) {
  const auto s = Decode<Fixture::Scalars>(
      "f8 01 05 38 03 f9 01 00 00 00 00 00 00 00 00 fa 01 01 00 fd 01 00 00 00 00 fb 01 08 01 fc 01 40 09");
  EXPECT_EQ(s.I32, 3);
  EXPECT_EQ(s.I64, 9);
}
