// Item, attendance, mail, mission, shop, pass, quest, ranking, search, mount,
// equipment and craft packets of the game model: golden bodies, alternative
// inputs and the inputs that must fail.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "CGPacketSerializer.h"
#include "Hex.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "PellowSamples.h"
#include "packets/model/Timestamp.h"
#include "packets/wire/CodecError.h"

using namespace PellowShare::Packet::CGPacket;
using namespace PellowBase;
using Packets::CodecError;
using Packets::CodecErrorKind;
namespace P = Packets::Pellow;

namespace {

const PellowShare::Packet::CGPacketSerializer Game;
// Key handed to the Deserialize overload that takes a held value and a reader. ReadInto and the
// held-map check both pass it, because both feed that overload a whole body as built by Frame.
constexpr int32_t PacketBaseKey = 402;

// Enum values as they travel; the wire numbers are what these tests pin.
constexpr auto QuestNone = static_cast<QuestType>(0);
constexpr auto QuestMain = static_cast<QuestType>(1);
constexpr auto QuestDay = static_cast<QuestType>(2);
constexpr auto QuestWeek = static_cast<QuestType>(3);
constexpr auto RankTotalWar = static_cast<RankingType>(1);
constexpr auto RankStage = static_cast<RankingType>(2);
// The week here is 2 while QuestWeek is 3: the two enums number their members separately, so one
// constant cannot stand in for the other in an expected body.
constexpr auto ResetWeek = static_cast<ResetType>(2);
constexpr auto ElementFire = static_cast<CharacterElementType>(1);
// Travels as the single byte 1f, as the "register ALL" case shows.
constexpr auto ElementAll = static_cast<CharacterElementType>(31);
constexpr auto MountSlot2 = static_cast<MountSlotType>(2);
constexpr auto SlotNone = static_cast<EquipmentSlotType>(0);
constexpr auto SlotHair = static_cast<EquipmentSlotType>(1);
constexpr auto Slot2 = static_cast<EquipmentSlotType>(2);

// Engine::DateTime takes absolute ticks, so the offset is added to the epoch's own tick count. The
// bodies then carry the distance from the epoch: AfterEpoch(Day) is written as 08 02 and
// AfterEpoch(Hour) as 08 02 10 01, the same count with a different unit in field 2.
Engine::DateTime AfterEpoch(int64_t ticks) { return Engine::DateTime(Packets::Timestamp::EpochTicks + ticks); }
// In ticks of 100 ns: 3600 seconds times 10,000,000.
constexpr int64_t Hour = 36000000000;
constexpr int64_t Day = 24 * Hour;

// Selects the base message that Frame wraps around a packet: field 524 for Request, 523 for
// Answer.
enum class Base { Request, Answer };

// Writes a protobuf varint as hex text, lowest seven bits first, with the top bit set on each byte
// that has a successor. 300 is 0x12c: the low seven bits 2c become ac, and the remaining 2 gives
// 02, so the result is "ac 02 ".
std::string Varint(uint64_t v) {
  std::string out;
  // Room for exactly two hex digits, the space and the terminating zero; a longer format would be
  // cut off by snprintf.
  char b[4];
  // Tested at the end so that 0 still yields one byte, "00 ". Empty messages depend on this for
  // their length.
  do {
    const unsigned byte = static_cast<unsigned>(v & 0x7f) | (v >= 0x80 ? 0x80u : 0u);
    std::snprintf(b, sizeof b, "%02x ", byte);
    out += b;
    v >>= 7;
  } while (v != 0);
  return out;
}

// Wraps hex text as a length-delimited field: key, length, content. The key is the field number
// shifted by three with wire type 2 in the low bits, so field 673 gives 673 * 8 + 2 = 5386,
// written 8a 2a.
std::string Nested(int field, const std::string& content) {
  // The length has to count bytes, not characters of hex text, which is why the content is parsed
  // first. Empty content gives length 00 and the field is still present.
  return Varint(static_cast<uint64_t>(field) << 3 | 2) + Varint(Bytes(content).size()) + content;
}

// The frame body around a packet's own message: the base message (524 for a
// request, 523 for an answer) holding the class's tag, then FootPrint or ErrorCode.
std::string Frame(Base base, int tag, const std::string& own, uint64_t baseField = 0) {
  // The class's tag goes in first and the base field after it, the order the serializer uses: with
  // FootPrint 7 a load-mail request ends in 8a 2a 00 08 07.
  std::string inner = Nested(tag, own);
  // Field 1 of the base message. A zero is left out, just as the serializer leaves out a FootPrint
  // or ErrorCode of 0.
  if (baseField != 0) inner += "08 " + Varint(baseField);
  // Parsing the text and printing it again drops the trailing space that Varint leaves, so the
  // result compares equal to the output of Body.
  return Hex(Bytes(Nested(base == Base::Request ? 524 : 523, inner)));
}

// Builds a T, lets the callback fill it through its concrete type, and hands it back as a
// PacketBase so that tables can hold different classes in one column. The callback runs before
// Make returns, so a lambda may capture locals by reference.
template <class T, class F>
std::unique_ptr<PacketBase> Make(F set) {
  auto p = std::make_unique<T>();
  set(*p);
  return p;
}
// For the cases where the packet keeps the values its constructor gives it.
template <class T>
std::unique_ptr<PacketBase> Make() {
  return std::make_unique<T>();
}

// Serializes through the base reference, so the result includes the base message and the class
// tag, not just the packet's own fields. Hex text makes a mismatch readable in the test output.
std::string Body(const PacketBase& packet) {
  std::vector<std::byte> buffer;
  Game.Serialize(buffer, packet);
  return Hex(buffer);
}

std::unique_ptr<PacketBase> Read(const std::string& hex) { return Game.Deserialize(Bytes(hex)); }

// Returns the kind of the CodecError that reading raises. An exception of another type is not
// caught here and fails the test by itself.
CodecErrorKind ReadError(const std::string& hex) {
  try {
    Read(hex);
  } catch (const CodecError& e) {
    return e.Kind();
  }
  // Reaching this point means a bad input was accepted. The failure is recorded without leaving
  // the function, which must return a value; no case in the table expects Malformed, so the
  // caller's comparison fails as well.
  ADD_FAILURE() << "decoded " << hex;
  return CodecErrorKind::Malformed;
}

// Reads a body into a packet already held, as a second page arrives.
template <class T>
std::unique_ptr<T> ReadInto(std::unique_ptr<T> held, const std::string& hex) {
  // Named and declared before the reader so that the bytes outlive it.
  const auto bytes = Bytes(hex);
  Packets::WireReader reader(bytes);
  // Ownership of the held packet passes to the codec here, and the value that comes back is the
  // one to look at afterwards; held is empty from this line on.
  auto value = Game.Deserialize(PacketBaseKey, P::Own(std::move(held)), reader);
  T* p = P::Get<T>(value);
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void. On a
  // mismatch the caller gets a default T instead of a null pointer.
  EXPECT_NE(p, nullptr);
  auto out = std::make_unique<T>();
  // Copied out because value still owns the object p points to and releases it at the end of this
  // function.
  if (p != nullptr) *out = *p;
  return out;
}

// ItemAmount is field 1 and ItemTableId field 2, and a zero in either is left out. Reward(9, 3)
// becomes 08 03 10 09, while Reward(5, 0) becomes just 10 05.
SimpleRewardItem Reward(int32_t tableId, int64_t amount) {
  SimpleRewardItem r;
  r.ItemTableId = tableId;
  r.ItemAmount = amount;
  return r;
}

// On the wire this is ca 20 00 28 xx: an empty message under the subtype tag 521, then TableId as
// field 5 of the base record. The tag is written even though nothing is in it, since a mount
// without it does not read back.
MountData2 Mount2(int32_t tableId) {
  MountData2 m;
  m.TableId = tableId;
  return m;
}

// The same shape as a mount but with subtype tag 520, whose key is c2 20. That tag is what
// separates the two kinds of record when their other bytes agree.
EquipmentData Equipment(int32_t tableId) {
  EquipmentData e;
  e.TableId = tableId;
  return e;
}

// One row of a golden table. It owns its packet through a unique_ptr and so cannot be copied,
// which is why the tables are built in place and looped over by reference.
struct Golden {
  const char* name;
  Base base;
  int tag;
  // Hex of the fields inside the class's tag only; Frame adds the tag, the base message and the
  // lengths. An empty string means the class writes no field of its own.
  std::string own;
  std::unique_ptr<PacketBase> packet;
};

// Each packet writes exactly its golden body, and the body reads back to an equal
// packet of the same class and id that writes the same bytes again.
void CheckGolden(const Golden& c) {
  // Puts the case name on each failure below, which would otherwise point at the same few lines
  // for every row.
  SCOPED_TRACE(c.name);
  const std::string body = Frame(c.base, c.tag, c.own);
  // Writing is checked against the literal bytes before anything is read. A round trip alone would
  // pass if writer and reader shared the same mistake.
  EXPECT_EQ(Body(*c.packet), body);
  const auto back = Read(body);
  // ASSERT leaves this function only, so the remaining rows of the table still run.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ModelTypeId(), c.packet->ModelTypeId());
  EXPECT_EQ(back->PacketId, c.packet->PacketId);
  EXPECT_EQ(*back, *c.packet);
  // Writing the decoded packet once more also shows a difference that the equality above might not
  // cover.
  EXPECT_EQ(Body(*back), body);
}

// What a time field looks like when the packet leaves it at its default. Unlike a zero number it
// is written in full, four bytes long, so bodies holding it have a 04 length in front.
constexpr const char* UnsetTime = "08 01 10 0f";

}  // namespace

