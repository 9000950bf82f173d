#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/EnumNames.h"
#include "data/TableErrors.h"

// The one declaration of a row's columns (in sheet order), shared by the
// loader, the data tool and the test fixtures: a specialisation of
// RowColumns<Row> whose `list` is a tuple of Col("Name", &Row::Field).
namespace VantrelPuzzle::Data {

template <class Row, class T>
struct Column {
  std::string_view name;
  T Row::*member;
};

template <class Row, class T>
constexpr Column<Row, T> Col(std::string_view name, T Row::*member) {
  return {name, member};
}

template <class Row>
struct RowColumns;

template <class Row, class Fn>
void ForEachColumn(Fn&& fn) {
  std::apply([&](const auto&... col) { (fn(col), ...); }, RowColumns<Row>::list);
}

// Visits (column name, cell value) of one row in column order.
template <class Row, class Fn>
void ForEachCell(const Row& row, Fn&& fn) {
  ForEachColumn<Row>([&](const auto& col) { fn(col.name, row.*(col.member)); });
}

namespace Detail {

[[noreturn]] void ThrowCell(std::string_view where, std::string_view problem);
std::string_view JsonTypeName(const nlohmann::json& j);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class Int>
Int ReadInteger(const nlohmann::json& j, std::string_view where) {
  if (!j.is_number_integer())
    ThrowCell(where, std::string("expected an integer, found ") + std::string(JsonTypeName(j)));
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) ThrowCell(where, "integer too wide");
    return static_cast<Int>(u);
  }
  auto v = j.get<int64_t>();
  if (v < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
      v > static_cast<int64_t>(std::numeric_limits<Int>::max()))
    ThrowCell(where, "integer too wide");
  return static_cast<Int>(v);
}

float ReadFloat(const nlohmann::json& j, std::string_view where);
double ReadDouble(const nlohmann::json& j, std::string_view where);

}  // namespace Detail

// One cell (or map value) from JSON; throws TableLoadError naming `where`.
template <class T>
void ReadCell(const nlohmann::json& j, T& out, std::string_view where) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string())
      Detail::ThrowCell(where, std::string("expected a text, found ") + std::string(Detail::JsonTypeName(j)));
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, float>) {
    out = Detail::ReadFloat(j, where);
  } else if constexpr (std::is_same_v<T, double>) {
    out = Detail::ReadDouble(j, where);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean())
      Detail::ThrowCell(where, std::string("expected a boolean, found ") + std::string(Detail::JsonTypeName(j)));
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    // Numbers outside the members load; the data tool reports them.
    out = static_cast<T>(Detail::ReadInteger<std::underlying_type_t<T>>(j, where));
  } else if constexpr (std::is_integral_v<T>) {
    out = Detail::ReadInteger<T>(j, where);
  } else if constexpr (Detail::IsVector<T>::value) {
    if (!j.is_array())
      Detail::ThrowCell(where, std::string("expected an array, found ") + std::string(Detail::JsonTypeName(j)));
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) ReadCell(j[i], out[i], std::string(where) + "[" + std::to_string(i) + "]");
  } else if constexpr (requires(T t, std::string_view text) { t.Import(text); }) {
    // Values written as one cell text (animation signals); a bad text names the cell and the text.
    if (!j.is_string())
      Detail::ThrowCell(where, std::string("expected a text, found ") + std::string(Detail::JsonTypeName(j)));
    try {
      out.Import(j.get_ref<const std::string&>());
    } catch (const FormatError& e) {
      Detail::ThrowCell(where, e.what());
    }
  } else {
    static_assert(sizeof(T) == 0, "no reader for this column type");
  }
}

// A row from a JSON object: missing columns keep the row's defaults, an unknown one fails.
template <class Row>
Row ReadRow(const nlohmann::json& j, std::string_view file, size_t index) {
  std::string where = std::string(file) + ": row " + std::to_string(index);
  if (!j.is_object())
    Detail::ThrowCell(where, std::string("expected an object, found ") + std::string(Detail::JsonTypeName(j)));
  Row row{};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool found = false;
    ForEachColumn<Row>([&](const auto& col) {
      if (found || col.name != it.key()) return;
      found = true;
      ReadCell(it.value(), row.*(col.member), where + ", column " + it.key());
    });
    if (!found) Detail::ThrowCell(where, "unknown column " + it.key());
  }
  return row;
}

// The table file's root: an object whose one member is `member`.
const nlohmann::json& TableMember(const nlohmann::json& root, std::string_view file, std::string_view member);

template <class Row>
std::vector<Row> ReadRowList(const nlohmann::json& root, std::string_view file, std::string_view member) {
  const nlohmann::json& list = TableMember(root, file, member);
  if (!list.is_array()) Detail::ThrowCell(std::string(file) + ": " + std::string(member), "expected an array of rows");
  std::vector<Row> rows;
  rows.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) rows.push_back(ReadRow<Row>(list[i], file, i));
  return rows;
}

// A map key written as an enumerator name; an unknown name fails.
template <NamedEnum E>
E ReadEnumKey(std::string_view name, std::string_view where) {
  auto v = ParseEnumName<E>(name);
  if (!v) Detail::ThrowCell(where, "unknown key " + std::string(name));
  return *v;
}

// First row index per key; later repeats are left to the scan order they lose to.
template <class Row, class Key, class KeyOf>
void IndexFirst(const std::vector<Row>& rows, std::unordered_map<Key, uint32_t>& index, KeyOf keyOf) {
  index.clear();
  index.reserve(rows.size());
  for (uint32_t i = 0; i < rows.size(); ++i) index.emplace(keyOf(rows[i]), i);
}

template <class Row, class Key, class KeyOf>
void IndexGroups(const std::vector<Row>& rows, std::unordered_map<Key, std::vector<uint32_t>>& index, KeyOf keyOf) {
  index.clear();
  for (uint32_t i = 0; i < rows.size(); ++i) index[keyOf(rows[i])].push_back(i);
}

// Parses a table file's text; a syntax error names the file.
nlohmann::json ParseTableJson(std::string_view text, std::string_view file);

}  // namespace VantrelPuzzle::Data
