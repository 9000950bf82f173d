#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "gameui/common/VantrelBehaviour.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class GameObject;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
class GameObjectSelector;
}  // namespace Drovane
namespace VantrelPuzzle {
class AssetPanelUI;
class WrappedClickEventListener;
class UITimeComponent;
class UITimeCounterAutoFillComponent;
}  // namespace VantrelPuzzle
namespace VantrelPuzzle::Data {
class BuildingCraftRecipeData;
}
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}
namespace VantrelPuzzle::Trigger {
class TriggerTouchButton;
}
namespace PellowShare::Packet::CGPacket {
class GCCraftReduceEndTimeAnsPacket;
}

namespace VantrelPuzzle::Ranch::Building::UI {

struct ForgeRecipeData {
  int32_t craftLevel = 0;
  const Data::BuildingCraftRecipeData* recipeData = nullptr;
};

// One crafting slot: empty, the next free one, crafting or finished.
class BuildingForgeCraftListItem : public RanchUIComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingForgeCraftListItem)
  ENGINE_COMPONENT(BuildingForgeCraftListItem)

  Engine::Ref<Drovane::GameObjectSelector> slotState;
  Engine::Ref<Engine::GameObject> nextSlotRoot;
  Engine::Ref<UITimeCounterAutoFillComponent> timeComponent;
  Engine::Ref<Drovane::GameObjectSelector> buttonState;
  Engine::Ref<GameItem::ComplexItemComponent> itemComponent;

  static BuildingForgeCraftListItem* Build(Engine::GameObject* go);
  void BindButtons();
  void SetEmpty(bool isNext);
  void SetData(const PellowBase::CraftData& craftData);
  void OnUpdateUI() override;
  void ClickTimeReduce();
  void ClickCraftComplete();
  bool IsFinished() const { return _finished; }
  const std::optional<PellowBase::CraftData>& Craft() const { return _craftData; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _OnTimeEnd(bool alreadyExpired);
  std::optional<PellowBase::CraftData> _craftData;
  bool _finished = false;
};

// One recipe cell of the grid, locked below its forge level. A tap opens the
// recipe, a long press the result item's information.
class BuildingForgeRecipeListItem : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingForgeRecipeListItem)
  ENGINE_COMPONENT(BuildingForgeRecipeListItem)
  // The child whose button scripted runs press for a tap.
  static constexpr const char* ClickForceName = "clickForce";

  Engine::Ref<Drovane::GameObjectSelector> slotState;
  Engine::Ref<WrappedClickEventListener> wrappedClick;
  Engine::Ref<GameItem::ComplexItemComponent> itemComponent;
  Engine::Ref<Engine::GameObject> locked;
  Engine::Ref<Engine::Text> unlockLevel;

  static BuildingForgeRecipeListItem* Build(Engine::GameObject* go);
  void SetRecipe(const ForgeRecipeData& forgeRecipe);
  void SetEmpty();
  void OnClickForce();
  void OnLongPress();
  bool IsLocked() const;
  const Data::BuildingCraftRecipeData* Recipe() const { return _recipeData; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  const Data::BuildingCraftRecipeData* _recipeData = nullptr;
};

// One material of a recipe: the player's count against the need.
class BuildingForgeMaterialListItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingForgeMaterialListItem)
  ENGINE_COMPONENT(BuildingForgeMaterialListItem)

  Engine::Ref<AssetPanelUI> assetPanel;
  Engine::Ref<Engine::GameObject> enoughObject;

  static BuildingForgeMaterialListItem* Build(Engine::GameObject* go);
  void SetMaterial(int32_t itemId, int64_t count);
  // The item's information against the need.
  void ClickItem();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _itemId = 0;
  int64_t _itemNeedCount = 0;
};

// A recipe's result, materials, gold and time, and the button that starts it.
class BuildingForgeRecipeUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingForgeRecipeUI)
  ENGINE_COMPONENT(BuildingForgeRecipeUI)
  enum class CraftState : int32_t { NotEnoughMaterial = 0, NotEnoughSlot = 1, Enough = 2 };
  static constexpr const char* MaterialTemplate = "MaterialItem";

  Engine::Ref<Engine::Text> title;
  Engine::Ref<GameItem::ComplexItemComponent> craftItem;
  Engine::Ref<Engine::LoopGridView> materialList;
  Engine::Ref<UITimeComponent> craftTime;
  Engine::Ref<AssetPanelUI> goldCost;
  Engine::Ref<Drovane::DisableStateButton> craftButton;
  // Shown exactly while the craft button is enabled.
  Engine::Ref<Trigger::TriggerTouchButton> triggerBtn_craftStart;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;
  // The slots a forge has; zero for a missing key, whose -1 would break the slot list.
  static int32_t SlotCount();
  void SetRecipe(const Data::BuildingCraftRecipeData* recipeData, bool isLocked);
  void ClickCraft();
  void ClickCraftDisable();
  CraftState State() const { return _craftState; }

 private:
  Engine::LoopGridViewItem* _OnMaterial(Engine::LoopGridView* list, int index);
  const Data::BuildingCraftRecipeData* _recipeData = nullptr;
  CraftState _craftState = CraftState::NotEnoughMaterial;
  bool _materialInit = false;
  size_t _materialCount = 0;
};

// The forge: its crafting slots and its recipes.
class BuildingForgeUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingForgeUI)
  ENGINE_COMPONENT(BuildingForgeUI)
  static inline const std::string InputLockKey = "VantrelPuzzle.Ranch.Building.UI.BuildingForgeUI.InputLockKey.25";
  static constexpr const char* CraftTemplate = "BuildingForgeCraftListItem";
  static constexpr const char* RecipeTemplate = "BuildingForgeRecipeListItem";
  static constexpr int32_t ForgeBuildingId = 16;

  Engine::Ref<Engine::LoopGridView> craftingList;
  Engine::Ref<Engine::LoopGridView> recipeList;
  // Follows the first recipe cell while it is shown; may be absent.
  Engine::Ref<Trigger::TriggerTouchButton> trigger1Slot;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  static void ShowCraftRecipeTimeReduce(const PellowBase::CraftData& craftData);
  // Handled without the window that asked: it may have closed meanwhile.
  static void AnsCraftReduce(const PellowShare::Packet::CGPacket::GCCraftReduceEndTimeAnsPacket& ans);
  // The bar's start: the unreduced duration ending at EndTime.
  static Engine::DateTime BarStart(const PellowBase::CraftData& craft);

  void OnOpen() override;
  void OnUpdateUI() override;
  void SetData(int32_t buildingTableId) { _buildingTableId = buildingTableId; }
  // The craft-data answer: builds both lists and shows the window.
  void Prepare();
  const std::vector<ForgeRecipeData>& Recipes() const { return _craftRecipes; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::LoopGridViewItem* _OnCraftingListItem(Engine::LoopGridView* list, int index);
  Engine::LoopGridViewItem* _OnRecipeListItem(Engine::LoopGridView* grid, int index);
  int32_t _buildingTableId = ForgeBuildingId;
  std::vector<ForgeRecipeData> _craftRecipes;
  bool _craftInit = false;
  bool _recipeInit = false;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
