#include <gtest/gtest.h>

#include <functional>

#include "Hex.h"
#include "packets/wire/CodecError.h"
#include "packets/wire/WireReader.h"
#include "packets/wire/WireWriter.h"

using Packets::CodecError;
using Packets::CodecErrorKind;
using Packets::WireReader;
using Packets::WireType;
using Packets::WireWriter;

namespace {

// Reads a message the way a generated reader does: every field skipped, or a
// sub-message entered when the field is length-delimited and `enter` says so.
void ReadAll(WireReader& r, bool enter) {
  while (r.DecodeFieldHeader() != 0) {
    if (enter && r.CurrentWireType() == WireType::LengthDelimited) {
      const auto sub = r.BeginSubMessageRead();
      ReadAll(r, enter);
      r.EndSubMessageRead(sub);
    } else {
      r.SkipFieldValue();
    }
  }
}

CodecErrorKind KindOf(const std::vector<std::byte>& bytes, bool enter) {
  try {
    WireReader r(bytes);
    ReadAll(r, enter);
  } catch (const CodecError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "no error for " << Hex(bytes);
  return CodecErrorKind::Malformed;
}

std::vector<std::byte> NestedMessages(int levels) {
  std::vector<std::byte> body;  // innermost empty
  for (int i = 0; i < levels; ++i) {
    std::vector<std::byte> outer;
    {
      WireWriter w(outer);
      w.EncodeFieldHeader(1, WireType::LengthDelimited);
      w.EncodeVarint(body.size());
    }
    outer.insert(outer.end(), body.begin(), body.end());
    body = outer;
  }
  return body;
}

}  // namespace

TEST(WireReader, MalformedInputFailsWithItsKind) {
  struct Case {
    const char* name;
    const char* hex;
    bool enter;
    CodecErrorKind kind;
  };
  const Case cases[] = {
      {"11-byte varint", "08 ff ff ff ff ff ff ff ff ff ff 01", false, CodecErrorKind::BadVarint},
      {"10th varint byte above 1", "08 ff ff ff ff ff ff ff ff ff 02", false, CodecErrorKind::BadVarint},
      {"varint cut off", "08 ff", false, CodecErrorKind::Truncated},
      {"length past the end", "0a 05 01 02", false, CodecErrorKind::Truncated},
      {"length past the end of a sub-message", "0a 02 12 05 00", true, CodecErrorKind::Truncated},
      {"field 0", "00 01", false, CodecErrorKind::BadFieldNumber},
      {"field above 2^29-1", "f8 ff ff ff 7f 00", false, CodecErrorKind::BadFieldNumber},
      {"wire type 6", "0e 00", false, CodecErrorKind::BadWireType},
      {"wire type 7", "0f 00", false, CodecErrorKind::BadWireType},
      {"group end without start", "0c", false, CodecErrorKind::BadGroup},
      {"group end of another number", "0b 14", false, CodecErrorKind::BadGroup},
      {"group never closed", "0b 08 01", false, CodecErrorKind::Truncated},
      {"fixed64 cut off", "09 01 02 03", false, CodecErrorKind::Truncated},
      {"fixed32 cut off", "0d 01 02", false, CodecErrorKind::Truncated},
      // Two-byte tags (fields 16 to 2047) obey the same rules.
      {"field 0 in two bytes", "80 00 01", false, CodecErrorKind::BadFieldNumber},
      {"two-byte wire type 6", "86 01 00", false, CodecErrorKind::BadWireType},
      {"two-byte wire type 7", "ff 7f 00", false, CodecErrorKind::BadWireType},
      {"two-byte group end without start", "84 01", false, CodecErrorKind::BadGroup},
      {"two-byte tag cut off", "80", false, CodecErrorKind::Truncated},
      {"two-byte varint value cut off", "80 01 ff", false, CodecErrorKind::Truncated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KindOf(Bytes(c.hex), c.enter), c.kind);
  }
}

TEST(WireReader, UnknownFieldsOfEveryWireTypeAreSkipped) {
  // varint, fixed64, length-delimited, fixed32, a group holding each, then field 2.
  const auto bytes = Bytes("08 96 01 39 01 02 03 04 05 06 07 08 1a 02 aa bb 25 01 02 03 04 2b 08 01 33 34 2c 10 07");
  WireReader r(bytes);
  int32_t last = 0;
  while (const uint32_t f = r.DecodeFieldHeader()) {
    if (f == 2) {
      last = r.DecodeInt32();
    } else {
      r.SkipFieldValue();
    }
  }
  EXPECT_EQ(last, 7);
}

TEST(WireReader, NestingDepthIsLimitedToSixtyFour) {
  EXPECT_NO_THROW({
    const auto ok = NestedMessages(Packets::MaxNestingDepth);
    WireReader r(ok);
    ReadAll(r, true);
  });
  EXPECT_EQ(KindOf(NestedMessages(Packets::MaxNestingDepth + 1), true), CodecErrorKind::Depth);
  // Groups count against the same limit, so no input recurses without bound.
  std::string groups;
  for (int i = 0; i < 65; ++i) groups += "0b ";
  for (int i = 0; i < 65; ++i) groups += "0c ";
  EXPECT_EQ(KindOf(Bytes(groups), false), CodecErrorKind::Depth);
}

TEST(WireReader, SubMessageMustBeConsumedExactly) {
  const auto bytes = Bytes("0a 02 08 01");
  WireReader r(bytes);
  ASSERT_EQ(r.DecodeFieldHeader(), 1u);
  const auto sub = r.BeginSubMessageRead();
  ASSERT_EQ(r.DecodeFieldHeader(), 1u);  // the reader stops before the value
  try {
    r.EndSubMessageRead(sub);
    FAIL();
  } catch (const CodecError& e) {
    EXPECT_EQ(e.Kind(), CodecErrorKind::Malformed);
  }
}

TEST(WireReader, NumbersTakeVarintFixed64AndFixed32AndMustFit) {
  struct Case {
    const char* hex;
    std::function<int64_t(WireReader&)> read;
    int64_t want;  // ignored when fails
    bool fails;
  };
  const Case cases[] = {
      {"08 ff ff ff ff ff ff ff ff ff 01", [](WireReader& r) { return r.DecodeInt32(); }, -1, false},
      {"09 ff ff ff ff ff ff ff ff", [](WireReader& r) { return r.DecodeInt32(); }, -1, false},
      {"0d fe ff ff ff", [](WireReader& r) { return r.DecodeInt32(); }, -2, false},
      {"0d fe ff ff ff", [](WireReader& r) { return r.DecodeInt64(); }, -2, false},
      {"08 80 80 80 80 08", [](WireReader& r) { return r.DecodeInt32(); }, INT32_MIN, false},  // 2^31: its low 32 bits
      {"08 80 80 80 80 f8 ff ff ff ff 01", [](WireReader& r) { return r.DecodeInt32(); }, INT32_MIN, false},
      {"08 85 80 80 80 80 01", [](WireReader& r) { return r.DecodeInt32(); }, 5, false},       // 2^35 + 5
      {"09 00 00 00 80 00 00 00 00", [](WireReader& r) { return r.DecodeInt32(); }, 0, true},  // fixed64 2^31
      {"08 ff 01", [](WireReader& r) { return r.DecodeByte(); }, 255, false},
      {"08 80 02", [](WireReader& r) { return r.DecodeByte(); }, 0, true},
      {"08 ff ff 03", [](WireReader& r) { return r.DecodeUInt16(); }, 65535, false},
      {"08 80 80 04", [](WireReader& r) { return r.DecodeUInt16(); }, 0, true},
      {"08 ff ff 01", [](WireReader& r) { return r.DecodeInt16(); }, 32767, false},
      {"08 80 80 02", [](WireReader& r) { return r.DecodeInt16(); }, 0, true},
      {"08 80 80 fe ff ff ff ff ff ff 01", [](WireReader& r) { return r.DecodeInt16(); }, -32768, false},
      {"08 ff ff fd ff ff ff ff ff ff 01", [](WireReader& r) { return r.DecodeInt16(); }, 0, true},  // -32769
      {"08 c0 b8 02", [](WireReader& r) { return r.DecodeEnum16(); }, 0, true},                      // 40000
      {"08 01", [](WireReader& r) { return r.DecodeBool(); }, 1, false},
      {"08 02", [](WireReader& r) { return r.DecodeBool(); }, 0, true},
      // Varints of up to five bytes are read inline, longer ones on the checked path.
      {"08 ff ff ff ff 0f", [](WireReader& r) { return r.DecodeInt64(); }, 4294967295LL, false},
      {"08 ff ff ff ff 07", [](WireReader& r) { return r.DecodeInt32(); }, INT32_MAX, false},
      {"08 ff ff ff ff 0f", [](WireReader& r) { return r.DecodeInt32(); }, -1, false},
      {"08 80 80 80 80 80 01", [](WireReader& r) { return r.DecodeInt64(); }, 1LL << 35, false},
      {"08 ac 82 01 00 00", [](WireReader& r) { return r.DecodeInt64(); }, 16684, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    const auto bytes = Bytes(c.hex);
    WireReader r(bytes);
    r.DecodeFieldHeader();
    if (c.fails) {
      try {
        c.read(r);
        ADD_FAILURE() << "no overflow";
      } catch (const CodecError& e) {
        EXPECT_EQ(e.Kind(), CodecErrorKind::Overflow);
      }
    } else {
      EXPECT_EQ(c.read(r), c.want);
    }
  }
}

TEST(WireReader, LengthDelimitedRunCountsOnlyWhatIsThere) {
  struct Case {
    const char* hex;
    size_t want;
  };
  const Case cases[] = {
      {"0a 00 0a 01 00 0a 02 00 00", 3},
      {"0a 00 0a 01 00 12 00 0a 00", 2},  // another number ends the run
      {"0a 00 08 01 0a 00", 1},           // so does another wire type
      {"0a 00 0a 05 00", 1},              // a length past the end is not counted
      {"0a 09 00", 1},                    // the current one too long: still a hint of one
      {"0a 00 0a", 1},                    // a header with no length after it
      {"08 01 0a 00", 1},                 // the current field is no length-delimited one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    const auto bytes = Bytes(c.hex);
    WireReader r(bytes);
    r.DecodeFieldHeader();
    EXPECT_EQ(r.CountLengthDelimitedRun(1), c.want);
    EXPECT_EQ(r.Remaining(), bytes.size() - 1);  // nothing consumed
  }
}

TEST(WireReader, AnotherWireTypeForAKnownFieldIsAnError) {
  const char* cases[] = {"0a 01 05", "0d 00 00 00 00"};
  for (const char* hex : cases) {
    const auto bytes = Bytes(hex);
    WireReader r(bytes);
    r.DecodeFieldHeader();
    if (r.CurrentWireType() == WireType::Fixed32) {
      EXPECT_THROW(r.DecodeBool(), CodecError);
    } else {
      EXPECT_THROW(r.DecodeInt32(), CodecError);
    }
  }
}

TEST(WireWriter, SubMessageLengthsAreMinimalVarints) {
  for (size_t length : {0u, 127u, 128u, 16383u, 16384u}) {
    std::vector<std::byte> buffer;
    {
      WireWriter w(buffer);
      w.EncodeFieldHeader(1, WireType::LengthDelimited);
      const auto sub = w.BeginSubMessage();
      for (size_t i = 0; i < length; ++i) w.EncodeBool(true);
      w.EndSubMessage(sub);
    }
    WireReader r(buffer);
    ASSERT_EQ(r.DecodeFieldHeader(), 1u);
    const size_t prefix = buffer.size() - 1 - length;
    EXPECT_EQ(prefix, length < 128 ? 1u : length < 16384 ? 2u : 3u) << length;
    EXPECT_EQ(r.ReadVarint(), length);
  }
}

TEST(WireWriter, NestingDeeperThanTheLimitFails) {
  std::vector<std::byte> buffer;
  WireWriter w(buffer);
  for (int i = 0; i < Packets::MaxNestingDepth; ++i) {
    w.EncodeFieldHeader(1, WireType::LengthDelimited);
    w.BeginSubMessage();
  }
  w.EncodeFieldHeader(1, WireType::LengthDelimited);
  EXPECT_THROW(w.BeginSubMessage(), CodecError);
}

TEST(WireWriter, ReusedBufferDoesNotAllocateAfterWarmUp) {
  std::vector<std::byte> buffer;
  auto encode = [&] {
    buffer.clear();
    WireWriter w(buffer);
    for (int i = 0; i < 100; ++i) {
      w.EncodeFieldHeader(2, WireType::LengthDelimited);
      const auto sub = w.BeginSubMessage();
      w.EncodeFieldHeader(1, WireType::Varint);
      w.EncodeInt32(-i);
      w.EncodeFieldHeader(2, WireType::LengthDelimited);
      w.EncodeString(std::string(200, 'x'));
      w.EndSubMessage(sub);
    }
  };
  encode();
  const auto* data = buffer.data();
  const size_t capacity = buffer.capacity();
  encode();
  EXPECT_EQ(buffer.data(), data);
  EXPECT_EQ(buffer.capacity(), capacity);
}

// The constant-number field forms write what the header-then-value calls write,
// for one-, two- and five-byte tags and values at every varint length step.
TEST(WireWriter, FieldFormsMatchHeaderThenValue) {
  auto both = [](auto fieldForm, auto generic) {
    std::vector<std::byte> a, b;
    {
      WireWriter w(a);
      fieldForm(w);
    }
    {
      WireWriter w(b);
      generic(w);
    }
    EXPECT_EQ(Hex(a), Hex(b));
  };
  auto forNumber = [&]<uint32_t N>() {
    SCOPED_TRACE(N);
    for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{127}, int64_t{128}, int64_t{16383}, int64_t{16384}, int64_t{-1},
                      int64_t{INT64_MAX}, int64_t{INT64_MIN}}) {
      both([&](WireWriter& w) { w.EncodeInt64Field<N>(v); },
           [&](WireWriter& w) {
             w.EncodeFieldHeader(N, WireType::Varint);
             w.EncodeInt64(v);
           });
      const auto v32 = static_cast<int32_t>(v);
      both([&](WireWriter& w) { w.EncodeInt32Field<N>(v32); },
           [&](WireWriter& w) {
             w.EncodeFieldHeader(N, WireType::Varint);
             w.EncodeInt32(v32);
           });
    }
    both([](WireWriter& w) { w.EncodeBoolField<N>(true); },
         [](WireWriter& w) {
           w.EncodeFieldHeader(N, WireType::Varint);
           w.EncodeBool(true);
         });
    both([](WireWriter& w) { w.EncodeDoubleField<N>(-2.5); },
         [](WireWriter& w) {
           w.EncodeFieldHeader(N, WireType::Fixed64);
           w.EncodeDouble(-2.5);
         });
    for (size_t length : {0u, 127u, 128u, 300u}) {
      const std::string text(length, 'x');
      both([&](WireWriter& w) { w.EncodeStringField<N>(text); },
           [&](WireWriter& w) {
             w.EncodeFieldHeader(N, WireType::LengthDelimited);
             w.EncodeString(text);
           });
      both(
          [&](WireWriter& w) {
            const auto sub = w.BeginSubMessageField<N>();
            w.EncodeStringField<1>(text);
            w.EndSubMessage(sub);
          },
          [&](WireWriter& w) {
            w.EncodeFieldHeader(N, WireType::LengthDelimited);
            const auto sub = w.BeginSubMessage();
            w.EncodeFieldHeader(1, WireType::LengthDelimited);
            w.EncodeString(text);
            w.EndSubMessage(sub);
          });
    }
  };
  forNumber.operator()<1>();
  forNumber.operator()<15>();
  forNumber.operator()<16>();
  forNumber.operator()<2047>();
  forNumber.operator()<2048>();
  forNumber.operator()<Packets::MaxFieldNumber>();
}

