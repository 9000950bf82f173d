/*
 * Gives each codec error kind a fixed text name and separates the kinds that mean broken input
 * structure from the rest. Throw builds the exception from a kind and a message, and a catcher can
 * then branch on IsMalformed or Kind.
 */
#include "packets/wire/CodecError.h"

namespace Packets {

const char* ToString(CodecErrorKind kind) {
  switch (kind) {
    case CodecErrorKind::UnexpectedSubtype: return "unexpected-subtype";
    case CodecErrorKind::CannotCreate: return "cannot-create";
    case CodecErrorKind::Overflow: return "overflow";
    case CodecErrorKind::InvalidCast: return "invalid-cast";
    case CodecErrorKind::DuplicateKey: return "duplicate-key";
    case CodecErrorKind::Argument: return "argument";
    case CodecErrorKind::UnexpectedType: return "unexpected-type";
    case CodecErrorKind::Time: return "time";
    case CodecErrorKind::Truncated: return "truncated";
    case CodecErrorKind::BadVarint: return "bad-varint";
    case CodecErrorKind::BadWireType: return "bad-wire-type";
    case CodecErrorKind::BadFieldNumber: return "bad-field-number";
    case CodecErrorKind::Depth: return "depth";
    case CodecErrorKind::BadGroup: return "bad-group";
    case CodecErrorKind::Malformed: return "malformed";
  }
  // Reached only by a value outside the listed kinds; with no default in the switch, compilers can
  // warn when a new kind lacks a name.
  return "unknown";
}

bool CodecError::IsMalformed() const {
  switch (kind_) {
    case CodecErrorKind::Truncated:
    case CodecErrorKind::BadVarint:
    case CodecErrorKind::BadWireType:
    case CodecErrorKind::BadFieldNumber:
    case CodecErrorKind::Depth:
    case CodecErrorKind::BadGroup:
    case CodecErrorKind::Malformed:
      return true;
    // Kinds such as Overflow, DuplicateKey and Time land here, and so does a newly added kind
    // until it is listed above.
    default:
      return false;
  }
}

void CodecError::Throw(CodecErrorKind kind, const std::string& message) { throw CodecError(kind, message); }

}  // namespace Packets
