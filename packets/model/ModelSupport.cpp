/*
 * Turns model failures into CodecError exceptions with a kind and a text, and appends scalar
 * values to a string in the printer's format. The printers add to the end of the given string
 * without clearing it, so nested values build up one text.
 */
#include "packets/model/ModelSupport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "packets/wire/CodecError.h"

namespace Packets {

void ThrowUnexpectedSubtype(std::string_view qualifiedName) {
  CodecError::Throw(CodecErrorKind::UnexpectedSubtype, "Unexpected sub-type: " + std::string(qualifiedName));
}

void ThrowCannotCreate(std::string_view className) {
  CodecError::Throw(CodecErrorKind::CannotCreate, "No parameterless constructor found for " + std::string(className));
}

void ThrowInvalidCast(const std::string& message) { CodecError::Throw(CodecErrorKind::InvalidCast, message); }

void ThrowDuplicateKey(const std::string& key) {
  CodecError::Throw(CodecErrorKind::DuplicateKey, "An item with the same key has already been added. Key: " + key);
}

void ThrowArgument(const std::string& message) { CodecError::Throw(CodecErrorKind::Argument, message); }

void ThrowUnexpectedType(const std::string& message) { CodecError::Throw(CodecErrorKind::UnexpectedType, message); }

void ThrowMissingKey(uint32_t field) {
  CodecError::Throw(CodecErrorKind::Malformed, "Map entry without its key at field " + std::to_string(field));
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // With a null buffer the function allocates the name with malloc, so it must go back through
  // free, after the copy into result. If demangling fails, the raw type name is used.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = (status == 0 && name) ? name : type.name();
  std::free(name);
  return result;
}

void PrintValue(std::string& out, int64_t v) { out += std::to_string(v); }
void PrintValue(std::string& out, uint64_t v) { out += std::to_string(v); }
void PrintValue(std::string& out, bool v) { out += v ? "true" : "false"; }

void PrintValue(std::string& out, double v) {
  char text[32];
  // Seventeen significant digits let a double be read back exactly, so 0.1 prints as
  // 0.10000000000000001. The longest result fits in 32 characters.
  std::snprintf(text, sizeof text, "%.17g", v);
  out += text;
}

void PrintValue(std::string& out, const std::string& v) {
  out += '"';
  for (char c : v) {
    // Only quotes and backslashes are escaped; a"b becomes "a\"b", while line breaks pass through
    // unchanged.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void PrintValue(std::string& out, const Engine::DateTime& v) {
  out += "DateTime(";
  // Only the ticks are shown, so two times that differ just in kind print alike.
  out += std::to_string(v.Ticks());
  out += ')';
}

void PrintValue(std::string& out, const TimeCount& v) {
  out += '(';
  PrintValue(out, std::get<0>(v));
  out += ", ";
  PrintValue(out, std::get<1>(v));
  out += ')';
}

}  // namespace Packets
