/*
 * Builds the window that refills search or stage tickets and runs the rows inside it. Make
 * assembles the window with one inactive row template, Init turns a ticket type into a list of row
 * data, and the grid asks for a cell per index, which SetData fills. A row keeps its own state up
 * to date through item callbacks on the server data mirror and through the answers to its own
 * requests. Clicks go out as an advert, an item use or a diamond charge, and the answers write the
 * charge counters back to the mirror that both the rows and RowsFor read.
 */
#include "stage/search/UIChargeTicket.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "boot/AdManager.h"
#include "boot/CohortManager.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/ItemComponent.h"
#include "gameui/item/TicketCount.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Search {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;
using Network::ServerResetValueType;
using PellowBase::ItemType;
using PellowBase::TicketType;
using PellowShare::Packet::CGPacketId;
using WindowParts::Child;

namespace {

// Null while there is no network controller, so a caller has to check the result before it sends.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// A missing table or key reads as 0, so callers can put the result straight into a text or a
// comparison.
int32_t SearchConfig(Data::SearchConfigKey key) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->searchConfigTable) return 0;
  auto it = tables->searchConfigTable->keyValues.find(key);
  return it == tables->searchConfigTable->keyValues.end() ? 0 : it->second;
}

// Negative results are raised to 0, so a configured amount or price read here is never below zero:
// -1 becomes 0, 30 stays 30.
int32_t CommonConfig(PellowBase::CommonConfigType key) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->commonConfigTable) return 0;
  return std::max(0, tables->commonConfigTable->GetConfigData(key));
}

// Whatever is not Stage falls to the search side, here and in the two counter helpers below.
// RowsFor and Init turn other ticket types away before rows are made from them.
ItemType ChargeItemType(TicketType type) {
  return type == TicketType::Stage ? ItemType::StageTicketChargeItem : ItemType::ExploreTicketChargeItem;
}

ServerResetValueType AdCounter(TicketType type) {
  return type == TicketType::Stage ? ServerResetValueType::StageTicketChargeCount_Ad
                                   : ServerResetValueType::SearchTicketChargeCount_Ad;
}

ServerResetValueType DiamondCounter(TicketType type) {
  return type == TicketType::Stage ? ServerResetValueType::StageTicketChargeCount_Diamond
                                   : ServerResetValueType::SearchTicketChargeCount_Diamond;
}

// The default of 0 of 0 doubles as the answer for an unknown counter, which the readers treat as
// no charges left.
struct Counter {
  int32_t remaining = 0;
  int32_t max = 0;
};

// Without a mirror or a stored value the result is 0/0. RowsFor then leaves the advert row out,
// and a diamond row shows MaxCharge.
Counter CounterOf(ServerResetValueType type) {
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Network::ServerResetValue* value = mirror ? mirror->GetServerResetValue(type) : nullptr;
  if (!value) return {};
  return {value->Count(), value->MaxCount};
}

// The two prices live in different tables: stage in the common config, search in the search
// config.
int32_t DiamondPrice(TicketType type) {
  return type == TicketType::Stage ? CommonConfig(PellowBase::CommonConfigType::RechargeDiamondStageTicketConsume)
                                   : SearchConfig(Data::SearchConfigKey::RechargeDiamondSearchTicketConsume);
}

// The first match in table order wins. The loop variable must stay a reference, because the
// address handed back points into the table itself; the caller borrows that row and must not use
// it after the table's rows change.
const Data::IItem* FirstItemOf(ItemType type) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->itemTable) return nullptr;
  for (const Data::ItemTableData& row : tables->itemTable->datas)
    if (row.Type == type) return &row;
  return nullptr;
}

const Data::IItem* ItemById(int32_t id) {
  const Data::DataTable* tables = Tables();
  return tables && tables->itemTable ? tables->itemTable->TryGetItem(id) : nullptr;
}

}  // namespace

// ---- ChargeSearchTicketItemButtonHolder ----

void ChargeSearchTicketItemButtonHolder::RemapReferences(const Engine::CloneMap& map) { map.Remap(button); }

// ---- ChargeSearchTicketItem ----

