/*
 * Sends the ranch's requests and applies their answers. Each public method fills a packet and
 * hands it to the session with the answer's packet id and a callback; that callback passes the
 * answer to an On... handler. The handlers first check that the mirror functions they need are
 * bound, then write the answer into the mirror, and only then refresh windows and play animations,
 * so that the screens redraw from the new state.
 */
#include "ranch/RanchRequests.h"

#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/IItem.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/RewardUI.h"
#include "network/GameSession.h"
#include "network/NetworkUi.h"
#include "network/RequestOperationMirror.h"
#include "ranch/building/ui/BuildingStationUI.h"
#include "ranch/building/ui/TimeReduceUI.h"
#include "ranch/world/BuildingManager.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Ranch {

namespace {
void RefreshOpenRanchUIs() {
  if (auto* buildings = BuildingManager::TryInstance()) buildings->RefreshOpenUIs();
}
}  // namespace

namespace CG = PellowShare::Packet::CGPacket;
using Network::GameSession;
using Network::NetworkUi;
using Network::RequestOperationMirror;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

namespace {

RequestOperationMirror& Mirror() { return RequestOperationMirror::Instance(); }

template <class F>
bool Bound(const F& f, const char* entry, const char* step) {
  return RequestOperationMirror::Bound(f, entry, step);
}

template <class T>
T* OpenWindow() {
  // IsAssigned is asked before Instance, so an answer that arrives without a UI manager gives null
  // here. Callers test the pointer and skip the window while the mirror update stands.
  if (!Drovane::UIManager::IsAssigned()) return nullptr;
  return Drovane::UIManager::Instance()->GetUI<T>();
}

// Keeps the refresh animation from being cut short by a tap.
void ShortLock(const std::source_location& where = std::source_location::current()) {
  Drovane::UIInputLockManager::StartLock(Drovane::Utils::AutoKeyGen(where), 0.1f, false);
}

void PlayRefreshAni(int slotIndex) {
  if (auto* station = OpenWindow<Building::UI::BuildingStationUI>()) station->PlayRefreshAni(slotIndex);
}

// Returns null after logging the skipped step, so callers have to test the result.
const Data::DataTable* Tables(const char* step) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables) Engine::Log::Errorf("network: no design tables; {} skipped", step);
  return tables;
}

// The mission's type from the building mission table; an unknown mission raises the table's error.
PellowBase::TrainMissionType MissionType(int32_t missionId) {
  const Data::DataTable* tables = Tables("mission type look-up");
  // None is the fallback without tables. OnStartMission then takes its merchant branch, as the
  // type is not Dispatch, and OnEndMission triggers no dialogue.
  if (!tables || !tables->buildingMissionTable) return PellowBase::TrainMissionType::None;
  return tables->buildingMissionTable->GetMissionDataFromId(missionId).MissionType;
}

void OnBuildingReduceEndTime(const CG::GCBuildingReduceEndTimeAnsPacket& ans) {
  if (!Bound(Mirror().FindBuilding, "FindBuilding", "building time reduction")) return;
  PellowBase::BuildingData* building = Mirror().FindBuilding(ans.BuildingTableId);
  if (!building) {
    Engine::Log::Errorf("network: time reduction names building {}, which the mirror does not hold; skipped",
                        ans.BuildingTableId);
    return;
  }
  // The four values are copied from the answer as they stand; nothing is worked out from the item
  // used.
  building->Level = ans.Level;
  building->LastUpdatedTime = ans.LastUpdatedTime;
  building->EndTime = ans.Endtime;
  building->OriginEndTime = ans.OriginEndTime;
  // Set before the window and HUD are updated, so that server time read during those updates is
  // already the answer's.
  GameTime::SetServerUtcTime(ans.ServerNowTime);
  if (auto* window = OpenWindow<Building::UI::TimeReduceUI>())
    window->ChangeTimeData(ans.LastUpdatedTime + (ans.Endtime - ans.OriginEndTime), ans.Endtime);
  if (auto* buildings = BuildingManager::TryInstance()) buildings->RefreshBuidingHud(ans.BuildingTableId);
  RefreshOpenRanchUIs();
  NetworkUi::CallShowToast(Localization::GetLocalString("Ranch/TimeReduceCompleted"));
}

