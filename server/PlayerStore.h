#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/RowFamily.h"

struct sqlite3;

namespace VantrelPuzzle::StandIn {

struct Account {
  int64_t UserId = 0;
  int32_t Platform = 0;
  std::string PublicId;
  std::string Name;
  int64_t CreatedAt = 0;
  int32_t HeroLevel = 1;
  int64_t HeroExp = 0;
  std::string LinkedPlatforms;  // comma-separated platform numbers
  bool LinkRewardReceived = false;
  int64_t ReconnectOtp = 0;
  bool Created = false;  // made by this call
};

// Players in SQLite; every statement is prepared once, with bound parameters.
class PlayerStore {
 public:
  // The layout of the tables. A file of another layout is refused at open
  // (std::runtime_error naming the file); it is not migrated.
  static constexpr int SchemaVersion = 6;
  // ":memory:" for tests.
  explicit PlayerStore(const std::string& path);
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  Account FindOrCreate(int32_t platform, const std::string& key, int64_t now);
  // The account made with the key, or the one the key was linked to.
  std::optional<Account> FindByKey(int32_t platform, const std::string& key);
  void LinkKey(int64_t userId, int32_t platform, const std::string& key);
  std::optional<Account> FindById(int64_t userId);
  void SetName(int64_t userId, const std::string& name);
  void IssueTicket(const std::string& uuid, int64_t userId, int64_t now);
  // The ticket's user when the uuid was issued, unused and under maxAge seconds; used up by this call.
  enum class TicketResult { Ok, Unknown, Expired };
  TicketResult TakeTicket(const std::string& uuid, int64_t userId, int64_t now, int64_t maxAge);
  // Drops the tickets older than maxAge (never used); returns how many went.
  size_t ExpireTickets(int64_t now, int64_t maxAge);
  size_t TicketCount();
  void SetReconnectOtp(int64_t userId, int64_t otp);
  void SetHeroLevel(int64_t userId, int32_t level, int64_t exp);
  // The account, its linked keys, its lobby tickets and every family row, in one transaction.
  void DeleteAccount(int64_t userId);
  int CurrentSchemaVersion();

  // A family's typed rows (StoredRows.h), read back in key order.
  template <class Row>
  void Put(const RowFamily<Row>& family, int64_t userId, int64_t key, const Row& row) {
    _Put(family.Spec(), userId, key, family.Values(row));
  }
  template <class Row>
  std::optional<Row> Get(const RowFamily<Row>& family, int64_t userId, int64_t key) {
    auto values = _Get(family.Spec(), userId, key);
    if (!values) return std::nullopt;
    return family.FromValues(*values);
  }
  template <class Row>
  bool Has(const RowFamily<Row>& family, int64_t userId, int64_t key) {
    return _Has(family.Spec(), userId, key);
  }
  // The account's highest key of the family; empty when it has no row.
  template <class Row>
  std::optional<int64_t> HighestKey(const RowFamily<Row>& family, int64_t userId) {
    return _HighestKey(family.Spec(), userId);
  }
  template <class Row>
  std::vector<std::pair<int64_t, Row>> All(const RowFamily<Row>& family, int64_t userId) {
    std::vector<std::pair<int64_t, Row>> out;
    for (auto& [key, values] : _All(family.Spec(), userId)) out.emplace_back(key, family.FromValues(values));
    return out;
  }
  template <class Row>
  void Delete(const RowFamily<Row>& family, int64_t userId, int64_t key) {
    _Delete(family.Spec(), userId, key);
  }
  struct RankedKey {
    int64_t userId = 0;
    int64_t key = 0;
  };
  // Across accounts: each account's highest key of the family (its best
  // cleared stage, say), best first and ties by user id; `limit` accounts
  // from `offset`. Negative arguments give nothing.
  template <class Row>
  std::vector<RankedKey> RankByHighestKey(const RowFamily<Row>& family, int64_t offset, int64_t limit) {
    return _Rank(family.Spec().name, "", offset, limit);
  }

  // Family rows not yet of their own table: one text body per (user, family,
  // key), read back in key order.
  void PutRow(int64_t userId, const std::string& family, int64_t key, const std::string& body);
  void DeleteRow(int64_t userId, const std::string& family, int64_t key);
  std::optional<std::string> GetRow(int64_t userId, const std::string& family, int64_t key);
  std::vector<std::pair<int64_t, std::string>> Rows(int64_t userId, const std::string& family);
  // The same over text rows of a family.
  std::vector<RankedKey> RankByHighestKey(const std::string& family, int64_t offset, int64_t limit);
  // Runs `fn`'s statements as one transaction: all of them, or none when `fn`
  // throws (the exception goes on). Scopes nest; the outermost commits.
  void Batch(const std::function<void()>& fn);
  bool InBatch() const { return _batchDepth > 0; }
  static std::string Sha256Hex(const std::string& text);

  // The prepared statements of the connection (PlayerStore.cpp).
  struct Statements;

 private:
  void _Schema(const std::string& path);
  void _Exec(const char* sql);
  void _Put(const TableSpec& spec, int64_t userId, int64_t key, const std::vector<ColumnValue>& values);
  std::optional<std::vector<ColumnValue>> _Get(const TableSpec& spec, int64_t userId, int64_t key);
  bool _Has(const TableSpec& spec, int64_t userId, int64_t key);
  std::optional<int64_t> _HighestKey(const TableSpec& spec, int64_t userId);
  std::vector<std::pair<int64_t, std::vector<ColumnValue>>> _All(const TableSpec& spec, int64_t userId);
  void _Delete(const TableSpec& spec, int64_t userId, int64_t key);
  std::vector<std::pair<int64_t, std::vector<ColumnValue>>> _Rows(const TableSpec& spec, int64_t userId,
                                                                  std::optional<int64_t> key);
  std::vector<RankedKey> _Rank(const std::string& table, const std::string& family, int64_t offset, int64_t limit);
  std::vector<int64_t> _List(const TableSpec& spec, const ColumnSpec& column, int64_t userId, int64_t key);
  sqlite3* _db = nullptr;
  std::unique_ptr<Statements> _statements;
  // Held for a whole transaction: the connection is one, and a test's thread
  // writes while the io thread answers. Without it the other thread's writes
  // joined (and could be rolled back with) a transaction not theirs.
  std::recursive_mutex _batchLock;
  int _batchDepth = 0;
};

}  // namespace VantrelPuzzle::StandIn