ChargeSearchTicketItem::ChargeSearchTicketItem(const ChargeSearchTicketItem& other)
    : Engine::Component(other),
      item(other.item),
      itemName(other.itemName),
      itemDesc(other.itemDesc),
      ticketTypeSelector(other.ticketTypeSelector) {}

// A cloned row starts with the template's references, and this step points them at the clone's own
// children. A new reference field needs a line here and one in the copy constructor, or clones
// would lack it or write into the template.
void ChargeSearchTicketItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(item);
  map.Remap(itemName);
  map.Remap(itemDesc);
  map.Remap(ticketTypeSelector);
}

// Each charge type has its own object with its own button, so the answer depends on what SetData
// selected last. It is null before the first SetData.
Drovane::DisableStateButton* ChargeSearchTicketItem::UseButton() const {
  Engine::GameObject* selected = _selectedTypeObejct.Get();
  auto* holder = selected ? selected->GetComponent<ChargeSearchTicketItemButtonHolder>() : nullptr;
  return holder ? holder->button.Get() : nullptr;
}

// Binds the buttons of every charge type, not just the selected one, since a recycled cell may
// come back as another type. The flag keeps a second SetData from adding the listeners again,
// which would send a request twice per click. It is not carried over by the copy constructor, so a
// clone binds its own buttons.
void ChargeSearchTicketItem::_BindButtons() {
  if (_bound) return;
  _bound = true;
  Drovane::GameObjectSelector* selector = ticketTypeSelector.Get();
  if (!selector) return;
  Engine::Ref<ChargeSearchTicketItem> self(this);
  for (auto& object : selector->selectObjects) {
    Engine::GameObject* go = object.Get();
    auto* holder = go ? go->GetComponent<ChargeSearchTicketItemButtonHolder>() : nullptr;
    Drovane::DisableStateButton* button = holder ? holder->button.Get() : nullptr;
    if (!button) continue;
    // The bound action is empty; the two listeners below do the work, one for the normal and one
    // for the disabled look.
    Drovane::ButtonBinding::Bind(button, "ClickUseButton", [] {});
    button->OnClickNoraml().AddPersistentListener([self] {
      if (ChargeSearchTicketItem* row = self.Get()) row->ClickUseButton();
    });
    button->OnClickDisable().AddPersistentListener([self] {
      if (ChargeSearchTicketItem* row = self.Get()) row->ClickUseButtonDisable();
    });
  }
}

