#pragma once
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/testing/BoardLayout.h"
#include "puzzle/testing/BoardLog.h"
#include "puzzle/testing/RecordingServices.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleBoard;
class PuzzleBlock;
class PuzzleManager;
}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Puzzle::Testing {

// A battle scene reduced to the board: manager with placeholder art data, a
// linear fall of 8 cells/s, the recording fakes, and a block template. The
// caller owns the world (reset before building) and steps it by 1/64 s.
class PuzzleFixture {
 public:
  static constexpr float kFrame = 1.0f / 64.0f;

  PuzzleFixture(int width, int height, IPuzzleRandom* random);
  PuzzleFixture(const PuzzleFixture&) = delete;
  PuzzleFixture& operator=(const PuzzleFixture&) = delete;

  BoardLog log;
  RecordingServices fakes{log};
  PuzzleManager* manager = nullptr;
  PuzzleBoard* board = nullptr;
  Engine::GameObject* boardLock = nullptr;
  Engine::GameObject* touchLockObject = nullptr;
  float timeBombDamage = 1234.0f;

  // The board from a text layout (the board's size must match).
  void Load(std::string_view text);
  void Load(const BoardLayout& layout);
  std::string Text() const;

  PuzzleBlock* At(int x, int y) const;
  static void Step(int frames = 1);
  // A synthetic drag on the block: press, then one move by (dx, dy), then
  // release, all applied at the start of the next frame.
  static void Drag(PuzzleBlock* block, float dx, float dy);
  static void Tap(PuzzleBlock* block);
  // Frames until the board is at rest (IsStableBoard and no square waiting);
  // false when `cap` frames pass first.
  bool StepUntilRest(int cap = 2000);
  // The checks of a board at rest; empty when all hold, else the failing one.
  // A negative count skips the turn count check.
  std::string CheckRest(int acceptedSwaps) const;
  // Subscribes the log to the board's events.
  void RecordEvents();
};

}  // namespace VantrelPuzzle::Puzzle::Testing