TEST(GamePacketsB, ItemAttendanceMailAndMissionBodies) {
  // A std::string, because the bodies below are joined with + and two plain literals cannot be
  // added.
  const std::string unset = UnsetTime;
  // The rules these rows pin: a scalar of zero or false is left out, so LoadCount 0 gives an empty
  // message; elements of a list are written even when zero, so deleting mail 0 gives 08 00 and
  // deleting no mail gives nothing; time fields are written even when default.
  const Golden cases[] = {
      {"use item", Base::Request, 642, "08 05 10 c1 84 3d", Make<CGUseItemReqPacket>([](auto& p) {
         // 1000001 takes three varint bytes, c1 84 3d, and follows the amount because ItemTableId
         // is field 2.
         p.ItemAmount = 5;
         p.ItemTableId = 1000001;
       })},
      {"sell item", Base::Request, 646, "08 02 10 07", Make<CGSellItemReqPacket>([](auto& p) {
         p.ItemAmount = 2;
         p.ItemTableId = 7;
       })},
      {"sold for", Base::Answer, 647, "0a 04 08 03 10 09",
       Make<GCSellItemAnsPacket>([](auto& p) { p.RewardItems = {Reward(9, 3)}; })},
      {"last item page", Base::Answer, 645, "08 01 18 02", Make<GCSendItemListAnsPacket>([](auto& p) {
         p.End = true;
         p.Page = 2;
       })},
      {"attendance without fields", Base::Request, 635, "", Make<CGEventAttendanceInfoReqPacket>()},
      {"check-in reward only", Base::Answer, 638, "12 04 08 01 10 02",
       Make<GCEventAttendanceCompleteAnsPacket>([](auto& p) { p.RewardItem = Reward(2, 1); })},
      {"load mail", Base::Request, 673, "", Make<CGLoadMailReqPacket>()},
      {"LoadCount 65535", Base::Answer, 674, "08 ff ff 03",
       Make<GCLoadMailAnsPacket>([](auto& p) { p.LoadCount = 65535; })},
      {"LoadCount 0", Base::Answer, 674, "", Make<GCLoadMailAnsPacket>()},
      {"mail read", Base::Answer, 677, "0a 02 10 05 10 ac 02", Make<GCReadMailAnsPacket>([](auto& p) {
         // The reward is a nested message of two bytes, 10 05, since its amount of 0 is dropped.
         // The mail id 300 follows as field 2.
         p.ItemList = {Reward(5, 0)};
         p.MailId = 300;
       })},
      {"mail deleted", Base::Answer, 678, "08 05", Make<GCDeleteMailAnsPacket>([](auto& p) { p.MailId = 5; })},
      {"delete mail 0", Base::Request, 682, "08 00",
       Make<CGDeleteMailListReqPacket>([](auto& p) { p.MailIdList = {0}; })},
      {"delete no mail", Base::Request, 682, "", Make<CGDeleteMailListReqPacket>()},
      {"mails read in set order", Base::Answer, 685, "10 05 10 07", Make<GCReadMailListAnsPacket>([](auto& p) {
         // MailIdList is an ordered set despite its name: 7 and 5 go in, and 5 is written before
         // 7.
         p.MailIdList = {7, 5};
       })},
      {"refreshed missions", Base::Answer, 689, "08 02 1a 02 08 02", Make<GCRefreshMissionListAnsPacket>([](auto& p) {
         p.MissionCompleteCount = 2;
         // One day after the epoch takes two bytes, 08 02; the unit field is dropped because days
         // are its zero value.
         p.MissionResetTime = AfterEpoch(Day);
       })},
      {"refresh slot 3", Base::Request, 686, "08 03",
       Make<CGRefreshMissionReqPacket>([](auto& p) { p.SlotIndex = 3; })},
      {"start mission slot 255", Base::Request, 691, "08 09 10 ff 01", Make<CGStartMissionReqPacket>([](auto& p) {
         // 255 is the largest slot index that fits and needs two varint bytes, ff 01. The next
         // value up is among the failing inputs further down.
         p.CharacterSet = {9};
         p.SlotIndex = 255;
       })},
      {"mission ended", Base::Answer, 694, "12 02 10 04 18 01", Make<GCEndMissionAnsPacket>([](auto& p) {
         p.RewardInfoList = {Reward(4, 0)};
         p.SlotIndex = 1;
       })},
      {"reduce mission", Base::Request, 695, "08 e9 07 10 02", Make<CGMissionReduceEndTimeReqPacket>([](auto& p) {
         p.ItemTableId = 1001;
         p.SlotIndex = 2;
       })},
      {"default times, slot 0", Base::Answer, 696, "0a 04 " + unset + " 12 04 " + unset + " 22 04 " + unset,
       Make<GCMissionReduceEndTimeAnsPacket>()},
  };
  for (const auto& c : cases) CheckGolden(c);
}

