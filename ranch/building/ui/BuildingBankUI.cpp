/*
 * Runs the bank window, where the player picks a deposit product, pays for it with diamonds and
 * collects the return after the term. Make builds the tree, OnOpen requests the deposit state, and
 * ApplyDepositInfo loads it and draws. Panels, buttons and rows are drawn from _depositData, which
 * is set while a deposit runs, and from _selectIndex0to, the product chosen otherwise. Redraws
 * update the lower panel before the buttons, because the withdraw button asks the counter that the
 * panel step has just set. Answers write to the shared mirror before the building's HUD is
 * refreshed.
 */
#include "ranch/building/ui/BuildingBankUI.h"

#include <cmath>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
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
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/FullScreenAniDiamondReward.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/world/BuildingManager.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Without a mirror the balance reads as 0, which leaves the deposit button disabled for any
// product that costs something.
int64_t PaidDiamonds() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? mirror->GetItemCount(PellowBase::ItemType::CashDiamond) : 0;
}

// Returns 0 when the tables or the item are missing.
int32_t DiamondItemId(PellowBase::ItemType type) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->GetItem(type) : nullptr;
  return item ? item->ItemID() : 0;
}

Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

// Works for any panel type that has fillAmountBar and depositDiamondPanel members, which lets the
// deposit and withdraw panels share one layout.
template <class Panel>
Panel* BuildPanel(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Child(parent, name);
  auto* panel = go->AddComponent<Panel>();
  panel->fillAmountBar = Child(go, "fillAmountBar")->AddComponent<Engine::Image>();
  Engine::GameObject* asset = Child(go, "depositDiamondPanel");
  auto* assetPanel = asset->AddComponent<AssetPanelUI>();
  assetPanel->assetCostAmount = Child(asset, "assetCostAmount")->AddComponent<Engine::Text>();
  panel->depositDiamondPanel = assetPanel;
  return panel;
}

// `handler` is just the name the binding gets; its action is left empty, so that the work is done
// solely by the two listeners added below.
Drovane::DisableStateButton* BindDisableButton(Engine::GameObject* parent, const std::string& name,
                                               const std::string& handler, std::function<void()> onNormal,
                                               std::function<void()> onDisabled) {
  auto* button = Child(parent, name)->AddComponent<Drovane::DisableStateButton>();
  // The press goes through the button's own click: normal or disabled.
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  button->OnClickNoraml().AddPersistentListener(std::move(onNormal));
  button->OnClickDisable().AddPersistentListener(std::move(onDisabled));
  return button;
}

}  // namespace

// ---- product row ----

BuildingBankListItem* BuildingBankListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<BuildingBankListItem>();
  row->dayValueText = Child(go, "dayValueText")->AddComponent<Engine::Text>();
  row->depositRateText = Child(go, "depositRateText")->AddComponent<Engine::Text>();
  row->goSelected = Child(go, "goSelected");
  row->goDeposit = Child(go, "goDeposit");
  return row;
}

void BuildingBankListItem::SetTableData(int32_t listItemIndex, const Data::BuildingBankData* tableData,
                                        const PellowBase::BuildingDepositData* serverData, bool userSelected) {
  ListItemIndex = listItemIndex;
  _tableData = tableData;
  // A null row keeps the texts and marks from before; the index is already stored by then.
  if (!tableData) return;
  if (Engine::Text* t = dayValueText.Get()) t->SetText(std::to_string(tableData->DepositDays));
  // The rate is stored in hundredths of a percent: 500 is shown as 5.
  if (Engine::Text* t = depositRateText.Get())
    t->SetText(
        Localization::GetLocalString("Ranch/DepositRateFormat", static_cast<float>(tableData->DepositRate) * 0.01f));
  // The two marks exclude each other: the row of the running deposit shows the deposit mark even
  // if it is also selected.
  const bool deposited = serverData && serverData->DepositTableId == tableData->Id;
  if (Engine::GameObject* go = goDeposit.Get()) go->SetActive(deposited);
  if (Engine::GameObject* go = goSelected.Get()) go->SetActive(!deposited && userSelected);
}

