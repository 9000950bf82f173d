// Own messages of the direct packets and of the session, stage, total-war,
// building, character and costume requests and answers, as the game model writes
// and reads them inside their envelopes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CGPacketSerializer.h"
#include "Hex.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "packets/wire/CodecError.h"

using namespace PellowShare::Packet::CGPacket;
using namespace PellowBase;
using Packets::CodecError;
using Packets::CodecErrorKind;
using PellowShare::CheckTarget;

namespace {

// One const model serves the whole file, so the order of the tests doesn't matter.
const PellowShare::Packet::CGPacketSerializer Game;

// The enum type has to be named at the call, as it can't be deduced from the number. Numbers
// without an enumerator are accepted too.
template <class E>
E En(int32_t v) {
  return static_cast<E>(v);
}

// A packet built once for a table row.
template <class P>
std::shared_ptr<const PacketBase> With(std::function<void(P&)> set = {}) {
  // Shared ownership lets the rows be copied out of the braced lists that fill the tables, which a
  // unique_ptr would prevent. Without a setter the std::function is empty and the packet stays as
  // its constructor left it.
  auto p = std::make_shared<P>();
  if (set) set(*p);
  return p;
}

// Where a packet's own message sits in a body: a direct class under its tag, an
// answer or request one level deeper (its ErrorCode or FootPrint, zero here, after it).
struct Envelope {
  uint64_t root = 0;  // root field number
  uint64_t tag = 0;   // the class's tag (0 for a direct packet: root is the tag)
  // A copy and not a view, because the buffer it is cut from ends with EnvelopeOf.
  std::vector<std::byte> own;
};

// Collects seven bits per byte, lowest group first, until a byte without the high bit: d1 01 gives
// 81 + 128 = 209. `at` ends up behind the last byte read. If the input ends first, the test is
// marked as failed and the bits so far are returned.
uint64_t ReadVarint(std::span<const std::byte> in, size_t& at) {
  uint64_t v = 0;
  for (int shift = 0; at < in.size(); shift += 7) {
    const auto b = static_cast<uint8_t>(in[at++]);
    v |= uint64_t{b & 0x7fu} << shift;
    if (!(b & 0x80)) return v;
  }
  ADD_FAILURE() << "truncated varint";
  return v;
}

// The loop runs at least once, so 0 is written as a single 00 byte. 300 leaves as ac (44 with the
// continuation bit) and 02.
void WriteVarint(std::vector<std::byte>& out, uint64_t v) {
  do {
    const auto b = static_cast<uint8_t>(v & 0x7f);
    v >>= 7;
    out.push_back(static_cast<std::byte>(v ? b | 0x80 : b));
  } while (v);
}

// Reads one length-delimited field; `at` moves past it.
std::span<const std::byte> Field(std::span<const std::byte> in, size_t& at, uint64_t& number) {
  // The low three bits of the key are the wire type and the rest is the field number: c2 28 is
  // 5186, so field 648 with type 2.
  const uint64_t key = ReadVarint(in, at);
  EXPECT_EQ(key & 7, 2u);
  number = key >> 3;
  const size_t len = ReadVarint(in, at);
  // This is a view into `in`, so it is valid only as long as the caller's buffer.
  const auto f = in.subspan(at, len);
  at += len;
  return f;
}

// Expects the body to be a single root field. Under 523 or 524 the class message is the first
// field one level down, and what follows it there belongs to the base and is dropped. With any
// other root number the field's content is already the class message, and `tag` stays 0.
Envelope Unwrap(std::span<const std::byte> body) {
  Envelope e;
  size_t at = 0;
  auto level = Field(body, at, e.root);
  EXPECT_EQ(at, body.size());
  if (e.root == 523 || e.root == 524) {
    // Offsets start again because `level` is a span of its own.
    at = 0;
    auto own = Field(level, at, e.tag);
    e.own.assign(own.begin(), own.end());
  } else {
    e.own.assign(level.begin(), level.end());
  }
  return e;
}

// The reverse of Unwrap with a new own message put in. The inner field is built first because the
// outer length has to count its key and length bytes: for root 523, tag 652 and own bytes 08 05,
// the inner part is e2 28 02 08 05, and da 20 05 goes in front of it.
std::vector<std::byte> Wrap(const Envelope& e, const std::vector<std::byte>& own) {
  auto nest = [](uint64_t number, const std::vector<std::byte>& content) {
    std::vector<std::byte> out;
    // The shift binds tighter than the or, so this is (number << 3) | 2, with 2 for a
    // length-delimited field.
    WriteVarint(out, number << 3 | 2);
    WriteVarint(out, content.size());
    out.insert(out.end(), content.begin(), content.end());
    return out;
  };
  return e.tag ? nest(e.root, nest(e.tag, own)) : nest(e.root, own);
}

std::string Body(const PacketBase& p) {
  std::vector<std::byte> buffer;
  Game.Serialize(buffer, p);
  return Hex(buffer);
}

// Finds the root and tag by encoding a sample packet and taking it apart. The tests on own
// messages therefore need no tag numbers, but they don't check the tags either; the whole-body
// test does that.
Envelope EnvelopeOf(const PacketBase& p) {
  std::vector<std::byte> buffer;
  Game.Serialize(buffer, p);
  return Unwrap(buffer);
}

std::string Own(const PacketBase& p) { return Hex(EnvelopeOf(p).own); }

// Reads an own message of the class of `like` (whose base fields are zero).
std::unique_ptr<PacketBase> ReadOwn(const PacketBase& like, const std::string& ownHex) {
  // Only the tags of `like` are reused. Base fields aren't put back, so an ErrorCode or FootPrint
  // set on `like` would be missing from the packet read.
  return Game.Deserialize(Wrap(EnvelopeOf(like), Bytes(ownHex)));
}

// If the message decodes after all, the test is marked as failed and the returned Malformed is
// just a filler.
CodecErrorKind ReadOwnError(const PacketBase& like, const std::string& ownHex) {
  try {
    ReadOwn(like, ownHex);
  } catch (const CodecError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "decoded " << ownHex;
  return CodecErrorKind::Malformed;
}

// Reads an own message of class P and hands back the concrete packet.
template <class P>
std::unique_ptr<P> ReadAs(const std::string& ownHex) {
  // A default P supplies the envelope in which the own bytes are placed.
  auto p = ReadOwn(P(), ownHex);
  // The class is compared before the static_cast below, which checks nothing itself. A mismatch
  // throws, and the packet is freed by its unique_ptr.
  if (p->ModelTypeId() != P().ModelTypeId()) throw CodecError(CodecErrorKind::InvalidCast, "another class");
  return std::unique_ptr<P>(static_cast<P*>(p.release()));
}

// The packet has two roles: it is the expected value, and its envelope is the one in which the
// inputs are read.
struct Vector {
  const char* name;
  std::shared_ptr<const PacketBase> packet;
  const char* own;                // what the writer emits
  std::vector<const char*> also;  // other inputs that read as the same packet
};

void CheckVectors(const std::vector<Vector>& vectors) {
  for (const auto& v : vectors) {
    SCOPED_TRACE(v.name);
    // Converting the expected text to bytes and back makes its spelling irrelevant, so only the
    // bytes count.
    EXPECT_EQ(Own(*v.packet), Hex(Bytes(v.own)));
    // What the writer emits is also the first input for the reader; the alternative spellings come
    // after it.
    std::vector<const char*> inputs{v.own};
    inputs.insert(inputs.end(), v.also.begin(), v.also.end());
    for (const char* in : inputs) {
      SCOPED_TRACE(in);
      const auto back = ReadOwn(*v.packet, in);
      // Being fatal, this check ends CheckVectors, and the vectors after it aren't tried.
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->ModelTypeId(), v.packet->ModelTypeId());
      EXPECT_EQ(back->PacketId, v.packet->PacketId);
      EXPECT_EQ(*back, *v.packet) << ToString(*back) << "\n  is not\n" << ToString(*v.packet);
      // Writing the packet again must give the normal form even when the input had another field
      // order, packed lists or unknown fields.
      EXPECT_EQ(Own(*back), Hex(Bytes(v.own)));
    }
  }
}

// `like` only selects the class whose envelope surrounds the broken bytes; its own content isn't
// used.
struct Failure {
  const char* name;
  std::shared_ptr<const PacketBase> like;
  const char* own;
  CodecErrorKind kind;
};

void CheckFailures(const std::vector<Failure>& failures) {
  for (const auto& f : failures) {
    EXPECT_EQ(ReadOwnError(*f.like, f.own), f.kind) << f.name;
  }
}

}  // namespace