TEST(GamePacketsB, ShopBodies) {
  // Strings here tell null from empty: an empty PackageName is written as 0a 00, while one that
  // was never set leaves no bytes. Numbers have no such difference, so page 0 and total 0 both
  // give an empty message.
  const Golden cases[] = {
      {"merchandise outside a gacha", Base::Request, 792, "10 07",
       Make<CGShopMainPurchaseReqPacket>([](auto& p) { p.MerchandiseId = 7; })},
      {"on the page of gacha 3", Base::Request, 792, "08 03 10 07", Make<CGShopMainPurchaseReqPacket>([](auto& p) {
         p.GachaId = 3;
         p.MerchandiseId = 7;
       })},
      {"page 1", Base::Request, 790, "08 01", Make<CGShopMainMerchandiseInfoReqPacket>([](auto& p) { p.Page = 1; })},
      {"page 0", Base::Request, 790, "", Make<CGShopMainMerchandiseInfoReqPacket>()},
      {"last page 3, no merchandise", Base::Answer, 791, "08 01 18 03",
       Make<GCShopMainMerchandiseInfoAnsPacket>([](auto& p) {
         p.End = true;
         p.Page = 3;
       })},
      {"empty PackageName is written", Base::Request, 796, "0a 00",
       Make<CGShopMainPurchaseCashReqPacket>([](auto& p) { p.PackageName = ""; })},
      {"null PackageName is not", Base::Request, 796, "12 01 70 1a 01 74",
       Make<CGShopMainPurchaseCashReqPacket>([](auto& p) {
         p.ProductId = "p";
         p.PurchaseToken = "t";
       })},
      {"cash answer", Base::Answer, 797, "1a 01 74 22 02 10 01 2a 00",
       Make<GCShopMainPurchaseCashAnsPacket>([](auto& p) {
         // The token is field 3, the reward list field 4 and the user state field 5. emplace
         // creates a state with nothing set, which is written as 2a 00; without it the field would
         // be missing altogether.
         p.PurchaseToken = "t";
         p.RewardItems = {Reward(1, 0)};
         p.UserState.emplace();
       })},
      {"test cash report", Base::Request, 798, "0a 01 78",
       Make<CGShopMainTestPurchaseCashReqPacket>([](auto& p) { p.PackageName = "x"; })},
      {"test cash answer", Base::Answer, 799, "", Make<GCShopMainTestPurchaseCashAnsPacket>()},
      {"total 300", Base::Answer, 801, "08 ac 02",
       Make<GCShopMainTotalGachaLimitedWishPointAnsPacket>([](auto& p) { p.TotalGachaPoint = 300; })},
      {"total 0", Base::Answer, 801, "", Make<GCShopMainTotalGachaLimitedWishPointAnsPacket>()},
      {"no new pop-up store", Base::Answer, 802, "", Make<GCShopMainPopUpStoreNewInfoNotifyPacket>()},
  };
  for (const auto& c : cases) CheckGolden(c);
}

