#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "ranch/building/ui/BuildingHud.h"

namespace VantrelPuzzle::Ranch {
class IRanchBuilding;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// The per-building UI controller. Keeps its building; its preparation makes
// no HUD or screen yet, so HUD refreshes pass it by.
class RanchBuildingUIController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, RanchBuildingUIController)
  ENGINE_COMPONENT(RanchBuildingUIController)

  IRanchBuilding* BaseHandler() const { return _baseHandler; }
  int BuildingTableId() const { return _buildingTableId; }
  BuildingHud* GetBuildingHud() const { return _buildingHud.Get(); }

  void SetBaseHandler(IRanchBuilding* building);
  void SetBuildingHud(BuildingHud* hud) { _buildingHud = hud; }
  // Fails with "_buildingId:{0}" below 1; else completes on the next frame.
  Engine::Task<> Prepare();

 private:
  IRanchBuilding* _baseHandler = nullptr;
  int _buildingTableId = 0;
  Engine::Ref<BuildingHud> _buildingHud;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
