#pragma once
// The stand-in's player file read and locked from a connection of its own, as
// another process would: every row as text, and the file's write lock held.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace VantrelPuzzle::StandIn::Testing {

class StoreFile {
 public:
  explicit StoreFile(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << path;
    sqlite3_busy_timeout(_db, 10000);
  }
  ~StoreFile() {
    if (_locked) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(_db);
  }
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Every row of every table, table by table in name order, rows in their stored order.
  std::string Rows() {
    std::string out;
    for (const std::string& table : _Texts("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      out += "[" + table + "]\n";
      for (const std::string& row : _Texts("SELECT * FROM \"" + table + "\" ORDER BY rowid")) out += row + "\n";
    }
    return out;
  }
  // Takes the write lock until Unlock (or the end of this object).
  void Lock() { _locked = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
  bool Locked() const { return _locked; }
  void Unlock() {
    if (_locked) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    _locked = false;
  }

 private:
  // Each result row's columns joined by '|'.
  std::vector<std::string> _Texts(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(_db) << " in " << sql;
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const auto* text = sqlite3_column_text(st, c);
        row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
  }
  sqlite3* _db = nullptr;
  bool _locked = false;
};

}  // namespace VantrelPuzzle::StandIn::Testing
