#include "server/PlayerStore.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <stdexcept>

namespace VantrelPuzzle::StandIn {

namespace {
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("standin: sql prepare: ") + sqlite3_errmsg(db));
  }
  ~Stmt() { sqlite3_finalize(s); }
  Stmt& Bind(int i, int64_t v) {
    sqlite3_bind_int64(s, i, v);
    return *this;
  }
  Stmt& Bind(int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool Step() {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error("standin: sql step failed");
  }
  int64_t Int(int c) { return sqlite3_column_int64(s, c); }
  std::string Text(int c) {
    auto* t = sqlite3_column_text(s, c);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  }
};

constexpr const char* kAccountColumns =
    "user_id, platform, public_id, name, created_at, hero_level, hero_exp, linked_platforms, link_reward, "
    "reconnect_otp";

Account ReadAccount(Stmt& st) {
  Account a;
  a.UserId = st.Int(0);
  a.Platform = static_cast<int32_t>(st.Int(1));
  a.PublicId = st.Text(2);
  a.Name = st.Text(3);
  a.CreatedAt = st.Int(4);
  a.HeroLevel = static_cast<int32_t>(st.Int(5));
  a.HeroExp = st.Int(6);
  a.LinkedPlatforms = st.Text(7);
  a.LinkRewardReceived = st.Int(8) != 0;
  a.ReconnectOtp = st.Int(9);
  return a;
}
}  // namespace

PlayerStore::PlayerStore(const std::string& path) {
  if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) throw std::runtime_error("standin: cannot open player store");
  // Another stand-in on the same file holds its write lock only briefly: wait for it rather than fail.
  sqlite3_busy_timeout(_db, 10000);
  // Commits append to the write-ahead log without waiting for the disk: a
  // lobby entry or a claim then costs no flush on the one io thread. A killed
  // process loses nothing committed; a power cut may lose the last commits,
  // never the file.
  _Exec("PRAGMA journal_mode=WAL");
  _Exec("PRAGMA synchronous=NORMAL");
  _Migrate();
}

PlayerStore::~PlayerStore() { sqlite3_close(_db); }

void PlayerStore::_Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string m = err ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error("standin: sql: " + m);
  }
}

