/*
 * Mirrors the ranch buildings on the client, with one container per row of the ranch table.
 * Packets fill each container with its level, work slots and list of shown characters, and the
 * events fired afterwards tell open screens to read the mirror again. The map must be built from
 * the tables before records can land, so the overwrite methods build it on first use. Edits to the
 * shown characters are made locally first, then confirmed or rolled back by the server's reply.
 * The final method connects packets and the session's request operations to this state.
 */
#include <algorithm>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/GameTime.h"
#include "data/TableErrors.h"
#include "data/localization/Localization.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/RequestOperationMirror.h"
#include "network/state/RanchSearchSupport.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DotALARM_TYPE;
using RanchSearch::Tables;

namespace {

// May return null when no mirror exists, so callers check the result before using it.
ServerDataContainer* LiveMirror() { return ServerDataContainer::TryInstance(); }

void RefreshSearchAreaIfOpen() { ServerDataContainer::OnSearchAreaRefresh.Fire(); }

void RefreshOpenBuildingUIs() { ServerDataContainer::OnBuildingUIsRefresh.Fire(); }

}  // namespace

// ---- BuildingDataContainer ----

BuildingDataContainer::BuildingDataContainer(int32_t buildingId) : _buildingId(buildingId) {
  ExposeCharacterIds.clear();
  // The slots exist from construction on, so readers can walk them before any packet has arrived.
  AssignCharacterDatas = _EmptySlots();
  PrepareTableData(buildingId);
}

// A free slot is a default record rather than a missing one, which keeps the list at its fixed
// length and slot numbers tied to positions.
std::vector<PellowBase::AssignData> BuildingDataContainer::_EmptySlots() {
  return std::vector<PellowBase::AssignData>(kAssignSlotCount);
}

void BuildingDataContainer::PrepareTableData(int32_t buildingId) {
  // Everything derived from the tables is reset first, so a missing table or row leaves null and
  // zero rather than values from an earlier call.
  BuildingTableData = nullptr;
  LevelDataTables.clear();
  MaxTableLevel = 0;
  MaxExposeCount = 0;
  const Data::DataTable* root = Tables();
  if (!root) return;
  if (root->ranchBuildingTable) BuildingTableData = root->ranchBuildingTable->GetDataFromBuildingId(buildingId);
  if (root->buildingLevelTable) {
    if (const auto* rows = root->buildingLevelTable->GetDatas(buildingId)) {
      // Copies the list of row pointers, so the sort below does not reorder the table's own list.
      // The rows still belong to the table.
      LevelDataTables = *rows;
      // GetLevelData uses the level as a position in this list, so the rows must be in level
      // order. The lookup relies on levels that run from 0 without gaps.
      std::stable_sort(
          LevelDataTables.begin(), LevelDataTables.end(),
          [](const Data::BuildingLevelData* a, const Data::BuildingLevelData* b) { return a->Level < b->Level; });
    }
  }
  // Levels start at 0, so 11 rows mean a top level of 10. No rows also give 0, which makes
  // IsEnoughLevelUpRequireAssets refuse any upgrade from level 0 up.
  MaxTableLevel = LevelDataTables.empty() ? 0 : static_cast<int32_t>(LevelDataTables.size()) - 1;
  // Without a limit row the maximum stays 0, and AddAndSaveExposeCharacter then accepts no
  // character.
  if (root->buildingAssignLimitTable)
    if (const auto* limit = root->buildingAssignLimitTable->GetData(buildingId))
      MaxExposeCount = limit->RanchExposeCharacterCount;
}

void BuildingDataContainer::OverwriteServerData(const PellowBase::BuildingData& serverData) {
  TableId = serverData.TableId;
  Level = serverData.Level;
  Skin = serverData.Skin;
  CreatedTime = serverData.CreatedTime;
  LastUpdatedTime = serverData.LastUpdatedTime;
  OriginEndTime = serverData.OriginEndTime;
  EndTime = serverData.EndTime;
  // From here on the building counts as existing; until then GetBuildingLevelUpState answers None
  // whatever the other fields hold.
  BuildingCreated = true;
  // Raised after all fields are copied, so quest checks see the complete new record.
  if (auto* mirror = LiveMirror()) mirror->CallQuestBuildingActionEvent();
}

