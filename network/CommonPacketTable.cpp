#include "network/CommonPacketTable.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"

namespace VantrelPuzzle::Network {

CommonPacketTable& CommonPacketTable::Instance() {
  static CommonPacketTable table;
  return table;
}

CommonPacketTable::CommonPacketTable() {
  _rows = {
    {526, "GCBuildingDataNotifyPacket", Packets::Pellow::TypeId::GCBuildingDataNotifyPacket, "OverwriteBuildingData(BuildingDataList)", {}},
    {634, "GCBuildingDataAllAnsPacket", Packets::Pellow::TypeId::GCBuildingDataAllAnsPacket, "OverwriteBuildingData(BuildingData, BuildingAssign, BuildingMarkCharacter), then Overwr...", {}},
    {2112, "GCDeleteItemNotifyPacket", Packets::Pellow::TypeId::GCDeleteItemNotifyPacket, "DeleteItem(ItemTableId)", {}},
    {2136, "GCUpdateItemNotifyPacket", Packets::Pellow::TypeId::GCUpdateItemNotifyPacket, "if Item is not null: UpdateItem(Item)", {}},
    {2323, "GCReturnToMainPacket", Packets::Pellow::TypeId::GCReturnToMainPacket, "UIToastMessage.Show of the text \"ReturnToMain : {0}\" with {0} = the name of Reason (R...", {}},
    {2435, "GCLoadMailAnsPacket", Packets::Pellow::TypeId::GCLoadMailAnsPacket, "if MailList is not null: SetMailList(MailList); _maxServerMailCount = TotalMailCount; t...", {}},
    {2439, "GCReadMailAnsPacket", Packets::Pellow::TypeId::GCReadMailAnsPacket, "nothing (known id, no common action)", {}},
    {2445, "GCDeleteMailNotifyPacket", Packets::Pellow::TypeId::GCDeleteMailNotifyPacket, "for each id of MailIdList (if not null): UpdateMail(id, true); then CheckNotReadMailDot...", {}},
    {2446, "GCSendMailNotifyPacket", Packets::Pellow::TypeId::GCSendMailNotifyPacket, "the OnNewMail callback if set", {}},
    {3202, "GCPlayerAssetNotifyPacket", Packets::Pellow::TypeId::GCPlayerAssetNotifyPacket, "if List is not null: UpdateAssets(List)", {}},
    {3203, "GCUpdateTicketPacket", Packets::Pellow::TypeId::GCUpdateTicketPacket, "UpdateTicket(packet)", {}},
    {3206, "GCSendPlayerAssetPacket", Packets::Pellow::TypeId::GCSendPlayerAssetPacket, "SetAssets(PlayerAssetMap)", {}},
    {3334, "GCNotifyUpdateQuestAnsPacket", Packets::Pellow::TypeId::GCNotifyUpdateQuestAnsPacket, "UpdateQuestRepeat(UpdateQuestData), then CallNotifyQuestAction(QuestType 2)", {}},
    {3336, "GCNotifyUpdateAchievementDataPacket", Packets::Pellow::TypeId::GCNotifyUpdateAchievementDataPacket, "UpdateAchievement(AchievementData), then CallNotifyQuestAction(QuestType 4)", {}},
    {3341, "GCNotifyUpdateMainQuestPacket", Packets::Pellow::TypeId::GCNotifyUpdateMainQuestPacket, "main-quest step, below", {}},
    {3345, "GCNotifyQuestListAnsPacket", Packets::Pellow::TypeId::GCNotifyQuestListAnsPacket, "UpdateQuestRepeatList(QuestDatas)", {}},
    {3346, "GCNotifyAchieveMentListAnsPacket", Packets::Pellow::TypeId::GCNotifyAchieveMentListAnsPacket, "UpdateAchievementList(AchievementDatas)", {}},
    {3347, "GCNotifyMainQuestAnsPacket", Packets::Pellow::TypeId::GCNotifyMainQuestAnsPacket, "UpdateMainQuestData(MainQuestData, false); then, for any packet with this id, CohortMan...", {}},
    {3387, "GCNotifyQuestCompleteRewardListAnsPacket", Packets::Pellow::TypeId::GCNotifyQuestCompleteRewardListAnsPacket, "UpdateQuestRepeatCompleteRewardList(QuestCompleteRewardDatas), then CallNotifyQuestActi...", {}},
    {3388, "GCNotifyUpdateQuestCompleteRewardAnsPacket", Packets::Pellow::TypeId::GCNotifyUpdateQuestCompleteRewardAnsPacket, "UpdateQuestCompleteReward(QuestCompleteRewardData), then CallNotifyQuestAction(QuestTyp...", {}},
    {3881, "GCSendStageAreaRewardNotifyPacket", Packets::Pellow::TypeId::GCSendStageAreaRewardNotifyPacket, "UpdateStageStarRewardIdList(StageAreaRewardList)", {}},
    {4708, "GCCharacterNotifyPacket", Packets::Pellow::TypeId::GCCharacterNotifyPacket, "nothing (known id, no common action)", {}},
    {4823, "GCUpdateCaptureMissionNotiPacket", Packets::Pellow::TypeId::GCUpdateCaptureMissionNotiPacket, "capture-mission step, below", {}},
    {4826, "GCSendSearchCaptureMissionDataNotifyPacket", Packets::Pellow::TypeId::GCSendSearchCaptureMissionDataNotifyPacket, "SetSearchCaptureMissionDatas(SearchCaptureMissionDataList), SetSearchCaptureMissionRewa...", {}},
    {4902, "GCEnterTotalWarAnsPacket", Packets::Pellow::TypeId::GCEnterTotalWarAnsPacket, "SetTotalWarInfo(packet)", {}},
    {4911, "GCSendTotalWarRewardInfoNotifyPacket", Packets::Pellow::TypeId::GCSendTotalWarRewardInfoNotifyPacket, "SetTotalWarInfo(packet)", {}},
    {5002, "GCBuildingMountReadySlotAnsPacket", Packets::Pellow::TypeId::GCBuildingMountReadySlotAnsPacket, "OverwriteMountReadySlotDatas(MountReadySlot)", {}},
    {5011, "GCBuildingMountReadySlotNotifyPacket", Packets::Pellow::TypeId::GCBuildingMountReadySlotNotifyPacket, "OverwriteMountReadySlotDatas(MountReadySlot), then BuildingManager.RefreshOpenUIs()", {}},
    {5012, "GCBuildingMountTrainingNotifyPacket", Packets::Pellow::TypeId::GCBuildingMountTrainingNotifyPacket, "nothing (known id, no common action)", {}},
    {5022, "GCBuildingBankDepositInfoAnsPacket", Packets::Pellow::TypeId::GCBuildingBankDepositInfoAnsPacket, "OverWriteBankDepositDatas(datas)", {}},
    {5024, "GCBuildingFountainInfoAnsPacket", Packets::Pellow::TypeId::GCBuildingFountainInfoAnsPacket, "OverwriteFountainDatas(datas)", {}},
    {5032, "GCBuildingWarehouseInfoAnsPacket", Packets::Pellow::TypeId::GCBuildingWarehouseInfoAnsPacket, "OverwriteBuildingWarehouseDatas(datas)", {}},
    {5033, "GCBuildingWarehouseAssetUpdateNotifyPacket", Packets::Pellow::TypeId::GCBuildingWarehouseAssetUpdateNotifyPacket, "OverwriteBuildingWarehouseData(Data), then BuildingManager.RefreshOpenUIs()", {}},
    {5035, "GCBuildingProduceInfoDataAllAnsPacket", Packets::Pellow::TypeId::GCBuildingProduceInfoDataAllAnsPacket, "OverwriteBuildingProduceDatas(datas), then OverwriteBuildingProduceUnitDatas(UnitDatas)", {}},
    {5040, "GCBuildingPubTrickeryNextRewardTimeNotifyPacket", Packets::Pellow::TypeId::GCBuildingPubTrickeryNextRewardTimeNotifyPacket, "OverwritePubDatas(NextRewardTime)", {}},
    {5213, "GCMissionDataAnsPacket", Packets::Pellow::TypeId::GCMissionDataAnsPacket, "StationMissionCompleteCount = MissionCompleteCount; StationMissionResetTime = MissionRe...", {}},
    {5308, "GCCraftDataAnsPacket", Packets::Pellow::TypeId::GCCraftDataAnsPacket, "OverwriteCraftDatas(CraftDataList)", {}},
    {5402, "GCShopMainInfoAnsPacket", Packets::Pellow::TypeId::GCShopMainInfoAnsPacket, "SetShopGachas(ShopGachaDatas)", {}},
    {5409, "GCShopMainUserStateAnsPacket", Packets::Pellow::TypeId::GCShopMainUserStateAnsPacket, "SetShopState(UserState)", {}},
    {5416, "GCShopMainPopUpStoreNewInfoNotifyPacket", Packets::Pellow::TypeId::GCShopMainPopUpStoreNewInfoNotifyPacket, "AddPopupStoreData(NewPopUpStorDatas)", {}},
    {5417, "GCShopMainPopUpStoreProcessionNotifyPacket", Packets::Pellow::TypeId::GCShopMainPopUpStoreProcessionNotifyPacket, "SetPopupStoreData(PopUpStorDatas)", {}},
    {5502, "GCEventAttendanceInfoAnsPacket", Packets::Pellow::TypeId::GCEventAttendanceInfoAnsPacket, "SetEventAttendanceDatas(AttendanceDatas)", {}},
    {5611, "GCUpdateEquipmentNotifyPacket", Packets::Pellow::TypeId::GCUpdateEquipmentNotifyPacket, "UpdateEquipmentData(EquipmentData, isNew), then UpdateEquipmentSlotData(SlotType, Level...", {}},
    {5614, "GCSendEquipmentSlotDataNotifyPacket", Packets::Pellow::TypeId::GCSendEquipmentSlotDataNotifyPacket, "UpdateEquipmentSlotData(EquimentSlotDataMap)", {}},
    {5713, "GCUpdateMountNotifyPacket", Packets::Pellow::TypeId::GCUpdateMountNotifyPacket, "UpdateMountData(MountData, isNew), then UpdateMountSlotLevel(SlotType, Level, Exp)", {}},
    {5714, "GCAcquireMountBabyNotifyPacket", Packets::Pellow::TypeId::GCAcquireMountBabyNotifyPacket, "UpdateMountBabyData(MountBabyData)", {}},
    {5719, "GCSendMountBabyDataNotifyPacket", Packets::Pellow::TypeId::GCSendMountBabyDataNotifyPacket, "UpdateMountBabyDatas(MountBabyDataList)", {}},
    {5720, "GCSendMountSlotDataNotifyPacket", Packets::Pellow::TypeId::GCSendMountSlotDataNotifyPacket, "UpdateMountSlotData(MountSlotDataMap)", {}},
    {5801, "GCSendHeroDataNotifyPacket", Packets::Pellow::TypeId::GCSendHeroDataNotifyPacket, "SetHeroList(HeroDataList)", {}},
    {5802, "GCUpdateHeroExpNotifyPacket", Packets::Pellow::TypeId::GCUpdateHeroExpNotifyPacket, "SetHeroExp(HeroExp)", {}},
    {5912, "GCPassEventNotifyPacket", Packets::Pellow::TypeId::GCPassEventNotifyPacket, "SetSeasonPassEventData(PassEventData)", {}},
    {5913, "GCPassEventQuestListNotifyPacket", Packets::Pellow::TypeId::GCPassEventQuestListNotifyPacket, "SetSeasonPassEventQuestData(PassEventQuestDatas)", {}},
    {5914, "GCPassEventLevelRewardListNotifyPacket", Packets::Pellow::TypeId::GCPassEventLevelRewardListNotifyPacket, "SetSeasonPassEventLevelRewardData(PassEventLevelRewardDatas)", {}},
    {5915, "GCUpdatePassEventNotifyPacket", Packets::Pellow::TypeId::GCUpdatePassEventNotifyPacket, "UpdateSeasonPassEventData(PassEventData)", {}},
    {5916, "GCUpdatePassEventQuestListNotifyPacket", Packets::Pellow::TypeId::GCUpdatePassEventQuestListNotifyPacket, "UpdateSeasonPassEventQuestData(PassEventQuestDatas)", {}},
    {5917, "GCUpdatePassEventRewardLevelListNotifyPacket", Packets::Pellow::TypeId::GCUpdatePassEventRewardLevelListNotifyPacket, "UpdateSeasonPassEventLevelRewardData(PassEventLevelRewardDatas)", {}},
    {6005, "GCSendCostumeDataNotifyPacket", Packets::Pellow::TypeId::GCSendCostumeDataNotifyPacket, "UpdateCostumeList(CostumeDataList)", {}},
    {6006, "GCUpdateCostumeNotifyPacket", Packets::Pellow::TypeId::GCUpdateCostumeNotifyPacket, "UpdateCostumeList(CostumeTableId) (one costume)", {}},
  };
  std::sort(_rows.begin(), _rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
}

const CommonPacketTable::Row* CommonPacketTable::Find(int id) const {
  auto it = std::lower_bound(_rows.begin(), _rows.end(), id, [](const Row& r, int v) { return r.id < v; });
  return it != _rows.end() && it->id == id ? &*it : nullptr;
}

bool CommonPacketTable::Bind(int id, Receiver receiver) {
  auto* row = const_cast<Row*>(Find(id));
  if (!row) return false;
  row->bound = std::move(receiver);
  return true;
}

void CommonPacketTable::Unbind(int id) {
  if (auto* row = const_cast<Row*>(Find(id))) row->bound = nullptr;
}

void CommonPacketTable::UnbindAll() {
  for (auto& r : _rows) r.bound = nullptr;
}

void CommonPacketTable::Apply(PellowBase::PacketBase& packet) const {
  const Row* row = Find(packet.PacketId);
  if (!row || !row->bound || packet.ModelTypeId() != row->type) return;
  row->bound(packet);
}

std::vector<int> CommonPacketTable::UnboundIds() const {
  std::vector<int> ids;
  for (auto& r : _rows)
    if (!r.bound) ids.push_back(r.id);
  return ids;
}

void CommonPacketTable::LogUnboundOnce() {
  if (_logged) return;
  _logged = true;
  auto ids = UnboundIds();
  if (!ids.empty()) Engine::Log::Infof("network: common packets without receiver: {}", fmt::join(ids, ", "));
}

}  // namespace VantrelPuzzle::Network