void OnRefreshMission(const CG::GCRefreshMissionAnsPacket& ans) {
  if (!Bound(Mirror().SetBuildingMissionData, "SetBuildingMissionData", "mission refresh")) return;
  // The mission data is optional; when the answer has none, the mirror is given null.
  Mirror().SetBuildingMissionData(ans.MissionData ? &*ans.MissionData : nullptr, true);
  RefreshOpenRanchUIs();
  PlayRefreshAni(ans.SlotIndex);
  ShortLock();
}

// slotIndex is the one sent with the request, captured by the callback, and serves only the
// refresh animation.
void OnStartMission(const CG::GCStartMissionAnsPacket& ans, uint8_t slotIndex) {
  if (!ans.MissionData) return;
  auto& m = Mirror();
  // All three functions are checked before the first is called, so an unbound one leaves the
  // mirror untouched instead of holding the mission without its count or dispatched characters.
  if (!Bound(m.SetBuildingMissionData, "SetBuildingMissionData", "mission start") ||
      !Bound(m.SetStationMissionCompleteCount, "SetStationMissionCompleteCount", "mission start") ||
      !Bound(m.AddStationMissionDispatchCharacters, "AddStationMissionDispatchCharacters", "mission start"))
    return;
  m.SetBuildingMissionData(&*ans.MissionData, true);
  m.SetStationMissionCompleteCount(ans.MissionCompleteCount);
  m.AddStationMissionDispatchCharacters(ans.CharacterSet);
  RefreshOpenRanchUIs();
  PlayRefreshAni(slotIndex);
  ShortLock();
  if (auto* station = OpenWindow<Building::UI::BuildingStationUI>()) {
    // Any type other than Dispatch gets the merchant modal.
    if (MissionType(ans.MissionData->MissionId) == PellowBase::TrainMissionType::Dispatch)
      station->PlayCompleteModal_Dispatch();
    else
      station->PlayCompleteModal_Merchant();
  }
}

void OnEndMission(const CG::GCEndMissionAnsPacket& ans) {
  auto& m = Mirror();
  if (!Bound(m.StationMissionSlot, "StationMissionSlot", "mission end") ||
      !Bound(m.RemoveStationMissionDispatchCharacters, "RemoveStationMissionDispatchCharacters", "mission end") ||
      !Bound(m.SetBuildingMissionData, "SetBuildingMissionData", "mission end") ||
      !Bound(m.SetBuildingMissionCountEnd, "SetBuildingMissionCountEnd", "mission end"))
    return;
  // The slot index is the server's: outside the slot array nothing of this answer is applied.
  const PellowBase::MissionData* current = m.StationMissionSlot(ans.SlotIndex);
  if (!current) {
    Engine::Log::Errorf("network: mission end names slot {}, outside the station's slots; skipped",
                        static_cast<int>(ans.SlotIndex));
    return;
  }
  // Copied, not referenced: current points at mission data obtained from the mirror, and the next
  // two calls change the mirror. The ids have to be taken before the slot's new mission is set.
  const std::set<int64_t> released = current->CharacterIdSet;
  m.RemoveStationMissionDispatchCharacters(released);
  m.SetBuildingMissionData(ans.NewMissionData ? &*ans.NewMissionData : nullptr, true);
  RefreshOpenRanchUIs();
  std::vector<Network::SimpleRewardItem> rewards;
  rewards.reserve(ans.RewardInfoList.size());
  // The braces fill SimpleRewardItem by position, amount first and table id second.
  for (const auto& r : ans.RewardInfoList) rewards.push_back({r.ItemAmount, r.ItemTableId});
  GameItem::RewardUI::ShowReward(rewards, nullptr);
  // A follow-up mission means the trade or dispatch is reported to the dialogue by the type of
  // that new mission, not of the one just ended. Types outside these three trigger nothing.
  if (ans.NewMissionData) {
    const auto type = MissionType(ans.NewMissionData->MissionId);
    auto* dialogue = Story::DialogueManager::Instance();
    if (dialogue &&
        (type == PellowBase::TrainMissionType::ItemMerchant || type == PellowBase::TrainMissionType::CharacterMerchant))
      dialogue->Trigger기차역거래완료();
    else if (dialogue && type == PellowBase::TrainMissionType::Dispatch)
      dialogue->Trigger기차역파견완료();
  } else {
    m.SetBuildingMissionCountEnd(ans.SlotIndex);
    // A second refresh is needed because the count end is set after the first one, and open
    // windows would otherwise not show it.
    RefreshOpenRanchUIs();
  }
  PlayRefreshAni(ans.SlotIndex);
  ShortLock();
}

}  // namespace