TEST(GamePacketsA, WholeBodiesCarryTheClassTags) {
  CGLoginReqPacket login;  // as the client builds it: fields 1, 3, 5 and 8
  // Fields that keep their defaults are left out of the bytes, so the skipped numbers between
  // these four don't appear.
  login.DevelopmentVersion = 209;
  login.Key = "k";
  login.LoginPlatformType = LoginPlatformType::Guest;
  login.Uuid = "u";
  // Tag 648 holds 11 bytes: 08 d1 01 is version 209, 1a 01 6b is "k", 28 01 is the platform and 42
  // 01 75 is "u". With its key and length that makes the 14 (0e) of the request field.
  EXPECT_EQ(Body(login), "e2 20 0e c2 28 0b 08 d1 01 1a 01 6b 28 01 42 01 75");

  GCLatencyAnsPacket latency;
  latency.Success = true;
  latency.TargetServer = En<CheckTarget>(2);  // CHAT
  // There is no 523 or 524 around it: e2 29 is field 668 at the root.
  EXPECT_EQ(Body(latency), "e2 29 04 08 01 10 02");

  // Its own ErrorCode is field 1 of a direct packet, not the answer base's.
  GCUpdateDeckAnsPacket deck;
  deck.ErrorCode = En<ContentsErrorCode>(5);
  // The code 5 sits inside root field 736, whereas an answer's ErrorCode would follow the class
  // tag inside 523.
  EXPECT_EQ(Body(deck), "82 2e 02 08 05");

  for (const char* hex :
       {"e2 20 0e c2 28 0b 08 d1 01 1a 01 6b 28 01 42 01 75", "e2 29 04 08 01 10 02", "82 2e 02 08 05"}) {
    const auto bytes = Bytes(hex);
    // Reading and writing again must reproduce the bytes, which covers both the envelope and the
    // own message.
    EXPECT_EQ(Body(*Game.Deserialize(bytes)), hex);
  }
}