// Picks the item, name and description by charge type, hooks up the callbacks that keep the row
// current, then leaves the state and the button to _UpdateUI. The old callbacks must go before
// _chargeItemData is overwritten, because _Unregister reads the old type and item id from it.
void ChargeSearchTicketItem::SetData(const TicketChargeItemData& data) {
  // A recycled row first lets go of the previous row's item callbacks.
  _Unregister();
  _BindButtons();
  _chargeItemData = data;
  _hasData = true;
  const bool stage = data.ticketType == TicketType::Stage;
  if (Drovane::GameObjectSelector* selector = ticketTypeSelector.Get()) {
    // The charge type's number is the index into the selector's objects, so their order in Make
    // has to match the enum.
    selector->Select(static_cast<int>(data.chargeType));
    _selectedTypeObejct = selector->SelectObject(static_cast<int>(data.chargeType));
  }
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::IItem* consume = nullptr;
  std::string name, desc;
  switch (data.chargeType) {
    case TicketChargeType::AdReward: {
      consume = FirstItemOf(ChargeItemType(data.ticketType));
      // The counter goes into the name: 2 remaining of 5 gives the localized text followed by
      // "(2/5)".
      const Counter c = CounterOf(AdCounter(data.ticketType));
      name = Engine::Format::Composite("{0} ({1}/{2})", Localization::GetLocalString("Item/StaminaCharge_AdReward"),
                                       c.remaining, c.max);
      desc = stage
                 ? Localization::GetLocalString("Item/StageStaminaCharge_AdRewardDesc",
                                                CommonConfig(PellowBase::CommonConfigType::RechargeAdStageTicketAmount))
                 : Localization::GetLocalString("Item/StaminaCharge_AdRewardDesc",
                                                SearchConfig(Data::SearchConfigKey::RechargeAdSearchTicketAmount));
      break;
    }
    case TicketChargeType::ChargeItem: {
      consume = ItemById(data.param);
      if (consume) {
        name = consume->LocalizedName();
        desc = consume->ItemDescription();
      } else {
        // The row is still shown, with an empty name and description, and its picture is left as
        // it was.
        Engine::Log::Error("charge: charge item " + std::to_string(data.param) + " is not in the item table");
      }
      if (mirror) {
        Engine::Ref<ChargeSearchTicketItem> self(this);
        // Any change in this item's amount redraws the row, which is how it follows a use of the
        // item, as the use request's answer handler does nothing.
        mirror->RegistItemUpdateCallback(data.param, _callbackId, [self] {
          if (ChargeSearchTicketItem* row = self.Get()) row->_UpdateUI();
        });
        _serverDataContainer = mirror;
      }
      break;
    }
    case TicketChargeType::Diamond: {
      if (mirror) {
        Engine::Ref<ChargeSearchTicketItem> self(this);
        // The row shows the total diamond balance, so it listens to both kinds; with only one, a
        // change in the other would leave a stale count and button.
        for (ItemType type : {ItemType::FreeDiamond, ItemType::CashDiamond})
          mirror->RegistItemUpdateCallback(type, _callbackId, [self] {
            if (ChargeSearchTicketItem* row = self.Get()) row->_UpdateUI();
          });
        _serverDataContainer = mirror;
      }
      // The free diamond only supplies the picture here; the amount beside it is the total.
      consume = FirstItemOf(ItemType::FreeDiamond);
      const Counter c = CounterOf(DiamondCounter(data.ticketType));
      name = Engine::Format::Composite("{0} ({1}/{2})", Localization::GetLocalString("Item/StaminaCharge_Diamond"),
                                       c.remaining, c.max);
      desc = stage
                 ? Localization::GetLocalString(
                       "Item/StageStaminaCharge_DiamondDesc",
                       CommonConfig(PellowBase::CommonConfigType::RechargeDiamondStageTicketAmount))
                 : Localization::GetLocalString("Item/StaminaCharge_DiamondDesc",
                                                SearchConfig(Data::SearchConfigKey::RechargeDiamondSearchTicketAmount));
      break;
    }
  }
  _consumeItem = consume;
  if (Engine::Text* t = itemName.Get()) t->SetText(name);
  if (Engine::Text* t = itemDesc.Get()) t->SetText(desc);
  if (GameItem::ItemComponent* view = item.Get(); view && consume) {
    // An advert has no owned amount and passes -1. The other two types pass the diamond total or
    // the item's own count, or 0 without a mirror.
    const int64_t count =
        data.chargeType == TicketChargeType::AdReward
            ? -1
            : (data.chargeType == TicketChargeType::Diamond ? (mirror ? mirror->GetTotalDiamondCount() : 0)
                                                            : (mirror ? mirror->GetItemCount(consume->ItemID()) : 0));
    view->SetItemAsync(consume, count).Forget();
  }
  // Runs last because it needs the consumed item, the selected object and the data set above.
  _UpdateUI();
}

