// The shared records on both models: golden bodies, alternative inputs, narrow and
// duplicate failures, reads into held objects, keyed pairs, and the schema-wide round
// trip of every sample class with the cross-model check that only subtype tags differ.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "Hex.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowRecords.h"
#include "PellowSamples.h"
#include "PellowShared.h"
#include "packets/model/Timestamp.h"
#include "packets/wire/CodecError.h"

using namespace PellowBase;
using Packets::CodecError;
using Packets::CodecErrorKind;
using Packets::ModelValue;
using Packets::Pellow::TypeId;
namespace P = Packets::Pellow;

namespace {

// Both serializers are const and shared by the tests below, so state that a test builds up belongs
// in the value it passes in, not here. Where the two models number a subtype differently, the same
// bytes can decode to another class or fail.
const PellowShare::Packet::CGPacketSerializer Game;
const PellowShare::Packet::CLPacketSerializer Lobby;

// Picks the model at run time, which lets one table of cases mix rows for both serializers.
enum class On { Game, Lobby };

// The minimum time, as every unset time member writes it.
std::string Min(const char* header) { return std::string(header) + " 04 08 01 10 0f"; }

// The two serializers are separate classes without a common type to select between, so the choice
// is made around the call. The callable has to accept either class, in practice a generic lambda,
// and its two results must convert to one type because they meet in a conditional expression.
template <class F>
decltype(auto) WithModel(On on, F&& f) {
  return on == On::Game ? f(Game) : f(Lobby);
}

// Takes the key from the runtime type stored in the value, so a subtype is written under its own
// class without the caller naming it. Pairs go through here as well, as the keyed pair test shows.
template <class Model>
std::string WriteWith(const Model& model, const ModelValue& value) {
  std::vector<std::byte> buffer;
  {
    // The inner block ends the writer's life before the buffer is turned into text, so the result
    // does not depend on whether the writer holds bytes back until it is destroyed.
    Packets::WireWriter w(buffer);
    model.Serialize(model.GetKeyImpl(static_cast<TypeId>(value.Type())), value, w);
  }
  return Hex(buffer);
}

std::string Write(On on, const ModelValue& value) {
  return WithModel(on, [&](const auto& m) { return WriteWith(m, value); });
}

// The requested type may be a base class, and the result then carries whichever subtype the tags
// in the input select. A non-empty given value is an object to read into, while the default empty
// one asks for a new object. The bytes are a named local because the reader works over them for
// the whole call.
ModelValue Read(On on, TypeId type, const std::string& hex, ModelValue given = {}) {
  const auto bytes = Bytes(hex);
  Packets::WireReader r(bytes);
  // Moving the held value inside the lambda is sound because WithModel runs just one of its two
  // branches, so the move happens once.
  return WithModel(on, [&](const auto& m) { return m.Deserialize(m.GetKeyImpl(type), std::move(given), r); });
}

// Moves the object to the heap and hands its ownership to the ModelValue, the form that both
// serializers take and return.
template <class T>
ModelValue Own(T value) {
  return P::Own(std::make_unique<T>(std::move(value)));
}

// Typed counterpart of Read for tests that look at members. The object to read into arrives by
// value, so the caller's own copy stays as it was and can be used for a second read.
template <class T>
T Decode(On on, const std::string& hex, std::optional<T> into = std::nullopt) {
  ModelValue given;
  if (into) given = Own(std::move(*into));
  auto v = Read(on, P::Traits<T>::Type, hex, std::move(given));
  // The pointer refers to an object owned by the local value, so the result has to be moved out
  // before that value is destroyed on return.
  T* object = P::Get<T>(v);
  // A class mismatch is reported as the codec's own error kind. For ErrorOf it looks the same as
  // an InvalidCast raised while reading, so the message is what tells the two apart.
  if (!object) throw CodecError(CodecErrorKind::InvalidCast, "decoded another class");
  return std::move(*object);
}

// Turns a thrown codec error into a value that can be compared. Exceptions of other types are not
// caught and reach the test framework, which reports them as a failure of the test.
CodecErrorKind ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CodecError& e) {
    return e.Kind();
  }
  // Input that is accepted must fail the test even when the caller expects Malformed, the value
  // returned below merely to complete the function. The recorded failure is what makes that case
  // visible.
  ADD_FAILURE() << "no error";
  return CodecErrorKind::Malformed;
}

// Builds a factory rather than a value, so the object is created inside the loop that runs the
// case, under its trace. The setter is copied into a closure whose call is const, so it must be
// callable as const; a mutable lambda would not compile.
template <class T, class F>
std::function<ModelValue()> Make(F set) {
  return [set] {
    T value;
    set(value);
    return Own(std::move(value));
  };
}

// Chosen when no setter is given, since the other overload cannot deduce its second parameter from
// an empty argument list. These rows show what a freshly constructed object writes.
template <class T>
std::function<ModelValue()> Make() {
  return [] { return Own(T{}); };
}

}  // namespace

