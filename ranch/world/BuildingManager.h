#pragma once
#include <string>
#include <utility>
#include <vector>

#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "engine/Ref.h"
#include "framework/core/Singleton.h"

namespace VantrelPuzzle::Ranch {

namespace Building::UI {
class IRanchUI;
}
class RanchBuildingBase;
class BuildingFocus;

// The ranch scene's registry of building objects and open ranch screens.
// Callers outside the ranch test IsAssigned() first: Instance() would make
// one in a scene without a ranch.
class BuildingManager : public Drovane::Singleton<BuildingManager> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, BuildingManager)
  static constexpr const char* PoolTag = "RanchPool";

  void AddUI(Building::UI::IRanchUI* ui);
  void RemoveUI(Building::UI::IRanchUI* ui);
  bool IsRegisted(Building::UI::IRanchUI* ui) const;

  void AddBuildingBase(PellowBase::BuildingType buildingType, RanchBuildingBase* buildingBase);
  void AddBuildingBase(int buildingId, RanchBuildingBase* buildingBase);
  void RemoveBuildingBase(PellowBase::BuildingType buildingType);
  void RemoveBuildingBase(int buildingId);
  RanchBuildingBase* GetBuildingBase(int index) const;
  // Ids in the order they were first registered.
  std::vector<int> BuildingIds() const;

  void RegisterBuildingFocus(BuildingFocus* focus);
  void UnregisterBuildingFocus();
  void FocusToBuilding(PellowBase::BuildingType buildingType);
  void FocusToBuilding(int buildingId);

  void RefreshOpenUIs();
  void RefreshBuidingHud(int buildingId);
  void CompleteBuildingLevel(int buildingId);
  void Test_OnRefreshHudAll() { RefreshBuidingHud(0); }
  void TestOpenFountainUI() {}
  void TestOpenForgeUI() {}

 protected:
  void OnDestroy() override;

 private:
  struct UIEntry {
    Building::UI::IRanchUI* ui = nullptr;
    Engine::Ref<Engine::Component> owner;
  };
  void _UpdateHudUI(int buildingTableId);
  void _CompleteBuildingLevel(int buildingId);

  std::vector<std::pair<int, Engine::Ref<RanchBuildingBase>>> _map;
  std::vector<UIEntry> _ranchUIs;
  Engine::Ref<BuildingFocus> _buildingFocus;
};

}  // namespace VantrelPuzzle::Ranch