// Recomputes count, state and button from the mirror alone, so it can be called from an item
// callback or a packet answer at any time. Before SetData and after OnDestroy it does nothing.
void ChargeSearchTicketItem::_UpdateUI() {
  if (!_hasData) return;
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  GameItem::ItemComponent* view = item.Get();
  switch (_chargeItemData.chargeType) {
    case TicketChargeType::ChargeItem:
    case TicketChargeType::AdReward: {
      const int64_t have = mirror && _consumeItem ? mirror->GetItemCount(_consumeItem->ItemID()) : 0;
      if (view) {
        // The dash has to be written after UpdateCount, which would otherwise put the number back.
        view->UpdateCount(have);
        if (_chargeItemData.chargeType == TicketChargeType::AdReward && view->count.Get()) view->count->SetText("-");
      }
      _state = have == 0 ? TicketChargeItemState::NotEnough : TicketChargeItemState::Enough;
      break;
    }
    case TicketChargeType::Diamond: {
      const Counter c = CounterOf(DiamondCounter(_chargeItemData.ticketType));
      // The name is written again because it carries the remaining charges, which change with each
      // answered charge.
      if (Engine::Text* t = itemName.Get())
        t->SetText(Engine::Format::Composite(
            "{0} ({1}/{2})", Localization::GetLocalString("Item/StaminaCharge_Diamond"), c.remaining, c.max));
      const int64_t diamonds = mirror ? mirror->GetTotalDiamondCount() : 0;
      if (view) view->UpdateCount(diamonds);
      // The used-up limit is tested before the balance, so it decides the message when both apply.
      // With 2 charges left and a price of 50, a balance of 50 is Enough and 49 is NotEnough; with
      // 0 left it is MaxCharge whatever the balance.
      if (c.remaining <= 0)
        _state = TicketChargeItemState::MaxCharge;
      else if (diamonds < DiamondPrice(_chargeItemData.ticketType))
        _state = TicketChargeItemState::NotEnough;
      else
        _state = TicketChargeItemState::Enough;
      break;
    }
  }
  // The advert row takes every touch: whether one is ready is the advert service's to say.
  if (_chargeItemData.chargeType != TicketChargeType::AdReward)
    if (Drovane::DisableStateButton* button = UseButton())
      button->SetDisableState(_state != TicketChargeItemState::Enough);
}

// Sends the one request that fits the row's type. Nothing is changed locally beforehand: counts
// and state move only when the server's answer or an item update arrives.
void ChargeSearchTicketItem::ClickUseButton() {
  if (!_hasData) return;
  const TicketType type = _chargeItemData.ticketType;
  Network::GameSession* session = Session();
  switch (_chargeItemData.chargeType) {
    case TicketChargeType::AdReward: {
      // The lock is held until the advert's outcome is known, so each path out of this case has to
      // cancel the same key.
      Drovane::UIInputLockManager::StartLock(_InputLockKey, -1.0f, true);
      Boot::AdManager* ads = Boot::AdManager::Instance.Get();
      Engine::Ref<ChargeSearchTicketItem> self(this);
      // The row can be gone by the time the advert ends. The callback then cancels the lock
      // itself, or input would stay blocked with nobody left to release it.
      auto finished = [self](bool rewarded) {
        if (ChargeSearchTicketItem* row = self.Get())
          row->_OnAdFinished(rewarded);
        else
          Drovane::UIInputLockManager::CancelLock(_InputLockKey);
      };
      if (!ads) {
        // Without an advert service the outcome is reported as unrewarded, which takes the usual
        // path to release the lock.
        finished(false);
        return;
      }
      // The charge goes out from onFinished alone, so every outcome releases the lock once.
      ads->ShowAd(
          Boot::AdPlacementType::SearchTicket, [] {}, finished);
      return;
    }
    case TicketChargeType::ChargeItem: {
      if (!session) return;
      auto request = std::make_unique<CG::CGUseItemReqPacket>();
      request->ItemTableId = _chargeItemData.param;
      request->ItemAmount = 1;
      session->SendPacketAutoLockT<CG::GCUseItemAnsPacket>(
          std::move(request), CGPacketId::GC_UseItemAnsPacketId,
          std::function<void(CG::GCUseItemAnsPacket&)>([](CG::GCUseItemAnsPacket&) {}));
      return;
    }
    case TicketChargeType::Diamond: {
      if (!session) return;
      Engine::Ref<ChargeSearchTicketItem> self(this);
      if (type == TicketType::Stage) {
        auto request = std::make_unique<CG::CGStageTicketDiamondChargeReqPacket>();
        // The same packet serves advert and diamond charges; this flag tells them apart, and the
        // answer must go into the counter of the same kind.
        request->IsAd = false;
        session->SendPacketAutoLockT<CG::GCStageTicketDiamondChargeAnsPacket>(
            std::move(request), CGPacketId::GC_StageTicketDiamondChargeAnsPacketId,
            std::function<void(CG::GCStageTicketDiamondChargeAnsPacket&)>(
                [self](CG::GCStageTicketDiamondChargeAnsPacket& ans) {
                  // The mirror is written first because _UpdateUI reads the counter back from it.
                  // The write does not depend on the row, so the new count is kept even if the
                  // window has been closed meanwhile.
                  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
                    mirror->SetServerResetValue(ServerResetValueType::StageTicketChargeCount_Diamond,
                                                ans.StageTicketDiamondChargeCount,
                                                ans.StageTicketDiamondChargeResetTime);
                  if (ChargeSearchTicketItem* row = self.Get()) row->_UpdateUI();
                }));
      } else {
        auto request = std::make_unique<CG::CGSearchTicketDiamondChargeReqPacket>();
        request->IsAd = false;
        session->SendPacketAutoLockT<CG::GCSearchTicketDiamondChargeAnsPacket>(
            std::move(request), CGPacketId::GC_SearchTicketDiamondChargeAnsPacketId,
            std::function<void(CG::GCSearchTicketDiamondChargeAnsPacket&)>(
                [self](CG::GCSearchTicketDiamondChargeAnsPacket& ans) {
                  // Same order as for stage tickets: store the count and its reset time, then
                  // redraw from the mirror.
                  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
                    mirror->SetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Diamond,
                                                ans.SearchTicketDiamondChargeCount,
                                                ans.SearchTicketDiamondChargeResetTime);
                  if (ChargeSearchTicketItem* row = self.Get()) row->_UpdateUI();
                }));
      }
      return;
    }
  }
}

