/*
 * Builds and fills a ranch window showing one building's name, its production or warehouse stock,
 * and its effects by level and by assignment slot. Make creates the object tree and hidden row
 * templates in code; InitData then loads one building from the static tables and the server
 * mirror. The window's refresh goes through _ShowPanel into one of the two panels, which copy what
 * they need out of the mirror. Lists pull their rows through callbacks that read the owner's
 * containers at call time, so those containers must be filled before the list is shown. InitData
 * has to run before the window passes a refresh on.
 */
#include "ranch/building/ui/BuildingInfoUI.h"

#include <algorithm>
#include <cmath>

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/VantrelString.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {

// Returns the new object already parented, so callers can chain AddComponent on the result.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Row must offer a static Build(GameObject*) that adds its component and children. The template
// object's name has to equal the string the row callback later gives to NewListViewItem. With a
// single column the item index is also the row number, which is why the callbacks ignore their row
// and column arguments.
template <class Row>
Engine::LoopGridView* BuildList(Engine::GameObject* parent, const std::string& name, const char* rowTemplate) {
  Engine::GameObject* list = Child(parent, name);
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  Engine::GameObject* row = Child(list, rowTemplate);
  Row::Build(row);
  // The template is only a pattern for rows, so it stays inactive and never shows as an extra
  // entry.
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  grid->scrollRect = list->AddComponent<Engine::ScrollRect>();
  return grid;
}

// Starts the list on first use, else recounts it.
void ShowList(Engine::LoopGridView* grid, bool& init, int count, Engine::LoopGridView::GetItemByRowColumn get) {
  // A missing grid leaves init false, so a later call can still start the list.
  if (!grid) return;
  // Only the first call hands over its callback; later ones drop it. The callback must therefore
  // look up current data through its owner and not capture the data itself. The refresh follows
  // the recount because row contents can change while the count stays equal.
  if (init) {
    grid->SetListItemCount(count, false);
    grid->RefreshAllShownItem();
    return;
  }
  init = true;
  grid->InitGridView(count, std::move(get));
}

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// Gives an empty string when the tables, the item table or the item itself is absent, so callers
// need no check of their own.
std::string ItemName(int32_t itemId) {
  const Data::DataTable* tables = Tables();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
  return item ? item->LocalizedName() : std::string();
}

std::string Ratio(int64_t a, int64_t b) { return Engine::Format::Composite("{0}/{1}", a, b); }

}  // namespace

// ---- production panel ----

BuildingInfoProducePanel* BuildingInfoProducePanel::Build(Engine::GameObject* go) {
  auto* panel = go->AddComponent<BuildingInfoProducePanel>();
  panel->ItemComponent = Child(go, "ItemComponent")->AddComponent<GameItem::ComplexItemComponent>();
  Engine::GameObject* counter = Child(go, "timeCounter");
  auto* time = counter->AddComponent<UITimeCounterAutoFillComponent>();
  // The panel keeps no reference to the gauge image; it changes the gauge through the counter's
  // SetFillAmount.
  time->imageAutoFillAmount = Child(counter, "gauge")->AddComponent<Engine::Image>();
  panel->timeCounter = time;
  panel->itemReservesText = Child(go, "itemReservesText")->AddComponent<Engine::Text>();
  panel->progressiveText = Child(go, "progressiveText")->AddComponent<Engine::Text>();
  return panel;
}

// Works backwards and forwards from EndTime, treated as the moment the unit after the stored stock
// completes. Example with 10 per 60 s, 30 stored and a maximum of 100: start is EndTime - 240 s,
// finish is EndTime + 360 s, and the 600 s between them are the ten units from empty to full.
std::optional<BuildingInfoProducePanel::Span> BuildingInfoProducePanel::ProduceSpan(
    const PellowBase::BuildingProduceData& produce, const PellowBase::BuildingProduceUnitData& unit) {
  if (unit.ProduceUnitAmount <= 0 || unit.ProduceUnitTimeSec <= 0) return std::nullopt;
  const float u = static_cast<float>(unit.ProduceUnitAmount);
  const float t = static_cast<float>(unit.ProduceUnitTimeSec);
  const float s = static_cast<float>(produce.ProduceStorage);
  const float m = static_cast<float>(produce.MaxProduceStorage);
  Span span;
  // The stored stock took s / u units of time and the unit in progress takes one more: 30 / 10 *
  // 60 + 60 = 240 s.
  span.start = produce.EndTime.AddSeconds(-(s / u * t + t));
  // Counts the units still needed after the one in progress, rounded up because a partly needed
  // unit still takes its full time. (100 - 40) / 10 gives 6 units, and 5.5 would also give 6. When
  // the stock already equals the maximum, the result is -1 and finish lies one unit before
  // EndTime.
  span.finish = produce.EndTime.AddSeconds(t * std::ceil((m - (u + s)) / u));
  return span;
}