// The row is built once as a template and then cloned. Each reference set in Build has to be
// listed here, or a clone would keep writing to the template's objects.
void BuildingBankListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(dayValueText);
  map.Remap(depositRateText);
  map.Remap(goSelected);
  map.Remap(goDeposit);
}

// ---- lower panels ----

void BuildingBankDepositPanel::SetData(int64_t needDiaAmount) {
  const int64_t held = PaidDiamonds();
  if (AssetPanelUI* panel = depositDiamondPanel.Get())
    panel->SetAssetCustomAmount(PellowBase::ItemType::CashDiamond, held, needDiaAmount);
  // The bar knows two states, empty or full. Holding 99 of 100 diamonds still shows it empty.
  if (Engine::Image* bar = fillAmountBar.Get()) bar->SetFillAmount(held < needDiaAmount ? 0.0f : 1.0f);
}

void BuildingBankDepositPanel::UpdateActive(bool active) { gameObject()->SetActive(active); }

void BuildingBankDepositPanel::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(fillAmountBar);
  map.Remap(depositDiamondPanel);
}

// The same amount goes in as held and as needed, so the panel does not depend on the player's
// current balance.
void BuildingBankWithdrawPanel::SetData(int64_t diaAmount) {
  if (AssetPanelUI* panel = depositDiamondPanel.Get())
    panel->SetAssetCustomAmount(PellowBase::ItemType::CashDiamond, diaAmount, diaAmount);
  if (Engine::Image* bar = fillAmountBar.Get()) bar->SetFillAmount(1.0f);
}

void BuildingBankWithdrawPanel::UpdateActive(bool active) { gameObject()->SetActive(active); }

void BuildingBankWithdrawPanel::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(fillAmountBar);
  map.Remap(depositDiamondPanel);
}

// ---- window ----

Drovane::BaseUI* BuildingBankUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingBankUI>();
  Engine::Ref<BuildingBankUI> self(ui);
  ui->paidDiamondItem = Child(go, "paidDiamondItem")->AddComponent<GameItem::ComplexItemComponent>();
  ui->freeDiamondItem = Child(go, "freeDiamondItem")->AddComponent<GameItem::ComplexItemComponent>();
  // Wraps a member function into a callback that looks the window up again on each press and does
  // nothing once it is gone.
  auto call = [self](void (BuildingBankUI::*fn)()) {
    return [self, fn] {
      if (BuildingBankUI* w = self.Get()) (w->*fn)();
    };
  };
  ui->btnDeposit = BindDisableButton(go, "btnDeposit", "OnClickDeposit", call(&BuildingBankUI::OnClickDeposit),
                                     call(&BuildingBankUI::OnClickDepositDisabled));
  ui->btnWithdraw = BindDisableButton(go, "btnWithdraw", "OnClickWithdraw", call(&BuildingBankUI::OnClickWithdraw),
                                      call(&BuildingBankUI::OnClickWithdrawDisabled));
  Engine::GameObject* list = Child(go, "listView2");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  // The template carries the name that OnGetItemByIndex asks the grid for, so both must use
  // RowTemplate. It is switched off because only its clones are meant to be seen.
  Engine::GameObject* row = Child(list, RowTemplate);
  BuildingBankListItem::Build(row);
  row->AddComponent<Engine::Button>();
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->listView2 = grid;
  ui->remainTimeComponent = Child(go, "remainTimeComponent")->AddComponent<UITimeCounterAutoFillComponent>();
  ui->buildingBankDepositPanel = BuildPanel<BuildingBankDepositPanel>(go, "buildingBankDepositPanel");
  ui->buildingBankWithdrawPanel = BuildPanel<BuildingBankWithdrawPanel>(go, "buildingBankWithdrawPanel");
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingBankUI* w = self.Get()) w->Close();
  });
  return ui;
}

// The rate is in ten-thousandths: 1000 diamonds at rate 500 give 1.05 * 1000 = 1050. In the
// default rounding mode a half goes to the even neighbour, so at rate 5000 an amount of 3 gives
// 4.5 and returns 4, while 5 gives 7.5 and returns 8.
int32_t BuildingBankUI::ExpectedReturn(int64_t depositAmount, int32_t depositRate) {
  const float value = (static_cast<float>(depositRate) / 10000.0f + 1.0f) * static_cast<float>(depositAmount);
  return static_cast<int32_t>(std::nearbyint(value));
}