int PlayerStore::CurrentSchemaVersion() {
  Stmt st(_db, "SELECT version FROM schema_version");
  return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

// Forward migrations, one step per version, run from the stored version up.
void PlayerStore::_Migrate() {
  _Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  {
    Stmt st(_db, "SELECT COUNT(*) FROM schema_version");
    st.Step();
    if (st.Int(0) == 0) _Exec("INSERT INTO schema_version (version) VALUES (0)");
  }
  int v = CurrentSchemaVersion();
  if (v < 1) {
    _Exec(
        "CREATE TABLE accounts (user_id INTEGER PRIMARY KEY AUTOINCREMENT, platform INTEGER NOT NULL, "
        "key_sha256 TEXT NOT NULL, public_id TEXT NOT NULL, name TEXT NOT NULL, created_at INTEGER NOT NULL, "
        "hero_level INTEGER NOT NULL DEFAULT 1, hero_exp INTEGER NOT NULL DEFAULT 0, "
        "linked_platforms TEXT NOT NULL DEFAULT '', link_reward INTEGER NOT NULL DEFAULT 0, "
        "reconnect_otp INTEGER NOT NULL DEFAULT 0, UNIQUE(platform, key_sha256));"
        "CREATE TABLE lobby_tickets (uuid TEXT PRIMARY KEY, user_id INTEGER NOT NULL, issued_at INTEGER NOT NULL);"
        "UPDATE schema_version SET version = 1");
    v = 1;
  }
  if (v < 2) {
    _Exec(
        "CREATE TABLE family_rows (user_id INTEGER NOT NULL, family TEXT NOT NULL, row_key INTEGER NOT NULL, "
        "body TEXT NOT NULL, PRIMARY KEY (user_id, family, row_key));"
        "UPDATE schema_version SET version = 2");
    v = 2;
  }
  if (v < 3) {
    // A key linked to an account later (another sign-in platform) finds that account.
    _Exec(
        "CREATE TABLE account_links (platform INTEGER NOT NULL, key_sha256 TEXT NOT NULL, user_id INTEGER NOT NULL, "
        "PRIMARY KEY (platform, key_sha256));"
        "UPDATE schema_version SET version = 3");
    v = 3;
  }
  if (v < 4) {
    // Used store receipts are marked once for every account (user 0), naming
    // the account that presented them; the first presenter keeps a token
    // marked under several.
    _Exec(
        "BEGIN IMMEDIATE;"
        "INSERT OR IGNORE INTO family_rows (user_id, family, row_key, body) "
        "SELECT 0, family, row_key, body || ' ' || user_id FROM family_rows "
        "WHERE family = 'shop_receipt' AND user_id != 0 ORDER BY user_id;"
        "DELETE FROM family_rows WHERE family = 'shop_receipt' AND user_id != 0;"
        "UPDATE schema_version SET version = 4;"
        "COMMIT");
    v = 4;
  }
  // Later steps go here, one `if (v < N)` block per version.
}

void PlayerStore::SetName(int64_t userId, const std::string& name) {
  Stmt st(_db, "UPDATE accounts SET name = ?1 WHERE user_id = ?2");
  st.Bind(1, name).Bind(2, userId);
  st.Step();
}

void PlayerStore::DeleteAccount(int64_t userId) {
  Batch([&] {
    for (const char* sql :
         {"DELETE FROM family_rows WHERE user_id = ?1", "DELETE FROM account_links WHERE user_id = ?1",
          "DELETE FROM lobby_tickets WHERE user_id = ?1", "DELETE FROM accounts WHERE user_id = ?1"}) {
      Stmt st(_db, sql);
      st.Bind(1, userId);
      st.Step();
    }
  });
}

void PlayerStore::LinkKey(int64_t userId, int32_t platform, const std::string& key) {
  Stmt st(_db,
          "INSERT INTO account_links (platform, key_sha256, user_id) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (platform, key_sha256) DO UPDATE SET user_id = excluded.user_id");
  st.Bind(1, platform).Bind(2, Sha256Hex(key)).Bind(3, userId);
  st.Step();
}

void PlayerStore::PutRow(int64_t userId, const std::string& family, int64_t key, const std::string& body) {
  Stmt st(_db,
          "INSERT INTO family_rows (user_id, family, row_key, body) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT (user_id, family, row_key) DO UPDATE SET body = excluded.body");
  st.Bind(1, userId).Bind(2, family).Bind(3, key).Bind(4, body);
  st.Step();
}

void PlayerStore::DeleteRow(int64_t userId, const std::string& family, int64_t key) {
  Stmt st(_db, "DELETE FROM family_rows WHERE user_id = ?1 AND family = ?2 AND row_key = ?3");
  st.Bind(1, userId).Bind(2, family).Bind(3, key);
  st.Step();
}

std::optional<std::string> PlayerStore::GetRow(int64_t userId, const std::string& family, int64_t key) {
  Stmt st(_db, "SELECT body FROM family_rows WHERE user_id = ?1 AND family = ?2 AND row_key = ?3");
  st.Bind(1, userId).Bind(2, family).Bind(3, key);
  if (!st.Step()) return std::nullopt;
  return st.Text(0);
}

std::vector<std::pair<int64_t, std::string>> PlayerStore::Rows(int64_t userId, const std::string& family) {
  Stmt st(_db, "SELECT row_key, body FROM family_rows WHERE user_id = ?1 AND family = ?2 ORDER BY row_key");
  st.Bind(1, userId).Bind(2, family);
  std::vector<std::pair<int64_t, std::string>> out;
  while (st.Step()) out.emplace_back(st.Int(0), st.Text(1));
  return out;
}

std::vector<PlayerStore::RankedKey> PlayerStore::RankByHighestKey(const std::string& family, int64_t offset,
                                                                  int64_t limit) {
  std::vector<RankedKey> out;
  if (offset < 0 || limit <= 0) return out;
  Stmt st(_db,
          "SELECT user_id, MAX(row_key) AS best FROM family_rows WHERE family = ?1 GROUP BY user_id "
          "ORDER BY best DESC, user_id LIMIT ?2 OFFSET ?3");
  st.Bind(1, family).Bind(2, limit).Bind(3, offset);
  while (st.Step()) out.push_back({st.Int(0), st.Int(1)});
  return out;
}

void PlayerStore::Batch(const std::function<void()>& fn) {
  // An inner scope joins the outer transaction: one commit, or one rollback of everything.
  if (_batchDepth > 0) {
    ++_batchDepth;
    try {
      fn();
    } catch (...) {
      --_batchDepth;
      throw;
    }
    --_batchDepth;
    return;
  }
  // IMMEDIATE takes the write lock first, so a second process on the same file
  // cannot slip a write between this scope's reads and its writes.
  _Exec("BEGIN IMMEDIATE");
  _batchDepth = 1;
  try {
    fn();
  } catch (...) {
    _batchDepth = 0;
    _Exec("ROLLBACK");
    throw;
  }
  _batchDepth = 0;
  _Exec("COMMIT");
}

std::string PlayerStore::Sha256Hex(const std::string& text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < len; ++i) {
    out.push_back(hex[md[i] >> 4]);
    out.push_back(hex[md[i] & 15]);
  }
  return out;
}