TEST(GamePacketsA, ConstructorsSetTheClassId) {
  const CGLoginReqPacket login;
  EXPECT_EQ(login.PacketId, 2306);
  EXPECT_EQ(login.FootPrint, 0);
  EXPECT_EQ(GCLoginAnsPacket().PacketId, 2313);
  EXPECT_EQ(CGBuildingUnAssignReqPacket().PacketId, 527);
  EXPECT_EQ(GCBuildingUnAssignAnsPacket().PacketId, 628);  // answer ids are not always request + 1
  EXPECT_EQ(CGReconnectPacket().PacketId, 2308);
  EXPECT_EQ(GCBuildingEffectValueListAnsPacket().PacketId, 5028);
  EXPECT_EQ(GCUpdateDeckAnsPacket().PacketId, 3085);
}

TEST(GamePacketsA, DirectPackets) {
  // Absent and empty differ on the wire: a null Command writes nothing, an empty one writes 0a 00.
  // A plain scalar of 0 is left out, but both fields of a map entry are written even when zero, so
  // effect 3 with value 0 is 08 03 10 00. An unset time isn't left out either; it is written as 08
  // 01 10 0f.
  CheckVectors({
      {"null Command", With<CGAdminCommandNoTraceableReqPacket>(), "", {}},
      {"empty Command", With<CGAdminCommandNoTraceableReqPacket>([](auto& p) { p.Command = ""; }), "0a 00", {}},
      {"print message",
       With<GCPrintMessageNotifyPacket>([](auto& p) {
         // The writer goes by field number; the reader takes the fields in either order.
         p.Message = "m";
         p.Title = "t";
       }),
       "0a 01 6d 12 01 74",
       {"12 01 74 0a 01 6d"}},
      {"Reason 0", With<GCReturnToMainPacket>(), "", {}},
      {"Reason 1", With<GCReturnToMainPacket>([](auto& p) { p.Reason = En<ReturnToMainReason>(1); }), "08 01", {}},
      {"unset server time", With<GCUpdateServerTimeAnsPacket>(), "0a 04 08 01 10 0f", {}},
      {"mail ids",
       With<GCDeleteMailNotifyPacket>([](auto& p) {
         // The writer repeats the key for each element. The reader also accepts one packed run, 0a
         // 02 05 07, and a mix of both forms.
         p.MailIdList = {5, 7};
       }),
       "08 05 08 07",
       {"0a 02 05 07", "08 05 0a 01 07"}},
      {"unset pub reward time", With<GCBuildingPubTrickeryNextRewardTimeNotifyPacket>(), "0a 04 08 01 10 0f", {}},
      {"empty building list", With<GCBuildingDataNotifyPacket>(), "", {}},
      {"effect 3 to 150",
       With<GCBuildingEffectValueListAnsPacket>(
           [](auto& p) { p.BuildingEffectTypeValueMap[En<BuildingEffectType>(3)] = 150; }),
       "0a 05 08 03 10 96 01",
       {"0a 05 10 96 01 08 03"}},
      {"effect value 0 writes both entry fields",
       With<GCBuildingEffectValueListAnsPacket>(
           [](auto& p) { p.BuildingEffectTypeValueMap[En<BuildingEffectType>(3)] = 0; }),
       "0a 04 08 03 10 00",
       {"0a 02 08 03"}},
      {"missions as constructed: only the reset time", With<GCMissionDataAnsPacket>(), "1a 04 08 01 10 0f", {}},
      {"hero exp 300", With<GCUpdateHeroExpNotifyPacket>([](auto& p) { p.HeroExp = 300; }), "08 ac 02", {}},
      {"deleted item",
       With<GCDeleteItemNotifyPacket>([](auto& p) {
         // The other inputs put unknown fields of each remaining shape around the known ones:
         // varint, length-delimited, fixed 64-bit, fixed 32-bit and a group. The group contains 08
         // 01, which must be skipped with it and not taken for ItemId. The table id 1000001 is c1
         // 84 3d, that is 65 + 4 * 128 + 61 * 16384.
         p.ItemId = 7;
         p.ItemTableId = 1000001;
       }),
       "08 07 10 c1 84 3d",
       {"18 05 08 07 22 01 00 10 c1 84 3d", "08 07 29 00 00 00 00 00 00 00 00 10 c1 84 3d 35 00 00 00 00",
        "1b 08 01 1c 08 07 10 c1 84 3d"}},
      {"deleted item without table id", With<GCDeleteItemNotifyPacket>([](auto& p) { p.ItemId = 7; }), "08 07", {}},
      {"asset id 0 amount 0",
       With<GCSendPlayerAssetPacket>([](auto& p) { p.PlayerAssetMap[0] = 0; }),
       "0a 04 08 00 10 00",
       {"0a 00"}},
      {"empty asset notify", With<GCPlayerAssetNotifyPacket>(), "", {}},
      {"isNew is field 2",
       With<GCPlayerAssetNotifyPacket>([](auto& p) {
         // An entry without any set field still writes 0a 00, since otherwise the length of the
         // list would be lost.
         p.List.emplace_back();
         p.isNew = true;
       }),
       "0a 00 10 01",
       {}},
      {"slot with a null value writes its key",
       With<GCSendEquipmentSlotDataNotifyPacket>(
           [](auto& p) { p.EquimentSlotDataMap[En<EquipmentSlotType>(1)] = std::nullopt; }),
       "0a 02 08 01",
       {}},
      {"mount ids and mounts interleaved",
       With<GCCharacterNotifyPacket>([](auto& p) {
         // The 82 20 00 inside the entry is the empty sub-type field 512, which marks it as a
         // mount. Elements of the two lists may alternate on input; each list keeps its own order.
         p.DeleteMountIds = {1, 2};
         p.UpdateMountDatas.emplace_back();
       }),
       "08 01 08 02 12 03 82 20 00",
       {"08 01 12 03 82 20 00 08 02", "0a 02 01 02 12 03 82 20 00"}},
      {"costume ids packed",
       With<GCSendCostumeDataNotifyPacket>([](auto& p) {
         // A 0 inside a list is written, unlike a scalar field that is 0, because leaving it out
         // would shift the elements.
         p.CostumeDataList = {0, 300};
       }),
       "08 00 08 ac 02",
       {"0a 03 00 ac 02"}},
      {"ticket maps: every field 1 entry before field 2",
       With<GCUpdateTicketPacket>([](auto& p) {
         // The setter fills field 1 first, but the bytes are also expected in this order when the
         // input has field 2 ahead of it. The ticket tuple writes its count of 0 as 10 00 after
         // the unset time.
         p.UpdateNonRechargeTicketMap[En<NonRechargeTicketType>(1)] = 3;
         p.UpdateTicketMap[En<TicketType>(2)] = Packets::TimeCount{Engine::DateTime(), 0};
       }),
       "0a 04 08 01 10 03 12 0c 08 02 12 08 0a 04 08 01 10 0f 10 00",
       {"12 0c 08 02 12 08 0a 04 08 01 10 0f 10 00 0a 04 08 01 10 03"}},
      {"null ticket tuple writes its key",
       With<GCUpdateTicketPacket>([](auto& p) { p.UpdateTicketMap[En<TicketType>(2)] = std::nullopt; }),
       "12 02 08 02",
       {}},
      {"my rank, no data, None", With<GCMyRankAnsPacket>(), "", {}},
      {"my rank, no data, TotalWar",
       With<GCMyRankAnsPacket>([](auto& p) { p.Type = En<RankingType>(1); }),
       "10 01",
       {}},
      {"my rank with data, None",
       With<GCMyRankAnsPacket>([](auto& p) { p.MyRankingData.emplace().Rank = 4; }),
       "0a 02 10 04",
       {}},
      {"capture mission, no level-up", With<GCUpdateCaptureMissionNotiPacket>(), "", {}},
      {"stage area rewards",
       With<GCSendStageAreaRewardNotifyPacket>([](auto& p) {
         p.StageAreaRewardList = {1, 2};
       }),
       "08 01 08 02",
       {"0a 02 01 02"}},
      {"a repeatable quest",
       With<GCNotifyUpdateQuestAnsPacket>([](auto& p) { p.UpdateQuestData.emplace(); }),
       "0a 03 8a 20 00",
       {}},
      {"an achievement",
       With<GCNotifyUpdateAchievementDataPacket>([](auto& p) { p.AchievementData.emplace(); }),
       "0a 03 92 20 00",
       {}},
  });
}