TEST(GamePacketsB, PassQuestAndRankingBodies) {
  // Its record is split over two levels. ReceiveReward and ResetType go inside subtype tag 522 as
  // 08 01 10 02, and Value goes after it as field 2 of the base record, 10 05. Both levels use
  // field number 2, so only the nesting tells ResetType from Value.
  PassEventQuestData quest;
  quest.ReceiveReward = true;
  quest.ResetType = ResetWeek;
  quest.Value = 5;
  // Maps and pairs differ from plain fields: a map entry writes its key even when it is 0, a list
  // inside an entry keeps its zeros, and a pair writes both halves, so (Week, 0) is 08 03 10 00. A
  // level of -1 is sign-extended to 64 bits and takes ten varint bytes.
  const Golden cases[] = {
      {"level-up answer -1", Base::Answer, 720, "08 ff ff ff ff ff ff ff ff ff 01",
       Make<GCImmediatePassEventLevelUpAnsPacket>([](auto& p) { p.PassLevel = -1; })},
      {"many pass quests", Base::Request, 723, "08 03 08 00", Make<CGManyCompletePassEventQuestReqPacket>([](auto& p) {
         // The zero id is kept and the order of insertion too: 3 and then 0 become 08 03 08 00.
         p.QuestTableIds = {3, 0};
       })},
      {"many pass quests answered", Base::Answer, 724, "08 01 10 02",
       Make<GCManyCompletePassQuestAnsPacket>([](auto& p) {
         p.PassExp = 1;
         p.PassLevel = 2;
       })},
      {"free reward of level 10", Base::Request, 725, "10 01 18 0a",
       Make<CGReceivePassEventRewardReqPacket>([](auto& p) {
         p.FreeReceiveReward = true;
         p.ReceivePassLevel = 10;
       })},
      {"pass quest through QuestBase", Base::Answer, 730, "0a 09 d2 20 04 08 01 10 02 10 05",
       Make<GCPassEventQuestListNotifyPacket>([&](auto& p) { p.PassEventQuestDatas = {quest}; })},
      {"Day [101, 0]", Base::Request, 745, "0a 06 08 02 10 65 10 00", Make<CGReceiveManyRewardReqPacket>([](auto& p) {
         // One map entry: key 2 in field 1, then each list element as its own field 2. 101 is 65
         // and the 0 is written, which makes six bytes in all.
         p.QuestInfoList = {{QuestDay, {101, 0}}};
       })},
      {"Main with an empty list", Base::Request, 745, "0a 02 08 01", Make<CGReceiveManyRewardReqPacket>([](auto& p) {
         // An empty list leaves just the key in the entry, so the quest type itself is not lost.
         p.QuestInfoList = {{QuestMain, {}}};
       })},
      {"None [5] writes the key 0", Base::Request, 745, "0a 04 08 00 10 05",
       Make<CGReceiveManyRewardReqPacket>([](auto& p) {
         p.QuestInfoList = {{QuestNone, {5}}};
       })},
      {"(Week, 0) twice", Base::Answer, 746, "12 04 08 03 10 00 12 04 08 03 10 00",
       Make<GCReceiveManyRewardAnsPacket>([](auto& p) {
         // In this answer QuestInfoList is a list of pairs, so the same pair may occur twice. In
         // the request of tag 745 the field with the same name is a map, where a second entry with
         // the same key is an error.
         p.QuestInfoList = {{QuestWeek, 0}, {QuestWeek, 0}};
       })},
      {"mail 0 in front", Base::Answer, 746, "08 00 12 04 08 03 10 00", Make<GCReceiveManyRewardAnsPacket>([](auto& p) {
         p.MailIdSet = {0};
         p.QuestInfoList = {{QuestWeek, 0}};
       })},
      {"quest reward", Base::Request, 740, "08 07 10 03", Make<CGReceiveRewardReqPacket>([](auto& p) {
         p.Id = 7;
         p.QuestType = QuestWeek;
       })},
      {"my stage rank", Base::Request, 757, "08 02", Make<CGMyRankReqPacket>([](auto& p) { p.Type = RankStage; })},
      {"page 0 of Stage", Base::Request, 759, "18 02", Make<CGRankListReqPacket>([](auto& p) { p.Type = RankStage; })},
      {"page 1 of the season before", Base::Request, 759, "08 01 10 01 18 02", Make<CGRankListReqPacket>([](auto& p) {
         p.BeforeSeason = true;
         p.Page = 1;
         p.Type = RankStage;
       })},
      {"TotalWar, user 0", Base::Request, 761, "08 01",
       Make<CGRankDetailInfoReqPacket>([](auto& p) { p.RankingType = RankTotalWar; })},
  };
  for (const auto& c : cases) CheckGolden(c);
}

TEST(GamePacketsB, SearchAndCaptureBodies) {
  // Spot 0 is dropped like other zero scalars, but baby id 0 is written because it is a list
  // element. The time in the level answer is written at its default, so that packet is not empty
  // even with nothing set.
  const Golden cases[] = {
      {"spot 0 of map 101, hero 3", Base::Request, 763, "10 03 20 65", Make<CGStartSearchReqPacket>([](auto& p) {
         p.HeroId = 3;
         p.SearchMapId = 101;
       })},
      {"mount babies 0 and 7", Base::Answer, 784, "08 00 08 07", Make<GCReceiveSearchRewardAllAnsPacket>([](auto& p) {
         p.MountBabyTableIdList = {0, 7};
       })},
      {"no mount babies", Base::Answer, 784, "", Make<GCReceiveSearchRewardAllAnsPacket>()},
      {"level changed, default time", Base::Answer, 842, std::string("0a 04 ") + UnsetTime,
       Make<GCChangeSearchLevelAnsPacket>()},
      {"retry by advert", Base::Answer, 770, "10 02 18 01 32 02 08 02", Make<GCRetrySearchAnsPacket>([](auto& p) {
         p.Index = 2;
         p.IsAd = true;
         // Field 6, after the index and the advert flag; a whole day drops the unit and leaves 08
         // 02.
         p.RetrySearchAdResetTime = AfterEpoch(Day);
       })},
      {"retry with boss HP", Base::Request, 769, "18 ac 02 20 65", Make<CGRetrySearchReqPacket>([](auto& p) {
         p.RemainBossHP = 300;
         p.SearchMapId = 101;
       })},
      {"captured", Base::Answer, 774, "20 d1 0f 30 01", Make<GCTryCaptureAnsPacket>([](auto& p) {
         p.RewardMountId = 2001;
         p.Success = true;
       })},
      {"spot cleared", Base::Answer, 766, "08 ff 01 10 04", Make<GCEndSearchAnsPacket>([](auto& p) {
         // The largest value Clear can hold, written as ff 01; 256 is refused on reading.
         p.Clear = 255;
         p.Index = 4;
       })},
      {"next capture reward", Base::Answer, 787, "0a 04 08 02 10 01 18 65",
       Make<GCReceiveSearchCaptureMissionRewardAnsPacket>([](auto& p) {
         // An hour needs the unit field as well, 08 02 10 01, hence the length of four where a
         // whole day has two.
         p.NextRewardTime = AfterEpoch(Hour);
         p.SearchMapId = 101;
       })},
  };
  for (const auto& c : cases) CheckGolden(c);
}

