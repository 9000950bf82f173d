#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Players in SQLite; every statement is prepared with bound parameters.
class PlayerStore {
 public:
  static constexpr int SchemaVersion = 4;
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

  // Family rows: one text body per (user, family, key), read back in key
  // order. Each family (items, mounts, stages...) picks its own body form.
  void PutRow(int64_t userId, const std::string& family, int64_t key, const std::string& body);
  void DeleteRow(int64_t userId, const std::string& family, int64_t key);
  std::optional<std::string> GetRow(int64_t userId, const std::string& family, int64_t key);
  std::vector<std::pair<int64_t, std::string>> Rows(int64_t userId, const std::string& family);
  // Across accounts: each account's highest key of the family (its best
  // cleared stage, say), best first and ties by user id; `limit` accounts
  // from `offset`. Negative arguments give nothing.
  struct RankedKey {
    int64_t userId = 0;
    int64_t key = 0;
  };
  std::vector<RankedKey> RankByHighestKey(const std::string& family, int64_t offset, int64_t limit);
  // Runs `fn`'s statements as one transaction: all of them, or none when `fn`
  // throws (the exception goes on). Scopes nest; the outermost commits.
  void Batch(const std::function<void()>& fn);
  bool InBatch() const { return _batchDepth > 0; }
  static std::string Sha256Hex(const std::string& text);

 private:
  void _Migrate();
  void _Exec(const char* sql);
  sqlite3* _db = nullptr;
  int _batchDepth = 0;
};

}  // namespace VantrelPuzzle::StandIn
