// Weighted choice over a list and over a sequence, with the draw chosen.
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "puzzle/RandomRatio.h"

using VantrelPuzzle::Puzzle::IPuzzleRandom;
using VantrelPuzzle::Puzzle::RandomRatio;

namespace {

// The least an item needs to be weighed here: a Ratio() to read.
struct Weighted {
  float weight;
  float Ratio() const { return weight; }
};

// Gives the draw asked for, as a fraction of the range; records the range.
class FixedRandom : public IPuzzleRandom {
 public:
  float fraction = 0.0f;
  // Starts at -1, which no sum of these weights can give, so a selection that never drew would be
  // noticed.
  float lastHigh = -1.0f;
  int Int(int a, int) override { return a; }
  float Float(float a, float b) override {
    lastHigh = b;
    // A fraction above 1 overshoots on purpose: 1.5 over a range of 0 to 3 gives 4.5, a draw past
    // every weight.
    return a + (b - a) * fraction;
  }
};

TEST(RandomRatio, TheDrawWalksDownTheWeightsSkippingWeightlessItems) {
  struct Case {
    const char* name;
    std::vector<float> weights;
    float fraction;
    int expected;  // index; -1 for none (sequence only)
    int expectedSequence;
  };
  // The weights 1, 0 and 3 add up to 4. A fraction of 0.25 draws 1.0, which still belongs to the
  // first item, while 0.26 draws 1.04 and passes on to index 2.
  const Case cases[] = {
      {"a draw of 0 picks the first", {1, 0, 3}, 0.0f, 0, 0},
      {"a draw of exactly 1 still picks the first", {1, 0, 3}, 0.25f, 0, 0},
      {"just past 1 skips the weightless middle", {1, 0, 3}, 0.26f, 2, 2},
      {"the top end picks the last", {1, 0, 3}, 1.0f, 2, 2},
      {"all weigh 0: the first", {0, 0, 0}, 0.5f, 0, 0},
      {"past the end by rounding: list gives the last, sequence the last weighted", {1, 2, 0}, 1.5f, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Weighted> items;
    for (float w : c.weights) items.push_back({w});
    FixedRandom random;
    random.fraction = c.fraction;
    // Select returns a reference into the vector, so the distance from its start is the index.
    EXPECT_EQ(&RandomRatio::Select(items, random) - items.data(), c.expected);
    // The draw must run up to the sum of the weights. This is checked before the sequence
    // selection draws again and overwrites lastHigh.
    EXPECT_FLOAT_EQ(random.lastHigh, [&] {
      float t = 0;
      for (float w : c.weights) t += w;
      return t;
    }());
    std::list<Weighted> sequence(items.begin(), items.end());
    Weighted* picked = RandomRatio::EnumerableSelect(sequence, random);
    int index = -1;
    int i = 0;
    // List nodes have no pointer arithmetic, so the index is found by comparing addresses. It
    // stays -1 when nothing was picked.
    for (auto& item : sequence) {
      if (&item == picked) index = i;
      ++i;
    }
    EXPECT_EQ(index, c.expectedSequence);
  }
}

TEST(RandomRatio, ASequenceWithNothingWeighedAndNoPickGivesNone) {
  // A draw above the total happens only through rounding; force it.
  class Above : public IPuzzleRandom {
   public:
    int Int(int a, int) override { return a; }
    float Float(float, float b) override { return b + 1.0f; }
  } random;
  // The total is 0 and the draw is 1, so no item is reached and none has weight to fall back on.
  std::vector<Weighted> items{{0}, {0}};
  EXPECT_EQ(RandomRatio::EnumerableSelect(items, random), nullptr);
  std::vector<Weighted> empty;
  EXPECT_EQ(RandomRatio::EnumerableSelect(empty, random), nullptr);
  // With no items the sequence form returns null, whereas the list form throws, as it has no
  // element to refer to.
  EXPECT_THROW(RandomRatio::Select(empty, random), std::out_of_range);
}

}  // namespace
