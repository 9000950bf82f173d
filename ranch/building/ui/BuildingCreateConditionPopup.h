#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "lobby/RanchUICondition.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Ranch::Building::UI {

// What an unbuilt building still needs before it can be built: one line per
// creation condition, its description and progress.
class BuildingCreateConditionPopup : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingCreateConditionPopup)
  ENGINE_COMPONENT(BuildingCreateConditionPopup)

  Engine::Ref<Engine::Text> buildingName;
  Engine::Ref<Engine::Text> conditionText;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void SetData(int buildingTableId);
  void OnUpdateUI() override { SetData(_buildingTableId); }

 private:
  int _buildingTableId = 0;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
