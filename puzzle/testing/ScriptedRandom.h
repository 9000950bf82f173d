#pragma once
#include <deque>
#include <source_location>
#include <string>

#include "puzzle/PuzzleServices.h"

namespace VantrelPuzzle::Puzzle::Testing {

// Hands out queued values as they are. A value outside the asked range, or a
// draw past the end of the queue, is a failure that names the caller.
class ScriptedRandom final : public IPuzzleRandom {
 public:
  void PushInt(int v) { ints_.push_back(v); }
  void PushFloat(float v) { floats_.push_back(v); }
  int Int(int a, int b) override;
  float Float(float a, float b) override;
  size_t RemainingInts() const { return ints_.size(); }
  size_t RemainingFloats() const { return floats_.size(); }

 private:
  std::deque<int> ints_;
  std::deque<float> floats_;
};

}  // namespace VantrelPuzzle::Puzzle::Testing
