/*
 * Keeps the buildings and open screens of the ranch and passes refresh, level and camera requests
 * on to them. Buildings are found by id through a linear search, and a request for an id without a
 * live building is dropped silently. Id 0 stands for all buildings in the HUD and level requests.
 * Screens are held as plain interface pointers, each paired with a reference to its owner.
 */
#include "ranch/world/BuildingManager.h"

#include <algorithm>

#include "PellowEnums.h"
#include "framework/core/PoolManager.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/IRanchUI.h"
#include "ranch/building/ui/RanchBuildingUIController.h"
#include "ranch/world/BuildingFocus.h"
#include "ranch/world/RanchBuildingBase.h"

namespace VantrelPuzzle::Ranch {

void BuildingManager::AddUI(Building::UI::IRanchUI* ui) {
  if (!ui || IsRegisted(ui)) return;
  // The interface pointer alone cannot tell whether the screen still exists; the owner reference
  // can, and RefreshOpenUIs tests it before each call.
  _ranchUIs.push_back({ui, Engine::Ref<Engine::Component>(ui->RanchUIOwner())});
}

void BuildingManager::RemoveUI(Building::UI::IRanchUI* ui) {
  std::erase_if(_ranchUIs, [ui](const UIEntry& e) { return e.ui == ui; });
}

bool BuildingManager::IsRegisted(Building::UI::IRanchUI* ui) const {
  return std::any_of(_ranchUIs.begin(), _ranchUIs.end(), [ui](const UIEntry& e) { return e.ui == ui; });
}

void BuildingManager::AddBuildingBase(PellowBase::BuildingType buildingType, RanchBuildingBase* buildingBase) {
  AddBuildingBase(static_cast<int>(buildingType), buildingBase);
}

void BuildingManager::AddBuildingBase(int buildingId, RanchBuildingBase* buildingBase) {
  for (auto& [id, building] : _map) {
    if (id == buildingId) {
      // Registering an id again replaces the building in place, so the id keeps its position in
      // the order.
      building = Engine::Ref<RanchBuildingBase>(buildingBase);
      return;
    }
  }
  _map.emplace_back(buildingId, Engine::Ref<RanchBuildingBase>(buildingBase));
}

void BuildingManager::RemoveBuildingBase(PellowBase::BuildingType buildingType) {
  RemoveBuildingBase(static_cast<int>(buildingType));
}

void BuildingManager::RemoveBuildingBase(int buildingId) {
  // Only the reference is cleared and the entry stays. BuildingIds therefore still lists the id,
  // GetBuildingBase returns null for it, and a later registration reuses the slot.
  for (auto& [id, building] : _map)
    if (id == buildingId) building.Reset();
}

RanchBuildingBase* BuildingManager::GetBuildingBase(int index) const {
  for (const auto& [id, building] : _map)
    if (id == index) return building.Get();
  return nullptr;
}

std::vector<int> BuildingManager::BuildingIds() const {
  std::vector<int> ids;
  for (const auto& entry : _map) ids.push_back(entry.first);
  return ids;
}

// There is one slot, so a later focus replaces an earlier one.
void BuildingManager::RegisterBuildingFocus(BuildingFocus* focus) { _buildingFocus = focus; }

void BuildingManager::UnregisterBuildingFocus() { _buildingFocus.Reset(); }

void BuildingManager::FocusToBuilding(PellowBase::BuildingType buildingType) {
  FocusToBuilding(static_cast<int>(buildingType));
}

void BuildingManager::FocusToBuilding(int buildingId) {
  if (BuildingFocus* focus = _buildingFocus.Get()) focus->MoveCamToTargetBuilding(buildingId);
}

void BuildingManager::RefreshOpenUIs() {
  // A screen may open or close another from its refresh: walk a snapshot and
  // pass over entries removed or destroyed meanwhile.
  const std::vector<UIEntry> snapshot = _ranchUIs;
  for (const UIEntry& entry : snapshot) {
    // The owner is tested before the interface pointer is called, and membership is checked
    // against the live list, since an earlier refresh may have removed this entry.
    if (!entry.owner.IsAssigned() || !IsRegisted(entry.ui)) continue;
    entry.ui->OnUpdateUI();
  }
}

void BuildingManager::RefreshBuidingHud(int buildingId) {
  if (_map.empty()) return;
  if (buildingId != 0) {
    _UpdateHudUI(buildingId);
    return;
  }
  // BuildingIds returns a copy, so this walk does not depend on _map staying unchanged during the
  // updates.
  for (int id : BuildingIds()) _UpdateHudUI(id);
}

void BuildingManager::_UpdateHudUI(int buildingTableId) {
  RanchBuildingBase* building = GetBuildingBase(buildingTableId);
  if (!building) return;
  Building::UI::RanchBuildingUIController* controller = building->uiController.Get();
  if (!controller) return;
  // The controller and its HUD are both optional; a building lacking either is skipped.
  if (Building::UI::BuildingHud* hud = controller->GetBuildingHud()) hud->UpdateHudUI();
}

void BuildingManager::CompleteBuildingLevel(int buildingId) {
  if (_map.empty()) return;
  if (buildingId != 0) {
    _CompleteBuildingLevel(buildingId);
    return;
  }
  for (int id : BuildingIds()) _CompleteBuildingLevel(id);
}

void BuildingManager::_CompleteBuildingLevel(int buildingId) {
  RanchBuildingBase* building = GetBuildingBase(buildingId);
  if (!building) return;
  // Level 0 is passed on when there is no server data or no record for this building.
  int level = 0;
  if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->BuildingMap)
    if (const auto* container = mirror->BuildingMap->Find(buildingId)) level = container->Level;
  // The task is not awaited, so with id 0 one building's completion does not hold up the call for
  // the next.
  building->CompleteLevel(level).Forget();
}

void BuildingManager::OnDestroy() {
  Singleton<BuildingManager>::OnDestroy();
  // The HUDs' pooled indicators go with the ranch they were made for.
  if (Drovane::PoolManager::IsAssigned())
    if (Drovane::PoolManager* pools = Drovane::PoolManager::Instance()) pools->RemoveAll(PoolTag);
  // With the map empty, later HUD and level requests return at once.
  _map.clear();
  _ranchUIs.clear();
  _buildingFocus.Reset();
}

}  // namespace VantrelPuzzle::Ranch
