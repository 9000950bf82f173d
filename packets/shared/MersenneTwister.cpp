/*
 * Generates MT19937 random numbers from a block of N state words. Seeding fills the block and
 * leaves mti at N, so the first draw regenerates all the words before one is used. Every later
 * draw tempers the word at mti and moves on, with a new regeneration after N draws. The ranged and
 * 53-bit results are built on genrand_int32, so mixing the methods on one object advances a single
 * shared sequence.
 */
#include "packets/shared/MersenneTwister.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Error.h"

namespace PellowBase {

MersenneTwister::MersenneTwister() { Initialize(); }
MersenneTwister::MersenneTwister(int32_t seed) { Initialize(seed); }
MersenneTwister::MersenneTwister(const std::vector<int32_t>& init) { Initialize(init); }

void MersenneTwister::Initialize() { init_genrand(static_cast<uint32_t>(Engine::DateTime::Now().Millisecond())); }

void MersenneTwister::Initialize(int32_t seed) { init_genrand(static_cast<uint32_t>(seed)); }

void MersenneTwister::Initialize(const std::vector<int32_t>& init) {
  std::vector<uint32_t> keys(init.size());
  std::transform(init.begin(), init.end(), keys.begin(), [](int32_t k) { return static_cast<uint32_t>(k); });
  init_by_array(keys);
}

void MersenneTwister::init_genrand(uint32_t s) {
  mt[0] = s;
  // The member mti is the loop counter on purpose: it ends at N, which marks the block as used up.
  for (mti = 1; mti < N; ++mti) {
    mt[mti] = 1812433253u * (mt[mti - 1] ^ (mt[mti - 1] >> 30)) + static_cast<uint32_t>(mti);
  }
}

void MersenneTwister::init_by_array(const std::vector<uint32_t>& init_key) {
  // The reference indexes the keys modulo their count; none would divide by zero.
  if (init_key.empty()) throw Engine::Error("MersenneTwister: init_by_array needs at least one key");
  const int key_length = static_cast<int>(init_key.size());
  init_genrand(19650218u);
  int i = 1;
  int j = 0;
  // Runs over the longer of state and key list, so every key is mixed in at least once; three keys
  // are cycled through 624 rounds.
  for (int k = std::max(N, key_length); k > 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + init_key[j] + static_cast<uint32_t>(j);
    ++i;
    ++j;
    if (i >= N) {
      // The last word is copied to slot 0 because the next round, at i = 1, reads its predecessor
      // there.
      mt[0] = mt[N - 1];
      i = 1;
    }
    if (j >= key_length) j = 0;
  }
  // Carries on from the i the first loop ended with; resetting it would change the sequence.
  for (int k = N - 1; k > 0; --k) {
    mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
    ++i;
    if (i >= N) {
      mt[0] = mt[N - 1];
      i = 1;
    }
  }
  mt[0] = 0x80000000u;  // non-zero initial array
}

uint32_t MersenneTwister::genrand_int32() {
  if (mti >= N) {
    if (mti == N + 1) init_genrand(5489u);
    int kk = 0;
    // Splitting the pass at N - M = 227 avoids a modulo: up to there kk + M stays inside the
    // array.
    for (; kk < N - M; ++kk) {
      const uint32_t y = (mt[kk] & UPPER_MASK) | (mt[kk + 1] & LOWER_MASK);
      mt[kk] = mt[kk + M] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    // M - N is negative, so this reads words already renewed in this pass: kk = 227 uses mt[0].
    for (; kk < N - 1; ++kk) {
      const uint32_t y = (mt[kk] & UPPER_MASK) | (mt[kk + 1] & LOWER_MASK);
      mt[kk] = mt[kk + (M - N)] ^ (y >> 1) ^ mag01[y & 0x1u];
    }
    // The last word pairs with mt[0], which already holds its new value.
    const uint32_t y = (mt[N - 1] & UPPER_MASK) | (mt[0] & LOWER_MASK);
    mt[N - 1] = mt[M - 1] ^ (y >> 1) ^ mag01[y & 0x1u];
    mti = 0;
  }
  uint32_t y = mt[mti++];
  y ^= (y >> 11);
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= (y >> 18);
  return y;
}

double MersenneTwister::genrand_res53() {
  // Keeps 27 bits here and 26 from the second draw; a * 2^26 + b fills 53 bits, and dividing by
  // 2^53 gives a value in [0, 1). The draws are separate statements because their order matters.
  const uint32_t a = genrand_int32() >> 5;
  const uint32_t b = genrand_int32() >> 6;
  return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int32_t MersenneTwister::Next() { return genrand_int31(); }

int32_t MersenneTwister::Next(int32_t minValue, int32_t maxValue) {
  const int32_t lo = std::min(minValue, maxValue);
  const int32_t hi = std::max(minValue, maxValue);
  // The width in 64 bits so the widest range does not wrap; the result is kept in
  // [lo, hi]: a product rounded up to hi + 1 would not convert to an int.
  const double width = static_cast<double>(static_cast<int64_t>(hi) - lo + 1);
  // For 1 to 6 the width is 6, and a draw of 2147483648 gives 0.5 * 6 + 1 = 4. One draw is
  // consumed even when both ends are equal.
  const double value = std::floor(genrand_int32() * (1.0 / 4294967296.0) * width + lo);
  return static_cast<int32_t>(std::clamp(value, static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace PellowBase