TEST(GamePacketsA, DirectPacketsReadWhatTheirConstructorsGive) {
  // With no bytes to read, the collections must be usable and empty, as the constructor makes
  // them.
  EXPECT_TRUE(ReadAs<GCSendPlayerAssetPacket>("")->PlayerAssetMap.empty());
  const auto notify = ReadAs<GCPlayerAssetNotifyPacket>("");
  EXPECT_TRUE(notify->List.empty());
  EXPECT_FALSE(notify->isNew);
  // An optional member isn't created by reading a message that lacks it.
  EXPECT_FALSE(ReadAs<GCNotifyMainQuestAnsPacket>("")->MainQuestData.has_value());
  // The entry has its key and no value, so the slot is present in the map while its data is
  // absent. A caller has to check the value and not just look for the key.
  const auto slots = ReadAs<GCSendEquipmentSlotDataNotifyPacket>("0a 02 08 01");
  ASSERT_EQ(slots->EquimentSlotDataMap.size(), 1u);
  EXPECT_FALSE(slots->EquimentSlotDataMap.begin()->second.has_value());
  // An empty message has no field to make the packet at: the reader still makes it.
  EXPECT_EQ(ReadOwn(GCSendMailNotifyPacket(), "")->PacketId, 2446);
}

TEST(GamePacketsA, DirectPacketsRefuseBrokenBodies) {
  // A repeated map key fails even if both entries are identical, as with the asset key 1 given
  // twice. The quest and mount rows carry an object whose sub-type tag is missing or belongs to a
  // sibling class, which gives InvalidCast. In 08 85 the last byte announces another one that
  // never comes, so it is truncated.
  CheckFailures({
      {"repeated effect type", With<GCBuildingEffectValueListAnsPacket>(), "0a 04 08 03 10 01 0a 04 08 03 10 02",
       CodecErrorKind::DuplicateKey},
      {"repeated asset key", With<GCSendPlayerAssetPacket>(), "0a 02 08 01 0a 02 08 01", CodecErrorKind::DuplicateKey},
      {"a plain NewBaseClassData as a mount", With<GCCharacterNotifyPacket>(), "12 02 08 03",
       CodecErrorKind::InvalidCast},
      {"an empty NewBaseClassData as a mount", With<GCCharacterNotifyPacket>(), "12 00", CodecErrorKind::InvalidCast},
      {"an achievement among quests", With<GCNotifyQuestListAnsPacket>(), "0a 03 8a 20 00 0a 03 92 20 00",
       CodecErrorKind::InvalidCast},
      {"a plain QuestBase among quests", With<GCNotifyQuestListAnsPacket>(), "0a 02 08 07",
       CodecErrorKind::InvalidCast},
      {"a quest as the main quest", With<GCNotifyMainQuestAnsPacket>(), "0a 03 8a 20 00", CodecErrorKind::InvalidCast},
      {"an achievement as a quest", With<GCNotifyUpdateQuestAnsPacket>(), "0a 03 92 20 00",
       CodecErrorKind::InvalidCast},
      {"bool 2", With<GCLatencyAnsPacket>(), "08 02", CodecErrorKind::Overflow},
      {"truncated mail id", With<GCDeleteMailNotifyPacket>(), "08 85", CodecErrorKind::Truncated},
      {"string as varint", With<GCPrintMessageNotifyPacket>(), "08 01", CodecErrorKind::BadWireType},
  });
}