// Converts a fraction of the span into display values without touching any state. With the 600 s
// span, 10 per 60 s, 30 stored and p = 1/3, elapsed is 200 s, which gives 41 s to the next unit, a
// stock of 30 and a fill of 0.3.
BuildingInfoProducePanel::Progress BuildingInfoProducePanel::At(double p, double totalSeconds, int32_t unitTime,
                                                                int64_t unitAmount, int64_t storage, double maxAmount) {
  Progress out;
  const double t = unitTime, u = static_cast<double>(unitAmount), s = static_cast<double>(storage);
  const double elapsed = totalSeconds * p;
  // Measured back from the finish, because finish is a whole number of units away from EndTime
  // while start need not be when the stock is not a multiple of the unit. 400 s left modulo 60 is
  // 40, shown as 41; the added second keeps the display between 1 and the unit time and never at
  // 0.
  out.secondsToNext = static_cast<int64_t>(std::floor(std::fmod(totalSeconds - elapsed, t))) + 1;
  // Stock grows in whole units on top of the stored amount, which keeps any odd remainder. With 35
  // stored and 10 per unit it steps 35, 45, 55 and not 40, 50. In the 30-stored example, 240 s
  // elapsed gives floor((40 - 30) / 10) * 10 + 30 = 40.
  out.stock = static_cast<int64_t>(std::floor((elapsed * u / t - s) / u) * u + s);
  out.fill = maxAmount > 0 ? static_cast<float>(static_cast<double>(out.stock) / maxAmount) : 0.0f;
  return out;
}

// The id has to be stored first, since the refresh looks up every record by it.
void BuildingInfoProducePanel::Prepare(int32_t buildingTableId) {
  _buildingTableId = buildingTableId;
  OnUpdateUI();
}

