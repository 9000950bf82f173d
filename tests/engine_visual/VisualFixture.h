#pragma once
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/core/Log.h"

// Each test starts from an empty world; frames are 1/64 s so thresholds land
// on known frames.
class VisualTest : public ::testing::Test {
 protected:
  static constexpr float Frame = 1.0f / 64.0f;
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
  }
  void TearDown() override { Engine::World::Reset(); }
  static void Frames(int n) { Engine::World::StepFrames(n, Frame); }
};