BuildingDataContainer::BuildingLevelUpState BuildingDataContainer::GetBuildingLevelUpState() const {
  // The order of the tests matters: the dates mean nothing for a building that was not created or
  // is still at level 0.
  if (!BuildingCreated || Level == 0) return BuildingLevelUpState::None;
  // An end time no later than the last update means no upgrade is running.
  if (EndTime <= LastUpdatedTime) return BuildingLevelUpState::Idle;
  // With a last update at 10:00 and an end at 10:30, the state is LevelUpProgress at 10:20 and
  // CanFinishLevelUp from exactly 10:30. The level itself changes only when a server record
  // arrives.
  if (GameTime::UtcNow() < EndTime) return BuildingLevelUpState::LevelUpProgress;
  return BuildingLevelUpState::CanFinishLevelUp;
}

const Data::BuildingLevelData* BuildingDataContainer::GetLevelData(int32_t level) const {
  // Valid levels are 0 up to the row count minus one; anything else gives null, including the -1
  // that GetBuildingLevel returns for an unknown building.
  if (level < 0 || level >= static_cast<int32_t>(LevelDataTables.size())) return nullptr;
  return LevelDataTables[static_cast<size_t>(level)];
}

bool BuildingDataContainer::IsEnoughLevelUpRequireAssets() const {
  // At the top level there is nothing to upgrade to, so the answer is false regardless of what the
  // player owns.
  if (Level >= MaxTableLevel) return false;
  const Data::BuildingLevelData* row = CurrentLevelData();
  if (!row) {
    Engine::Log::Errorf("mirror: building {} has no level row {}; level-up costs unknown", _buildingId, Level);
    return false;
  }
  // Two parallel arrays: the count at position i is the price in the item at position i. A row
  // with no items costs nothing and gives true.
  const auto& ids = row->RequireCostItemId_array;
  const auto& counts = row->RequireCostItemCount_array;
  const ServerDataContainer* mirror = LiveMirror();
  for (size_t i = 0; i < ids.size(); ++i) {
    // A missing count is treated as broken table data, not as a free item. With 3 items and 2
    // counts the third item throws, unless an earlier one was already short and returned false.
    if (i >= counts.size())
      throw Data::OutOfRangeError("building " + std::to_string(_buildingId) + " level " + std::to_string(Level) +
                                  ": cost count " + std::to_string(i) + " outside its " +
                                  std::to_string(counts.size()) + " entries");
    // Without a mirror the player's assets are unknown, so only a cost of zero or less counts as
    // met.
    const bool enough = mirror ? mirror->IsEnoughAsset(ids[i], counts[i]) : counts[i] <= 0;
    if (!enough) return false;
  }
  return true;
}

std::string BuildingDataContainer::LocalizedName() const {
  return BuildingTableData ? Localization::GetLocalString(BuildingTableData->Name) : std::string();
}

// Gives the untranslated key that LocalizedName passes to the localization lookup; both return an
// empty string when the building has no table row.
std::string BuildingDataContainer::NameKey() const {
  return BuildingTableData ? BuildingTableData->Name : std::string();
}

void BuildingDataContainer::SetBuildingAssignData(
    const std::vector<std::optional<PellowBase::AssignData>>* buildingAssignDatas) {
  // A null or short list empties all slots instead of filling some of them. Entries beyond the
  // slot count are ignored.
  if (!buildingAssignDatas || buildingAssignDatas->size() < kAssignSlotCount) {
    AssignCharacterDatas = _EmptySlots();
    return;
  }
  // Starting from empty slots means that a position without a value in the new list frees its slot
  // instead of keeping the previous worker.
  AssignCharacterDatas = _EmptySlots();
  for (size_t i = 0; i < kAssignSlotCount; ++i)
    if ((*buildingAssignDatas)[i]) AssignCharacterDatas[i] = *(*buildingAssignDatas)[i];
  if (auto* mirror = LiveMirror()) mirror->CallQuestBuildingActionEvent();
}