std::optional<Account> PlayerStore::FindByKey(int32_t platform, const std::string& key) {
  {
    Stmt st(_db, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE platform = ?1 AND key_sha256 = ?2")
                     .c_str());
    st.Bind(1, platform).Bind(2, Sha256Hex(key));
    if (st.Step()) return ReadAccount(st);
  }
  Stmt link(_db, "SELECT user_id FROM account_links WHERE platform = ?1 AND key_sha256 = ?2");
  link.Bind(1, platform).Bind(2, Sha256Hex(key));
  if (!link.Step()) return std::nullopt;
  return FindById(link.Int(0));
}

std::optional<Account> PlayerStore::FindById(int64_t userId) {
  Stmt st(_db, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE user_id = ?1").c_str());
  st.Bind(1, userId);
  if (!st.Step()) return std::nullopt;
  return ReadAccount(st);
}

Account PlayerStore::FindOrCreate(int32_t platform, const std::string& key, int64_t now) {
  if (auto a = FindByKey(platform, key)) return *a;
  {
    Stmt st(_db,
            "INSERT INTO accounts (platform, key_sha256, public_id, name, created_at, linked_platforms) "
            "VALUES (?1, ?2, '', '', ?3, ?4)");
    st.Bind(1, platform).Bind(2, Sha256Hex(key)).Bind(3, now).Bind(4, std::to_string(platform));
    st.Step();
  }
  const int64_t id = sqlite3_last_insert_rowid(_db);
  {
    Stmt st(_db, "UPDATE accounts SET public_id = ?1, name = ?2 WHERE user_id = ?3");
    st.Bind(1, "P" + std::to_string(100000 + id)).Bind(2, "Player" + std::to_string(id)).Bind(3, id);
    st.Step();
  }
  Account a = *FindById(id);
  a.Created = true;
  return a;
}

void PlayerStore::IssueTicket(const std::string& uuid, int64_t userId, int64_t now) {
  Stmt st(_db, "INSERT OR REPLACE INTO lobby_tickets (uuid, user_id, issued_at) VALUES (?1, ?2, ?3)");
  st.Bind(1, uuid).Bind(2, userId).Bind(3, now);
  st.Step();
}

PlayerStore::TicketResult PlayerStore::TakeTicket(const std::string& uuid, int64_t userId, int64_t now,
                                                  int64_t maxAge) {
  int64_t issued = 0;
  {
    Stmt st(_db, "SELECT issued_at FROM lobby_tickets WHERE uuid = ?1 AND user_id = ?2");
    st.Bind(1, uuid).Bind(2, userId);
    if (!st.Step()) return TicketResult::Unknown;
    issued = st.Int(0);
  }
  {
    Stmt st(_db, "DELETE FROM lobby_tickets WHERE uuid = ?1");
    st.Bind(1, uuid);
    st.Step();
  }
  ExpireTickets(now, maxAge);
  return now - issued >= maxAge ? TicketResult::Expired : TicketResult::Ok;
}

size_t PlayerStore::ExpireTickets(int64_t now, int64_t maxAge) {
  Stmt st(_db, "DELETE FROM lobby_tickets WHERE issued_at <= ?1");
  st.Bind(1, now - maxAge);
  st.Step();
  return static_cast<size_t>(sqlite3_changes(_db));
}

size_t PlayerStore::TicketCount() {
  Stmt st(_db, "SELECT COUNT(*) FROM lobby_tickets");
  return st.Step() ? static_cast<size_t>(st.Int(0)) : 0;
}

void PlayerStore::SetReconnectOtp(int64_t userId, int64_t otp) {
  Stmt st(_db, "UPDATE accounts SET reconnect_otp = ?1 WHERE user_id = ?2");
  st.Bind(1, otp).Bind(2, userId);
  st.Step();
}

void PlayerStore::SetHeroLevel(int64_t userId, int32_t level, int64_t exp) {
  Stmt st(_db, "UPDATE accounts SET hero_level = ?1, hero_exp = ?2 WHERE user_id = ?3");
  st.Bind(1, static_cast<int64_t>(level)).Bind(2, exp).Bind(3, userId);
  st.Step();
}

}  // namespace VantrelPuzzle::StandIn
