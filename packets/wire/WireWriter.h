#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "packets/wire/WireType.h"

namespace Packets {

// Appends the encoding to a caller-owned buffer. The buffer is reused from call
// to call, so once it has grown to the largest body nothing here allocates.
//
// The hot operations are inline and work on a local copy of the cursor: a store
// through a byte pointer may alias anything, so a cursor kept only in the object
// would be reloaded after every byte. The field forms (EncodeInt32Field<N> and
// the like) take the field number as a constant, so the tag bytes are computed
// by the compiler and one room check covers the header and the value.
class WireWriter {
 public:
  // Opening of a length-delimited value; EndSubMessage patches its length in.
  struct SubMessage {
    size_t start;
  };

  // Writes after the buffer's current end; the destructor trims the buffer to
  // what was written (it grows in chunks while writing).
  explicit WireWriter(std::vector<std::byte>& buffer)
      : buf_(buffer), begin_(buffer.data()), cur_(begin_ + buffer.size()), end_(cur_) {}
  ~WireWriter() { buf_.resize(Size()); }
  WireWriter(const WireWriter&) = delete;
  WireWriter& operator=(const WireWriter&) = delete;

  void EncodeFieldHeader(uint32_t number, WireType type) {
    EncodeVarint((static_cast<uint64_t>(number) << 3) | static_cast<uint64_t>(type));
  }
  void EncodeVarint(uint64_t value) {
    Ensure(10);
    cur_ = PutVarint(cur_, value);
  }
  // Negative values are sign-extended to 64 bits and take ten bytes.
  void EncodeInt32(int32_t value) { EncodeVarint(static_cast<uint64_t>(static_cast<int64_t>(value))); }
  void EncodeInt64(int64_t value) { EncodeVarint(static_cast<uint64_t>(value)); }
  void EncodeUInt32(uint32_t value) { EncodeVarint(value); }
  void EncodeZigZag64(int64_t value) { EncodeVarint(ZigZag(value)); }
  void EncodeBool(bool value) {
    Ensure(1);
    *cur_++ = static_cast<std::byte>(value ? 1 : 0);
  }
  void EncodeFixed64(uint64_t value) {
    Ensure(8);
    cur_ = PutFixed64(cur_, value);
  }
  void EncodeDouble(double value) { EncodeFixed64(std::bit_cast<uint64_t>(value)); }
  void EncodeString(std::string_view text) {
    Ensure(10 + text.size());
    cur_ = PutBytes(PutVarint(cur_, text.size()), text);
  }

  // Header and value in one step, the field number a constant.
  template <uint32_t Number>
  void EncodeVarintField(uint64_t value) {
    Ensure(15);
    std::byte* p = cur_;
    p = PutTag<Number, WireType::Varint>(p);
    cur_ = PutVarint(p, value);
  }
  template <uint32_t Number>
  void EncodeInt32Field(int32_t value) {
    EncodeVarintField<Number>(static_cast<uint64_t>(static_cast<int64_t>(value)));
  }
  template <uint32_t Number>
  void EncodeInt64Field(int64_t value) {
    EncodeVarintField<Number>(static_cast<uint64_t>(value));
  }
  template <uint32_t Number>
  void EncodeBoolField(bool value) {
    Ensure(6);
    std::byte* p = PutTag<Number, WireType::Varint>(cur_);
    *p++ = static_cast<std::byte>(value ? 1 : 0);
    cur_ = p;
  }
  template <uint32_t Number>
  void EncodeDoubleField(double value) {
    Ensure(13);
    cur_ = PutFixed64(PutTag<Number, WireType::Fixed64>(cur_), std::bit_cast<uint64_t>(value));
  }
  template <uint32_t Number>
  void EncodeStringField(std::string_view text) {
    Ensure(15 + text.size());
    cur_ = PutBytes(PutVarint(PutTag<Number, WireType::LengthDelimited>(cur_), text.size()), text);
  }
  // The header of a length-delimited field, then BeginSubMessage.
  template <uint32_t Number>
  SubMessage BeginSubMessageField() {
    if (++depth_ > MaxNestingDepth) ThrowTooDeep();
    Ensure(6);
    std::byte* p = PutTag<Number, WireType::LengthDelimited>(cur_);
    *p++ = std::byte{0};
    cur_ = p;
    return SubMessage{Size()};
  }
  // Brackets the payload of the length-delimited field whose header was just
  // written. The length is written as a minimal varint.
  SubMessage BeginSubMessage() {
    if (++depth_ > MaxNestingDepth) ThrowTooDeep();
    Ensure(1);
    *cur_++ = std::byte{0};
    return SubMessage{Size()};
  }
  void EndSubMessage(SubMessage token) {
    --depth_;
    const size_t length = Size() - token.start;
    if (length < 0x80) {
      begin_[token.start - 1] = static_cast<std::byte>(length);
      return;
    }
    PatchLongLength(token.start, length);
  }

  // A run of bounded writes through a local cursor: Reserve makes room for at
  // most `n` bytes and hands out the cursor, Commit takes it back.
  std::byte* Reserve(size_t n) {
    Ensure(n);
    return cur_;
  }
  void Commit(std::byte* p) { cur_ = p; }

  size_t Size() const { return static_cast<size_t>(cur_ - begin_); }
  int Depth() const { return depth_; }

  static uint64_t ZigZag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
  }
  static std::byte* PutVarint(std::byte* p, uint64_t value) {
    if (value < 0x80) {
      *p = static_cast<std::byte>(value);
      return p + 1;
    }
    do {
      *p++ = static_cast<std::byte>(value | 0x80);
      value >>= 7;
    } while (value >= 0x80);
    *p++ = static_cast<std::byte>(value);
    return p;
  }
  static std::byte* PutFixed64(std::byte* p, uint64_t value) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::byte>(value >> (8 * i));
    return p + 8;
  }
  template <uint32_t Number, WireType Type>
  static std::byte* PutTag(std::byte* p) {
    constexpr uint64_t tag = (static_cast<uint64_t>(Number) << 3) | static_cast<uint64_t>(Type);
    if constexpr (tag < 0x80) {
      *p = static_cast<std::byte>(tag);
      return p + 1;
    } else if constexpr (tag < 0x4000) {
      p[0] = static_cast<std::byte>((tag & 0x7F) | 0x80);
      p[1] = static_cast<std::byte>(tag >> 7);
      return p + 2;
    } else {
      return PutVarint(p, tag);
    }
  }

 private:
  static std::byte* PutBytes(std::byte* p, std::string_view text) {
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
    return p + text.size();
  }
  [[noreturn]] static void ThrowTooDeep();
  void PatchLongLength(size_t start, size_t length);
  void Ensure(size_t n) {
    if (static_cast<size_t>(end_ - cur_) < n) Grow(n);
  }
  void Grow(size_t n);

  std::vector<std::byte>& buf_;
  std::byte* begin_;
  std::byte* cur_;
  std::byte* end_;
  int depth_ = 0;
};

}  // namespace Packets
