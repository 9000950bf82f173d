#include "packets/wire/WireWriter.h"

#include "packets/wire/CodecError.h"

namespace Packets {

void WireWriter::ThrowTooDeep() {
  CodecError::Throw(CodecErrorKind::Depth, "Nesting deeper than " + std::to_string(MaxNestingDepth) + " levels");
}

void WireWriter::Grow(size_t n) {
  // Chunks keep the zero-filling of resize small against the bytes written.
  const size_t pos = Size();
  const size_t chunk = pos / 2 > 256 ? pos / 2 : 256;
  buf_.resize(pos + (n > chunk ? n : chunk));
  begin_ = buf_.data();
  cur_ = begin_ + pos;
  end_ = begin_ + buf_.size();
}

void WireWriter::PatchLongLength(size_t start, size_t length) {
  std::byte bytes[10];
  size_t n = 0;
  uint64_t v = length;
  while (v >= 0x80) {
    bytes[n++] = static_cast<std::byte>(v | 0x80);
    v >>= 7;
  }
  bytes[n++] = static_cast<std::byte>(v);
  // One byte was reserved; open room for the rest and move the payload once.
  Ensure(n - 1);
  std::memmove(begin_ + start + n - 1, begin_ + start, length);
  std::memcpy(begin_ + start - 1, bytes, n);
  cur_ += n - 1;
}

}  // namespace Packets
