#pragma once
// A family's rows as SQLite columns: one table per family, keyed by the
// account and the row's key, one column per member of the row's struct. A
// list member is a table of its own, one row per element in order.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace VantrelPuzzle::StandIn {

using ColumnValue = std::variant<int64_t, std::string, std::vector<int64_t>>;

struct ColumnSpec {
  enum class Kind { Int, Text, IntList };
  std::string name;
  Kind kind = Kind::Int;
};

struct TableSpec {
  std::string name;
  std::vector<ColumnSpec> columns;
};

// Every family's table, for the store's schema step at open and an account's deletion.
const std::vector<const TableSpec*>& StoredTables();
void RegisterStoredTable(const TableSpec* spec);

// Families are defined once, at namespace scope (StoredRows.cpp), and live as long as the program.
template <class Row>
class RowFamily {
 public:
  using Member = std::variant<int64_t Row::*, std::string Row::*, std::vector<int64_t> Row::*>;
  // Each field reads and writes through functions made for its member's own
  // type: no code path reaches a member as another type (which the optimiser
  // would otherwise see, and warn of, for every row).
  struct Field {
    template <class T>
    Field(const char* fieldName, T Row::*m) : name(fieldName), member(m), get(&Get<T>), set(&Set<T>) {}
    const char* name;
    Member member;
    ColumnValue (*get)(const Row&, const Member&);
    void (*set)(Row&, const Member&, const ColumnValue&);
  };

  RowFamily(const char* table, std::vector<Field> fields) : _fields(std::move(fields)) {
    _spec.name = table;
    for (const Field& f : _fields) _spec.columns.push_back({f.name, static_cast<ColumnSpec::Kind>(f.member.index())});
    RegisterStoredTable(&_spec);
  }
  RowFamily(const RowFamily&) = delete;
  RowFamily& operator=(const RowFamily&) = delete;

  const TableSpec& Spec() const { return _spec; }

  std::vector<ColumnValue> Values(const Row& row) const {
    std::vector<ColumnValue> out;
    out.reserve(_fields.size());
    for (const Field& f : _fields) out.push_back(f.get(row, f.member));
    return out;
  }

  Row FromValues(const std::vector<ColumnValue>& values) const {
    Row row{};
    for (size_t i = 0; i < _fields.size() && i < values.size(); ++i) _fields[i].set(row, _fields[i].member, values[i]);
    return row;
  }

 private:
  template <class T>
  static ColumnValue Get(const Row& row, const Member& m) {
    return row.*std::get<T Row::*>(m);
  }
  template <class T>
  static void Set(Row& row, const Member& m, const ColumnValue& value) {
    if (const T* v = std::get_if<T>(&value)) row.*std::get<T Row::*>(m) = *v;
  }

  std::vector<Field> _fields;
  TableSpec _spec;
};

// A row that is only there or not (a seeded account, a taken reward).
struct Flag {};

}  // namespace VantrelPuzzle::StandIn
