/*
 * Stores a date/time as an offset from EpochTicks, counted in the largest unit that divides it
 * exactly, and turns it back into ticks. Encode picks the value and scale that WriteMessage puts
 * in fields 1 and 2; Read collects them in any order and passes them to DecodeTicks. The minimum
 * and maximum dates travel under a scale of their own.
 */
#include "packets/model/Timestamp.h"

#include <string>

#include "packets/wire/CodecError.h"

namespace Packets {

namespace {

// Indexed by scale, in ticks. Neighbours differ by factors of 24, 60, 60, 1000 and 10000, the same
// divisors Encode applies from the end, so the two must change together.
constexpr int64_t Units[] = {864000000000, 36000000000, 600000000, 10000000, 10000, 1};

[[noreturn]] void OutOfRange() { CodecError::Throw(CodecErrorKind::Time, "Date/time out of range"); }

Engine::DateTime FromOffset(int64_t offset, Engine::DateTimeKind kind) {
  int64_t ticks = 0;
  // The overflow check comes before the range check because signed overflow in the sum would be
  // undefined.
  if (__builtin_add_overflow(Timestamp::EpochTicks, offset, &ticks)) OutOfRange();
  if (ticks < Engine::DateTime::MinTicks || ticks > Engine::DateTime::MaxTicks) OutOfRange();
  return Engine::DateTime(ticks, kind);
}

}  // namespace

Timestamp::Encoded Timestamp::Encode(int64_t ticks) {
  // The extremes are caught first, or they would be encoded as ordinary offsets.
  if (ticks == Engine::DateTime::MaxTicks) return {1, MinMaxScale};
  if (ticks == Engine::DateTime::MinTicks) return {-1, MinMaxScale};
  // Each unit divides the next, so one cascade of constant divisions finds the
  // largest unit that divides the offset exactly.
  int64_t v = ticks - EpochTicks;
  // An offset of 1200000000 becomes 120000, then 120, then 2, which 60 does not divide, giving {2,
  // 2}; decoding multiplies 2 by 600000000. Offset 0 passes every test and gives {0, 0}.
  if (v % 10000 != 0) return {v, 5};
  v /= 10000;
  if (v % 1000 != 0) return {v, 4};
  v /= 1000;
  if (v % 60 != 0) return {v, 3};
  v /= 60;
  if (v % 60 != 0) return {v, 2};
  v /= 60;
  if (v % 24 != 0) return {v, 1};
  return {v / 24, 0};
}

int64_t Timestamp::DecodeTicks(int64_t value, int32_t scale) {
  if (scale == MinMaxScale) {
    if (value == 1) return Engine::DateTime::MaxTicks;
    if (value == -1) return Engine::DateTime::MinTicks;
    CodecError::Throw(CodecErrorKind::Time, "Unknown min/max value: " + std::to_string(value));
  }
  // Keeps the index into Units within its six entries.
  if (scale < 0 || scale > 5) CodecError::Throw(CodecErrorKind::Time, "Unknown timescale: " + std::to_string(scale));
  // The product wraps in 64 bits; only the sum with the epoch is range-checked.
  const auto offset = static_cast<int64_t>(static_cast<uint64_t>(value) * static_cast<uint64_t>(Units[scale]));
  int64_t ticks = 0;
  if (__builtin_add_overflow(EpochTicks, offset, &ticks)) OutOfRange();
  if (ticks < Engine::DateTime::MinTicks || ticks > Engine::DateTime::MaxTicks) OutOfRange();
  return ticks;
}

void Timestamp::WriteMessage(WireWriter& writer, const Engine::DateTime& value) {
  const Encoded e = Encode(value.Ticks());
  const auto sub = writer.BeginSubMessage();
  // Zero fields are left out, which works because Read starts both at zero; the epoch itself is an
  // empty message. The kind is not written.
  if (e.value != 0) {
    writer.EncodeFieldHeader(1, WireType::Varint);
    writer.EncodeZigZag64(e.value);
  }
  if (e.scale != 0) {
    writer.EncodeFieldHeader(2, WireType::Varint);
    writer.EncodeInt32(e.scale);
  }
  writer.EndSubMessage(sub);
}

Engine::DateTime Timestamp::Read(WireReader& reader) {
  // A fixed 64-bit field holds the tick offset directly, with no scale and no sub-message.
  if (reader.CurrentWireType() == WireType::Fixed64) {
    return FromOffset(reader.DecodeSFixed64(), Engine::DateTimeKind::Unspecified);
  }
  const auto sub = reader.BeginSubMessageRead();
  int64_t value = 0;
  int32_t scale = 0;
  int32_t kind = 0;
  while (const uint32_t field = reader.DecodeFieldHeader()) {
    switch (field) {
      case 1:
        value = reader.DecodeZigZag64();
        break;
      case 2:
        scale = reader.DecodeInt32();
        break;
      case 3:
        kind = reader.DecodeInt32();
        // Checked before the number is cast to the enum below.
        if (kind < 0 || kind > 2)
          CodecError::Throw(CodecErrorKind::Time, "Invalid date/time kind: " + std::to_string(kind));
        break;
      default:
        reader.SkipFieldValue();
        break;
    }
  }
  reader.EndSubMessageRead(sub);
  const auto dtKind = static_cast<Engine::DateTimeKind>(kind);
  // The extremes ignore any kind that was sent.
  if (scale == MinMaxScale) return Engine::DateTime(DecodeTicks(value, scale), Engine::DateTimeKind::Unspecified);
  return Engine::DateTime(DecodeTicks(value, scale), dtKind);
}

}  // namespace Packets
