#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace PellowBase {

// MT19937 of Matsumoto and Nishimura, written out here: init_by_array has no
// standard-library counterpart (std::seed_seq mixes keys differently). Known to
// both models as a type only: none of its state travels.
class MersenneTwister {
 public:
  static constexpr int N = 624;
  static constexpr int M = 397;
  static constexpr uint32_t MATRIX_A = 0x9908b0dfu;
  static constexpr uint32_t UPPER_MASK = 0x80000000u;
  static constexpr uint32_t LOWER_MASK = 0x7fffffffu;
  static constexpr int32_t MAX_RAND_INT = 2147483647;

  // Seeds with the millisecond part of the local clock.
  MersenneTwister();
  explicit MersenneTwister(int32_t seed);
  // init_by_array of a copy of the keys; an empty key list raises Engine::Error.
  explicit MersenneTwister(const std::vector<int32_t>& init);

  static constexpr int32_t MaxRandomInt() { return MAX_RAND_INT; }

  void Initialize();
  void Initialize(int32_t seed);
  void Initialize(const std::vector<int32_t>& init);
  void ResetSeed(int32_t seed) { Initialize(seed); }

  int32_t Next();
  int32_t Next(int32_t maxValue) { return Next(0, maxValue); }
  // Both ends included, in either order.
  int32_t Next(int32_t minValue, int32_t maxValue);
  float NextFloat() { return static_cast<float>(genrand_real2()); }
  float NextFloat(bool includeOne) { return static_cast<float>(includeOne ? genrand_real1() : genrand_real2()); }
  float NextFloatPositive() { return static_cast<float>(genrand_real3()); }
  double NextDouble() { return genrand_real2(); }
  double NextDouble(bool includeOne) { return includeOne ? genrand_real1() : genrand_real2(); }
  double NextDoublePositive() { return genrand_real3(); }
  double Next53BitRes() { return genrand_res53(); }

  // The reference generator's operations.
  void init_genrand(uint32_t s);
  void init_by_array(const std::vector<uint32_t>& init_key);
  uint32_t genrand_int32();
  int32_t genrand_int31() { return static_cast<int32_t>(genrand_int32() >> 1); }
  double genrand_real1() { return genrand_int32() * (1.0 / 4294967295.0); }
  double genrand_real2() { return genrand_int32() * (1.0 / 4294967296.0); }
  double genrand_real3() { return (static_cast<double>(genrand_int32()) + 0.5) * (1.0 / 4294967296.0); }
  double genrand_res53();

 private:
  static constexpr std::array<uint32_t, 2> mag01 = {0x0u, MATRIX_A};
  std::array<uint32_t, N> mt{};
  int mti = N + 1;  // not seeded
};

}  // namespace PellowBase