void BuildingDataContainer::SetBuildingAssignData(int32_t index1to5, const PellowBase::AssignData* assigneeData) {
  // Slots are numbered from 1 here but stored from 0, so slot 3 writes position 2. Numbers outside
  // the range are logged and change nothing.
  if (index1to5 < 1 || index1to5 > kAssignSlotCount) {
    Engine::Log::Errorf("mirror: work slot {} of building {} is outside 1-5; ignored", index1to5, _buildingId);
    return;
  }
  if (AssignCharacterDatas.size() < kAssignSlotCount) AssignCharacterDatas.resize(kAssignSlotCount);
  // A null assignee frees the slot and leaves the other slots as they were.
  AssignCharacterDatas[static_cast<size_t>(index1to5 - 1)] = assigneeData ? *assigneeData : PellowBase::AssignData{};
  if (auto* mirror = LiveMirror()) mirror->CallQuestBuildingActionEvent();
}

// An AssignId of 0 marks a free slot: ids 12, 0, 7, 0, 0 count as 2.
int32_t BuildingDataContainer::GetAssignAmount() const {
  return static_cast<int32_t>(std::count_if(AssignCharacterDatas.begin(), AssignCharacterDatas.end(),
                                            [](const PellowBase::AssignData& a) { return a.AssignId != 0; }));
}

bool BuildingDataContainer::_IsAssignedCharacter(int64_t assignCharacterId) const {
  return std::any_of(AssignCharacterDatas.begin(), AssignCharacterDatas.end(),
                     [&](const PellowBase::AssignData& a) { return a.AssignId == assignCharacterId; });
}

void BuildingDataContainer::SetBuildingMarkCharacterData(
    const PellowBase::BuildingMarkCharacterData* buildingMarkCharacterData) {
  // Null means that no character is shown, so the old list is dropped rather than kept.
  if (buildingMarkCharacterData)
    ExposeCharacterIds = buildingMarkCharacterData->CharacterIds;
  else
    ExposeCharacterIds.clear();
}

bool BuildingDataContainer::IsExposingCharacter(int64_t targetId) const {
  return std::find(ExposeCharacterIds.begin(), ExposeCharacterIds.end(), targetId) != ExposeCharacterIds.end();
}

// Drops shown characters who no longer hold a work slot in this building. It changes only the
// local list; the callers send the result.
void BuildingDataContainer::_CheckExposeCharacterValidate() {
  std::erase_if(ExposeCharacterIds, [this](int64_t id) { return !_IsAssignedCharacter(id); });
}

void BuildingDataContainer::AddAndSaveExposeCharacter(int64_t characterId) {
  if (IsExposingCharacter(characterId)) return;
  // The copy is taken before the clean-up below, so a rollback restores the list exactly as it
  // was, dropped entries included.
  std::vector<int64_t> before = ExposeCharacterIds;
  // Stale entries must go before the limit is tested, or they would take up room. With a limit of
  // 2 and a list of 11 and 12, where 12 has left its slot, the list shrinks to 11 and a new
  // character fits.
  _CheckExposeCharacterValidate();
  if (static_cast<int32_t>(ExposeCharacterIds.size()) >= MaxExposeCount) return;
  ExposeCharacterIds.push_back(characterId);
  _SaveExposeCharacterToServer(std::move(before));
}

void BuildingDataContainer::RemoveAndSaveExposeCharacter(int64_t characterId) {
  // A character who is not shown needs no request, so nothing is sent.
  if (!IsExposingCharacter(characterId)) return;
  std::vector<int64_t> before = ExposeCharacterIds;
  _CheckExposeCharacterValidate();
  std::erase(ExposeCharacterIds, characterId);
  _SaveExposeCharacterToServer(std::move(before));
}

