/*
 * Declares a window for one building, the two stock panels it can show and the three kinds of row
 * its lists use. The static Build and Make methods create the objects and set the public Refs;
 * Prepare, InitData and SetData later fill the private state and the texts. Rows serve as
 * templates for a grid, and RemapReferences redirects the Refs of a copy. Pointers to effect rows
 * are borrowed from the data tables and never freed here, so the tables must outlive them.
 */
#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "gameui/common/VantrelBehaviour.h"
#include "ranch/building/BuildingUIDefine.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine
namespace VantrelPuzzle {
class UITimeCounterAutoFillComponent;
}
namespace VantrelPuzzle::Data {
class BuildingLevelEffectData;
class BuildingAssignEffectData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// The produced item, the stock building up and the time to the next unit.
class BuildingInfoProducePanel : public RanchUIComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingInfoProducePanel)
  ENGINE_COMPONENT(BuildingInfoProducePanel)

  // The moments the stock was empty and will be full.
  struct Span {
    // May lie between unit boundaries when the stored stock is not a multiple of the unit amount.
    Engine::DateTime start;
    // A whole number of unit times away from the record's EndTime.
    Engine::DateTime finish;
  };
  // Display values for one moment of the span, computed by At without any panel state.
  struct Progress {
    // Runs from the unit time down to 1.
    int64_t secondsToNext = 0;
    int64_t stock = 0;
    // Stock divided by the maximum, or 0 when the maximum is not positive.
    float fill = 0.0f;
  };

  Engine::Ref<GameItem::ComplexItemComponent> ItemComponent;
  // Supplies the progress and end callbacks while a span is running; its gauge is set by the
  // panel.
  Engine::Ref<UITimeCounterAutoFillComponent> timeCounter;
  Engine::Ref<Engine::Text> itemReservesText;
  // The countdown line, hidden once production has ended or when there is no usable rate.
  Engine::Ref<Engine::Text> progressiveText;

  static BuildingInfoProducePanel* Build(Engine::GameObject* go);
  // Null when the rate cannot be divided by (amount or time not positive).
  static std::optional<Span> ProduceSpan(const PellowBase::BuildingProduceData& produce,
                                         const PellowBase::BuildingProduceUnitData& unit);
  // Progress p of start to finish: the seconds to the next unit, the stock and the gauge.
  static Progress At(double p, double totalSeconds, int32_t unitTime, int64_t unitAmount, int64_t storage,
                     double maxAmount);

  // Call it after the panel is activated, since it hides the panel when records are missing.
  void Prepare(int32_t buildingTableId);
  // The editor's switch; the game never runs in it, so the answer is always no.
  bool editorTestMode = false;
  bool IsEditorTestMode() const { return false; }
  void OnUpdateUI() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // Receives the elapsed fraction of _startTime to _finishTime.
  void _OnProgress(float p);
  void _OnEnd(bool alreadyExpired);
  void _SetProgressText(int64_t seconds);

  int32_t _buildingTableId = 0;
  // Copies of the mirror's records, empty until a refresh finds both; _OnProgress does nothing
  // without them.
  std::optional<PellowBase::BuildingProduceData> _serverProduceData;
  std::optional<PellowBase::BuildingProduceUnitData> _serverProduceUnitData;
  std::string _itemName;
  // Amount added per unit of production, shown in the countdown text; it is not the stock.
  int64_t _itemAmount = 0;
  // These two are set together from ProduceSpan and keep their old values when it returns nothing.
  Engine::DateTime _startTime;
  Engine::DateTime _finishTime;
  // Held as a double for the gauge division and cast back to an integer for the text.
  double _maxAmount = 0.0;
  // Kept with the panel's data; nothing reads them.
  int _minimumTimeElapsedSeconds = 0;
  int _maximumTimeRemainSeconds = 0;
};

// One stored item of the warehouse with its fill.
class BuildingInfoWarehousePanelItem : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingInfoWarehousePanelItem)
  ENGINE_COMPONENT(BuildingInfoWarehousePanelItem)

  Engine::Ref<GameItem::ComplexItemComponent> itemComponent;
  Engine::Ref<Engine::Image> fillAmountGauge;
  Engine::Ref<Engine::Text> itemSavedAmountText;

  static BuildingInfoWarehousePanelItem* Build(Engine::GameObject* go);
  void SetData(const PellowBase::BuildingWarehouseData& warehouseData);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The warehouse's stored items.
class BuildingInfoWarehousePanel : public RanchUIComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingInfoWarehousePanel)
  ENGINE_COMPONENT(BuildingInfoWarehousePanel)
  static constexpr const char* RowTemplate = "BuildingInfoWarehousePanelItem";

  Engine::Ref<Engine::LoopGridView> listView;

  static BuildingInfoWarehousePanel* Build(Engine::GameObject* go);
  void Prepare(int32_t buildingTableId);
  void OnUpdateUI() override;
  // Number of records at the last refresh that found any; hiding the panel does not reset it.
  int32_t ShownCount() const { return _warehouseAssetTypeCount; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::LoopGridViewItem* _OnGetItemByIndex(Engine::LoopGridView* list, int index);
  int32_t _buildingTableId = 0;
  int32_t _warehouseAssetTypeCount = 0;
  // Sorted by item id; a grid index points straight into it.
  std::vector<PellowBase::BuildingWarehouseData> _serverWarehouseDatas;
  // Becomes true once the grid has its callback, after which the list is only recounted.
  bool _listInit = false;
};

