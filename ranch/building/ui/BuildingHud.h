#pragma once
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// A building's floating heads-up display; only its refresh is called here.
class BuildingHud : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHud)
  ENGINE_COMPONENT(BuildingHud)
  virtual void UpdateHudUI() { ++updateCount; }
  int updateCount = 0;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
