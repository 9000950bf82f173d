/*
 * Checks containers that convert between a runtime form and parallel lists, and numbers that
 * restrict what is written to them. The container tests call OnBeforeSerialize and
 * OnAfterDeserialize by hand, in the place of a serializer. The number tests construct a value,
 * write to it and read back what was kept.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "framework/core/RangedValue.h"
#include "framework/core/SerializedDictionary.h"
#include "framework/core/SerializedTupleT1T2.h"

using namespace Drovane;

TEST(SerializedDictionary, LoadPairsListsIndexForIndex) {
  struct Case {
    std::vector<int> keys, values;
    std::map<int, int> loaded;
  };
  const Case cases[] = {
      {{2, 1}, {20, 10}, {{1, 10}, {2, 20}}},
      {{1, 1}, {5, 6}, {{1, 6}}},  // the last of a repeated key wins
      {{1, 2, 3}, {10, 20}, {{1, 10}, {2, 20}}},
      {{}, {1}, {}},
  };
  // Pairs are formed only up to the shorter list: 3 keys with 2 values load 2 entries, and a value
  // without a key loads none.
  for (const Case& c : cases) {
    SerializedDictionary<int, int> map;
    map[99] = 99;  // replaced by the load
    map.keyData = c.keys;
    map.valueData = c.values;
    map.OnAfterDeserialize();
    const std::map<int, int>& asMap = map;
    EXPECT_EQ(asMap, c.loaded);
    EXPECT_EQ(map.keyData, c.keys);  // the lists stay as loaded
  }
}

// Counts notifications, to show that the map passes OnBeforeSerialize on to its values.
struct Stored : ISerializationCallbackReceiver {
  int before = 0;
  void OnBeforeSerialize() override { ++before; }
  void OnAfterDeserialize() override {}
};

TEST(SerializedDictionary, StoreWritesMapOrderAndNotifiesValues) {
  SerializedDictionary<int, Stored> map;
  map[2];
  map[1];
  map.OnBeforeSerialize();
  // Inserted as 2 then 1, but written in the map's sorted key order.
  EXPECT_EQ(map.keyData, (std::vector<int>{1, 2}));
  ASSERT_EQ(map.valueData.size(), 2u);
  EXPECT_EQ(map.valueData[0].before, 1);
}

TEST(SerializedTupleT1T2, RoundTrip) {
  SerializedTupleT1T2<int, float> pairs;
  pairs.emplace_back(1, 0.5f);
  // Repeats the first element on purpose: the pair list keeps both entries, where a dictionary
  // would merge them.
  pairs.emplace_back(1, 1.5f);
  pairs.OnBeforeSerialize();
  SerializedTupleT1T2<int, float> loaded;
  loaded.t1Data = pairs.t1Data;
  loaded.t2Data = pairs.t2Data;
  loaded.t2Data.push_back(9);  // past the shorter list: ignored
  loaded.OnAfterDeserialize();
  using Pairs = std::vector<std::pair<int, float>>;
  const Pairs& a = loaded;
  const Pairs& b = pairs;
  EXPECT_EQ(a, b);
}

TEST(RangedValue, WritesAreRangedConstructionIsNot) {
  RangedInt clamp(15, 0, 9);
  EXPECT_EQ(clamp.Value(), 15);
  clamp.SetValue(15);
  EXPECT_EQ(clamp.Value(), 9);
  clamp.SetValue(-3);
  EXPECT_EQ(clamp.Value(), 0);

  RangedIntLoop loop(0, 0, 9);
  // Leaving the range jumps to the opposite end and drops the excess: 15 gives 0, and -7 gives 9.
  loop.SetValue(15);
  EXPECT_EQ(loop.Value(), 0);
  loop.SetValue(-7);
  EXPECT_EQ(loop.Value(), 9);

  RangedInt inverted(0, 9, 0);
  // A minimum above the maximum is accepted by the constructor and rejected on the first write.
  EXPECT_THROW(inverted.SetValue(1), std::invalid_argument);
  RangedFloat invertedF(0, 9, 0);
  EXPECT_THROW(invertedF.SetValue(1), std::invalid_argument);
}

TEST(RangedValue, FloatLoopWrapsByRemainder) {
  struct Case {
    float min, max, in, out;
  };
  const Case cases[] = {
      {0, 10, 12.5f, 2.5f}, {1, 10, 0.5f, 9.5f},
      {1, 10, 5, 5},        {0, 10, -2, 0},  // remainder by a minimum of 0: the minimum
      {0, 0, 3, 0},                          // remainder by a maximum of 0: the minimum
      {5, 5, 7, 7},                          // one remainder step, not a clamp: 5 + fmodf(7, 5)
      {5, 10, 19, 14},      {-4, 10, -9, 13},  // fmodf keeps the sign of -9: 10 - (-4 - (-1))
  };
  // Above the maximum the result is min + fmodf(in, max), so 19 in 5..10 gives 5 + 9 = 14. Below
  // the minimum it is max - (min - fmodf(in, min)), so 0.5 in 1..10 gives 10 - (1 - 0.5) = 9.5.
  for (const Case& c : cases) {
    RangedFloatLoop v(c.min, c.min, c.max);
    v.SetValue(c.in);
    EXPECT_FLOAT_EQ(v.Value(), c.out) << c.min << ".." << c.max << " <- " << c.in;
  }
}
