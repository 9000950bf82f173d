/*
 * Keeps the mirror's records for station missions, forge crafts, warehouse, production, fountain,
 * bank, pub and gym, and sets the alarms that depend on them. Packets replace, merge or patch
 * these records, and an alarm is then worked out again from the stored data. The station and craft
 * checks count what is ready now; if nothing is, they start one timer for the earliest end and run
 * again when it fires. The other alarms start no timer and reflect the moment of the call. Since
 * the checks read the stored records, data must be written before a check is run.
 */
#include <algorithm>

#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "data/GameTime.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/core/Log.h"
#include "framework/core/TimerManager.h"
#include "network/state/RanchSearchSupport.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

using Lobby::DotALARM_TYPE;
using RanchSearch::SetOrRemoveAlarm;
using RanchSearch::Tables;

namespace {

// Used when the configured count cannot be read or is below 1.
constexpr size_t kDefaultMissionSlots = 5;
constexpr size_t kMaxMissionSlots = 256;  // SlotIndex is one byte

// The result lies between 1 and 256. A configured 300 gives 256, while 0, or a missing table read
// as -1, gives 5 and a warning.
size_t ConfiguredMissionSlots() {
  const Data::DataTable* root = Tables();
  const int32_t value =
      root && root->buildingConfigTable
          ? root->buildingConfigTable->GetConfigData(Data::C_BuildingConfigType::StationBaseMissionSlotCount)
          : -1;
  if (value >= 1) return static_cast<size_t>(std::min<int32_t>(value, static_cast<int32_t>(kMaxMissionSlots)));
  Engine::Log::Warningf("mirror: StationBaseMissionSlotCount is {}; the station keeps {} mission slots", value,
                        kDefaultMissionSlots);
  return kDefaultMissionSlots;
}

// The handle is reset even when the timer manager is already gone, so no later call tries to
// despawn a stale timer.
void DespawnTimer(Drovane::TimerHandle& timer) {
  if (timer.IsAssigned() && Drovane::TimerManager::IsAssigned()) Drovane::TimerManager::Instance()->Despawn(timer);
  timer = Drovane::TimerHandle();
}

// A one-shot per-second timer that re-runs `check` on the mirror, if the mirror still lives.
template <class F>
Drovane::TimerHandle SpawnRecheck(ServerDataContainer* mirror, double seconds, F check) {
  auto* timers = Drovane::TimerManager::Instance();
  // Without a timer manager the caller gets an unassigned handle, and the check is not repeated by
  // itself.
  if (!timers) return {};
  Engine::Ref<ServerDataContainer> ref(mirror);
  return timers->SpawnTimerPerSec(seconds, [ref, check] {
    if (ServerDataContainer* m = ref.Get()) check(*m);
  });
}

}  // namespace

// The pub offers one chance at most. It opens when nextRewardTime lies strictly in the past; at
// that exact instant the answer is still 0.
int32_t ServerDataContainer::BuildingPubData::opportunityCount() const {
  return nextRewardTime < GameTime::UtcNow() ? 1 : 0;
}

// ---- Station missions ----

void ServerDataContainer::_EnsureMissionSlots() {
  // Only an empty vector is sized, so slots that grew for a high SlotIndex are kept, and the
  // configuration is read again only after a clear.
  if (StationMissionSlotData.empty()) StationMissionSlotData.resize(ConfiguredMissionSlots());
}

PellowBase::MissionData ServerDataContainer::CloneMissionData(const PellowBase::MissionData& missionData) {
  return missionData;  // every field, as a value copy
}