// Both branches release the input lock; _OnAdComplete does it as its first step.
void ChargeSearchTicketItem::_OnAdFinished(bool rewarded) {
  if (rewarded)
    _OnAdComplete();
  else
    Drovane::UIInputLockManager::CancelLock(_InputLockKey);
}

void ChargeSearchTicketItem::_OnAdComplete() {
  // The lock covers only the advert, so it ends here, before the charge request goes out.
  Drovane::UIInputLockManager::CancelLock(_InputLockKey);
  Network::GameSession* session = Session();
  Engine::Ref<ChargeSearchTicketItem> self(this);
  if (session) {
    if (_chargeItemData.ticketType == TicketType::Stage) {
      auto request = std::make_unique<CG::CGStageTicketDiamondChargeReqPacket>();
      request->IsAd = true;
      session->SendPacketAutoLockT<CG::GCStageTicketDiamondChargeAnsPacket>(
          std::move(request), CGPacketId::GC_StageTicketDiamondChargeAnsPacketId,
          std::function<void(CG::GCStageTicketDiamondChargeAnsPacket&)>(
              [self](CG::GCStageTicketDiamondChargeAnsPacket& ans) {
                // Stored in the advert counter, which RowsFor consults the next time the window
                // opens: once nothing remains, the advert row is left out.
                if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
                  mirror->SetServerResetValue(ServerResetValueType::StageTicketChargeCount_Ad,
                                              ans.StageTicketDiamondChargeCount, ans.StageTicketDiamondChargeResetTime);
                // The window closes after an advert charge, so unlike the diamond answer this one
                // has no row to redraw.
                if (ChargeSearchTicketItem* row = self.Get()) row->_CloseWindow();
              }));
    } else {
      auto request = std::make_unique<CG::CGSearchTicketDiamondChargeReqPacket>();
      request->IsAd = true;
      session->SendPacket<CG::GCSearchTicketDiamondChargeAnsPacket>(
          std::move(request), CGPacketId::GC_SearchTicketDiamondChargeAnsPacketId,
          std::function<void(CG::GCSearchTicketDiamondChargeAnsPacket&)>(
              [self](CG::GCSearchTicketDiamondChargeAnsPacket& ans) {
                if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
                  mirror->SetServerResetValue(ServerResetValueType::SearchTicketChargeCount_Ad,
                                              ans.SearchTicketDiamondChargeCount,
                                              ans.SearchTicketDiamondChargeResetTime);
                if (ChargeSearchTicketItem* row = self.Get()) row->_CloseWindow();
              }));
    }
  }
  if (auto* cohorts = Boot::CohortManager::TryInstance()) cohorts->SendRewardedAd("search_ticket");
}

