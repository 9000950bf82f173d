#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "packets/wire/WireType.h"

namespace Packets {

// Reads an untrusted body. Every length is checked against the bytes left before
// anything is allocated, and every nesting level counts against MaxNestingDepth.
class WireReader {
 public:
  struct SubMessageRead {
    const uint8_t* limit;
  };

  explicit WireReader(std::span<const std::byte> data)
      : pos_(reinterpret_cast<const uint8_t*>(data.data())), limit_(pos_ + data.size()) {}
  WireReader(const WireReader&) = delete;
  WireReader& operator=(const WireReader&) = delete;

  // The number of the next field of the current message, or 0 at its end. Field 0,
  // numbers beyond 2^29 - 1, wire types 6 and 7 and a stray group end are rejected.
  uint32_t DecodeFieldHeader() {
    if (pos_ >= limit_) {
      field_ = 0;
      return 0;
    }
    // One- and two-byte tags (fields up to 2047) of a valid number and wire type
    // are taken inline; anything else goes through the checked path.
    uint32_t tag = pos_[0];
    const uint8_t* next = pos_ + 1;
    if (tag >= 0x80) {
      if (next >= limit_ || *next >= 0x80) return SetTag(ReadVarintSlow());
      tag = (tag & 0x7F) | (static_cast<uint32_t>(*next) << 7);
      ++next;
    }
    if (tag < 8 || ((kValidTypes >> (tag & 7)) & 1) == 0) return SetTag(ReadVarintSlow());
    pos_ = next;
    field_ = tag >> 3;
    type_ = static_cast<WireType>(tag & 7);
    return field_;
  }
  // Reads the next header only when it carries the given number.
  bool TryDecodeFieldHeader(uint32_t number) {
    if (pos_ >= limit_) return false;
    const uint8_t* saved = pos_;
    const uint32_t savedField = field_;
    const WireType savedType = type_;
    if (DecodeFieldHeader() == number) return true;
    pos_ = saved;
    field_ = savedField;
    type_ = savedType;
    return false;
  }
  uint32_t CurrentField() const { return field_; }
  WireType CurrentWireType() const { return type_; }
  bool AtEnd() const { return pos_ >= limit_; }
  size_t Remaining() const { return static_cast<size_t>(limit_ - pos_); }

  // Skips the current field's value; groups are skipped iteratively within the depth limit.
  void SkipFieldValue();

  SubMessageRead BeginSubMessageRead() {
    if (type_ != WireType::LengthDelimited) ThrowWireType("a message");
    const uint64_t length = ReadVarint();
    if (length > Remaining()) ThrowTruncated();
    if (++depth_ > MaxNestingDepth) ThrowTooDeep();
    SubMessageRead token{limit_};
    limit_ = pos_ + length;
    return token;
  }
  void EndSubMessageRead(SubMessageRead token) {
    if (pos_ != limit_) ThrowNotConsumed();
    limit_ = token.limit;
    --depth_;
  }
  // A packed run of scalars: the current length-delimited field read as values
  // of the given wire type until HasSubValue turns false.
  SubMessageRead BeginPacked(WireType element) {
    SubMessageRead token = BeginSubMessageRead();
    type_ = element;
    return token;
  }
  bool HasSubValue() const { return pos_ < limit_; }
  void EndPacked(SubMessageRead token) { EndSubMessageRead(token); }

  // A varint int32 is read as 64 bits and keeps its low 32, as every Protocol
  // Buffers decoder does: 2^31 .. 2^32 - 1 in five bytes are the negative values.
  int32_t DecodeInt32() {
    if (type_ == WireType::Varint) return static_cast<int32_t>(static_cast<uint32_t>(ReadVarint()));
    return NarrowInt32(DecodeWideSigned());
  }
  int64_t DecodeInt64() {
    if (type_ == WireType::Varint) return static_cast<int64_t>(ReadVarint());
    return DecodeWideSigned();
  }
  int16_t DecodeInt16();
  // A 16-bit enum: any numeric wire type, the value within [-32768, 32767].
  int16_t DecodeEnum16();
  uint16_t DecodeUInt16();
  uint8_t DecodeByte();
  bool DecodeBool() {
    RequireType(WireType::Varint, "a bool");
    const uint64_t v = ReadVarint();
    if (v > 1) ThrowOverflow(v, "a bool");
    return v == 1;
  }
  double DecodeDouble() {
    RequireType(WireType::Fixed64, "a double");
    return std::bit_cast<double>(ReadFixed64());
  }
  std::string DecodeString();
  // Varint, zigzag-decoded (the timestamp's value field).
  int64_t DecodeZigZag64() {
    RequireType(WireType::Varint, "a zigzag value");
    const uint64_t v = ReadVarint();
    return static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1));
  }
  // The current fixed-64 field as a signed number.
  int64_t DecodeSFixed64() {
    RequireType(WireType::Fixed64, "a 64-bit value");
    return static_cast<int64_t>(ReadFixed64());
  }

  uint64_t ReadVarint() {
    if (pos_ < limit_ && *pos_ < 0x80) return *pos_++;
    // Up to five bytes (35 bits: every int32 that is not negative) inline when
    // they are all there; longer or cut-off ones go through the checked path.
    if (limit_ - pos_ >= 5) {
      const uint8_t* p = pos_;
      uint64_t v = p[0] & 0x7Fu;
      for (int i = 1; i < 5; ++i) {
        v |= static_cast<uint64_t>(p[i] & 0x7Fu) << (7 * i);
        if (p[i] < 0x80) {
          pos_ = p + i + 1;
          return v;
        }
      }
    } else if (limit_ - pos_ >= 2 && pos_[1] < 0x80) {
      const uint64_t v = (pos_[0] & 0x7Fu) | (static_cast<uint64_t>(pos_[1]) << 7);
      pos_ += 2;
      return v;
    }
    return ReadVarintSlow();
  }
  // How many fields of the given number follow one another as length-delimited
  // values, counting the current one (its header just read): a capacity hint for
  // a repeated record, never an error. It stops at anything out of the ordinary.
  size_t CountLengthDelimitedRun(uint32_t number) const;

 private:
  // Wire types 0, 1, 2, 3 and 5; a group end is only met while skipping a group.
  static constexpr uint32_t kValidTypes = 0x2F;
  uint32_t SetTag(uint64_t tag);
  uint64_t ReadVarintSlow();
  uint64_t ReadFixed64();
  uint32_t ReadFixed32();
  int64_t DecodeWideSigned();
  int32_t NarrowInt32(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) ThrowOverflowSigned(v, "an int32");
    return static_cast<int32_t>(v);
  }
  void RequireType(WireType type, const char* what) {
    if (type_ != type) ThrowWireType(what);
  }
  void SkipGroup();

  [[noreturn]] void ThrowWireType(const char* what) const;
  [[noreturn]] void ThrowOverflow(uint64_t v, const char* what) const;
  [[noreturn]] void ThrowOverflowSigned(int64_t v, const char* what) const;
  [[noreturn]] static void ThrowTruncated();
  [[noreturn]] static void ThrowTooDeep();
  [[noreturn]] static void ThrowNotConsumed();

  const uint8_t* pos_;
  const uint8_t* limit_;
  uint32_t field_ = 0;
  WireType type_ = WireType::Varint;
  int depth_ = 0;
};

}  // namespace Packets