// Stores one mission in the slot it names, replacing what was there. OverwriteBuildingMissionDatas
// passes false so that a whole batch ends in one alarm check instead of one per mission.
void ServerDataContainer::SetBuildingMissionData(const PellowBase::MissionData* missionData,
                                                 bool updateByPacketDirect) {
  if (!missionData) return;
  _EnsureMissionSlots();
  const size_t index = missionData->SlotIndex;
  // A slot past the end grows the vector so that the mission is not lost. Index 7 with 5 slots
  // resizes to 8, and slots 5 and 6 stay empty.
  if (index >= StationMissionSlotData.size()) {
    Engine::Log::Warningf("mirror: mission {} in slot {} past the {} station slots; the slots grow",
                          missionData->MissionId, index, StationMissionSlotData.size());
    StationMissionSlotData.resize(index + 1);
  }
  StationMissionSlotData[index] = CloneMissionData(*missionData);
  // Characters of a mission whose reward is still to be taken count as dispatched. This step only
  // adds ids; taking them out is done by RemoveStationMissionDispatchCharacters or by a full
  // overwrite.
  if (missionData->Complete == 1 && missionData->ReceivedReward == 0)
    StationMissionDispatchCharacters.insert(missionData->CharacterIdSet.begin(), missionData->CharacterIdSet.end());
  if (updateByPacketDirect) _CheckStationMissionAlarm();
}

void ServerDataContainer::OverwriteBuildingMissionDatas(const std::vector<PellowBase::MissionData>* packetData) {
  // Null means no news and keeps the current slots, whereas an empty list clears them.
  if (!packetData) return;
  // The set has to be emptied along with the slots, because SetBuildingMissionData only ever
  // inserts into it.
  StationMissionDispatchCharacters.clear();
  StationMissionSlotData.clear();
  // An empty list still leaves the station its (empty) slots.
  _EnsureMissionSlots();
  for (const PellowBase::MissionData& mission : *packetData) SetBuildingMissionData(&mission, false);
  _CheckStationMissionAlarm();
}

// Null has two meanings: an index out of range, which is logged as an error, and a slot without a
// mission, which is normal and silent. The pointer leads into the slot storage, so do not keep it
// across a change to the slots.
const PellowBase::MissionData* ServerDataContainer::GetStationMissionSlot(int32_t slotIndex) const {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= StationMissionSlotData.size()) {
    Engine::Log::Errorf("mirror: station slot {} is outside the {} mission slots", slotIndex,
                        StationMissionSlotData.size());
    return nullptr;
  }
  const auto& slot = StationMissionSlotData[static_cast<size_t>(slotIndex)];
  return slot ? &*slot : nullptr;
}

void ServerDataContainer::AddStationMissionDispatchCharacters(const std::set<int64_t>* characterIdHashSet) {
  if (!characterIdHashSet) return;
  StationMissionDispatchCharacters.insert(characterIdHashSet->begin(), characterIdHashSet->end());
}

// Ids that are not in the set are passed over, so removing the same characters twice does no harm.
void ServerDataContainer::RemoveStationMissionDispatchCharacters(const std::set<int64_t>* characterIdHashSet) {
  if (!characterIdHashSet) return;
  for (int64_t id : *characterIdHashSet) StationMissionDispatchCharacters.erase(id);
}

void ServerDataContainer::SetBuildingMissionCountEnd(int32_t slotIndex) {
  // This sweep closes each mission that is neither complete nor rewarded, whatever slotIndex says.
  // A negative slotIndex asks for the sweep alone.
  for (auto& slot : StationMissionSlotData)
    if (slot && slot->ReceivedReward == 0 && slot->Complete == 0) slot->ReceivedReward = 1;
  if (slotIndex < 0) return;
  if (static_cast<size_t>(slotIndex) >= StationMissionSlotData.size()) {
    Engine::Log::Errorf("mirror: closing station slot {}, outside the {} mission slots; ignored", slotIndex,
                        StationMissionSlotData.size());
    return;
  }
  // The named slot is closed whatever its Complete value, so the next alarm check passes over it.
  if (auto& slot = StationMissionSlotData[static_cast<size_t>(slotIndex)])
    slot->ReceivedReward = 1;
  else
    Engine::Log::Warningf("mirror: closing station slot {}, which holds no mission; ignored", slotIndex);
}

