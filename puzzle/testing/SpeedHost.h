#pragma once
#include <memory>
#include <string>

#include "puzzle/testing/BoardLayout.h"
#include "puzzle/testing/BoardLog.h"
#include "puzzle/testing/RecordingServices.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleManager;
class PuzzleBlock;
class SpeedModePuzzleBoard;
class IPuzzleRandom;
}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Puzzle::Testing {

// The screen that owns a speed board, reduced to what the board needs: the
// three actions bound (each logged), art for every colour, 4 rising-combo
// clips, and phases opened and closed on request. The caller owns the world
// and steps it by 1/64 s.
class SpeedHost {
 public:
  static constexpr float kFrame = 1.0f / 64.0f;

  SpeedHost(int width, int height, IPuzzleRandom* random);
  ~SpeedHost();
  SpeedHost(const SpeedHost&) = delete;
  SpeedHost& operator=(const SpeedHost&) = delete;

  BoardLog log;
  RecordingServices fakes{log};
  PuzzleManager* manager = nullptr;
  SpeedModePuzzleBoard* board = nullptr;
  int everyMatchEnds = 0;
  int inputStarts = 0;
  int swaps = 0;

  // Fills the board (ordinary fill) or loads a layout.
  void Fill();
  void Load(std::string_view text);
  std::string Text() const;
  PuzzleBlock* At(int x, int y) const;

  void OpenPhase(bool isUser = true);
  void ClosePhase();
  // A drag through the block's own input: press, begin-drag and one drag
  // move of (dx, dy), applied at the start of the next frame.
  static void Drag(PuzzleBlock* block, float dx, float dy);
  static void Step(int frames = 1);
  // Frames until OnEveryMatchEnd was raised once more; false at the cap.
  bool StepUntilPhaseEnd(int cap = 3000);
};

}  // namespace VantrelPuzzle::Puzzle::Testing
