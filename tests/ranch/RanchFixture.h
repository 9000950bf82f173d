#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "ranch/world/RanchAssets.h"

// An empty world at 1/64 s steps with a seeded random, and ranch loads that
// arrive only when the test says so.
class RanchTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  using Source = Engine::TaskCompletionSource<Engine::GameObject*>;
  struct Load {
    std::string address;
    std::shared_ptr<Source> source;
  };

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Random::InitState(7);
    VantrelPuzzle::Ranch::RanchAssets::SetLoader([this](const std::string& address) {
      auto source = std::make_shared<Source>();
      loads.push_back({address, source});
      return source->task();
    });
  }
  void TearDown() override {
    VantrelPuzzle::Ranch::RanchAssets::SetLoader(nullptr);
    Engine::World::Reset();
    Engine::Log::SetQuiet(false);
  }
  void Frame(int n = 1) { Engine::World::StepFrames(n, kFrame); }

  // Completes the i-th requested load with the object, or fails it (null).
  void Arrive(size_t i, Engine::GameObject* go) {
    ASSERT_LT(i, loads.size());
    if (go)
      loads[i].source->TrySetResult(go);
    else
      loads[i].source->TrySetException(std::make_exception_ptr(std::runtime_error("no such address")));
  }

  std::vector<Load> loads;
};