// Reloads the whole panel from the mirror and restarts the counter. It ends in one of three
// states: hidden when a record is missing, a fixed stock without a countdown when the rate is not
// positive, or a running counter that drives _OnProgress and _OnEnd.
void BuildingInfoProducePanel::OnUpdateUI() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // Without a mirror both iterators are value-initialised placeholders. They are never compared,
  // because the test below stops at !mirror first.
  auto produce =
      mirror ? mirror->BuildingProduceMap.find(_buildingTableId) : decltype(mirror->BuildingProduceMap.end()){};
  auto unit =
      mirror ? mirror->BuildingProduceUnitMap.find(_buildingTableId) : decltype(mirror->BuildingProduceUnitMap.end()){};
  if (!mirror || produce == mirror->BuildingProduceMap.end() || unit == mirror->BuildingProduceUnitMap.end()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  // Copies are kept so that the counter callbacks, which run later, do not depend on iterators
  // into the mirror's maps.
  _serverProduceData = produce->second;
  _serverProduceUnitData = unit->second;
  // Both the branch without a counter and _OnEnd hide this text, so each refresh has to show it
  // again.
  if (Engine::Text* t = progressiveText.Get()) t->gameObject()->SetActive(true);
  const Data::DataTable* tables = Tables();
  const Data::BuildingProduceTableData* row =
      tables && tables->buildingProduceTable ? tables->buildingProduceTable->GetData(_buildingTableId) : nullptr;
  // Zero stands for no item here; the item view then keeps what it showed before.
  const int32_t itemId = row ? row->ProduceItemID : 0;
  _itemName = ItemName(itemId);
  _itemAmount = _serverProduceUnitData->ProduceUnitAmount;
  _maxAmount = static_cast<double>(_serverProduceData->MaxProduceStorage);
  if (GameItem::ComplexItemComponent* view = ItemComponent.Get(); view && itemId != 0) view->SetItem(itemId, -1);
  UITimeCounterAutoFillComponent* counter = timeCounter.Get();
  const auto span = ProduceSpan(*_serverProduceData, *_serverProduceUnitData);
  if (!span) {
    // A rate that cannot be divided by shows the stock as it stands, without a counter.
    const int64_t m = _serverProduceData->MaxProduceStorage;
    // std::clamp requires the upper bound not to be below the lower one, so a negative maximum is
    // raised to 0 first.
    const int64_t stock = std::clamp<int64_t>(_serverProduceData->ProduceStorage, 0, std::max<int64_t>(m, 0));
    Engine::Log::Warningf("ranch: building {} produces {} per {} s; no counter", _buildingTableId,
                          _serverProduceUnitData->ProduceUnitAmount, _serverProduceUnitData->ProduceUnitTimeSec);
    if (counter) {
      // Clears what an earlier refresh gave the counter, since this path sets no new start and
      // finish.
      counter->ClearData();
      counter->SetFillAmount(m > 0 ? static_cast<float>(stock) / static_cast<float>(m) : 0.0f);
    }
    if (Engine::Text* t = itemReservesText.Get()) t->SetText(Ratio(stock, m));
    if (Engine::Text* t = progressiveText.Get()) t->gameObject()->SetActive(false);
    return;
  }
  _startTime = span->start;
  _finishTime = span->finish;
  // Shows zero seconds until the counter first reports. It comes before SetData so that it cannot
  // overwrite a value written by a callback, and after _itemName and _itemAmount are set because
  // the text uses both.
  _SetProgressText(0);
  if (counter) {
    // _OnProgress sets the gauge itself from whole units of stock, so automatic filling is
    // switched off before the callbacks are in place.
    counter->autoFill = false;
    counter->ClearData();
    // The callbacks hold a Ref and test it on each call, so a call that arrives when the panel is
    // gone does nothing.
    Engine::Ref<BuildingInfoProducePanel> self(this);
    counter->SetData(
        _startTime, _finishTime,
        [self](float p) {
          if (BuildingInfoProducePanel* me = self.Get()) me->_OnProgress(p);
        },
        [self](bool expired) {
          if (BuildingInfoProducePanel* me = self.Get()) me->_OnEnd(expired);
        });
  }
}

void BuildingInfoProducePanel::_SetProgressText(int64_t seconds) {
  if (Engine::Text* t = progressiveText.Get())
    t->SetText(Localization::GetLocalString("Ranch/RemainProduceGuide", _itemName, _itemAmount,
                                            GameTime::ConvertRemainSecondsToText(static_cast<double>(seconds))));
}

void BuildingInfoProducePanel::_OnProgress(float p) {
  // Both records are dereferenced below, and they stay empty until a refresh has found them.
  if (!_serverProduceData || !_serverProduceUnitData) return;
  // Must be the same span that the counter was given, because p is a fraction of it.
  const double total = (_finishTime - _startTime).TotalSeconds();
  const Progress now = At(p, total, _serverProduceUnitData->ProduceUnitTimeSec,
                          _serverProduceUnitData->ProduceUnitAmount, _serverProduceData->ProduceStorage, _maxAmount);
  _SetProgressText(now.secondsToNext);
  if (UITimeCounterAutoFillComponent* counter = timeCounter.Get()) counter->SetFillAmount(now.fill);
  if (Engine::Text* t = itemReservesText.Get()) t->SetText(Ratio(now.stock, static_cast<int64_t>(_maxAmount)));
}

// Writes the full state directly and does not derive it from a last progress step: with a maximum
// of 100 the text reads 100/100 and the gauge 1. The countdown is hidden as no further unit is
// due. Whether the span had already expired makes no difference.
void BuildingInfoProducePanel::_OnEnd(bool) {
  if (Engine::Text* t = itemReservesText.Get())
    t->SetText(Ratio(static_cast<int64_t>(_maxAmount), static_cast<int64_t>(_maxAmount)));
  if (UITimeCounterAutoFillComponent* counter = timeCounter.Get()) counter->SetFillAmount(1.0f);
  if (Engine::Text* t = progressiveText.Get()) t->gameObject()->SetActive(false);
}

