/*
 * Declares a window that offers ways to shorten a running timer and the row component it lists
 * them with. The window owns the use callback and the filtered list of table rows; it passes the
 * callback, one table row and its countdown to each row component through SetData. Rows are made
 * from a template by Build, get their click handlers once through BindButtons, and report a chosen
 * item back through OnUse. Call SetData on the window before relying on its list, since that is
 * what fills it.
 */
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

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
}
namespace VantrelPuzzle {
class UITimeCounterComponent;
class UITimeCounterAutoFillComponent;
}  // namespace VantrelPuzzle
namespace VantrelPuzzle::Data {
class IItem;
class BuildingTimeReduceTableData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// One offered item of the time reduction window: an item row, or a diamond
// row whose cost follows the time left.
class TimeReduceListItem : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, TimeReduceListItem)
  ENGINE_COMPONENT(TimeReduceListItem)
  using OnUse = std::function<void(const Data::IItem&)>;

  Engine::Ref<GameItem::ComplexItemComponent> ItemComponent;
  Engine::Ref<Engine::Text> itemName;
  Engine::Ref<Engine::Text> itemExplain;
  Engine::Ref<Drovane::DisableStateButton> btnUseDiamond;
  Engine::Ref<Drovane::DisableStateButton> btnUseItem;
  Engine::Ref<Engine::Text> diamondCount;

  static TimeReduceListItem* Build(Engine::GameObject* go);
  void BindButtons();
  void RemapReferences(const Engine::CloneMap& map) override;
  void SetData(OnUse onItemUsed, const Data::BuildingTimeReduceTableData* data, UITimeCounterComponent* timeCounter);
  // Every begun 10 minutes costs the common config's ImmediatelyCompleteConstant.
  static int64_t DiamondCost(double remainSeconds, int32_t constant);
  // Judged by the item's type, not by the table row; false while no item is set.
  bool IsDiamondRow() const;

  void OnClickUseDia();
  void OnClickUseDiaDisabled();
  void OnClickUseItem();
  void OnClickUseItemDisabled();

 protected:
  void OnCleanUp() override;

 private:
  void _Draw();
  double _RemainSeconds() const;
  OnUse _onUse;
  // Both table pointers are borrowed, never freed here. They are null before SetData and after
  // OnCleanUp, and _itemTableData is also null when the table row names no known item.
  const Data::BuildingTimeReduceTableData* _timeReduceTableData = nullptr;
  const Data::IItem* _itemTableData = nullptr;
  Engine::Ref<UITimeCounterComponent> _timeCounterComponent;
};

// The shared window that shortens a ranch timer with items or diamonds; it
// closes itself when the timer runs out.
class TimeReduceUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, TimeReduceUI)
  ENGINE_COMPONENT(TimeReduceUI)
  static inline const std::string InputLockKey = "VantrelPuzzle.Ranch.Building.UI.TimeReduceUI.InputLockKey";
  // Names the template object and is also the key by which rows are requested from the grid, so
  // both uses must stay the same.
  static constexpr const char* RowTemplate = "TimeReduceListItem";

  Engine::Ref<UITimeCounterAutoFillComponent> timeCounterAutoFill;
  Engine::Ref<Engine::LoopGridView> loopListView;
  // The grid index is the position in this vector, not a table id.
  std::vector<const Data::BuildingTimeReduceTableData*> timeReduceTableDataFindUseSafeties;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  void SetData(Engine::DateTime dtStart, Engine::DateTime dtEnd, TimeReduceListItem::OnUse onUsedItem);
  void ChangeTimeData(Engine::DateTime start, Engine::DateTime end);
  void OnUpdateUI() override;
  // Returns the time last given to SetData or ChangeTimeData. Row prices do not use it; they read
  // the end time from the countdown component.
  Engine::DateTime Start() const { return _start; }
  Engine::DateTime End() const { return _end; }

  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::LoopGridViewItem* _OnGetItemByIndex(Engine::LoopGridView* list, int index);
  // Mirrors the size of the vector above. SetData updates them together, and the index check
  // relies on that.
  int _totalUseSafetiesCount = 0;
  TimeReduceListItem::OnUse _onUsedItem;
  std::string _inputLockKey;
  Engine::DateTime _start;
  Engine::DateTime _end;
  // Becomes true in the first SetData that finds a grid, and stays true; it separates first setup
  // from refresh.
  bool _listInit = false;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
