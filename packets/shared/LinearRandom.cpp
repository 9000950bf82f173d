#include "packets/shared/LinearRandom.h"

#include "engine/core/DateTime.h"

namespace PellowBase {

LinearRandom::LinearRandom() { SetSeed(Engine::DateTime::Now().Millisecond()); }

int32_t LinearRandom::Next() {
  // Unsigned arithmetic wraps where the signed original relies on wrap-around.
  const uint32_t next = static_cast<uint32_t>(mSeed) * static_cast<uint32_t>(a) + static_cast<uint32_t>(c);
  mSeed = static_cast<int32_t>(next & 0x7FFFFFFFu);
  ++SeedUpdateCount;
  return mSeed;
}

int32_t LinearRandom::Next(int32_t maxValue) {
  const int32_t state = Next();
  return maxValue == 0 ? state : state % maxValue;
}

int32_t LinearRandom::Next(int32_t minValue, int32_t maxValue) {
  // The width in 64 bits: a 32-bit difference overflows for ranges wider than
  // the int range and would hand back minValue for them.
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  if (range < 1) return minValue;
  const int64_t state = Next();
  return static_cast<int32_t>(minValue + state % range);
}

}  // namespace PellowBase