// Lists every Ref field of the panel so that a cloned panel points at its own children. A new Ref
// field needs a line here as well.
void BuildingInfoProducePanel::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(ItemComponent);
  map.Remap(timeCounter);
  map.Remap(itemReservesText);
  map.Remap(progressiveText);
}

// ---- warehouse panel ----

BuildingInfoWarehousePanelItem* BuildingInfoWarehousePanelItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<BuildingInfoWarehousePanelItem>();
  row->itemComponent = Child(go, "itemComponent")->AddComponent<GameItem::ComplexItemComponent>();
  row->fillAmountGauge = Child(go, "fillAmountGauge")->AddComponent<Engine::Image>();
  row->itemSavedAmountText = Child(go, "itemSavedAmountText")->AddComponent<Engine::Text>();
  return row;
}

// Fills one row from one warehouse record. An amount of 250 with a maximum of 1000 reads 250/1000
// and sets the gauge to 0.25; a maximum of zero or less gives an empty gauge and avoids the
// division.
void BuildingInfoWarehousePanelItem::SetData(const PellowBase::BuildingWarehouseData& data) {
  if (GameItem::ComplexItemComponent* view = itemComponent.Get()) view->SetItem(data.ItemTableId, -1);
  if (Engine::Text* t = itemSavedAmountText.Get()) t->SetText(Ratio(data.Amount, data.MaxAmount));
  if (Engine::Image* gauge = fillAmountGauge.Get())
    gauge->SetFillAmount(data.MaxAmount > 0 ? static_cast<float>(data.Amount) / static_cast<float>(data.MaxAmount)
                                            : 0.0f);
}

// Matters most for rows, which the grid makes from one template: without it SetData on a copy
// would write to the template's texts and gauge.
void BuildingInfoWarehousePanelItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemComponent);
  map.Remap(fillAmountGauge);
  map.Remap(itemSavedAmountText);
}

BuildingInfoWarehousePanel* BuildingInfoWarehousePanel::Build(Engine::GameObject* go) {
  auto* panel = go->AddComponent<BuildingInfoWarehousePanel>();
  panel->listView = BuildList<BuildingInfoWarehousePanelItem>(go, "listView", RowTemplate);
  return panel;
}

void BuildingInfoWarehousePanel::Prepare(int32_t buildingTableId) {
  _buildingTableId = buildingTableId;
  OnUpdateUI();
}

// Shows every warehouse record, whatever building id Prepare received. Records are copied, sorted
// and counted before the grid is touched, because the row callback reads the copy and the count.
void BuildingInfoWarehousePanel::OnUpdateUI() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror || !mirror->BuildingWarehouseDatas || mirror->BuildingWarehouseDatas->empty()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  _serverWarehouseDatas.clear();
  for (const auto& [id, data] : *mirror->BuildingWarehouseDatas) _serverWarehouseDatas.push_back(data);
  // Ordering by item id makes row positions independent of the container's iteration order;
  // records with equal ids keep that order among themselves.
  std::stable_sort(_serverWarehouseDatas.begin(), _serverWarehouseDatas.end(),
                   [](const auto& a, const auto& b) { return a.ItemTableId < b.ItemTableId; });
  // The callback uses this count as its bound for the vector, so the two must change together.
  _warehouseAssetTypeCount = static_cast<int32_t>(_serverWarehouseDatas.size());
  Engine::LoopGridView* grid = listView.Get();
  if (!grid) return;
  Engine::Ref<BuildingInfoWarehousePanel> self(this);
  ShowList(grid, _listInit, _warehouseAssetTypeCount, [self](Engine::LoopGridView* g, int index, int, int) {
    BuildingInfoWarehousePanel* me = self.Get();
    return me ? me->_OnGetItemByIndex(g, index) : nullptr;
  });
  // Scrolling is allowed from the third record on; one or two leave it off.
  if (Engine::ScrollRect* scroll = grid->scrollRect.Get()) scroll->vertical = _warehouseAssetTypeCount > 2;
}

Engine::LoopGridViewItem* BuildingInfoWarehousePanel::_OnGetItemByIndex(Engine::LoopGridView* list, int index) {
  // Returning null tells the grid there is no row for this index and also guards the vector access
  // below.
  if (index < 0 || index >= _warehouseAssetTypeCount) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(RowTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<BuildingInfoWarehousePanelItem>())
    row->SetData(_serverWarehouseDatas[static_cast<size_t>(index)]);
  return item;
}

