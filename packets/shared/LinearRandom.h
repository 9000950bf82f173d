#pragma once
#include <cstdint>

namespace PellowBase {

// The shared linear congruential generator (the C library's multiplier and
// increment, but the whole 31-bit state is returned). Known to both models as a
// type only: none of its state travels.
class LinearRandom {
 public:
  static constexpr int32_t a = 214013;
  static constexpr int32_t c = 2531011;

  // Seeds with the millisecond part of the local clock.
  LinearRandom();
  explicit LinearRandom(int32_t seed) { SetSeed(seed); }

  void SetSeed(int32_t seed) {
    mSeed = seed;
    SeedUpdateCount = 0;
  }
  int32_t GetSeed() const { return mSeed; }

  int32_t Next();
  // state mod maxValue, or the state itself for 0.
  int32_t Next(int32_t maxValue);
  // In [minValue, maxValue); minValue without a step when the range is empty.
  int32_t Next(int32_t minValue, int32_t maxValue);

  int32_t SeedUpdateCount = 0;

 private:
  int32_t mSeed = 0;
};

}  // namespace PellowBase