void ServerDataContainer::_CheckStationMissionAlarm() {
  // The old timer goes first, so however often this runs, at most one recheck is pending.
  DespawnTimer(_stationMissionTimer);
  const Engine::DateTime now = GameTime::UtcNow();
  int32_t count = 0;
  std::optional<Engine::DateTime> earliest;
  for (const auto& slot : StationMissionSlotData) {
    // Only missions with Complete at 1 and the reward not yet taken matter here; their EndTime
    // then decides between ready and still running.
    if (!slot || slot->ReceivedReward != 0 || slot->Complete != 1) continue;
    if (slot->EndTime <= now)
      ++count;
    else if (!earliest || slot->EndTime < *earliest)
      earliest = slot->EndTime;
  }
  // A ready mission already lights the alarm, so no timer is needed; the count is worked out again
  // at the next check.
  if (count > 0) {
    SetOrRemoveAlarm(DotALARM_TYPE::기차역_임무_보상_받기_가능, count);
    return;
  }
  SetOrRemoveAlarm(DotALARM_TYPE::기차역_임무_보상_받기_가능, 0);
  // With no mission running there is nothing to wait for. With ends at 12:00 and 12:30 and the
  // time at 11:50, the timer is set to 600 seconds, for the earlier one.
  if (!earliest) return;
  _stationMissionTimer = SpawnRecheck(this, (*earliest - now).TotalSeconds(), [](ServerDataContainer& m) {
    // The timer that just fired is one-shot, so its handle is cleared first; otherwise the check
    // would try to despawn a timer that is already spent.
    m._stationMissionTimer = Drovane::TimerHandle();
    m._CheckStationMissionAlarm();
  });
}

// ---- Forge crafts ----

void ServerDataContainer::OverwriteCraftDatas(const std::vector<PellowBase::CraftData>* craftDatas) {
  BuildingCraftDatas.emplace();
  if (!craftDatas) return;
  *BuildingCraftDatas = *craftDatas;
  CheckCraftAlarm();
}

// A craft id already in the list is ignored completely, so a repeated packet neither doubles the
// entry nor changes its times. New times for a known craft go through UpdateCraftTime.
void ServerDataContainer::AddCraftData(int64_t craftId, int32_t recipeId, Engine::DateTime startTime,
                                       Engine::DateTime endTime, Engine::DateTime originEndTime) {
  if (!BuildingCraftDatas) BuildingCraftDatas.emplace();
  auto& list = *BuildingCraftDatas;
  if (std::any_of(list.begin(), list.end(), [&](const PellowBase::CraftData& c) { return c.CraftId == craftId; }))
    return;
  PellowBase::CraftData craft;
  craft.CraftId = craftId;
  craft.RecipeId = recipeId;
  craft.StartTime = startTime;
  craft.EndTime = endTime;
  craft.OriginEndTime = originEndTime;
  list.push_back(craft);
  CheckCraftAlarm();
}

void ServerDataContainer::DeleteCraftData(int64_t craftId) {
  if (BuildingCraftDatas) {
    auto& list = *BuildingCraftDatas;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const PellowBase::CraftData& c) { return c.CraftId == craftId; });
    if (it != list.end()) list.erase(it);
  }
  // If the removed craft was the next to finish, this moves the timer on to the following one, or
  // drops it when none is left.
  CheckCraftAlarm();
}

void ServerDataContainer::UpdateCraftTime(int64_t craftId, Engine::DateTime endTime) {
  if (!BuildingCraftDatas) return;
  for (PellowBase::CraftData& c : *BuildingCraftDatas) {
    if (c.CraftId != craftId) continue;
    // The pending timer was set from the old end time, so the alarm check has to follow.
    // OriginEndTime keeps its value, and an unknown id changes nothing.
    c.EndTime = endTime;
    CheckCraftAlarm();
    return;
  }
}