void BuildingBankUI::OnOpen() {
  RanchUI::OnOpen();
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("ranch: no game session; the bank cannot ask for its deposit");
    Close();
    return;
  }
  Engine::Ref<BuildingBankUI> self(this);
  // The answer packet itself is not read here; ApplyDepositInfo takes the deposit from the mirror.
  // If the request fails, the window closes instead of staying open without data.
  session->SendPacketAutoLockT<CG::GCBuildingBankDepositInfoAnsPacket>(
      std::make_unique<CG::CGBuildingBankDepositInfoReqPacket>(), CGPacketId::GC_BuildingBankDepositInfoAnsPacketId,
      std::function<void(CG::GCBuildingBankDepositInfoAnsPacket&)>([self](CG::GCBuildingBankDepositInfoAnsPacket&) {
        if (BuildingBankUI* w = self.Get()) w->ApplyDepositInfo();
      }),
      [self](PellowBase::ContentsErrorCode) {
        if (BuildingBankUI* w = self.Get()) w->Close();
      });
}

// The order matters: the table step selects row 0 and the server step may replace that with -1,
// and the grid may ask for rows as soon as it is set up, so the data has to be there first. The
// closing refresh redraws rows that were already on screen from an earlier load.
void BuildingBankUI::ApplyDepositInfo() {
  _PrepareTableData();
  _PrepareServerData();
  _PrepareScrollView();
  _UpdateUpperPanel();
  _UpdateLowerPanel();
  _UpdateButtonState();
  _RefreshShownRows();
}

void BuildingBankUI::_PrepareTableData() {
  _selectIndex0to = 0;
  _tableDatas.clear();
  if (const Data::DataTable* tables = Data::DataTable::Instance(); tables && tables->buildingBankTable)
    for (const auto& row : tables->buildingBankTable->datas) _tableDatas.push_back(&row);
}

void BuildingBankUI::_PrepareServerData() {
  _depositData.reset();
  // Only the first deposit in the mirror is used. It also clears the selection, since no product
  // can be picked while a deposit runs.
  if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && !mirror->BankDepositDatas.empty()) {
    _depositData = mirror->BankDepositDatas.front();
    _selectIndex0to = -1;
  }
}

void BuildingBankUI::_PrepareScrollView() {
  // OnGetItemByIndex checks its index against this count and then reads _tableDatas, so the two
  // have to change together.
  _tableDataCount = static_cast<int32_t>(_tableDatas.size());
  Engine::LoopGridView* grid = listView2.Get();
  if (!grid) return;
  // The grid is initialised once per window; later loads only pass the new row count.
  if (_listInit) {
    grid->SetListItemCount(_tableDataCount, false);
    return;
  }
  _listInit = true;
  Engine::Ref<BuildingBankUI> self(this);
  grid->InitGridView(_tableDataCount, [self](Engine::LoopGridView* g, int index, int, int) {
    BuildingBankUI* w = self.Get();
    return w ? w->OnGetItemByIndex(g, index) : nullptr;
  });
}

// Searches by table id, which is not the same as the position in the list. Returns null when the
// table has no such row.
const Data::BuildingBankData* BuildingBankUI::_BankRow(int32_t id) const {
  for (const Data::BuildingBankData* row : _tableDatas)
    if (row->Id == id) return row;
  return nullptr;
}

// A running deposit takes precedence over the selection. Null means that its row is gone from the
// table or that nothing valid is selected, so callers have to check.
const Data::BuildingBankData* BuildingBankUI::_GetCurrentBankTableData() const {
  if (_depositData) return _BankRow(_depositData->DepositTableId);
  if (_selectIndex0to >= 0 && _selectIndex0to < static_cast<int32_t>(_tableDatas.size()))
    return _tableDatas[static_cast<size_t>(_selectIndex0to)];
  return nullptr;
}

