// The request operations of the game session and what their answers change.
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "battle/modes/BattleInfo.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/IItem.h"
#include "data/localization/Localization.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "item/RewardUI.h"
#include "network/CommonPacketTable.h"
#include "network/GameSession.h"
#include "network/NetworkUi.h"
#include "network/RequestOperationMirror.h"
#include "ranch/BuildingManager.h"
#include "ranch/BuildingStationUI.h"
#include "ranch/TimeReduceUI.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

namespace {

RequestOperationMirror& Mirror() { return RequestOperationMirror::Instance(); }

// An unbound mirror entry stops the step with a log line naming it.
template <class F>
bool Bound(const F& f, const char* entry, const char* step) {
  if (f) return true;
  Engine::Log::Errorf("network: mirror has no {}; {} skipped", entry, step);
  return false;
}

template <class T>
T* OpenWindow() {
  if (!Drovane::UIManager::IsAssigned()) return nullptr;
  return Drovane::UIManager::Instance()->GetUI<T>();
}

void CloseAllWindows() {
  if (Drovane::UIManager::IsAssigned()) Drovane::UIManager::Instance()->CloseAllUI();
}

// Keeps the refresh animation from being cut short by a tap.
void ShortLock(const std::source_location& where = std::source_location::current()) {
  Drovane::UIInputLockManager::StartLock(Drovane::Utils::AutoKeyGen(where), 0.1f, false);
}

void PlayRefreshAni(int slotIndex) {
  if (auto* station = OpenWindow<Ranch::BuildingStationUI>()) station->PlayRefreshAni(slotIndex);
}

const Data::DataTable* Tables(const char* step) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables) Engine::Log::Errorf("network: no design tables; {} skipped", step);
  return tables;
}

// The mission's type from the building mission table; None (logged) for an unknown mission.
PellowBase::TrainMissionType MissionType(int32_t missionId) {
  const Data::DataTable* tables = Tables("mission type look-up");
  if (!tables || !tables->buildingMissionTable) return PellowBase::TrainMissionType::None;
  const auto& dict = tables->buildingMissionTable->Dictionary();
  auto it = dict.find(missionId);
  if (it == dict.end()) {
    Engine::Log::Errorf("network: mission {} is not in the building mission table", missionId);
    return PellowBase::TrainMissionType::None;
  }
  return it->second->MissionType;
}

void OnStartSearch(const CG::GCStartSearchAnsPacket& ans, bool isContinue, const std::function<void(bool)>& onRcv) {
  if (!Bound(Mirror().GetSearchDataByMapId, "GetSearchDataByMapId", "exploration battle start")) return;
  const PellowBase::SearchData* found = Mirror().GetSearchDataByMapId(ans.SearchMapId);
  if (!found) {
    Engine::Log::Errorf("network: no search data for map {}; exploration battle not started", ans.SearchMapId);
    return;
  }
  const PellowBase::SearchData searchData = *found;  // the mirror may change while windows close
  Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get();
  if (sound) sound->Lock();
  CloseAllWindows();
  if (sound) sound->Unlock();
  const PellowBase::SearchSpotData* spot = nullptr;
  for (const auto& s : searchData.ClearList)
    if (s.SpotIndex == ans.Index) spot = &s;
  if (!spot) {
    Engine::Log::Errorf("network: map {} has no search spot {}; exploration battle not started", ans.SearchMapId,
                        static_cast<int>(ans.Index));
    return;
  }
  const Data::DataTable* tables = Tables("exploration battle start");
  const Data::SearchGroupData* group =
      tables && tables->searchGroupTable ? tables->searchGroupTable->GetSearchGroupData(spot->SearchGroupId) : nullptr;
  if (!group) {
    Engine::Log::Errorf("network: search group {} unknown; exploration battle not started", spot->SearchGroupId);
    return;
  }
  auto& battle = Battle::BattleInfo::Instance();
  battle.captureRewardMountID = group->RewardMountId;
  battle.StartSearchBattle(group->EnemyId, ans.SearchMapId, searchData.SearchLevel, ans.Index, ans.HeroId, isContinue);
  if (onRcv) onRcv(true);
}

void OnBuildingReduceEndTime(const CG::GCBuildingReduceEndTimeAnsPacket& ans) {
  if (!Bound(Mirror().FindBuilding, "FindBuilding", "building time reduction")) return;
  PellowBase::BuildingData* building = Mirror().FindBuilding(ans.BuildingTableId);
  if (!building) {
    Engine::Log::Errorf("network: time reduction names building {}, which the mirror does not hold; skipped",
                        ans.BuildingTableId);
    return;
  }
  building->Level = ans.Level;
  building->LastUpdatedTime = ans.LastUpdatedTime;
  building->EndTime = ans.Endtime;
  building->OriginEndTime = ans.OriginEndTime;
  GameTime::SetServerUtcTime(ans.ServerNowTime);
  if (auto* window = OpenWindow<Ranch::TimeReduceUI>())
    window->ChangeTimeData(ans.LastUpdatedTime + (ans.Endtime - ans.OriginEndTime), ans.Endtime);
  Ranch::BuildingManager::RefreshBuidingHud(ans.BuildingTableId);
  Ranch::BuildingManager::RefreshOpenUIs();
  NetworkUi::CallShowToast(Localization::GetLocalString("Ranch/TimeReduceCompleted"));
}

