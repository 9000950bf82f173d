/*
 * Builds and runs a window that lists ways to shorten a timer, and the rows in it. SetData stores
 * the use callback, starts the countdown, gathers the table rows with UseSafety 1 and hands their
 * number to a grid, which asks _OnGetItemByIndex for each row it shows. A row looks up its item,
 * draws either a diamond price or an owned count, and on a press passes the item to the callback.
 * What the use does is up to that callback; rows and window share the countdown component, from
 * which the remaining time is read.
 */
#include "ranch/building/ui/TimeReduceUI.h"

#include <cmath>

#include "PellowEnums.h"
#include "data/BuildingTables.h"
#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Accepts null and answers false for it. Both diamond item types count, so either one turns a row
// into a diamond row.
bool IsDiamond(const Data::IItem* item) {
  return item && (item->ItemType() == PellowBase::ItemType::CashDiamond ||
                  item->ItemType() == PellowBase::ItemType::FreeDiamond);
}

// Without the server mirror the count is 0, so an item row is drawn disabled.
int64_t Owned(int32_t itemId) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? mirror->GetItemCount(itemId) : 0;
}

int64_t Diamonds() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? mirror->GetTotalDiamondCount() : 0;
}

// Falls back to 0 when the tables are not loaded, which makes DiamondCost 0 whatever the time
// left.
int32_t ImmediatelyCompleteConstant() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->commonConfigTable) return 0;
  return tables->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::ImmediatelyCompleteConstant);
}

}  // namespace

// ---- row ----

TimeReduceListItem* TimeReduceListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<TimeReduceListItem>();
  row->ItemComponent = Child(go, "ItemComponent")->AddComponent<GameItem::ComplexItemComponent>();
  row->itemName = Child(go, "itemName")->AddComponent<Engine::Text>();
  row->itemExplain = Child(go, "itemExplain")->AddComponent<Engine::Text>();
  // The press goes through the button's own click: normal or disabled.
  row->btnUseDiamond = Child(go, "btnUseDiamond")->AddComponent<Drovane::DisableStateButton>();
  // The bound action is empty on purpose: the real handlers are added by BindButtons, whose
  // listeners capture the row they belong to and not this template.
  Drovane::ButtonBinding::Bind(row->btnUseDiamond.Get(), "OnClickUseDia", [] {});
  row->btnUseItem = Child(go, "btnUseItem")->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(row->btnUseItem.Get(), "OnClickUseItem", [] {});
  row->diamondCount = Child(row->btnUseDiamond->gameObject(), "diamondCount")->AddComponent<Engine::Text>();
  return row;
}

void TimeReduceListItem::BindButtons() {
  // Each row made from the template binds its own handlers on first use.
  Engine::Ref<TimeReduceListItem> self(this);
  auto bind = [&](Drovane::DisableStateButton* b, void (TimeReduceListItem::*onNormal)(),
                  void (TimeReduceListItem::*onDisabled)()) {
    if (!b) return;
    // AddListener adds to what is there, so a second BindButtons call on the same row would run
    // each handler twice per click. _OnGetItemByIndex prevents that with IsInitHandlerCalled.
    b->OnClickNoraml().AddListener([self, onNormal] {
      if (TimeReduceListItem* r = self.Get()) (r->*onNormal)();
    });
    b->OnClickDisable().AddListener([self, onDisabled] {
      if (TimeReduceListItem* r = self.Get()) (r->*onDisabled)();
    });
  };
  bind(btnUseDiamond.Get(), &TimeReduceListItem::OnClickUseDia, &TimeReduceListItem::OnClickUseDiaDisabled);
  bind(btnUseItem.Get(), &TimeReduceListItem::OnClickUseItem, &TimeReduceListItem::OnClickUseItemDisabled);
}

// Points a cloned row at its own children instead of the template's. A new Ref to a child object
// needs a line here too; _timeCounterComponent needs none because SetData supplies it.
void TimeReduceListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(ItemComponent);
  map.Remap(itemName);
  map.Remap(itemExplain);
  map.Remap(btnUseDiamond);
  map.Remap(btnUseItem);
  map.Remap(diamondCount);
}

int64_t TimeReduceListItem::DiamondCost(double remainSeconds, int32_t constant) {
  // Rounds up to whole blocks of 600 seconds before multiplying: with a constant of 10, 600
  // seconds cost 10, 601 cost 20 and 1500 cost 30. A time just past, such as -30, rounds up to 0.
  return static_cast<int64_t>(std::ceil(remainSeconds / 600.0)) * constant;
}

bool TimeReduceListItem::IsDiamondRow() const { return IsDiamond(_itemTableData); }

// Computed from the counter's end time at each call, so it is never stale, and it turns negative
// once the end has passed. A missing counter gives 0.
double TimeReduceListItem::_RemainSeconds() const {
  UITimeCounterComponent* counter = _timeCounterComponent.Get();
  if (!counter) return 0.0;
  return (counter->UtcEndTime - GameTime::UtcNow()).TotalSeconds();
}

