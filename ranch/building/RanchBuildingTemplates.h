#pragma once

namespace VantrelPuzzle::Ranch::Building::UI {

// The catalog kinds of the building HUD ("RanchBuildingHudRoot": a world
// canvas whose first child is the HUD anchor; "RanchBuildingHud": the HUD with
// its widgets and buttons) and the building windows' makers.
class RanchBuildingTemplates {
 public:
  static void RegisterKinds();
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