void RanchRequests::ReqBuildingReduceEndTimeReqPacket(GameSession& session, int buildingTableId, int itemTableId) {
  auto req = std::make_unique<CG::CGBuildingReduceEndTimeReqPacket>();
  req->BuildingTableId = buildingTableId;
  req->ItemTableId = itemTableId;
  // The answer type and the packet id name the same packet and have to be changed together.
  session.SendPacketAutoLockT<CG::GCBuildingReduceEndTimeAnsPacket>(
      std::move(req), CGPacketId::GC_BuildingReduceEndTimeAnsPacketId,
      [](CG::GCBuildingReduceEndTimeAnsPacket& ans) { OnBuildingReduceEndTime(ans); },
      [](ContentsErrorCode) {
        // Runs when the server answers with an error code: building data stays as it is and only
        // the clock is synchronised again, if that function is bound.
        if (Bound(Mirror().ServerTimeSynchronize, "ServerTimeSynchronize", "clock resync after a refused reduction"))
          Mirror().ServerTimeSynchronize();
      },
      true);
}

void RanchRequests::ReqBuildingReduceEndTimeReqPacket(GameSession& session, int buildingId,
                                                      const Data::IItem& usedItem) {
  // Only the item's id is sent, so the item is not needed once this call returns.
  ReqBuildingReduceEndTimeReqPacket(session, buildingId, usedItem.ItemID());
}

void RanchRequests::ReqRefreshStationMission(GameSession& session, uint8_t slotIndex) {
  auto req = std::make_unique<CG::CGRefreshMissionReqPacket>();
  req->SlotIndex = slotIndex;
  // The empty braces stand where the time reduction passes its error callback, so a refused
  // refresh runs no handler from here; the same holds for mission start and end.
  session.SendPacketAutoLockT<CG::GCRefreshMissionAnsPacket>(
      std::move(req), CGPacketId::GC_RefreshMissionAnsPacketId,
      [](CG::GCRefreshMissionAnsPacket& ans) { OnRefreshMission(ans); }, {}, true);
}

void RanchRequests::ReqStartStationMission(GameSession& session, uint8_t slotIndex, std::set<int64_t> characterSet) {
  auto req = std::make_unique<CG::CGStartMissionReqPacket>();
  req->SlotIndex = slotIndex;
  // The set is taken by value and moved into the packet, so a caller that passes a copy keeps its
  // own selection.
  req->CharacterSet = std::move(characterSet);
  // The slot is captured by value because the answer arrives after this method's parameters may be
  // gone.
  session.SendPacketAutoLockT<CG::GCStartMissionAnsPacket>(
      std::move(req), CGPacketId::GC_StartMissionAnsPacketId,
      [slotIndex](CG::GCStartMissionAnsPacket& ans) { OnStartMission(ans, slotIndex); }, {}, true);
}

void RanchRequests::ReqEndStationMission(GameSession& session, uint8_t slotIndex) {
  auto req = std::make_unique<CG::CGEndMissionReqPacket>();
  req->SlotIndex = slotIndex;
  session.SendPacketAutoLockT<CG::GCEndMissionAnsPacket>(
      std::move(req), CGPacketId::GC_EndMissionAnsPacketId, [](CG::GCEndMissionAnsPacket& ans) { OnEndMission(ans); },
      {}, true);
}

}  // namespace VantrelPuzzle::Ranch