void BuildingBankUI::_UpdateUpperPanel() {
  // A running deposit shows its own amounts: its bank row may be gone.
  int64_t in = 0, back = 0;
  if (_depositData) {
    in = _depositData->DepositAmount;
    back = _depositData->ReturnAmount;
  } else if (const Data::BuildingBankData* row = _GetCurrentBankTableData()) {
    in = row->DepositAmount;
    // Before a deposit exists, the return is only computed from the product; once it runs, the
    // amount stored with the deposit is shown instead.
    back = ExpectedReturn(row->DepositAmount, row->DepositRate);
  } else {
    // With neither a deposit nor a product, both item views keep what they showed before.
    return;
  }
  if (GameItem::ComplexItemComponent* view = paidDiamondItem.Get())
    view->SetItem(DiamondItemId(PellowBase::ItemType::CashDiamond), in);
  if (GameItem::ComplexItemComponent* view = freeDiamondItem.Get())
    view->SetItem(DiamondItemId(PellowBase::ItemType::FreeDiamond), back);
}

void BuildingBankUI::_UpdateLowerPanel() {
  BuildingBankDepositPanel* depositPanel = buildingBankDepositPanel.Get();
  BuildingBankWithdrawPanel* withdrawPanel = buildingBankWithdrawPanel.Get();
  UITimeCounterAutoFillComponent* counter = remainTimeComponent.Get();
  // Both panels are hidden first, so each branch below only has to show its own.
  if (depositPanel) depositPanel->UpdateActive(false);
  if (withdrawPanel) withdrawPanel->UpdateActive(false);
  if (_depositData) {
    if (counter) counter->gameObject()->SetActive(true);
    // The term runs from its end back by the product's days; a product row
    // gone from the table falls back on the deposit's own amount and start.
    const Data::BuildingBankData* row = _BankRow(_depositData->DepositTableId);
    if (withdrawPanel) {
      withdrawPanel->SetData(row ? row->DepositAmount : _depositData->DepositAmount);
      withdrawPanel->UpdateActive(true);
    }
    if (counter) {
      Engine::Ref<BuildingBankUI> self(this);
      // For a 7-day product that ends on the 10th at noon, the start is the 3rd at noon.
      const Engine::DateTime start =
          row ? _depositData->EndTime.AddDays(-static_cast<double>(row->DepositDays)) : _depositData->CreatedTime;
      // The counter can outlive the window's interest in it, so the callback checks the window
      // again before it touches the buttons.
      counter->SetData(start, _depositData->EndTime, {}, [self](bool alreadyCompleted) {
        if (BuildingBankUI* w = self.Get()) w->_OnDepositDurationFinished(alreadyCompleted);
      });
    }
    return;
  }
  if (depositPanel) {
    const Data::BuildingBankData* row = _GetCurrentBankTableData();
    depositPanel->SetData(row ? row->DepositAmount : 0);
    depositPanel->UpdateActive(true);
  }
  if (counter) counter->gameObject()->SetActive(false);
}

// Shows one of the two buttons: withdraw while a deposit runs, deposit otherwise. A disabled
// button still takes presses and answers them with a toast.
void BuildingBankUI::_UpdateButtonState() {
  Drovane::DisableStateButton* deposit = btnDeposit.Get();
  Drovane::DisableStateButton* withdraw = btnWithdraw.Get();
  if (deposit) deposit->gameObject()->SetActive(false);
  if (withdraw) withdraw->gameObject()->SetActive(false);
  if (_depositData) {
    if (withdraw) {
      withdraw->gameObject()->SetActive(true);
      UITimeCounterAutoFillComponent* counter = remainTimeComponent.Get();
      // Without a counter the same question is put to the deposit's end time directly.
      const bool remains =
          counter ? counter->HasRemainTime() : UITimeCounterComponent::CheckRemainTime(_depositData->EndTime);
      withdraw->SetDisableState(remains);
    }
    return;
  }
  if (deposit) {
    deposit->gameObject()->SetActive(true);
    const Data::BuildingBankData* row = _GetCurrentBankTableData();
    // Holding exactly the price is enough: with a price of 100, a balance of 100 enables the
    // button and 99 disables it.
    deposit->SetDisableState(!row || PaidDiamonds() < row->DepositAmount);
  }
}

void BuildingBankUI::_RefreshShownRows() {
  if (Engine::LoopGridView* grid = listView2.Get(); grid && _listInit) grid->RefreshAllShownItem();
}

