/*
 * Checks the shared helpers against literal results and, for the Mersenne Twister, also against
 * std::mt19937. Tests on the FixedClock fixture first swap the global DateTime clocks, so that
 * constructors reading the time give known results, and restore them afterwards. The generators
 * and the encryption buffers carry state from one line to the next, so the order of calls inside
 * those tests is part of what they check. Small case tables hold the boundary inputs and stream
 * the failing one into the message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <type_traits>

#include "PellowTypes.h"
#include "engine/core/Error.h"
#include "packets/shared/Encryptor.h"
#include "packets/shared/LookBuildingCategory.h"
#include "packets/shared/PlayerAssetChecker.h"
#include "packets/shared/RewardItem.h"
#include "packets/shared/Util.h"

using namespace PellowBase;
using Engine::DateTime;

namespace {

// A fixed clock for the constructors that read "now"; the system clocks come back after.
class FixedClock : public ::testing::Test {
 protected:
  // The two clocks differ in hour and in millisecond (321 against 123), so a result shows which of
  // them was read.
  const DateTime utc{2024, 5, 6, 7, 8, 9, 321, Engine::DateTimeKind::Utc};
  const DateTime local{2024, 5, 6, 16, 8, 9, 123, Engine::DateTimeKind::Local};
  void SetUp() override {
    // The lambdas capture the fixture, so TearDown has to replace them before the fixture is
    // destroyed.
    DateTime::SetClocks([this] { return utc; }, [this] { return local; });
  }
  void TearDown() override { DateTime::SetClocks({}, {}); }
};

}  // namespace

TEST(LinearRandom, StepsAndRanges) {
  // The expected draws follow x * 214013 + 2531011, kept to 31 bits. From seed 0 that gives
  // 2531011, then 505908858. The third sum is 3539360597 modulo 2^32, and dropping its top bit
  // leaves 1391876949.
  LinearRandom r(0);
  EXPECT_EQ(r.Next(), 2531011);
  EXPECT_EQ(r.Next(), 505908858);
  EXPECT_EQ(r.Next(), 1391876949);
  EXPECT_EQ(r.SeedUpdateCount, 3);

  LinearRandom same(0);
  EXPECT_EQ(same.Next(5, 5), 5);  // an empty range takes no step
  EXPECT_EQ(same.Next(9, 3), 9);
  EXPECT_EQ(same.GetSeed(), 0);
  EXPECT_EQ(same.SeedUpdateCount, 0);
  // The seed is still 0 because the empty ranges above took no step, so this is the first draw
  // again, 2531011 % 10 = 1.
  EXPECT_EQ(same.Next(10), 2531011 % 10);
  same.SetSeed(0);
  // A bound of 0 returns the raw draw instead of dividing by zero. The count of 1 below shows that
  // SetSeed also restarted SeedUpdateCount, which would otherwise be 2.
  EXPECT_EQ(same.Next(0), 2531011);
  EXPECT_EQ(same.SeedUpdateCount, 1);

  // The widest range is not empty: its width is taken in 64 bits.
  LinearRandom wide(0);
  EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), INT_MIN + 2531011);
  EXPECT_EQ(wide.SeedUpdateCount, 1);
  // Second draw of the same generator: 505908858 % 20 is 18, so the result is 8. The upper bound
  // 10 is exclusive.
  EXPECT_EQ(wide.Next(-10, 10), -10 + 505908858 % 20);
}

TEST_F(FixedClock, GeneratorsSeedFromTheLocalMillisecond) {
  // 123 is the local clock's millisecond; a seed taken from the UTC clock would be 321.
  EXPECT_EQ(LinearRandom().GetSeed(), 123);
  MersenneTwister fromClock;
  MersenneTwister seeded(123);
  EXPECT_EQ(fromClock.genrand_int32(), seeded.genrand_int32());
}

TEST(MersenneTwister, MatchesTheReferenceOutputs) {
  // 5489 is the default seed of std::mt19937, and 3499211612 is its first output.
  MersenneTwister standard(5489);
  EXPECT_EQ(standard.genrand_int32(), 3499211612u);
  // Seed -1 must act as the unsigned 4294967295, which is what the cast gives the standard engine.
  // The state holds 624 words, so 2000 draws make it regenerate several times and cover more than
  // the seeding.
  for (const int32_t seed : {0, 1, 5489, -1, 19650218}) {
    MersenneTwister mt(seed);
    std::mt19937 want(static_cast<uint32_t>(seed));
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(mt.genrand_int32(), want()) << "seed " << seed << " draw " << i;
  }
  // init_by_array has no standard counterpart: the reference program's first outputs.
  MersenneTwister keyed(std::vector<int32_t>{0x123, 0x234, 0x345, 0x456});
  EXPECT_EQ(keyed.genrand_int32(), 1067595299u);
  EXPECT_EQ(keyed.genrand_int32(), 955945823u);
  EXPECT_EQ(keyed.genrand_int32(), 477289528u);
  // Key seeding cycles through the key's words, so it needs at least one; an empty key is refused
  // by an exception.
  EXPECT_THROW(MersenneTwister(std::vector<int32_t>{}), Engine::Error);

  MersenneTwister half(5489);
  // Next() without bounds drops the lowest bit of the 32-bit output, giving 1749605806, so the
  // result fits a non-negative int32_t.
  EXPECT_EQ(half.Next(), static_cast<int32_t>(3499211612u >> 1));
  MersenneTwister reset(7);
  reset.genrand_int32();
  // One draw has already been taken from seed 7, so the reset must discard the old state and the
  // position in it to give the first output of 5489.
  reset.ResetSeed(5489);
  EXPECT_EQ(reset.genrand_int32(), 3499211612u);
}

TEST(MersenneTwister, RangesIncludeBothEndsInEitherOrder) {
  MersenneTwister mt(42);
  bool low = false;
  bool high = false;
  for (int i = 0; i < 2000; ++i) {
    // The larger bound comes first on purpose. The fixed seed makes the run repeatable, so seeing
    // both 1 and 10 does not depend on luck.
    const int32_t v = mt.Next(10, 1);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 10);
    low = low || v == 1;
    high = high || v == 10;
  }
  EXPECT_TRUE(low && high);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(mt.Next(7, 7), 7);
    const double d = mt.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    // NextDouble may return 0.0 but NextDoublePositive may not, hence GE above and GT here; both
    // stay below 1.0.
    const double p = mt.NextDoublePositive();
    ASSERT_GT(p, 0.0);
    ASSERT_LT(p, 1.0);
    // With both ends included this range has 2^32 values, one more than a uint32_t can count. Any
    // int32_t is a valid result, so there is nothing to assert.
    const int32_t wide = mt.Next(INT_MIN, INT_MAX);  // no overflow on the widest range
    (void)wide;
  }
}

TEST(SharedVector3, DistancesAndOperators) {
  // The squared length is 1 + 4 + 4 = 9. The target (1, 2, 5) used below differs only by 3 in the
  // last component, so its squared distance is 9 too.
  const SharedVector3 a(1, 2, 2);
  EXPECT_EQ(a.SqrDistance(), 9.0f);
  EXPECT_EQ(SharedVector3::SqrDistance(a), 9.0f);
  EXPECT_EQ(a.SqrDistanceFromTarget(SharedVector3(1, 2, 5)), 9.0f);
  EXPECT_TRUE(a.IsInRange(SharedVector3(1, 2, 5), 3.0f));  // the range itself is inside
  // 2.9 squared is 8.41, just under the squared distance of 9.
  EXPECT_FALSE(SharedVector3::IsInRange(a, SharedVector3(1, 2, 5), 2.9f));
  EXPECT_TRUE((a + a).IsSame(2.0f * a));
  EXPECT_TRUE((a - a).IsSame(SharedVector3()));
  EXPECT_TRUE((a * 3.0f).IsSame(SharedVector3(3, 6, 6)));
}

TEST(SharedChecks, ItemKindsRewardRangesAndBuildings) {
  EXPECT_TRUE(PlayerAssetChecker::IsPlayerAsset(ItemType::FreeDiamond));
  EXPECT_FALSE(PlayerAssetChecker::IsPlayerAsset(ItemType::Iron));
  EXPECT_TRUE(PlayerAssetChecker::IsPlayerWarehouse(ItemType::Crop));
  EXPECT_FALSE(PlayerAssetChecker::IsPlayerWarehouse(ItemType::Food));
  EXPECT_TRUE(PlayerAssetChecker::IsEquipment(ItemType::Equipment));
  EXPECT_TRUE(PlayerAssetChecker::IsMount(ItemType::Mount));
  // A baby mount is an item kind of its own and must not pass as a mount.
  EXPECT_FALSE(PlayerAssetChecker::IsMount(ItemType::MountBaby));
  EXPECT_TRUE(PlayerAssetChecker::IsCostume(ItemType::Costume));

  // One combined id and the pair it must split into: the item kind and the id inside that kind's
  // range.
  struct Case {
    int32_t id;
    ItemType type;
    int32_t rewardId;
  };
  // The ranges start at whole millions, and the start itself belongs to no kind: 2000000 gives
  // None, 2000001 gives Mount with id 1, and 1999999 is still Equipment with id 999999. From
  // 4000000 up, and below zero, the result is None with id 0.
  const Case cases[] = {
      {1000000, ItemType::None, 0},    {1000001, ItemType::Equipment, 1}, {1999999, ItemType::Equipment, 999999},
      {2000000, ItemType::None, 0},    {2000001, ItemType::Mount, 1},     {3000000, ItemType::None, 0},
      {3000005, ItemType::Costume, 5}, {4000000, ItemType::None, 0},      {-5, ItemType::None, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RewardItem::GetRewardItemId(c.id), (RewardItem::RewardItemInfo{c.type, c.rewardId})) << c.id;
  }
  EXPECT_EQ(RewardItem::GetRangeMountId(), 2000000);
  EXPECT_EQ(RewardItem::GetRangeMax(), 4000000);

  EXPECT_TRUE(LookBuildingCategory::IsProduceBuilding(BuildingType::Grassland));
  // TownHall counts as a producing building, while FireGrassland below does not, although
  // Grassland does.
  EXPECT_TRUE(LookBuildingCategory::IsProduceBuilding(BuildingType::TownHall));
  EXPECT_FALSE(LookBuildingCategory::IsProduceBuilding(BuildingType::FireGrassland));
  EXPECT_TRUE(LookBuildingCategory::IsWarehouseBuilding(BuildingType::Warehouse));
  EXPECT_FALSE(LookBuildingCategory::IsWarehouseBuilding(BuildingType::Bank));
}

TEST(Util, SearchTextIsMatchedLiterally) {
  // Characters with a meaning in regular expressions; each is searched for on its own and must
  // stand only for itself.
  const std::string meta = ".*+?^$()[]{}|\\";
  for (const char ch : meta) {
    const std::string find(1, ch);
    EXPECT_TRUE(Util::ContainsString("a" + find + "b", find, false, false)) << find;
    // Used as a raw pattern, "a." would match "ab", so this catches a missed escape.
    EXPECT_FALSE(Util::ContainsString("ab", "a" + find, false, false)) << find;
    // A one-character find is masked by two hearts, so the mask does not show its true length.
    EXPECT_EQ(Util::ReplaceAsteriskString("x" + find + "y", find, false, false), "x\u2665\u2665y") << find;
  }
  EXPECT_TRUE(Util::ContainsString("a.*b", ".*", false, false));
  EXPECT_FALSE(Util::ContainsString("axxb", "a.*b", false, false));
  EXPECT_EQ(Util::EscapeRegex("a(b)"), "a\\(b\\)");
}

TEST(Util, WordsCaseAndMasks) {
  // The flags go to both functions. contains is the expected search result, and masked the
  // expected replacement, equal to source when nothing matches.
  struct Case {
    const char* source;
    const char* find;
    bool ignoreCase;
    bool completeWord;
    bool contains;
    const char* masked;
  };
  // The mask has one heart per character, not per byte: two Hangul syllables take six UTF-8 bytes
  // and give two hearts. It stops at ten, as the twelve-letter word shows. Complete-word matching
  // rejects "badly" but accepts "bad." because punctuation ends a word.
  const Case cases[] = {
      {"a bad word", "bad", false, false, true, "a \u2665\u2665\u2665 word"},
      {"a BAD word", "bad", true, false, true, "a \u2665\u2665\u2665 word"},
      // the quick test ignores case, the pattern does not
      {"a BAD word", "bad", false, false, false, "a BAD word"},
      {"badly", "bad", false, true, false, "badly"},
      {"so bad.", "bad", false, true, true, "so \u2665\u2665\u2665."},
      {"nothing here", "bad", true, true, false, "nothing here"},
      {"abcdefghijkl", "abcdefghijkl", false, false, true,
       "\u2665\u2665\u2665\u2665\u2665\u2665\u2665\u2665\u2665\u2665"},
      {"\uBC14\uBCF4 \uC57C", "\uBC14\uBCF4", false, false, true, "\u2665\u2665 \uC57C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util::ContainsString(c.source, c.find, c.ignoreCase, c.completeWord), c.contains) << c.source;
    EXPECT_EQ(Util::ReplaceAsteriskString(c.source, c.find, c.ignoreCase, c.completeWord), c.masked) << c.source;
  }
}

TEST(Util, LogonCheckIsBelowSeventySeconds) {
  const DateTime last(2024, 1, 1, 0, 0, 0);
  // 69999 ms is the last value inside the limit; exactly 70000 ms is already outside.
  EXPECT_TRUE(Util::CheckLogonByUpdateTime(last.AddMilliseconds(69999), last));
  EXPECT_FALSE(Util::CheckLogonByUpdateTime(last.AddMilliseconds(70000), last));
  // Here the first time is 5 seconds before the second. The difference is negative, so it is below
  // the limit and passes.
  EXPECT_TRUE(Util::CheckLogonByUpdateTime(last, last.AddMilliseconds(5000)));
}

TEST(Encryptor, IsATypeOnly) {
  // Both checks run at compile time, so a change to the constructors stops the build.
  static_assert(!std::is_default_constructible_v<Encryptor>);
  static_assert(std::is_constructible_v<Encryptor, std::string>);
}

namespace {
std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }
// Writes two lower-case digits per byte, high half first, starting at index from. A start at or
// past the end gives an empty string.
std::string HexOf(const std::vector<uint8_t>& bytes, size_t from = 0) {
  std::string out;
  static const char* digits = "0123456789abcdef";
  for (size_t i = from; i < bytes.size(); ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}
}  // namespace

// The expected ciphertexts come from `openssl enc -aes-256-cbc` with the key and
// IV bytes the key text gives (a short text zero-filled).
TEST(Encryptor, EncryptsARangeInPlaceAsAes256CbcWithPkcs7) {
  struct Case {
    const char* key;
    const char* cipherHex;
  };
  for (const Case& c : {Case{"0123456789abcdef0123456789abcdef", "b7eaaa749233a39273cdc2bf8f589289"},
                        Case{"short", "67f878617a144e89a65d233fd003f915"}}) {
    SCOPED_TRACE(c.key);
    const Encryptor encryptor(c.key);
    // Three header bytes, then 12 bytes of text. Padding adds 4 bytes to fill one 16-byte block,
    // so the buffer grows from 15 to 19 bytes and the hex text has 32 digits.
    std::vector<uint8_t> buffer = BytesOf("HDRhello, ranch");
    ASSERT_TRUE(encryptor.Encrypt256(buffer, 3, buffer.size() - 3));
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 3), "HDR");
    EXPECT_EQ(HexOf(buffer, 3), c.cipherHex);
    // The length is worked out again from the grown buffer: 16 bytes now, where the encrypting
    // call took 12. Decrypting removes the padding, so the buffer shrinks back to 15 bytes.
    ASSERT_TRUE(encryptor.Decrypt256(buffer, 3, buffer.size() - 3));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "HDRhello, ranch");
  }
}

TEST(Encryptor, RefusesWhatItCannotUndoAndLeavesTheBufferAlone) {
  const Encryptor encryptor("0123456789abcdef0123456789abcdef");
  std::vector<uint8_t> sealed = BytesOf("hello, ranch");
  ASSERT_TRUE(encryptor.Encrypt256(sealed, 0, sealed.size()));
  // sealed is one 16-byte block here. The calls below must all return false and leave it equal to
  // this copy, so a failed attempt may not write partial output into the buffer.
  const std::vector<uint8_t> kept = sealed;
  // Offset 4 plus length 16 reaches 20, beyond the 16 bytes present.
  EXPECT_FALSE(encryptor.Encrypt256(sealed, 4, sealed.size()));                      // past the end
  EXPECT_FALSE(encryptor.Decrypt256(sealed, 0, sealed.size() - 1));                  // not whole blocks
  EXPECT_FALSE(Encryptor("another key").Decrypt256(sealed, 0, sealed.size()));        // padding broken
  EXPECT_EQ(sealed, kept);
  std::vector<uint8_t> empty;
  ASSERT_TRUE(encryptor.Encrypt256(empty, 0, 0));
  EXPECT_EQ(empty.size(), 16u);  // a whole block of padding
}

TEST(RecordHelpers, ClonesShareNothingWithTheirSource) {
  UserCommonData user;
  user.PcData.emplace().Name = "first";
  user.BasicInfo.emplace().SearchData.emplace_back().SearchMapId = 3;
  UserCommonData copy = user.Clone();
  // Changes the copy at two depths, a direct member and an element of a list inside another
  // member, so a clone sharing either would alter user.
  copy.PcData->Name = "second";
  copy.BasicInfo->SearchData[0].SearchMapId = 4;
  EXPECT_EQ(user.PcData->Name, "first");
  EXPECT_EQ(user.BasicInfo->SearchData[0].SearchMapId, 3);

  SearchData search;
  search.SearchMapId = 7;
  search.ClearList.emplace_back().SpotIndex = 1;
  SearchData cloned = search.Clone();
  EXPECT_EQ(cloned, search);
  SearchSpotData spot;
  spot.SpotIndex = 9;
  cloned.SetRewardList({spot, spot});
  ASSERT_EQ(search.ClearList.size(), 1u);  // the source keeps its list
  EXPECT_EQ(search.ClearList[0].SpotIndex, 1);
  ASSERT_EQ(cloned.ClearList.size(), 2u);
  // The argument is the very list being replaced. Clearing the member before copying from the
  // argument would lose both entries.
  cloned.SetRewardList(cloned.ClearList);  // its own list survives
  EXPECT_EQ(cloned.ClearList.size(), 2u);

  MountData mount;
  mount.RankType = RankType::S;
  mount.Grade = 3;
  const MountData mountCopy = mount.Clone();
  EXPECT_EQ(mountCopy.RankType, RankType::S);
  EXPECT_EQ(mountCopy.Grade, 3);
  PassEventQuestData quest;
  quest.QuestTableId = 5;
  quest.ResetType = ResetType::Week;
  EXPECT_EQ(quest.Clone(), quest);
}

TEST(RecordHelpers, SmallQueries) {
  const DateTime now(2024, 3, 4, 5, 6, 7);
  BuildingData building;
  // No fixed clock is installed in this test, so equality with now proves that the time passed in
  // is stored, not the current time.
  building.UpdateLastTime(now);
  EXPECT_EQ(building.LastUpdatedTime, now);
  BuildingMountTrainingData training;
  training.UpdateLastTime(now);
  EXPECT_EQ(training.LastUpdatedTime, now);

  struct Case {
    int64_t amount;
    int64_t max;
    int64_t empty;
  };
  // Free space is max minus amount, never below zero: 12 of 10 gives 0, not -2. In the last row
  // the true difference does not fit in 64 signed bits, so the result stops at INT64_MAX.
  const Case cases[] = {{12, 10, 0}, {10, 12, 2}, {10, 10, 0}, {INT64_MIN, INT64_MAX, INT64_MAX}};
  for (const auto& c : cases) {
    BuildingWarehouseData w;
    w.Amount = c.amount;
    w.MaxAmount = c.max;
    EXPECT_EQ(w.GetEmptyCount(), c.empty) << c.amount << " of " << c.max;
  }
}

TEST(RecordHelpers, ServerListTexts) {
  EXPECT_EQ(GroupData::GetWhiteIpList("10.0.0.1\r\n \r\n 10.0.0.2"),
            (std::vector<std::string>{"10.0.0.1", " 10.0.0.2"}));
  EXPECT_EQ(GroupData::GetWhiteIpList("10.0.0.1,,\t, 10.0.0.2\r\n10.0.0.3"),
            (std::vector<std::string>{"10.0.0.1", " 10.0.0.2", "10.0.0.3"}));
  EXPECT_EQ(GroupData::GetWhiteIpList("a\nb"), (std::vector<std::string>{"a\nb"}));  // a bare newline splits nothing
  EXPECT_TRUE(GroupData::GetWhiteIpList("").empty());

  // Unlike the address list, numbers may have spaces around them, and blank entries are skipped.
  EXPECT_EQ(GroupData::GetServiceMarketList("1,, 2 ,3"), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(GroupData::GetServiceMarketList("-4\r\n+5"), (std::vector<int32_t>{-4, 5}));
  EXPECT_TRUE(GroupData::GetServiceMarketList(std::nullopt).empty());
  EXPECT_TRUE(GroupData::GetServiceMarketList("  ").empty());
  // One bad entry refuses the whole list, even after a valid 1: a letter, a trailing letter, a
  // value above the int32_t maximum, a sign without digits, and two numbers with only a space
  // between.
  for (const char* bad : {"1,x", "1,2x", "1,3000000000", "+", "1 2"}) {
    EXPECT_THROW(GroupData::GetServiceMarketList(std::string(bad)), Engine::Error) << bad;
  }
}

TEST(RecordHelpers, BundlesRefuseToNest) {
  using namespace PellowShare::Packet::CGPacket;
  GCRequestAnsPacket bundle;
  bundle.Push(std::make_unique<GCHeartBeatAnsPacket>());
  EXPECT_EQ(bundle.ResultList.size(), 1u);
  try {
    bundle.Push(std::make_unique<GCRequestAnsPacket>());
    // Reached only when Push did not throw.
    FAIL();
  } catch (const Engine::Error& e) {
    EXPECT_STREQ(e.what(), "GCRequestAnsPacket is should not be nested.");
  }
  // The refused bundle was not added; the heartbeat is still the only entry.
  EXPECT_EQ(bundle.ResultList.size(), 1u);
}

TEST_F(FixedClock, ConstructorDefaults) {
  const MailData mail;
  // Both times come from the UTC clock; the local one would differ in hour and millisecond.
  EXPECT_EQ(mail.SendTime, utc);
  EXPECT_EQ(mail.ExpireTime, utc);
  EXPECT_EQ(mail.SendTime.Kind(), Engine::DateTimeKind::Utc);
  EXPECT_TRUE(mail.ItemList.empty());
  EXPECT_EQ(mail.MailId, 0);
  EXPECT_EQ(MailInfo().LastSendMailTime, utc);
  EXPECT_EQ(ReturnToMainPacketData().Id, 1);
  EXPECT_EQ(SendMailNotifyPacketData().Id, 4);
  EXPECT_EQ(RelayData().Id, 0);
  EXPECT_EQ(Item().Amount, 0);
  // Unlike the mail records, this one does not start at the current time but at the minimum value.
  EXPECT_EQ(BuildingData().LastUpdatedTime, DateTime::MinValue());
}
