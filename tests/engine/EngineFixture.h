/*
 * Shared fixture for tests that step the world, with error and exception messages collected for
 * checking.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/core/Log.h"

// Each test starts with an empty world and a quiet log whose errors are kept.
class EngineTest : public ::testing::Test {
 protected:
  // A power of two is exact in binary, so summed frames carry no rounding.
  static constexpr float kFrame = 1.0f / 64.0f;

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(msg);
    });
  }
  void TearDown() override {
    // The listener is still attached here, so an error logged during the reset is kept too.
    Engine::World::Reset();
    Engine::Log::RemoveListener(token_);
    Engine::Log::SetQuiet(false);
  }
  void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }

  std::vector<std::string> errors;

 private:
  int token_ = 0;
};
