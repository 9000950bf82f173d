// The stored settings file against arbitrary bytes: read as settings or
// refused with a log line; the values read back are those a save writes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A folder of its own: an unreadable file is set aside beside it, and goes with the folder.
  static const std::filesystem::path dir = [] {
    Engine::Log::SetQuiet(true);
    return std::filesystem::temp_directory_path() / ("vantrel-fuzz-settings-" + std::to_string(::getpid()));
  }();
  static const std::string path = (dir / "settings.json").string();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::PlayerPrefs::SetStoragePath(path);
  const int32_t i = Engine::PlayerPrefs::GetInt("PlayPrologueBattle", 7);
  const float f = Engine::PlayerPrefs::GetFloat("SoundVolume", 0.5f);
  const std::string s = Engine::PlayerPrefs::GetString("LastLoginInfo");
  // A value that was read survives a write and a fresh read.
  Engine::PlayerPrefs::SetInt("FuzzMarker", 1);
  if (Engine::PlayerPrefs::Save()) {
    Engine::PlayerPrefs::ResetForTests();
    if (Engine::PlayerPrefs::GetInt("PlayPrologueBattle", 7) != i) std::abort();
    if (Engine::PlayerPrefs::GetString("LastLoginInfo") != s) std::abort();
    const float again = Engine::PlayerPrefs::GetFloat("SoundVolume", 0.5f);
    if (!(again == f) && !(again != again && f != f)) std::abort();
  }
  return 0;
}
