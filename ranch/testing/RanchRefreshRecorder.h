#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/ui/IRanchUI.h"
#include "ranch/building/ui/RanchBuildingUIController.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/RanchBuildingBase.h"

namespace VantrelPuzzle::Ranch::Testing {

// The refreshes the recorders below saw, in order; a caller clears it.
inline std::vector<std::string>& RecordedRefreshes() {
  static std::vector<std::string> calls;
  return calls;
}

inline size_t RecordedRefreshCount(const std::string& call) {
  size_t n = 0;
  for (const auto& c : RecordedRefreshes()) n += c == call;
  return n;
}

// An open ranch screen that records each refresh as
// "BuildingManager.RefreshOpenUIs".
class RecordingRanchUI : public Engine::Component, public Building::UI::IRanchUI {
 public:
  void OnUpdateUI() override { RecordedRefreshes().push_back("BuildingManager.RefreshOpenUIs"); }
  void OnChangedDay() override {}
  Engine::Component* RanchUIOwner() override { return this; }
};

// A building HUD that records each refresh as "BuildingHud.UpdateHudUI <id>".
class RecordingHud : public Building::UI::BuildingHud {
 public:
  int buildingId = 0;
  void UpdateHudUI() override {
    RecordedRefreshes().push_back("BuildingHud.UpdateHudUI " + std::to_string(buildingId));
  }
};

// A ranch manager with one recording screen and, per id, a registered
// building (its object inactive, so it sets nothing up) whose HUD records.
inline BuildingManager* InstallRanchRecorder(const std::vector<int>& buildingIds = {}) {
  Engine::GameObject* root = Engine::GameObject::Create("RanchRecorder");
  auto* manager = root->AddComponent<BuildingManager>();
  manager->AddUI(root->AddComponent<RecordingRanchUI>());
  for (int id : buildingIds) {
    Engine::GameObject* go = Engine::GameObject::Create("RecordedBuilding");
    go->SetActive(false);
    auto* building = go->AddComponent<RanchBuildingBase>();
    building->buildingType = static_cast<PellowBase::BuildingType>(id);
    auto* ui = go->AddComponent<Building::UI::RanchBuildingUIController>();
    auto* hud = go->AddComponent<RecordingHud>();
    hud->buildingId = id;
    ui->SetBuildingHud(hud);
    building->uiController = ui;
    manager->AddBuildingBase(id, building);
  }
  return manager;
}

}  // namespace VantrelPuzzle::Ranch::Testing
