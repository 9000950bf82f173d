/*
 * Runs the settings store against a real file in a fresh temporary directory. Most tests set
 * values, save, drop the in-memory state with Restart and read again, so what they check came from
 * disk. Others plant torn, corrupt or partly wrong files and check what a load keeps, renames or
 * deletes. The store is static, so the fixture points it at a new path for each test and resets it
 * at the end; a log listener records what the store reports.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/settings/PlayerPrefs.h"

namespace fs = std::filesystem;
using Engine::PlayerPrefs;

namespace {

// Binary mode keeps the bytes as they are, so files with invalid text can be compared too. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole content; the parent directory must exist already, and a failed open is not
// reported.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  // rfind with position 0 can match only at the start of the name. The iterator throws if the
  // directory is missing, so callers save or create it first.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
  return found;
}

unsigned Mode(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  // The mask drops the file type bits, leaving a value that compares directly with 0600 or 0700.
  return st.st_mode & 0777;
}

struct LogLine {
  Engine::LogType type;
  std::string text;
};

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the template must be a writable
    // string and root_ is assigned only afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    // These two levels are not created here, so the first Save has to make them; the permission
    // test relies on that.
    dir_ = root_ / "data" / "vantrel";
    file_ = dir_ / "settings.json";
    PlayerPrefs::SetStoragePath(file_.string());
    Engine::Log::SetQuiet(true);
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view text, std::string_view) {
      lines_.push_back({type, std::string(text)});
    });
  }

  void TearDown() override {
    // The listener captures this and appends to lines_, so it must be gone before the fixture is
    // destroyed.
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
    PlayerPrefs::ResetForTests();
    // With an error_code, a failed cleanup does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // What a new process sees: nothing in memory, the file on disk.
  static void Restart() { PlayerPrefs::ResetForTests(); }

  void WriteSettingsFile(const std::string& text) {
    fs::create_directories(dir_);
    WriteFile(file_, text);
  }

  // Requires the "settings: " prefix, so a line logged by another part of the engine cannot
  // satisfy a test by chance.
  bool Logged(Engine::LogType type, const std::string& needle) const {
    for (const auto& l : lines_)
      if (l.type == type && l.text.rfind("settings: ", 0) == 0 && l.text.find(needle) != std::string::npos)
        return true;
    return false;
  }

  fs::path root_, dir_, file_;
  std::vector<LogLine> lines_;
  int token_ = 0;
};

TEST_F(PlayerPrefsTest, ValuesSurviveRestartWithTheirTypes) {
  const std::string korean = "\xEC\x95\x88\xEB\x85\x95 \"quoted\"\n";  // "안녕" with quote and newline
  PlayerPrefs::SetInt("int", -123456789);
  PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
  PlayerPrefs::SetFloat("float", 0.1f);
  // JSON has no number for infinity, so this value needs a form of its own in the file.
  PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  PlayerPrefs::SetString("text", korean);
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetInt("replaced", 1);
  // A key holds one value of one type: the text replaces the integer, so GetInt below falls back
  // to its default of -1.
  PlayerPrefs::SetString("replaced", "now text");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("unsaved", 7);

  // Only the in-memory values go; the storage path must survive, or the reads below would not find
  // this file.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("int"), -123456789);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayerPrefs::GetFloat("float"), 0.1f);  // exact: no drift through text
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("text"), korean);
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("replaced"), "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("replaced", -1), -1);
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved")) << "only Save writes";
}

TEST_F(PlayerPrefsTest, ReadWithAnotherTypesGetterGivesDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "7");
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  struct Case {
    const char* key;
    int32_t i;
    float f;
    std::string s;
  } cases[] = {
      {"i", 5, -1.0f, "def"},
      {"f", -1, 2.5f, "def"},
      {"s", -1, -1.0f, "7"},
      {"missing", -1, -1.0f, "def"},
  };
  // Getters do not convert: the string "7" is not parsed as the integer 7, and the integer 5 is
  // not widened to a float.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.i);
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.f);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "def"), c.s);
  }
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::DeleteKey("never there");
  // Deleting changes only memory, so without this second Save the key would come back from the
  // file.
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, FileAndNewDirectoriesAreOwnerOnly) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Mode(file_), 0600u);
  EXPECT_EQ(Mode(dir_), 0700u);
  // SetUp made only root_, so both levels below it come from this Save, and each must be closed to
  // others.
  EXPECT_EQ(Mode(dir_.parent_path()), 0700u);

  // A file left readable by others is replaced by an owner-only one.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
  PlayerPrefs::SetInt("a", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Mode(file_), 0600u);
}

TEST_F(PlayerPrefsTest, InterruptedWriteLeavesPreviousFileIntact) {
  PlayerPrefs::SetInt("level", 1);
  PlayerPrefs::SetString("name", "before");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = ReadFile(file_);

  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::SetString("name", "after, a longer value than before");
  // The write stops after 12 bytes, before the new file takes the place of the old one. Save
  // writes to a temporary name first, which is why the previous content survives.
  PlayerPrefs::InterruptNextWriteForTests(12);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(ReadFile(file_), before);
  auto leftovers = FilesStartingWith(dir_, "settings.json.tmp-");
  ASSERT_EQ(leftovers.size(), 1u) << "the torn temporary file stays as a crash would leave it";
  EXPECT_EQ(ReadFile(leftovers[0]).size(), 12u);

  Restart();
  // The values are read before the directory is listed again, so the load that clears temporaries
  // has taken place by then.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "before");
  EXPECT_TRUE(FilesStartingWith(dir_, "settings.json.tmp-").empty()) << "stale temporaries are cleared on load";
  EXPECT_TRUE(FilesStartingWith(dir_, "settings.json.corrupt-").empty());
}

// Two processes on one settings file: a load must not delete the other's write
// in flight, only what no running process is writing.
TEST_F(PlayerPrefsTest, ALoadKeepsTheTemporaryOfAnotherRunningProcessOnly) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The child exists only to supply the id of a process that has ended. It must be waited for,
  // since an exited child that is not yet reaped still occupies its id.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit skips the exit handlers and stream buffers copied from the parent, which could otherwise
  // run or print twice.
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string live = "settings.json.tmp-1-aaaaaa";  // init runs as long as the machine
  // This process is running too, but it is not in the middle of a write while it loads, so a file
  // with its own id must come from an earlier one.
  const std::string ours = "settings.json.tmp-" + std::to_string(::getpid()) + "-bbbbbb";
  for (const std::string& name : {live, ours, "settings.json.tmp-" + std::to_string(child) + "-cccccc",
                                  std::string("settings.json.tmp-dddddd")})
    std::ofstream(dir_ / name) << "{";
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  const auto left = FilesStartingWith(dir_, "settings.json.tmp-");
  ASSERT_EQ(left.size(), 1u) << "an ended writer's, our own earlier and an unnamed writer's are leftovers";
  EXPECT_EQ(left[0].filename().string(), live);
  PlayerPrefs::SetInt("a", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(FilesStartingWith(dir_, "settings.json.tmp-").size(), 1u) << "a save leaves no temporary of its own";
}

TEST_F(PlayerPrefsTest, CorruptFileIsSetAsideReportedAndSettingsStartEmpty) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "two");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string valid = ReadFile(file_);

  // The rows fail at different depths: some are not JSON, others parse but lack the expected
  // object or carry a format the store does not know, and the last contains bytes that never occur
  // in UTF-8.
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"not JSON", "this is not json"},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"empty", ""},
      {"array at top", "[1, 2, 3]"},
      {"no values", R"({"format": 1})"},
      {"values not an object", R"({"format": 1, "values": [1]})"},
      {"unknown format", R"({"format": 99, "values": {}})"},
      {"invalid UTF-8", "{\"format\": 1, \"values\": {\"k\": {\"string\": \"\xff\xfe\"}}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Files set aside and lines logged in earlier rounds are cleared, so the count of one and the
    // error found below belong to this round.
    for (const auto& p : FilesStartingWith(dir_, "settings.json.corrupt-")) fs::remove(p);
    lines_.clear();
    WriteSettingsFile(c.content);

    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(Logged(Engine::LogType::Error, file_.string()));
    // The bad file is moved, not copied; left in place, it would be found corrupt again on the
    // next load.
    EXPECT_FALSE(fs::exists(file_));
    auto aside = FilesStartingWith(dir_, "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), c.content) << "the bad file is kept as it was";

    // Work goes on: the next save writes a fresh file beside the kept one.
    PlayerPrefs::SetInt("fresh", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    // This second load shows that the fresh file is valid and that nothing more is set aside.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
    EXPECT_EQ(FilesStartingWith(dir_, "settings.json.corrupt-").size(), 1u);
  }
}

TEST_F(PlayerPrefsTest, EntryOfWrongShapeIsSkippedAndTheRestKept) {
  // A whole number is accepted as a float, but 1.5 is not cut down to an integer. 3000000000
  // exceeds the int32_t limit of 2147483647, and 1e300 exceeds the float limit of about 3.4e38.
  WriteSettingsFile(R"({"format": 1, "values": {
    "good": {"int": 3},
    "text": {"string": "ok"},
    "ratio": {"float": 2},
    "intAsText": {"int": "3"},
    "bare": 5,
    "twoTypes": {"int": 1, "float": 2.0},
    "tooBig": {"int": 3000000000},
    "floatForInt": {"int": 1.5},
    "floatOverflow": {"float": 1e300},
    "unknownType": {"bool": true}
  }})");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("text"), "ok");
  EXPECT_EQ(PlayerPrefs::GetFloat("ratio"), 2.0f);
  for (const char* key : {"intAsText", "bare", "twoTypes", "tooBig", "floatForInt", "floatOverflow", "unknownType"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(PlayerPrefs::HasKey(key));
    // The key is searched with its quotes, so a longer key that contains it does not count.
    EXPECT_TRUE(Logged(Engine::LogType::Warning, std::string("\"") + key + "\""));
  }
  EXPECT_TRUE(fs::exists(file_)) << "a file with good entries is not set aside";
  EXPECT_TRUE(FilesStartingWith(dir_, "settings.json.corrupt-").empty());
}

TEST_F(PlayerPrefsTest, DefaultPathFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate the pointer from getenv; after that, old only
  // tells whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
  // Application must be reset after each change of the variable for the new value to reach its
  // paths.
  Engine::Application::ResetForTests();
  // This call drops the path from SetUp, so StoragePath is derived from the data directory again.
  PlayerPrefs::SetStoragePath("");
  EXPECT_EQ(PlayerPrefs::StoragePath(), (root_ / "vantrel" / "settings.json").string());

  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  Engine::Application::ResetForTests();
  // The XDG rules accept only absolute paths, so the relative one must leave no trace in the
  // result.
  EXPECT_EQ(PlayerPrefs::StoragePath().find("relative"), std::string::npos);

  // A variable that was unset must be removed again, since setting it to an empty value is a
  // different state.
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  // Without this, paths derived during the test could reach later tests.
  Engine::Application::ResetForTests();
}

}  // namespace
