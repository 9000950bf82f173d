/*
 * Provides the fixture for tests that run the client's real scenes. SetUp clears state that
 * outlives a single test, registers the scenes, and hooks the log and the message box, whose texts
 * collect in `logs`, `errors` and `boxes`. A test normally calls Boot() to reach the title window,
 * acts, and then steps frames until the loader is idle. The accessors look their object up on each
 * call, because a scene load can replace it.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "lobby/ContentsUnlockManager.h"
#include "root/scene/LoginScene.h"
#include "gameui/common/TitleUI.h"
#include "network/state/ServerDataContainer.h"
#include "root/GameSceneSetup.h"
#include "root/scene/BootstrapNativeScene.h"
#include "root/scene/BootstrapScene.h"
#include "root/scene/MainRoot.h"
#include "root/scene/VantrelLobbyScene.h"
#include "story/DialogueManager.h"

// The client's scenes and templates over the sample catalog: an empty world,
// fresh asset system and settings, cleared loader records, and
// every log line kept. Frames are 1/64 s.
class SceneTest : public ::testing::Test {
 protected:
  // A power of two is exact in binary, so 64 frames add up to exactly one second without rounding
  // drift.
  static constexpr float kFrame = 1.0f / 64.0f;

  void SetUp() override {
    // Setting VANTREL_LOG to anything, even an empty value, turns the log output on.
    Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::PlayerPrefs::ResetForTests();
    // A fixed seed makes random draws repeat from run to run.
    Engine::Random::InitState(11);
    Engine::Application::ResetForTests();
    Engine::AudioSource::ClearAllRequests();
    Drovane::BaseSceneManager::LoadHistory() = {};
    Drovane::VantrelLobbyScene::PrepareRestartGame();
    // These flags are static and survive World::Reset, so a value left by an earlier test has to
    // be cleared by hand.
    Drovane::BootstrapNativeScene::BootFailed = false;
    Drovane::BootstrapScene::InvariantCulture = false;
    VantrelPuzzle::Lobby::ContentsUnlockManager::LockedContents().clear();
    Drovane::GameSceneSetup::RegisterAll();
    // Added after the resets and the registration, so their lines are not recorded. The callback
    // holds `this`, so TearDown must remove it before the fixture is destroyed.
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      logs.push_back(std::string(msg));
      if (type == Engine::LogType::Error) errors.push_back(std::string(msg));
    });
    // Keeps only the text and ignores the first argument. It also holds `this` and is cleared in
    // TearDown.
    VantrelPuzzle::UIMessageBox::OnShowRequested() = [this](const std::string&, const std::string& text) {
      boxes.push_back(text);
    };
  }
  void TearDown() override {
    // Printed before the resets below, so the output ends with the test's own lines.
    if (HasFailure())
      for (const auto& l : logs) std::fprintf(stderr, "  log: %s\n", l.c_str());
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::PlayerPrefs::ResetForTests();
    Drovane::VantrelLobbyScene::PrepareRestartGame();
    VantrelPuzzle::UIMessageBox::OnShowRequested() = nullptr;
    Engine::Log::RemoveListener(token_);
  }

  static void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }
  // Frames until `done` holds; false after `limit` frames.
  static bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    // The condition is tested before the first step, so one that already holds costs no frame. The
    // default limit of 600 frames is a little over nine seconds of game time.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  static Drovane::BaseSceneManager* Loader() { return Drovane::BaseSceneManager::Instance(); }
  static Drovane::UIManager* UI() { return Drovane::UIManager::TryInstance(); }
  template <typename T>
  static bool IsOpen() {
    // UI() can be null while no manager exists, and that counts as not open.
    return UI() && UI()->GetUI<T>() != nullptr;
  }
  static Drovane::SoundManager* Sound() { return Drovane::SoundManager::Instance.Get(); }
  static VantrelPuzzle::Story::DialogueManager* Dialogue() {
    return VantrelPuzzle::Story::DialogueManager::TryInstance();
  }
  static Drovane::VantrelLobbyScene* Lobby() {
    // Null whenever the current scene is of another type, so tests also use it to ask whether they
    // are in the lobby.
    return dynamic_cast<Drovane::VantrelLobbyScene*>(Loader()->CurrentScene.Get());
  }
  template <typename T>
  static size_t Count() {
    return Engine::FindObjectsOfType<T>(true).size();
  }
  static bool Idle() { return !Loader()->IsLoading(); }
  // A mirror that survives scene loads, as the root's managers do.
  static VantrelPuzzle::Network::ServerDataContainer* Mirror() {
    auto* mirror = VantrelPuzzle::Network::ServerDataContainer::Instance();
    // A mirror under a parent is left alone, and one already marked is not marked twice.
    if (mirror->gameObject()->parent() == nullptr && !mirror->gameObject()->IsDontDestroyOnLoad())
      Engine::DontDestroyOnLoad(mirror->gameObject());
    return mirror;
  }

  // A capture interrupted on area 1 whose search time has not run out: the
  // lobby's first entry asks whether to go on with it.
  static void InterruptCapture() {
    auto* mirror = Mirror();
    PellowBase::SearchData area;
    area.SearchMapId = 1;
    // An expiry far in the future keeps the search running whatever the date of the test run.
    area.ExpireTime = Engine::DateTime{2999, 1, 1, 0, 0, 0};
    mirror->SearchData.emplace()[1] = area;
    PellowBase::SearchProgress progress;
    // Must name the same area as the key above, so that the progress finds its search data.
    progress.SearchMapId = 1;
    mirror->SearchProgress = progress;
  }
  // The boxes asked for that carry `text`.
  size_t Boxes(const std::string& text) const {
    // Counts exact matches, while Logged() below accepts a part of a line.
    return static_cast<size_t>(std::count(boxes.begin(), boxes.end(), text));
  }

  // From the first scene to the title window.
  void Boot() {
    Engine::SceneManager::LoadScene("FirstEmptyScene");
    // A failed ASSERT returns from Boot() only. The failure is recorded, but the calling test goes
    // on.
    ASSERT_TRUE(FramesUntil([] { return IsOpen<VantrelPuzzle::Lobby::TitleUI>() && Idle(); })) << "no title window";
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : logs)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> logs;
  std::vector<std::string> errors;
  std::vector<std::string> boxes;  // the texts of the boxes asked for, in order

 private:
  int token_ = 0;
};