void TimeReduceListItem::SetData(OnUse onItemUsed, const Data::BuildingTimeReduceTableData* data,
                                 UITimeCounterComponent* timeCounter) {
  // The fields are replaced before the item check because rows are reused. If the lookup fails,
  // _itemTableData becomes null and the use handlers do nothing, so a press cannot spend the item
  // of the previous data.
  _onUse = std::move(onItemUsed);
  _timeReduceTableData = data;
  _timeCounterComponent = timeCounter;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // The whole && chain is the condition of the ?: operator, so any missing link yields nullptr.
  _itemTableData = data && tables && tables->itemTable ? tables->itemTable->TryGetItem(data->ItemId) : nullptr;
  if (!_itemTableData) {
    Engine::Log::Warningf("ranch: time reduction row {} names no item; left empty", data ? data->Id : 0);
    return;
  }
  _Draw();
}

void TimeReduceListItem::_Draw() {
  // Needs a non-null item; SetData calls this only after its check.
  const Data::IItem* item = _itemTableData;
  if (GameItem::ComplexItemComponent* view = ItemComponent.Get()) view->SetItem(item, Owned(item->ItemID()));
  const bool diamond = IsDiamond(item);
  if (Engine::Text* t = itemName.Get())
    t->SetText(diamond ? Localization::GetLocalString("Item/TimeReduce_Name_Dia") : item->LocalizedName());
  if (Engine::Text* t = itemExplain.Get())
    t->SetText(diamond ? Localization::GetLocalString("Item/TimeReduce_Desc_Dia") : item->ItemDescription());
  Drovane::DisableStateButton* dia = btnUseDiamond.Get();
  Drovane::DisableStateButton* use = btnUseItem.Get();
  // Exactly one of the two buttons is shown, depending on the kind of row, so a reused row has to
  // set both.
  if (dia) dia->gameObject()->SetActive(diamond);
  if (use) use->gameObject()->SetActive(!diamond);
  if (diamond) {
    // The price is fixed at draw time and stays on the label until the next draw, even though the
    // time left keeps falling. Owning exactly the cost is enough: 30 diamonds enable a price of
    // 30.
    const int64_t cost = DiamondCost(_RemainSeconds(), ImmediatelyCompleteConstant());
    const bool enough = Diamonds() >= cost;
    if (dia) dia->SetDisableState(!enough);
    if (Engine::Text* t = diamondCount.Get())
      t->SetText(enough ? Engine::Format::Number(cost, "N0") : Drovane::Utils::ToNotEnoughCostString(cost));
  } else if (use) {
    use->SetDisableState(Owned(item->ItemID()) < 1);
  }
}

void TimeReduceListItem::OnClickUseDia() {
  if (_onUse && _itemTableData) _onUse(*_itemTableData);
}

void TimeReduceListItem::OnClickUseDiaDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("Asset/UI_Asset_002"));
}

void TimeReduceListItem::OnClickUseItem() {
  if (!_itemTableData || !_onUse) return;
  // ItemValue is compared as seconds. With UseSafety 1, an item worth 600 asks first when 500
  // seconds are left, but not at 600, since the comparison is strict. If the counter is gone the
  // time left is 0, so an item with a positive value asks as well.
  const bool wastes = _timeReduceTableData && _timeReduceTableData->UseSafety == 1 &&
                      _RemainSeconds() < static_cast<double>(_itemTableData->ItemValue());
  if (!wastes) {
    _onUse(*_itemTableData);
    return;
  }
  // The answer comes later, when the row may be destroyed or already cleared by OnCleanUp, so the
  // row, callback and item are all checked again. If the row was given new data meanwhile, the
  // item used is the one it holds at that moment.
  Engine::Ref<TimeReduceListItem> self(this);
  UIMessageBox::ShowYesCancel(Localization::GetLocalString("Ranch/TimeReduceSafetyLocked"), [self] {
    if (TimeReduceListItem* me = self.Get(); me && me->_onUse && me->_itemTableData) me->_onUse(*me->_itemTableData);
  });
}

void TimeReduceListItem::OnClickUseItemDisabled() {
  // The count is read again here. _Draw disables the button only when nothing is owned, so the
  // locked message appears if the count has risen since that draw.
  const bool owned = _itemTableData && Owned(_itemTableData->ItemID()) >= 1;
  UIToastMessage::Show(Localization::GetLocalString(owned ? "Ranch/TimeReduceSafetyLocked" : "Asset/Not_Enough_Item"));
}

void TimeReduceListItem::OnCleanUp() {
  // Drops the callback with whatever it captured, and the borrowed table pointers. After this the
  // use handlers return without acting until SetData runs again.
  _onUse = nullptr;
  _timeReduceTableData = nullptr;
  _itemTableData = nullptr;
  _timeCounterComponent = nullptr;
}