// The row holds no pointer to its window and finds it by climbing the parents, starting at its own
// object. If none of them carries the window, nothing happens.
void ChargeSearchTicketItem::_CloseWindow() {
  for (Engine::Transform* t = transform(); t; t = t->parent())
    if (auto* window = t->gameObject()->GetComponent<UIChargeTicket>()) {
      window->Close();
      return;
    }
}

// Reached through the disabled look, which _UpdateUI sets; the state it stored there picks the
// reason shown.
void ChargeSearchTicketItem::ClickUseButtonDisable() {
  UIToastMessage::Show(Localization::GetLocalString(_state == TicketChargeItemState::MaxCharge
                                                        ? "Item/StaminaChargeFail_MaxCharge"
                                                        : "Item/StaminaChargeFail_NotEnough"));
}

// Undoes what SetData registered, using the type and item id still held in _chargeItemData. The
// pointer is cleared first, so a second call, such as OnDestroy after a recycle, finds nothing to
// do. Advert rows register nothing and leave at the null check.
void ChargeSearchTicketItem::_Unregister() {
  ServerDataContainer* mirror = _serverDataContainer;
  _serverDataContainer = nullptr;
  // Only the mirror the callbacks went to, and only while it still exists.
  if (!mirror || mirror != ServerDataContainer::TryInstance()) return;
  if (_chargeItemData.chargeType == TicketChargeType::ChargeItem)
    mirror->UnRegistItemUpdateCallback(_chargeItemData.param, _callbackId);
  else if (_chargeItemData.chargeType == TicketChargeType::Diamond)
    for (ItemType type : {ItemType::FreeDiamond, ItemType::CashDiamond})
      mirror->UnRegistItemUpdateCallback(type, _callbackId);
}

void ChargeSearchTicketItem::OnDestroy() {
  _Unregister();
  // Turns later calls of _UpdateUI and ClickUseButton into no-ops.
  _hasData = false;
}

// ---- UIChargeTicket ----

Drovane::BaseUI* UIChargeTicket::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIChargeTicket>();
  Engine::Ref<UIChargeTicket> self(ui);
  ui->title = WindowParts::AddText(go, "title");
  ui->staminaImage = WindowParts::AddImage(go, "staminaImage");
  // The counter's text hangs under its own child object, and Init later tells the counter which
  // ticket type to show.
  Engine::GameObject* counter = Child(go, "ticketCount");
  auto* tickets = counter->AddComponent<GameItem::TicketCount>();
  tickets->ticketCount = WindowParts::AddText(counter, "ticketCount");
  ui->ticketCount = tickets;
  Engine::GameObject* list = Child(go, "listView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  // One column makes the grid a plain list, so a cell's index is also its row.
  grid->ColumnCount = 1;
  // Cells are requested by this same name in _OnGetItemByIndex, so both places have to use
  // RowTemplate.
  Engine::GameObject* rowObject = Child(list, RowTemplate);
  auto* row = rowObject->AddComponent<ChargeSearchTicketItem>();
  Engine::GameObject* icon = Child(rowObject, "item");
  row->item = icon->AddComponent<GameItem::ItemComponent>();
  row->item->count = WindowParts::AddText(icon, "count");
  row->itemName = WindowParts::AddText(rowObject, "itemName");
  row->itemDesc = WindowParts::AddText(rowObject, "itemDesc");
  Engine::GameObject* types = Child(rowObject, "ticketTypeSelector");
  auto* selector = types->AddComponent<Drovane::GameObjectSelector>();
  // The order is the index order SetData selects by: Diamond 0, ChargeItem 1, AdReward 2. Moving a
  // name without the enum would show one type's button on another type's row.
  for (const char* name : {"Diamond", "ChargeItem", "AdReward"}) {
    Engine::GameObject* typeObject = Child(types, name);
    auto* holder = typeObject->AddComponent<ChargeSearchTicketItemButtonHolder>();
    holder->button = WindowParts::AddButton<Drovane::DisableStateButton>(typeObject, "useButton");
    selector->selectObjects.emplace_back(typeObject);
  }
  row->ticketTypeSelector = selector;
  // The template stays in the tree only to be cloned, so it is hidden and never gets data of its
  // own.
  rowObject->SetActive(false);
  grid->ItemPrefabList.emplace_back(rowObject);
  grid->content = Child(list, "content")->rectTransform();
  ui->listView = grid;
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (UIChargeTicket* w = self.Get()) w->Close();
  });
  return ui;
}