TEST(GamePacketsA, SessionPackets) {
  // A message field that occurs twice is merged: the reward item first gets table id 1 and then 5,
  // and ends as one item with 5.
  CheckVectors({
      {"login as the client builds it",
       With<CGLoginReqPacket>([](auto& p) {
         // The second input lists the same four fields in reverse order.
         p.DevelopmentVersion = 209;
         p.Key = "k";
         p.LoginPlatformType = LoginPlatformType::Guest;
         p.Uuid = "u";
       }),
       "08 d1 01 1a 01 6b 28 01 42 01 75",
       {"42 01 75 28 01 1a 01 6b 08 d1 01"}},
      {"largest DevelopmentVersion",
       With<CGLoginReqPacket>([](auto& p) { p.DevelopmentVersion = 65535; }),
       "08 ff ff 03",
       {}},
      {"dev login: IsPushOn is field 3",
       With<CGDevLoginReqPacket>([](auto& p) {
         // DeviceId is field 2 and so comes first in the bytes, although the setter assigns it
         // after IsPushOn.
         p.IsPushOn = true;
         p.DeviceId = "d";
       }),
       "12 01 64 18 01",
       {}},
      {"reconnect with DevelopmentVersion 0",
       With<CGReconnectPacket>([](auto& p) {
         // DevelopmentVersion stays 0 and is omitted, so the message starts with field 2.
         p.ReconnectOtp = 5;
         p.ServerIp = "s";
         p.UserId = 9;
       }),
       "10 05 1a 01 73 20 09",
       {}},
      {"login answer without a search still writes its time", With<GCLoginAnsPacket>(), "4a 04 08 01 10 0f", {}},
      {"login platforms as a set",
       With<GCLoginAnsPacket>([](auto& p) {
         // In the last input the platforms arrive as 2, 1 and then a packed 2 again. The repeated
         // one is absorbed by the set, and writing gives 1 before 2.
         p.LoginPlatformTypeSet = {LoginPlatformType::Guest, LoginPlatformType::Google};
       }),
       "18 01 18 02 4a 04 08 01 10 0f",
       {"1a 02 01 02 4a 04 08 01 10 0f", "18 02 18 01 1a 01 02 4a 04 08 01 10 0f"}},
      {"reconnect answer as constructed", With<GCReconnectAnsPacket>(), "2a 04 08 01 10 0f", {}},
      {"platform reward item",
       With<GCReceivePlatformRewardAnsPacket>([](auto& p) { p.RewardItem.emplace().ItemTableId = 5; }),
       "0a 02 10 05",
       {"0a 02 10 01 0a 02 10 05"}},
      {"admin command", With<CGAdminCommandReqPacket>([](auto& p) { p.Command = "x"; }), "0a 01 78", {}},
  });
  // The values lie just outside their ranges: 65536 is 80 80 04, one above the accepted 65535, and
  // 256 is one too many for a byte. A time whose scale is 6 has an error kind of its own.
  CheckFailures({
      {"DevelopmentVersion 65536", With<CGLoginReqPacket>(), "08 80 80 04", CodecErrorKind::Overflow},
      {"IsPushOn 2", With<CGLoginReqPacket>(), "10 02", CodecErrorKind::Overflow},
      {"ReceivePlatformReward 256", With<GCLoginAnsPacket>(), "28 80 02", CodecErrorKind::Overflow},
      {"StandardTime with scale 6", With<GCLoginAnsPacket>(), "4a 02 10 06", CodecErrorKind::Time},
  });
}