void BuildingInfoWarehousePanel::RemapReferences(const Engine::CloneMap& map) { map.Remap(listView); }

// ---- effect rows ----

BuildingLevelEffectListItem* BuildingLevelEffectListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<BuildingLevelEffectListItem>();
  row->lv = Child(go, "lv")->AddComponent<Engine::Text>();
  row->desc = Child(go, "desc")->AddComponent<Engine::Text>();
  row->bgOnCondition = Child(go, "bgOnCondition")->AddComponent<Engine::Image>();
  row->bgNeedCondition = Child(go, "bgNeedCondition")->AddComponent<Engine::Image>();
  return row;
}

// Percentage types hold hundredths of a percent, so a sum of 1250 is passed to the text as 12.5;
// other types pass the sum unchanged.
std::string BuildingLevelEffectListItem::EffectText(const Data::BuildingLevelEffectData& row) {
  bool percentage = false;
  // The type check can throw for an unknown type. The row is then logged and formatted as a plain
  // number, so one bad table row does not stop the list.
  try {
    percentage = Data::BuildingLevelEffectTable::IsPercentageTextType(row.BuildingEffectType);
  } catch (const std::exception& e) {
    Engine::Log::Warningf("ranch: level effect {} has an unknown type: {}", row.Id, e.what());
  }
  if (percentage) {
    // Rounding to two decimals removes the binary noise left by multiplying with 0.01.
    const double value = std::nearbyint(static_cast<double>(row.EffectValueSum) * 0.01 * 100.0) / 100.0;
    return VantrelString::SpecifiersFormat(row.LocalizedExplain(), value);
  }
  return VantrelString::SpecifiersFormat(row.LocalizedExplain(), row.EffectValueSum);
}

void BuildingLevelEffectListItem::SetData(int32_t buildingId, int32_t buildingLevel,
                                          const std::vector<const Data::BuildingLevelEffectData*>& datas) {
  _buildingId = buildingId;
  _buildingLevel = buildingLevel;
  _datas = datas;
  // With no usable first row the texts and backgrounds stay as they were.
  if (datas.empty() || !datas.front()) return;
  // InitData groups rows by level, so the first row's level holds for all of them.
  if (Engine::Text* t = lv.Get()) t->SetText(std::to_string(datas.front()->Level));
  std::string text;
  for (const Data::BuildingLevelEffectData* row : datas) {
    if (!row) continue;
    // A break goes before every line but the first, so the text has no trailing empty line.
    if (!text.empty()) text += VantrelString::NewLine();
    text += EffectText(*row);
  }
  if (Engine::Text* t = desc.Get()) t->SetText(text);
  // Only an exact match is highlighted: at building level 3, the rows for levels 1, 2 and 4 all
  // get the other background.
  const bool current = datas.front()->Level == buildingLevel;
  if (Engine::Image* bg = bgOnCondition.Get()) bg->SetEnabled(current);
  if (Engine::Image* bg = bgNeedCondition.Get()) bg->SetEnabled(!current);
}

void BuildingLevelEffectListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(lv);
  map.Remap(desc);
  map.Remap(bgOnCondition);
  map.Remap(bgNeedCondition);
}

BuildingAssignEffectListItem* BuildingAssignEffectListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<BuildingAssignEffectListItem>();
  row->slotNumber = Child(go, "slotNumber")->AddComponent<Engine::Text>();
  row->desc = Child(go, "desc")->AddComponent<Engine::Text>();
  row->effectValue = Child(go, "effectValue")->AddComponent<Engine::Text>();
  row->bgOnCondition = Child(go, "bgOnCondition")->AddComponent<Engine::Image>();
  row->bgNeedCondition = Child(go, "bgNeedCondition")->AddComponent<Engine::Image>();
  return row;
}