// Order is the display order: advert, diamond, then charge items as the table lists them. With
// advert charges left and two matching items that makes four rows, with none left three. The
// diamond row stays in even when used up, and items the player does not own are listed too; both
// appear disabled. Other ticket types give an empty list.
std::vector<TicketChargeItemData> UIChargeTicket::RowsFor(TicketType type) {
  std::vector<TicketChargeItemData> rows;
  if (type != TicketType::Search && type != TicketType::Stage) return rows;
  if (CounterOf(AdCounter(type)).remaining > 0) rows.push_back({type, TicketChargeType::AdReward, 0});
  rows.push_back({type, TicketChargeType::Diamond, 0});
  const Data::DataTable* tables = Tables();
  if (tables && tables->itemTable)
    for (const Data::ItemTableData& row : tables->itemTable->datas)
      if (row.Type == ChargeItemType(type)) rows.push_back({type, TicketChargeType::ChargeItem, row.Id});
  return rows;
}

// Fills the window for one ticket type and may be called again for another. An unsupported type is
// logged and closes the window before any text or row is set.
void UIChargeTicket::Init(TicketType type) {
  _ticketType = type;
  if (type != TicketType::Search && type != TicketType::Stage) {
    Engine::Log::Error(Engine::Format::Composite("잘못 된 티켓 타입:{0}", static_cast<int>(type)));
    Close();
    return;
  }
  if (GameItem::TicketCount* counter = ticketCount.Get()) counter->SetTicketType(type);
  const bool stage = type == TicketType::Stage;
  if (Engine::Text* t = title.Get())
    t->SetText(Localization::GetLocalString(stage ? "Item/StageStaminaCharge" : "Item/StaminaCharge"));
  // Sprite 0 is for search and 1 for stage. If the list is too short for the index, the image
  // keeps the picture it has.
  const size_t picture = stage ? 1 : 0;
  if (Engine::Image* image = staminaImage.Get(); image && picture < staminaSprite.size())
    image->sprite = staminaSprite[picture];
  // Must be set before the grid is touched, since the grid's cell requests read this list.
  _chargeItemDatas = RowsFor(type);
  Engine::LoopGridView* grid = listView.Get();
  if (!grid) return;
  Engine::Ref<UIChargeTicket> self(this);
  // The grid is initialized once; a later Init only gives it the new count and refreshes the shown
  // cells, so they pick up the new rows.
  if (grid->IsInited()) {
    grid->SetListItemCount(static_cast<int>(_chargeItemDatas.size()), true);
    grid->RefreshAllShownItem();
    return;
  }
  grid->InitGridView(static_cast<int>(_chargeItemDatas.size()),
                     [self](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
                       // The grid keeps this callback, so the window is looked up anew on each
                       // request and a missing one yields no cell.
                       UIChargeTicket* window = self.Get();
                       return window ? window->_OnGetItemByIndex(g, index) : nullptr;
                     });
}

Engine::LoopGridViewItem* UIChargeTicket::_OnGetItemByIndex(Engine::LoopGridView* grid, int index) {
  // An index outside the current rows gets no cell, which also covers an empty list.
  if (index < 0 || index >= static_cast<int>(_chargeItemDatas.size())) return nullptr;
  Engine::LoopGridViewItem* cell = grid->NewListViewItem(RowTemplate);
  if (!cell) return nullptr;
  cell->IsInitHandlerCalled = true;
  // The cell may have shown another row before; SetData drops that row's callbacks and refills it.
  if (auto* row = cell->gameObject()->GetComponent<ChargeSearchTicketItem>())
    row->SetData(_chargeItemDatas[static_cast<size_t>(index)]);
  return cell;
}

}  // namespace VantrelPuzzle::Search
