#pragma once
#include <cstdint>

#include "engine/core/Random.h"
#include "puzzle/PuzzleServices.h"

namespace VantrelPuzzle::Puzzle {

// Production chance: the engine's generator, seeded from the clock.
class EngineRandom final : public IPuzzleRandom {
 public:
  int Int(int a, int b) override { return Engine::Random::Range(a, b); }
  float Float(float a, float b) override { return Engine::Random::Range(a, b); }
};

// The engine's portable generator with a seed of its own, mapped through the
// engine's own ranges so every platform draws the same.
class SeededRandom final : public IPuzzleRandom {
 public:
  explicit SeededRandom(uint64_t seed) : generator_(seed) {}
  int Int(int a, int b) override { return generator_.Range(a, b); }
  float Float(float a, float b) override { return generator_.Range(a, b); }

 private:
  Engine::Xoshiro128 generator_;
};

}  // namespace VantrelPuzzle::Puzzle
