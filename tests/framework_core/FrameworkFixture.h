#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Each test starts with an empty world, a seeded generator and a quiet log
// whose warnings and errors are kept.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Random::InitState(12345);
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type != Engine::LogType::Log) logs.emplace_back(msg);
    });
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
  }
  // One frame of `seconds` game time (time scale 1).
  static void Frame(float seconds = 0.25f) { Engine::World::Step(seconds); }

  std::vector<std::string> logs;

 private:
  int token_ = 0;
};

// Runs test code inside a chosen phase of the frame.
class PhaseProbe : public Engine::Component {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  void Update() override {
    if (auto f = std::exchange(onUpdate, nullptr)) f();
  }
  void LateUpdate() override {
    if (auto f = std::exchange(onLateUpdate, nullptr)) f();
  }
  static PhaseProbe* Create() { return Engine::GameObject::Create("probe")->AddComponent<PhaseProbe>(); }
};