TEST(GamePacketsB, MountBodies) {
  // Grade is field 2 of the mount's base record and so follows the empty subtype message: ca 20 00
  // 10 03. Declared before the table because the lambda below captures it.
  MountData2 graded;
  graded.Grade = 3;
  // An optional record that was not set leaves no bytes, and one that was set but not filled still
  // writes the parts that are always written. That is why the two baby cases differ: an empty
  // message against one holding a default EndTime.
  const Golden cases[] = {
      {"tame with ticket", Base::Request, 713, "08 05 10 01", Make<CGTryTameMountBabyReqPacket>([](auto& p) {
         p.MountBabyId = 5;
         p.UseTicket = true;
       })},
      {"tame without ticket", Base::Request, 713, "08 05",
       Make<CGTryTameMountBabyReqPacket>([](auto& p) { p.MountBabyId = 5; })},
      {"last page with one mount", Base::Answer, 710, "08 01 12 05 ca 20 00 28 02 18 03",
       Make<GCSendMountListAnsPacket>([](auto& p) {
         p.End = true;
         p.MountDatas = {Mount2(2)};
         p.Page = 3;
       })},
      {"equip mount", Base::Request, 705, "08 03 10 d1 0f 18 02", Make<CGEquipMountReqPacket>([](auto& p) {
         p.HeroId = 3;
         p.MountTableId = 2001;
         p.SlotType = MountSlot2;
       })},
      {"register ALL", Base::Request, 837, "08 1f",
       Make<CGRegisterMountAllReqPacket>([](auto& p) { p.SlotType = ElementAll; })},
      {"register no element", Base::Request, 837, "", Make<CGRegisterMountAllReqPacket>()},
      {"changed mount, new", Base::Answer, 711, "1a 05 ca 20 00 10 03 20 01 28 01",
       Make<GCUpdateMountNotifyPacket>([&](auto& p) {
         p.MountData = graded;
         p.SlotType = ElementFire;
         p.isNew = true;
       })},
      {"changed mount, not new", Base::Answer, 711, "", Make<GCUpdateMountNotifyPacket>()},
      {"no baby record", Base::Answer, 712, "", Make<GCAcquireMountBabyNotifyPacket>()},
      {"baby EndTime always written", Base::Answer, 712, std::string("0a 06 12 04 ") + UnsetTime,
       Make<GCAcquireMountBabyNotifyPacket>([](auto& p) { p.MountBabyData.emplace(); })},
      {"released", Base::Answer, 716, "08 09 12 02 10 01", Make<GCReleaseTameMountBabyAnsPacket>([](auto& p) {
         p.MountBabyId = 9;
         p.RewardList = {Reward(1, 0)};
       })},
  };
  for (const auto& c : cases) CheckGolden(c);
}

TEST(GamePacketsB, EquipmentAndCraftBodies) {
  const std::string unset = UnsetTime;
  // Equipment maps write both halves of an entry, zeros included, so {SlotNone, 0} is 08 00 10 00.
  // The reverse holds for plain scalars, where an isNew of false or a HeroId of 0 disappears.
  const Golden cases[] = {
      {"craft data", Base::Request, 619, "", Make<CGCraftDataReqPacket>()},
      {"craft started, defaults", Base::Answer, 614, "12 04 " + unset + " 1a 04 " + unset + " 2a 04 " + unset,
       Make<GCStartCraftAnsPacket>()},
      {"equip all: Hair 1001, hero 3", Base::Request, 839, "0a 05 08 01 10 e9 07 10 03",
       Make<CGEquipEquipmentAllReqPacket>([](auto& p) {
         // 1001 is e9 07, so the entry is 08 01 10 e9 07 with length 05. HeroId follows the map as
         // field 2 of the packet.
         p.EquipInfoMap = {{SlotHair, 1001}};
         p.HeroId = 3;
       })},
      {"zero entries are written", Base::Answer, 840, "0a 04 08 00 10 00 1a 04 08 02 10 07",
       Make<GCEquipEquipmentAllAnsPacket>([](auto& p) {
         p.EquipInfoMap = {{SlotNone, 0}};
         p.UnEquipInfoMap = {{Slot2, 7}};
       })},
      {"one equipment", Base::Answer, 633, "12 05 c2 20 00 28 02",
       Make<GCSendEquipmentListAnsPacket>([](auto& p) { p.EquipmentDatas = {Equipment(2)}; })},
      {"new equipment", Base::Answer, 631, "28 01",
       Make<GCUpdateEquipmentNotifyPacket>([](auto& p) { p.isNew = true; })},
      {"craft shortened", Base::Answer, 618, "08 09 12 04 08 02 10 01 1a 04 " + unset + " 22 04 " + unset,
       Make<GCCraftReduceEndTimeAnsPacket>([](auto& p) {
         // CraftId is field 1 and the shortened EndTime field 2; the two times left unset follow
         // as fields 3 and 4 with their default form.
         p.CraftId = 9;
         p.EndTime = AfterEpoch(Hour);
       })},
      {"craft result", Base::Answer, 616, "12 02 10 05",
       Make<GCEndCraftAnsPacket>([](auto& p) { p.CraftResultItem = Reward(5, 0); })},
      {"unequip", Base::Request, 629, "08 03 10 02", Make<CGUnEquipEquipmentReqPacket>([](auto& p) {
         p.HeroId = 3;
         p.SlotType = Slot2;
       })},
  };
  for (const auto& c : cases) CheckGolden(c);
}