void OnRefreshMission(const CG::GCRefreshMissionAnsPacket& ans) {
  if (!Bound(Mirror().SetBuildingMissionData, "SetBuildingMissionData", "mission refresh")) return;
  Mirror().SetBuildingMissionData(ans.MissionData ? &*ans.MissionData : nullptr, true);
  Ranch::BuildingManager::RefreshOpenUIs();
  PlayRefreshAni(ans.SlotIndex);
  ShortLock();
}

void OnStartMission(const CG::GCStartMissionAnsPacket& ans, uint8_t slotIndex) {
  if (!ans.MissionData) return;
  auto& m = Mirror();
  if (!Bound(m.SetBuildingMissionData, "SetBuildingMissionData", "mission start") ||
      !Bound(m.SetStationMissionCompleteCount, "SetStationMissionCompleteCount", "mission start") ||
      !Bound(m.AddStationMissionDispatchCharacters, "AddStationMissionDispatchCharacters", "mission start"))
    return;
  m.SetBuildingMissionData(&*ans.MissionData, true);
  m.SetStationMissionCompleteCount(ans.MissionCompleteCount);
  m.AddStationMissionDispatchCharacters(ans.CharacterSet);
  Ranch::BuildingManager::RefreshOpenUIs();
  PlayRefreshAni(slotIndex);
  ShortLock();
  if (auto* station = OpenWindow<Ranch::BuildingStationUI>()) {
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
  const std::set<int64_t> released = current->CharacterIdSet;
  m.RemoveStationMissionDispatchCharacters(released);
  m.SetBuildingMissionData(ans.NewMissionData ? &*ans.NewMissionData : nullptr, true);
  Ranch::BuildingManager::RefreshOpenUIs();
  std::vector<SimpleRewardItem> rewards;
  rewards.reserve(ans.RewardInfoList.size());
  for (const auto& r : ans.RewardInfoList) rewards.push_back({r.ItemAmount, r.ItemTableId});
  GameItem::RewardUI::ShowReward(rewards, nullptr);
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
    Ranch::BuildingManager::RefreshOpenUIs();
  }
  PlayRefreshAni(ans.SlotIndex);
  ShortLock();
}

void OnStartTotalWar(const CG::GCStartTotalWarAnsPacket& ans, int heroId) {
  auto& battle = Battle::BattleInfo::Instance();
  battle.battleStartTime = ans.StartTime;
  const Data::DataTable* tables = Tables("total war battle start");
  if (!tables || !tables->totalWarSeasonTable || !tables->totalWarBattleTable) return;
  auto& m = Mirror();
  if (!Bound(m.TotalWarDifficultForLocalSelect, "TotalWarDifficultForLocalSelect", "total war battle start")) return;
  const PellowBase::TotalWarInfoData* info = m.TotalWarInfo ? m.TotalWarInfo() : nullptr;
  const Data::TotalWarSeasonData* season = nullptr;
  if (info) {
    season = &tables->totalWarSeasonTable->GetData(info->SeasonId);
  } else {
    season = tables->totalWarSeasonTable->TryGetCurrentSeasonData(GameTime::UtcNow());
    if (!season) throw Engine::Error("CGStartTotalWarReqPacket Fail 1.");
  }
  const auto difficult = m.TotalWarDifficultForLocalSelect();
  const Data::TotalWarBattleData* row = tables->totalWarBattleTable->GetDifficultData(season->BattleGroupId, difficult);
  if (!row) {
    Engine::Log::Errorf("network: battle group {} has no difficulty {}; total war battle not started",
                        season->BattleGroupId, PellowBase::ToString(difficult));
    return;
  }
  battle.StartTotalWarBattle(*row, ans.BossHp, heroId);
  CloseAllWindows();
}

}  // namespace

void GameSession::StartBattleSearchMode(int mapId, uint8_t monsterIndex, int heroId, bool isContinue,
                                        std::function<void(bool)> onRcv) {
  auto req = std::make_unique<CG::CGStartSearchReqPacket>();
  req->SearchMapId = mapId;
  req->Index = monsterIndex;
  req->HeroId = heroId;
  req->Continue = isContinue;
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(onRcv));
  SendPacketAutoLockT<CG::GCStartSearchAnsPacket>(
      std::move(req), CGPacketId::GC_StartSearchAnsPacketId,
      [isContinue, shared](CG::GCStartSearchAnsPacket& ans) { OnStartSearch(ans, isContinue, *shared); },
      [shared](ContentsErrorCode code) {
        // A lost connection has its own box, shown after the pending requests fail.
        if (code == ContentsErrorCode::EXPIRED_SEARCH_TIME)
          NetworkUi::CallShowOK(Localization::GetLocalString("Battle/SearchTimeExpire"), nullptr, {});
        else if (code != ContentsErrorCode::NETWORK_STATE_UNSTABLE)
          NetworkUi::CallShowOK(PellowBase::ToString(code), nullptr, {});
        if (*shared) (*shared)(false);
      },
      true);
}

