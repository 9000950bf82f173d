/*
 * Gives the puzzle tests a clean engine world, a board made on request and a check that no error
 * was logged. SetUp starts listening to the log, a Make call builds the board with a seeded or
 * scripted generator, and Step advances its frames. A test may build several boards, releasing fx
 * and resetting the world in between.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleRandom.h"
#include "puzzle/PuzzleSquare.h"
#include "puzzle/testing/PuzzleFixture.h"
#include "puzzle/testing/ScriptedRandom.h"

// An empty world, a quiet log whose errors are kept, and a board built on
// demand. Frames are 1/64 s.
class PuzzleTest : public ::testing::Test {
 protected:
  using Fixture = VantrelPuzzle::Puzzle::Testing::PuzzleFixture;

  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    token_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type == Engine::LogType::Error || type == Engine::LogType::Exception) errors.emplace_back(msg);
    });
  }
  void TearDown() override {
    // The board goes before its world, and the listener goes last so that errors logged while both
    // are torn down still count.
    fx.reset();
    Engine::World::Reset();
    Engine::Log::RemoveListener(token_);
    // The message is evaluated only on failure, so front() is never called on an empty list. A
    // test that expects errors must clear them itself.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  Fixture& Make(int w, int h, uint64_t seed = 1) {
    seeded = std::make_unique<VantrelPuzzle::Puzzle::SeededRandom>(seed);
    fx = std::make_unique<Fixture>(w, h, seeded.get());
    return *fx;
  }
  Fixture& MakeScripted(int w, int h) {
    fx = std::make_unique<Fixture>(w, h, &scripted);
    return *fx;
  }
  // The board from a layout whose size it takes.
  Fixture& MakeLayout(std::string_view text, uint64_t seed = 1) {
    auto layout = VantrelPuzzle::Puzzle::Testing::BoardLayout::Parse(text);
    Make(layout.width, layout.height, seed);
    fx->Load(layout);
    return *fx;
  }
  static void Step(int frames = 1) { Fixture::Step(frames); }

  // The fixture holds a plain pointer to its generator. Members are destroyed in reverse order, so
  // both generators must stay declared above fx to outlive it.
  std::unique_ptr<VantrelPuzzle::Puzzle::SeededRandom> seeded;
  VantrelPuzzle::Puzzle::Testing::ScriptedRandom scripted;
  std::unique_ptr<Fixture> fx;
  std::vector<std::string> errors;

 private:
  int token_ = 0;
};