// A term that was already over when the counter was set needs nothing here, because each caller of
// _UpdateLowerPanel updates the buttons right after it. Only a term that runs out while the window
// is open has to enable the withdraw button from here.
void BuildingBankUI::_OnDepositDurationFinished(bool isAlreadyCompleted) {
  if (!isAlreadyCompleted) _UpdateButtonState();
}

Engine::LoopGridViewItem* BuildingBankUI::OnGetItemByIndex(Engine::LoopGridView* list, int index) {
  if (index < 0 || index >= _tableDataCount) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(RowTemplate);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<BuildingBankListItem>();
  // The grid reuses its items, so the click is bound once per item; binding on every call would
  // stack up handlers. The handler reads ListItemIndex at the time of the press, because by then
  // the item may show another row than when it was bound.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    Engine::Ref<BuildingBankUI> self(this);
    Engine::Ref<BuildingBankListItem> rowRef(row);
    if (auto* button = item->gameObject()->GetComponent<Engine::Button>())
      Drovane::ButtonBinding::Bind(button, "_OnClickListItem", [self, rowRef] {
        BuildingBankUI* w = self.Get();
        BuildingBankListItem* r = rowRef.Get();
        if (w && r) w->_OnClickListItem(r->ListItemIndex);
      });
  }
  if (row)
    row->SetTableData(index, _tableDatas[static_cast<size_t>(index)], _depositData ? &*_depositData : nullptr,
                      index == _selectIndex0to);
  return item;
}

void BuildingBankUI::_OnClickListItem(int32_t index) {
  // Clicks are ignored while a deposit runs, and a click on the selected row would change nothing.
  if (_depositData || index == _selectIndex0to) return;
  if (index < 0 || index >= _tableDataCount) return;
  _selectIndex0to = index;
  _RefreshShownRows();
  _UpdateUpperPanel();
  _UpdateLowerPanel();
  _UpdateButtonState();
}

// Redraws from the state the window already holds; it does not read the mirror again. Whoever
// changes the deposit has to update _depositData first.
void BuildingBankUI::OnUpdateUI() {
  _UpdateUpperPanel();
  _UpdateLowerPanel();
  _UpdateButtonState();
  _RefreshShownRows();
}

// Only asks for confirmation; the request goes out from SendDeposit if the player agrees and the
// window still exists. SendDeposit looks up the product afresh at that moment.
void BuildingBankUI::OnClickDeposit() {
  Engine::Ref<BuildingBankUI> self(this);
  UIMessageBox::ShowYesCancel(Localization::GetLocalString("Ranch/AreYouSureYouWantToDeposit"), [self] {
    if (BuildingBankUI* w = self.Get()) w->SendDeposit();
  });
}

// Ids from 0 to 255, the range SendDeposit lets through, come out unchanged.
int32_t BuildingBankUI::_LowByteId(int32_t id) { return id & 0xff; }

void BuildingBankUI::SendDeposit() {
  const Data::BuildingBankData* row = _GetCurrentBankTableData();
  if (!row) {
    Engine::Log::Error("ranch: no bank product is chosen; the deposit is not sent");
    return;
  }
  // The request carries the row id in one byte: a larger id would name another row.
  if (row->Id < 0 || row->Id > 255) {
    Engine::Log::Errorf("ranch: bank row {} does not fit the deposit request; refused", row->Id);
    return;
  }
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("ranch: no game session; the deposit is not sent");
    return;
  }
  auto req = std::make_unique<CG::CGBuildingBankDepositReqPacket>();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* bank = mirror ? mirror->FindBuilding(BankBuildingId) : nullptr;
  // Prefers the table id the mirror holds for the bank and falls back on the constant when the
  // bank is missing there or its id is 0.
  req->BuildingTableId = bank && bank->TableId != 0 ? bank->TableId : BankBuildingId;
  req->DepositTableId = static_cast<uint8_t>(row->Id);
  Engine::Ref<BuildingBankUI> self(this);
  session->SendPacketAutoLockT<CG::GCBuildingBankDepositAnsPacket>(
      std::move(req), CGPacketId::GC_BuildingBankDepositAnsPacketId,
      std::function<void(CG::GCBuildingBankDepositAnsPacket&)>([self](CG::GCBuildingBankDepositAnsPacket& ans) {
        // The window may have been closed while the request was under way. The deposit still
        // exists then, so the other branch records it in the mirror without drawing anything.
        if (BuildingBankUI* w = self.Get()) {
          w->AnsDeposit(ans);
        } else if (auto* m = Network::ServerDataContainer::TryInstance(); m && ans.data) {
          std::vector<PellowBase::BuildingDepositData> list{*ans.data};
          m->OverWriteBankDepositDatas(&list);
        }
        // Runs after either branch, so the HUD is refreshed once the mirror holds the new deposit.
        if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RefreshBuidingHud(BankBuildingId);
      }));
}

