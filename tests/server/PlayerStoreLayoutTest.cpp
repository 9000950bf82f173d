// The player store's layout: typed family rows read back as written, lists in
// their order; a file of another layout is refused at open, naming the file,
// and is left as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "server/PlayerStore.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {
namespace {

// Gives each test an empty directory and a database path in it, but opens no store, so a test can
// close and reopen the file or prepare one of its own first.
class PlayerStoreLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-layout-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself, so `dir` may take the
    // pattern only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "players.db").string();
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed cleanup there instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Runs statements on the file as another program would.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  std::filesystem::path dir;
  std::string path;
};

TEST_F(PlayerStoreLayout, TypedRowsAndTheirListsOutliveTheStoreAndGoWithTheAccount) {
  {
    // The block ends this store's life, so what is read below comes from the file and not from an
    // object still open.
    PlayerStore store(path);
    EXPECT_EQ(store.CurrentSchemaVersion(), PlayerStore::SchemaVersion);
    // The list is unsorted and repeats 9, so sorting it or dropping repeats would both show on
    // reading.
    store.Put(Stored::kMissions, 7, 2, {3, 1, 0, 1000, 2000, {9, 4, 9}});
    // Key 0 is written after key 2 and has an empty list; All must still return it first, which
    // tells key order from order of writing.
    store.Put(Stored::kMissions, 7, 0, {5, 0, 0, 0, 0, {}});
    // The same key 2 under account 8 shows that rows are told apart by account, and stays behind
    // when account 7 is deleted.
    store.Put(Stored::kMissions, 8, 2, {6, 0, 0, 0, 0, {1}});
    store.Put(Stored::kBuildingsSeeded, 7, 0, {});
  }
  PlayerStore store(path);
  auto mission = store.Get(Stored::kMissions, 7, 2);
  ASSERT_TRUE(mission);
  EXPECT_EQ(mission->mission, 3);
  EXPECT_EQ(mission->end, 2000);
  EXPECT_EQ(mission->characters, (std::vector<int64_t>{9, 4, 9})) << "in order, repeats kept";
  const auto all = store.All(Stored::kMissions, 7);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, 0) << "in key order";
  EXPECT_TRUE(store.Has(Stored::kBuildingsSeeded, 7, 0));

  // A shorter list replaces the longer one whole.
  mission->characters = {4};
  // Replacing only the first entry would leave {4, 4, 9}; the old entries must go as well.
  store.Put(Stored::kMissions, 7, 2, *mission);
  EXPECT_EQ(store.Get(Stored::kMissions, 7, 2)->characters, (std::vector<int64_t>{4}));

  store.Delete(Stored::kMissions, 7, 0);
  EXPECT_FALSE(store.Get(Stored::kMissions, 7, 0));
  // One call clears the account's rows from both families used here, the missions and the marker
  // without fields.
  store.DeleteAccount(7);
  EXPECT_FALSE(store.Get(Stored::kMissions, 7, 2));
  EXPECT_FALSE(store.Has(Stored::kBuildingsSeeded, 7, 0));
  EXPECT_EQ(store.Get(Stored::kMissions, 8, 2)->characters, (std::vector<int64_t>{1})) << "another account's stay";
}

TEST_F(PlayerStoreLayout, AFileOfAnotherLayoutIsRefusedNamingItAndKeptAsItWas) {
  struct Case {
    const char* name;
    std::string sql;
  };
  const std::string older =
      "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (4);"
      "CREATE TABLE family_rows (user_id INTEGER NOT NULL, family TEXT NOT NULL, row_key INTEGER NOT NULL, "
      "body TEXT NOT NULL, PRIMARY KEY (user_id, family, row_key));"
      "INSERT INTO family_rows VALUES (1, 'ranch.building', 1, '1 0 0 0 0');";
  // Layout 5 kept the quest records and the wallet as text rows.
  const std::string layout5 =
      "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (5);"
      "CREATE TABLE family_rows (user_id INTEGER NOT NULL, family TEXT NOT NULL, row_key INTEGER NOT NULL, "
      "body TEXT NOT NULL, PRIMARY KEY (user_id, family, row_key));"
      "INSERT INTO family_rows VALUES (1, 'quest', 201, 'period=1798588800;taken=0;type=2;value=3');";
  // Has the same version number as the quest case; only the family and body of its row differ, so
  // each kind of old text row is tried separately.
  const std::string textWallet =
      "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (5);"
      "CREATE TABLE family_rows (user_id INTEGER NOT NULL, family TEXT NOT NULL, row_key INTEGER NOT NULL, "
      "body TEXT NOT NULL, PRIMARY KEY (user_id, family, row_key));"
      "INSERT INTO family_rows VALUES (1, 'assets', 1001, '100');";
  const Case cases[] = {
      {"the text rows of layout 4", older},
      {"the text quest rows of layout 5", layout5},
      {"the wallet's text rows of layout 5", textWallet},
      {"no layout version at all", "CREATE TABLE accounts (user_id INTEGER PRIMARY KEY);"},
      {"a newer layout", "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (" +
                             std::to_string(PlayerStore::SchemaVersion + 1) + ");"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new file: on the last one's file the CREATE TABLE statements would fail.
    // In the first round nothing is there yet, and remove accepts that.
    std::filesystem::remove(path);
    Exec(c.sql);
    // The message is examined too, so the exception is caught by hand. ADD_FAILURE throws nothing;
    // it marks the case as failed and the checks below still run.
    try {
      PlayerStore store(path);
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_NE(what.find("--fresh"), std::string::npos) << what;
    }
    // Nothing was added to the refused file.
    sqlite3* db = nullptr;
    // Opens the file without the store and looks for a table of the current layout. A count of 0
    // shows that the refusal came before any tables were created.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ranch_building'", -1, &st, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  // The server does not start on it either.
  ServerOptions options{0, 0};
  // The path still holds the last case's file, the one with a newer layout. The constructor itself
  // must throw; Start is not reached.
  options.dbPath = path;
  EXPECT_THROW(StandInServer server(options), std::runtime_error);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn
