/*
 * Builds the main shop window and keeps its list in step with the chosen tab. Init hides the
 * contents and asks for the buy counts; the answer goes into the server data mirror, and only then
 * does _InitShopData pick the tab, lay out the rows and show the contents. A tab click skips the
 * request and lays out again from the mirror. The grid pulls its rows from _shopProductDatas
 * through _GetListItem, so the rows have to be replaced before the grid is told its new count.
 */
#include "shop/UIShop.h"

#include <algorithm>
#include <memory>

#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/TabButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"
#include "shop/ShopProductInfo.h"

namespace VantrelPuzzle::Shop {

namespace CG = PellowShare::Packet::CGPacket;
using Data::CertifiedShopProductData;
using Data::MainShopSlotType;
using Data::MainShopTabType;
using PellowShare::Packet::CGPacketId;

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// These names must equal those of the row templates made in Make, since the grid finds a template
// by name. A None row has no template and gives null.
const char* TemplateOf(MainShopScrollElementType type) {
  switch (type) {
    case MainShopScrollElementType::Slot1:
      return "MainShopSlot1";
    case MainShopScrollElementType::Slot2:
      return "MainShopSlot2";
    case MainShopScrollElementType::Slot3:
      return "MainShopSlot3";
    case MainShopScrollElementType::Empty:
      return "MainShopEmpty";
    default:
      return nullptr;
  }
}

}  // namespace

Drovane::BaseUI* UIShop::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIShop>();
  Engine::Ref<UIShop> self(ui);
  auto bind = [&](const std::string& name, void (UIShop::*method)()) {
    // The handler outlives Make, so it copies self and the method instead of using the local
    // references. Resolving self at each press turns a press after the shop is gone into a no-op.
    Drovane::ButtonBinding::Bind(Child(go, name)->AddComponent<Engine::Button>(), name, [self, method] {
      if (UIShop* shop = self.Get()) (shop->*method)();
    });
  };
  // The tabs, in MainShopTabType order; the shop starts them itself (no
  // default tab: the tab to open on is the caller's).
  Engine::GameObject* tabs = Child(go, "shopTab");
  auto* tabGroup = tabs->AddComponent<Drovane::TabButton>();
  tabGroup->useCustomInit = true;
  const std::pair<const char*, void (UIShop::*)()> tabButtons[] = {{"ClickCommonTab", &UIShop::ClickCommonTab},
                                                                   {"ClickPackageTab", &UIShop::ClickPackageTab}};
  for (auto [name, method] : tabButtons) {
    auto* button = Child(tabs, name)->AddComponent<Drovane::DisableStateButton>();
    // The named binding gets an empty handler because the tab's work hangs on the button's own
    // normal click, added next.
    Drovane::ButtonBinding::Bind(button, name, [] {});
    button->OnClickNoraml().AddListener([self, method] {
      if (UIShop* shop = self.Get()) (shop->*method)();
    });
    // The position in this list is the tab's number: _InitShopData selects a tab by casting
    // MainShopTabType to int, so reordering the buttons would select the wrong one.
    tabGroup->buttons.emplace_back(button);
  }
  ui->shopTab = tabGroup;
  bind("ExitShop", &UIShop::ExitShop);
  Engine::GameObject* contents = Child(go, "contentsRoot");
  ui->contentsRoot = contents;
  Engine::GameObject* list = Child(contents, "listView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  // One column, because each grid item is already a whole row of cards.
  grid->ColumnCount = 1;
  grid->ShownRowCount = 6;
  const std::pair<const char*, int> templates[] = {
      {"MainShopSlot1", 1}, {"MainShopSlot2", 2}, {"MainShopSlot3", 3}, {"MainShopEmpty", 0}};
  for (auto [name, cards] : templates) {
    Engine::GameObject* row = Child(list, name);
    ShopScrollElement::Build(row, cards);
    // The template only serves the grid as a pattern for rows, so it stays inactive itself.
    row->SetActive(false);
    grid->ItemPrefabList.emplace_back(row);
  }
  grid->content = Child(list, "content")->rectTransform();
  ui->listView = grid;
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIShop* shop = self.Get()) shop->Close();
  });
  return ui;
}

// The shop never asks for the gacha sales: the server sends them (5402) on its
// own and the mirror takes them whenever they arrive. Opening asks for the buy
// counts alone.
void UIShop::Init(PellowBase::ItemType shotcutTarget, MainShopTabType shopTapType) {
  // Contents stay hidden until _InitShopData has rows to show, so an earlier tab's rows are not
  // seen while the answer is awaited.
  if (Engine::GameObject* contents = contentsRoot.Get()) contents->SetActive(false);
  _RequestUserState(shotcutTarget, shopTapType);
}

void UIShop::_RequestUserState(PellowBase::ItemType shotcutTarget, MainShopTabType shopTapType) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  Engine::Ref<UIShop> self(this);
  // An error answer only releases the lock: the session's common handling has shown its box.
  auto onError = [](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(LockKey); };
  if (!session) {
    Engine::Log::Warning("shop: no game session; the buy counts cannot be asked");
    // Takes the same path as an error answer; onError ignores the code it is given.
    return onError(PellowBase::ContentsErrorCode::NETWORK_STATE_UNSTABLE);
  }
  session->SendPacketAutoLockT<CG::GCShopMainUserStateAnsPacket>(
      std::make_unique<CG::CGShopMainUserStateReqPacket>(), CGPacketId::GC_ShopMainUserStateAnsPacketId,
      std::function<void(CG::GCShopMainUserStateAnsPacket&)>(
          [self, shotcutTarget, shopTapType](CG::GCShopMainUserStateAnsPacket& ans) {
            // Released before the shop is looked up, so input comes back even when the window has
            // gone in the meantime.
            Drovane::UIInputLockManager::CancelLock(LockKey);
            // The counts are stored whether or not the shop still exists, and before
            // _InitShopData, which reads its products from this mirror. An answer without a
            // UserState leaves the mirror as it was.
            if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && ans.UserState)
              mirror->SetShopState(&*ans.UserState);
            if (UIShop* shop = self.Get()) shop->_InitShopData(shotcutTarget, shopTapType);
          }),
      onError);
}

void UIShop::_InitShopData(PellowBase::ItemType shotcutTarget, MainShopTabType shopTapType) {
  if (Drovane::TabButton* tabs = shopTab.Get()) {
    tabs->InitTab();
    tabs->SelectTab(static_cast<int>(shopTapType));
  }
  // _UpdateItemList filters by this field, so it must be set first.
  _currentTab = shopTapType;
  _UpdateItemList();
  Engine::LoopGridView* grid = listView.Get();
  if (grid) {
    const int count = static_cast<int>(_shopProductDatas.size());
    // The grid is given its row callback once. Later openings only change the count and refresh,
    // as the callback reads the current rows on each call.
    if (_listInited) {
      grid->SetListItemCount(count, true);
      grid->RefreshAllShownItem();
    } else {
      Engine::Ref<UIShop> self(this);
      grid->InitGridView(count, [self](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
        UIShop* shop = self.Get();
        return shop ? shop->_GetListItem(g, index) : nullptr;
      });
      _listInited = true;
    }
  }
  if (Engine::GameObject* contents = contentsRoot.Get()) contents->SetActive(true);
  if (shotcutTarget == PellowBase::ItemType::None || !grid) return;
  // Scrolls to the first row holding a matching product; the index is the row's, not the
  // product's. With rows [A, B] and [C], a match on C moves to 1. Without a match the list is not
  // moved here.
  for (size_t i = 0; i < _shopProductDatas.size(); ++i)
    for (const auto& product : _shopProductDatas[i].shopDatas)
      if (_IsShotCutTargetReward(shotcutTarget, product.RewardId)) {
        grid->MovePanelToItemIndex(static_cast<int>(i));
        return;
      }
}

// Without a mirror or its products the list comes out empty and clears the former rows.
void UIShop::_UpdateItemList() {
  std::vector<CertifiedShopProductData> products;
  if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->ShopProducts)
    for (const auto& [id, product] : *mirror->ShopProducts)
      if (product.MerchandiseType == PellowBase::ShopMerchandiseType::Main && product.MainShopTab == _currentTab &&
          product.IsVisibleProduct())
        products.push_back(product);
  // Lower ShowOrder comes first and MerchandiseId breaks ties: (order 2, id 5), (1, 9), (1, 3)
  // becomes ids 3, 9, 5. The order also shapes the rows, because LayOut groups neighbours only.
  std::stable_sort(products.begin(), products.end(), [](const auto& a, const auto& b) {
    if (a.ShowOrder != b.ShowOrder) return a.ShowOrder < b.ShowOrder;
    return a.MerchandiseId < b.MerchandiseId;
  });
  _AddShopProductData(products);
}

void UIShop::_AddShopProductData(const std::vector<CertifiedShopProductData>& products) {
  _shopProductDatas = LayOut(products);
}

std::vector<ShopScrollElementData> UIShop::LayOut(const std::vector<CertifiedShopProductData>& products) {
  std::vector<ShopScrollElementData> rows;
  ShopScrollElementData* current = nullptr;
  for (const auto& product : products) {
    // A product joins the current row only if its slot type matches and there is room. Slot2
    // products A, B, C, then Slot3 D, then Slot2 E give the rows [A, B], [C], [D], [E]: E does not
    // go back to fill C's row.
    if (!current || !current->IsSameMainShopSlotType(product.SlotType) || current->IsFull()) {
      ShopScrollElementData row;
      const int slot = static_cast<int>(product.SlotType);
      row.elementType =
          slot >= 1 && slot <= 3 ? static_cast<MainShopScrollElementType>(slot) : MainShopScrollElementType::None;
      rows.push_back(std::move(row));
      // Adding a row may move the vector's storage, so the pointer is taken anew after each
      // push_back.
      current = &rows.back();
    }
    current->shopDatas.push_back(product);
  }
  return rows;
}

bool UIShop::_IsShotCutTargetReward(PellowBase::ItemType shotCutTarget, int32_t rewardId) {
  using PellowBase::ItemType;
  // The two diamond types count as one target: a shortcut to FreeDiamond also finds a product
  // whose reward id is CashDiamond. Other targets need the exact id.
  if (shotCutTarget == ItemType::CashDiamond || shotCutTarget == ItemType::FreeDiamond)
    return rewardId == static_cast<int32_t>(ItemType::CashDiamond) ||
           rewardId == static_cast<int32_t>(ItemType::FreeDiamond);
  return rewardId == static_cast<int32_t>(shotCutTarget);
}

void UIShop::ClickCommonTab() {
  _currentTab = MainShopTabType::Common;
  _OnClickTab();
}

void UIShop::ClickPackageTab() {
  _currentTab = MainShopTabType::Package;
  _OnClickTab();
}

void UIShop::_OnClickTab() {
  _UpdateItemList();
  ShopScrollElementData blank;
  blank.elementType = MainShopScrollElementType::Empty;
  // The blank goes in before the count is taken: three product rows give a count of 4, with the
  // blank at index 3. A tab without products still has this one row.
  _shopProductDatas.push_back(std::move(blank));
  Engine::LoopGridView* grid = listView.Get();
  if (!grid) return;
  const int count = static_cast<int>(_shopProductDatas.size());
  if (!_listInited) {
    // The grid has no row callback yet, so the full setup runs instead; it lays out the rows again
    // for _currentTab.
    _InitShopData(PellowBase::ItemType::None, _currentTab);
    return;
  }
  grid->SetListItemCount(count, true);
  grid->RefreshAllShownItem();
  // Back to the top, as the old scroll position belonged to the rows just replaced.
  grid->MovePanelToItemIndex(0);
}

Engine::LoopGridViewItem* UIShop::_GetListItem(Engine::LoopGridView* grid, int index) {
  // Guards the vector access below against an index the grid may ask for outside the current rows.
  if (index < 0 || index >= static_cast<int>(_shopProductDatas.size())) return nullptr;
  const ShopScrollElementData& row = _shopProductDatas[static_cast<size_t>(index)];
  const char* name = TemplateOf(row.elementType);
  if (!name) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(name);
  if (!item) return nullptr;
  if (auto* element = item->gameObject()->GetComponent<ShopScrollElement>()) element->SetData(row);
  item->IsInitHandlerCalled = true;
  return item;
}

// Closing the shop means leaving for another scene, so it shares ExitShop's path.
void UIShop::Close() { ExitShop(); }

void UIShop::ExitShop() { Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::None); }

void UIShop::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(shopTab);
  map.Remap(contentsRoot);
  map.Remap(listView);
}

}  // namespace VantrelPuzzle::Shop