void BuildingBankUI::AnsDeposit(const CG::GCBuildingBankDepositAnsPacket& ans) {
  // The mirror follows the answer, so the HUD shows the withdraw button.
  if (!ans.data) Engine::Log::Warning("ranch: the deposit answer names no deposit");
  if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && ans.data) {
    // The mirror takes a list, so the single deposit from the answer is wrapped in one.
    std::vector<PellowBase::BuildingDepositData> list{*ans.data};
    mirror->OverWriteBankDepositDatas(&list);
  }
  _depositData = ans.data;
  _selectIndex0to = -1;
  _UpdateUpperPanel();
  _UpdateLowerPanel();
  _UpdateButtonState();
  _RefreshShownRows();
}

void BuildingBankUI::OnClickWithdraw() {
  if (!_depositData) {
    Engine::Log::Error("ranch: no deposit runs; the withdrawal is not sent");
    return;
  }
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("ranch: no game session; the withdrawal is not sent");
    return;
  }
  auto req = std::make_unique<CG::CGBuildingBankWithdrawalReqPacket>();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* bank = mirror ? mirror->FindBuilding(BankBuildingId) : nullptr;
  req->BuildingTableId = bank && bank->TableId != 0 ? bank->TableId : BankBuildingId;
  req->DepositTableId = static_cast<int16_t>(_LowByteId(_depositData->DepositTableId));
  // The callback holds no reference to the window, since AnsWithdrawal is static: the reward, the
  // mirror and the HUD are handled even if the window has been closed meanwhile.
  session->SendPacketAutoLockT<CG::GCBuildingBankWithdrawalAnsPacket>(
      std::move(req), CGPacketId::GC_BuildingBankWithdrawalAnsPacketId,
      std::function<void(CG::GCBuildingBankWithdrawalAnsPacket&)>(
          [](CG::GCBuildingBankWithdrawalAnsPacket& ans) { AnsWithdrawal(ans); }));
}

void BuildingBankUI::AnsWithdrawal(const CG::GCBuildingBankWithdrawalAnsPacket& ans) {
  GameItem::FullScreenAniDiamondReward::ShowUI(ans.data ? ans.data->ReturnAmount : 0);
  // A null list stands for no deposit here, where AnsDeposit passes a list of one. This comes
  // before the HUD refresh below, which would otherwise run while the mirror still had the old
  // deposit.
  if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->OverWriteBankDepositDatas(nullptr);
  // The open window keeps its own copy of the deposit, so it has to be cleared separately, and
  // before the open windows are refreshed.
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
    if (BuildingBankUI* open = manager->GetUI<BuildingBankUI>()) open->ClearDepositData();
  if (BuildingManager* manager = BuildingManager::TryInstance()) {
    manager->RefreshOpenUIs();
    manager->RefreshBuidingHud(BankBuildingId);
  }
  UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_WithdrawnFreeDiamond"));
}

// Returns to the state without a deposit, with the first product selected. It redraws nothing
// itself; AnsWithdrawal refreshes the open windows afterwards.
void BuildingBankUI::ClearDepositData() {
  _depositData.reset();
  _selectIndex0to = 0;
  if (UITimeCounterAutoFillComponent* counter = remainTimeComponent.Get()) counter->ClearData();
}

void BuildingBankUI::OnClickDepositDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_NotEnouthPaidDiamond"));
}

// Reached while the deposit's term still has time left, which is when _UpdateButtonState disables
// the withdraw button.
void BuildingBankUI::OnClickWithdrawDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_HasRemainTimeWithdraw"));
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
