#pragma once
#include "engine/Task.h"
#include "ranch/world/IRanchBuilding.h"

namespace VantrelPuzzle::Ranch::Building::UI {

class BuildingUI;

// How a building's descriptor and HUD reach the building; the level
// operations drive its model.
class IRanchBuildingUI {
 public:
  virtual ~IRanchBuildingUI() = default;
  virtual IRanchBuilding* BaseHandler() const = 0;
  virtual int BuildingTableId() const { return BaseHandler() ? BaseHandler()->BuildingTableId() : 0; }
  virtual Engine::Task<> UpgradeLevel(int level) { return BaseHandler()->StartLevelUp(level); }
  virtual Engine::Task<> CompleteLevel(int level) { return BaseHandler()->CompleteLevel(level); }
  virtual Engine::Task<> SetLevel(int level) { return BaseHandler()->SetLevel(level); }
  virtual BuildingUI* GetBuildingUI() const = 0;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
