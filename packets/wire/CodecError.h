#pragma once
#include <string>

#include "engine/core/Error.h"

namespace Packets {

enum class CodecErrorKind {
  UnexpectedSubtype,  // a writer met an object that is not exactly its class
  CannotCreate,       // a reader would have to create a class without a parameterless constructor
  Overflow,           // a number does not fit its member
  InvalidCast,        // a value of the wrong class for its key, member or list
  DuplicateKey,       // a map entry whose key is already present
  Argument,           // a null value where an object is required
  UnexpectedType,     // a class the model does not know
  Time,               // a timestamp outside the date-time range or with bad fields
  Truncated,          // input ends inside a value
  BadVarint,          // a varint longer than ten bytes or beyond 64 bits
  BadWireType,        // wire type 6 or 7, or a wire type the member cannot read
  BadFieldNumber,     // field number 0 or above 2^29 - 1
  Depth,              // nesting deeper than MaxNestingDepth
  BadGroup,           // a group end without its start, or with another number
  Malformed,          // any other broken structure (a sub-message not consumed exactly, a keyless entry)
};

const char* ToString(CodecErrorKind kind);

// The codec's one failure type: the project exception with a kind, so callers can
// tell hostile input from programming errors without parsing texts.
class CodecError : public Engine::Error {
 public:
  CodecError(CodecErrorKind kind, const std::string& message) : Engine::Error(message), kind_(kind) {}
  CodecErrorKind Kind() const { return kind_; }
  // True for the kinds that only broken or hostile bytes produce.
  bool IsMalformed() const;

  [[noreturn]] static void Throw(CodecErrorKind kind, const std::string& message);

 private:
  CodecErrorKind kind_;
};

}  // namespace Packets
