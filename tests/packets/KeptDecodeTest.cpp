#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CGPacketSerializer.h"
#include "FixtureCodec.h"
#include "PellowRecords.h"
#include "PellowSamples.h"
#include "packets/model/Timestamp.h"

using namespace FixtureCodec;
using Packets::CodecErrorKind;

namespace {

Fixture::Left MakeLeft(int id, std::vector<int32_t> tags, int l = 0) {
  Fixture::Left left;
  left.Id = id;
  left.Tags = std::move(tags);
  left.L = l;
  return left;
}

Fixture::Lists PageOf(int count, int tagsEach) {
  Fixture::Lists l;
  for (int i = 0; i < count; ++i) {
    std::vector<int32_t> tags;
    for (int t = 0; t < tagsEach; ++t) tags.push_back(i * 10 + t);
    l.Lefts.push_back(MakeLeft(100 + i, std::move(tags), i));
  }
  return l;
}

template <class T>
void DecodeOver(T& kept, const std::string& hex) {
  const auto bytes = Bytes(hex);
  Packets::WireReader reader(bytes);
  Model().DeserializeOver(kept, reader);
}

}  // namespace

// Whatever the kept object held before, it ends up as a fresh decode of the new body.
TEST(KeptDecode, EqualsAFreshDecodeWhateverWasKept) {
  struct Case {
    const char* name;
    std::string before;
    std::string body;
  };
  Fixture::Lists full = PageOf(3, 2);
  full.Leaves.push_back(Fixture::Leaf{});
  full.Leaves.back().Value = 9;
  full.Arr = {Fixture::Leaf{}, std::nullopt};
  full.Ints = {1, 2, 3};
  full.Strings = {"a", "bb"};
  full.Set = {4, 5};
  full.Times = {Engine::DateTime(Packets::Timestamp::EpochTicks)};
  full.Roots.emplace_back(MakeLeft(7, {7}));
  Fixture::Lists leavesOnly;
  leavesOnly.Leaves.push_back(Fixture::Leaf{});
  const Case cases[] = {
      {"longer page over a shorter one", Encode(PageOf(2, 1)), Encode(PageOf(5, 3))},
      {"shorter page drops the rest", Encode(PageOf(5, 3)), Encode(PageOf(2, 1))},
      {"elements lose what the new body leaves out", Encode(PageOf(3, 4)), Encode(PageOf(3, 0))},
      {"every list emptied", Encode(full), ""},
      {"every list filled", "", Encode(full)},
      // one list's elements in two runs around another field: all of them, in order
      {"runs of one list around another field append", Encode(PageOf(4, 1)),
       Encode(PageOf(2, 1)) + " " + Encode(leavesOnly) + " " + Encode(PageOf(3, 2))},
      // base fields ahead of the subtype tag carry over into the reused element
      {"base fields before the tag", Encode(PageOf(2, 2)), "52 09 08 05 18 06 18 07 82 20 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture::Lists kept;
    DecodeOver(kept, c.before);
    ASSERT_EQ(kept, Decode<Fixture::Lists>(c.before));
    DecodeOver(kept, c.body);
    EXPECT_EQ(kept, Decode<Fixture::Lists>(c.body));
  }
}

// A reused subtype element takes its class's defaults again, not the last body's values.
TEST(KeptDecode, ReusedElementsTakeTheirDefaults) {
  Fixture::Holder before;
  Fixture::Right r;
  r.Id = 5;
  r.R = 6;
  r.Tags = {1, 2};
  before.Rights = {r, r};
  before.One = MakeLeft(3, {3});
  Fixture::Holder body;
  body.Rights.emplace_back();
  body.Rights.back().Id = 0;  // not written: a fresh Right holds 1
  body.Rights.back().R = 8;

  Fixture::Holder kept;
  DecodeOver(kept, Encode(before));
  DecodeOver(kept, Encode(body));
  const auto fresh = Decode<Fixture::Holder>(Encode(body));
  EXPECT_EQ(kept, fresh);
  ASSERT_EQ(kept.Rights.size(), 1u);
  EXPECT_EQ(kept.Rights[0].Id, 1);
  EXPECT_TRUE(kept.Rights[0].Tags.empty());
  EXPECT_FALSE(kept.One.has_value());
}

// The same page again reads into the memory the last one left: no vector moves.
TEST(KeptDecode, SamePageAgainKeepsEveryVector) {
  const auto page = Encode(PageOf(50, 2));
  Fixture::Lists kept;
  DecodeOver(kept, page);
  const auto* lefts = kept.Lefts.data();
  std::vector<const int32_t*> tags;
  for (const auto& e : kept.Lefts) tags.push_back(e.Tags.data());
  DecodeOver(kept, page);
  ASSERT_EQ(kept, Decode<Fixture::Lists>(page));
  EXPECT_EQ(kept.Lefts.data(), lefts);
  for (size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(kept.Lefts[i].Tags.data(), tags[i]) << i;
}

// A body that fails leaves nothing of itself or of the last body behind.
TEST(KeptDecode, FailureLeavesTheObjectNew) {
  struct Case {
    const char* name;
    std::string body;
    CodecErrorKind kind;
  };
  const Case cases[] = {
      {"cut inside the second element", "52 03 82 20 00 52 09 82 20 00 08 05", CodecErrorKind::Truncated},
      {"element of the sibling class", "52 02 8a 20", CodecErrorKind::InvalidCast},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture::Lists kept;
    DecodeOver(kept, Encode(PageOf(3, 2)));
    try {
      DecodeOver(kept, c.body);
      ADD_FAILURE() << "decoded";
    } catch (const Packets::CodecError& e) {
      EXPECT_EQ(e.Kind(), c.kind);
    }
    EXPECT_EQ(kept, Fixture::Lists{});
  }
  // a class tree's member is never kept: refused by its kind
  Fixture::Left tree;
  try {
    DecodeOver(tree, "");
    ADD_FAILURE() << "decoded over a tree member";
  } catch (const Packets::CodecError& e) {
    EXPECT_EQ(e.Kind(), CodecErrorKind::UnexpectedType);
  }
}

namespace {

const PellowShare::Packet::CGPacketSerializer Game;

// Sample `first` decoded over a new object, then sample `second` over it, against
// `second` decoded fresh; seed 0 stands for a default object.
template <class T>
void ExpectGameKeptEqualsFresh(int first, int second) {
  auto sample = [](int seed) {
    T v;
    if (seed != 0) PellowBase::FillSample(v, seed);
    std::vector<std::byte> bytes;
    Game.SerializeValue(bytes, v);
    return bytes;
  };
  // made once each: a default object may hold the time it was made
  const auto before = sample(first);
  const auto body = sample(second);
  T kept;
  for (const auto* bytes : {&before, &body}) {
    Packets::WireReader reader(*bytes);
    Game.DeserializeOver(kept, reader);
  }
  Packets::WireReader reader(body);
  auto fresh = Game.Deserialize(PellowShare::Packet::CGPacketSerializer::GetKeyImpl<T>(), {}, reader);
  EXPECT_EQ(kept, *static_cast<T*>(fresh.Raw()));
}

}  // namespace

// The game records whose record lists a kept decode reads over in place.
TEST(KeptDecode, GameRecordsEqualAFreshDecode) {
  const std::pair<int, int> seeds[] = {{1, 2}, {2, 1}, {3, 0}, {0, 3}};
  for (const auto& [first, second] : seeds) {
    SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
    ExpectGameKeptEqualsFresh<PellowBase::UserCommonData>(first, second);
    ExpectGameKeptEqualsFresh<PellowBase::BasicInfo>(first, second);
    ExpectGameKeptEqualsFresh<PellowBase::SearchData>(first, second);
    ExpectGameKeptEqualsFresh<PellowBase::MailData>(first, second);
    ExpectGameKeptEqualsFresh<PellowBase::CharacterDeckData>(first, second);
    ExpectGameKeptEqualsFresh<PellowBase::RankingDetailInfoData>(first, second);
  }
}