TEST(GamePacketsA, StageAndTotalWarPackets) {
  // -0.0 compares equal to 0.0, so it is treated as the default and omitted, and the packet read
  // back still compares equal. 1.5 is written as eight bytes, lowest first, which puts f8 3f at
  // the end.
  CheckVectors({
      {"clear values",
       With<CGEndStageReqPacket>([](auto& p) {
         // The 0 in the middle has to stay, as the position of each value matters. A packed run of
         // the same three bytes reads alike.
         p.ClearValueList = {1, 0, 1};
       }),
       "08 01 08 00 08 01",
       {"0a 03 01 00 01"}},
      {"perfect rewards in two runs",
       With<GCEndStageAnsPacket>([](auto& p) {
         // An unknown field between two entries doesn't end the list; the second entry is still
         // appended.
         p.PerfectClearRewardList.resize(2);
         p.PerfectClearRewardList[0].ItemTableId = 1;
         p.PerfectClearRewardList[1].ItemTableId = 2;
       }),
       "12 02 10 01 12 02 10 02",
       {"12 02 10 01 f8 01 00 12 02 10 02"}},
      {"unset start time", With<GCStartTotalWarAnsPacket>(), "1a 04 08 01 10 0f", {}},
      {"unset reset time", With<GCStageTicketDiamondChargeAnsPacket>(), "1a 04 08 01 10 0f", {}},
      {"battle time -0.0 writes nothing",
       With<GCEndTotalWarAnsPacket>([](auto& p) { p.BattleTimeMilliSecond = -0.0; }),
       "",
       {}},
      {"battle time 1.5",
       With<GCEndTotalWarAnsPacket>([](auto& p) { p.BattleTimeMilliSecond = 1.5; }),
       "09 00 00 00 00 00 00 f8 3f",
       {}},
      {"score reward as the pop-up sends it", With<CGReceiveTotalWarScoreRewardReqPacket>(), "", {}},
      {"no top ranker",
       With<GCEnterTotalWarAnsPacket>([](auto& p) {
         // The nested info object is otherwise empty but takes six bytes, 5a 04 08 01 10 0f,
         // because it holds an unset time.
         p.MyRankData.emplace().Rank = 1;
         p.RemainTotlaWarTicket = 5;
         p.TotalWarInfoData.emplace();
       }),
       "0a 02 10 01 10 05 22 06 5a 04 08 01 10 0f",
       {}},
      {"start total war",
       With<CGStartTotalWarReqPacket>([](auto& p) {
         // 1000 is e8 07, which is 104 + 7 * 128.
         p.Difficult = En<TotalWarDifficult>(2);
         p.HeroId = 3;
         p.TotalCombatPower = 1000;
       }),
       "08 02 10 03 18 e8 07",
       {}},
  });
  // A list element is range-checked like a scalar, and a bool accepts nothing above 1.
  CheckFailures({
      {"clear value 256", With<CGEndStageReqPacket>(), "08 80 02", CodecErrorKind::Overflow},
      {"ReceivedRankingReward 256", With<GCReceiveTotalWarRankingRewardAnsPacket>(), "08 80 02",
       CodecErrorKind::Overflow},
      {"IsAd 2", With<CGStageTicketDiamondChargeReqPacket>(), "08 02", CodecErrorKind::Overflow},
  });
}

