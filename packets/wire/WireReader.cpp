/*
 * Decodes tag-and-value wire bytes inside a window: pos_ moves forward and limit_ marks the end of
 * the current message. Reading a header sets field_ and type_; the value decoders then go by
 * type_, so a field's value must be decoded or skipped before the next header is read. The inline
 * fast paths in the class hand rare or doubtful input to SetTag and ReadVarintSlow here, which
 * decide whether it is valid. Malformed input met while decoding ends in CodecError::Throw, by
 * which time the cursor may have moved.
 */
#include "packets/wire/WireReader.h"

#include <cstring>

#include "packets/wire/CodecError.h"

namespace Packets {

namespace {
std::string FieldText(uint32_t field) { return "field " + std::to_string(field); }
}  // namespace

// Splits a tag into the field number (upper bits) and the wire type (low three): 0x1A is 26, so
// field 3, type 2. field_ and type_ change only once the checks have passed.
uint32_t WireReader::SetTag(uint64_t tag) {
  const uint64_t number = tag >> 3;
  const auto type = static_cast<uint8_t>(tag & 7);
  // Must run before the narrowing below: number can reach 2^61 - 1, and 2^32 + 1 cast to 32 bits
  // would pass as field 1.
  if (number == 0 || number > MaxFieldNumber) {
    CodecError::Throw(CodecErrorKind::BadFieldNumber, "Invalid field number " + std::to_string(number));
  }
  if (type == 6 || type == 7) {
    CodecError::Throw(CodecErrorKind::BadWireType,
                      "Invalid wire type " + std::to_string(type) + " at " + FieldText(static_cast<uint32_t>(number)));
  }
  if (type == static_cast<uint8_t>(WireType::EndGroup)) {
    CodecError::Throw(CodecErrorKind::BadGroup, "Group end without its start at " + FieldText(static_cast<uint32_t>(number)));
  }
  field_ = static_cast<uint32_t>(number);
  type_ = static_cast<WireType>(type);
  return field_;
}

// Adds seven bits a byte, lowest group first: AC 02 gives 0x2C | 2 << 7 = 300. The limit is tested
// before each byte, so a varint cut off by the end of a sub-message throws even if the outer
// message goes on.
uint64_t WireReader::ReadVarintSlow() {
  uint64_t result = 0;
  for (int i = 0; i < 10; ++i) {
    if (pos_ >= limit_) ThrowTruncated();
    const uint8_t b = *pos_++;
    // The tenth byte may only carry the 64th bit.
    if (i == 9 && b > 1) CodecError::Throw(CodecErrorKind::BadVarint, "Malformed varint: more than 64 bits");
    result |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if (b < 0x80) return result;
  }
  CodecError::Throw(CodecErrorKind::BadVarint, "Malformed varint: longer than ten bytes");
}

namespace {
// A varint read without throwing; false when it runs past `end` or over ten bytes.
bool PeekVarint(const uint8_t*& p, const uint8_t* end, uint64_t& out) {
  // p moves even when this fails, while out is written only on success.
  uint64_t v = 0;
  for (int i = 0; i < 10 && p < end; ++i) {
    const uint8_t b = *p++;
    v |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if (b < 0x80) {
      out = v;
      return true;
    }
  }
  return false;
}
}  // namespace

// Walks ahead on a copy of the cursor, so the reader's state stays as it was. For field 1 the tag
// is 10, and 02 AA BB 0A 01 CC from pos_ counts two: length 2, tag 10, length 1, then the end.
size_t WireReader::CountLengthDelimitedRun(uint32_t number) const {
  if (type_ != WireType::LengthDelimited) return 1;
  const uint64_t tag = (static_cast<uint64_t>(number) << 3) | static_cast<uint64_t>(WireType::LengthDelimited);
  const uint8_t* p = pos_;
  size_t count = 0;
  for (;;) {
    uint64_t length = 0;
    // Comparing with the bytes left keeps p + length inside the window. A cut-off value ends the
    // count and leaves the error to the real decode.
    if (!PeekVarint(p, limit_, length) || length > static_cast<uint64_t>(limit_ - p)) break;
    p += length;
    ++count;
    uint64_t next = 0;
    if (!PeekVarint(p, limit_, next) || next != tag) break;
  }
  return count > 0 ? count : 1;
}

// Assembles little-endian bytes by shifts, so neither the host's byte order nor the alignment of
// pos_ matters.
uint64_t WireReader::ReadFixed64() {
  if (Remaining() < 8) ThrowTruncated();
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(pos_[i]) << (8 * i);
  pos_ += 8;
  return v;
}

uint32_t WireReader::ReadFixed32() {
  if (Remaining() < 4) ThrowTruncated();
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(pos_[i]) << (8 * i);
  pos_ += 4;
  return v;
}

int64_t WireReader::DecodeWideSigned() {
  switch (type_) {
    case WireType::Varint: return static_cast<int64_t>(ReadVarint());
    case WireType::Fixed64: return static_cast<int64_t>(ReadFixed64());
    // The cast to int32_t comes first so that the sign extends: FF FF FF FF becomes -1, not
    // 4294967295.
    case WireType::Fixed32: return static_cast<int32_t>(ReadFixed32());
    default: ThrowWireType("a number");
  }
}

// Checks the full 64-bit value, so a negative must arrive sign-extended to ten bytes; 65535 is
// rejected, not taken as -1.
int16_t WireReader::DecodeInt16() {
  RequireType(WireType::Varint, "an int16");
  const auto v = static_cast<int64_t>(ReadVarint());
  if (v < INT16_MIN || v > INT16_MAX) ThrowOverflowSigned(v, "an int16");
  return static_cast<int16_t>(v);
}

uint16_t WireReader::DecodeUInt16() {
  RequireType(WireType::Varint, "a uint16");
  const uint64_t v = ReadVarint();
  if (v > UINT16_MAX) ThrowOverflow(v, "a uint16");
  return static_cast<uint16_t>(v);
}

uint8_t WireReader::DecodeByte() {
  RequireType(WireType::Varint, "a byte");
  const uint64_t v = ReadVarint();
  if (v > UINT8_MAX) ThrowOverflow(v, "a byte");
  return static_cast<uint8_t>(v);
}

std::string WireReader::DecodeString() {
  RequireType(WireType::LengthDelimited, "a string");
  const uint64_t length = ReadVarint();
  if (length > Remaining()) ThrowTruncated();
  std::string text(reinterpret_cast<const char*>(pos_), static_cast<size_t>(length));
  pos_ += length;
  return text;
}

void WireReader::SkipFieldValue() {
  switch (type_) {
    case WireType::Varint: ReadVarint(); return;
    case WireType::Fixed64:
      if (Remaining() < 8) ThrowTruncated();
      pos_ += 8;
      return;
    case WireType::Fixed32:
      if (Remaining() < 4) ThrowTruncated();
      pos_ += 4;
      return;
    case WireType::LengthDelimited: {
      const uint64_t length = ReadVarint();
      if (length > Remaining()) ThrowTruncated();
      pos_ += length;
      return;
    }
    case WireType::StartGroup: SkipGroup(); return;
    case WireType::EndGroup: break;
  }
  CodecError::Throw(CodecErrorKind::BadGroup, "Group end without its start at " + FieldText(field_));
}

// Keeps its own stack in place of recursion and reads raw tags, so field_ still names the
// outermost group afterwards.
void WireReader::SkipGroup() {
  // Open groups by number; each level counts against the depth limit.
  uint32_t open[MaxNestingDepth];
  int top = 0;
  auto push = [&](uint32_t number) {
    // depth_ itself does not change; open groups are counted in top. With depth_ at 2, 62 groups
    // fit and the 63rd throws, which also keeps top inside the array.
    if (depth_ + top + 1 > MaxNestingDepth) ThrowTooDeep();
    open[top++] = number;
  };
  push(field_);
  while (top > 0) {
    if (pos_ >= limit_) ThrowTruncated();
    const uint64_t tag = ReadVarint();
    const uint64_t number = tag >> 3;
    const auto type = static_cast<uint8_t>(tag & 7);
    if (number == 0 || number > MaxFieldNumber) {
      CodecError::Throw(CodecErrorKind::BadFieldNumber, "Invalid field number " + std::to_string(number));
    }
    switch (type) {
      case 0: ReadVarint(); break;
      case 1:
        if (Remaining() < 8) ThrowTruncated();
        pos_ += 8;
        break;
      case 2: {
        const uint64_t length = ReadVarint();
        if (length > Remaining()) ThrowTruncated();
        pos_ += length;
        break;
      }
      case 3: push(static_cast<uint32_t>(number)); break;
      case 4:
        // The loop condition guarantees top is at least 1 here. An end must close the innermost
        // group: start 3, start 5, end 3 throws.
        if (open[top - 1] != number) {
          CodecError::Throw(CodecErrorKind::BadGroup,
                            "Group end " + std::to_string(number) + " does not match start " + std::to_string(open[top - 1]));
        }
        --top;
        break;
      case 5:
        if (Remaining() < 4) ThrowTruncated();
        pos_ += 4;
        break;
      default:
        CodecError::Throw(CodecErrorKind::BadWireType, "Invalid wire type " + std::to_string(type) + " in a group");
    }
  }
}

void WireReader::ThrowWireType(const char* what) const {
  CodecError::Throw(CodecErrorKind::BadWireType, "Wire type " + std::to_string(static_cast<int>(type_)) +
                                                     " cannot hold " + what + " at " + FieldText(field_));
}

void WireReader::ThrowOverflow(uint64_t v, const char* what) const {
  CodecError::Throw(CodecErrorKind::Overflow,
                    "Value " + std::to_string(v) + " does not fit " + what + " at " + FieldText(field_));
}

void WireReader::ThrowOverflowSigned(int64_t v, const char* what) const {
  CodecError::Throw(CodecErrorKind::Overflow,
                    "Value " + std::to_string(v) + " does not fit " + what + " at " + FieldText(field_));
}

void WireReader::ThrowTruncated() { CodecError::Throw(CodecErrorKind::Truncated, "Input ends inside a value"); }

void WireReader::ThrowTooDeep() {
  CodecError::Throw(CodecErrorKind::Depth, "Nesting deeper than " + std::to_string(MaxNestingDepth) + " levels");
}

void WireReader::ThrowNotConsumed() {
  CodecError::Throw(CodecErrorKind::Malformed, "Sub-message not consumed exactly");
}

}  // namespace Packets

namespace Packets {

// Goes through DecodeWideSigned, unlike DecodeInt16, so a fixed32 of FF FF FF FF is read as -1 and
// passes, while a varint 65535 throws.
int16_t WireReader::DecodeEnum16() {
  const int64_t v = DecodeWideSigned();
  if (v < INT16_MIN || v > INT16_MAX) ThrowOverflowSigned(v, "a 16-bit enum");
  return static_cast<int16_t>(v);
}

}  // namespace Packets