// Works like the station check, but measures in seconds left and allows one frame of tolerance.
void ServerDataContainer::CheckCraftAlarm() {
  DespawnTimer(_craftAlarmTimer);
  const Engine::DateTime now = GameTime::UtcNow();
  // A craft that ends within the current frame counts as finished, which avoids starting a timer
  // shorter than a frame. With a frame of 0.016 s, 0.010 s left is done and 0.5 s left is not.
  const double frame = Engine::Time::deltaTime();
  int32_t count = 0;
  std::optional<double> smallest;
  if (BuildingCraftDatas) {
    for (const PellowBase::CraftData& c : *BuildingCraftDatas) {
      const double remaining = (c.EndTime - now).TotalSeconds();
      if (remaining <= frame)
        ++count;
      else if (!smallest || remaining < *smallest)
        smallest = remaining;
    }
  }
  if (count > 0) {
    SetOrRemoveAlarm(DotALARM_TYPE::대장간_제작_완료, count);
    return;
  }
  SetOrRemoveAlarm(DotALARM_TYPE::대장간_제작_완료, 0);
  // Only the shortest wait matters: with 90 and 40 seconds left the timer runs 40, and the check
  // it triggers then finds that craft ready.
  if (!smallest) return;
  _craftAlarmTimer = SpawnRecheck(this, *smallest, [](ServerDataContainer& m) {
    // Cleared before the check for the same reason as the station handle.
    m._craftAlarmTimer = Drovane::TimerHandle();
    m.CheckCraftAlarm();
  });
}

// ---- Warehouse and production ----

void ServerDataContainer::OverwriteBuildingWarehouseDatas(
    const std::vector<PellowBase::BuildingWarehouseData>* packetData) {
  // The map is created even when the packet is null, so after this call it exists, if perhaps
  // empty.
  if (!BuildingWarehouseDatas) BuildingWarehouseDatas.emplace();
  if (!packetData) return;
  // Records are merged by ItemTableId, so items that the packet leaves out keep their earlier
  // record.
  for (const PellowBase::BuildingWarehouseData& d : *packetData) OverwriteBuildingWarehouseData(&d);
}

void ServerDataContainer::OverwriteBuildingWarehouseData(const PellowBase::BuildingWarehouseData* warehouseData) {
  if (!BuildingWarehouseDatas) BuildingWarehouseDatas.emplace();
  if (!warehouseData) return;
  (*BuildingWarehouseDatas)[warehouseData->ItemTableId] = *warehouseData;
  // Called after the map is written, so that anything it reads there is already current.
  _UpdateWarehouseItem(warehouseData);
}

void ServerDataContainer::OverwriteBuildingProduceDatas(
    const std::vector<PellowBase::BuildingProduceData>* buildingProduceDatas) {
  if (!buildingProduceDatas) return;
  // Set up before the loop, because each record is matched to a building through FindBuilding.
  InitBuildingDataContainer();
  for (const PellowBase::BuildingProduceData& d : *buildingProduceDatas) {
    BuildingDataContainer* building = FindBuilding(d.TableId);
    // An unknown building loses only its own record; the rest of the list is still applied.
    if (!building) {
      Engine::Log::Errorf("mirror: production record for building {}, which the ranch table does not hold; skipped",
                          d.TableId);
      continue;
    }
    auto it = BuildingProduceMap.find(d.TableId);
    if (it == BuildingProduceMap.end()) {
      BuildingProduceMap.emplace(d.TableId, d);
    } else {
      // A known building has these fields refreshed in its existing entry, which keeps its place
      // in the map.
      PellowBase::BuildingProduceData& e = it->second;
      e.ItemType = d.ItemType;
      e.CreatedTime = d.CreatedTime;
      e.LastUpdatedTime = d.LastUpdatedTime;
      e.EndTime = d.EndTime;
      e.ProduceStorage = d.ProduceStorage;
      e.MaxProduceStorage = d.MaxProduceStorage;
    }
    // Set only after the record is in the map, for new and known buildings alike, so the flag
    // never stands without data behind it.
    building->HasProduceData = true;
  }
}

void ServerDataContainer::OverwriteBuildingProduceUnitDatas(
    const std::vector<PellowBase::BuildingProduceUnitData>* datas) {
  if (!datas) return;
  for (const PellowBase::BuildingProduceUnitData& d : *datas) {
    // Merged by building id: a new building takes the whole record, a known one only its unit time
    // and amount. Buildings that are not in the list stay as they are.
    auto it = BuildingProduceUnitMap.find(d.BuildingTableId);
    if (it == BuildingProduceUnitMap.end()) {
      BuildingProduceUnitMap.emplace(d.BuildingTableId, d);
    } else {
      it->second.ProduceUnitTimeSec = d.ProduceUnitTimeSec;
      it->second.ProduceUnitAmount = d.ProduceUnitAmount;
    }
  }
}