// Expects the list to be changed already, with the earlier one passed in for undoing. By value, so
// that it can be moved into the failure handler and outlive this call.
void BuildingDataContainer::_SaveExposeCharacterToServer(std::vector<int64_t> before) {
  const int32_t buildingId = BuildingTableData ? BuildingTableData->BuildingId : _buildingId;
  auto* controller = NetworkController::Instance();
  GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Errorf("mirror: no game session to save the show list of building {}; the change is undone",
                        buildingId);
    // With no session no reply will ever come, so the change is undone here and the open screens
    // are told at once.
    ExposeCharacterIds = std::move(before);
    RefreshOpenBuildingUIs();
    return;
  }
  auto req = std::make_unique<CG::CGBuildingMarkCharacterReqPacket>();
  req->BuildingTableId = buildingId;
  // The whole list is sent, not the single change, and the packet gets its own copy.
  req->ExposeCharacterIds = ExposeCharacterIds;
  // The container is found again by id: the handlers may run after the map changed.
  const int32_t key = _buildingId;
  session->SendPacketAutoLockT<CG::GCBuildingMarkCharacterAnsPacket>(
      std::move(req), PellowShare::Packet::CGPacketId::GC_BuildingMarkCharacterAnsPacketId,
      [key](CG::GCBuildingMarkCharacterAnsPacket& ans) {
        ServerDataContainer* mirror = LiveMirror();
        BuildingDataContainer* building = mirror ? mirror->FindBuilding(key) : nullptr;
        if (!building) {
          Engine::Log::Errorf("mirror: show-list answer for building {}, which the mirror no longer holds", key);
          return;
        }
        // The server's list replaces the local one, so the mirror ends up with what was accepted
        // even if it differs from what was sent.
        building->ExposeCharacterIds = ans.ExposeCharacterIds;
        RefreshOpenBuildingUIs();
      },
      // A refusal leaves the server's list as it was; keeping the local change
      // would show characters the next load takes away, so the earlier list comes back.
      [key, before = std::move(before)](PellowBase::ContentsErrorCode code) {
        ServerDataContainer* mirror = LiveMirror();
        BuildingDataContainer* building = mirror ? mirror->FindBuilding(key) : nullptr;
        Engine::Log::Warningf("mirror: show list of building {} refused ({}); the earlier list is restored", key,
                              static_cast<int32_t>(code));
        // Tested after the warning, so a refusal is logged even when the building is gone by then.
        if (!building) return;
        building->ExposeCharacterIds = before;
        RefreshOpenBuildingUIs();
      },
      true);
}

// ---- BuildingContainerMap ----

BuildingDataContainer* BuildingContainerMap::Find(int32_t buildingId) {
  // The containers are held through unique_ptr, so a returned pointer stays valid while the list
  // grows. The map keeps ownership.
  for (auto& c : _list)
    if (c->BuildingId() == buildingId) return c.get();
  return nullptr;
}

const BuildingDataContainer* BuildingContainerMap::Find(int32_t buildingId) const {
  for (const auto& c : _list)
    if (c->BuildingId() == buildingId) return c.get();
  return nullptr;
}

bool BuildingContainerMap::Add(std::unique_ptr<BuildingDataContainer> container) {
  // Building ids stay unique: a null or repeated container is refused and, being passed by value,
  // destroyed on return.
  if (!container || Contains(container->BuildingId())) return false;
  _list.push_back(std::move(container));
  return true;
}

// ---- ServerDataContainer: buildings ----

void ServerDataContainer::InitBuildingDataContainer() {
  // Builds the map once. Later calls leave the existing containers alone, so server data already
  // stored in them survives.
  if (BuildingMap) return;
  // The map is set before the tables are checked, so without a ranch table lookups find an empty
  // map and return null.
  BuildingMap.emplace();
  const Data::DataTable* root = Tables();
  if (!root || !root->ranchBuildingTable) {
    Engine::Log::Error("mirror: no ranch building table; the building map stays empty");
    return;
  }
  for (const Data::RanchBuildingTableData& row : root->ranchBuildingTable->datas) {
    if (!BuildingMap->Add(std::make_unique<BuildingDataContainer>(row.BuildingId)))
      Engine::Log::Errorf("mirror: ranch building table repeats building {}; the first row is kept", row.BuildingId);
  }
}

