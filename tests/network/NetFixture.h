#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/LockStep.h"
#include "network/NetworkUi.h"
#include "server/StandInServer.h"

// A stand-in on ephemeral ports, recorders in place of boxes and restart, and
// frame stepping until a condition holds (bounded by wall time). The frames
// wait for the answers awaited (the controller's, and `awaited`'s), so game
// time never passes a request's deadline while the stand-in still answers.
class NetFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  struct Box {
    std::string text;
    std::string title;
    std::function<void()> onOk;
  };

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    logToken = Engine::Log::AddListener([this](Engine::LogType, std::string_view m, std::string_view) {
      std::lock_guard l(logLock);
      logs.emplace_back(m);
    });
    using VantrelPuzzle::Network::NetworkUi;
    NetworkUi::ShowOK = [this](const std::string& text, const std::string* title, std::function<void()> ok) {
      boxes.push_back({text, title ? *title : std::string(), std::move(ok)});
    };
    NetworkUi::ShowToast = [this](const std::string& t) { toasts.push_back(t); };
    NetworkUi::RestartGame = [this] { ++restarts; };
    NetworkUi::OpenUrl = [this](const std::string& u) { urls.push_back(u); };
    VantrelPuzzle::Network::CommonPacketTable::Instance().UnbindAll();
    server = std::make_unique<VantrelPuzzle::StandIn::StandInServer>(VantrelPuzzle::StandIn::ServerOptions{0, 0});
    server->Start();
  }
  void TearDown() override {
    Engine::World::Reset();
    if (server) server->Stop();
    VantrelPuzzle::Network::CommonPacketTable::Instance().UnbindAll();
    VantrelPuzzle::Network::NetworkUi::UseDefaults();
    Engine::Log::RemoveListener(logToken);
    if (HasFailure()) {
      std::lock_guard l(logLock);
      for (auto& l2 : logs) std::fprintf(stderr, "  log: %s\n", l2.c_str());
    }
  }

  // Steps frames (running `each` after each) until cond holds; false after the
  // wall-clock bound (generous: the sanitized suite runs many servers at once).
  template <class Cond, class Each>
  bool StepUntil(Cond cond, Each each, int timeoutMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Engine::World::Step(kFrame);
      each();
      VantrelPuzzle::Network::LockStep::WaitForAnswers({awaited});
      std::this_thread::yield();
    }
    return true;
  }
  template <class Cond>
  bool StepUntil(Cond cond, int timeoutMs = 30000) {
    return StepUntil(cond, [] {}, timeoutMs);
  }
  bool LogsContain(const std::string& needle) {
    std::lock_guard l(logLock);
    for (auto& l2 : logs)
      if (l2.find(needle) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<VantrelPuzzle::StandIn::StandInServer> server;
  // A session of the test's own, outside any controller, whose answers the frames wait for.
  VantrelPuzzle::Network::BaseSession* awaited = nullptr;
  std::vector<Box> boxes;
  std::vector<std::string> toasts;
  std::vector<std::string> urls;
  int restarts = 0;
  std::mutex logLock;
  std::vector<std::string> logs;
  int logToken = 0;
};
