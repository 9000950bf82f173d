#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/common/RanchUICondition.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle {
class UITimeComponent;
}
namespace VantrelPuzzle::Trigger {
class TriggerTouchButton;
}
namespace VantrelPuzzle::Data {
class BuildingLevelData;
}

namespace VantrelPuzzle::Ranch::Building::UI {

class BuildingHud;

// The level-up window a building HUD opens: current, next and maximum
// level, what the next level needs and costs, its time and the button that
// asks the server to start it.
class BuildingLevelUpUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingLevelUpUI)
  ENGINE_COMPONENT(BuildingLevelUpUI)

  Engine::Ref<Engine::Text> buildingName;
  Engine::Ref<Engine::Text> lvCurrent;
  Engine::Ref<Engine::Text> lvNext;
  Engine::Ref<Engine::Text> lvMax;
  Engine::Ref<Drovane::DisableStateButton> btnLevelUp;
  // Shown only while the level-up button is enabled.
  Engine::Ref<Trigger::TriggerTouchButton> triggerBtn_levelUp;
  Engine::Ref<UITimeComponent> uiTimeComponent;
  Engine::Ref<Engine::GameObject> noConditionTxtObj;
  const Data::BuildingLevelData* currentLevelData = nullptr;
  const Data::BuildingLevelData* nextLevelData = nullptr;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  void SetData(int buildingId, BuildingHud* hud);
  void OnClick_LevelUp();
  // Throws when neither a condition nor a cost fails.
  void OnClick_LevelUpDisabled();
  bool HasConditionFail() const { return _hasLvUpConditionFail; }
  bool HasCostNotEnough() const { return _hasLvUpCostNotEnough; }

 private:
  int _buildingId = 0;
  Engine::Ref<BuildingHud> _hud;
  std::shared_ptr<Lobby::RanchUIConditionList> _iUIConditions;
  bool _hasLvUpConditionFail = false;
  bool _hasLvUpCostNotEnough = false;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