// Each body as the tables give it, decoded back to its concrete class and re-encoded.
TEST(Records, GoldenBodiesOnTheirModel) {
  // The body in each row is both the expected output and, once it has matched, the input that is
  // read back.
  struct Case {
    const char* name;
    On on;
    std::function<ModelValue()> make;
    std::string hex;
  };
  // The time members of PcData in rising field order. A header such as 82 01 is a two-byte varint:
  // 2 + (1 << 7) = 130, which is field 16 with wire type 2. Rows that set another member have to
  // spell the sequence out again, because the new field lands between the times: Name, field 7,
  // goes after 2a and before 4a.
  const std::string nineTimes = Min("22") + " " + Min("2a") + " " + Min("4a") + " " + Min("5a") + " " + Min("6a") +
                                " " + Min("72") + " " + Min("82 01") + " " + Min("92 01") + " " + Min("9a 01");
  // The shared pattern of these rows is that zero numbers and absent strings leave no bytes, while
  // unset times, empty strings and list elements do. In tree classes the subtype part comes first
  // and the base fields follow it. The part is written even when empty, as in 82 20 00, because
  // its tag is what identifies the class.
  const Case cases[] = {
      // account, search and mount
      {"UserCommonData empty", On::Game, Make<UserCommonData>(), ""},
      {"PcData as constructed", On::Game, Make<PcData>(), nineTimes},
      {"PcData empty name is written", On::Lobby, Make<PcData>([](PcData& p) { p.Name = ""; }),
       Min("22") + " " + Min("2a") + " 3a 00 " + Min("4a") + " " + Min("5a") + " " + Min("6a") + " " + Min("72") + " " +
           Min("82 01") + " " + Min("92 01") + " " + Min("9a 01")},
      {"BasicInfo as constructed", On::Game, Make<BasicInfo>(), "0a 04 08 01 10 0f"},
      {"ShopMileageData as constructed", On::Lobby, Make<ShopMileageData>(), "1a 04 08 01 10 0f"},
      {"SearchData as constructed", On::Game, Make<SearchData>(), Min("12")},
      {"MountData Grade 3", On::Game, Make<MountData>([](MountData& m) { m.Grade = 3; }), "82 20 00 08 03"},
      {"MountData Grade 3 rank S", On::Game, Make<MountData>([](MountData& m) {
         // Grade belongs to the base and RankType to the subtype, so they land in different
         // places: 82 20 02 opens a two-byte part holding 10 04 for the rank, and 08 03 for Grade
         // follows outside it.
         m.Grade = 3;
         m.RankType = RankType::S;
       }),
       "82 20 02 10 04 08 03"},
      {"MountData all zero on the lobby", On::Lobby, Make<MountData>(), "92 20 00"},
      // buildings and lands
      {"BuildingData as constructed", On::Game, Make<BuildingData>(),
       Min("0a") + " " + Min("12") + " " + Min("1a") + " " + Min("2a")},
      {"AssignData as constructed", On::Lobby, Make<AssignData>(), Min("12") + " " + Min("1a") + " " + Min("22")},
      {"BuildingMountReadySlotData as constructed", On::Game, Make<BuildingMountReadySlotData>(), Min("0a")},
      {"BuildingMountTrainingData as constructed", On::Game, Make<BuildingMountTrainingData>(),
       Min("0a") + " " + Min("12") + " " + Min("1a") + " " + Min("32")},
      {"BuildingProduceData as constructed", On::Lobby, Make<BuildingProduceData>(),
       Min("0a") + " " + Min("12") + " " + Min("22")},
      {"LandData as constructed", On::Game, Make<LandData>(), Min("22") + " " + Min("3a")},
      {"BuildingAssignData empty", On::Game, Make<BuildingAssignData>(), ""},
      {"CharacterIds 5 7", On::Game, Make<BuildingMarkCharacterData>([](BuildingMarkCharacterData& b) {
         // Each element gets its own header, 08 05 and then 08 07. The packed form is accepted on
         // input but is not what the writer produces.
         b.CharacterIds = {5, 7};
       }),
       "08 05 08 07"},
      {"AssignDatas skip a null element", On::Lobby, Make<BuildingAssignData>([](BuildingAssignData& b) {
         // The middle element is null and leaves no trace in the body, so a reader gets two
         // elements back. Each one written has length 0x14, or 20: two bytes for AssignId plus
         // three times of six bytes each.
         b.AssignDatas = {AssignData{}, std::nullopt, AssignData{}};
         b.AssignDatas[0]->AssignId = 1;
         b.AssignDatas[2]->AssignId = 2;
       }),
       "0a 14 08 01 " + Min("12") + " " + Min("1a") + " " + Min("22") + " 0a 14 08 02 " + Min("12") + " " + Min("1a") +
           " " + Min("22")},
      // mail, quests, servers
      {"QuestData Day 7", On::Game, Make<QuestData>([](QuestData& q) {
         // Both members use field number 1 but live in different messages. The first 08 02 is the
         // QuestType inside the subtype part, and the closing 08 07 is the base's QuestTableId.
         // Confusing the two levels would swap the values without making the bytes malformed.
         q.QuestType = QuestType::Day;
         q.QuestTableId = 7;
       }),
       "8a 20 02 08 02 08 07"},
      {"QuestData Day 7 on the lobby", On::Lobby, Make<QuestData>([](QuestData& q) {
         // Same object and same contents as the game row; only the tag changes, from 8a 20 (field
         // 513) to ea 21 (field 541).
         q.QuestType = QuestType::Day;
         q.QuestTableId = 7;
       }),
       "ea 21 02 08 02 08 07"},
      {"PassEventQuestData", On::Game, Make<PassEventQuestData>([](PassEventQuestData& q) {
         q.ReceiveReward = true;
         q.ResetType = ResetType::Week;
         q.Value = 5;
       }),
       "d2 20 04 08 01 10 02 10 05"},
      {"PassEventQuestData on the lobby", On::Lobby, Make<PassEventQuestData>([](PassEventQuestData& q) {
         q.ReceiveReward = true;
         q.ResetType = ResetType::Week;
         q.Value = 5;
       }),
       "a2 20 04 08 01 10 02 10 05"},
      {"MainQuestData", On::Lobby, Make<MainQuestData>([](MainQuestData& q) { q.MainQuestTableId = 9; }),
       "fa 21 02 10 09"},
      {"SharedConfigInfo NOTICE_URL x", On::Game, Make<SharedConfigInfo>([](SharedConfigInfo& s) {
         s.Name = GameConfigType::NOTICE_URL;
         s.Value = "x";
       }),
       "08 02 12 01 78"},
      {"PlayerAssetInfo UNKNOWN is not zero", On::Game,
       Make<PlayerAssetInfo>([](PlayerAssetInfo& p) { p.ErrorCode = ContentsErrorCode::UNKNOWN; }),
       "10 ff ff ff ff ff ff ff ff ff 01"},
      {"PlayerAssetInfo SUCCESS", On::Game, Make<PlayerAssetInfo>(), ""},
      {"string entry with a null value", On::Lobby, Make<AnnouncementMessageData>([](AnnouncementMessageData& a) {
         // A null value leaves an entry with just its key, three bytes long. An empty string would
         // add 12 00, so the two states stay distinct on the wire.
         a.DynamicParamsMap = {{"k", std::nullopt}};
       }),
       "12 03 0a 01 6b " + Min("1a")},
      {"ServerListInfo as constructed", On::Game, Make<ServerListInfo>(), ""},
      {"GroupData as constructed", On::Lobby, Make<GroupData>(), ""},
      {"MarketList 1 2", On::Game, Make<ServerListInfo>([](ServerListInfo& s) {
         s.MarketList = {1, 2};
       }),
       "68 01 68 02"},
      {"WhiteIpList keeps an empty text", On::Game, Make<GroupData>([](GroupData& g) {
         // The empty text is written as 72 00. Leaving it out would shorten the list and shift the
         // later elements.
         g.WhiteIpList = {"", "a"};
       }),
       "72 00 72 01 61"},
      // relay, search, ranking
      {"ReturnToMainPacketData 1 0", On::Game,
       Make<ReturnToMainPacketData>([](ReturnToMainPacketData& r) { r.Id = 1; }), "a2 20 00 08 01"},
      {"ReturnToMainPacketData KICK", On::Game, Make<ReturnToMainPacketData>([](ReturnToMainPacketData& r) {
         // The two 08 01 pairs are different members: the first is Reason inside the part, the
         // second is the base's Id. With Reason at zero the part shrinks to a2 20 00.
         r.Id = 1;
         r.Reason = ReturnToMainReason::KICK;
       }),
       "a2 20 02 08 01 08 01"},
      {"SendMailNotifyPacketData", On::Game,
       Make<SendMailNotifyPacketData>([](SendMailNotifyPacketData& s) { s.Id = 4; }), "aa 20 00 08 04"},
      {"SendMailNotifyPacketData on the lobby", On::Lobby,
       Make<SendMailNotifyPacketData>([](SendMailNotifyPacketData& s) { s.Id = 4; }), "a2 25 00 08 04"},
      {"TotalWarRankData on the lobby", On::Lobby, Make<TotalWarRankData>(), "da 25 00"},
      {"RankingData with a StageRankData user", On::Game, Make<RankingData>([](RankingData& r) {
         // The member is declared through the base but keeps the class assigned to it, so the
         // nested body opens with the StageRankData tag and HeroId follows as a base field. A
         // plain RankUserData writes 1a 00 instead: present, with neither a tag nor fields.
         StageRankData user;
         user.HeroId = 2;
         r.UserData = user;
       }),
       "1a 05 ba 20 00 08 02"},
      {"RankingData with a StageRankData user on the lobby", On::Lobby, Make<RankingData>([](RankingData& r) {
         StageRankData user;
         user.HeroId = 2;
         r.UserData = user;
       }),
       "1a 05 8a 20 00 08 02"},
      {"RankingData with a plain user", On::Game,
       Make<RankingData>([](RankingData& r) { r.UserData = RankUserData{}; }), "1a 00"},
      {"SearchProgress all zero", On::Game, Make<SearchProgress>(), Min("12")},
      {"SearchSpotData byte 200", On::Lobby, Make<SearchSpotData>([](SearchSpotData& s) { s.Clear = 200; }),
       "08 c8 01"},
      {"StageClearValueList 1 0 1", On::Game, Make<StageData>([](StageData& s) {
         // The zero in the middle is written as 10 00. Omitting zeros applies to single members,
         // not to list elements, whose positions carry meaning.
         s.StageClearValueList = {1, 0, 1};
       }),
       "10 01 10 00 10 01"},
      {"WinInfoMap Normal 0", On::Game, Make<TotalWarInfoData>([](TotalWarInfoData& t) {
         // Map entries write scalar keys and values even when they are zero, so 10 00 is present
         // here although a plain zero member would be left out.
         t.WinInfoMap = {{TotalWarDifficult::Normal, 0}};
       }),
       Min("5a") + " 72 04 08 01 10 00"},
      {"CharacterDeckData empty", On::Lobby, Make<CharacterDeckData>(), ""},
      // missions, crafts, building details
      {"MissionData as constructed", On::Game, Make<MissionData>(), Min("1a") + " " + Min("2a") + " " + Min("42")},
      {"CharacterIdSet 0", On::Lobby, Make<MissionData>([](MissionData& m) { m.CharacterIdSet = {0}; }),
       "08 00 " + Min("1a") + " " + Min("2a") + " " + Min("42")},
      {"CraftData as constructed", On::Game, Make<CraftData>(), Min("1a") + " " + Min("22") + " " + Min("32")},
      {"DepositTableId -1", On::Game, Make<BuildingDepositData>([](BuildingDepositData& b) { b.DepositTableId = -1; }),
       Min("12") + " 20 ff ff ff ff ff ff ff ff ff 01 " + Min("2a")},
      {"DepositTableId 300", On::Game,
       Make<BuildingDepositData>([](BuildingDepositData& b) { b.DepositTableId = 300; }),
       Min("12") + " 20 ac 02 " + Min("2a")},
      {"BoardType DailyRoulette12", On::Game, Make<BuildingFountainData>([](BuildingFountainData& b) {
         b.BoardType = DailyRouletteBoardType::DailyRoulette12;
       }),
       "08 0c " + Min("1a") + " " + Min("22")},
      {"OpportunityCount -1", On::Lobby,
       Make<BuildingFountainData>([](BuildingFountainData& b) { b.OpportunityCount = -1; }),
       Min("1a") + " " + Min("22") + " 30 ff ff ff ff ff ff ff ff ff 01"},
      {"BuildingQuestListData zero", On::Game, Make<BuildingQuestListData>(), ""},
      {"BuildingWarehouseData zero", On::Game, Make<BuildingWarehouseData>(), ""},
      {"BuildingProduceUnitData zero", On::Lobby, Make<BuildingProduceUnitData>(), ""},
      // shop and attendance
      {"BuyLImitWeek 7 0", On::Game, Make<ShopUserStateData>([](ShopUserStateData& s) {
         s.BuyLImitWeek = {{7, 0}};
       }),
       "22 04 08 07 10 00"},
      {"ShopPassData", On::Game, Make<ShopPassData>(), ""},
      {"ShopMerchandiseData zero", On::Lobby, Make<ShopMerchandiseData>(), Min("62") + " " + Min("6a")},
      {"EventAttendanceData RewardComplete", On::Game,
       Make<EventAttendanceData>([](EventAttendanceData& e) { e.RewardComplete = true; }), "20 01 " + Min("2a")},
      {"ShopCashReceipHistory empty PackageName", On::Game,
       Make<ShopCashReceipHistory>([](ShopCashReceipHistory& s) { s.PackageName = ""; }), Min("12") + " 22 00"},
      {"ShopCashReceipHistory absent PackageName", On::Lobby, Make<ShopCashReceipHistory>(), Min("12")},
      {"ShopPopUpStoreProceesionData zero", On::Game, Make<ShopPopUpStoreProceesionData>(),
       Min("12") + " " + Min("2a")},
      // collection, heroes, mounts
      {"HeroData empty", On::Game, Make<HeroData>(), ""},
      {"CostumeEquipMap Hair 0", On::Game, Make<HeroData>([](HeroData& h) {
         h.CostumeEquipMap = {{EquipmentSlotType::Hair, 0}};
       }),
       "0a 04 08 01 10 00"},
      {"MountBabyData as constructed", On::Lobby, Make<MountBabyData>(), Min("12")},
      {"SearchCaptureMissionRewardTimeData as constructed", On::Game, Make<SearchCaptureMissionRewardTimeData>(),
       Min("0a")},
      {"EquipmentData Amount 2 on the lobby", On::Lobby, Make<EquipmentData>([](EquipmentData& e) { e.Amount = 2; }),
       "82 20 00 08 02"},
      {"EquipmentData Amount 2 on the game", On::Game, Make<EquipmentData>([](EquipmentData& e) { e.Amount = 2; }),
       "c2 20 00 08 02"},
      {"EquipmentData Amount 3", On::Game, Make<EquipmentData>([](EquipmentData& e) { e.Amount = 3; }),
       "c2 20 00 08 03"},
      {"MountData2 Amount 3", On::Game, Make<MountData2>([](MountData2& m) { m.Amount = 3; }), "ca 20 00 08 03"},
      {"MountData2 on the lobby", On::Lobby, Make<MountData2>([](MountData2& m) { m.Amount = 3; }), "9a 20 00 08 03"},
      {"RankingDetailInfoData lists on the game", On::Game, Make<RankingDetailInfoData>([](RankingDetailInfoData& r) {
         // Elements of these lists carry their subtype tag although the list already fixes the
         // class, and the reader insists on it. The equipment element is five bytes: c2 20 00 for
         // the empty part, then 28 04 for TableId. The mount element is all defaults and still
         // takes three bytes for its tag.
         r.EquipmentDataList.emplace_back().TableId = 4;
         r.MountDataList.emplace_back();
       }),
       "0a 05 c2 20 00 28 04 2a 03 ca 20 00"},
      {"RankingDetailInfoData lists on the lobby", On::Lobby, Make<RankingDetailInfoData>([](RankingDetailInfoData& r) {
         // The lobby writes equipment under 82 20, the bytes the game uses for MountData in
         // another tree. A tag number therefore has a meaning only together with its model and its
         // base class.
         r.EquipmentDataList.emplace_back().TableId = 4;
         r.MountDataList.emplace_back();
       }),
       "0a 05 82 20 00 28 04 2a 03 9a 20 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelValue value = c.make();
    const std::string hex = Write(c.on, value);
    // The expected text goes through Bytes and Hex so that both sides have the same spacing and
    // letter case.
    EXPECT_EQ(hex, Hex(Bytes(c.hex)));
    const ModelValue back = Read(c.on, static_cast<TypeId>(value.Type()), hex);
    EXPECT_EQ(back.Type(), value.Type());
    // The decoded value is checked by writing it again, which shows that nothing the writer emits
    // was lost. Members the writer skips are not covered by this comparison.
    EXPECT_EQ(Write(c.on, back), hex);
  }
}

// Other inputs the readers take: reordered, packed, repeated, or leaning on defaults.
TEST(Records, AlternativeInputsDecodeToTheCanonicalBody) {
  // The class asked for and the class decoded are separate columns because a read through a base
  // may yield one of its subtypes.
  struct Case {
    const char* name;
    On on;
    TypeId read;  // the class asked for
    std::string input;
    TypeId want;  // the concrete class decoded
    std::string canonical;
  };
  // Sizes in the canonical column have to be worked out by hand. In the merging row the nested
  // length 0x3d is 61: four bytes for the two numbers, then nine times of six bytes, plus one
  // extra byte for each of the three two-byte headers. The field 518 row shows the other side of
  // tags: a number that is not a part of that tree is skipped like any unknown field, leaving a
  // plain QuestBase.
  const Case cases[] = {
      {"base field before the mount part", On::Game, TypeId::NewBaseClassData, "28 05 82 20 00", TypeId::MountData,
       "82 20 00 28 05"},
      {"ClearList runs around another field", On::Lobby, TypeId::SearchData,
       "0a 00 0a 00 " + Min("12") + " 0a 02 08 01", TypeId::SearchData, "0a 00 0a 00 0a 02 08 01 " + Min("12")},
      {"QuestTableId before the achievement part", On::Game, TypeId::QuestBase, "08 07 92 20 00",
       TypeId::AchievementData, "92 20 00 08 07"},
      {"field 518 is no quest part", On::Game, TypeId::QuestBase, "b2 20 02 08 01 08 07", TypeId::QuestBase, "08 07"},
      {"lobby quest tag", On::Lobby, TypeId::QuestBase, "ea 21 00", TypeId::QuestData, "ea 21 00"},
      {"plain relay", On::Game, TypeId::RelayData, "08 01", TypeId::RelayData, "08 01"},
      {"relay id before the part", On::Game, TypeId::RelayData, "08 07 a2 20 00", TypeId::ReturnToMainPacketData,
       "a2 20 00 08 07"},
      {"lobby relay part", On::Lobby, TypeId::RelayData, "08 07 82 25 02 08 01", TypeId::ReturnToMainPacketData,
       "82 25 02 08 01 08 07"},
      {"CharacterIds packed", On::Game, TypeId::BuildingMarkCharacterData, "0a 02 05 07",
       TypeId::BuildingMarkCharacterData, "08 05 08 07"},
      {"CharacterIdSet drops a repeat", On::Game, TypeId::MissionData, "08 05 08 05", TypeId::MissionData,
       "08 05 " + Min("1a") + " " + Min("2a") + " " + Min("42")},
      {"CharacterIdSet packed", On::Lobby, TypeId::MissionData, "0a 02 05 06", TypeId::MissionData,
       "08 05 08 06 " + Min("1a") + " " + Min("2a") + " " + Min("42")},
      {"StageClearValueList packed", On::Game, TypeId::StageData, "12 03 01 00 01", TypeId::StageData,
       "10 01 10 00 10 01"},
      {"MarketList packed", On::Game, TypeId::ServerListInfo, "6a 02 01 02", TypeId::ServerListInfo, "68 01 68 02"},
      {"WinInfoMap entry without key", On::Game, TypeId::TotalWarInfoData, "72 02 10 05", TypeId::TotalWarInfoData,
       Min("5a") + " 72 04 08 00 10 05"},
      {"one key in two shop maps", On::Game, TypeId::ShopUserStateData, "0a 04 08 07 10 00 12 04 08 07 10 00",
       TypeId::ShopUserStateData, "0a 04 08 07 10 00 12 04 08 07 10 00"},
      {"shop entry without key", On::Lobby, TypeId::ShopUserStateData, "0a 02 10 03", TypeId::ShopUserStateData,
       "0a 04 08 00 10 03"},
      {"Amount before the equipment part", On::Lobby, TypeId::CollectionBaseData, "08 02 82 20 00",
       TypeId::EquipmentData, "82 20 00 08 02"},
      {"TableId before the mount part", On::Game, TypeId::CollectionBaseData, "28 05 ca 20 00", TypeId::MountData2,
       "ca 20 00 28 05"},
      {"costume byte 255", On::Game, TypeId::HeroData, "0a 05 08 01 10 ff 01", TypeId::HeroData,
       "0a 05 08 01 10 ff 01"},
      {"GameConfigType 32767", On::Game, TypeId::SharedConfigInfo, "08 ff ff 01", TypeId::SharedConfigInfo,
       "08 ff ff 01"},
      {"GameConfigType -32768", On::Lobby, TypeId::SharedConfigInfo, "08 80 80 fe ff ff ff ff ff ff 01",
       TypeId::SharedConfigInfo, "08 80 80 fe ff ff ff ff ff ff 01"},
      {"Level 32767", On::Game, TypeId::BuildingData, "20 ff ff 01", TypeId::BuildingData,
       Min("0a") + " " + Min("12") + " " + Min("1a") + " 20 ff ff 01 " + Min("2a")},
      {"Level -32768", On::Lobby, TypeId::BuildingData, "20 80 80 fe ff ff ff ff ff ff 01", TypeId::BuildingData,
       Min("0a") + " " + Min("12") + " " + Min("1a") + " 20 80 80 fe ff ff ff ff ff ff 01 " + Min("2a")},
      {"a repeated nested record merges", On::Game, TypeId::UserCommonData, "1a 02 08 05 1a 02 10 06",
       TypeId::UserCommonData,
       "1a 3d 08 05 10 06 " + Min("22") + " " + Min("2a") + " " + Min("4a") + " " + Min("5a") + " " + Min("6a") + " " +
           Min("72") + " " + Min("82 01") + " " + Min("92 01") + " " + Min("9a 01")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ModelValue back = Read(c.on, c.read, c.input);
    EXPECT_EQ(static_cast<TypeId>(back.Type()), c.want);
    // Writing the value back gives one comparable form for inputs that differ only in order or
    // packing. An expected body may be longer than its input, since unset times are always
    // written.
    EXPECT_EQ(Write(c.on, back), Hex(Bytes(c.canonical)));
  }
}

TEST(Records, RelaySubtypeDefaultsSurviveOnlyWhatTheBaseWriterEmits) {
  // Only members the base writer would emit carry over into the new subtype object.
  struct Case {
    const char* input;
    int32_t id;
  };
  // The order of the zero decides the outcome. In 08 00 a2 20 00 it is read into the base object,
  // is not carried over when the tag creates the subtype, and the constructor's 1 stands. In a2 20
  // 00 08 00 the subtype object already exists, so the explicit zero overwrites the 1.
  const Case cases[] = {{"a2 20 00", 1}, {"08 07 a2 20 00", 7}, {"08 00 a2 20 00", 1}, {"a2 20 00 08 00", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Decode<ReturnToMainPacketData>(On::Game, c.input).Id, c.id) << c.input;
  }
  // This subtype starts with Id 4, so an empty part is enough to produce it, while the plain base
  // in the next check starts at 0.
  EXPECT_EQ(Decode<SendMailNotifyPacketData>(On::Lobby, "a2 25 00").Id, 4);
  EXPECT_EQ(Decode<RelayData>(On::Game, "").Id, 0);
}

TEST(Records, NarrowAndDuplicateInputsFail) {
  struct Case {
    const char* name;
    On on;
    TypeId type;
    const char* hex;
    CodecErrorKind kind;
  };
  // The numeric rows sit one step outside the range of their member: 80 80 02 is 2 << 14 = 32768,
  // just past a signed 16-bit value, and 80 02 is 256, just past a byte. Negative values take ten
  // bytes because they are sign-extended to 64 bits. In the list rows, a tag foreign to the model
  // is skipped as unknown, so the element stays a plain base and fails exactly like one without a
  // tag.
  const Case cases[] = {
      {"BuildingData.Level 32768", On::Game, TypeId::BuildingData, "20 80 80 02", CodecErrorKind::Overflow},
      {"BuildingData.Level -32769", On::Lobby, TypeId::BuildingData, "20 ff ff fd ff ff ff ff ff ff 01",
       CodecErrorKind::Overflow},
      {"SharedConfigInfo.Name 32768", On::Game, TypeId::SharedConfigInfo, "08 80 80 02", CodecErrorKind::Overflow},
      {"SharedConfigInfo.Name -32769", On::Lobby, TypeId::SharedConfigInfo, "08 ff ff fd ff ff ff ff ff ff 01",
       CodecErrorKind::Overflow},
      {"VendorUserInfo.Level 32768", On::Game, TypeId::VendorUserInfo, "18 80 80 02", CodecErrorKind::Overflow},
      {"MailData.NoExpire 256", On::Game, TypeId::MailData, "30 80 02", CodecErrorKind::Overflow},
      {"SearchSpotData.Clear 256", On::Lobby, TypeId::SearchSpotData, "08 80 02", CodecErrorKind::Overflow},
      {"StageClearValueList 256", On::Game, TypeId::StageData, "10 80 02", CodecErrorKind::Overflow},
      {"OpportunityCount 32768", On::Game, TypeId::BuildingFountainData, "30 80 80 02", CodecErrorKind::Overflow},
      {"ShopCashReceipHistory.Complete 32768", On::Game, TypeId::ShopCashReceipHistory, "08 80 80 02",
       CodecErrorKind::Overflow},
      {"CollectionBaseData.ReceivedReward 256", On::Lobby, TypeId::CollectionBaseData, "18 80 02",
       CodecErrorKind::Overflow},
      {"costume byte 300", On::Game, TypeId::HeroData, "0a 05 08 01 10 ac 02", CodecErrorKind::Overflow},
      {"string entry without key", On::Game, TypeId::AnnouncementMessageData, "12 03 12 01 76",
       CodecErrorKind::Malformed},
      {"repeated string key", On::Lobby, TypeId::GroupData, "52 03 0a 01 6b 52 05 0a 01 6b 12 00",
       CodecErrorKind::DuplicateKey},
      {"repeated shop key under one field", On::Game, TypeId::ShopUserStateData, "0a 04 08 07 10 00 0a 04 08 07 10 01",
       CodecErrorKind::DuplicateKey},
      {"repeated WinInfoMap key", On::Game, TypeId::TotalWarInfoData, "72 04 08 01 10 00 72 04 08 01 10 05",
       CodecErrorKind::DuplicateKey},
      {"repeated capture key", On::Lobby, TypeId::SearchCaptureMissionData, "0a 02 08 01 0a 02 08 01",
       CodecErrorKind::DuplicateKey},
      {"two quest parts at one level", On::Game, TypeId::QuestBase, "8a 20 00 92 20 00", CodecErrorKind::InvalidCast},
      {"equipment element with the mount tag", On::Game, TypeId::RankingDetailInfoData, "0a 03 ca 20 00",
       CodecErrorKind::InvalidCast},
      {"equipment element without a tag", On::Game, TypeId::RankingDetailInfoData, "0a 02 08 03",
       CodecErrorKind::InvalidCast},
      {"equipment element with the lobby mount tag", On::Lobby, TypeId::RankingDetailInfoData, "0a 03 9a 20 00",
       CodecErrorKind::InvalidCast},
      {"equipment element with the game tag on the lobby", On::Lobby, TypeId::RankingDetailInfoData, "0a 03 c2 20 00",
       CodecErrorKind::InvalidCast},
      {"mount element with the equipment tag", On::Game, TypeId::RankingDetailInfoData, "2a 03 c2 20 00",
       CodecErrorKind::InvalidCast},
      {"time with a bad kind", On::Game, TypeId::SearchData, "12 02 18 03", CodecErrorKind::Time},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The decoded value is dropped on purpose, since the row concerns the kind of error and
    // ErrorOf fails the test by itself when the input is accepted.
    EXPECT_EQ(ErrorOf([&] { Read(c.on, c.type, c.hex); }), c.kind);
  }
}

TEST(Records, ReadsIntoHeldObjectsAppendAndRefuseHeldKeys) {
  // Repeated fields extend what the object already holds instead of replacing it, so a caller who
  // reuses an object must clear its lists first to get just the new elements.
  BuildingMarkCharacterData marks;
  marks.CharacterIds = {1, 2};
  EXPECT_EQ(Decode<BuildingMarkCharacterData>(On::Game, "08 03", marks).CharacterIds, (std::vector<int64_t>{1, 2, 3}));

  // [a, null, b] writes two; read into a record holding one, the old one first.
  BuildingAssignData held;
  // The held element keeps its place at index 0 and the two from the input follow, which is why
  // the last check looks at index 2.
  held.AssignDatas = {AssignData{}};
  held.AssignDatas[0]->AssignId = 9;
  const auto assigns = Decode<BuildingAssignData>(On::Lobby, "0a 02 08 01 0a 02 08 02", held).AssignDatas;
  ASSERT_EQ(assigns.size(), 3u);
  EXPECT_EQ(assigns[0]->AssignId, 9);
  EXPECT_EQ(assigns[2]->AssignId, 2);

  HeroData hero;
  hero.EquipmentMap = {{EquipmentSlotType::Hair, 5}};
  // The input names key 1 a single time, yet the read fails because the held map already contains
  // Hair, whose wire value is 1. Uniqueness is judged against the whole map, not just the incoming
  // entries.
  EXPECT_EQ(ErrorOf([&] { Decode<HeroData>(On::Game, "1a 04 08 01 10 07", hero); }), CodecErrorKind::DuplicateKey);
  // The same hero can be used again after the failed read because Decode worked on a copy. Key 3
  // is new, so the map grows to two entries.
  EXPECT_EQ(Decode<HeroData>(On::Game, "1a 04 08 03 10 07", hero).EquipmentMap.size(), 2u);

  // A held RankingData user takes the fields into itself and keeps its class.
  RankingData ranking;
  // The input below has no subtype tag. Read into an empty member it would give a plain user, so
  // the class seen afterwards can only come from the held object.
  ranking.UserData = TotalWarRankData{};
  const auto read = Decode<RankingData>(On::Game, "1a 02 08 05", ranking);
  ASSERT_TRUE(read.UserData);
  EXPECT_EQ(read.UserData->ModelTypeId(), TypeId::TotalWarRankData);
  EXPECT_EQ(read.UserData->HeroId, 5);

  // A string entry with a null value reads back null, not empty.
  const auto ann = Decode<AnnouncementMessageData>(On::Game, "12 03 0a 01 6b");
  // Checked first with an assertion that ends the test, because at() would throw on a missing key
  // and hide the actual failure.
  ASSERT_EQ(ann.DynamicParamsMap.count("k"), 1u);
  EXPECT_FALSE(ann.DynamicParamsMap.at("k").has_value());
}

TEST(Records, StageRankUserReadsAsItsSubtypeThroughTheRankingRecord) {
  for (On on : {On::Game, On::Lobby}) {
    const auto r = Decode<RankingData>(on, on == On::Game ? "1a 05 ba 20 00 08 02" : "1a 05 8a 20 00 08 02");
    // Ends the test when the member is absent, since the following lines dereference it.
    ASSERT_TRUE(r.UserData);
    EXPECT_EQ(r.UserData->ModelTypeId(), TypeId::StageRankData);
    EXPECT_EQ(r.UserData->HeroId, 2);
  }
  // The other model's tag is an unknown field: a plain user.
  EXPECT_EQ(Decode<RankingData>(On::Lobby, "1a 05 ba 20 00 08 02").UserData->ModelTypeId(), TypeId::RankUserData);
}

// Pairs and the tuple on their own keys (game model).
TEST(Records, KeyedPairsAndTheTuple) {
  using QuestList = std::pair<QuestType, std::vector<int32_t>>;
  using Costume = std::pair<EquipmentSlotType, uint8_t>;
  using Ticket = std::pair<TicketType, std::optional<Packets::TimeCount>>;
  // Pairs are looked up by their C++ type instead of a TypeId. The exact pair type matters:
  // another integer width or a missing optional makes it a different type.
  const int32_t questList = Game.GetKeyImpl<QuestList>();
  EXPECT_EQ(WriteWith(Game, P::Pair(QuestType::Day, std::vector<int32_t>{5, 7})), "08 02 10 05 10 07");
  // The same list as single elements, as one packed run, and as a packed run followed by a single
  // element. The three must read alike, since the list collects runs in the order they arrive.
  for (const char* hex : {"08 02 10 05 10 07", "08 02 12 02 05 07", "08 02 12 01 05 10 07"}) {
    const auto bytes = Bytes(hex);
    Packets::WireReader r(bytes);
    const auto v = Game.Deserialize(questList, {}, r);
    EXPECT_EQ(*P::GetValue<QuestList>(v), QuestList(QuestType::Day, {5, 7})) << hex;
  }
  // An empty list has no elements to write, so just the key remains.
  EXPECT_EQ(WriteWith(Game, P::Pair(QuestType::Day, std::vector<int32_t>{})), "08 02");
  // Scalars in a pair are written even when zero, as in map entries, so None with 0 still takes
  // four bytes.
  EXPECT_EQ(WriteWith(Game, P::Pair(EquipmentSlotType::None, uint8_t{0})), "08 00 10 00");
  // A null tuple is left out altogether. This is not the same as a tuple holding the minimum time,
  // which would write its own body.
  EXPECT_EQ(WriteWith(Game, P::Pair(TicketType::Search, std::optional<Packets::TimeCount>{})), "08 01");
  {
    const auto bytes = Bytes("08 01");
    Packets::WireReader r(bytes);
    const auto v = Game.Deserialize(Game.GetKeyImpl<Ticket>(), {}, r);
    EXPECT_FALSE(P::GetValue<Ticket>(v)->second.has_value());
  }
  {
    // The value ac 02 is 44 + (2 << 7) = 300, too large for the uint8_t half of the pair. It has
    // to fail, because truncation would turn it into 44.
    const auto bytes = Bytes("08 01 10 ac 02");
    Packets::WireReader r(bytes);
    EXPECT_EQ(ErrorOf([&] { Game.Deserialize(Game.GetKeyImpl<Costume>(), {}, r); }), CodecErrorKind::Overflow);
  }
  const Packets::TimeCount minimum(Engine::DateTime::MinValue(), 0);
  std::vector<std::byte> buffer;
  {
    Packets::WireWriter w(buffer);
    // The key is looked up from the tuple's C++ type here rather than from the value, so this also
    // covers passing the key explicitly.
    Game.Serialize(Game.GetKeyImpl<Packets::TimeCount>(), P::Tuple(minimum), w);
  }
  // Both halves are written, the zero count included as 10 00, in contrast to a zero member of a
  // record.
  EXPECT_EQ(Hex(buffer), "0a 04 08 01 10 0f 10 00");
  // Just the second half is present, so the time has to fall back to the minimum, the same value
  // an unset time member holds.
  const auto bytes = Bytes("10 09");
  Packets::WireReader r(bytes);
  const auto tuple = Game.Deserialize(Game.GetKeyImpl<Packets::TimeCount>(), {}, r);
  EXPECT_EQ(*P::GetValue<Packets::TimeCount>(tuple), Packets::TimeCount(Engine::DateTime::MinValue(), 9));
}

namespace {

// The concrete class of a sample, by its short name.
TypeId TypeNamed(const std::string& name) {
  // Built on first use and kept for the rest of the run, since it is consulted once per sample.
  static const std::map<std::string, TypeId> byName = [] {
    std::map<std::string, TypeId> out;
    // Starts at 1 because the zero TypeId is the result for a name that is not found, so it must
    // not be entered as a class.
    for (int i = 1; i < P::TypeCount; ++i) {
      const std::string q = P::QualifiedName(static_cast<TypeId>(i));
      const auto cut = q.rfind("::");
      // Keeps the text after the last "::", or the whole name when there is none. emplace does not
      // overwrite, so if two classes shared a short name, the one with the lower id would be
      // found.
      out.emplace(cut == std::string::npos ? q : q.substr(cut + 2), static_cast<TypeId>(i));
    }
    return out;
  }();
  const auto it = byName.find(name);
  return it == byName.end() ? TypeId{} : it->second;
}

// Returns void because the fatal assertions inside leave the function with a plain return. Such a
// failure therefore ends the loop over the samples, while a failed EXPECT lets the next sample
// run.
template <class Model>
void RoundTripEverySample(const Model& model, const std::vector<P::SampleBody>& samples) {
  // Without this check an empty sample list would skip the loop and count as a pass.
  ASSERT_FALSE(samples.empty());
  for (const auto& s : samples) {
    SCOPED_TRACE(s.className);
    const TypeId type = TypeNamed(s.className);
    // A sample whose class name is unknown has to stop here, before the zero type is used to look
    // up a key.
    ASSERT_NE(type, TypeId{});
    Packets::WireReader r(s.body);
    const ModelValue back = model.Deserialize(model.GetKeyImpl(type), {}, r);
    EXPECT_EQ(static_cast<TypeId>(back.Type()), type);
    EXPECT_EQ(WriteWith(model, back), Hex(s.body));
  }
}

// Game subtype tags and the lobby's for the same classes.
const std::map<uint32_t, uint32_t> LobbyTagOf = {{512, 514}, {513, 541}, {514, 542}, {515, 543}, {516, 592}, {517, 596},
                                                 {518, 603}, {519, 513}, {520, 512}, {521, 515}, {522, 516}};

// The length-delimited field number of a two-byte header at i, or 0.
uint32_t TagAt(std::span<const std::byte> b, size_t i) {
  // A header needs two bytes, so the last position cannot hold one. The zero returned is not a
  // valid field number and has no entry in the tag map, which makes the caller's lookup fail as
  // intended.
  if (i + 1 >= b.size()) return 0;
  const auto b0 = static_cast<uint32_t>(b[i]);
  const auto b1 = static_cast<uint32_t>(b[i + 1]);
  // Accepts exactly a two-byte varint: the first byte has its continuation bit set and the second
  // does not. Starting in the middle of a longer number, or on a one-byte header, gives 0.
  if (!(b0 & 0x80) || (b1 & 0x80)) return 0;
  // For 82 20 this gives 2 | (0x20 << 7) = 4098. The low three bits are 2, the length-delimited
  // wire type, and 4098 >> 3 is field 512.
  const uint32_t header = (b0 & 0x7f) | (b1 << 7);
  return (header & 7) == 2 ? header >> 3 : 0;
}

}  // namespace

TEST(SchemaRoundTrip, EveryGameSampleDecodesToItsClassAndReencodesToItself) {
  RoundTripEverySample(Game, P::SampleBodies_game());
}

TEST(SchemaRoundTrip, EveryLobbySampleDecodesToItsClassAndReencodesToItself) {
  RoundTripEverySample(Lobby, P::SampleBodies_lobby());
}

// Every tag of the models is two bytes long, so the bodies align byte for byte.
TEST(SchemaRoundTrip, RecordsOnBothModelsDifferOnlyInSubtypeTags) {
  // Indexed by class name because the two sample lists need not have the same classes or the same
  // order. A class found on one side alone is passed over below.
  std::map<std::string, std::vector<std::byte>> lobby;
  for (auto& s : P::SampleBodies_lobby()) lobby.emplace(s.className, std::move(s.body));
  std::set<std::string> compared;
  std::set<std::string> tagged;
  for (const auto& s : P::SampleBodies_game()) {
    const auto it = lobby.find(s.className);
    if (it == lobby.end()) continue;
    SCOPED_TRACE(s.className);
    compared.insert(s.className);
    const auto& g = s.body;
    const auto& l = it->second;
    // Has to come before the walk, which uses one index for both bodies and checks it against the
    // game's size alone.
    ASSERT_EQ(g.size(), l.size()) << Hex(g) << " / " << Hex(l);
    bool differs = false;
    // The loop header has no increment because the step varies: one byte where the bodies agree,
    // two after a differing tag.
    for (size_t i = 0; i < g.size();) {
      if (g[i] == l[i]) {
        ++i;
        continue;
      }
      // A difference must be noticed at the first byte of a tag. That holds for the mapped pairs
      // because their first bytes differ, such as 8a 20 against ea 21 for 513 and 541. A new pair
      // that differed in its second byte alone would be met one byte late, where TagAt gives 0 and
      // the check fails.
      const auto mapped = LobbyTagOf.find(TagAt(g, i));
      // Both sides are checked: the game's tag must be a known one and the lobby must hold
      // precisely its counterpart. The end test comes first so that the mapped value is not read
      // through an end iterator.
      ASSERT_TRUE(mapped != LobbyTagOf.end() && TagAt(l, i) == mapped->second)
          << "at " << i << ": " << Hex(g) << " / " << Hex(l);
      differs = true;
      i += 2;
    }
    if (differs) tagged.insert(s.className);
  }
  // Guards against a pass with nothing compared, which would happen if the two lists had no class
  // name in common.
  EXPECT_TRUE(compared.count("PcData") && compared.count("RankingDetailInfoData"));
  // Trees and the records that hold a tree member differ; plain records do not.
  for (const char* name : {"MountData", "QuestData", "PassEventQuestData", "RankingData", "EquipmentData"}) {
    EXPECT_TRUE(tagged.count(name)) << name;
  }
  // PcData was compared, as checked above, so its absence here means that its two bodies were
  // identical, not that it was skipped.
  EXPECT_FALSE(tagged.count("PcData"));
}
