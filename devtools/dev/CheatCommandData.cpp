/*
 * Turns the text of the two command assets into typed rows. Both public parsers give ParseList
 * their list key and a lambda that reads one row field by field; ListOf and Read throw on a wrong
 * shape, and ParseList is the one place that catches.
 */
#include "devtools/dev/CheatCommandData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace VantrelPuzzle::DevTools {

namespace {

using Json = nlohmann::json;

// The list under `key` of a JSON object; throws on a wrong shape.
const Json& ListOf(const Json& root, const char* key) {
  // Handed out by reference when the key is missing or null, so it has to outlive the call.
  static const Json empty = Json::array();
  if (!root.is_object()) throw std::runtime_error("the text is not a JSON object");
  auto it = root.find(key);
  if (it == root.end() || it->is_null()) return empty;
  if (!it->is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
  return *it;
}

// Besides std::string, T is a 32-bit integer here: the value is checked as 64-bit before it is
// narrowed, so 3000000000 throws instead of wrapping.
template <class T>
void Read(const Json& row, const char* key, T& out) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
  } else {
    // 1.0 is refused too, because the parser keeps it as a floating-point number.
    if (!it->is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error(std::string("\"") + key + "\" is out of range");
  }
  out = it->get<T>();
}

template <class Row, class Fill>
std::vector<Row> ParseList(std::string_view text, std::string_view source, const char* key, Fill fill) {
  std::vector<Row> out;
  try {
    const Json root = Json::parse(text);
    for (const Json& item : ListOf(root, key)) {
      if (!item.is_object()) throw std::runtime_error(std::string("an entry of \"") + key + "\" is not an object");
      Row row;
      fill(item, row);
      out.push_back(std::move(row));
    }
  } catch (const std::exception& e) {
    Engine::Log::Errorf("devtools: {} cannot be read ({}); its list is empty", source, e.what());
    // Rows read before the failing one go as well: a bad third entry leaves none, not two.
    out.clear();
  }
  return out;
}

}  // namespace

AdminCommand ParseAdminCommand(std::string_view text, std::string_view source) {
  AdminCommand out;
  out.AdminCommandTable =
      ParseList<CheatCommandData>(text, source, "AdminCommandTable", [](const Json& item, CheatCommandData& row) {
        Read(item, "Id", row.Id);
        Read(item, "Command", row.Command);
        Read(item, "Parameter", row.Parameter);
        Read(item, "Desc", row.Desc);
      });
  return out;
}

SuperCommand ParseSuperCommand(std::string_view text, std::string_view source) {
  SuperCommand out;
  out.supercheat = ParseList<SuperData>(text, source, "supercheat", [](const Json& item, SuperData& row) {
    Read(item, "cheat", row.cheat);
    Read(item, "desc", row.desc);
    Read(item, "isOn", row.isOn);
  });
  return out;
}

}  // namespace VantrelPuzzle::DevTools
