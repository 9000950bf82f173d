/*
 * Keeps typed settings in memory and mirrors them in one JSON file. Each getter and setter goes
 * through Loaded, which reads the file on first use; setters and deletions change the map and set
 * a dirty flag, and Save writes the whole map when that flag is set. Loading never throws away an
 * unparsable file but tries to rename it and starts empty, while saving goes through a temporary
 * file that replaces the old one by rename. All of it shares the single state behind State, with
 * no locking.
 */
#include "engine/settings/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/WriteAll.h"
#include "engine/device/Application.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;

constexpr int FormatVersion = 1;
// A settings file is a few kilobytes; anything this large is not ours.
constexpr std::uintmax_t MaxFileBytes = 16u * 1024u * 1024u;

// `loaded` false makes the next access read the file; `dirty` marks changes that Save has yet to
// write. The transparent comparator lets a string_view be looked up without building a string.
struct PrefsState {
  std::string path;  // empty: the default under the persistent data path
  bool loaded = false;
  bool dirty = false;
  std::map<std::string, Value, std::less<>> values;
  // When set, the next WriteFile stops after this many bytes and clears the value again.
  std::optional<size_t> interruptAfter;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::string EffectivePath() {
  auto& s = State();
  if (!s.path.empty()) return s.path;
  return Application::PersistentDataPath() + "/settings.json";
}

std::string Errno() { return std::strerror(errno); }

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Keeps a bad file under a fresh name so nothing the player had is destroyed.
void SetAside(const std::string& path, std::string_view reason) {
  // Two files set aside within one second would get the same stamp, and rename replaces an
  // existing target silently, so a taken name gets -1, then -2 and so on.
  std::string base = path + ".corrupt-" + UtcStamp();
  std::string aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    Log::Errorf("settings: {} is unreadable ({}) and could not be moved aside ({}); starting empty", path, reason,
                Errno());
    return;
  }
  Log::Errorf("settings: {} is unreadable ({}); kept as {}; starting empty", path, reason, aside);
}

// The writer's process id is in a temporary file's name ("<file>.tmp-<pid>-XXXXXX"):
// one of another running process may be a write in flight (two game processes,
// or tests in parallel, on one settings file); anything else is a leftover.
bool WrittenByAnotherLiveProcess(std::string_view suffix) {
  // For the suffix "4321-Ab12Cd" this counts 4 digits and finds the dash behind them. The limit of
  // nine digits keeps the number within a 32-bit pid; a suffix of another shape counts as a
  // leftover.
  size_t digits = 0;
  while (digits < suffix.size() && suffix[digits] >= '0' && suffix[digits] <= '9') ++digits;
  if (digits == 0 || digits > 9 || digits >= suffix.size() || suffix[digits] != '-') return false;
  const pid_t pid = static_cast<pid_t>(std::stol(std::string(suffix.substr(0, digits))));
  // A file with this process's own id is a leftover too: loading and saving share one thread, so
  // no write of ours is under way during a load.
  if (pid <= 0 || pid == ::getpid()) return false;
  // Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
  // belongs to another user.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Temporary files left by a write that never finished; the real file is intact.
void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string prefix = file.filename().string() + ".tmp-";
  // The error-code forms do not throw, so a directory that does not exist yet just ends the loop.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (WrittenByAnotherLiveProcess(std::string_view(name).substr(prefix.size()))) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError))
      Log::Warningf("settings: removed {} left by an unfinished write", it->path().string());
  }
}

// Reads one {"type": value} object, the counterpart of EncodeEntry. A wrong shape or an
// out-of-range number gives nullopt, and Load then skips that entry alone.
std::optional<Value> ParseEntry(const Json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  auto only = entry.begin();
  const std::string& type = only.key();
  const Json& v = only.value();
  if (type == "int") {
    // The parser stores 5 as unsigned and -5 as signed, so both forms need their own range check.
    // 3000000000 passes neither and is refused, not wrapped.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
      int64_t i = v.get<int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Value(static_cast<int32_t>(i));
    } else if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return Value(static_cast<int32_t>(u));
    }
    return std::nullopt;
  }
  if (type == "float") {
    if (v.is_number()) {
      double d = v.get<double>();
      // Checked before the cast, because converting a double beyond the float range is undefined:
      // 1e39 is refused.
      if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return Value(static_cast<float>(d));
      return std::nullopt;
    }
    if (v.is_string()) {
      const auto& text = v.get_ref<const std::string&>();
      if (text == "inf") return Value(std::numeric_limits<float>::infinity());
      if (text == "-inf") return Value(-std::numeric_limits<float>::infinity());
      if (text == "nan") return Value(std::numeric_limits<float>::quiet_NaN());
    }
    return std::nullopt;
  }
  if (type == "string" && v.is_string()) return Value(v.get<std::string>());
  return std::nullopt;
}

Json EncodeEntry(const Value& value) {
  // The nested braces build an object with one member, so 7 becomes {"int": 7}.
  if (auto* i = std::get_if<int32_t>(&value)) return Json{{"int", *i}};
  if (auto* f = std::get_if<float>(&value)) {
    // JSON has no infinities or NaN.
    if (std::isnan(*f)) return Json{{"float", "nan"}};
    if (std::isinf(*f)) return Json{{"float", *f > 0 ? "inf" : "-inf"}};
    // Widening to double is exact, so loading narrows back to the same float.
    return Json{{"float", static_cast<double>(*f)}};
  }
  return Json{{"string", std::get<std::string>(value)}};
}