// The effects of one level, highlighted at the building's level.
class BuildingLevelEffectListItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingLevelEffectListItem)
  ENGINE_COMPONENT(BuildingLevelEffectListItem)

  Engine::Ref<Engine::Text> lv;
  Engine::Ref<Engine::Text> desc;
  Engine::Ref<Engine::Image> bgOnCondition;
  Engine::Ref<Engine::Image> bgNeedCondition;

  static BuildingLevelEffectListItem* Build(Engine::GameObject* go);
  // One row's explanation with its running total.
  static std::string EffectText(const Data::BuildingLevelEffectData& row);
  // Expects rows that share one level, the first of them not null; otherwise the visible texts are
  // left alone.
  void SetData(int32_t buildingId, int32_t buildingLevel,
               const std::vector<const Data::BuildingLevelEffectData*>& datas);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::vector<const Data::BuildingLevelEffectData*> _datas;
  int32_t _buildingId = 0;
  int32_t _buildingLevel = 0;
};

// The effects of one assignment slot.
class BuildingAssignEffectListItem : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingAssignEffectListItem)
  ENGINE_COMPONENT(BuildingAssignEffectListItem)

  Engine::Ref<Engine::Text> slotNumber;
  Engine::Ref<Engine::Text> desc;
  // Has one line for each line of desc, so the two texts must use the same line breaks.
  Engine::Ref<Engine::Text> effectValue;
  Engine::Ref<Engine::Image> bgOnCondition;
  Engine::Ref<Engine::Image> bgNeedCondition;

  static BuildingAssignEffectListItem* Build(Engine::GameObject* go);
  void SetData(int32_t slotIndex1to5, const std::vector<const Data::BuildingAssignEffectData*>& tableData,
               int64_t assigneeId);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  std::vector<const Data::BuildingAssignEffectData*> _tableDatas;
  // Zero when nobody is assigned.
  int64_t _assigneeId = 0;
  int32_t _slotIndex1to5 = 0;
};

// A building's name and description, its production or warehouse panel and
// two tabs: the effects of every level and of its five assignment slots.
class BuildingInfoUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingInfoUI)
  ENGINE_COMPONENT(BuildingInfoUI)
  static constexpr const char* LevelRowTemplate = "BuildingLevelEffectListItem";
  static constexpr const char* AssignRowTemplate = "BuildingAssignEffectListItem";

  // At most one of these two panels is shown, depending on the building id.
  Engine::Ref<BuildingInfoProducePanel> producePanel;
  Engine::Ref<BuildingInfoWarehousePanel> warehousePanel;
  // Shown in place of a list when the building has no effects of that kind.
  Engine::Ref<Engine::GameObject> panelNoHaveLevelEffect;
  Engine::Ref<Engine::GameObject> panelNoHaveAssignEffect;
  Engine::Ref<Engine::Text> buildingName;
  Engine::Ref<Engine::Text> buildingExplain;
  Engine::Ref<Engine::GameObject> buttonPanel_LevelEffect;
  Engine::Ref<Engine::GameObject> buttonPanel_AssignEffect;
  Engine::Ref<Engine::LoopGridView> listView_LevelEffect;
  Engine::Ref<Engine::LoopGridView> listView_AssignEffect;

  // Only creates the objects; the window has no building until InitData is called.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  void InitData(int32_t buildingId);
  void OnUpdateUI() override;
  void OnClickPanelLeft();
  void OnClickPanelRight();

  // One inner list per level, in the order the levels first occur in the table.
  const std::vector<std::vector<const Data::BuildingLevelEffectData*>>& LevelEffectGroups() const {
    return _levelEffectDatas;
  }
  bool IsInit() const { return _isInit; }

 private:
  void _ShowPanel();
  // True selects the level tab, false the assignment tab.
  void _SelectTab(bool level);
  Engine::LoopGridViewItem* _OnGetLevelItem(Engine::LoopGridView* list, int index);
  Engine::LoopGridViewItem* _OnGetAssignItem(Engine::LoopGridView* list, int index);

  bool _noHaveLevelEffectData = false;
  bool _noHaveAssignEffectData = false;
  // Set at the end of InitData; until then OnUpdateUI leaves the panels alone.
  bool _isInit = false;
  // The list flags stay true across further InitData calls, because each grid may be started only
  // once.
  bool _levelListInit = false;
  bool _assignListInit = false;
  int32_t _buildingTableId = 0;
  // The building's level from the server record, or 0 without one; it decides the highlighted row
  // and the first scroll position.
  int32_t _level = 0;
  std::vector<std::vector<const Data::BuildingLevelEffectData*>> _levelEffectDatas;
  std::vector<BuildingAssignEffectDataBySlot> _assignEffectDatasBySlot;
  // Keyed by slot number counted from 1, so row index i looks up key i + 1. A slot without effects
  // has an empty list here.
  std::map<int32_t, std::vector<const Data::BuildingAssignEffectData*>> _buildingAssignEffectDataBySlotDictionary;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
