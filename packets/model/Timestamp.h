#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"
#include "packets/wire/WireReader.h"
#include "packets/wire/WireWriter.h"

namespace Packets {

// The time sub-message that carries every DateTime member: field 1 the zigzag
// count of units since 1970-01-01, field 2 the unit, field 3 the kind (never
// written). The kind plays no part in the value.
class Timestamp {
 public:
  static constexpr int64_t EpochTicks = 621355968000000000;
  static constexpr int32_t MinMaxScale = 15;

  struct Encoded {
    int64_t value;
    int32_t scale;
  };

  static Encoded Encode(int64_t ticks);
  // value × unit wraps in 64 bits; a sum with the epoch outside the date-time range
  // is the out-of-range time error.
  static int64_t DecodeTicks(int64_t value, int32_t scale);

  // Header, length and content.
  static void Write(WireWriter& writer, uint32_t field, const Engine::DateTime& value) {
    writer.EncodeFieldHeader(field, WireType::LengthDelimited);
    WriteMessage(writer, value);
  }
  // The same with the field number a constant: the whole field in one step (its
  // content is at most 13 bytes, so the length is one byte).
  template <uint32_t Field>
  static void Write(WireWriter& writer, const Engine::DateTime& value) {
    writer.Commit(Put<Field>(writer.Reserve(MaxFieldBytes), value));
  }
  // The whole field at `p`, which has room for MaxFieldBytes; returns its end.
  static constexpr size_t MaxFieldBytes = 20;
  template <uint32_t Field>
  static std::byte* Put(std::byte* p, const Engine::DateTime& value) {
    const Encoded e = Encode(value.Ticks());
    p = WireWriter::PutTag<Field, WireType::LengthDelimited>(p);
    std::byte* const length = p++;
    if (e.value != 0)
      p = WireWriter::PutVarint(WireWriter::PutTag<1, WireType::Varint>(p), WireWriter::ZigZag(e.value));
    if (e.scale != 0)
      p = WireWriter::PutVarint(WireWriter::PutTag<2, WireType::Varint>(p), static_cast<uint64_t>(e.scale));
    *length = static_cast<std::byte>(p - length - 1);
    return p;
  }
  // Length and content, after a header the caller wrote.
  static void WriteMessage(WireWriter& writer, const Engine::DateTime& value);
  // The current field: a time sub-message, or (wire type 1) a signed tick offset from the epoch.
  static Engine::DateTime Read(WireReader& reader);
};

}  // namespace Packets
