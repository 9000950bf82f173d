/*
 * Turns a table file's text into JSON, checks its outer shape and converts its fractional cells,
 * so that the row templates in the header work on checked input. ParseTableJson comes first,
 * TableMember then picks out the row list, and the templates call the number readers for float and
 * double cells. Each failure becomes a TableLoadError whose message begins with the file or cell
 * at fault.
 */
#include "data/TableSchema.h"

#include <cmath>

namespace VantrelPuzzle::Data {

namespace Detail {

// Callers go on to read the value as if their check had passed, so this must not return; the
// header declares it noreturn.
void ThrowCell(std::string_view where, std::string_view problem) {
  throw TableLoadError(std::string(where) + ": " + std::string(problem));
}

std::string_view JsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a text";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_float:
      return "a fraction";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    default:
      return "another value";
  }
}

float ReadFloat(const nlohmann::json& j, std::string_view where) {
  if (!j.is_number()) ThrowCell(where, std::string("expected a number, found ") + std::string(JsonTypeName(j)));
  double d = j.get<double>();
  // The range is tested while the value is still a double, because casting one beyond float's
  // range is undefined: 1e39 stops here.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    ThrowCell(where, "number too wide");
  return static_cast<float>(d);
}

double ReadDouble(const nlohmann::json& j, std::string_view where) {
  if (!j.is_number()) ThrowCell(where, std::string("expected a number, found ") + std::string(JsonTypeName(j)));
  double d = j.get<double>();
  if (!std::isfinite(d)) ThrowCell(where, "number too wide");
  return d;
}

}  // namespace Detail

const nlohmann::json& TableMember(const nlohmann::json& root, std::string_view file, std::string_view member) {
  if (!root.is_object()) Detail::ThrowCell(file, "expected an object at the top");
  for (auto it = root.begin(); it != root.end(); ++it) {
    // After this loop the object holds the expected member or nothing, so only an empty object
    // reaches the missing member error.
    if (it.key() != member) Detail::ThrowCell(file, "unknown member " + it.key());
  }
  auto it = root.find(std::string(member));
  if (it == root.end()) Detail::ThrowCell(file, "missing member " + std::string(member));
  // The reference points into root, which must outlive it.
  return *it;
}

nlohmann::json ParseTableJson(std::string_view text, std::string_view file) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // A syntax error, or a number no double holds (out_of_range).
    throw TableLoadError(std::string(file) + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace VantrelPuzzle::Data
