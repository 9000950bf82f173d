/*
 * Fills a pop-up window with one tab per open offer and keeps a countdown running for the selected
 * one. ShowPopupStore takes the open offers from the server mirror, builds the tabs and hands the
 * chosen tab to _Select, which fills the texts, price, picture and rewards and starts the timer. A
 * tap on a tab comes back by index through _OnSelect to the same _Select. The window closes itself
 * when the countdown ends or a purchase completes. Callbacks that can outlive the window or a tab
 * hold a Ref and check it before use.
 */
#include "shop/PopupStoreUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "boot/CohortManager.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/ItemTable.h"
#include "data/RewardItemInfo.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/TimerManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIToastMessage.h"
#include "network/state/ServerDataContainer.h"
#include "shop/ShopPrice.h"
#include "shop/ShopProductInfo.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Shop {

using PellowBase::ShopPopUpRectrictType;

namespace {

// Null while no container instance exists, so callers test the result before reading offers or
// products.
Network::ServerDataContainer* Mirror() { return Network::ServerDataContainer::TryInstance(); }

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// An unset or destroyed label is skipped, so a layout may lack one of the texts.
void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
  if (Engine::Text* t = ref.Get()) t->SetText(text);
}

// The entry of a per-type list (index type - 1); "" for None or a type past its end.
const std::string& ByType(const std::vector<std::string>& list, ShopPopUpRectrictType type) {
  // Static because the function returns a reference: a local empty string would be gone by the
  // time the caller read it.
  static const std::string none;
  const int index = static_cast<int>(type) - 1;
  // With four entries, type value 4 gives index 3, the last one, while 5 gives index 4 and falls
  // back to the empty string. The range test has to come before the cast to size_t, where -1 would
  // become a huge index.
  return index < 0 || index >= static_cast<int>(list.size()) ? none : list[static_cast<size_t>(index)];
}

// The order is the lookup key: position 0 belongs to type value 1, position 1 to type value 2.
// Make fills popupImages in the same order, so a new type needs its entry at the same place in
// both lists.
const std::vector<std::string> kTypeSprites = {"PopupStore[building]", "PopupStore[building_level]",
                                               "PopupStore[main_quest]", "PopupStore[stage]"};

// Puts the button on the same object as the tab, because Init looks it up there with GetComponent.
// The tab has no offer and no click callback until Init runs; a tap before that does nothing.
PopupStoreTabItem* MakeTab(Engine::GameObject* parent, int index) {
  Engine::GameObject* go = Child(parent, "tab" + std::to_string(index));
  auto* tab = go->AddComponent<PopupStoreTabItem>();
  tab->iconTargets.emplace_back(Child(go, "icon")->AddComponent<Engine::Image>());
  tab->icons = kTypeSprites;
  Engine::Ref<PopupStoreTabItem> ref(tab);
  Drovane::ButtonBinding::Bind(go->AddComponent<Drovane::DisableStateButton>(), "OnClickItem", [ref] {
    if (PopupStoreTabItem* t = ref.Get()) t->OnClickItem();
  });
  return tab;
}

}  // namespace

// ---- tab ----

void PopupStoreTabItem::Init(int index, const Network::ClientPopupStoreData& data, bool selectState,
                             std::function<void(int)> action) {
  // Runs again on the first tab at each filling of the window, so whatever depends on the offer is
  // overwritten or cleared here. The index must equal the offer's position in the window's list,
  // since it is what a tap reports back.
  _index = index;
  _clickCallBack = std::move(action);
  _clientData = data;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Points into the data table and is not owned by the tab. It stays null when the table is
  // missing or has no row for the id, and then no restriction rows are collected either.
  _tableData =
      tables && tables->popUpStoreTable ? tables->popUpStoreTable->GetPopupStoreData(data.PopUpStoreId) : nullptr;
  _popupStoreRestrictTableData.clear();
  // A non-null _tableData implies that tables is non-null, so this test needs no check of its own
  // for it. Ids without a row are skipped, which means the first row found, not necessarily the
  // first id, decides the tab's type.
  if (_tableData && tables->popUpStoreRestrictTable)
    for (int32_t id : _tableData->RestrictIds_array)
      if (const auto* row = tables->popUpStoreRestrictTable->GetData(id)) _popupStoreRestrictTableData.push_back(row);
  // No type (or no restriction rows) shows no icon: its index, type - 1, would fall outside the list.
  _shownIcon = ByType(icons, PopupStoreType());
  for (auto& target : iconTargets)
    if (Engine::Image* image = target.Get()) image->gameObject()->SetActive(!_shownIcon.empty());
  _disableStateButton = gameObject()->GetComponent<Drovane::DisableStateButton>();
  SetSelectState(selectState);
}

ShopPopUpRectrictType PopupStoreTabItem::PopupStoreType() const {
  return _popupStoreRestrictTableData.empty() ? ShopPopUpRectrictType::None : _popupStoreRestrictTableData[0]->Type;
}

// The selection is stored nowhere but in the button: Selected reads the disabled state back. A tab
// without a button therefore never counts as selected.
void PopupStoreTabItem::SetSelectState(bool select) {
  if (auto* button = _disableStateButton.Get()) {
    button->SetDisableState(select);
    button->SetInteractable(!select);
  }
}

bool PopupStoreTabItem::Selected() const {
  auto* button = _disableStateButton.Get();
  return button && button->Disabled();
}

void PopupStoreTabItem::OnClickItem() {
  if (_clickCallBack) _clickCallBack(_index);
}

void PopupStoreTabItem::RemapReferences(const Engine::CloneMap& map) {
  for (auto& target : iconTargets) map.Remap(target);
  map.Remap(_disableStateButton);
}

// ---- window ----

std::vector<Network::ClientPopupStoreData> PopupStoreUI::OpenOffers(
    const std::vector<Network::ClientPopupStoreData>& list, Engine::DateTime now) {
  // The result holds copies, so later changes to the mirror's list do not alter the offers this
  // window shows. The comparison is strict: an offer ending at 12:00:00 is already left out when
  // now is 12:00:00.
  std::vector<Network::ClientPopupStoreData> out;
  for (const auto& offer : list)
    if (!offer.Complete && offer.EndDate > now) out.push_back(offer);
  return out;
}

void PopupStoreUI::ShowPopupStore(const Network::ClientPopupStoreData& showData) {
  auto* mirror = Mirror();
  _openPopupStoreDatas =
      mirror ? OpenOffers(mirror->PopupStoreList, GameTime::UtcNow()) : std::vector<Network::ClientPopupStoreData>{};
  if (_openPopupStoreDatas.empty()) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/PopupStoreTimeOutClose"));
    Close();
    return;
  }
  PopupStoreTabItem* first = tabButtonPrefab.Get();
  if (!first) return;
  // The first tab stays; the others of an earlier filling go.
  for (size_t i = 1; i < _tabButtonInstance.size(); ++i)
    if (PopupStoreTabItem* tab = _tabButtonInstance[i].Get()) Engine::Object::Destroy(tab->gameObject());
  // Leaves just the first tab in the list, dropping the Refs of the destroyed ones. The loop below
  // appends one tab per further offer, which keeps tab i paired with offer i.
  _tabButtonInstance.assign(1, Engine::Ref<PopupStoreTabItem>(first));
  Engine::GameObject* parent =
      first->transform()->parent() ? first->transform()->parent()->gameObject() : first->gameObject();
  Engine::Ref<PopupStoreUI> self(this);
  auto onSelect = [self](int index) {
    if (PopupStoreUI* window = self.Get()) window->_OnSelect(index);
  };
  PopupStoreTabItem* shown = nullptr;
  for (size_t i = 0; i < _openPopupStoreDatas.size(); ++i) {
    PopupStoreTabItem* tab = i == 0 ? first : MakeTab(parent, static_cast<int>(i));
    if (i > 0) _tabButtonInstance.emplace_back(tab);
    // Id 0 asks for no particular offer and selects position 0. Otherwise the ids are compared:
    // with open offers 7, 9 and 12, a request for 9 selects the tab at index 1.
    const bool selected =
        showData.PopUpStoreId == 0 ? i == 0 : _openPopupStoreDatas[i].PopUpStoreId == showData.PopUpStoreId;
    tab->Init(static_cast<int>(i), _openPopupStoreDatas[i], selected, onSelect);
    if (selected && !shown) shown = tab;
  }
  // An offer that is no longer open: no tab selected, nothing filled.
  if (shown) _Select(shown);
  // Reports the product of each open offer, not just the selected one, and does so each time the
  // window is filled.
  if (auto* cohort = Boot::CohortManager::TryInstance())
    for (const auto& offer : _openPopupStoreDatas) cohort->SendPopupProduct(offer.MerchandiseId);
}

// Updates each living tab, so the earlier selection is released in the same pass that marks the
// new one. An index that no tab carries releases them all and leaves the window's content as it
// was.
void PopupStoreUI::_OnSelect(int index) {
  PopupStoreTabItem* chosen = nullptr;
  for (auto& ref : _tabButtonInstance)
    if (PopupStoreTabItem* tab = ref.Get()) {
      tab->SetSelectState(tab->index() == index);
      if (tab->index() == index) chosen = tab;
    }
  if (chosen) _Select(chosen);
}

void PopupStoreUI::_Select(PopupStoreTabItem* tab) {
  _selectedTab = Engine::Ref<PopupStoreTabItem>(tab);
  const Network::ClientPopupStoreData& offer = tab->ClientData();
  // Writes to the mirror's own entry, found by id, because the tab holds a copy and a flag set
  // there would not reach the mirror.
  if (auto* mirror = Mirror())
    if (auto* entry = mirror->GetPopupStoreData(offer.PopUpStoreId)) entry->isPopuped = true;
  const Data::ShopPopUpStoreData* row = tab->PopupStoreTableData();
  auto* mirror = Mirror();
  const Data::CertifiedShopProductData* product =
      row && mirror ? mirror->GetShopProductData(row->PopUpMerchandiseId) : nullptr;
  // Keeps a copy rather than the mirror's pointer, so OnClickBuy does not depend on that pointer
  // staying valid. Without a product the value is empty, which hides the price and makes
  // OnClickBuy stop early.
  _productData = product ? std::optional<Data::CertifiedShopProductData>(*product) : std::nullopt;
  SetText(storeName, row ? Localization::GetLocalString(row->PopUpName) : std::string());
  SetText(storeDec, row ? Localization::GetLocalString(row->PopUpExplain) : std::string());
  if (ShopPrice* price = shopPrice.Get()) {
    // An unknown product shows an empty price.
    price->gameObject()->SetActive(_productData.has_value());
    if (_productData) price->SetCost(*_productData);
  }
  // The previous tab's countdown must go before a new one starts; otherwise its end would close
  // the window while another offer is on display.
  _StopTimer();
  // An offer can end between the filling and a tap on its tab; a difference of -3 seconds then
  // becomes 0. The text is set at once, so the label does not show the previous offer's time until
  // the first tick.
  const double seconds = std::max(0.0, (offer.EndDate - GameTime::UtcNow()).TotalSeconds());
  _SetTimeText(seconds);
  Engine::Ref<PopupStoreUI> self(this);
  _timer = Drovane::TimerManager::Instance()->SpawnTimerPerSec(
      seconds,
      [self] {
        if (PopupStoreUI* window = self.Get()) window->_OnTimerEnd();
      },
      [self](Drovane::BaseTimer* timer) {
        if (PopupStoreUI* window = self.Get()) window->_OnTimerUpdate(timer);
      });
  _shownPicture = ByType(popupImages, tab->PopupStoreType());
  if (Engine::Image* image = productImage.Get()) image->gameObject()->SetActive(!_shownPicture.empty());
  const Data::DataTable* tables = Data::DataTable::Instance();
  // The merchandise id that gave the price also leads to the reward group. Without a shop row the
  // group is 0, which makes _SetRewards hide the views left from the previous tab.
  const Data::ShopData* shop =
      row && tables && tables->shopTable ? tables->shopTable->GetShopData(row->PopUpMerchandiseId) : nullptr;
  _SetRewards(shop ? shop->RewardId : 0);
}

void PopupStoreUI::_SetRewards(int32_t rewardGroupId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  std::vector<GameItem::RewardItemInfo> rewards;
  if (rewardGroupId > 0 && tables && tables->rewardInfoTable)
    rewards = tables->rewardInfoTable->GetRewardItemInfos(rewardGroupId);
  Engine::GameObject* root = rewardRoot.Get();
  if (!root) return;
  // Views are kept and reused; the ones past the rewards are hidden.
  while (_rewardInstance.size() < rewards.size()) {
    // The list only grows, and a view's position is its reward's position. After 3 rewards, a tab
    // with 5 adds 2 views; a later tab with 2 hides the last 3.
    Engine::GameObject* view = Child(root, "reward" + std::to_string(_rewardInstance.size()));
    Child(view, "name")->AddComponent<Engine::Text>();
    _rewardInstance.emplace_back(view);
  }
  for (size_t i = 0; i < _rewardInstance.size(); ++i) {
    Engine::GameObject* view = _rewardInstance[i].Get();
    if (!view) continue;
    view->SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    const auto& reward = rewards[i];
    if (auto* text = view->GetComponentInChildren<Engine::Text>(true))
      text->SetText((reward.item ? reward.item->LocalizedName() : std::string("?")) + " x" +
                    std::to_string(reward.amount));
  }
  // Eight rewards stay fixed; the ninth turns vertical scrolling on. It is set on each selection,
  // so going back to a shorter list turns it off again.
  if (Engine::ScrollRect* scroll = rewardScroll.Get())
    scroll->vertical = static_cast<int>(rewards.size()) > kRewardsWithoutScroll;
}

// Counts by each view's own active flag, since hidden views remain in the list and its size would
// give the largest number shown so far.
size_t PopupStoreUI::shownRewards() const {
  return static_cast<size_t>(std::count_if(_rewardInstance.begin(), _rewardInstance.end(), [](const auto& ref) {
    const Engine::GameObject* view = ref.Get();
    return view && view->activeSelf();
  }));
}

void PopupStoreUI::_SetTimeText(double seconds) {
  SetText(storeTime, Localization::GetLocalString("Menu/Gacha_Sell_DDay",
                                                  GameTime::ConvertRemainSecondsToText(std::max(0.0, seconds))));
}

void PopupStoreUI::_OnTimerUpdate(Drovane::BaseTimer* timer) {
  if (timer) _SetTimeText(timer->RemainTime());
}

// The timers may already be gone when the application closes.
void PopupStoreUI::_StopTimer() {
  // The handle is cleared whether or not a timer was despawned, so repeated calls are harmless.
  // Close, OnDisable and OnDestroy each call this and may follow one another.
  if (Drovane::TimerManager* timers = Drovane::TimerManager::TryInstance(); timers && _timer) timers->Despawn(_timer);
  _timer = {};
}

void PopupStoreUI::_OnTimerEnd() {
  // The timer has already run out, so its handle is dropped first; Close then finds nothing to
  // despawn.
  _timer = {};
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/PopupStoreTimeOutClose"));
  Close();
}

void PopupStoreUI::OnClickBuy() {
  if (!_productData) {
    Engine::Log::Error("상품 정보가 없습니다.");
    return;
  }
  PopupStoreTabItem* tab = _selectedTab.Get();
  // The id is read now and captured by value, because another tab may be selected, or the window
  // gone, by the time the purchase answers.
  const int32_t id = tab ? tab->ClientData().PopUpStoreId : 0;
  Engine::Ref<PopupStoreUI> self(this);
  _productData->Purchase(
      [self, id] {
        // Marks the offer complete before closing and outside the window check, so the mirror is
        // updated even if the window no longer exists. OpenOffers then leaves the offer out at the
        // next filling.
        if (auto* mirror = Mirror()) mirror->CompletePopupStore(id);
        if (PopupStoreUI* window = self.Get()) window->Close();
      },
      [] {});
}

