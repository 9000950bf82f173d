#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Stored settings: typed values by key in one JSON file. Values keep their
// type; reading a key with the getter of another type gives the default.
// The file is read on first use and written only by Save(), atomically and
// with owner-only permissions. Main thread only, like the rest of the engine.
class PlayerPrefs {
 public:
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file when anything changed since the last load or save.
  // False (and a log line) when the write failed; the previous file is kept.
  static bool Save();

  // Default: Application::PersistentDataPath() + "/settings.json". Changing
  // the path drops the values in memory; the new file is read on next use.
  static void SetStoragePath(std::string path);
  static std::string StoragePath();

  // Drops the values in memory (as a restart would) and keeps the path.
  static void ResetForTests();
  // The next Save stops after this many bytes of the temporary file, as if
  // the process died mid-write.
  static void InterruptNextWriteForTests(size_t bytesWritten);
};

}  // namespace Engine
