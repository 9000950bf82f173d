/*
 * Serves random numbers to the whole engine from one shared generator and makes identifiers from a
 * separate one. The static Random calls lock a single mutex, pick the custom source if one is set,
 * else the built-in, and let it map its raw words to a range. Seeding and saved state concern the
 * built-in generator alone. Guid draws on its own generator and also converts to and from text.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

#include "engine/core/Error.h"

namespace Engine {

namespace {

// Advances x in place, so successive calls on the same variable yield successive words.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}


uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The mutex guards both generators; call Current() with it held. The built-in one keeps its state
// while a custom source is in use and resumes there afterwards.
struct EngineRandom {
  std::mutex mutex;
  Xoshiro128 builtIn{ClockSeed()};
  std::unique_ptr<IRandomSource> custom;
  IRandomSource& Current() { return custom ? *custom : builtIn; }
};

// Built on the first call, so static initialisers in other files can draw numbers too.
EngineRandom& Shared() {
  static EngineRandom r;
  return r;
}

}  // namespace

float IRandomSource::Value() {
  // 24 bits are what a float holds exactly; the largest, 16777215, divides to exactly 1.
  uint32_t n = NextUInt32() >> 8;
  // Exact operands and one correctly rounded division: the same float everywhere.
  return static_cast<float>(n) / 16777215.0f;
}

// Also takes a > b: Range(5, 2) at t = 0.5 gives 3.5. The ends return unchanged, and double keeps
// b - a from overflowing for huge floats.
float IRandomSource::Range(float a, float b) {
  float t = Value();
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  double r = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t);
  float f = static_cast<float>(r);
  float lo = std::fmin(a, b), hi = std::fmax(a, b);
  // Rounding back to float must not leave the interval.
  if (f < lo) return lo;
  if (f > hi) return hi;
  return f;
}

void Xoshiro128::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t w0 = SplitMix64(x);
  uint64_t w1 = SplitMix64(x);
  state_ = {static_cast<uint32_t>(w0), static_cast<uint32_t>(w0 >> 32), static_cast<uint32_t>(w1),
            static_cast<uint32_t>(w1 >> 32)};
  // From all zeros the generator would output only zeros.
  if (state_ == State{}) state_[0] = 1;
}

void Xoshiro128::SetState(const State& state) {
  if (state == State{}) {
    Seed(0);
    return;
  }
  state_ = state;
}

int32_t Random::Range(int32_t a, int32_t b) {
  auto& r = Shared();
  // Held for the whole draw, since one result may consume several words.
  std::lock_guard lock(r.mutex);
  return r.Current().Range(a, b);
}

float Random::Range(float a, float b) {
  auto& r = Shared();
  std::lock_guard lock(r.mutex);
  return r.Current().Range(a, b);
}

float Random::value() {
  auto& r = Shared();
  std::lock_guard lock(r.mutex);
  return r.Current().Value();
}

void Random::InitState(int32_t seed) {
  auto& r = Shared();
  std::lock_guard lock(r.mutex);
  // The cast through uint32_t avoids sign extension: -1 seeds with 4294967295. A custom source is
  // unaffected.
  r.builtIn.Seed(static_cast<uint32_t>(seed));
}

Xoshiro128::State Random::GetState() {
  auto& r = Shared();
  std::lock_guard lock(r.mutex);
  return r.builtIn.GetState();
}

void Random::SetState(const Xoshiro128::State& state) {
  auto& r = Shared();
  std::lock_guard lock(r.mutex);
  r.builtIn.SetState(state);
}

// Draws made through the reference advance the same generator as Range and value, and so change
// their later results.
IRandomSource& Random::Source() {
  auto& r = Shared();
  std::lock_guard lock(r.mutex);
  return r.Current();
}

void Random::SetSource(std::unique_ptr<IRandomSource> source) {
  auto& r = Shared();
  std::lock_guard lock(r.mutex);
  // Takes ownership and destroys the previous custom source, ending references to it.
  r.custom = std::move(source);
}

// --- Guid ---------------------------------------------------------------------

Guid Guid::NewGuid(IRandomSource& source) {
  Bytes b{};
  // Four little-endian words, written out (GCC 12 misreads the nested loop's bounds at -O3).
  for (size_t word = 0; word < 4; ++word) {
    const uint32_t w = source.NextUInt32();
    const size_t i = word * 4;
    b[i] = static_cast<uint8_t>(w);
    b[i + 1] = static_cast<uint8_t>(w >> 8);
    b[i + 2] = static_cast<uint8_t>(w >> 16);
    b[i + 3] = static_cast<uint8_t>(w >> 24);
  }
  // Fixes the high four bits, as the next line does the top two: 0xAB becomes 0x4B here, 0xFF
  // becomes 0xBF there. 122 random bits remain.
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(b);
}

Guid Guid::NewGuid() {
  static std::mutex mutex;
  static Xoshiro128 source = [] {
    std::random_device device;
    // The clocks still vary the seed where random_device is deterministic, which the standard
    // permits.
    uint64_t seed = (uint64_t{device()} << 32) ^ device() ^ ClockSeed();
    return Xoshiro128(seed);
  }();
  std::lock_guard lock(mutex);
  return NewGuid(source);
}

std::string Guid::ToString() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  s.reserve(36);
  for (size_t i = 0; i < 16; ++i) {
    // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += kHex[bytes_[i] >> 4];
    s += kHex[bytes_[i] & 0x0F];
  }
  return s;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // 36 characters plus two brackets; 32 bare digits in brackets are rejected.
  if (text.size() == 38 &&
      ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
    text = text.substr(1, 36);
  }
  bool hyphenated = text.size() == 36;
  // These two lengths keep every text[pos + 1] below in bounds: 32 digits, plus 4 hyphens if
  // hyphenated.
  if (!hyphenated && text.size() != 32) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Bytes b{};
  size_t pos = 0;
  for (size_t i = 0; i < 16; ++i) {
    if (hyphenated && (i == 4 || i == 6 || i == 8 || i == 10)) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    int hi = nibble(text[pos]);
    int lo = nibble(text[pos + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    b[i] = static_cast<uint8_t>(hi << 4 | lo);
    pos += 2;
  }
  return Guid(b);
}

Guid Guid::Parse(std::string_view text) {
  auto g = TryParse(text);
  if (!g) throw Error("Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
  return *g;
}

}  // namespace Engine

// Reads just the bytes that equality compares, so equal ids hash alike.
size_t std::hash<Engine::Guid>::operator()(const Engine::Guid& g) const noexcept {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : g.GetBytes()) h = (h ^ b) * 1099511628211ull;
  return static_cast<size_t>(h);
}