// Writes one line per effect into two texts side by side. Any id of 1 or more counts as an
// assignee; 0 means the slot is free.
void BuildingAssignEffectListItem::SetData(int32_t slotIndex1to5,
                                           const std::vector<const Data::BuildingAssignEffectData*>& tableData,
                                           int64_t assigneeId) {
  _slotIndex1to5 = slotIndex1to5;
  _tableDatas = tableData;
  _assigneeId = assigneeId;
  if (Engine::Text* t = slotNumber.Get())
    t->SetText(Localization::GetLocalString("Ranch/UI_BuildingSlotName", slotIndex1to5));
  const bool assigned = assigneeId >= 1;
  std::string names, values;
  for (const Data::BuildingAssignEffectData* row : tableData) {
    if (!row) continue;
    // Both texts break at the same point, so line n of the values stays level with line n of the
    // names.
    if (!names.empty()) {
      names += VantrelString::NewLine();
      values += VantrelString::NewLine();
    }
    names += row->LocalizedName();
    // A free slot shows a hyphen beside each effect, while an assigned one leaves the value line
    // blank.
    values += assigned ? std::string() : VantrelString::Hyphen();
  }
  const bool hasRows = !names.empty();
  // Null entries were skipped above, so a list holding nothing but nulls ends here too and gets
  // the explanatory text.
  if (!hasRows) {
    names = Localization::GetLocalString("Ranch/NoEffectAssignSlotExplain");
    values = VantrelString::Hyphen();
  }
  if (Engine::Text* t = desc.Get()) t->SetText(names);
  if (Engine::Text* t = effectValue.Get()) t->SetText(values);
  // The highlighted background needs both an effect and an assignee. Effects with assignee 0, or
  // assignee 12 without effects, show the other one.
  const bool need = !hasRows || !assigned;
  if (Engine::Image* bg = bgNeedCondition.Get()) bg->SetEnabled(need);
  if (Engine::Image* bg = bgOnCondition.Get()) bg->SetEnabled(!need);
}

void BuildingAssignEffectListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(slotNumber);
  map.Remap(desc);
  map.Remap(effectValue);
  map.Remap(bgOnCondition);
  map.Remap(bgNeedCondition);
}

// ---- window ----

Drovane::BaseUI* BuildingInfoUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingInfoUI>();
  // The button handlers share this Ref and check it on each click, so they never use a window that
  // no longer exists.
  Engine::Ref<BuildingInfoUI> self(ui);
  ui->producePanel = BuildingInfoProducePanel::Build(Child(go, "producePanel"));
  ui->warehousePanel = BuildingInfoWarehousePanel::Build(Child(go, "warehousePanel"));
  ui->panelNoHaveLevelEffect = Child(go, "panelNoHaveLevelEffect");
  ui->panelNoHaveAssignEffect = Child(go, "panelNoHaveAssignEffect");
  ui->buildingName = Child(go, "buildingName")->AddComponent<Engine::Text>();
  ui->buildingExplain = Child(go, "buildingExplain")->AddComponent<Engine::Text>();
  Engine::GameObject* left = Child(go, "tabLevelEffect");
  Drovane::ButtonBinding::Bind(left->AddComponent<Engine::Button>(), "OnClickPanelLeft", [self] {
    if (BuildingInfoUI* w = self.Get()) w->OnClickPanelLeft();
  });
  // This child marks the chosen tab; _SelectTab switches it on and off.
  ui->buttonPanel_LevelEffect = Child(left, "selected");
  Engine::GameObject* right = Child(go, "tabAssignEffect");
  Drovane::ButtonBinding::Bind(right->AddComponent<Engine::Button>(), "OnClickPanelRight", [self] {
    if (BuildingInfoUI* w = self.Get()) w->OnClickPanelRight();
  });
  ui->buttonPanel_AssignEffect = Child(right, "selected");
  ui->listView_LevelEffect = BuildList<BuildingLevelEffectListItem>(go, "listView_LevelEffect", LevelRowTemplate);
  ui->listView_AssignEffect = BuildList<BuildingAssignEffectListItem>(go, "listView_AssignEffect", AssignRowTemplate);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingInfoUI* w = self.Get()) w->Close();
  });
  return ui;
}