void Load() {
  auto& s = State();
  // Set before any early return: after a failure the settings count as loaded and empty, and later
  // accesses do not try the file again.
  s.loaded = true;
  s.dirty = false;
  s.values.clear();

  std::string path = EffectivePath();
  RemoveStaleTemporaries(path);

  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) {
    // A file that does not exist is the normal first run and is not logged.
    if (errno != ENOENT) Log::Errorf("settings: cannot inspect {} ({}); starting empty", path, Errno());
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    Log::Errorf("settings: {} is not a regular file; starting empty", path);
    return;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > MaxFileBytes) {
    SetAside(path, fmt::format("{} bytes, above the limit", st.st_size));
    return;
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Errorf("settings: cannot open {} ({}); starting empty", path, Errno());
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();

  Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return SetAside(path, "not JSON");
  if (!doc.is_object()) return SetAside(path, "top level is not an object");
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_number_integer() || format->get<int64_t>() != FormatVersion)
    return SetAside(path, "missing or unknown format");
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) return SetAside(path, "no object of values");

  for (const auto& [key, entry] : values->items()) {
    if (auto value = ParseEntry(entry))
      s.values.emplace(key, std::move(*value));
    else
      Log::Warningf("settings: entry \"{}\" in {} has the wrong shape; skipped", key, path);
  }
}

PrefsState& Loaded() {
  auto& s = State();
  if (!s.loaded) Load();
  return s;
}

template <typename T>
const T* Find(std::string_view key) {
  auto& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return nullptr;
  // get_if gives null when the stored type differs, which is how a getter of another type ends up
  // with its default. The pointer refers into the map, so the getters copy the value at once.
  return std::get_if<T>(&it->second);
}

// Replaces the whole variant, so a key can change type: after SetInt and then SetString, GetInt
// returns its default. The state turns dirty even when the value is equal to the old one.
void Store(std::string_view key, Value value) {
  auto& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end())
    s.values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  s.dirty = true;
}

// Creates the missing directories owner-only; existing ones are left as they are.
bool EnsureDirectory(const fs::path& dir) {
  // Ends the recursion for relative paths: for "a/b" the parents tried are "a" and then the empty
  // path. Parents are created first, since mkdir makes one level only.
  if (dir.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  if (!EnsureDirectory(dir.parent_path())) return false;
  // EEXIST is no failure, as another process may create the directory between the check above and
  // this call.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    Log::Errorf("settings: cannot create directory {} ({})", dir.string(), Errno());
    return false;
  }
  return true;
}

// A rename is recorded in the directory, so the directory is flushed as well to make the new name
// last through a power loss. Failures are ignored, because the new file is already in place by
// then.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary file in the same directory, flushed, then renamed over the old
// one: a crash at any point leaves either the old file or the new one whole.
bool WriteFile(const std::string& path, const std::string& content) {
  auto& s = State();
  fs::path file(path);
  fs::path dir = file.parent_path();
  if (!EnsureDirectory(dir)) return false;

  // mkostemp replaces the X characters in place, so `tmp` holds the real name afterwards. The
  // process id must come straight after the prefix, where WrittenByAnotherLiveProcess looks for
  // it.
  std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::Errorf("settings: cannot create a temporary file beside {} ({})", path, Errno());
    return false;
  }
  // Logs first, because close and unlink may overwrite errno. It closes the descriptor, so it must
  // not be used once close has been called.
  auto fail = [&](std::string_view what) {
    Log::Errorf("settings: {} {} failed ({}); previous file kept", what, tmp, Errno());
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  if (::fchmod(fd, 0600) != 0) return fail("setting permissions of");

  if (s.interruptAfter) {
    // With a limit of 10 and 200 bytes of content, 10 bytes are written. The temporary file stays
    // behind on purpose for the next Load to remove, and the false result keeps the state dirty.
    size_t n = std::min(*s.interruptAfter, content.size());
    s.interruptAfter.reset();
    WriteAll(fd, content.data(), n);
    ::close(fd);
    Log::Warningf("settings: write of {} interrupted after {} bytes", path, n);
    return false;
  }

  if (!WriteAll(fd, content.data(), content.size())) return fail("writing");
  // Must come before the rename; otherwise a crash could leave the final name on a file whose data
  // never reached the disk.
  if (::fsync(fd) != 0) return fail("flushing");
  // Handled apart from `fail`, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    Log::Errorf("settings: closing {} failed ({}); previous file kept", tmp, Errno());
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Errorf("settings: cannot replace {} ({}); previous file kept", path, Errno());
    ::unlink(tmp.c_str());
    return false;
  }
  SyncDirectory(dir);
  return true;
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Store(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
  auto& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  auto& s = Loaded();
  // Clearing an empty store changes nothing, so a later Save need not write for it.
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

bool PlayerPrefs::Save() {
  auto& s = Loaded();
  if (!s.dirty) return true;
  Json values = Json::object();
  for (const auto& [key, value] : s.values) values[key] = EncodeEntry(value);
  Json doc{{"format", FormatVersion}, {"values", std::move(values)}};
  // Text that is not UTF-8 is written with replacement characters rather than lost.
  std::string content = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!WriteFile(EffectivePath(), content)) return false;
  // Cleared only after a successful write, so a failed Save can be tried again.
  s.dirty = false;
  return true;
}

void PlayerPrefs::SetStoragePath(std::string path) {
  // Uses State, not Loaded, so changing the path does not read the old file first.
  auto& s = State();
  if (s.dirty) Log::Warningf("settings: storage moved to {} with unsaved changes; they are dropped", path);
  s.path = std::move(path);
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

std::string PlayerPrefs::StoragePath() { return EffectivePath(); }

void PlayerPrefs::ResetForTests() {
  auto& s = State();
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
  s.interruptAfter.reset();
}

void PlayerPrefs::InterruptNextWriteForTests(size_t bytesWritten) { State().interruptAfter = bytesWritten; }

}  // namespace Engine
