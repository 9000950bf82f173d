#include "puzzle/testing/ScriptedRandom.h"

#include <stdexcept>

#include <fmt/format.h>

namespace VantrelPuzzle::Puzzle::Testing {

namespace {
[[noreturn]] void Fail(const std::string& what) {
  // An exception reaches the test through the engine's boundary as a logged
  // error, and a direct call as a thrown one; the fixture fails on either.
  throw std::logic_error("ScriptedRandom: " + what);
}
}  // namespace

int ScriptedRandom::Int(int a, int b) {
  if (ints_.empty()) Fail(fmt::format("Int({}, {}) drawn past the end of the queue", a, b));
  int v = ints_.front();
  ints_.pop_front();
  if (v < a || v >= b) Fail(fmt::format("Int({}, {}) got {} outside the range", a, b, v));
  return v;
}

float ScriptedRandom::Float(float a, float b) {
  if (floats_.empty()) Fail(fmt::format("Float({}, {}) drawn past the end of the queue", a, b));
  float v = floats_.front();
  floats_.pop_front();
  if (v < a || v > b) Fail(fmt::format("Float({}, {}) got {} outside the range", a, b, v));
  return v;
}

}  // namespace VantrelPuzzle::Puzzle::Testing