// Loads everything for one building and can be called again for another. The id is stored first
// because _ShowPanel and the row callbacks read it.
void BuildingInfoUI::InitData(int32_t buildingId) {
  _buildingTableId = buildingId;
  // Everything optional starts hidden, since _ShowPanel only ever turns on the panel that fits and
  // would leave the previous building's panel visible.
  for (auto* go : {panelNoHaveLevelEffect.Get(), panelNoHaveAssignEffect.Get()})
    if (go) go->SetActive(false);
  if (BuildingInfoProducePanel* p = producePanel.Get()) p->gameObject()->SetActive(false);
  if (BuildingInfoWarehousePanel* p = warehousePanel.Get()) p->gameObject()->SetActive(false);
  _ShowPanel();

  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* record = mirror ? mirror->FindBuilding(buildingId) : nullptr;
  // Without a record the level is 0 and the name and explanation are blank, but the effect tabs
  // are still filled from the tables.
  _level = record ? record->Level : 0;
  if (!record) Engine::Log::Warningf("ranch: the info window has no record of building {}", buildingId);
  const Data::RanchBuildingTableData* row = record ? record->BuildingTableData : nullptr;
  if (Engine::Text* t = buildingName.Get()) t->SetText(row ? row->LocalizedName() : std::string());
  if (Engine::Text* t = buildingExplain.Get()) t->SetText(row ? row->LocalizedExplain() : std::string());

  _levelEffectDatas.clear();
  const Data::DataTable* tables = Tables();
  const auto* effects =
      tables && tables->buildingLevelEffectTable ? tables->buildingLevelEffectTable->GetData(buildingId) : nullptr;
  // With no effects the list is left untouched, and _SelectTab hides it in favour of the empty
  // panel.
  _noHaveLevelEffectData = !effects || effects->empty();
  if (!_noHaveLevelEffectData) {
    // Grouped by level in the order levels first occur in the rows.
    std::map<int32_t, size_t> groupOf;
    for (const Data::BuildingLevelEffectData* effect : *effects) {
      if (!effect) continue;
      // The size taken before the append is the new group's index, and emplace leaves an existing
      // level's index alone. Rows of levels 1, 1, 2, 3, 3 make three groups of 2, 1 and 2 rows.
      auto [it, added] = groupOf.emplace(effect->Level, _levelEffectDatas.size());
      if (added) _levelEffectDatas.emplace_back();
      _levelEffectDatas[it->second].push_back(effect);
    }
    Engine::Ref<BuildingInfoUI> self(this);
    ShowList(listView_LevelEffect.Get(), _levelListInit, static_cast<int>(_levelEffectDatas.size()),
             [self](Engine::LoopGridView* g, int index, int, int) {
               BuildingInfoUI* w = self.Get();
               return w ? w->_OnGetLevelItem(g, index) : nullptr;
             });
    // Treats group n as level n + 1: level 3 moves to index 2, level 0 is raised to index 0, and
    // level 9 with five groups stops at index 4.
    if (Engine::LoopGridView* grid = listView_LevelEffect.Get())
      grid->MovePanelToItemIndex(std::clamp(_level - 1, 0, static_cast<int>(_levelEffectDatas.size()) - 1));
  }

  _assignEffectDatasBySlot.clear();
  _buildingAssignEffectDataBySlotDictionary.clear();
  _noHaveAssignEffectData = !BuildingUIDefine::TryGetAssignEffectData(buildingId, _assignEffectDatasBySlot);
  if (!_noHaveAssignEffectData) {
    for (const BuildingAssignEffectDataBySlot& bySlot : _assignEffectDatasBySlot) {
      // The entry is created before the null check, so a slot without an effect still gets its own
      // row.
      auto& list = _buildingAssignEffectDataBySlotDictionary[bySlot.slotIndex1to5];
      if (bySlot.assignEffectData) list.push_back(bySlot.assignEffectData);
    }
    Engine::Ref<BuildingInfoUI> self(this);
    ShowList(listView_AssignEffect.Get(), _assignListInit,
             static_cast<int>(_buildingAssignEffectDataBySlotDictionary.size()),
             [self](Engine::LoopGridView* g, int index, int, int) {
               BuildingInfoUI* w = self.Get();
               return w ? w->_OnGetAssignItem(g, index) : nullptr;
             });
  }
  // Depends on both no-data flags, so it comes after the two lists are prepared. The level tab is
  // chosen on every load.
  _SelectTab(true);
  _isInit = true;
}

