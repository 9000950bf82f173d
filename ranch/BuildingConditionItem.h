#pragma once
#include <vector>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "gameui/common/VantrelMonoBehaviour.h"
#include "gameui/item/CharacterElement.h"
#include "ranch/RanchConditionAmount.h"

namespace VantrelPuzzle::GameItem {

// The panels both building condition rows share: one per condition kind.
class BuildingConditionItem : public VantrelMonoBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, BuildingConditionItem)

  Engine::Ref<Engine::Text> conditionAmountText;
  Engine::Ref<Engine::GameObject> typePanel;
  Engine::Ref<Engine::GameObject> riderAmountPanel;
  Engine::Ref<Engine::GameObject> mountAmountPanel;
  Engine::Ref<Engine::GameObject> elementPanel;
  Engine::Ref<CharacterElement> element;
  Engine::Ref<Engine::GameObject> gradePanel;
  Engine::Ref<Engine::Text> gradeText;
  Engine::Ref<Engine::GameObject> levelPanel;
  Engine::Ref<Engine::Text> levelText;
  Engine::Ref<Engine::GameObject> checkMark;

  void SetActiveCheckMark(bool active);
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _HidePanels();
  // Shows the condition's panels and value; none or another kind throws
  // Engine::Error. `localizedLevel`: the level text through "Common/UI_Level_Dot".
  void _ShowCondition(const RanchConditionAmount* condition, bool localizedLevel);
};

// One dispatch condition: its panels, the met/needed count and the mark.
class BuildingDispatchConditionItem final : public BuildingConditionItem {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, BuildingDispatchConditionItem)
  ENGINE_COMPONENT(BuildingDispatchConditionItem)

  void SetCondition(const RanchConditionAmount* conditionAmount);
};

// A merchant's whole condition list at once, without counts; the owning
// screen sets the mark.
class BuildingMerchantConditionItem final : public BuildingConditionItem {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, BuildingMerchantConditionItem)
  ENGINE_COMPONENT(BuildingMerchantConditionItem)

  // Stops at a missing entry (Engine::Error), the earlier ones shown.
  void SetCondition(const std::vector<const RanchConditionAmount*>& conditionAmounts);
};

}  // namespace VantrelPuzzle::GameItem
