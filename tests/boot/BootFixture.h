#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PellowGameRequestsA.h"
#include "boot/BootAutoAnswer.h"
#include "boot/BootSettings.h"
#include "boot/LoginBootGraph.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentDelivery.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/TitleUI.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "lobby/StartSceneController.h"
#include "network/LockStep.h"
#include "network/NetworkController.h"
#include "platform/PlatformCalls.h"
#include "platform/StandInServices.h"
#include "root/FreshProcess.h"
#include "root/GameSceneSetup.h"
#include "root/scene/BootstrapNativeScene.h"
#include "root/scene/VantrelLobbyScene.h"
#include "server/StandInServer.h"

// A whole boot in one process: the stand-in servers on ephemeral ports, the
// platform stand-ins from a config, settings and platform state in a fresh
// temporary directory, and what the boot showed and sent recorded in order.
class BootTest : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 64.0f;

  void SetUp() override {
    Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr);
    char pattern[] = "/tmp/vantrel-boot-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    logToken = Engine::Log::AddListener([this](Engine::LogType type, std::string_view m, std::string_view) {
      std::lock_guard l(logLock);
      logs.emplace_back(m);
      if (type == Engine::LogType::Error) errors.emplace_back(m);
      if (type == Engine::LogType::Warning) warnings.emplace_back(m);
    });
    server = std::make_unique<VantrelPuzzle::StandIn::StandInServer>(
        VantrelPuzzle::StandIn::ServerOptions{0, 0, dir + "/standin.sqlite"});
    server->Start();
    config.servicesReadyAfterFrames = 2;
    config.signInUserId = "test-google-user";
    config.webClientId = "100000000001-testwebclient000000000000000000000.apps.googleusercontent.com";
  }

  void TearDown() override {
    EndRun();
    if (server) server->Stop();
    Engine::Log::RemoveListener(logToken);
    if (HasFailure()) {
      std::lock_guard l(logLock);
      for (auto& line : logs) std::fprintf(stderr, "  log: %s\n", line.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A fresh process as far as the client can tell: empty world, settings read
  // again from the same directory, new platform stand-ins over the same state.
  // `viaStartScene`: the start scene's controller loads "Bootstrap" instead of the native first scene.
  void BeginRun(bool viaStartScene = false) {
    EndRun();
    VantrelPuzzle::DevTools::StartFreshProcess(dir, server->LobbyPort());
    VantrelPuzzle::Platform::PlatformCalls::Clear();
    platform = std::make_unique<VantrelPuzzle::Platform::PlatformStandIns>(config, dir + "/config");
    VantrelPuzzle::Platform::PlatformStandIns::SetCurrent(platform.get());
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { shownToasts.push_back(text); };
    VantrelPuzzle::Boot::BootSettings::requestDeadlineSeconds = 30.0f;
    states.clear();
    uiHooked = false;
    titles.clear();
    windows.clear();
    boxes.clear();
    VantrelPuzzle::Boot::LoginBootGraph::OnTransition = [this](const Engine::Fsm::FsmRunner::Transition& t) {
      if (states.empty() || states.back() != t.from) states.push_back(t.from);
      states.push_back(t.to);
    };
    VantrelPuzzle::Lobby::TitleUI::OnDescChanged = [this](const std::string& d) { titles.push_back(d); };
    VantrelPuzzle::UIMessageBox::OnShowRequested() = [this](const std::string& title, const std::string& text) {
      boxes.push_back(title + "|" + text);
    };
    Drovane::GameSceneSetup::RegisterAll();
    Engine::Application::SetIsPlaying(true);
    receivedBefore = server->Received().size();
    if (beforeStart) beforeStart();
    if (viaStartScene)
      Engine::GameObject::Create("StartScene")->AddComponent<VantrelPuzzle::Lobby::StartSceneController>();
    else
      Engine::SceneManager::LoadScene("FirstEmptyScene");
  }

  void EndRun() {
    lockStep.reset();
    VantrelPuzzle::Boot::LoginBootGraph::OnTransition = nullptr;
    VantrelPuzzle::Lobby::TitleUI::OnDescChanged = nullptr;
    VantrelPuzzle::UIMessageBox::OnShowRequested() = nullptr;
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    Engine::World::Reset();
    VantrelPuzzle::Platform::PlatformStandIns::SetCurrent(nullptr);
    platform.reset();
  }

  // One frame; records windows as they open and lets the auto-answer press.
  void Frame() {
    // In lock-step, as a goal run is: the frame waits for the answers it left
    // awaited, so game time never passes a deadline while the stand-in still
    // answers, and a lost connection is seen before the next frame (without
    // it, the frame only waits until the wall clock catches up). Once the
    // server has chosen never to answer, game time may run to the deadline.
    if (serverSilent) {
      Engine::World::Step(kFrame);
    } else {
      if (inLockStep && !lockStep) lockStep.emplace();
      VantrelPuzzle::Network::LockStep::Step(kFrame);
    }
    if (Drovane::UIManager::IsAssigned() && !uiHooked) {
      uiHooked = true;
      Drovane::UIManager::Instance()->OnUIOpen.AddListener([this](Drovane::BaseUI* ui) {
        if (ui) windows.push_back(ui->ClassName());
      });
    }
    if (!Drovane::UIManager::IsAssigned()) uiHooked = false;
    if (autoAnswer) answer.Step();
    std::this_thread::yield();
  }

  // Frames until `done` holds; false after the wall-clock bound (generous: the
  // sanitized suite runs many boots at once).
  bool Until(const std::function<bool()>& done, int timeoutMs = 90000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
    }
    return true;
  }

  // Frames for `ms` of wall clock and at least as much game time: what a test
  // lets settle must not shrink to a handful of frames on a loaded machine.
  void Settle(int ms) {
    const int minFrames = std::max(1, static_cast<int>(ms * 0.001f / kFrame));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (int i = 0; i < minFrames || std::chrono::steady_clock::now() < deadline; ++i) Frame();
  }

  // Wall-clock seconds since the previous call, at least one frame. Console
  // scripts count their patience in real time; the frames here outrun the
  // clock, so a frame's seconds would give a slow server too little time.
  double RealSecondsSinceLastStep() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = lastStep ? std::chrono::duration<double>(now - *lastStep).count() : 0.0;
    lastStep = now;
    return std::max<double>(seconds, kFrame);
  }

  static bool InLobby() {
    auto* loader = Drovane::BaseSceneManager::TryInstance();
    return loader && !loader->IsLoading() && dynamic_cast<Drovane::VantrelLobbyScene*>(loader->CurrentScene.Get());
  }
  bool LastState(const std::string& s) const { return !states.empty() && states.back() == s; }

  // Game and lobby request ids the server received during this run (no heartbeats).
  std::vector<int> Requests() const {
    std::vector<int> out;
    auto all = server->Received();
    for (size_t i = receivedBefore; i < all.size(); ++i)
      if (all[i].packetId != static_cast<int>(PellowShare::Packet::CGPacket::CGHeartBeatReqPacket::kId) &&
          all[i].packetId != static_cast<int>(PellowShare::Packet::CGPacket::CGUpdateServerTimeReqPacket::kId))
        out.push_back(all[i].packetId);
    return out;
  }
  size_t Opened(const std::string& window) const {
    size_t n = 0;
    for (auto& w : windows) n += w == window;
    return n;
  }
  bool Logged(const std::string& needle) {
    std::lock_guard l(logLock);
    for (auto& line : logs)
      if (line.find(needle) != std::string::npos) return true;
    return false;
  }

  std::string dir;
  std::unique_ptr<VantrelPuzzle::StandIn::StandInServer> server;
  VantrelPuzzle::Platform::StandInConfig config;
  std::unique_ptr<VantrelPuzzle::Platform::PlatformStandIns> platform;
  // The toasts shown, in order.
  std::vector<std::string> shownToasts;
  VantrelPuzzle::Boot::BootAutoAnswer answer;
  // Runs after the engine is reset, just before the first scene loads.
  std::function<void()> beforeStart;
  bool autoAnswer = true;
  // Set (from the server's thread) once the server has chosen never to answer.
  std::atomic<bool> serverSilent{false};
  bool inLockStep = true;
  std::optional<VantrelPuzzle::Network::LockStep> lockStep;
  bool uiHooked = false;
  size_t receivedBefore = 0;
  std::optional<std::chrono::steady_clock::time_point> lastStep;
  std::vector<std::string> states, titles, windows, boxes;
  std::mutex logLock;
  std::vector<std::string> logs, errors, warnings;
  int logToken = 0;
};
