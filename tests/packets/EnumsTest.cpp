/*
 * Pins down the numbers that the client and its peers share: enum values, the names printed for
 * them, packet ids, and the marking of developer packets. Expected values stand as plain literals,
 * so a renumbered or reordered enumerator shows up as a failing row instead of passing along with
 * its name. The tests share no mutable state and can run in any order; most of them walk a local
 * table of actual and wanted values. Two go further and run the serializers: one to show that a
 * number without a name survives coding, the other to show that chat packets belong to neither the
 * game nor the lobby model.
 */
#include <gtest/gtest.h>

#include <string>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "PellowTypes.h"
#include "packets/wire/CodecError.h"

using namespace PellowBase;
using Packets::Pellow::TypeId;
using PellowShare::Packet::CBPacketId;
using PellowShare::Packet::CFPacketId;
using PellowShare::Packet::CGPacketId;
using PellowShare::Packet::CLPacketId;

namespace {

// Brings any enum to int32_t, so values of unrelated enum types fit in one table column and a
// failed comparison prints numbers.
template <class E>
int32_t V(E e) {
  return static_cast<int32_t>(e);
}

}  // namespace

// Covers three outcomes of ToString: a named value, a value in a gap, and a value that two names
// share. A value without a name comes back as its decimal digits, so 126, lying between the named
// 125 and 127, prints as "126".
TEST(Enums, NameFunctionGivesTheFirstNameOrTheNumber) {
  // One side is a std::string, so the comparison is by content; with two char pointers EXPECT_EQ
  // would compare addresses.
  struct Case {
    std::string got;
    const char* want;
  };
  // The casts from plain numbers tie each name to its number; using the enumerator instead would
  // still pass if its value moved.
  const Case cases[] = {
      {ToString(static_cast<ContentsErrorCode>(-1)), "UNKNOWN"},
      {ToString(static_cast<ContentsErrorCode>(0)), "SUCCESS"},
      {ToString(static_cast<ContentsErrorCode>(614)), "EXPIRED_SEARCH_TIME"},
      {ToString(static_cast<ContentsErrorCode>(688)), "MAX_STACK_ITEM"},
      {ToString(static_cast<ContentsErrorCode>(783)), "ALREADY_CLEARED_STAGE_MAX_STAR"},
      {ToString(static_cast<ContentsErrorCode>(125)), "DONT_HAVE_TOWNSET"},
      {ToString(static_cast<ContentsErrorCode>(127)), "DUPLICATE_CONNECTION"},
      {ToString(static_cast<ContentsErrorCode>(126)), "126"},
      {ToString(static_cast<ContentsErrorCode>(735)), "735"},
      {ToString(static_cast<ContentsErrorCode>(784)), "784"},
      // two names share 1603: the first one listed names it
      {ToString(static_cast<AssetUpdateReason>(1603)), "Pass_Event_Receive_Many_Reward"},
      {ToString(AssetUpdateReason::Pass_Event_Receive_Reward), "Pass_Event_Receive_Many_Reward"},
      {ToString(static_cast<AssetUpdateReason>(65535)), "Max"},
      {ToString(static_cast<ItemType>(8)), "8"},
      {ToString(static_cast<ItemType>(33)), "MountBabyTicket"},
      {ToString(static_cast<CharacterElementType>(0)), "0"},
      {ToString(CharacterElementType::ALL), "ALL"},
      {ToString(static_cast<LanguageType>(-1)), "INVALID"},
      {ToString(static_cast<GameConfigType>(2)), "NOTICE_URL"},
      {ToString(PellowShare::CheckTarget::CHAT), "CHAT"},
      {ToString(static_cast<ShopPlatformType>(2)), "Apple"},
      {ToString(static_cast<QuestObjectType>(58)), "RiderGachaCountHave"},
      {ToString(static_cast<QuestObjectCondition>(74)), "HeroLevel"},
      {ToString(static_cast<ChatChannelType>(5)), "WHISPER"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The shared enums that share a name or a meaning with a design-table enum keep
// their own numbering.
TEST(Enums, SharedNumberingsThatDifferFromTheTables) {
  struct Case {
    int32_t got;
    int32_t want;
  };
  // The orders here are easy to assume wrongly: Unique (2) comes before Rare (3), and Legend (4)
  // before Epic (5).
  const Case cases[] = {
      {V(ItemGrade::None), 0},
      {V(ItemGrade::Common), 1},
      {V(ItemGrade::Unique), 2},
      {V(ItemGrade::Rare), 3},
      {V(ItemGrade::Legend), 4},
      {V(ItemGrade::Epic), 5},
      {V(GetRewardType::All), 1},
      {V(GetRewardType::Select), 2},
      {V(GetRewardType::Random), 3},
      {V(NewSkillType::Normal), 1},
      {V(NewSkillType::Leader), 2},
      {V(SearchConfigType::None), 0},
      {V(SearchConfigType::RetrySearchAdCountPerDay), 29},
      {V(BuildingConfigType::AssignCoolTime), 8},
      {V(TotalWarConfigType::MaxTotalWarTicket), 4},
      {V(ServerType::UNKNOWN), 0},
      {V(ServerType::MAX), 11},
      {V(CharacterElementType::Fire), 1},
      {V(CharacterElementType::Dark), 16},
      {V(DailyRouletteBoardType::DailyRoulette12), 12},
      {V(BuildingType::Grassland), 17},
      {V(RelayId::SendMailNotify), 4},
      {V(QuestType::MAX), 7},
      {V(ShopPlatformType::Android), 1},
  };
  // The row index goes into the message because several rows want the same number, and two bare
  // integers would not tell them apart.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// A peer may send an enum number that has no name here. The round trip shows that the codec
// neither rejects 8 and 126 nor replaces them with a default: both are written and read as plain
// integers.
TEST(Enums, UnnamedValuesTravelUnchanged) {
  const PellowShare::Packet::CGPacketSerializer game;
  PlayerAssetInfo info;
  info.ItemType = static_cast<ItemType>(8);
  info.ErrorCode = static_cast<ContentsErrorCode>(126);
  std::vector<std::byte> body;
  game.SerializeValue(body, info);
  Packets::WireReader reader(body);
  // The empty second argument passes no existing object, so the reader makes a new one of the
  // class that the key selects.
  auto back = game.Deserialize(game.GetKeyImpl<PlayerAssetInfo>(), {}, reader);
  const auto* read = Packets::Pellow::Get<PlayerAssetInfo>(back);
  // Get yields null if the value holds another class, so the fatal check has to come before the
  // two reads through the pointer.
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(V(read->ItemType), 8);
  EXPECT_EQ(V(read->ErrorCode), 126);
}

TEST(PacketIds, ClassIdsGroupBoundsAndIdOnlyMembers) {
  struct Case {
    int32_t got;
    int32_t want;
  };
  // An answer's id can't be worked out from its request's: the login pair is 2306 and 2313. Group
  // bounds are members of the same enum as the packets. In the lobby enum the group runs from 1 to
  // 128 and Max is 129, one past its end.
  const Case cases[] = {
      {V(CGPacketId::CG_LoginReqPacketId), 2306},
      {V(CGPacketId::GC_LoginAnsPacketId), 2313},
      {V(CGPacketId::GC_BuildingUnAssignAnsPacketId), 628},
      {V(CGPacketId::GC_RequestAnsPacketId), 2320},
      {V(CGPacketId::CG_ShopMainTestPurchaseCashReqPacketId), 5412},
      {V(CGPacketId::Ch_angeSearchLevelReqPacketId), 4831},
      {V(CGPacketId::AdminCommandPacketGroupStart), 129},
      {V(CGPacketId::AdminCommandPacketGroupEnd), 256},
      {V(CGPacketId::CharacterPacketGroupStart), 4699},
      {V(CGPacketId::EventAttendancePacketGroupEnd), 5509},
      {V(CGPacketId::CostumePacketGroupEnd), 6099},
      {V(CGPacketId::Max), 8192},
      {V(CLPacketId::LobbyPacketGroupStart), 1},
      {V(CLPacketId::CL_EnterLobbyReqPacketId), 2},
      {V(CLPacketId::LC_EnterLobbyAnsPacketId), 3},
      {V(CLPacketId::LobbyPacketGroupEnd), 128},
      {V(CLPacketId::Max), 129},
      {V(CFPacketId::ChatPacketGroupStart), 1},
      {V(CFPacketId::CF_LoginReqPacketId), 2},
      {V(CFPacketId::FC_DiconnectNotifyPacketId), 25},
      {V(CFPacketId::Max), 129},
      {V(CBPacketId::BattleGamePacketGroupStart), 1},
      {V(CBPacketId::BattleGamePacketGroupEnd), 128},
      {V(CBPacketId::Max), 129},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// A default-constructed packet already carries the id of its class, so building code doesn't set
// it. The bare base has id 0.
TEST(PacketIds, ConstructorsCarryTheirOwnId) {
  using namespace PellowShare::Packet::CGPacket;
  const CGLoginReqPacket login;
  EXPECT_EQ(login.PacketId, 2306);
  EXPECT_EQ(login.FootPrint, 0);
  EXPECT_EQ(GCLoginAnsPacket().PacketId, 2313);
  EXPECT_EQ(GCBuildingUnAssignAnsPacket().PacketId, 628);
  EXPECT_EQ(PellowShare::Packet::CFPacket::FCSendMessageToUserNotifyPacket().PacketId, 10);
  EXPECT_EQ(PacketBase().PacketId, 0);
}

// A class that a model doesn't hold has key -1, and serializing it throws UnexpectedType. Printing
// doesn't depend on a model, so the same packet still has a readable text form.
TEST(PacketIds, ChatPacketsAreKnownToNoModel) {
  const PellowShare::Packet::CGPacketSerializer game;
  const PellowShare::Packet::CLPacketSerializer lobby;
  using PellowShare::Packet::CFPacket::CFOutpostPositionReqPacket;
  EXPECT_EQ(game.GetKeyImpl<CFOutpostPositionReqPacket>(), -1);
  EXPECT_EQ(lobby.GetKeyImpl<CFOutpostPositionReqPacket>(), -1);
  CFOutpostPositionReqPacket chat;
  chat.Position = SharedVector3(1.0f, 2.0f, 3.0f);
  std::vector<std::byte> body;
  try {
    game.Serialize(body, chat);
    // FAIL records the failure and returns from the test; it reports the case where Serialize
    // didn't throw.
    FAIL();
  } catch (const Packets::CodecError& e) {
    EXPECT_EQ(e.Kind(), Packets::CodecErrorKind::UnexpectedType);
  }
  // The refusal comes without a single byte being left in the buffer.
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(ToString(chat), "CFOutpostPositionReqPacket{PacketId: 13, Position: (1, 2, 3)}");
}

TEST(PacketIds, DeveloperPacketsAreMarked) {
  struct Case {
    TypeId type;
    bool dev;
  };
  // The mark doesn't follow the subject of a packet: the admin command request has it and its
  // answer doesn't, and the test purchase has it while the ordinary purchase doesn't.
  const Case cases[] = {
      {TypeId::CGAdminCommandReqPacket, true},
      {TypeId::CGAdminCommandNoTraceableReqPacket, true},
      {TypeId::CGDevLoginReqPacket, true},
      {TypeId::CGShopMainTestPurchaseCashReqPacket, true},
      {TypeId::CGShopMainPurchaseCashReqPacket, false},
      {TypeId::CGLoginReqPacket, false},
      {TypeId::GCAdminCommandAnsPacket, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Packets::Pellow::IsDevOnly(c.type), c.dev) << Packets::Pellow::QualifiedName(c.type);
}