TEST(GamePacketsA, BuildingPackets) {
  // Two time values can be compared here: the Unix epoch is an empty message, 12 00, while an
  // unset time has the four bytes 08 01 10 0f. A repeated element in an effect set is no error,
  // unlike a repeated map key, so 4 given twice reads as one 4.
  CheckVectors({
      {"shown characters",
       With<CGBuildingMarkCharacterReqPacket>([](auto& p) {
         p.BuildingTableId = 3;
         p.ExposeCharacterIds = {0, 7};
       }),
       "08 03 10 00 10 07",
       {}},
      {"shown characters packed then plain",
       With<CGBuildingMarkCharacterReqPacket>([](auto& p) {
         // The input starts with a packed run of 5 and 6 and goes on with a plain 9; both forms
         // append to the same list.
         p.ExposeCharacterIds = {5, 6, 9};
       }),
       "10 05 10 06 10 09",
       {"12 02 05 06 10 09"}},
      {"all lists absent: only the pub time", With<GCBuildingDataAllAnsPacket>(), "22 04 08 01 10 0f", {}},
      {"effect set holding None",
       With<CGBuildingEffectValueListReqPacket>(
           [](auto& p) { p.BuildingEffectTypeList = {En<BuildingEffectType>(0)}; }),
       "08 00",
       {}},
      {"effect 4 twice is one",
       With<CGBuildingEffectValueListReqPacket>(
           [](auto& p) { p.BuildingEffectTypeList = {En<BuildingEffectType>(4)}; }),
       "08 04",
       {"08 04 08 04", "0a 02 04 04"}},
      {"deposit 200 as a byte",
       With<CGBuildingBankDepositReqPacket>([](auto& p) {
         // The bytes match those of the withdrawal with the same values. The two member types
         // differ only in the range they accept, which the failure rows show.
         p.BuildingTableId = 9;
         p.DepositTableId = 200;
       }),
       "08 09 10 c8 01",
       {}},
      {"withdrawal 200 as an int16",
       With<CGBuildingBankWithdrawalReqPacket>([](auto& p) {
         p.BuildingTableId = 9;
         p.DepositTableId = 200;
       }),
       "08 09 10 c8 01",
       {}},
      {"level -1 takes ten bytes",
       With<GCBuildingCompleteAnsPacket>([](auto& p) { p.Level = -1; }),
       "12 04 08 01 10 0f 18 ff ff ff ff ff ff ff ff ff 01 22 04 08 01 10 0f 2a 04 08 01 10 0f",
       {}},
      {"Endtime with a lower-case t is field 2",
       With<GCBuildingReduceEndTimeAnsPacket>(
           [](auto& p) { p.Endtime = Engine::DateTime(Engine::DateTime::UnixEpochTicks); }),
       "12 00 1a 04 08 01 10 0f 2a 04 08 01 10 0f 32 04 08 01 10 0f",
       {}},
      {"roulette packages",
       With<GCBuildingFountainRouletteAnsPacket>([](auto& p) {
         // The third input resumes the package list after a reward item and in packed form, and
         // the 4 still lands behind the 0.
         p.RewardItemPackageIds = {0, 4};
         p.RewardItems.emplace_back().ItemTableId = 1;
       }),
       "08 00 08 04 12 02 10 01",
       {"08 00 12 02 10 01 0a 01 04"}},
      {"assign slot",
       With<CGBuildingAssignReqPacket>([](auto& p) {
         // 255 is the largest index accepted; the failure rows show 256 being refused on the
         // unassign request.
         p.AssignId = 2;
         p.BuildingTableId = 3;
         p.Index = 255;
       }),
       "08 02 10 03 18 ff 01",
       {}},
      {"train reduce",
       With<CGBuildingMountTrainReduceEndTimeReqPacket>([](auto& p) {
         p.Force = true;
         p.ItemTableId = 4;
         p.TrainMountId = 5;
       }),
       "08 01 10 04 18 05",
       {}},
  });
  // 32768 is one above the largest int16 and -32769 one below the smallest. The negative number
  // arrives in its ten-byte form and is refused by range, not for its length.
  CheckFailures({
      {"level 32768", With<GCBuildingCompleteAnsPacket>(), "18 80 80 02", CodecErrorKind::Overflow},
      {"deposit 256 as a byte", With<CGBuildingBankDepositReqPacket>(), "10 80 02", CodecErrorKind::Overflow},
      {"withdrawal -32769", With<CGBuildingBankWithdrawalReqPacket>(), "10 ff ff fd ff ff ff ff ff ff 01",
       CodecErrorKind::Overflow},
      {"index 256", With<CGBuildingUnAssignReqPacket>(), "10 80 02", CodecErrorKind::Overflow},
  });
}

TEST(GamePacketsA, CharacterAndCostumePackets) {
  CheckVectors({
      {"costume display map in key order",
       With<CGUpdateCostumeEquipInfoReqPacket>([](auto& p) {
         // Entries are written by rising slot even if they came in the other order. In the last
         // input the entry for slot 1 has no value field, which reads as 0 and so equals the
         // explicit 10 00.
         p.HeroId = 7;
         p.CostumeEquipInfoMap[En<EquipmentSlotType>(1)] = 0;  // Hair
         p.CostumeEquipInfoMap[En<EquipmentSlotType>(3)] = 1;  // Body
       }),
       "0a 04 08 01 10 00 0a 04 08 03 10 01 10 07",
       {"0a 04 08 03 10 01 10 07 0a 04 08 01 10 00", "0a 02 08 01 0a 04 08 03 10 01 10 07"}},
      {"entry without its slot reads None",
       With<GCUpdateCostumeEquipInfoAnsPacket>([](auto& p) { p.CostumeEquipInfoMap[En<EquipmentSlotType>(0)] = 1; }),
       "0a 04 08 00 10 01",
       {"0a 02 10 01"}},
      {"grade with used ids",
       With<CGUpdateCharacterGradeReqPacket>([](auto& p) {
         // The ids are field 3, and the 0 among them is kept.
         p.UseIds = {0, 5};
       }),
       "18 00 18 05",
       {"1a 02 00 05"}},
      {"grade as constructed", With<CGUpdateCharacterGradeReqPacket>(), "", {}},
      {"skill level",
       With<CGUpdateCharacterSkillLevelReqPacket>([](auto& p) {
         p.CharacterType = En<CharacterType>(1);
         p.Id = 2;
         p.SkillId = 3;
         p.UseIds = {4};
       }),
       "08 01 10 02 18 03 20 04",
       {}},
      {"sell",
       With<CGSellCharacterReqPacket>([](auto& p) {
         p.CharacterIds = {5, 7};
         p.CharacterType = En<CharacterType>(2);
       }),
       "08 05 08 07 10 02",
       {"0a 02 05 07 10 02"}},
      {"equip costume answer",
       With<GCEquipCostumeAnsPacket>([](auto& p) {
         // 255 is the largest display value; 256 for the same map is among the failures below.
         p.CostumeEquipInfoMap[En<EquipmentSlotType>(1)] = 255;
         p.CostumeTableId = 2;
         p.HeroId = 3;
         p.UnequipCostumeTableId = 4;
       }),
       "0a 05 08 01 10 ff 01 10 02 18 03 20 04",
       {}},
      {"hero level",
       With<GCUpdateHeroLevelAnsPacket>([](auto& p) {
         // 2^40 shows that the member is wider than 32 bits: five bytes of 80 carry 35 zero bits,
         // and the final 20 (32) supplies the bit at 35 + 5.
         p.HeroExp = 1LL << 40;
         p.HeroLevel = 2;
       }),
       "08 80 80 80 80 80 20 10 02",
       {}},
  });
  // In the last row the string claims three bytes and only two are left in the message. The
  // envelope around it has correct lengths, so the error comes from this field alone.
  CheckFailures({
      {"a slot twice", With<CGUpdateCostumeEquipInfoReqPacket>(), "0a 04 08 01 10 00 0a 04 08 01 10 01",
       CodecErrorKind::DuplicateKey},
      {"display value 256", With<GCEquipCostumeAnsPacket>(), "0a 05 08 01 10 80 02", CodecErrorKind::Overflow},
      {"used ids as a string of the wrong length", With<CGUpdateCharacterGradeReqPacket>(), "1a 03 00 05",
       CodecErrorKind::Truncated},
  });
}