// The expected bodies are complete literals that bypass Frame, Nested and Varint, so a mistake in
// those helpers cannot hide in both sides. In e2 20 03 8a 2a 00, e2 20 is the key of field 524, 03
// the length of the rest, and 8a 2a 00 the empty message under tag 673.
TEST(GamePacketsB, WholeBodiesAsGiven) {
  struct Case {
    const char* name;
    std::unique_ptr<PacketBase> packet;
    const char* hex;
  };
  const Case cases[] = {
      {"load mail", Make<CGLoadMailReqPacket>(), "e2 20 03 8a 2a 00"},
      {"load mail, FootPrint 7", Make<CGLoadMailReqPacket>([](auto& p) { p.FootPrint = 7; }),
       "e2 20 05 8a 2a 00 08 07"},
      {"mail 5 deleted", Make<GCDeleteMailAnsPacket>([](auto& p) { p.MailId = 5; }), "da 20 05 b2 2a 02 08 05"},
      {"shop info", Make<CGShopMainInfoReqPacket>(), "e2 20 03 a2 31 00"},
      {"shop user state", Make<CGShopMainUserStateReqPacket>(), "e2 20 03 d2 31 00"},
      {"wish point total", Make<CGShopMainTotalGachaLimitedWishPointReqPacket>(), "e2 20 03 82 32 00"},
      {"pass level-up", Make<CGImmediatePassEventLevelUpReqPacket>(), "e2 20 03 fa 2c 00"},
      {"quest reset", Make<CGQuestResetListReqPacket>(), "e2 20 03 92 2f 00"},
      {"abandon search", Make<CGDeleteSearchProgressReqPacket>(), "e2 20 03 ca 30 00"},
      {"all capture rewards", Make<CGReceiveSearchCaptureMissionRewardAllReqPacket>(), "e2 20 03 da 33 00"},
      {"start search", Make<CGStartSearchReqPacket>([](auto& p) {
         p.HeroId = 3;
         p.SearchMapId = 101;
       }),
       "e2 20 07 da 2f 04 10 03 20 65"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Body(*c.packet), c.hex);
    const auto back = Read(c.hex);
    EXPECT_EQ(back->ModelTypeId(), c.packet->ModelTypeId());
    EXPECT_EQ(*back, *c.packet);
  }
}

