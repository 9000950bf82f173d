/*
 * Checks the random generator, the mapping of its words to ranges, and the identifiers drawn from
 * it. Pinned sequences fix the output for a seed, while a scripted source feeds chosen words so
 * that one rejection or end point can be hit on purpose. The static Random functions share one
 * source and state, so a test calls InitState before it expects a given sequence, and the fixture
 * puts the built-in source back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Random.h"

using Engine::Guid;
using Engine::IRandomSource;
using Engine::Random;
using Engine::Xoshiro128;

namespace {

// Replays given words in a loop.
class ScriptedSource : public IRandomSource {
 public:
  explicit ScriptedSource(std::vector<uint32_t> words) : words_(std::move(words)) {}
  // The index wraps by modulo, so two words replay as first, second, first; the list must hold at
  // least one word, or the modulo divides by zero.
  uint32_t NextUInt32() override { return words_[next_++ % words_.size()]; }

 private:
  std::vector<uint32_t> words_;
  size_t next_ = 0;
};

// Leaves the engine generator on its built-in source.
class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override { Random::SetSource(nullptr); }
};

}  // namespace

// Expected values come from an independent model of xoshiro128** seeded by SplitMix64.
TEST_F(RandomTest, SameSeedGivesThePinnedSequence) {
  Xoshiro128 g(42);
  const uint32_t words[] = {0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6, 0xa66be2a9};
  for (uint32_t w : words) EXPECT_EQ(g.NextUInt32(), w);

  // A result is the word's share of 2^32 scaled to the span: 0x69e85a2a is about 0.4137 of it, so
  // the first draw is 41, and 0x0105185f, about 0.004, gives 0.
  Random::InitState(42);
  const int ranges[] = {41, 96, 0, 53, 65, 59, 68, 52, 83, 68};
  for (int r : ranges) EXPECT_EQ(Random::Range(0, 100), r);

  Random::InitState(7);
  const int signedRanges[] = {-1, -2, 1, 3, -1, -3, 2, -5, -4, -2};
  for (int r : signedRanges) EXPECT_EQ(Random::Range(-5, 5), r);

  // Reseeding rewinds to the same words, so the first float is the 0.4137 behind the 41 above.
  Random::InitState(42);
  EXPECT_EQ(Random::value(), 0.4137016832828522f);
  EXPECT_EQ(Random::value(), 0.9697872996330261f);
  EXPECT_EQ(Random::value(), 0.003983974922448397f);
}

TEST_F(RandomTest, SavedStateReplaysAndSeedsDiffer) {
  Random::InitState(1);
  auto state = Random::GetState();
  std::vector<int> first, again;
  for (int i = 0; i < 8; ++i) first.push_back(Random::Range(0, 1000));
  Random::SetState(state);
  for (int i = 0; i < 8; ++i) again.push_back(Random::Range(0, 1000));
  EXPECT_EQ(first, again);

  Random::InitState(2);
  std::vector<int> other;
  for (int i = 0; i < 8; ++i) other.push_back(Random::Range(0, 1000));
  EXPECT_NE(first, other);

  // Xoshiro cannot leave an all-zero state and would return zero forever, so SetState has to
  // replace it.
  Xoshiro128 zero;
  zero.SetState({0, 0, 0, 0});
  EXPECT_NE(zero.GetState(), (Xoshiro128::State{0, 0, 0, 0}));
}

TEST_F(RandomTest, IntRangeStaysInHalfOpenBounds) {
  // An empty or reversed range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
  Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The span is 2^32 - 1, which does not fit in int32_t, so a width computed in signed
    // arithmetic would overflow.
    int v = Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    ASSERT_LT(v, std::numeric_limits<int32_t>::max());
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, IntRangeRejectsTheBiasedZone) {
  // With span 3 the word 0 falls in the rejected zone, so the next word decides.
  ScriptedSource source({0u, 0xFFFFFFFFu});
  // 2^32 mod 3 is 1, so one word must be dropped for the rest to split evenly. 0xFFFFFFFF * 3 is
  // 0x2FFFFFFFD, whose high half is the expected 2.
  EXPECT_EQ(source.Range(0, 3), 2);
}

TEST_F(RandomTest, FloatRangeReachesBothEnds) {
  // Unlike the integer form, the float range includes its upper bound; 0x80000000 is about half of
  // the scale, so 2 + 3 * 0.5 gives 3.5.
  ScriptedSource source({0u, 0xFFFFFFFFu, 0x80000000u});
  EXPECT_EQ(source.Range(2.0f, 5.0f), 2.0f);
  EXPECT_EQ(source.Range(2.0f, 5.0f), 5.0f);
  float mid = source.Range(2.0f, 5.0f);
  EXPECT_NEAR(mid, 3.5f, 1e-6f);

  Random::SetSource(std::make_unique<ScriptedSource>(std::vector<uint32_t>{0xFFFFFFFFu, 0u}));
  EXPECT_EQ(Random::value(), 1.0f);
  EXPECT_EQ(Random::value(), 0.0f);
  Random::SetSource(nullptr);

  Random::InitState(9);
  for (int i = 0; i < 1000; ++i) {
    float v = Random::Range(-1.5f, 0.25f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 0.25f);
    // The difference of these bounds overflows a float to infinity, so a plain min + t * (max -
    // min) would fail here.
    float w = Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ASSERT_TRUE(std::isfinite(w));
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(Guid, FreshIdsAreVersionFourAndDistinct) {
  std::unordered_set<Guid> seen;
  for (int i = 0; i < 100; ++i) {
    Guid g = Guid::NewGuid();
    std::string s = g.ToString();
    ASSERT_EQ(s.size(), 36u);
    // Index 14 opens the third group and holds the version digit; index 19 opens the fourth, where
    // the variant bits 10 allow only 8, 9, a or b.
    EXPECT_EQ(s[14], '4') << s;
    EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos) << s;
    for (char c : s) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << s;
    EXPECT_TRUE(seen.insert(g).second);
  }
  Xoshiro128 seeded(123);
  EXPECT_EQ(Guid::NewGuid(seeded).ToString(), "6424b263-e006-409e-b48f-493a5170e95d");
}

TEST(Guid, ParseAcceptsTheUsualFormsAndRejectsOthers) {
  Guid g = Guid::Parse("6424b263-e006-409e-b48f-493a5170e95d");
  EXPECT_EQ(Guid::Parse(g.ToString()), g);
  EXPECT_EQ(Guid::Parse("6424B263-E006-409E-B48F-493A5170E95D"), g);
  EXPECT_EQ(Guid::Parse("{6424b263-e006-409e-b48f-493a5170e95d}"), g);
  EXPECT_EQ(Guid::Parse("6424b263e006409eb48f493a5170e95d"), g);
  EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_TRUE(Guid().IsEmpty());
  EXPECT_FALSE(g.IsEmpty());
  EXPECT_NE(g, Guid::Empty());
  // Four of these break a valid form in one place: a missing digit, a 'g', a '+' in place of a
  // hyphen, and an opening brace without its partner.
  for (const char* bad : {"", "xyz", "6424b263-e006-409e-b48f-493a5170e95", "6424b263-e006-409e-b48f-493a5170e95g",
                          "6424b263-e006-409e+b48f-493a5170e95d", "{6424b263-e006-409e-b48f-493a5170e95d"}) {
    EXPECT_FALSE(Guid::TryParse(bad).has_value()) << bad;
  }
  EXPECT_THROW(Guid::Parse("nope"), Engine::Error);
}