void ServerDataContainer::OverwriteBuildingData(
    const std::vector<PellowBase::BuildingData>* datas, const std::vector<PellowBase::BuildingAssignData>* assignDatas,
    const std::vector<PellowBase::BuildingMarkCharacterData>* markCharacterDatas) {
  // Containers must exist before the lists below are applied, because records for ids not in the
  // map are skipped.
  InitBuildingDataContainer();
  // A null list leaves that part of the mirror as it is. One unknown building skips its own record
  // and the rest still apply.
  if (assignDatas) {
    for (const PellowBase::BuildingAssignData& a : *assignDatas) {
      BuildingDataContainer* building = FindBuilding(a.TableId);
      if (!building) {
        Engine::Log::Errorf("mirror: work slots for building {}, which the ranch table does not hold; skipped",
                            a.TableId);
        continue;
      }
      building->SetBuildingAssignData(&a.AssignDatas);
    }
  }
  if (markCharacterDatas) {
    for (const PellowBase::BuildingMarkCharacterData& m : *markCharacterDatas) {
      BuildingDataContainer* building = FindBuilding(m.TableId);
      if (!building) {
        Engine::Log::Errorf("mirror: show list for building {}, which the ranch table does not hold; skipped",
                            m.TableId);
        continue;
      }
      building->SetBuildingMarkCharacterData(&m);
    }
  }
  // Levels go in last, after slots and shown characters, so the level-up badge is checked at the
  // end of the load. The refresh events follow once all three parts are in place.
  OverwriteBuildingData(datas);
  OnBuildingHudRefresh.Fire(0);
  RefreshOpenBuildingUIs();
}

void ServerDataContainer::OverwriteBuildingData(const std::vector<PellowBase::BuildingData>* datas) {
  // Set even for a null or empty list, so an answer that carries no buildings still marks the data
  // as loaded.
  IsInitedBuildingContainer = true;
  if (!datas || datas->empty()) return;
  InitBuildingDataContainer();
  for (const PellowBase::BuildingData& d : *datas) {
    BuildingDataContainer* building = FindBuilding(d.TableId);
    if (!building) {
      Engine::Log::Errorf("mirror: building record for {}, which the ranch table does not hold; skipped", d.TableId);
      continue;
    }
    building->OverwriteServerData(d);
  }
  // One check after the loop covers all records, instead of a recount for each building.
  CheckBuildingLevelUpAlarm();
}

BuildingDataContainer* ServerDataContainer::FindBuilding(int32_t buildingId) {
  return BuildingMap ? BuildingMap->Find(buildingId) : nullptr;
}

const BuildingDataContainer* ServerDataContainer::FindBuilding(int32_t buildingId) const {
  return BuildingMap ? BuildingMap->Find(buildingId) : nullptr;
}

int32_t ServerDataContainer::GetBuildingLevel(int32_t id) const {
  const BuildingDataContainer* building = FindBuilding(id);
  // Level 0 is a possible value for a known building, so an unknown one answers -1 to keep the two
  // apart.
  return building ? building->Level : -1;
}

PellowBase::BuildingType ServerDataContainer::GetCheckAssignCharacter(int64_t id) const {
  if (!BuildingMap) return PellowBase::BuildingType::None;
  // The first building whose slots hold the character decides. None can mean that there is no map,
  // no such worker, or a building without a table row.
  for (const auto& b : *BuildingMap)
    if (b->_IsAssignedCharacter(id))
      return b->BuildingTableData ? b->BuildingTableData->Type : PellowBase::BuildingType::None;
  return PellowBase::BuildingType::None;
}

std::vector<int64_t> ServerDataContainer::GetBuildingAssignedCharacterIds() const {
  std::vector<int64_t> ids;
  if (!BuildingMap) return ids;
  for (const auto& b : *BuildingMap)
    for (const PellowBase::AssignData& slot : b->AssignCharacterDatas) ids.push_back(slot.AssignId);
  return ids;
}

std::map<int64_t, PellowBase::BuildingType> ServerDataContainer::GetBuildingAssignedDic() const {
  std::map<int64_t, PellowBase::BuildingType> dic;
  if (!BuildingMap) return dic;
  for (const auto& b : *BuildingMap) {
    const auto type = b->BuildingTableData ? b->BuildingTableData->Type : PellowBase::BuildingType::None;
    // emplace keeps the first entry for a repeated id, so the result agrees with the first match
    // that GetCheckAssignCharacter returns.
    for (const PellowBase::AssignData& slot : b->AssignCharacterDatas)
      if (slot.AssignId > 0) dic.emplace(slot.AssignId, type);
  }
  return dic;
}

