/*
 * Gives asset tests a known starting state and lets them step frames by hand. SetUp resets the
 * world and then the asset system, and hooks the log so that error and exception messages collect
 * in `errors`. A test then queues work, calls Frame to let it finish, and checks handles, counts
 * and those messages. TearDown resets both again and deletes the temporary folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

// An empty world, a fresh asset system over the sample assets folder
// ($VANTREL_ASSETS), a quiet log whose errors are kept, and a temporary folder.
class AssetsTest : public ::testing::Test {
 protected:
  // 1/64 is a power of two, which a float holds exactly.
  static constexpr float kFrame = 1.0f / 64.0f;

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(msg);
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-assets-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    temp = mkdtemp(pattern.data());
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    // The listener captures `this`, so it must be gone before the fixture is destroyed.
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
  }
  void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }

  static void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> errors;
  std::filesystem::path temp;

 private:
  int token_ = 0;
};

// A catalog entry of inline text, the smallest asset there is.
inline Engine::CatalogEntry TextEntry(const std::string& address, const std::string& text) {
  Engine::CatalogEntry e;
  e.address = address;
  e.type = Engine::AssetType::Text;
  e.text = text;
  return e;
}