void GameSession::ReqBuildingReduceEndTimeReqPacket(int buildingTableId, int itemTableId) {
  auto req = std::make_unique<CG::CGBuildingReduceEndTimeReqPacket>();
  req->BuildingTableId = buildingTableId;
  req->ItemTableId = itemTableId;
  SendPacketAutoLockT<CG::GCBuildingReduceEndTimeAnsPacket>(
      std::move(req), CGPacketId::GC_BuildingReduceEndTimeAnsPacketId,
      [](CG::GCBuildingReduceEndTimeAnsPacket& ans) { OnBuildingReduceEndTime(ans); },
      [](ContentsErrorCode) {
        if (Bound(Mirror().ServerTimeSynchronize, "ServerTimeSynchronize", "clock resync after a refused reduction"))
          Mirror().ServerTimeSynchronize();
      },
      true);
}

void GameSession::ReqBuildingReduceEndTimeReqPacket(int buildingId, const Data::IItem& usedItem) {
  ReqBuildingReduceEndTimeReqPacket(buildingId, usedItem.ItemID());
}

void GameSession::ReqRefreshStationMission(uint8_t slotIndex) {
  auto req = std::make_unique<CG::CGRefreshMissionReqPacket>();
  req->SlotIndex = slotIndex;
  SendPacketAutoLockT<CG::GCRefreshMissionAnsPacket>(
      std::move(req), CGPacketId::GC_RefreshMissionAnsPacketId,
      [](CG::GCRefreshMissionAnsPacket& ans) { OnRefreshMission(ans); }, {}, true);
}

void GameSession::ReqStartStationMission(uint8_t slotIndex, std::set<int64_t> characterSet) {
  auto req = std::make_unique<CG::CGStartMissionReqPacket>();
  req->SlotIndex = slotIndex;
  req->CharacterSet = std::move(characterSet);
  SendPacketAutoLockT<CG::GCStartMissionAnsPacket>(
      std::move(req), CGPacketId::GC_StartMissionAnsPacketId,
      [slotIndex](CG::GCStartMissionAnsPacket& ans) { OnStartMission(ans, slotIndex); }, {}, true);
}

void GameSession::ReqEndStationMission(uint8_t slotIndex) {
  auto req = std::make_unique<CG::CGEndMissionReqPacket>();
  req->SlotIndex = slotIndex;
  SendPacketAutoLockT<CG::GCEndMissionAnsPacket>(
      std::move(req), CGPacketId::GC_EndMissionAnsPacketId, [](CG::GCEndMissionAnsPacket& ans) { OnEndMission(ans); },
      {}, true);
}

void GameSession::ReqTimeReduceStationMission(uint8_t slotIndex, int itemTableId,
                                              std::function<void(CG::GCMissionReduceEndTimeAnsPacket&)> handler) {
  auto req = std::make_unique<CG::CGMissionReduceEndTimeReqPacket>();
  req->SlotIndex = slotIndex;
  req->ItemTableId = itemTableId;
  SendPacketAutoLockT<CG::GCMissionReduceEndTimeAnsPacket>(
      std::move(req), CGPacketId::GC_MissionReduceEndTimeAnsPacketId, std::move(handler), {}, true);
}

void GameSession::StartTotalWarBattle(PellowBase::TotalWarDifficult totalWarDifficult, int heroId) {
  auto req = std::make_unique<CG::CGStartTotalWarReqPacket>();
  req->Difficult = totalWarDifficult;
  req->HeroId = heroId;
  req->TotalCombatPower = 1000;
  SendPacketAutoLockT<CG::GCStartTotalWarAnsPacket>(
      std::move(req), CGPacketId::GC_StartTotalWarAnsPacketId,
      [heroId](CG::GCStartTotalWarAnsPacket& ans) { OnStartTotalWar(ans, heroId); }, {}, true);
}

void GameSession::BindOwnCommonRows() {
  CommonPacketTable::Instance().Bind(static_cast<int>(CG::GCReturnToMainPacket::kId),
                                     [](PellowBase::PacketBase& packet) {
                                       auto& p = static_cast<CG::GCReturnToMainPacket&>(packet);
                                       NetworkUi::CallShowToast("ReturnToMain : " + PellowBase::ToString(p.Reason));
                                     });
}

}  // namespace VantrelPuzzle::Network