void ServerDataContainer::OverwriteBuildingProduceData(
    const PellowShare::Packet::CGPacket::GCBuildingProduceGainAnsPacket& packetData) {
  // The gain answer refreshes times and storage and leaves ItemType and MaxProduceStorage alone.
  // It cannot start a record, so a building with no earlier one is ignored.
  auto it = BuildingProduceMap.find(packetData.BuildingTableId);
  if (it == BuildingProduceMap.end()) return;
  PellowBase::BuildingProduceData& e = it->second;
  e.CreatedTime = packetData.CreatedTime;
  e.LastUpdatedTime = packetData.LastUpdatedTime;
  e.EndTime = packetData.EndTime;
  e.ProduceStorage = packetData.ProduceStorage;
}

// ---- Fountain, bank and pub ----

void ServerDataContainer::OverwriteFountainDatas(
    const std::vector<PellowBase::BuildingFountainData>* buildingFountainDatas) {
  BuildingFountainDatas.emplace();
  if (!buildingFountainDatas) return;
  *BuildingFountainDatas = *buildingFountainDatas;
  // Counts fountains with a chance left, not the chances themselves: opportunity counts of 3, 0
  // and 1 give 2.
  const auto count = std::count_if(BuildingFountainDatas->begin(), BuildingFountainDatas->end(),
                                   [](const PellowBase::BuildingFountainData& f) { return f.OpportunityCount > 0; });
  SetOrRemoveAlarm(DotALARM_TYPE::분수대_룰렛_돌리기_가능, static_cast<int32_t>(count));
}

void ServerDataContainer::OverWriteBankDepositDatas(const std::vector<PellowBase::BuildingDepositData>* depositDatas) {
  // Unlike many of the writers here, null is taken as no deposits at all, so it empties the list
  // and puts out the alarm.
  BankDepositDatas.clear();
  if (!depositDatas) {
    SetOrRemoveAlarm(DotALARM_TYPE::은행_만기_출금_가능, 0);
    return;
  }
  BankDepositDatas = *depositDatas;
  const Engine::DateTime now = GameTime::UtcNow();
  // A deposit is due from its exact EndTime on. The time is read once before the count, so each
  // deposit is measured against the same moment.
  const auto count = std::count_if(BankDepositDatas.begin(), BankDepositDatas.end(),
                                   [&](const PellowBase::BuildingDepositData& d) { return d.EndTime <= now; });
  SetOrRemoveAlarm(DotALARM_TYPE::은행_만기_출금_가능, static_cast<int32_t>(count));
}

void ServerDataContainer::OverwritePubDatas(Engine::DateTime nextTime) {
  // Must be stored before the alarm is set, since opportunityCount reads it.
  PubData.nextRewardTime = nextTime;
  SetOrRemoveAlarm(DotALARM_TYPE::펍_야바위_가능, PubData.opportunityCount() >= 1 ? 1 : 0);
}

// ---- Gym ----

PellowBase::BuildingMountReadySlotData ServerDataContainer::_CloneMountReadySlotData(
    const PellowBase::BuildingMountReadySlotData& copyData) {
  return copyData;  // every field, as a value copy
}

PellowBase::BuildingMountTrainingData ServerDataContainer::_CloneMountTrainingData(
    const PellowBase::BuildingMountTrainingData& copyData) {
  return copyData;  // every field, as a value copy
}

PellowBase::MountBabyData ServerDataContainer::_CloneMountBabyData(const PellowBase::MountBabyData& copyData) {
  return copyData;  // every field, as a value copy
}

// Oldest first. The comparison is strict, as std::stable_sort requires, and records with equal
// times keep the order of the packet.
bool ServerDataContainer::_SortMountTrainReadyData(const PellowBase::BuildingMountReadySlotData& a,
                                                   const PellowBase::BuildingMountReadySlotData& b) {
  return a.CreatedTime < b.CreatedTime;
}

