/*
 * Keeps player accounts, linked sign-in keys, lobby tickets and per-family rows in one SQLite
 * connection. Queries go through a small guard that borrows a prepared statement from a shared
 * cache, binds and steps it, and hands it back when it goes out of scope. Table and column names
 * for typed families are built from their specs, with integer lists held in side tables. Opening
 * settles the layout first: a new file is given its tables, one of another version is refused.
 * Changes that must stand or fall together run inside a nestable transaction scope, which the
 * multi-table writes open for themselves.
 */
#include "server/PlayerStore.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace VantrelPuzzle::StandIn {

// Statements kept prepared for the connection's life, one per statement text:
// a request pays for binding and stepping, not for parsing. A text in use
// (a statement stepped while another of the same text runs) gets one of its own.
struct PlayerStore::Statements {
  explicit Statements(sqlite3* database) : db(database) {}
  // Must run while the connection is still open: sqlite3_close refuses to close a connection that
  // has unfinalized statements. Both the store's destructor and its failed constructor therefore
  // drop this object first.
  ~Statements() {
    for (auto& [sql, kept] : texts) sqlite3_finalize(kept.statement);
  }
  struct Kept {
    sqlite3_stmt* statement = nullptr;
    // Read and written only under `lock`. While it is true, one Stmt has the statement to itself.
    bool inUse = false;
  };
  // Borrowed: PlayerStore opens and closes the connection.
  sqlite3* db;
  // Tests reach the store from their own thread while the io thread answers.
  std::mutex lock;
  // Stmt holds pointers to these values across later insertions. That works because an
  // unordered_map keeps its elements in place when it rehashes; a container that moves its
  // elements would leave those pointers dangling.
  std::unordered_map<std::string, Kept> texts;
};

namespace {
// Scoped use of one statement. With `entry` set, `s` belongs to the cache and is only reset at the
// end; with `entry` null, `s` is private to this object and is finalized.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  PlayerStore::Statements& kept;
  PlayerStore::Statements::Kept* entry = nullptr;
  Stmt(PlayerStore::Statements& statements, const std::string& sql) : kept(statements) {
    {
      // Covers the lookup, the first preparation and the claim of the flag, so two threads cannot
      // claim the same statement. Stepping happens after it is released.
      std::lock_guard l(kept.lock);
      auto [it, added] = kept.texts.try_emplace(sql);
      if (added) {
        if (sqlite3_prepare_v3(kept.db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &it->second.statement, nullptr) !=
            SQLITE_OK) {
          // Copied before the cleanup calls, since the message belongs to the connection and later
          // calls on it may replace it.
          const std::string error = sqlite3_errmsg(kept.db);
          sqlite3_finalize(it->second.statement);
          // Without the erase, the next use of this text would find an entry with a null statement
          // and take it for a prepared one.
          kept.texts.erase(it);
          throw std::runtime_error("standin: sql prepare: " + error);
        }
      }
      if (!it->second.inUse) {
        it->second.inUse = true;
        entry = &it->second;
        s = entry->statement;
        return;
      }
    }
    // Reached only when the kept statement of this text is busy. `entry` stays null, which tells
    // the destructor to finalize this extra copy.
    if (sqlite3_prepare_v2(kept.db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      // A constructor that throws gets no destructor call, so the cleanup has to happen here.
      sqlite3_finalize(s);
      throw std::runtime_error(std::string("standin: sql prepare: ") + sqlite3_errmsg(kept.db));
    }
  }
  ~Stmt() {
    if (!entry) {
      sqlite3_finalize(s);
      return;
    }
    // Reset ends the statement's read of the file; the next use binds afresh.
    sqlite3_reset(s);
    // A reset alone keeps the old values bound. Clearing them makes each parameter NULL again, so
    // a later user that binds fewer values cannot store those of an earlier one.
    sqlite3_clear_bindings(s);
    // The flag falls last, after reset and clearing: once it is false another thread may take the
    // statement at once.
    std::lock_guard l(kept.lock);
    entry->inUse = false;
  }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  // Parameters count from 1, while the column readers below count from 0. Returning the object
  // lets the binds be chained.
  Stmt& Bind(int i, int64_t v) {
    sqlite3_bind_int64(s, i, v);
    return *this;
  }
  Stmt& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Callers pass temporaries, such
    // as the result of Sha256Hex, that are gone before Step runs.
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True means a row is ready for the column readers, false means the statement has finished. Any
  // other result, a busy or constraint error included, becomes an exception, which is what makes
  // an enclosing Batch roll back.
  bool Step() {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("standin: sql step failed: ") + sqlite3_errmsg(kept.db));
  }
  // Runs a statement that returns no row.
  void Run() { Step(); }
  // SQL NULL reads as 0 here. Where the two must be told apart, ask IsNull first, as _HighestKey
  // does.
  int64_t Int(int c) { return sqlite3_column_int64(s, c); }
  bool IsNull(int c) { return sqlite3_column_type(s, c) == SQLITE_NULL; }
  std::string Text(int c) {
    // The pointer is SQLite's own and lasts only until the statement moves on, hence the copy.
    // NULL comes back as an empty string.
    auto* t = sqlite3_column_text(s, c);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  }
};