// Sub-messages whose payload is 127 and 128 bytes, 64 deep: each level's length
// grows by one byte where the payload passes 127, and the reader takes it all.
TEST(WireWriter, DeepSubMessagesAcrossTheOneByteLengthReadBack) {
  for (size_t inner : {125u, 126u}) {
    std::vector<std::byte> buffer;
    {
      WireWriter w(buffer);
      std::vector<WireWriter::SubMessage> open;
      for (int i = 0; i < Packets::MaxNestingDepth; ++i) open.push_back(w.BeginSubMessageField<1>());
      w.EncodeStringField<2>(std::string(inner, 'y'));  // 127 or 128 bytes with its header
      while (!open.empty()) {
        w.EndSubMessage(open.back());
        open.pop_back();
      }
    }
    WireReader r(buffer);
    int depth = 0;
    std::vector<WireReader::SubMessageRead> subs;
    while (r.DecodeFieldHeader() == 1) {
      subs.push_back(r.BeginSubMessageRead());
      ++depth;
    }
    EXPECT_EQ(depth, Packets::MaxNestingDepth);
    EXPECT_EQ(r.CurrentField(), 2u);
    EXPECT_EQ(r.DecodeString().size(), inner);
    while (!subs.empty()) {
      EXPECT_EQ(r.DecodeFieldHeader(), 0u);
      r.EndSubMessageRead(subs.back());
      subs.pop_back();
    }
    // Each level adds its tag and a minimal length: one byte up to 127, two above.
    size_t expected = 2 + inner;
    EXPECT_EQ(expected, inner == 125 ? 127u : 128u);
    for (int i = 0; i < Packets::MaxNestingDepth; ++i) expected += 1 + (expected < 128 ? 1 : expected < 16384 ? 2 : 3);
    EXPECT_EQ(buffer.size(), expected);
  }
}