std::set<int64_t> ServerDataContainer::GetLockedCharacterIds() const {
  std::vector<int64_t> ids = GetBuildingAssignedCharacterIds();
  // The set merges repeated ids, so the entries of free slots collapse into one 0; its size is
  // therefore not a count of workers.
  return std::set<int64_t>(ids.begin(), ids.end());
}

void ServerDataContainer::CheckBuildingLevelUpAlarm() const {
  int32_t count = 0;
  if (BuildingMap)
    for (const auto& b : *BuildingMap)
      count += b->GetBuildingLevelUpState() == BuildingDataContainer::BuildingLevelUpState::CanFinishLevelUp;
  RanchSearch::SetOrRemoveAlarm(DotALARM_TYPE::건물_레벨업_시간_완료, count);
}

// ---- Common packet rows and the session's request operations ----

void ServerDataContainer::BindRanchSearchCommonPackets() {
  using RanchSearch::ListOrNull;
  CommonPacketTable::Instance().Bind<CG::GCBuildingDataNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.OverwriteBuildingData(ListOrNull(p.BuildingDataList)); });
  // The full answer uses the overload with three lists, which also refreshes the screens; the
  // notice above carries building records only and goes through the shorter one.
  CommonPacketTable::Instance().Bind<CG::GCBuildingDataAllAnsPacket>(this, [](ServerDataContainer& m, const auto& p) {
    m.OverwriteBuildingData(ListOrNull(p.BuildingData), ListOrNull(p.BuildingAssign),
                            ListOrNull(p.BuildingMarkCharacter));
    m.OverwritePubDatas(p.PubNextRewardTime);
  });
  CommonPacketTable::Instance().Bind<CG::GCUpdateCaptureMissionNotiPacket>(this,
                                                                           [](ServerDataContainer& m, const auto& p) {
                                                                             // The mirror is updated before the refresh fires,
                                                                             // since listeners read the new values from it.
                                                                             m.ApplyCaptureMissionUpdate(p);
                                                                             RefreshSearchAreaIfOpen();
                                                                           });
  CommonPacketTable::Instance().Bind<CG::GCSendSearchCaptureMissionDataNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) {
        // Missions and their reward times are both stored before the single refresh, so the search
        // area does not redraw with one half old.
        m.SetSearchCaptureMissionDatas(ListOrNull(p.SearchCaptureMissionDataList));
        m.SetSearchCaptureMissionRewardDatas(ListOrNull(p.SearchCaptureMissionRewardTimeDataList));
        RefreshSearchAreaIfOpen();
      });
  CommonPacketTable::Instance().Bind<CG::GCBuildingMountReadySlotAnsPacket>(
      this,
      [](ServerDataContainer& m, const auto& p) { m.OverwriteMountReadySlotDatas(ListOrNull(p.MountReadySlot)); });
  // Stores the same data as the answer above, but also refreshes open building screens; the answer
  // handler only stores.
  CommonPacketTable::Instance().Bind<CG::GCBuildingMountReadySlotNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) {
        m.OverwriteMountReadySlotDatas(ListOrNull(p.MountReadySlot));
        RefreshOpenBuildingUIs();
      });
  // Known, and nothing of the client reacts to it.
  CommonPacketTable::Instance().Bind<CG::GCBuildingMountTrainingNotifyPacket>(this,
                                                                              [](ServerDataContainer&, const auto&) {});
  CommonPacketTable::Instance().Bind<CG::GCBuildingBankDepositInfoAnsPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.OverWriteBankDepositDatas(ListOrNull(p.datas)); });
  CommonPacketTable::Instance().Bind<CG::GCBuildingFountainInfoAnsPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.OverwriteFountainDatas(ListOrNull(p.datas)); });
  CommonPacketTable::Instance().Bind<CG::GCBuildingWarehouseInfoAnsPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.OverwriteBuildingWarehouseDatas(ListOrNull(p.datas)); });
  CommonPacketTable::Instance().Bind<CG::GCBuildingWarehouseAssetUpdateNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) {
        // The optional record becomes a pointer into the packet, or null when absent. It is valid
        // only while the handler runs.
        m.OverwriteBuildingWarehouseData(p.Data ? &*p.Data : nullptr);
        RefreshOpenBuildingUIs();
      });
  CommonPacketTable::Instance().Bind<CG::GCBuildingProduceInfoDataAllAnsPacket>(
      this, [](ServerDataContainer& m, const auto& p) {
        m.OverwriteBuildingProduceDatas(ListOrNull(p.datas));
        m.OverwriteBuildingProduceUnitDatas(ListOrNull(p.UnitDatas));
      });
  CommonPacketTable::Instance().Bind<CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.OverwritePubDatas(p.NextRewardTime); });
  CommonPacketTable::Instance().Bind<CG::GCMissionDataAnsPacket>(this, [](ServerDataContainer& m, const auto& p) {
    // The completed count and reset time are plain fields, set before the mission list is handed
    // over, so code run by that call already sees the new values.
    m.StationMissionCompleteCount = p.MissionCompleteCount;
    m.StationMissionResetTime = p.MissionResetTime;
    m.OverwriteBuildingMissionDatas(ListOrNull(p.MissionDataList));
  });
  CommonPacketTable::Instance().Bind<CG::GCCraftDataAnsPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.OverwriteCraftDatas(ListOrNull(p.CraftDataList)); });
  CommonPacketTable::Instance().Bind<CG::GCAcquireMountBabyNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) {
        m.UpdateMountBabyData(p.MountBabyData ? &*p.MountBabyData : nullptr);
      });
  CommonPacketTable::Instance().Bind<CG::GCSendMountBabyDataNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.UpdateMountBabyDatas(ListOrNull(p.MountBabyDataList)); });

  // The game session's ranch and exploration answers reach the mirror through these.
  Engine::Ref<ServerDataContainer> ref(this);
  // The operations capture a reference that is resolved on each call, not a raw this. If it gives
  // null, lookups return null and setters do nothing, so callers must handle a null result.
  RequestOperationMirror& ops = RequestOperationMirror::Instance();
  ops.GetSearchDataByMapId = [ref](int32_t mapId) -> const PellowBase::SearchData* {
    ServerDataContainer* m = ref.Get();
    return m ? m->GetSearchDataByMapId(mapId) : nullptr;
  };
  // Hands out the mirror's own record as writable data. Changes made through it take effect at
  // once but bypass OverwriteServerData, so they raise no quest event by themselves.
  ops.FindBuilding = [ref](int32_t buildingId) -> PellowBase::BuildingData* {
    ServerDataContainer* m = ref.Get();
    return m ? m->FindBuilding(buildingId) : nullptr;
  };
  ops.StationMissionSlot = [ref](int32_t slotIndex) -> const PellowBase::MissionData* {
    ServerDataContainer* m = ref.Get();
    return m ? m->GetStationMissionSlot(slotIndex) : nullptr;
  };
  ops.SetBuildingMissionData = [ref](const PellowBase::MissionData* missionData, bool refresh) {
    if (ServerDataContainer* m = ref.Get()) m->SetBuildingMissionData(missionData, refresh);
  };
  // Writes the same field as the mission data answer, so whichever arrives last decides the count.
  ops.SetStationMissionCompleteCount = [ref](int32_t count) {
    if (ServerDataContainer* m = ref.Get()) m->StationMissionCompleteCount = count;
  };
  // The session passes a reference and the mirror takes a pointer, so the set is never null on
  // this path. The pointer refers to the caller's set.
  ops.AddStationMissionDispatchCharacters = [ref](const std::set<int64_t>& characterIds) {
    if (ServerDataContainer* m = ref.Get()) m->AddStationMissionDispatchCharacters(&characterIds);
  };
  ops.RemoveStationMissionDispatchCharacters = [ref](const std::set<int64_t>& characterIds) {
    if (ServerDataContainer* m = ref.Get()) m->RemoveStationMissionDispatchCharacters(&characterIds);
  };
  ops.SetBuildingMissionCountEnd = [ref](int32_t slotIndex) {
    if (ServerDataContainer* m = ref.Get()) m->SetBuildingMissionCountEnd(slotIndex);
  };
}

}  // namespace VantrelPuzzle::Network