// ReadAccount reads these by position, 0 for user_id up to 9 for reconnect_otp. A column added or
// moved here must be matched there.
constexpr const char* kAccountColumns =
    "user_id, platform, public_id, name, created_at, hero_level, hero_exp, linked_platforms, link_reward, "
    "reconnect_otp";

// Needs a statement that selected kAccountColumns and whose last Step returned true. `Created`
// keeps its default of false; only FindOrCreate sets it.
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
  // Creates the file when there is none, which _Schema then sees as a file without tables.
  if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails, and it still has to be closed.
    sqlite3_close(_db);
    throw std::runtime_error("standin: cannot open player store " + path);
  }
  _statements = std::make_unique<Statements>(_db);
  try {
    // Another stand-in on the same file holds its write lock only briefly: wait for it rather than fail.
    sqlite3_busy_timeout(_db, 10000);
    // Commits append to the write-ahead log without waiting for the disk: a
    // lobby entry or a claim then costs no flush on the one io thread. A killed
    // process loses nothing committed; a power cut may lose the last commits,
    // never the file.
    _Exec("PRAGMA journal_mode=WAL");
    _Exec("PRAGMA synchronous=NORMAL");
    _Schema(path);
  } catch (...) {
    // The destructor does not run after a throwing constructor, and the members are destroyed only
    // after this handler. The statements are dropped by hand so that they go before the
    // connection.
    _statements.reset();
    sqlite3_close(_db);
    _db = nullptr;
    throw;
  }
}

PlayerStore::~PlayerStore() {
  // Left to the automatic destruction of members, the statements would outlive the connection
  // closed on the next line.
  _statements.reset();
  sqlite3_close(_db);
}

// Takes several statements in one string, which the schema script relies on, and bypasses the
// statement cache. SQLite allocates the error text, so it is copied and then freed before the
// throw.
void PlayerStore::_Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string m = err ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error("standin: sql: " + m);
  }
}

