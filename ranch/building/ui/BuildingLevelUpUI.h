/*
 * Declares the level-up window and the row component for its effect list. SetData is the entry
 * point that fills the members, and the private item callbacks read them later, whenever a list
 * asks for a row. The widget references are assigned by Make, so it has to run before SetData has
 * anything to fill.
 */
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/common/RanchUICondition.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class GameObject;
class LoopGridView;
class LoopGridViewItem;
class RectTransform;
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

// One level effect's change: its name and current -> next value.
class BuildingLevelUpEffectListItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingLevelUpEffectListItem)
  ENGINE_COMPONENT(BuildingLevelUpEffectListItem)

  Engine::Ref<Engine::Text> effectName;
  Engine::Ref<Engine::Text> increaseText;

  // Adds the component and its two labels to `go`; Make uses it to build the effect list's row
  // template.
  static BuildingLevelUpEffectListItem* Build(Engine::GameObject* go);
  // The name key localized; "{0}% -> {1}%" of the hundredths, or "{0} -> {1}".
  void SetData(const std::string& effectName, int currentValue, int nextValue, bool showPercent);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The level-up window a building HUD opens: current, next and maximum
// level, what the next level needs and costs, its time and the button that
// asks the server to start it.
class BuildingLevelUpUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingLevelUpUI)
  ENGINE_COMPONENT(BuildingLevelUpUI)

  static constexpr const char* EffectTemplate = "LvUp Effect Item";
  static constexpr const char* ConditionTemplate = "ConditionViewerListItem";
  static constexpr const char* CostTemplate = "AssetPanelUI Common";
  // Values copied from a pair of table rows, so drawing a row needs no table lookup. When
  // showPercent is set, current and next are hundredths of a percent: 150 is shown as 1.5%.
  struct LvUpEffect {
    std::string name;
    int current = 0;
    int next = 0;
    bool showPercent = false;
  };

  // Element 0 is the main panel height that SetData applies; lvEffectBgSize[0] does the same for
  // the effect panel.
  std::array<float, 2> uiSize{0.0f, 0.0f};
  std::array<float, 2> lvEffectBgSize{0.0f, 0.0f};
  Engine::Ref<Engine::RectTransform> mainPanelRectTr;
  Engine::Ref<Engine::RectTransform> lvUpEffectPanelRectTr;
  Engine::Ref<Engine::GameObject> lvEffectBgObj;
  Engine::Ref<Engine::Text> buildingName;
  Engine::Ref<Engine::Text> lvCurrent;
  Engine::Ref<Engine::Text> lvNext;
  Engine::Ref<Engine::Text> lvMax;
  Engine::Ref<Drovane::DisableStateButton> btnLevelUp;
  // Shown only while the level-up button is enabled.
  Engine::Ref<Trigger::TriggerTouchButton> triggerBtn_levelUp;
  Engine::Ref<UITimeComponent> uiTimeComponent;
  Engine::Ref<Engine::GameObject> noConditionTxtObj;
  Engine::Ref<Engine::LoopGridView> listView_Effect;
  Engine::Ref<Engine::LoopGridView> listView_Condition;
  Engine::Ref<Engine::LoopGridView> listView_Cost;
  // Parallel to RequireValueItemCount_array by index. The count array may be shorter, and the
  // missing entries then count as 0.
  std::vector<int32_t> RequireCostItemId_array;
  std::vector<int64_t> RequireValueItemCount_array;
  // Borrowed pointers that this window does not free. Either may be null, so test before use.
  const Data::BuildingLevelData* currentLevelData = nullptr;
  const Data::BuildingLevelData* nextLevelData = nullptr;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  // `hud` receives the server's answer later; it is held as a Ref and may disappear before then.
  void SetData(int buildingId, BuildingHud* hud);
  void OnClick_LevelUp();
  // Throws when neither a condition nor a cost fails.
  void OnClick_LevelUpDisabled();
  // Both results date from the last SetData and do not follow later changes in the player's
  // assets.
  bool HasConditionFail() const { return _hasLvUpConditionFail; }
  bool HasCostNotEnough() const { return _hasLvUpCostNotEnough; }
  // Empty when the effects of the current and next level could not be paired.
  const std::vector<LvUpEffect>& lvUpEffects() const { return _lvUpEffectCurrent; }

 private:
  int _buildingId = 0;
  Engine::Ref<BuildingHud> _hud;
  void _SetEffects(int level);
  void _SetConditions(int level);
  void _SetCosts();
  // Static, so `item` has to bring its own way to the window; the callers capture a Ref to it.
  static void _FillList(Engine::LoopGridView* list, int count,
                        std::function<Engine::LoopGridViewItem*(Engine::LoopGridView*, int)> item);
  Engine::LoopGridViewItem* _EffectItem(Engine::LoopGridView* list, int index);
  Engine::LoopGridViewItem* _ConditionItem(Engine::LoopGridView* list, int index);
  Engine::LoopGridViewItem* _CostItem(Engine::LoopGridView* list, int index);

  std::vector<LvUpEffect> _lvUpEffectCurrent;
  // Row counts handed to the lists, and the upper bounds that the item callbacks check indices
  // against.
  int _requireAssetsCount = 0;
  int _iUIConditionsCount = 0;
  std::shared_ptr<Lobby::RanchUIConditionList> _iUIConditions;
  bool _hasLvUpConditionFail = false;
  bool _hasLvUpCostNotEnough = false;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