// A closed window counts down no more: its timer would close it again later.
void PopupStoreUI::Close() {
  _StopTimer();
  BaseUI::Close();
}

void PopupStoreUI::OnEnable() {
  BaseUI::OnEnable();
  // _triggerLocked records that this window holds a lock, so a second enable does not take another
  // one and OnDisable gives back just what was taken.
  if (!_lockTrigger || _triggerLocked) return;
  if (auto* dialogue = Dialogue::DialogueManager::TryInstance()) {
    dialogue->Lock();
    _triggerLocked = true;
  }
}

void PopupStoreUI::OnDisable() {
  // Tests the recorded lock rather than _lockTrigger, which is public and may have changed since
  // OnEnable. The flag is reset even when the dialogue manager is already gone.
  if (_triggerLocked)
    if (auto* dialogue = Dialogue::DialogueManager::TryInstance()) dialogue->Unlock();
  _triggerLocked = false;
  _StopTimer();
  BaseUI::OnDisable();
}

void PopupStoreUI::OnDestroy() {
  _StopTimer();
  BaseUI::OnDestroy();
}

Drovane::BaseUI* PopupStoreUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<PopupStoreUI>();
  ui->popupImages = {"PopupStore[image_building]", "PopupStore[image_building_level]", "PopupStore[image_main_quest]",
                     "PopupStore[image_stage]"};
  // This tab is both the template and the tab of the first offer; its parent "tabs" is where
  // ShowPopupStore puts the others.
  ui->tabButtonPrefab = MakeTab(Child(go, "tabs"), 0);
  Engine::GameObject* scroll = Child(go, "rewardScroll");
  ui->rewardScroll = scroll->AddComponent<Engine::ScrollRect>();
  ui->rewardRoot = Child(scroll, "rewardRoot");
  ui->storeName = Child(go, "storeName")->AddComponent<Engine::Text>();
  ui->storeDec = Child(go, "storeDec")->AddComponent<Engine::Text>();
  ui->storeTime = Child(go, "storeTime")->AddComponent<Engine::Text>();
  ui->productImage = Child(go, "productImage")->AddComponent<Engine::Image>();
  ShopPrice* price = ShopProductInfo::BuildPrice(go);
  ui->shopPrice = price;
  Engine::Ref<PopupStoreUI> self(ui);
  // The price disables the button while the offer cannot be bought; a tap then buys nothing.
  auto* buy = Child(go, "buyButton")->AddComponent<Drovane::DisableStateButton>();
  price->purchaseButton = buy;
  // The named binding carries an empty action; the purchase hangs on the listener added below, so
  // one tap does not start it twice.
  Drovane::ButtonBinding::Bind(buy, "OnClickBuy", [] {});
  buy->OnClickNoraml().AddPersistentListener([self] {
    if (PopupStoreUI* window = self.Get()) window->OnClickBuy();
  });
  return ui;
}

// Points a copied window's references at the copy's own objects. A new Ref field to something
// inside the layout belongs here too, or the copy would go on changing the original's object.
void PopupStoreUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(tabButtonPrefab);
  map.Remap(rewardScroll);
  map.Remap(rewardPrefab);
  map.Remap(rewardRoot);
  map.Remap(storeName);
  map.Remap(storeDec);
  map.Remap(storeTime);
  map.Remap(productImage);
  map.Remap(shopPrice);
  for (auto& t : _tabButtonInstance) map.Remap(t);
  for (auto& r : _rewardInstance) map.Remap(r);
  map.Remap(_selectedTab);
}

}  // namespace VantrelPuzzle::Shop
