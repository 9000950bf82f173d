#pragma once
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A source of uniform 32-bit words. The mappings to ranges live here, not in
// the sources, so every source maps the same way on every platform (the
// standard library's distributions differ between implementations).
class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  virtual uint32_t NextUInt32() = 0;

  // Uniform in [a, b); a when b <= a. Unbiased.
  int32_t Range(int32_t a, int32_t b);
  // Uniform in [a, b], both ends reachable.
  float Range(float a, float b);
  // Uniform in [0, 1], both ends reachable (24-bit steps).
  float Value();
};

// xoshiro128** (Blackman and Vigna), seeded through SplitMix64.
class Xoshiro128 final : public IRandomSource {
 public:
  using State = std::array<uint32_t, 4>;

  explicit Xoshiro128(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt32() override;

  const State& GetState() const { return state_; }
  // An all-zero state would stay zero forever; it is replaced by the state of seed 0.
  void SetState(const State& state);

 private:
  State state_{};
};

inline uint32_t Xoshiro128::NextUInt32() {
  uint32_t result = std::rotl(state_[1] * 5u, 7) * 9;
  uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = std::rotl(state_[3], 11);
  return result;
}

// Inline so that a caller holding a concrete (final) source draws without
// a virtual call; the battle's critical roll is on the hit path.
inline int32_t IRandomSource::Range(int32_t a, int32_t b) {
  if (b <= a) return a;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Lemire's multiply-and-reject: unbiased with one multiply in the common case.
  uint64_t m = uint64_t{NextUInt32()} * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = uint64_t{NextUInt32()} * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

// The engine's generator (main thread), seeded from the clock at first use;
// tests and replays seed it with InitState or restore a saved state.
class Random {
 public:
  static int32_t Range(int32_t a, int32_t b);
  static float Range(float a, float b);
  static float value();
  static void InitState(int32_t seed);

  static Xoshiro128::State GetState();
  static void SetState(const Xoshiro128::State& state);

  // The generator behind the facade (valid until the next SetSource); a null
  // source restores the built-in one.
  static IRandomSource& Source();
  static void SetSource(std::unique_ptr<IRandomSource> source);
};

// A 128-bit identifier in RFC 4122 byte order. Fresh ids are version 4 and come
// from an entropy-seeded source of their own, so seeding the engine generator
// for a replay never repeats ids across devices.
class Guid {
 public:
  using Bytes = std::array<uint8_t, 16>;

  constexpr Guid() = default;
  constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

  static Guid NewGuid();
  static Guid NewGuid(IRandomSource& source);
  static constexpr Guid Empty() { return Guid(); }

  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
  std::string ToString() const;
  // Accepts the hyphenated form, optionally in braces or parentheses, and the
  // 32-digit form; hex digits in either case.
  static std::optional<Guid> TryParse(std::string_view text);
  // Throws Engine::Error on a malformed text.
  static Guid Parse(std::string_view text);

  const Bytes& GetBytes() const { return bytes_; }
  bool IsEmpty() const { return *this == Guid(); }

  constexpr auto operator<=>(const Guid&) const = default;

 private:
  Bytes bytes_{};
};

}  // namespace Engine

template <>
struct std::hash<Engine::Guid> {
  size_t operator()(const Engine::Guid& g) const noexcept;
};
