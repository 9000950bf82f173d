/*
 * Isolates tests of the asset manager from one another by resetting the engine's static state
 * before and after each one. SetUp also subscribes to the log, and the Logged helpers search the
 * collected lines, so tests can check messages as well as results. The remaining helpers step
 * frames, register or write content, count live objects and read the error out of a task. A
 * derived fixture that overrides SetUp has to call this one first, since it creates the temporary
 * folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "framework/asset/AddressableTestLog.h"
#include "framework/asset/AddressablesManager.h"

// An empty world over the sample catalog, a fresh asset system, the asset log
// switched on, every log line kept, and a temporary folder. Frames are 1/64 s.
class AddressablesTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  struct Line {
    Engine::LogType type;
    std::string text;
  };

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Application::ResetForTests();
    Engine::Screen::ResetForTests();
    Drovane::AddressableTestLog::ShowLog = true;
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      // The message arrives as a view, so it is copied into a string to last beyond this call.
      lines.push_back({type, std::string(msg)});
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-fwasset-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable string.
    temp = mkdtemp(pattern.data());
    Engine::Application::SetTemporaryCachePath((temp / "cache-root").string());
  }
  void TearDown() override {
    // Prints the collected log only for a failed test, because normal log output is kept quiet.
    if (HasFailure()) {
      for (const auto& l : lines) std::fprintf(stderr, "  log: %s\n", l.text.c_str());
    }
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Application::ResetForTests();
    // The listener captures this fixture, so it has to be gone before the fixture is destroyed.
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
    // The switch is static and a test may have turned it off, so it goes back on for the next one.
    Drovane::AddressableTestLog::ShowLog = true;
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(temp, ec);
  }

  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }
  static Drovane::AddressablesManager* Manager() { return Drovane::AddressablesManager::Instance(); }

  // An inline text asset, optionally reachable by GUID.
  static void RegisterText(const std::string& address, const std::string& text, const std::string& guid = {}) {
    Engine::CatalogEntry e;
    e.address = address;
    e.type = Engine::AssetType::Text;
    e.text = text;
    e.guid = guid;
    Engine::AssetCatalog::Register(e);
  }
  static void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    // Truncates, so writing the same path again replaces the old text.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
  }
  bool Logged(const std::string& part, Engine::LogType type) const {
    for (const auto& l : lines) {
      if (l.type == type && l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : lines) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (Engine::GameObject* go : Engine::World::Objects()) {
      // Skips empty slots and objects whose destruction has been requested but that are still
      // listed.
      if (go && !go->IsDestroyRequested() && go->name() == name) ++n;
    }
    return n;
  }
  // Gives the message of the exception that GetResult throws, or an empty string if it throws
  // none.
  template <typename T>
  static std::string FaultText(const Engine::Task<T>& task) {
    try {
      task.GetResult();
    } catch (const std::exception& ex) {
      return ex.what();
    }
    return {};
  }

  std::vector<Line> lines;
  std::filesystem::path temp;

 private:
  int token_ = 0;
};
