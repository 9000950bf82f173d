#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/BuildingUI.h"
#include "ranch/building/ui/IRanchBuildingUI.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// Binds a building object to its screen descriptor and its floating HUD, and
// is the handler through which both reach the building.
class RanchBuildingUIController : public Engine::Component, public IRanchBuildingUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, RanchBuildingUIController)
  ENGINE_COMPONENT(RanchBuildingUIController)
  static constexpr const char* HudRootAddress = "RanchBuildingHudRoot";
  static constexpr const char* HudAddress = "RanchBuildingHud";

  using Loader = std::function<Engine::Task<Engine::GameObject*>(const std::string& address)>;
  // Tests choose when the HUD instances arrive; empty restores the asset manager's.
  static void SetHudLoader(Loader loader);

  IRanchBuilding* BaseHandler() const override { return _baseHandler; }
  int BuildingTableId() const override { return _buildingTableId; }
  BuildingUI* GetBuildingUI() const override { return _buildingUI.get(); }
  BuildingHud* GetBuildingHud() const { return _buildingHud.Get(); }
  void SetBuildingHud(BuildingHud* hud) { _buildingHud = hud; }
  Engine::GameObject* buildingHudRoot() const { return _buildingHudRoot.Get(); }

  void SetBaseHandler(IRanchBuilding* building);
  // Fails with "_buildingId:{0}" below 1. A second call instantiates nothing
  // new; it re-applies the camera, the HUD offset and the bindings.
  Engine::Task<> Prepare();

 private:
  static Engine::Task<> _PrepareUI(Engine::Ref<RanchBuildingUIController> self);
  void _ApplyCameraAndOffset();

  IRanchBuilding* _baseHandler = nullptr;
  int _buildingTableId = 0;
  // A copied controller shares the descriptor until its own prepare binds it.
  std::shared_ptr<BuildingUI> _buildingUI;
  Engine::Ref<BuildingHud> _buildingHud;
  Engine::Ref<Engine::GameObject> _buildingHudRoot;
  bool _loading = false;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