// ---- window ----

Drovane::BaseUI* TimeReduceUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<TimeReduceUI>();
  ui->timeCounterAutoFill = Child(go, "timeCounterAutoFill")->AddComponent<UITimeCounterAutoFillComponent>();
  Engine::GameObject* list = Child(go, "loopListView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  Engine::GameObject* row = Child(list, RowTemplate);
  TimeReduceListItem::Build(row);
  // The template stays inactive so that it is not shown as a row itself; the grid takes its rows
  // from it by the name RowTemplate.
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->loopListView = grid;
  Engine::Ref<TimeReduceUI> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (TimeReduceUI* w = self.Get()) w->Close();
  });
  return ui;
}

// Gives each window its own key, which ChangeTimeData uses for the input lock.
void TimeReduceUI::Awake() { _inputLockKey = Drovane::Utils::AutoKeyGen(); }

void TimeReduceUI::OnDestroy() { _onUsedItem = nullptr; }

void TimeReduceUI::SetData(Engine::DateTime dtStart, Engine::DateTime dtEnd, TimeReduceListItem::OnUse onUsedItem) {
  // The callback and the counter are set before the grid is touched, because rows drawn by the
  // grid read both.
  _onUsedItem = std::move(onUsedItem);
  _start = dtStart;
  _end = dtEnd;
  Engine::Ref<TimeReduceUI> self(this);
  if (UITimeCounterAutoFillComponent* counter = timeCounterAutoFill.Get())
    counter->SetData(dtStart, dtEnd, {}, [self](bool) {
      if (TimeReduceUI* w = self.Get()) w->Close();
    });
  // SetData may run more than once, and without the clear each run would append the same rows
  // again. The stored pointers refer to elements inside the table's own list, so that list must
  // outlive them and stay unchanged.
  timeReduceTableDataFindUseSafeties.clear();
  if (const Data::DataTable* tables = Data::DataTable::Instance(); tables && tables->buildingTimeReduceTable)
    for (const auto& row : tables->buildingTimeReduceTable->datas)
      if (row.UseSafety == 1) timeReduceTableDataFindUseSafeties.push_back(&row);
  _totalUseSafetiesCount = static_cast<int>(timeReduceTableDataFindUseSafeties.size());
  Engine::LoopGridView* grid = loopListView.Get();
  if (!grid) return;
  // The grid is initialised once. Later calls only change its count and redraw the visible rows,
  // which then pick up the new callback through _OnGetItemByIndex.
  if (_listInit) {
    grid->SetListItemCount(_totalUseSafetiesCount, false);
    grid->RefreshAllShownItem();
    return;
  }
  _listInit = true;
  grid->InitGridView(_totalUseSafetiesCount, [self](Engine::LoopGridView* g, int index, int, int) {
    TimeReduceUI* w = self.Get();
    return w ? w->_OnGetItemByIndex(g, index) : nullptr;
  });
}

Engine::LoopGridViewItem* TimeReduceUI::_OnGetItemByIndex(Engine::LoopGridView* list, int index) {
  // An index outside the gathered rows gets nullptr, which also protects the vector access below.
  if (index < 0 || index >= _totalUseSafetiesCount) return nullptr;
  const Data::BuildingTimeReduceTableData* row = timeReduceTableDataFindUseSafeties[static_cast<size_t>(index)];
  if (!row) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(RowTemplate);
  if (!item) return nullptr;
  if (auto* view = item->gameObject()->GetComponent<TimeReduceListItem>()) {
    // The flag sits on the grid item, which can be reused for another index. An item that served
    // row 0 and now serves row 3 keeps its single set of listeners.
    if (!item->IsInitHandlerCalled) {
      view->BindButtons();
      item->IsInitHandlerCalled = true;
    }
    // Runs on every request, not just the first, because a reused item still carries the data of
    // the row it showed before.
    view->SetData(_onUsedItem, row, timeCounterAutoFill.Get());
  }
  return item;
}

void TimeReduceUI::ChangeTimeData(Engine::DateTime start, Engine::DateTime end) {
  _start = start;
  _end = end;
  // Moves the countdown but does not redraw the rows; prices on screen follow when OnUpdateUI
  // refreshes the grid.
  if (UITimeCounterAutoFillComponent* counter = timeCounterAutoFill.Get()) counter->ChangeTime(start, end);
  Drovane::UIInputLockManager::StartLock(_inputLockKey, 0.5f, true);
}

void TimeReduceUI::OnUpdateUI() {
  // Before the first SetData the grid has not been initialised, so there is nothing to refresh.
  if (Engine::LoopGridView* grid = loopListView.Get(); grid && _listInit) grid->RefreshAllShownItem();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
