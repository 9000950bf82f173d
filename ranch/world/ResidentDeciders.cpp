/*
 * Decides which residents stand on two kinds of building and passes the choice to the
 * RanchBuildingBase on the same object. Each controller subscribes on enable, under a fresh
 * callback id, and unsubscribes with that id on disable. When a callback fires, it reads the
 * mirrored server data and the static tables, clears residents that no longer belong and asks the
 * building to show the rest. Both skip ids that have no table row.
 */
#include "ranch/world/ResidentDeciders.h"

#include <algorithm>

#include "data/DataTable.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/world/BuildingCharacterController.h"
#include "ranch/world/RanchBuildingBase.h"

namespace VantrelPuzzle::Ranch {

namespace {
// Null covers three cases alike: no table instance, no mount table and no row for the id.
const Data::MountTableData* MountRow(int32_t tableId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->mountTable ? tables->mountTable->FindMountData(tableId) : nullptr;
}
}  // namespace

void GrasslandMountController::Awake() { _RanchBuilding = GetComponent<RanchBuildingBase>(); }

void GrasslandMountController::OnEnable() {
  // The copy is made per enable: clones of this component must not share the id.
  _callbackId = Network::CallbackId::Make();
  // The callbacks hold a Ref and not a bare this, and test it on each call, so they do nothing
  // once the Ref no longer resolves.
  Engine::Ref<GrasslandMountController> self(this);
  auto update = [self] {
    if (GrasslandMountController* me = self.Get()) me->_ChangeMountData();
  };
  // One id serves both lists, which lets OnDisable remove both entries with a single stored value.
  if (auto* mirror = Network::ServerDataContainer::TryInstance())
    mirror->CharacterDataChageAction.Add(_callbackId, update);
  if (RanchBuildingBase* building = _RanchBuilding.Get()) building->initCallback.Add(_callbackId, update);
}

void GrasslandMountController::OnDisable() {
  if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->CharacterDataChageAction.Remove(_callbackId);
  if (RanchBuildingBase* building = _RanchBuilding.Get()) building->initCallback.Remove(_callbackId);
}

// Works from the full record set each time: copy, sort, cut to the limit, remove what dropped out,
// then show what is left. Without a mirror the set is empty, so everything shown before is
// removed.
void GrasslandMountController::_ChangeMountData() {
  RanchBuildingBase* building = _RanchBuilding.Get();
  if (!building) return;
  std::vector<Network::ClientMountData> mounts;
  if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->MountDataDictionary)
    for (const auto& [id, record] : *mirror->MountDataDictionary) mounts.push_back(record);
  auto rarity = [](const Network::ClientMountData& m) {
    const auto* row = MountRow(m.TableId);
    // A record without a row gets -1 and so ranks behind any row whose rarity is 0 or more.
    return row ? static_cast<int>(row->Rarity) : -1;
  };
  // With a limit of 2, records of (rarity, count) (2, 9), (3, 1) and (3, 5) become (3, 5), (3, 1).
  // Full ties keep the dictionary's order because the sort is stable.
  std::stable_sort(mounts.begin(), mounts.end(), [&](const auto& a, const auto& b) {
    const int ra = rarity(a), rb = rarity(b);
    if (ra != rb) return ra > rb;
    return a.RegisteredCount > b.RegisteredCount;
  });
  // The sign test comes first because a negative limit cast to size_t would be huge. A limit of 0
  // empties the list.
  if (showCountMax >= 0 && static_cast<int>(mounts.size()) > showCountMax)
    mounts.resize(static_cast<size_t>(showCountMax));
  std::vector<int32_t> kept;
  for (const auto& m : mounts) kept.push_back(m.TableId);
  // This compares with the previous list, so it must run before shownMounts is overwritten. With 5
  // and 7 shown and 7 and 9 kept, 5 is removed, then 7 and 9 are shown.
  for (int32_t shown : shownMounts)
    if (std::find(kept.begin(), kept.end(), shown) == kept.end()) {
      Network::ClientMountData gone;
      // Only TableId is filled in, as _RemoveRanchMount reads nothing else.
      gone.TableId = shown;
      _RemoveRanchMount(gone);
    }
  shownMounts = kept;
  for (const auto& m : mounts) _ShowRanchMount(m);
}

void GrasslandMountController::_ShowRanchMount(const Network::ClientMountData& mount) {
  RanchBuildingBase* building = _RanchBuilding.Get();
  if (!building) return;
  // Forget drops the returned task, so the caller goes on to the next mount without waiting for
  // this one.
  if (const auto* row = MountRow(mount.TableId)) building->ShowCharacter(row->Id, row->RanchPrefab, row->Id).Forget();
}

void GrasslandMountController::_RemoveRanchMount(const Network::ClientMountData& mount) {
  RanchBuildingBase* building = _RanchBuilding.Get();
  if (!building) return;
  if (const auto* row = MountRow(mount.TableId)) building->HideCharacter(row->Id);
}

void TownHallRiderController::Awake() { _RanchBuilding = GetComponent<RanchBuildingBase>(); }

void TownHallRiderController::OnEnable() {
  _callbackId = Network::CallbackId::Make();
  Engine::Ref<TownHallRiderController> self(this);
  auto update = [self] {
    if (TownHallRiderController* me = self.Get()) me->_ChangeRiderModels();
  };
  if (RanchBuildingBase* building = _RanchBuilding.Get()) {
    building->initCallback.Add(_callbackId, update);
    // The riders depend on the building's level, so a finished level-up has to trigger the same
    // update as the building's init.
    building->levelCompleteCallback.Add(_callbackId, update);
  }
}

void TownHallRiderController::OnDisable() {
  if (RanchBuildingBase* building = _RanchBuilding.Get()) {
    building->initCallback.Remove(_callbackId);
    building->levelCompleteCallback.Remove(_callbackId);
  }
}

// Every missing link, from the building to the rider list of the level, ends the update early and
// leaves the present residents alone.
void TownHallRiderController::_ChangeRiderModels() {
  RanchBuildingBase* building = _RanchBuilding.Get();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!building || !mirror || !mirror->BuildingMap || !tables || !tables->buildingTownHallTable) return;
  const auto* record = mirror->BuildingMap->Find(building->BuildingTableId());
  if (!record) return;
  const std::vector<int32_t>* ids = tables->buildingTownHallTable->GetRiderIds(record->Level);
  if (!ids) return;
  // Residents outside the list go first, then each listed rider is shown. An empty list skips the
  // removal, so it changes nothing.
  if (!ids->empty()) _RemoveChacracterAll(*ids);
  for (int32_t id : *ids) _ShowRanchMount(id);
}

void TownHallRiderController::_RemoveChacracterAll(const std::vector<int>& ids) {
  RanchBuildingBase* building = _RanchBuilding.Get();
  if (building && building->characterController.IsAssigned()) building->characterController->HideCharacters(ids);
}

void TownHallRiderController::_ShowRanchMount(int riderId) {
  RanchBuildingBase* building = _RanchBuilding.Get();
  const Data::DataTable* tables = Data::DataTable::Instance();
  // GetRiderData returns a reference and has no null to report a missing row, so the id is checked
  // beforehand.
  if (!building || !tables || !tables->riderTable || !tables->riderTable->CheckRiderTableID(riderId)) return;
  const auto& row = tables->riderTable->GetRiderData(riderId);
  building->ShowCharacter(row.Id, row.RanchPrefab, row.Id).Forget();
}

}  // namespace VantrelPuzzle::Ranch