// Picks the panel by building id: the warehouse type gets the warehouse panel, a building with a
// production row gets the production panel, and others get neither.
void BuildingInfoUI::_ShowPanel() {
  if (_buildingTableId == static_cast<int32_t>(PellowBase::BuildingType::Warehouse)) {
    if (BuildingInfoWarehousePanel* p = warehousePanel.Get()) {
      // Activation comes before Prepare because Prepare may hide the panel again when the mirror
      // has no data; the other order would bring an empty panel back.
      p->gameObject()->SetActive(true);
      p->Prepare(_buildingTableId);
    }
    return;
  }
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->buildingProduceTable || !tables->buildingProduceTable->GetData(_buildingTableId)) return;
  if (BuildingInfoProducePanel* p = producePanel.Get()) {
    p->gameObject()->SetActive(true);
    p->Prepare(_buildingTableId);
    // Repeated here because Prepare returns before setting it when there is no usable production
    // rate.
    if (UITimeCounterAutoFillComponent* counter = p->timeCounter.Get()) counter->autoFill = false;
  }
}

void BuildingInfoUI::_SelectTab(bool level) {
  if (Engine::GameObject* go = buttonPanel_LevelEffect.Get()) go->SetActive(level);
  if (Engine::GameObject* go = buttonPanel_AssignEffect.Get()) go->SetActive(!level);
  // A tab without rows keeps its empty panel and hides its list.
  auto apply = [](bool none, bool selected, Engine::GameObject* empty, Engine::LoopGridView* list) {
    if (none) {
      if (empty) empty->SetActive(true);
      if (list) list->gameObject()->SetActive(false);
      return;
    }
    if (empty) empty->SetActive(false);
    if (list) list->gameObject()->SetActive(selected);
  };
  // When both tabs have rows, exactly one list is active, as the second call receives the inverted
  // selection.
  apply(_noHaveLevelEffectData, level, panelNoHaveLevelEffect.Get(), listView_LevelEffect.Get());
  apply(_noHaveAssignEffectData, !level, panelNoHaveAssignEffect.Get(), listView_AssignEffect.Get());
}

void BuildingInfoUI::OnClickPanelLeft() { _SelectTab(true); }

void BuildingInfoUI::OnClickPanelRight() { _SelectTab(false); }

Engine::LoopGridViewItem* BuildingInfoUI::_OnGetLevelItem(Engine::LoopGridView* list, int index) {
  if (index < 0 || index >= static_cast<int>(_levelEffectDatas.size())) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(LevelRowTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<BuildingLevelEffectListItem>())
    row->SetData(_buildingTableId, _level, _levelEffectDatas[static_cast<size_t>(index)]);
  return item;
}

// Ties three numberings together: grid index 0 is slot 1 and reads the first entry of
// AssignCharacterDatas. A missing record, or one with fewer entries than slots, leaves the
// assignee at 0, so the slot shows as free.
Engine::LoopGridViewItem* BuildingInfoUI::_OnGetAssignItem(Engine::LoopGridView* list, int index) {
  if (index < 0 || index >= static_cast<int>(_buildingAssignEffectDataBySlotDictionary.size())) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(AssignRowTemplate);
  if (!item) return nullptr;
  const int32_t slot = index + 1;
  int64_t assignee = 0;
  if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->IsInitedBuildingContainer)
    if (const Network::BuildingDataContainer* record = mirror->FindBuilding(_buildingTableId);
        record && index < static_cast<int>(record->AssignCharacterDatas.size()))
      assignee = record->AssignCharacterDatas[static_cast<size_t>(index)].AssignId;
  auto found = _buildingAssignEffectDataBySlotDictionary.find(slot);
  // Stands in for a slot number the map lacks, so that the row shows its no-effect text. Being
  // static, it can be passed by reference without building a list per row.
  static const std::vector<const Data::BuildingAssignEffectData*> kNone;
  if (auto* row = item->gameObject()->GetComponent<BuildingAssignEffectListItem>())
    row->SetData(slot, found == _buildingAssignEffectDataBySlotDictionary.end() ? kNone : found->second, assignee);
  return item;
}

// Before InitData there is no building id to look up, so only the base refresh runs. Afterwards
// the stock panel is renewed, while the name, level and effect lists stay as InitData loaded them.
void BuildingInfoUI::OnUpdateUI() {
  RanchUI::OnUpdateUI();
  if (_isInit) _ShowPanel();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