TEST(GamePacketsA, ClassesWithoutMembersWriteAnEmptyOwnMessage) {
  // These classes have no fields of their own, so a table of expected bytes isn't needed; the loop
  // applies the same two checks to each.
  const std::vector<std::shared_ptr<const PacketBase>> empty = {
      With<GCHeartBeatAnsPacket>(),
      With<GCLoginDataAnsPacket>(),
      With<CGUpdateServerTimeNontraceableReqPacket>(),
      With<GCNotifyPatchPacket>(),
      With<CGStartLatencyReqPacket>(),
      With<GCSendMailNotifyPacket>(),
      With<CGHeartBeatReqPacket>(),
      With<CGUpdateServerTimeReqPacket>(),
      With<CGReceivePlatformRewardReqPacket>(),
      With<CGDeleteUserReqPacket>(),
      With<GCDeleteUserAnsPacket>(),
      With<GCAdminCommandAnsPacket>(),
      With<CGEnterTotalWarReqPacket>(),
      With<CGReceiveTotalWarRankingRewardReqPacket>(),
      With<CGBuildingDataAllReqPacket>(),
      With<CGBuildingMountReadySlotReqPacket>(),
      With<CGBuildingMountTrainingReqPacket>(),
      With<CGBuildingProduceInfoDataAllReqPacket>(),
      With<CGBuildingWarehouseInfoReqPacket>(),
      With<CGBuildingBankDepositInfoReqPacket>(),
      With<CGBuildingPubTrickeryReqPacket>(),
      With<CGAllCharacterListReqPacket>(),
      With<CGSendCharacterDeckListReqPacket>(),
      With<CGUpdateHeroLevelReqPacket>(),
  };
  for (const auto& p : empty) {
    // The id in the trace tells which class failed, since the rows have no names.
    SCOPED_TRACE(p->PacketId);
    // Only the own message is empty. The tags around it are still written and are what names the
    // class.
    EXPECT_EQ(Own(*p), "");
    // Whatever fields arrive are skipped, and the reader still makes the packet.
    const auto back = ReadOwn(*p, "08 05 12 01 00 19 00 00 00 00 00 00 00 00");
    // The input has a varint, a length-delimited and a fixed 64-bit field, so skipping has to find
    // the right end for three wire types. The class and its id must be unaffected.
    EXPECT_EQ(back->ModelTypeId(), p->ModelTypeId());
    EXPECT_EQ(back->PacketId, p->PacketId);
  }
}

// Packets are printed as text in test messages and the like, so credentials must not appear there.
// The test fills the secret members of seven packets and searches their text.
TEST(GamePacketsA, PrinterMasksLoginSecrets) {
  // A string that is unlikely to occur in a class or field name, so finding it means that the
  // value was printed.
  const std::string secret = "s3cr3t";
  CGLoginReqPacket login;
  login.Key = secret;
  login.Uuid = secret;
  CGDevLoginReqPacket dev;
  dev.DeviceId = secret;
  dev.MachineId = secret;
  dev.VendorId = secret;
  GCLoginAnsPacket ans;
  ans.Key = secret;
  // The one-time password is a number, so it has to be searched for by its decimal digits.
  ans.ReconnectOtp = 987654321;
  // This member isn't secret and serves as the counter-check after the loop.
  ans.PublicId = "public";
  CGReconnectPacket reconnect;
  reconnect.ReconnectOtp = 987654321;
  GCReconnectAnsPacket reconnected;
  reconnected.NewReconnectOtp = 987654321;
  CGAddNewLoginPlatformTypeReqPacket add;
  add.NewKey = secret;
  GCAddNewLoginPlatformTypeAnsPacket added;
  added.NewKey = secret;
  for (const std::string& text : {ToString(login), ToString(dev), ToString(ans), ToString(reconnect),
                                  ToString(reconnected), ToString(add), ToString(added)}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_EQ(text.find("987654321"), std::string::npos) << text;
    // Requires the placeholder as well; a printer that dropped the fields entirely would otherwise
    // pass the two searches above.
    EXPECT_NE(text.find("<redacted>"), std::string::npos) << text;
  }
  EXPECT_NE(ToString(ans).find("public"), std::string::npos);  // only the secrets are masked
}
