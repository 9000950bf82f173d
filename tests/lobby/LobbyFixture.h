/*
 * Gives each lobby test a reset engine and game state, and a world that moves only when the test
 * steps it. SetUp clears the static state, points the stored settings at a new temporary folder,
 * starts listening to the log, and then builds the canvas and the sound manager; TearDown resets
 * much of this again and deletes the folder. Tests advance time with Frame and Seconds, look up
 * windows with Open and Newest, and read results from logs, errors and the sound requests. A
 * derived fixture must run this SetUp before its own, since UI() has no canvas to work on until
 * then.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "data/localization/VantrelStringFormatter.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/RenderPipelineAsset.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/OptionSettings.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelString.h"
#include "lobby/ContentsUnlockManager.h"
#include "lobby/UIContentsUnlock.h"
#include "root/GameSceneSetup.h"
#include "root/scene/VantrelLobbyScene.h"

// An empty world with the UI canvas over the sample catalog, a recording sound
// manager, fresh stored settings in a temporary folder, an empty localisation
// sheet, the shared queues emptied, and every log line kept. Frames are 1/64 s.
class LobbyTest : public ::testing::Test {
 protected:
  // A power of two is exact in a float, so 64 steps add up to exactly 1 second without drift.
  static constexpr float kFrame = 1.0f / 64.0f;

  void SetUp() override {
    // getenv returns non-null even for an empty value, so merely defining VANTREL_LOG turns the
    // output on.
    Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Application::ResetForTests();
    Engine::QualitySettings::ResetForTests();
    Engine::GraphicsSettings::ResetForTests();
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-lobby-XXXXXX").string();
    // mkdtemp writes the folder's name over the X characters, so pattern has to be a mutable
    // string.
    temp = mkdtemp(pattern.data());
    Engine::PlayerPrefs::SetStoragePath((temp / "settings.json").string());
    Engine::PlayerPrefs::ResetForTests();
    VantrelPuzzle::Localization::ResetForTests();
    VantrelPuzzle::VantrelStringFormatter::ResetLoggedKeysForTests();
    VantrelPuzzle::VantrelString::ResetLoggedForTests();
    VantrelPuzzle::GameTime::ResetForTests();
    VantrelPuzzle::OptionSettings::ResetForTests();
    VantrelPuzzle::UIToastMessage::ResetForTests();
    VantrelPuzzle::Lobby::UIContentsUnlock::ResetForTests();
    VantrelPuzzle::Lobby::ContentsUnlockManager::ResetForTests();
    Drovane::VantrelLobbyScene::LobbyCommands.clear();
    // The listener captures this and must be removed by its token in TearDown, because each test
    // has its own fixture object.
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      logs.push_back(std::string(msg));
      if (type == Engine::LogType::Error) errors.push_back(std::string(msg));
    });
    Drovane::GameSceneSetup::RegisterAll();
    Drovane::UICanvasTemplate::Build({});
    sound = Drovane::SoundManager::CreateInstance();
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& l : logs) std::fprintf(stderr, "  log: %s\n", l.c_str());
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::PlayerPrefs::ResetForTests();
    Engine::PlayerPrefs::SetStoragePath({});
    // Drops any fixed clocks a test has set, so the next one does not inherit its time.
    Engine::DateTime::SetClocks({}, {});
    Engine::Log::RemoveListener(token_);
    VantrelPuzzle::UIToastMessage::ResetForTests();
    VantrelPuzzle::Lobby::UIContentsUnlock::ResetForTests();
    VantrelPuzzle::Lobby::ContentsUnlockManager::ResetForTests();
    Drovane::VantrelLobbyScene::LobbyCommands.clear();
    std::error_code ec;
    // The error_code overload reports a failed delete without throwing out of TearDown.
    std::filesystem::remove_all(temp, ec);
  }

  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }
  // Rounds to the nearest frame: 0.4 s is 25.6 frames, so 26 are stepped.
  static void Seconds(float s) { Frame(static_cast<int>(s * 64.0f + 0.5f)); }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  template <typename T>
  static std::vector<T*> Open() {
    auto all = UI()->GetUIAll<T>();
    return all ? *all : std::vector<T*>{};
  }
  template <typename T>
  static T* Newest() {
    auto all = Open<T>();
    return all.empty() ? nullptr : all.back();
  }
  static void BackKey() {
    Engine::Input::InjectBackKey();
    Frame(2);
  }
  std::vector<int> SoundIds() const {
    std::vector<int> ids;
    for (auto& r : sound->requests) ids.push_back(r.audioEventNum);
    return ids;
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  size_t ErrorsWith(const std::string& part) const {
    size_t n = 0;
    // The comparison adds 1 or 0, so a line holding part twice still counts once.
    for (const auto& e : errors) n += e.find(part) != std::string::npos;
    return n;
  }
  // A localisation sheet of (key, text) rows.
  static void Sheet(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string csv = "Key,ko,en\n";
    // The text is quoted and may hold commas, the key is not and may not. Both languages get the
    // same text, so the result does not depend on which is chosen.
    for (const auto& [k, v] : rows) csv += k + ",\"" + v + "\",\"" + v + "\"\n";
    VantrelPuzzle::Localization::ImportSheet(csv, "LobbyTest.csv");
  }

  std::filesystem::path temp;
  std::vector<std::string> logs;
  std::vector<std::string> errors;
  Drovane::SoundManager* sound = nullptr;

 private:
  int token_ = 0;
};
