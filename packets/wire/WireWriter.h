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
class WireWriter {
 public:
  // Opening of a length-delimited value; EndSubMessage patches its length in.
  struct SubMessage {
    size_t start;
  };

  // Writes after the buffer's current end; the destructor trims the buffer to
  // what was written (it grows in chunks while writing).
  explicit WireWriter(std::vector<std::byte>& buffer) : buf_(buffer), pos_(buffer.size()) {}
  ~WireWriter() { buf_.resize(pos_); }
  WireWriter(const WireWriter&) = delete;
  WireWriter& operator=(const WireWriter&) = delete;

  void EncodeFieldHeader(uint32_t number, WireType type) {
    EncodeVarint((static_cast<uint64_t>(number) << 3) | static_cast<uint64_t>(type));
  }
  void EncodeVarint(uint64_t value) {
    Ensure(10);
    std::byte* p = buf_.data() + pos_;
    std::byte* const start = p;
    while (value >= 0x80) {
      *p++ = static_cast<std::byte>(value | 0x80);
      value >>= 7;
    }
    *p++ = static_cast<std::byte>(value);
    pos_ += static_cast<size_t>(p - start);
  }
  // Negative values are sign-extended to 64 bits and take ten bytes.
  void EncodeInt32(int32_t value) { EncodeVarint(static_cast<uint64_t>(static_cast<int64_t>(value))); }
  void EncodeInt64(int64_t value) { EncodeVarint(static_cast<uint64_t>(value)); }
  void EncodeUInt32(uint32_t value) { EncodeVarint(value); }
  void EncodeZigZag64(int64_t value) {
    EncodeVarint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
  }
  void EncodeBool(bool value) {
    Ensure(1);
    buf_[pos_++] = static_cast<std::byte>(value ? 1 : 0);
  }
  void EncodeFixed64(uint64_t value) {
    Ensure(8);
    std::byte* p = buf_.data() + pos_;
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::byte>(value >> (8 * i));
    pos_ += 8;
  }
  void EncodeDouble(double value) { EncodeFixed64(std::bit_cast<uint64_t>(value)); }
  void EncodeString(std::string_view text) {
    EncodeVarint(text.size());
    Ensure(text.size());
    if (!text.empty()) std::memcpy(buf_.data() + pos_, text.data(), text.size());
    pos_ += text.size();
  }

  // Brackets the payload of the length-delimited field whose header was just
  // written. The length is written as a minimal varint.
  SubMessage BeginSubMessage() {
    if (++depth_ > MaxNestingDepth) ThrowTooDeep();
    Ensure(1);
    buf_[pos_++] = std::byte{0};
    return SubMessage{pos_};
  }
  void EndSubMessage(SubMessage token) {
    --depth_;
    const size_t length = pos_ - token.start;
    if (length < 0x80) {
      buf_[token.start - 1] = static_cast<std::byte>(length);
      return;
    }
    PatchLongLength(token.start, length);
  }

  size_t Size() const { return pos_; }
  int Depth() const { return depth_; }

 private:
  [[noreturn]] static void ThrowTooDeep();
  void PatchLongLength(size_t start, size_t length);
  void Ensure(size_t n) {
    if (buf_.size() - pos_ < n) Grow(n);
  }
  void Grow(size_t n);

  std::vector<std::byte>& buf_;
  size_t pos_;
  int depth_ = 0;
};

}  // namespace Packets
