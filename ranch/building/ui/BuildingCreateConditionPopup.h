#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/common/RanchUICondition.h"
#include "ranch/building/ui/RanchUI.h"

namespace VantrelPuzzle::Condition {
class ConditionViewer;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// What an unbuilt building still needs before it can be built: the shared
// condition list with one row per creation condition. A row of another
// building's level closes the window and moves the ranch camera to it.
class BuildingCreateConditionPopup : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingCreateConditionPopup)
  ENGINE_COMPONENT(BuildingCreateConditionPopup)

  Engine::Ref<Condition::ConditionViewer> conditionViewer;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void SetData(int buildingTableId);
  void OnUpdateUI() override { SetData(_buildingTableId); }
  // A tap on row `index`.
  void OnClickCondition(int index);
  const Lobby::RanchUIConditionList& Conditions() const { return _conditions; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int _buildingTableId = 0;
  Lobby::RanchUIConditionList _conditions;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