int PlayerStore::CurrentSchemaVersion() {
  // Gives 0 for an empty table, but throws when the table is missing, since the statement cannot
  // then be prepared. _Schema checks that the table exists before calling.
  Stmt st(*_statements, "SELECT version FROM schema_version");
  return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

namespace {
// Table and column names come from this program's families, never from input;
// they are still checked, being written into the statements.
const std::string& Name(const std::string& name) {
  // Identifiers cannot be bound as parameters, so they go into the SQL as text. Only lower-case
  // letters, digits and underscore pass: "stage_2" does, "Stage" and "a b" throw.
  if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
    throw std::logic_error("standin: bad table or column name " + name);
  return name;
}
// Each integer list column has a table of its own: column "items" of table "mail" lives in
// "mail__items".
std::string ListTable(const TableSpec& spec, const ColumnSpec& column) {
  return Name(spec.name) + "__" + Name(column.name);
}
}  // namespace

// A new file gets the whole layout at once; a file of another layout is
// refused (local play makes a new one with ./run --fresh).
void PlayerStore::_Schema(const std::string& path) {
  bool fresh = false;
  {
    Stmt st(*_statements, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
    st.Step();
    // Fresh means the file has no table at all. A database holding only foreign tables is
    // therefore not fresh, and is refused below.
    fresh = st.Int(0) == 0;
  }
  if (!fresh) {
    Stmt st(*_statements, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
    st.Step();
    // A file without schema_version counts as version 0. With SchemaVersion at 6, a stored 5 and a
    // missing table are both refused before anything is written.
    const int stored = st.Int(0) == 0 ? 0 : CurrentSchemaVersion();
    if (stored != SchemaVersion)
      throw std::runtime_error("standin: " + path + " holds players of layout " + std::to_string(stored) +
                               ", not this server's " + std::to_string(SchemaVersion) +
                               "; it is not converted: remove it or start with a new file (./run --fresh)");
  }
  // The script runs at each accepted open, so a table newly added to StoredTables also appears in
  // an existing file of the same version. A column added to an existing table does not, because IF
  // NOT EXISTS leaves that table as it is; such a change needs a new SchemaVersion.
  std::string sql =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS accounts (user_id INTEGER PRIMARY KEY AUTOINCREMENT, platform INTEGER NOT NULL, "
      "key_sha256 TEXT NOT NULL, public_id TEXT NOT NULL, name TEXT NOT NULL, created_at INTEGER NOT NULL, "
      "hero_level INTEGER NOT NULL DEFAULT 1, hero_exp INTEGER NOT NULL DEFAULT 0, "
      "linked_platforms TEXT NOT NULL DEFAULT '', link_reward INTEGER NOT NULL DEFAULT 0, "
      "reconnect_otp INTEGER NOT NULL DEFAULT 0, UNIQUE(platform, key_sha256));"
      "CREATE TABLE IF NOT EXISTS lobby_tickets (uuid TEXT PRIMARY KEY, user_id INTEGER NOT NULL, "
      "issued_at INTEGER NOT NULL);"
      // A key linked to an account later (another sign-in platform) finds that account.
      "CREATE TABLE IF NOT EXISTS account_links (platform INTEGER NOT NULL, key_sha256 TEXT NOT NULL, "
      "user_id INTEGER NOT NULL, PRIMARY KEY (platform, key_sha256));"
      "CREATE TABLE IF NOT EXISTS family_rows (user_id INTEGER NOT NULL, family TEXT NOT NULL, "
      "row_key INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (user_id, family, row_key));";
  for (const TableSpec* spec : StoredTables()) {
    sql += "CREATE TABLE IF NOT EXISTS " + Name(spec->name) + " (user_id INTEGER NOT NULL, row_key INTEGER NOT NULL";
    for (const ColumnSpec& c : spec->columns) {
      // List columns add nothing to the main table. The defaults matter to _Put, which may leave
      // trailing columns unbound.
      if (c.kind == ColumnSpec::Kind::Int) sql += ", " + Name(c.name) + " INTEGER NOT NULL DEFAULT 0";
      if (c.kind == ColumnSpec::Kind::Text) sql += ", " + Name(c.name) + " TEXT NOT NULL DEFAULT ''";
    }
    sql += ", PRIMARY KEY (user_id, row_key));";
    for (const ColumnSpec& c : spec->columns)
      if (c.kind == ColumnSpec::Kind::IntList)
        sql += "CREATE TABLE IF NOT EXISTS " + ListTable(*spec, c) +
               " (user_id INTEGER NOT NULL, row_key INTEGER NOT NULL, position INTEGER NOT NULL, "
               "value INTEGER NOT NULL, PRIMARY KEY (user_id, row_key, position));";
  }
  // Written in the same transaction as the tables, so a file never holds the layout without its
  // version.
  if (fresh) sql += "INSERT INTO schema_version (version) VALUES (" + std::to_string(SchemaVersion) + ");";
  sql += "COMMIT";
  try {
    _Exec(sql.c_str());
  } catch (...) {
    // Called directly, with its result ignored, so that a failing rollback cannot replace the
    // error being passed on.
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// `values` runs parallel to spec.columns. For columns Int a, IntList b, Text c the main statement
// names user_id, row_key, a, c with marks ?1 to ?4, and b goes to its side table.
void PlayerStore::_Put(const TableSpec& spec, int64_t userId, int64_t key, const std::vector<ColumnValue>& values) {
  std::string names = "user_id, row_key", marks = "?1, ?2";
  int n = 2;
  for (const ColumnSpec& c : spec.columns)
    if (c.kind != ColumnSpec::Kind::IntList) {
      names += ", " + Name(c.name);
      marks += ", ?" + std::to_string(++n);
    }
  // The row and its lists change together; called within a caller's Batch, this joins that
  // transaction.
  Batch([&] {
    Stmt st(*_statements,
            ("INSERT OR REPLACE INTO " + Name(spec.name) + " (" + names + ") VALUES (" + marks + ")").c_str());
    st.Bind(1, userId).Bind(2, key);
    int at = 2;
    // `at` advances only for a number or a text, so a list leaves no gap in the numbering. Should
    // `values` be shorter than the columns, the rest stay NULL, and OR REPLACE stores the default
    // of a NOT NULL column instead.
    for (size_t i = 0; i < spec.columns.size() && i < values.size(); ++i) {
      if (const auto* v = std::get_if<int64_t>(&values[i])) st.Bind(++at, *v);
      if (const auto* v = std::get_if<std::string>(&values[i])) st.Bind(++at, *v);
    }
    st.Step();
    for (size_t i = 0; i < spec.columns.size() && i < values.size(); ++i) {
      const auto* list = std::get_if<std::vector<int64_t>>(&values[i]);
      if (!list) continue;
      const std::string table = ListTable(spec, spec.columns[i]);
      // The old elements go first. If a list of three were overwritten by a list of one, positions
      // 1 and 2 would otherwise survive and be read back as part of the new list.
      Stmt clear(*_statements, ("DELETE FROM " + table + " WHERE user_id = ?1 AND row_key = ?2").c_str());
      clear.Bind(1, userId).Bind(2, key);
      clear.Step();
      Stmt add(*_statements,
               ("INSERT INTO " + table + " (user_id, row_key, position, value) VALUES (?1, ?2, ?3, ?4)").c_str());
      for (size_t p = 0; p < list->size(); ++p) {
        // A statement that has been stepped refuses new bindings until it is reset. On the first
        // pass this does nothing.
        sqlite3_reset(add.s);
        add.Bind(1, userId).Bind(2, key).Bind(3, static_cast<int64_t>(p)).Bind(4, (*list)[p]);
        add.Step();
      }
    }
  });
}

// Reads the list of a single row. An empty list has no rows in its table, so it and a list never
// stored both come back empty.
std::vector<int64_t> PlayerStore::_List(const TableSpec& spec, const ColumnSpec& column, int64_t userId, int64_t key) {
  Stmt st(*_statements,
          ("SELECT value FROM " + ListTable(spec, column) + " WHERE user_id = ?1 AND row_key = ?2 ORDER BY position")
              .c_str());
  st.Bind(1, userId).Bind(2, key);
  std::vector<int64_t> out;
  while (st.Step()) out.push_back(st.Int(0));
  return out;
}

std::vector<std::pair<int64_t, std::vector<ColumnValue>>> PlayerStore::_All(const TableSpec& spec, int64_t userId) {
  return _Rows(spec, userId, std::nullopt);
}

std::optional<std::vector<ColumnValue>> PlayerStore::_Get(const TableSpec& spec, int64_t userId, int64_t key) {
  // The primary key (user_id, row_key) allows at most one row here.
  auto rows = _Rows(spec, userId, key);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front().second);
}

// Works in two passes: first the main table, giving one value per column with empty places for
// lists, then the list tables to fill those places. Without `key` it reads all the account's rows
// in key order.
std::vector<std::pair<int64_t, std::vector<ColumnValue>>> PlayerStore::_Rows(const TableSpec& spec, int64_t userId,
                                                                             std::optional<int64_t> key) {
  std::string names = "row_key";
  for (const ColumnSpec& c : spec.columns)
    if (c.kind != ColumnSpec::Kind::IntList) names += ", " + Name(c.name);
  Stmt st(*_statements, ("SELECT " + names + " FROM " + Name(spec.name) + " WHERE user_id = ?1" +
                         (key ? " AND row_key = ?2" : "") + " ORDER BY row_key")
                            .c_str());
  st.Bind(1, userId);
  if (key) st.Bind(2, *key);
  std::vector<std::pair<int64_t, std::vector<ColumnValue>>> out;
  while (st.Step()) {
    std::vector<ColumnValue> values;
    // Column 0 is row_key, so the first pre-increment lands on the first stored column. This loop
    // has to skip lists just as the building of `names` does.
    int at = 0;
    for (const ColumnSpec& c : spec.columns) {
      if (c.kind == ColumnSpec::Kind::Int) values.emplace_back(st.Int(++at));
      if (c.kind == ColumnSpec::Kind::Text) values.emplace_back(st.Text(++at));
      // The placeholder keeps values[i] in step with spec.columns[i]; the second pass writes by
      // that index.
      if (c.kind == ColumnSpec::Kind::IntList) values.emplace_back(std::vector<int64_t>{});
    }
    out.emplace_back(st.Int(0), std::move(values));
  }
  // One query per list column for every row read, not one per row: a family
  // of many rows (a long mailbox) is read in a fixed number of statements.
  for (size_t i = 0; i < spec.columns.size(); ++i) {
    if (spec.columns[i].kind != ColumnSpec::Kind::IntList || out.empty()) continue;
    if (key) {
      out.front().second[i] = _List(spec, spec.columns[i], userId, *key);
      continue;
    }
    Stmt list(*_statements, ("SELECT row_key, value FROM " + ListTable(spec, spec.columns[i]) +
                             " WHERE user_id = ?1 ORDER BY row_key, position")
                                .c_str());
    list.Bind(1, userId);
    // Rows (1,10), (1,11), (3,7) become 1: [10, 11] and 3: [7]; a main row with key 2 keeps its
    // empty placeholder. The ordering by position is what gives each vector its element order.
    std::unordered_map<int64_t, std::vector<int64_t>> lists;
    while (list.Step()) lists[list.Int(0)].push_back(list.Int(1));
    for (auto& [rowKey, values] : out)
      if (auto it = lists.find(rowKey); it != lists.end()) values[i] = std::move(it->second);
  }
  return out;
}

std::optional<int64_t> PlayerStore::_HighestKey(const TableSpec& spec, int64_t userId) {
  Stmt st(*_statements, ("SELECT MAX(row_key) FROM " + Name(spec.name) + " WHERE user_id = ?1").c_str());
  st.Bind(1, userId);
  // MAX without GROUP BY yields one row even when nothing matches, and its value is then NULL. The
  // check keeps "no rows" apart from a highest key of 0.
  if (!st.Step() || st.IsNull(0)) return std::nullopt;
  return st.Int(0);
}

bool PlayerStore::_Has(const TableSpec& spec, int64_t userId, int64_t key) {
  Stmt st(*_statements, ("SELECT 1 FROM " + Name(spec.name) + " WHERE user_id = ?1 AND row_key = ?2").c_str());
  st.Bind(1, userId).Bind(2, key);
  return st.Step();
}

void PlayerStore::_Delete(const TableSpec& spec, int64_t userId, int64_t key) {
  Batch([&] {
    // No foreign key ties the list tables to the main one, so each has to be cleared by name.
    // Deleting a key that is not there changes nothing and is no error.
    std::vector<std::string> tables{Name(spec.name)};
    for (const ColumnSpec& c : spec.columns)
      if (c.kind == ColumnSpec::Kind::IntList) tables.push_back(ListTable(spec, c));
    for (const std::string& table : tables) {
      Stmt st(*_statements, ("DELETE FROM " + table + " WHERE user_id = ?1 AND row_key = ?2").c_str());
      st.Bind(1, userId).Bind(2, key);
      st.Step();
    }
  });
}

void PlayerStore::SetName(int64_t userId, const std::string& name) {
  // An id without an account matches no row and passes silently. The other account updates,
  // SetReconnectOtp and SetHeroLevel, behave the same way.
  Stmt st(*_statements, "UPDATE accounts SET name = ?1 WHERE user_id = ?2");
  st.Bind(1, name).Bind(2, userId);
  st.Step();
}

void PlayerStore::DeleteAccount(int64_t userId) {
  Batch([&] {
    // One DELETE text serves for all because each of these tables has a user_id column. A new
    // per-player table created outside StoredTables must be added to this list, or its rows
    // outlive the account. AUTOINCREMENT keeps the freed id from being given to a later player.
    std::vector<std::string> tables{"family_rows", "account_links", "lobby_tickets", "accounts"};
    for (const TableSpec* spec : StoredTables()) {
      tables.push_back(Name(spec->name));
      for (const ColumnSpec& c : spec->columns)
        if (c.kind == ColumnSpec::Kind::IntList) tables.push_back(ListTable(*spec, c));
    }
    for (const std::string& table : tables) {
      Stmt st(*_statements, ("DELETE FROM " + table + " WHERE user_id = ?1").c_str());
      st.Bind(1, userId);
      st.Step();
    }
  });
}

void PlayerStore::LinkKey(int64_t userId, int32_t platform, const std::string& key) {
  // Linking a key a second time moves it to the new user. FindByKey asks the accounts table first,
  // so a key that created an account of its own goes on finding that one.
  Stmt st(*_statements,
          "INSERT INTO account_links (platform, key_sha256, user_id) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (platform, key_sha256) DO UPDATE SET user_id = excluded.user_id");
  st.Bind(1, platform).Bind(2, Sha256Hex(key)).Bind(3, userId);
  st.Step();
}

void PlayerStore::PutRow(int64_t userId, const std::string& family, int64_t key, const std::string& body) {
  Stmt st(*_statements,
          "INSERT INTO family_rows (user_id, family, row_key, body) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT (user_id, family, row_key) DO UPDATE SET body = excluded.body");
  st.Bind(1, userId).Bind(2, family).Bind(3, key).Bind(4, body);
  st.Step();
}

void PlayerStore::DeleteRow(int64_t userId, const std::string& family, int64_t key) {
  Stmt st(*_statements, "DELETE FROM family_rows WHERE user_id = ?1 AND family = ?2 AND row_key = ?3");
  st.Bind(1, userId).Bind(2, family).Bind(3, key);
  st.Step();
}

std::optional<std::string> PlayerStore::GetRow(int64_t userId, const std::string& family, int64_t key) {
  Stmt st(*_statements, "SELECT body FROM family_rows WHERE user_id = ?1 AND family = ?2 AND row_key = ?3");
  st.Bind(1, userId).Bind(2, family).Bind(3, key);
  // No row gives nullopt, whereas a row stored with an empty body gives an empty string.
  if (!st.Step()) return std::nullopt;
  return st.Text(0);
}

std::vector<std::pair<int64_t, std::string>> PlayerStore::Rows(int64_t userId, const std::string& family) {
  Stmt st(*_statements, "SELECT row_key, body FROM family_rows WHERE user_id = ?1 AND family = ?2 ORDER BY row_key");
  st.Bind(1, userId).Bind(2, family);
  std::vector<std::pair<int64_t, std::string>> out;
  while (st.Step()) out.emplace_back(st.Int(0), st.Text(1));
  return out;
}

std::vector<PlayerStore::RankedKey> PlayerStore::RankByHighestKey(const std::string& family, int64_t offset,
                                                                  int64_t limit) {
  return _Rank("family_rows", family, offset, limit);
}

// `family` picks the rows of family_rows; a family's own table takes them all.
std::vector<PlayerStore::RankedKey> PlayerStore::_Rank(const std::string& table, const std::string& family,
                                                       int64_t offset, int64_t limit) {
  std::vector<RankedKey> out;
  // Needed for more than speed: SQLite takes a negative LIMIT as no limit at all and would return
  // all the accounts.
  if (offset < 0 || limit <= 0) return out;
  const bool text = table == "family_rows";
  // If user 7 has keys 3 and 12, user 9 has 12 and user 4 has 5, the order is 7, 9, 4; offset 1
  // with limit 1 gives user 9 with key 12. The user id as second sort key keeps pages stable among
  // ties.
  Stmt st(*_statements,
          ("SELECT user_id, MAX(row_key) AS best FROM " + Name(table) + (text ? " WHERE family = ?3" : "") +
           " GROUP BY user_id ORDER BY best DESC, user_id LIMIT ?1 OFFSET ?2")
              .c_str());
  st.Bind(1, limit).Bind(2, offset);
  // Parameter 3 exists only in the text of the family_rows query.
  if (text) st.Bind(3, family);
  while (st.Step()) out.push_back({st.Int(0), st.Int(1)});
  return out;
}

void PlayerStore::Batch(const std::function<void()>& fn) {
  // Recursive, because a scope opened inside `fn` locks again on the same thread. It also guards
  // _batchDepth while the transaction runs.
  std::lock_guard hold(_batchLock);
  // An inner scope joins the outer transaction: one commit, or one rollback of everything.
  if (_batchDepth > 0) {
    ++_batchDepth;
    try {
      fn();
    } catch (...) {
      --_batchDepth;
      // Nothing is rolled back at this level; that happens once the exception leaves the outermost
      // scope.
      throw;
    }
    --_batchDepth;
    return;
  }
  // A deferred transaction: a scope that only reads takes no write lock and
  // writes nothing at its end. Its reads and writes see one snapshot of the
  // file: should another process write the file between this scope's first
  // read and its first write, that write fails (SQLITE_BUSY) and the scope is
  // undone whole, never written over what it did not read.
  Stmt(*_statements, "BEGIN").Run();
  // Set only after BEGIN has succeeded, so a failed BEGIN leaves the depth at 0.
  _batchDepth = 1;
  try {
    fn();
  } catch (...) {
    // Cleared before ROLLBACK, which may itself throw: the next Batch then still starts as an
    // outermost scope.
    _batchDepth = 0;
    Stmt(*_statements, "ROLLBACK").Run();
    throw;
  }
  _batchDepth = 0;
  Stmt(*_statements, "COMMIT").Run();
}

std::string PlayerStore::Sha256Hex(const std::string& text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Writes the high half of each byte first: 0xA7 gives 'a' (10), then '7'. The 32 bytes of
  // SHA-256 become 64 characters, the form in which the key columns hold it.
  for (unsigned i = 0; i < len; ++i) {
    out.push_back(hex[md[i] >> 4]);
    out.push_back(hex[md[i] & 15]);
  }
  return out;
}

std::optional<Account> PlayerStore::FindByKey(int32_t platform, const std::string& key) {
  {
    Stmt st(
        *_statements,
        (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE platform = ?1 AND key_sha256 = ?2").c_str());
    st.Bind(1, platform).Bind(2, Sha256Hex(key));
    if (st.Step()) return ReadAccount(st);
  }
  // Tried only when no account was created with this key. A link whose account no longer exists
  // ends as nullopt through FindById.
  Stmt link(*_statements, "SELECT user_id FROM account_links WHERE platform = ?1 AND key_sha256 = ?2");
  link.Bind(1, platform).Bind(2, Sha256Hex(key));
  if (!link.Step()) return std::nullopt;
  return FindById(link.Int(0));
}

std::optional<Account> PlayerStore::FindById(int64_t userId) {
  Stmt st(*_statements, (std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE user_id = ?1").c_str());
  st.Bind(1, userId);
  if (!st.Step()) return std::nullopt;
  return ReadAccount(st);
}

Account PlayerStore::FindOrCreate(int32_t platform, const std::string& key, int64_t now) {
  if (auto a = FindByKey(platform, key)) return *a;
  {
    // public_id and name start empty because both are made from the id, which SQLite assigns
    // during this insert. linked_platforms starts with the platform signed in from.
    Stmt st(*_statements,
            "INSERT INTO accounts (platform, key_sha256, public_id, name, created_at, linked_platforms) "
            "VALUES (?1, ?2, '', '', ?3, ?4)");
    st.Bind(1, platform).Bind(2, Sha256Hex(key)).Bind(3, now).Bind(4, std::to_string(platform));
    st.Step();
  }
  // user_id is an INTEGER PRIMARY KEY and so is the rowid itself. This must be read before another
  // insert on the same connection changes it.
  const int64_t id = sqlite3_last_insert_rowid(_db);
  {
    Stmt st(*_statements, "UPDATE accounts SET public_id = ?1, name = ?2 WHERE user_id = ?3");
    // Id 42 becomes "P100042" and "Player42".
    st.Bind(1, "P" + std::to_string(100000 + id)).Bind(2, "Player" + std::to_string(id)).Bind(3, id);
    st.Step();
  }
  // Read back so that the table's own defaults, such as hero level 1, are in the result.
  Account a = *FindById(id);
  a.Created = true;
  return a;
}

void PlayerStore::IssueTicket(const std::string& uuid, int64_t userId, int64_t now) {
  // Issuing a uuid again replaces its user and restarts its age.
  Stmt st(*_statements, "INSERT OR REPLACE INTO lobby_tickets (uuid, user_id, issued_at) VALUES (?1, ?2, ?3)");
  st.Bind(1, uuid).Bind(2, userId).Bind(3, now);
  st.Step();
}

PlayerStore::TicketResult PlayerStore::TakeTicket(const std::string& uuid, int64_t userId, int64_t now,
                                                  int64_t maxAge) {
  int64_t issued = 0;
  {
    Stmt st(*_statements, "SELECT issued_at FROM lobby_tickets WHERE uuid = ?1 AND user_id = ?2");
    st.Bind(1, uuid).Bind(2, userId);
    // The uuid must also belong to this user. A ticket asked for by another user reports Unknown
    // and is not used up.
    if (!st.Step()) return TicketResult::Unknown;
    issued = st.Int(0);
  }
  {
    // Removed whether or not it is still valid, so a second take of the same uuid gives Unknown.
    Stmt st(*_statements, "DELETE FROM lobby_tickets WHERE uuid = ?1");
    st.Bind(1, uuid);
    st.Step();
  }
  // Sweeps the old tickets of all users. It comes after the lookup: run earlier, it would delete a
  // ticket that is too old, and the answer would be Unknown instead of Expired.
  ExpireTickets(now, maxAge);
  // Issued at 1000 with maxAge 60, a ticket is Ok at 1059 and Expired at 1060. ExpireTickets draws
  // the same line: at 1060 it drops issued_at <= 1000.
  return now - issued >= maxAge ? TicketResult::Expired : TicketResult::Ok;
}

size_t PlayerStore::ExpireTickets(int64_t now, int64_t maxAge) {
  Stmt st(*_statements, "DELETE FROM lobby_tickets WHERE issued_at <= ?1");
  st.Bind(1, now - maxAge);
  st.Step();
  // sqlite3_changes reports on the connection's latest finished write, so no other statement may
  // come between.
  return static_cast<size_t>(sqlite3_changes(_db));
}

size_t PlayerStore::TicketCount() {
  // Includes tickets past their age that no sweep has removed yet.
  Stmt st(*_statements, "SELECT COUNT(*) FROM lobby_tickets");
  return st.Step() ? static_cast<size_t>(st.Int(0)) : 0;
}

void PlayerStore::SetReconnectOtp(int64_t userId, int64_t otp) {
  Stmt st(*_statements, "UPDATE accounts SET reconnect_otp = ?1 WHERE user_id = ?2");
  st.Bind(1, otp).Bind(2, userId);
  st.Step();
}

void PlayerStore::SetHeroLevel(int64_t userId, int32_t level, int64_t exp) {
  // Level and experience go in one UPDATE, so no reader finds the new level beside the old
  // experience.
  Stmt st(*_statements, "UPDATE accounts SET hero_level = ?1, hero_exp = ?2 WHERE user_id = ?3");
  st.Bind(1, static_cast<int64_t>(level)).Bind(2, exp).Bind(3, userId);
  st.Step();
}

}  // namespace VantrelPuzzle::StandIn