// Lowest gauge first; equal gauges keep their packet order under the stable sort.
bool ServerDataContainer::_SortMountBabyTrainData(const PellowBase::MountBabyData& a,
                                                  const PellowBase::MountBabyData& b) {
  return a.CurrentGauge < b.CurrentGauge;
}

void ServerDataContainer::OverwriteMountReadySlotDatas(
    const std::vector<PellowBase::BuildingMountReadySlotData>* datas) {
  if (!datas) return;
  // The new list replaces the old one completely, whereas a null list returns earlier and keeps
  // it.
  MountReadySlotDatas.clear();
  for (const auto& d : *datas) MountReadySlotDatas.push_back(_CloneMountReadySlotData(d));
  std::stable_sort(MountReadySlotDatas.begin(), MountReadySlotDatas.end(), _SortMountTrainReadyData);
}

void ServerDataContainer::OnMountTameEnd(int64_t trainMountId) {
  auto it = std::find_if(MountTrainingDatas.begin(), MountTrainingDatas.end(),
                         [&](const PellowBase::BuildingMountTrainingData& t) { return t.MountId == trainMountId; });
  // Erased before the alarm check, so the mount just tamed is no longer counted. An id not found
  // leaves the list as it is, and the check still runs.
  if (it != MountTrainingDatas.end()) MountTrainingDatas.erase(it);
  _CheckMountTrainAlaram();
}

void ServerDataContainer::_CheckMountTrainAlaram() const {
  const Engine::DateTime now = GameTime::UtcNow();
  const auto count = std::count_if(MountTrainingDatas.begin(), MountTrainingDatas.end(),
                                   [&](const PellowBase::BuildingMountTrainingData& t) { return t.EndTime <= now; });
  SetOrRemoveAlarm(DotALARM_TYPE::길들이기_완료, static_cast<int32_t>(count));
}

void ServerDataContainer::UpdateMountBabyDatas(const std::vector<PellowBase::MountBabyData>* datas) {
  if (!datas) return;
  MountBabyTrainingDatas.clear();
  for (const auto& d : *datas) MountBabyTrainingDatas.push_back(_CloneMountBabyData(d));
  std::stable_sort(MountBabyTrainingDatas.begin(), MountBabyTrainingDatas.end(), _SortMountBabyTrainData);
}

// Matches on MountBabyId and patches the known record. An id not yet in the list is appended and
// counts as a newly gained one.
void ServerDataContainer::UpdateMountBabyData(const PellowBase::MountBabyData* data) {
  if (!data) return;
  for (PellowBase::MountBabyData& baby : MountBabyTrainingDatas) {
    if (baby.MountBabyId != data->MountBabyId) continue;
    baby.MountBabyTableId = data->MountBabyTableId;
    baby.CurrentGauge = data->CurrentGauge;
    baby.EndTime = data->EndTime;
    baby.RemainFreeCount = data->RemainFreeCount;
    return;
  }
  MountBabyTrainingDatas.push_back(_CloneMountBabyData(*data));
  // Reached only for a new record, because the loop returns after a patch; changes to a known one
  // leave this alarm alone.
  SetOrRemoveAlarm(DotALARM_TYPE::훈련소_송아지_획득, 1);
}

void ServerDataContainer::OnCompleteMountBabyTame(int64_t trainMountBabyId) {
  auto it = std::find_if(MountBabyTrainingDatas.begin(), MountBabyTrainingDatas.end(),
                         [&](const PellowBase::MountBabyData& b) { return b.MountBabyId == trainMountBabyId; });
  // An id that is not in the list is passed over without a log entry.
  if (it != MountBabyTrainingDatas.end()) MountBabyTrainingDatas.erase(it);
}

void ServerDataContainer::_CheckMountBabyTrainAlaram() const {
  const Engine::DateTime now = GameTime::UtcNow();
  const auto count = std::count_if(MountBabyTrainingDatas.begin(), MountBabyTrainingDatas.end(),
                                   [&](const PellowBase::MountBabyData& b) { return b.EndTime <= now; });
  SetOrRemoveAlarm(DotALARM_TYPE::길들이기_완료, static_cast<int32_t>(count));
}

}  // namespace VantrelPuzzle::Network