// Bodies the serializer would not write itself but has to accept. They are read one way and
// compared with the wanted packet; there is no check of the bytes written back, as those would
// differ.
TEST(GamePacketsB, AlternativeInputsReadTheSame) {
  struct Case {
    const char* name;
    Base base;
    int tag;
    const char* own;
    std::unique_ptr<PacketBase> want;
  };
  // What the reader allows: packed and single elements mixed in one list, missing halves of an
  // entry filled with zero, fields out of order, unknown fields skipped, a repeated scalar or
  // string replaced by the last one, and a repeated record merged field by field.
  const Case cases[] = {
      {"packed mail ids", Base::Request, 682, "0a 02 05 07", Make<CGDeleteMailListReqPacket>([](auto& p) {
         // Key 0a is field 1 with wire type 2: one length and then both ids, instead of a key
         // before each id as the writer produces.
         p.MailIdList = {5, 7};
       })},
      {"a repeated mail id collapses", Base::Request, 682, "08 05 08 05",
       Make<CGDeleteMailListReqPacket>([](auto& p) { p.MailIdList = {5}; })},
      {"packed baby ids", Base::Answer, 784, "0a 02 03 07", Make<GCReceiveSearchRewardAllAnsPacket>([](auto& p) {
         p.MountBabyTableIdList = {3, 7};
       })},
      {"packed run, then a later single", Base::Answer, 784, "0a 02 03 07 18 01 08 09",
       Make<GCReceiveSearchRewardAllAnsPacket>([](auto& p) {
         // The 9 arrives after another field, yet it is appended to the run 3, 7 rather than
         // starting the list again.
         p.MountBabyTableIdList = {3, 7, 9};
         p.SearchMapId = 1;
       })},
      {"entry without a list", Base::Request, 745, "0a 02 08 03", Make<CGReceiveManyRewardReqPacket>([](auto& p) {
         p.QuestInfoList = {{QuestWeek, {}}};
       })},
      {"entry with a packed list", Base::Request, 745, "0a 05 08 02 12 01 07",
       Make<CGReceiveManyRewardReqPacket>([](auto& p) {
         p.QuestInfoList = {{QuestDay, {7}}};
       })},
      {"many-reward answer without fields", Base::Answer, 746, "", Make<GCReceiveManyRewardAnsPacket>()},
      {"a repeated set element collapses", Base::Answer, 746, "08 05 08 05",
       Make<GCReceiveManyRewardAnsPacket>([](auto& p) { p.MailIdSet = {5}; })},
      {"pair without fields", Base::Answer, 746, "12 00", Make<GCReceiveManyRewardAnsPacket>([](auto& p) {
         p.QuestInfoList = {{QuestNone, 0}};
       })},
      {"unknown fields of every wire type are skipped", Base::Request, 635,
       "08 05 12 01 78 19 00 00 00 00 00 00 00 00 25 00 00 00 00 1b 08 01 1c", Make<CGEventAttendanceInfoReqPacket>()},
      {"unknown field between known ones", Base::Request, 713, "08 05 f8 01 07 10 01",
       Make<CGTryTameMountBabyReqPacket>([](auto& p) {
         // Key f8 01 is field 31 as a varint. Its value 07 must be consumed too, or the ticket
         // flag after it would be read from the wrong place.
         p.MountBabyId = 5;
         p.UseTicket = true;
       })},
      {"subtype tag after the base fields", Base::Answer, 710, "12 05 28 02 ca 20 00",
       Make<GCSendMountListAnsPacket>([](auto& p) { p.MountDatas = {Mount2(2)}; })},
      {"slot entry without a table id", Base::Request, 839, "0a 02 08 01",
       Make<CGEquipEquipmentAllReqPacket>([](auto& p) {
         p.EquipInfoMap = {{SlotHair, 0}};
       })},
      {"slot entry without a slot", Base::Request, 839, "0a 02 10 07", Make<CGEquipEquipmentAllReqPacket>([](auto& p) {
         p.EquipInfoMap = {{SlotNone, 7}};
       })},
      {"last string wins, empty kept", Base::Request, 796, "0a 01 78 0a 00",
       Make<CGShopMainPurchaseCashReqPacket>([](auto& p) { p.PackageName = ""; })},
      {"record field twice merges", Base::Answer, 638, "12 02 08 01 12 02 10 02",
       Make<GCEventAttendanceCompleteAnsPacket>([](auto& p) { p.RewardItem = Reward(2, 1); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto back = Read(Frame(c.base, c.tag, c.own));
    // Inside a TEST body this ends the whole test, so a null result also keeps the later rows from
    // running.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ModelTypeId(), c.want->ModelTypeId());
    EXPECT_EQ(*back, *c.want);
  }
}

// A single bad field must raise an error for the entire body instead of giving a partly filled
// packet, and the kind of error is pinned as well. Frame computes the outer lengths from the given
// bytes, so the fault lies inside the packet's own message.
TEST(GamePacketsB, BadInputsFailTheWholeBody) {
  struct Case {
    const char* name;
    Base base;
    int tag;
    const char* own;
    CodecErrorKind kind;
  };
  // The overflow rows sit one past a limit: 256 for a byte, 65536 for LoadCount, 2 for a bool. The
  // cast rows hold a record whose subtype tag is absent or belongs to another class, such as c2 20
  // (520) in a mount list. The truncated row is a key with no value after it.
  const Case cases[] = {
      {"SlotIndex 256", Base::Request, 686, "08 80 02", CodecErrorKind::Overflow},
      {"Index 256", Base::Request, 771, "08 80 02", CodecErrorKind::Overflow},
      {"Clear 256", Base::Answer, 766, "08 80 02", CodecErrorKind::Overflow},
      {"LoadCount 65536", Base::Answer, 674, "08 80 80 04", CodecErrorKind::Overflow},
      {"End 2", Base::Answer, 791, "08 02", CodecErrorKind::Overflow},
      {"one quest kind in two entries", Base::Request, 745, "0a 02 08 03 0a 02 08 03", CodecErrorKind::DuplicateKey},
      {"one slot in two entries", Base::Request, 839, "0a 02 08 01 0a 04 08 01 10 02", CodecErrorKind::DuplicateKey},
      {"pass quest without 522", Base::Answer, 730, "0a 00", CodecErrorKind::InvalidCast},
      {"daily quest as a pass quest", Base::Answer, 733, "0a 03 8a 20 00", CodecErrorKind::InvalidCast},
      {"mount without 521", Base::Answer, 710, "12 02 28 02", CodecErrorKind::InvalidCast},
      {"equipment in a mount list", Base::Answer, 838, "0a 05 c2 20 00 28 02", CodecErrorKind::InvalidCast},
      {"single mount without 521", Base::Answer, 711, "1a 00", CodecErrorKind::InvalidCast},
      {"equipment without 520", Base::Answer, 633, "12 02 28 02", CodecErrorKind::InvalidCast},
      {"mount in an equipment list", Base::Answer, 836, "0a 05 ca 20 00 28 02", CodecErrorKind::InvalidCast},
      {"string as a varint", Base::Request, 796, "08 01", CodecErrorKind::BadWireType},
      {"message ends inside a field", Base::Answer, 678, "08", CodecErrorKind::Truncated},
  };
  for (const auto& c : cases) {
    // The stream adds the case name here, since ReadError has already returned by the time the
    // kinds are compared.
    EXPECT_EQ(ReadError(Frame(c.base, c.tag, c.own)), c.kind) << c.name;
  }
}

// List answers come in pages that are read into one packet. Lists grow with each read, while End
// and Page take the values of the latest body that carries them.
TEST(GamePacketsB, ListAnswersReadTwiceAppend) {
  const std::string page1 = Frame(Base::Answer, 710, "12 05 ca 20 00 28 02 18 01");
  // Carries End as 08 01, which the first page leaves out because it is false.
  const std::string page2 = Frame(Base::Answer, 710, "08 01 12 05 ca 20 00 28 05 18 02");
  auto mounts = ReadInto(std::make_unique<GCSendMountListAnsPacket>(), page1);
  mounts = ReadInto(std::move(mounts), page2);
  // The extra parentheses keep the commas in the braces from being taken as macro arguments. Mount
  // 2 from the first page stays in front of mount 5 from the second.
  EXPECT_EQ(mounts->MountDatas, (std::vector<MountData2>{Mount2(2), Mount2(5)}));
  EXPECT_TRUE(mounts->End);
  // Replaced, not added up: the first page had set it to 1.
  EXPECT_EQ(mounts->Page, 2);

  const std::string equipment = Frame(Base::Answer, 633, "12 05 c2 20 00 28 03");
  auto list = ReadInto(std::make_unique<GCSendEquipmentListAnsPacket>(), equipment);
  list = ReadInto(std::move(list), equipment);
  // Reading the same body twice gives the record twice; the list does not look for duplicates.
  EXPECT_EQ(list->EquipmentDatas, (std::vector<EquipmentData>{Equipment(3), Equipment(3)}));

  // A held map meets the same key again: the read fails instead of overwriting.
  auto held = std::make_unique<CGReceiveManyRewardReqPacket>();
  // Holds the key Day before the read. The body's entry 08 02 10 05 brings Day again, with the
  // list [5].
  held->QuestInfoList = {{QuestDay, {1}}};
  const auto bytes = Bytes(Frame(Base::Request, 745, "0a 04 08 02 10 05"));
  Packets::WireReader reader(bytes);
  EXPECT_THROW(Game.Deserialize(PacketBaseKey, P::Own(std::move(held)), reader), CodecError);
}

// A body carries the class's tag and not the packet id, so the id after reading can only come from
// constructing the class that the tag selects. Checking it both before and after the round trip
// ties tag, class and id together.
TEST(GamePacketsB, IdsComeFromTheConstructor) {
  struct Case {
    std::unique_ptr<PacketBase> packet;
    int32_t id;
  };
  const Case cases[] = {
      {Make<GCReadMailAnsPacket>(), 2439},
      {Make<GCDeleteMailAnsPacket>(), 2440},
      {Make<CGMissionDataReqPacket>(), 5212},
      {Make<CGShopMainPurchaseCashReqPacket>(), 5410},
      {Make<GCShopMainPurchaseCashAnsPacket>(), 5411},
      {Make<CGShopMainTestPurchaseCashReqPacket>(), 5412},
      {Make<GCShopMainTestPurchaseCashAnsPacket>(), 5413},
      {Make<GCManyCompletePassQuestAnsPacket>(), 5911},
      {Make<GCReceiveRewardAnsPacket>(), 3333},
      {Make<CGChangeSearchLevelReqPacket>(), 4829},
      {Make<CGReceiveSearchCaptureMissionRewardAllReqPacket>(), 4827},
      {Make<GCReceiveMountFirstRewardAllAnsPacket>(), 5724},
      {Make<GCUpdateEquipmentNotifyPacket>(), 5611},
  };
  // These packets are left at their defaults, so the id is the one thing under test.
  for (const auto& c : cases) {
    EXPECT_EQ(c.packet->PacketId, c.id);
    EXPECT_EQ(Read(Body(*c.packet))->PacketId, c.id);
  }
  // Ids that no class carries stay in the id enum.
  using Id = PellowShare::Packet::CGPacketId;
  // The names are kept exactly as the enum spells them. Some closely resemble a class with a
  // different id: GCManyCompletePassQuestAnsPacket carries 5911, while the enum entry with Event
  // in its name is 5906. Merging such pairs would change an id.
  EXPECT_EQ(static_cast<int32_t>(Id::CG_SendMailReqPacketId), 2438);
  EXPECT_EQ(static_cast<int32_t>(Id::GC_SendMailAnsPacketId), 2441);
  EXPECT_EQ(static_cast<int32_t>(Id::GC_ManyCompletePassEventQuestAnsPacketId), 5906);
  EXPECT_EQ(static_cast<int32_t>(Id::Ch_angeSearchLevelReqPacketId), 4831);
  EXPECT_EQ(static_cast<int32_t>(Id::Ch_angeSearchLevelAnsPacketId), 4832);
}

// Both packets go through ToString as a PacketBase reference, so the masking has to hold when the
// caller does not know the concrete class.
TEST(GamePacketsB, PurchaseTokensNeverPrint) {
  CGShopMainPurchaseCashReqPacket req;
  req.ProductId = "gem_pack";
  req.PurchaseToken = "tok-81f3";
  GCShopMainTestPurchaseCashAnsPacket ans;
  ans.PurchaseToken = "tok-81f3";
  for (const std::string& text :
       {ToString(static_cast<const PacketBase&>(req)), ToString(static_cast<const PacketBase&>(ans))}) {
    EXPECT_EQ(text.find("tok-81f3"), std::string::npos) << text;
    // Requiring the marker as well as the missing token means that a printer which simply drops
    // the field, or prints nothing, does not pass.
    EXPECT_NE(text.find("<redacted>"), std::string::npos) << text;
  }
  // Masking is limited to the token: the product id has to stay readable in the text.
  EXPECT_NE(ToString(static_cast<const PacketBase&>(req)).find("gem_pack"), std::string::npos);
}

// Every game packet the sample filler builds reads back to a packet that writes
// the same body again.
TEST(GamePacketsB, EveryGamePacketSampleRoundTrips) {
  for (const auto& s : P::SampleBodies_game()) {
    // The sample list also covers bodies of other root messages, which are not read as game
    // packets here.
    if (s.protoMessage != "pellow_game.PacketBaseMsg") continue;
    SCOPED_TRACE(s.className);
    const auto back = Game.Deserialize(s.body);
    ASSERT_NE(back, nullptr);
    // Compares bytes with bytes, since a sample offers a body and a class name but no packet to
    // compare with.
    EXPECT_EQ(Body(*back), Hex(s.body));
  }
}

// A request's base carries its FootPrint and an answer's its ErrorCode, so a
// class entered under the wrong base would put its own message under the
// other base field and no peer would read it. The names say which base is
// right: CG...ReqPacket under the request base, GC...AnsPacket (or a notify
// packet) under the answer base; two classes break the pattern on purpose.
// (The envelope's own requests, the latency ones, sit under the root.)
TEST(GamePacketsB, RequestAndAnswerClassesSitUnderTheBaseTheirNamesGive) {
  // Used with regex_match, which needs the whole name to fit, so extra text before CG or after
  // Packet counts as a mismatch.
  const std::regex request("CG\\w+ReqPacket");
  const std::regex answer("GC\\w+(AnsPacket|NotifyPacket)");
  // Both sit under the request base. GCRequestAnsPacket would fit the answer pattern if it moved
  // to the answer base, so that loop check would stay silent and the final comparison of the sets
  // is what reports it.
  const std::set<std::string> exceptions = {"CGReconnectPacket", "GCRequestAnsPacket"};
  int requests = 0, answers = 0;
  std::set<std::string> seenExceptions;
  for (const auto& s : P::SampleBodies_game()) {
    if (s.protoMessage != "pellow_game.PacketBaseMsg") continue;
    SCOPED_TRACE(s.className);
    const auto back = Game.Deserialize(s.body);
    ASSERT_NE(back, nullptr);
    // Strips the namespace. Without a colon rfind returns npos, and adding 1 wraps it to 0, so an
    // unqualified name is kept whole.
    const std::string name = s.className.substr(s.className.rfind(':') + 1);
    // The class the codec really built decides the branch, not its name. A packet under neither
    // base falls through both casts and is not counted.
    if (dynamic_cast<const TraceablePacketBase*>(back.get())) {
      // Counted before the name is looked at, so the two exceptions are part of the 136.
      ++requests;
      if (exceptions.count(name)) {
        seenExceptions.insert(name);
      } else {
        EXPECT_TRUE(std::regex_match(name, request)) << "under the request base";
      }
    } else if (dynamic_cast<const ErrorCodePackeBase*>(back.get())) {
      ++answers;
      EXPECT_TRUE(std::regex_match(name, answer)) << "under the answer base";
    }
  }
  // The request and answer families: 136 and 133 classes, 269 in all.
  EXPECT_EQ(requests, 136);
  // Exact counts guard the loop itself: a sample list that came back empty or short would
  // otherwise pass without checking much. Adding or removing a request or answer class means
  // changing these totals.
  EXPECT_EQ(answers, 133);
  // Both exceptions must have turned up under the request base, so an entry that no longer applies
  // cannot stay in the set unnoticed.
  EXPECT_EQ(seenExceptions, exceptions);
}
