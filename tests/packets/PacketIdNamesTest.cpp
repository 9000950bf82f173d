/*
 * Checks that packet id names, packet classes and the ids carried by decoded packets all agree. A
 * table of rows brings together, for each game packet, the enumerator's value, a number written
 * out by hand, the class constant and a factory. The test compares the numbers, then builds a
 * default packet and sends it through the serializer to see that the id survives. The lobby entry
 * packet gets the same treatment in a test of its own, without a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "PellowCore.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowLobby.h"

// The handler tables of both sessions are keyed by these id names, so each must
// name its packet's own id: a schema row that gave a class another class's id
// would route its packets to the wrong handler without any decode failing.
namespace {

namespace CG = PellowShare::Packet::CGPacket;
namespace CL = PellowShare::Packet::CLPacket;
using PellowShare::Packet::CGPacketId;
using PellowShare::Packet::CLPacketId;

// Holds three separate sources for one id. The literal is the reference, so a mistake shared by
// the enum and the class is still caught.
struct IdRow {
  const char* name;
  int32_t enumValue;
  int32_t expected;
  int32_t classId;
  // A plain function pointer keeps the row copyable, which filling the vector from a braced list
  // requires. Holding the packet itself in a unique_ptr would break that.
  std::unique_ptr<PellowBase::PacketBase> (*make)();
};

// The class is a template argument and the enumerator a normal one, so the compiler accepts any
// pairing of the two. Nothing but the comparison at run time reveals a mismatched row.
template <class Packet>
IdRow Row(const char* name, auto id, int32_t expected) {
  // The lambda captures nothing, which is what allows it to convert to the function pointer. It
  // names the base type explicitly because make_unique yields a pointer to the concrete class.
  return {name, static_cast<int32_t>(id), expected, static_cast<int32_t>(Packet::kId),
          [] { return std::unique_ptr<PellowBase::PacketBase>(std::make_unique<Packet>()); }};
}

// Uses the enumerator's name twice, as text for the failure trace and as the value looked up in
// CGPacketId, so the two cannot drift apart. Class is looked up in the game packet namespace.
#define GAME_ROW(Class, Id, Expected) Row<CG::Class>(#Id, CGPacketId::Id, Expected)

// A packet is covered only if it has a row here. When adding one, write the expected id as a
// literal; taking it from the enum or the class would make one of the comparisons compare a value
// with itself.
std::vector<IdRow> GameRows() {
  return {
      GAME_ROW(CGAdminCommandNoTraceableReqPacket, CG_AdminCommandNoTraceableReqPacketId, 132),
      GAME_ROW(CGLatencyReqPacket, CG_LatencyReqPacketId, 2354),
      GAME_ROW(CGLoginReqPacket, CG_LoginReqPacketId, 2306),
      GAME_ROW(CGStartLatencyReqPacket, CG_StartLatencyReqPacketId, 2353),
      GAME_ROW(CGUpdateServerTimeNontraceableReqPacket, CG_UpdateServerTimeNontraceableReqPacketId, 2333),
      GAME_ROW(GCAnnouncementMessagePacket, GC_AnnouncementMessagePacketId, 2325),
      GAME_ROW(GCBuildingDataNotifyPacket, GC_BuildingDataNotifyPacketId, 526),
      GAME_ROW(GCBuildingEffectValueListAnsPacket, GC_BuildingEffectValueListAnsPacketId, 5028),
      GAME_ROW(GCBuildingMountReadySlotNotifyPacket, GC_BuildingMountReadySlotNotifyPacketId, 5011),
      GAME_ROW(GCBuildingMountTrainingNotifyPacket, GC_BuildingMountTrainingNotifyPacketId, 5012),
      GAME_ROW(GCBuildingPubTrickeryNextRewardTimeNotifyPacket, GC_BuildingPubTrickeryNextRewardTimeNotifyPacketId, 5040),
      GAME_ROW(GCBuildingWarehouseAssetUpdateNotifyPacket, GC_BuildingWarehouseAssetUpdateNotifyPacketId, 5033),
      GAME_ROW(GCCharacterNotifyPacket, GC_CharacterNotifyPacketId, 4708),
      GAME_ROW(GCDeleteItemNotifyPacket, GC_DeleteItemNotifyPacketId, 2112),
      GAME_ROW(GCDeleteMailNotifyPacket, GC_DeleteMailNotifyPacketId, 2445),
      GAME_ROW(GCLatencyAnsPacket, GC_LatencyAnsPacketId, 2355),
      GAME_ROW(GCLoginDataAnsPacket, GC_LoginDataAnsPacketId, 2316),
      GAME_ROW(GCMailInfoNotifyPacket, GC_MailInfoNotifyPacketId, 2442),
      GAME_ROW(GCNotifyAchieveMentListAnsPacket, GC_NotifyAchieveMentListAnsPacketId, 3346),
      GAME_ROW(GCNotifyMainQuestAnsPacket, GC_NotifyMainQuestAnsPacketId, 3347),
      GAME_ROW(GCNotifyPatchPacket, GC_NotifyPatchPacketId, 2335),
      GAME_ROW(GCNotifyQuestCompleteRewardListAnsPacket, GC_NotifyQuestCompleteRewardListAnsPacketId, 3387),
      GAME_ROW(GCNotifyQuestListAnsPacket, GC_NotifyQuestListAnsPacketId, 3345),
      GAME_ROW(GCNotifyUpdateAchievementDataPacket, GC_NotifyUpdateAchievementDataPacketId, 3336),
      GAME_ROW(GCNotifyUpdateMainQuestPacket, GC_NotifyUpdateMainQuestPacketId, 3341),
      GAME_ROW(GCNotifyUpdateQuestAnsPacket, GC_NotifyUpdateQuestAnsPacketId, 3334),
      GAME_ROW(GCNotifyUpdateQuestCompleteRewardAnsPacket, GC_NotifyUpdateQuestCompleteRewardAnsPacketId, 3388),
      GAME_ROW(GCPlayerAssetNotifyPacket, GC_PlayerAssetNotifyPacketId, 3202),
      GAME_ROW(GCPrintMessageNotifyPacket, GC_PrintMessageNotifyPacketId, 133),
      GAME_ROW(GCRefreshMissionNotiPacket, GC_RefreshMissionNotiPacketId, 5205),
      GAME_ROW(GCRemoveAnnouncementMessagePacket, GC_RemoveAnnouncementMessagePacketId, 2326),
      GAME_ROW(GCReturnToMainPacket, GC_ReturnToMainPacketId, 2323),
      GAME_ROW(GCSendCharacterDeckListAnsPacket, GC_SendCharacterDeckListAnsPacketId, 4716),
      GAME_ROW(GCSendCostumeDataNotifyPacket, GC_SendCostumeDataNotifyPacketId, 6005),
      GAME_ROW(GCSendEquipmentSlotDataNotifyPacket, GC_SendEquipmentSlotDataNotifyPacketId, 5614),
      GAME_ROW(GCSendHeroDataNotifyPacket, GC_SendHeroDataNotifyPacketId, 5801),
      GAME_ROW(GCSendMailNotifyPacket, GC_SendMailNotifyPacketId, 2446),
      GAME_ROW(GCSendMountBabyDataNotifyPacket, GC_SendMountBabyDataNotifyPacketId, 5719),
      GAME_ROW(GCSendMountSlotDataNotifyPacket, GC_SendMountSlotDataNotifyPacketId, 5720),
      GAME_ROW(GCSendPlayerAssetPacket, GC_SendPlayerAssetPacketId, 3206),
      GAME_ROW(GCSendSearchCaptureMissionDataNotifyPacket, GC_SendSearchCaptureMissionDataNotifyPacketId, 4826),
      GAME_ROW(GCSendStageAreaRewardNotifyPacket, GC_SendStageAreaRewardNotifyPacketId, 3881),
      GAME_ROW(GCSendTotalWarRewardInfoNotifyPacket, GC_SendTotalWarRewardInfoNotifyPacketId, 4911),
      GAME_ROW(GCShopMainPopUpStoreNewInfoNotifyPacket, GC_ShopMainPopUpStoreNewInfoNotifyPacketId, 5416),
      GAME_ROW(GCShopMainPopUpStoreProcessionNotifyPacket, GC_ShopMainPopUpStoreProcessionNotifyPacketId, 5417),
      GAME_ROW(GCUpdateCaptureMissionNotiPacket, GC_UpdateCaptureMissionNotiPacketId, 4823),
      GAME_ROW(GCUpdateCostumeNotifyPacket, GC_UpdateCostumeNotifyPacketId, 6006),
      GAME_ROW(GCUpdateDeckAnsPacket, GC_UpdateDeckAnsPacketId, 3085),
      GAME_ROW(GCUpdateHeroExpNotifyPacket, GC_UpdateHeroExpNotifyPacketId, 5802),
      GAME_ROW(GCUpdateItemNotifyPacket, GC_UpdateItemNotifyPacketId, 2136),
      GAME_ROW(GCUpdateTicketPacket, GC_UpdateTicketPacketId, 3203),
  };
}

TEST(PacketIdNames, EachNamesItsOwnPacketAndSurvivesTheWire) {
  const PellowShare::Packet::CGPacketSerializer game;
  for (const IdRow& row : GameRows()) {
    SCOPED_TRACE(row.name);
    // These two lines compare the enumerator and the class constant with the literal separately,
    // so a failure shows which one is off. For the login request all three must be 2306.
    EXPECT_EQ(row.enumValue, row.expected);
    EXPECT_EQ(row.classId, row.expected);
    auto packet = row.make();
    // The packet is default constructed, so this is the id its constructor sets, which could
    // differ from kId.
    EXPECT_EQ(packet->PacketId, row.expected);
    std::vector<std::byte> body;
    // The packet's fields are left at their defaults, since this test is about the id and not the
    // contents.
    game.Serialize(body, *packet);
    auto back = game.Deserialize(body);
    ASSERT_NE(back, nullptr);
    // The id of a decoded packet follows from which class the reader chose, so a wrong tag in the
    // serializer's mapping would show up here.
    EXPECT_EQ(back->PacketId, row.expected);
  }
}

TEST(PacketIdNames, TheLobbyEntryNamesItsOwnPacket) {
  const PellowShare::Packet::CLPacketSerializer lobby;
  // Pins the enumerator to a literal first. The later checks compare against the enumerator, so
  // without this line a changed value could pass unnoticed as long as the class changed with it.
  EXPECT_EQ(static_cast<int32_t>(CLPacketId::CL_EnterLobbyReqPacketId), 2);
  CL::CLEnterLobbyReqPacket entry;
  EXPECT_EQ(entry.PacketId, static_cast<int32_t>(CLPacketId::CL_EnterLobbyReqPacketId));
  std::vector<std::byte> body;
  lobby.Serialize(body, entry);
  auto back = lobby.Deserialize(body);
  // Ends the test on a null result, because the next line dereferences the pointer.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->PacketId, static_cast<int32_t>(CLPacketId::CL_EnterLobbyReqPacketId));
}

}  // namespace
