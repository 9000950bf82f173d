#pragma once
#include <cstdint>

namespace Packets {

// Wire types of the encoding; 6 and 7 do not exist and are rejected on reading.
enum class WireType : uint8_t {
  Varint = 0,
  Fixed64 = 1,
  LengthDelimited = 2,
  StartGroup = 3,
  EndGroup = 4,
  Fixed32 = 5,
};

// One limit over every nesting level (sub-messages, groups, packed runs), in the
// writer and in the reader, so no input and no object graph can recurse without end.
inline constexpr int MaxNestingDepth = 64;

// Field numbers above this cannot be encoded in a tag.
inline constexpr uint32_t MaxFieldNumber = (1u << 29) - 1;

}  // namespace Packets
