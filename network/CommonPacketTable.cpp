/*
 * Holds one table, sorted by packet id, that pairs each listed packet class with at most one
 * receiver. The set of rows is fixed when the table is built; afterwards binding and unbinding
 * change only the receivers, so lookups can rely on the order. GameSession passes each packet that
 * carries no error to Apply, ahead of the request's own handler and the subscriptions.
 */
#include "network/CommonPacketTable.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "PellowCore.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Network {

namespace {

namespace CG = PellowShare::Packet::CGPacket;

// Takes the id and the type tag from the same class P, so the two cannot disagree within a row.
// The receiver starts empty.
template <class P>
CommonPacketTable::Row RowOf() {
  return {static_cast<int>(P::kId), Packets::Pellow::Traits<P>::Type, {}};
}

}  // namespace

// Built on the first call, so code that binds during start-up finds the rows already in place.
CommonPacketTable& CommonPacketTable::Instance() {
  static CommonPacketTable table;
  return table;
}

CommonPacketTable::CommonPacketTable() {
  _rows = {
    RowOf<CG::GCBuildingDataNotifyPacket>(),
    RowOf<CG::GCBuildingDataAllAnsPacket>(),
    RowOf<CG::GCDeleteItemNotifyPacket>(),
    RowOf<CG::GCUpdateItemNotifyPacket>(),
    RowOf<CG::GCReturnToMainPacket>(),
    RowOf<CG::GCLoadMailAnsPacket>(),
    RowOf<CG::GCReadMailAnsPacket>(),
    RowOf<CG::GCDeleteMailNotifyPacket>(),
    RowOf<CG::GCSendMailNotifyPacket>(),
    RowOf<CG::GCPlayerAssetNotifyPacket>(),
    RowOf<CG::GCUpdateTicketPacket>(),
    RowOf<CG::GCSendPlayerAssetPacket>(),
    RowOf<CG::GCNotifyUpdateQuestAnsPacket>(),
    RowOf<CG::GCNotifyUpdateAchievementDataPacket>(),
    RowOf<CG::GCNotifyUpdateMainQuestPacket>(),
    RowOf<CG::GCNotifyQuestListAnsPacket>(),
    RowOf<CG::GCNotifyAchieveMentListAnsPacket>(),
    RowOf<CG::GCNotifyMainQuestAnsPacket>(),
    RowOf<CG::GCNotifyQuestCompleteRewardListAnsPacket>(),
    RowOf<CG::GCNotifyUpdateQuestCompleteRewardAnsPacket>(),
    RowOf<CG::GCSendStageAreaRewardNotifyPacket>(),
    RowOf<CG::GCCharacterNotifyPacket>(),
    RowOf<CG::GCUpdateCaptureMissionNotiPacket>(),
    RowOf<CG::GCSendSearchCaptureMissionDataNotifyPacket>(),
    RowOf<CG::GCEnterTotalWarAnsPacket>(),
    RowOf<CG::GCSendTotalWarRewardInfoNotifyPacket>(),
    RowOf<CG::GCBuildingMountReadySlotAnsPacket>(),
    RowOf<CG::GCBuildingMountReadySlotNotifyPacket>(),
    RowOf<CG::GCBuildingMountTrainingNotifyPacket>(),
    RowOf<CG::GCBuildingBankDepositInfoAnsPacket>(),
    RowOf<CG::GCBuildingFountainInfoAnsPacket>(),
    RowOf<CG::GCBuildingWarehouseInfoAnsPacket>(),
    RowOf<CG::GCBuildingWarehouseAssetUpdateNotifyPacket>(),
    RowOf<CG::GCBuildingProduceInfoDataAllAnsPacket>(),
    RowOf<CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket>(),
    RowOf<CG::GCMissionDataAnsPacket>(),
    RowOf<CG::GCCraftDataAnsPacket>(),
    RowOf<CG::GCShopMainInfoAnsPacket>(),
    RowOf<CG::GCShopMainUserStateAnsPacket>(),
    RowOf<CG::GCShopMainPopUpStoreNewInfoNotifyPacket>(),
    RowOf<CG::GCShopMainPopUpStoreProcessionNotifyPacket>(),
    RowOf<CG::GCEventAttendanceInfoAnsPacket>(),
    RowOf<CG::GCUpdateEquipmentNotifyPacket>(),
    RowOf<CG::GCSendEquipmentSlotDataNotifyPacket>(),
    RowOf<CG::GCUpdateMountNotifyPacket>(),
    RowOf<CG::GCAcquireMountBabyNotifyPacket>(),
    RowOf<CG::GCSendMountBabyDataNotifyPacket>(),
    RowOf<CG::GCSendMountSlotDataNotifyPacket>(),
    RowOf<CG::GCSendHeroDataNotifyPacket>(),
    RowOf<CG::GCUpdateHeroExpNotifyPacket>(),
    RowOf<CG::GCPassEventNotifyPacket>(),
    RowOf<CG::GCPassEventQuestListNotifyPacket>(),
    RowOf<CG::GCPassEventLevelRewardListNotifyPacket>(),
    RowOf<CG::GCUpdatePassEventNotifyPacket>(),
    RowOf<CG::GCUpdatePassEventQuestListNotifyPacket>(),
    RowOf<CG::GCUpdatePassEventRewardLevelListNotifyPacket>(),
    RowOf<CG::GCSendCostumeDataNotifyPacket>(),
    RowOf<CG::GCUpdateCostumeNotifyPacket>(),
  };
  // Find does a binary search and needs ascending ids. The list above can therefore be in any
  // order, and a new row can go anywhere in it.
  std::sort(_rows.begin(), _rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
}

// lower_bound stops at the first id that is not smaller, so the equality test is needed: with rows
// 10 and 20, looking for 15 lands on 20 and gives null. The pointer stays good because rows are
// not added or removed after construction.
const CommonPacketTable::Row* CommonPacketTable::Find(int id) const {
  auto it = std::lower_bound(_rows.begin(), _rows.end(), id, [](const Row& r, int v) { return r.id < v; });
  return it != _rows.end() && it->id == id ? &*it : nullptr;
}

// A second Bind for the same id replaces the first receiver; receivers do not add up.
bool CommonPacketTable::Bind(int id, Receiver receiver) {
  auto* row = const_cast<Row*>(Find(id));
  if (!row) return false;
  row->bound = std::move(receiver);
  return true;
}

// An id without a row is ignored.
void CommonPacketTable::Unbind(int id) {
  if (auto* row = const_cast<Row*>(Find(id))) row->bound = nullptr;
}

void CommonPacketTable::UnbindAll() {
  for (auto& r : _rows) r.bound = nullptr;
}

void CommonPacketTable::Apply(PellowBase::PacketBase& packet) const {
  const Row* row = Find(packet.PacketId);
  // The type test lets a receiver cast the packet to its row's class without checking again, as
  // BindOwnCommonRows does.
  if (!row || !row->bound || packet.ModelTypeId() != row->type) return;
  row->bound(packet);
}

// Ids come out ascending, in row order.
std::vector<int> CommonPacketTable::UnboundIds() const {
  std::vector<int> ids;
  for (auto& r : _rows)
    if (!r.bound) ids.push_back(r.id);
  return ids;
}

// Only the first call can log, even if it found nothing to report, so it belongs after the
// receivers are bound.
void CommonPacketTable::LogUnboundOnce() {
  if (_logged) return;
  _logged = true;
  auto ids = UnboundIds();
  if (!ids.empty()) Engine::Log::Infof("network: common packets without receiver: {}", fmt::join(ids, ", "));
}

}  // namespace VantrelPuzzle::Network
