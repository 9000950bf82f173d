/*
 * Shows an item's information in a popup, optionally with a selector to use several at once or a
 * button to sell one. The static entry points send equipment, mounts and baby mounts to the
 * registered hero pop-ups, except from the inventory route, and open this window for the rest with
 * a callback that fills it. Filling sets the buttons first, then the common texts, then a layout,
 * because the layout reads the use button's state to decide on the selector. Using an item runs
 * the caller's action, while selling asks for confirmation, sends a request and shows the rewards
 * from the answer.
 */
#include "gameui/item/ItemInfoUI.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/IItemPopups.h"
#include "gameui/item/RewardUI.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"

namespace VantrelPuzzle::GameItem {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ItemType;
using WindowParts::Show;

// A box whose row hides its rewards is treated like an ordinary item and gets the normal layout.
bool IsBoxWithContents(const Data::IItem& row) {
  const ItemType type = row.ItemType();
  return (type == ItemType::Box || type == ItemType::UnpackBox) &&
         row.ItemShowType() != Data::ItemShowType::HideBoxReward;
}

bool Active(const Engine::Ref<Engine::GameObject>& go) {
  // Reads the object's own flag, not its parents', so the answer is right even while the window
  // itself is still inactive.
  const Engine::GameObject* g = go.Get();
  return g && g->activeSelf();
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) { Drovane::Utils::SetObjectActive(go, active); }

bool InventoryOpen() {
  const IItemPopups* popups = IItemPopups::Current();
  return popups && popups->InventoryOpen();
}

const char* CaptionKey(ItemViewType viewType) {
  switch (viewType) {
    case ItemViewType::MyItem:
      return ItemInfoUI::CaptionMyItemKey;
    case ItemViewType::Reward:
      return ItemInfoUI::CaptionRewardKey;
    case ItemViewType::Requirement:
      return ItemInfoUI::CaptionRequirementKey;
  }
  // Reached just for a value outside the enumerators above, which then reads as the player's own
  // item.
  return ItemInfoUI::CaptionMyItemKey;
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

template <typename TRow>
void OpenPop(const Data::IItem& item, void (IItemPopups::*show)(const TRow&)) {
  // The item type alone does not prove the row's class, so the cast is checked; a mismatch is
  // logged and opens nothing.
  const auto* row = dynamic_cast<const TRow*>(&item);
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!row || !ui) {
    Engine::Log::Errorf("item: item {} of type {} has no row of its kind or no window manager; no popup", item.ItemID(),
                        static_cast<int>(item.ItemType()));
    return;
  }
  // The hero screen supplies these pop-ups, so they can be absent; the member pointer picks which
  // one to show.
  if (IItemPopups* popups = IItemPopups::Current())
    (popups->*show)(*row);
  else
    Engine::Log::Warningf("item: no hero pop-ups registered; item {} not shown", item.ItemID());
}

template <typename Fill>
void OpenInfo(const Fill& fill) {
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("item: no window manager for the item information popup");
    return;
  }
  // Registers the template before Show asks for the window, so callers need no set-up of their
  // own.
  ItemInfoUI::Register();
  ui->Show<ItemInfoUI>(std::function<void(ItemInfoUI*)>(fill), {}, false,
                       [] { Engine::Log::Error("item: the item information popup could not be shown"); });
}

}  // namespace

// ---- entry points ----

void ItemInfoUI::Show(const Data::IItem* item, int64_t amount, ItemViewType viewType) {
  if (!item) {
    Engine::Log::Warning("item: information asked for an item without a row; nothing opens");
    return;
  }
  switch (item->ItemType()) {
    case ItemType::Equipment:
      OpenPop<Data::EquipmentTableData>(*item, &IItemPopups::ShowEquipRewardView);
      return;
    case ItemType::Mount:
      OpenPop<Data::MountTableData>(*item, &IItemPopups::ShowMountRewardView);
      return;
    case ItemType::MountBaby:
      OpenPop<Data::MountBabyTableData>(*item, &IItemPopups::ShowMountBabyRewardView);
      return;
    default:
      // The row is captured as a pointer, not copied, so it must still exist when the callback
      // fills the window.
      OpenInfo([item, amount, viewType](ItemInfoUI* window) { window->SetItem(item, amount, viewType); });
  }
}

void ItemInfoUI::ShowMyItem(const Data::IItem* item, int64_t amount) { Show(item, amount, ItemViewType::MyItem); }

void ItemInfoUI::ShowItemInventory(const Data::IItem* item, UseAction action, int64_t amount) {
  if (!item) {
    Engine::Log::Warning("item: inventory information asked for an item without a row; nothing opens");
    return;
  }
  // The action moves into the closure, whose captures are const, so SetItemInventory receives a
  // copy and the closure keeps its own.
  OpenInfo([item, action = std::move(action), amount](ItemInfoUI* window) {
    window->SetItemInventory(item, action, amount);
  });
}

// ---- filling ----

void ItemInfoUI::_FillCommon(const Data::IItem* item, int64_t amount) {
  // Both callers have ruled out a null item before this point; the lines below dereference it.
  _itemData = item;
  if (ComplexItemComponent* icon = itemIcon.Get()) icon->SetItem(item, amount);
  SetText(itemName, item->LocalizedName());
  SetText(itemDesc, item->ItemDescription());
  SetText(itemCount, Engine::Format::Number(amount, "N0"));
}

void ItemInfoUI::SetItem(const Data::IItem* item, int64_t amount, ItemViewType viewType) {
  // Must come before the layout: with the use button off, _CheckSelectUseCountype keeps the count
  // selector hidden.
  SetActive(goUsedBtn, false);
  // Drops an action left by an earlier inventory fill, so this view cannot run it.
  _CallBackAction = {};
  if (!item) {
    Engine::Log::Warning("item: the information popup was given no row");
    _itemData = nullptr;
    SetActive(goSellBtn, false);
    return;
  }
  _FillCommon(item, amount);
  SetText(itemViewStateText, Localization::GetLocalString(CaptionKey(viewType)));
  // A box with visible contents offers no sale here; other items get the button if _SetSellButton
  // allows it.
  if (IsBoxWithContents(*item)) {
    _SetBoxLayout();
    SetActive(goSellBtn, false);
  } else {
    _SetNormalLayout();
    _SetSellButton();
  }
}

void ItemInfoUI::SetItemInventory(const Data::IItem* item, UseAction action, int64_t amount) {
  // Must come before the layout, which offers the count selector only while this button is active.
  SetActive(goUsedBtn, true);
  SetActive(goSellBtn, false);
  if (!item) {
    Engine::Log::Warning("item: the information popup was given no row");
    _itemData = nullptr;
    _CallBackAction = {};
    return;
  }
  _FillCommon(item, amount);
  SetText(itemViewStateText, Localization::GetLocalString(CaptionMyItemKey));
  if (Engine::Slider* slider = useCountInfoSlider.Get()) {
    // Filling the window again would otherwise add a second listener beside the first.
    slider->RemoveAllValueChangedListeners();
    slider->SetMinValue(1.0f);
    slider->SetMaxValue(MaxOfAmount(amount));
    Engine::Ref<ItemInfoUI> self(this);
    // Added after the range is set, so changing the limits above does not reach
    // OnSliderValueChanged.
    slider->AddValueChangedListener([self](float value) {
      if (ItemInfoUI* window = self.Get()) window->OnSliderValueChanged(value);
    });
  }
  // Reset before the layout runs, because the layout draws the selector from this value.
  _selectedUseItemCount = 1;
  if (IsBoxWithContents(*item))
    _SetBoxLayout();
  else
    _SetNormalLayout();
  _CallBackAction = std::move(action);
}

// ---- layouts and the count selector ----

void ItemInfoUI::_SetContentHeight(float height) {
  if (Engine::RectTransform* rect = contentRect.Get()) {
    // Changes the height alone; the width is read back and kept.
    Engine::Vector2 size = rect->sizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
  }
}

void ItemInfoUI::_SetNormalLayout() {
  // Sets an absolute height before the selector check adds its extra. With a base of 600 and an
  // extra of 120 the content ends at 720, and a refill starts from 600 again instead of growing
  // further.
  _SetContentHeight(contentSizeH[0]);
  SetActive(boxRoot, false);
  _CheckSelectUseCountype();
}

void ItemInfoUI::_SetBoxLayout() {
  // Index 1 is the height with the box contents, index 0 the one without. As in the normal layout,
  // it must be set before the selector check.
  _SetContentHeight(contentSizeH[1]);
  SetActive(boxRoot, true);
  // For a box the item value is the id of its reward group; 0 stands in when there is no item.
  _boxRewardGroupId = _itemData ? _itemData->ItemValue() : 0;
  if (RewardInfoItemGrid* grid = boxRewardItems.Get()) grid->SetRewardGroupID(_boxRewardGroupId);
  _CheckSelectUseCountype();
}

// Decides whether several items can be used at once. It needs an active use button and one of
// three item types, and a box also must have no random reward row. It expects the layout's base
// height to be set already.
void ItemInfoUI::_CheckSelectUseCountype() {
  bool wanted = false;
  if (Active(goUsedBtn) && _itemData) {
    const ItemType type = _itemData->ItemType();
    // UnpackBox is not in this list, so it gets the box layout but no count selector.
    wanted =
        type == ItemType::ExploreTicketChargeItem || type == ItemType::StageTicketChargeItem || type == ItemType::Box;
    if (type == ItemType::Box) {
      Data::DataTable* tables = Data::DataTable::Instance();
      // Without the reward table the random check is skipped and a box keeps its selector.
      if (tables && tables->rewardInfoTable) {
        for (const Data::RewardInfoTableData* row :
             tables->rewardInfoTable->GetRewardInfoDatas(_itemData->ItemValue())) {
          // A random draw cannot be opened several at once.
          if (row && row->GetRewardType == Data::RewardType::Random) {
            // Leaves before the height is extended, so no gap remains where the selector would be.
            SetActive(useCountInfoRoot, false);
            return;
          }
        }
      }
    }
  }
  if (wanted) {
    // Makes room for the selector on top of the height the layout has just set.
    if (Engine::RectTransform* rect = contentRect.Get()) _SetContentHeight(rect->sizeDelta().y + addUseCountInfoHeight);
    _UpdateUseItemCountInfo();
  }
  SetActive(useCountInfoRoot, wanted);
}

int32_t ItemInfoUI::SliderToCount(float value) {
  // Converting NaN or an out-of-range float to an integer is undefined in C++, so those cases are
  // settled before the cast.
  if (std::isnan(value)) return 1;
  // As a float this constant rounds up to 2147483648, so every value that gets past the test fits
  // an int32_t.
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // Cuts off the fraction: 3.9 becomes 3.
  return static_cast<int32_t>(value);
}

float ItemInfoUI::MaxOfAmount(int64_t amount) {
  // Limits the amount to the int32_t range the selector counts in. An amount of 5000000000 becomes
  // the largest int32_t, and SliderToCount turns its float form back into that same number.
  return static_cast<float>(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max()));
}

int32_t ItemInfoUI::_SliderMin() const {
  const Engine::Slider* slider = useCountInfoSlider.Get();
  // Without a slider both limits are 1, so the selected count settles at 1.
  return slider ? SliderToCount(slider->minValue()) : 1;
}

int32_t ItemInfoUI::_SliderMax() const {
  const Engine::Slider* slider = useCountInfoSlider.Get();
  return slider ? SliderToCount(slider->maxValue()) : 1;
}

void ItemInfoUI::_UpdateUseItemCountInfo() {
  // Pulls the selected count into the slider's range, then writes text and slider from it. The
  // other selector methods just set a raw count and rely on this step. With limits 1 and 5, a
  // count of 0 becomes 1, 9 becomes 5, and 3 shows as 3/5.
  const int32_t lo = _SliderMin();
  const int32_t hi = _SliderMax();
  if (_selectedUseItemCount <= lo) _selectedUseItemCount = lo;
  if (_selectedUseItemCount >= hi) _selectedUseItemCount = hi;
  SetText(useCountTxt, std::to_string(_selectedUseItemCount) + "/" + std::to_string(hi));
  // Without notifying: this is the selector's own echo, not a move of the slider.
  if (Engine::Slider* slider = useCountInfoSlider.Get())
    slider->SetValueWithoutNotify(static_cast<float>(_selectedUseItemCount));
}

void ItemInfoUI::OnClickSelectMinMaxUseItemCount(bool isMax) {
  _selectedUseItemCount = isMax ? _SliderMax() : _SliderMin();
  _UpdateUseItemCountInfo();
}

void ItemInfoUI::OnClickMinusUseItemCount(int32_t minusCount) {
  // Computed in 64 bits and clamped, since int32_t overflow would be undefined. From 3 a step of 1
  // gives 2; from 1 it gives 0, which the update below raises to the minimum again.
  const int64_t next = static_cast<int64_t>(_selectedUseItemCount) - minusCount;
  _selectedUseItemCount = static_cast<int32_t>(
      std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  _UpdateUseItemCountInfo();
}

void ItemInfoUI::OnClickPlusUseItemCount(int32_t plusCount) {
  // Widened for the same reason as in the minus step. At 5 of 5 a step of 1 gives 6, which the
  // update brings back to 5.
  const int64_t next = static_cast<int64_t>(_selectedUseItemCount) + plusCount;
  _selectedUseItemCount = static_cast<int32_t>(
      std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  _UpdateUseItemCountInfo();
}

void ItemInfoUI::OnSliderValueChanged(float value) {
  // The update writes the value back without notifying, so this handler does not call itself
  // again.
  _selectedUseItemCount = SliderToCount(value);
  _UpdateUseItemCountInfo();
}

void ItemInfoUI::OnClickUsedItem() {
  // Just an inventory fill stores an action, so in the other views this does nothing.
  if (!_itemData || !_CallBackAction) return;
  // Works on copies, so the action may refill the window or replace the stored function without
  // disturbing the running call.
  UseAction action = _CallBackAction;
  const int32_t count = _selectedUseItemCount;
  action(count);
  Close();
}

// ---- sale ----

void ItemInfoUI::_SetSellButton() {
  // Starts hidden, so a button left from an earlier item does not survive. It returns only for a
  // row with a positive sale amount and price item, and only while the inventory window is open.
  SetActive(goSellBtn, false);
  if (_itemData && _itemData->SellAmount() > 0 && _itemData->SellItemID() > 0 && InventoryOpen())
    SetActive(goSellBtn, true);
}

void ItemInfoUI::OnClickSellItem() {
  const Data::IItem* row = _itemData;
  if (!row) return;
  // Checked here too, independently of the button's visibility; such an item gets a toast instead
  // of the question.
  if (row->SellAmount() < 1 || row->SellItemID() < 1) {
    UIToastMessage::Show(Localization::GetLocalString(SellDoNotKey));
    return;
  }
  Data::DataTable* tables = Data::DataTable::Instance();
  // Stays null if the tables, the item table or the row is missing, and the name below falls back
  // to the number.
  const Data::IItem* price = tables && tables->itemTable ? tables->itemTable->TryGetItem(row->SellItemID()) : nullptr;
  // A price item without a row has no name to read: it is named by its number.
  std::string priceName = price ? price->LocalizedName() : std::to_string(row->SellItemID());
  if (!price) Engine::Log::Warningf("item: sale price item {} of item {} has no row", row->SellItemID(), row->ItemID());
  const std::string text =
      Localization::GetLocalString(SellTextKey, row->LocalizedName(), priceName, row->SellAmount());
  // The question can outlast this window, so the answer goes through a Ref and is dropped if the
  // window is gone.
  Engine::Ref<ItemInfoUI> self(this);
  UIMessageBox::ShowYesNoCancel(
      text,
      [self] {
        if (ItemInfoUI* window = self.Get()) window->_SendSell();
      },
      {}, Localization::GetLocalString(SellTitleKey));
}

void ItemInfoUI::_SendSell() {
  // Runs when the question is answered, some time after the tap, so it checks the item and session
  // afresh.
  if (!_itemData) return;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("item: no game session; the sale of item " + std::to_string(_itemData->ItemID()) +
                       " is not sent");
    return;
  }
  auto request = std::make_unique<CG::CGSellItemReqPacket>();
  request->ItemTableId = _itemData->ItemID();
  // Each confirmed sale covers one item, whatever amount the window shows.
  request->ItemAmount = 1;
  Engine::Ref<ItemInfoUI> self(this);
  session->SendPacketAutoLockT<CG::GCSellItemAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_SellItemAnsPacketId,
      std::function<void(CG::GCSellItemAnsPacket&)>([self](CG::GCSellItemAnsPacket& ans) {
        std::vector<Network::SimpleRewardItem> rewards;
        // SimpleRewardItem takes the amount first and the table id second; both are numbers, so a
        // swap might go unnoticed.
        for (const auto& r : ans.RewardItems) rewards.push_back(Network::SimpleRewardItem{r.ItemAmount, r.ItemTableId});
        if (ItemInfoUI* window = self.Get()) {
          // With the window still open, this also refreshes the inventory and closes the popup.
          window->OnSellAnswer(rewards);
        } else {
          // The popup went away meanwhile; the player still sees what came.
          const std::string title = Localization::GetLocalString(SoldTitleKey);
          RewardUI::ShowReward(rewards, &title);
        }
      }));
}

void ItemInfoUI::OnSellAnswer(const std::vector<Network::SimpleRewardItem>& rewards) {
  const std::string title = Localization::GetLocalString(SoldTitleKey);
  RewardUI::ShowReward(rewards, &title);
  // Redraws the inventory cells after the sale; without registered pop-ups there is nothing to
  // redraw.
  if (IItemPopups* popups = IItemPopups::Current()) popups->RefreshInventory();
  Close();
}

// ---- template ----

void ItemInfoUI::RemapReferences(const Engine::CloneMap& map) {
  // Covers each reference that Build assigns. A new template-bound field needs a line here as
  // well, or a clone would go on pointing at the source's object.
  map.Remap(contentRect);
  map.Remap(boxRoot);
  map.Remap(itemIcon);
  map.Remap(itemName);
  map.Remap(itemDesc);
  map.Remap(itemCount);
  map.Remap(itemViewStateText);
  map.Remap(boxRewardItems);
  map.Remap(useCountInfoRoot);
  map.Remap(useCountTxt);
  map.Remap(useCountInfoSlider);
  map.Remap(goUsedBtn);
  map.Remap(goSellBtn);
}

Drovane::BaseUI* ItemInfoUI::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* window = go->AddComponent<ItemInfoUI>();
  // Content holds everything else, and its rect is the one whose height the layouts change.
  Engine::GameObject* content = Child(go, "Content");
  window->contentRect = content->rectTransform();
  Engine::GameObject* icon = Child(content, "ItemIcon");
  // The combined icon gets one child view per kind: plain item, equipment, mount and baby mount.
  // Just the plain one has its image and count built here.
  auto* complex = icon->AddComponent<ComplexItemComponent>();
  auto* plain = Child(icon, "Item")->AddComponent<ItemComponent>();
  plain->itemIcon = AddImage(plain->gameObject(), "Icon");
  plain->count = AddText(plain->gameObject(), "Count");
  complex->item = plain;
  complex->equip = Child(icon, "Equip")->AddComponent<EquipItemComponent>();
  complex->mount = Child(icon, "Mount")->AddComponent<MountItemComponent>();
  complex->mountBaby = Child(icon, "MountBaby")->AddComponent<MountBabyItemComponent>();
  window->itemIcon = complex;
  window->itemName = AddText(content, "ItemName");
  window->itemDesc = AddText(content, "ItemDesc");
  window->itemCount = AddText(content, "ItemCount");
  window->itemViewStateText = AddText(content, "ItemViewState");
  Engine::GameObject* boxRoot = Child(content, "BoxRoot");
  window->boxRoot = boxRoot;
  window->boxRewardItems = RewardInfoItemGrid::Build(boxRoot, "BoxRewardItems");
  Engine::GameObject* selector = Child(content, "UseCountInfo");
  window->useCountInfoRoot = selector;
  window->useCountTxt = AddText(selector, "UseCount");
  Engine::Slider* slider = Child(selector, "Slider")->AddComponent<Engine::Slider>();
  // Whole steps, since the slider's value is a number of items.
  slider->SetWholeNumbers(true);
  window->useCountInfoSlider = slider;
  Engine::Ref<ItemInfoUI> self(window);
  // Wraps a handler so that the window is looked up at click time and a click after its end does
  // nothing.
  auto bind = [self](Drovane::ButtonEx* button, std::function<void(ItemInfoUI*)> handler) {
    button->onClick.AddPersistentListener([self, handler] {
      if (ItemInfoUI* w = self.Get()) handler(w);
    });
  };
  // False selects the slider's minimum and true its maximum.
  bind(AddButton(selector, "Min"), [](ItemInfoUI* w) { w->OnClickSelectMinMaxUseItemCount(false); });
  bind(AddButton(selector, "Max"), [](ItemInfoUI* w) { w->OnClickSelectMinMaxUseItemCount(true); });
  bind(AddButton(selector, "Minus"), [](ItemInfoUI* w) { w->OnClickMinusUseItemCount(1); });
  bind(AddButton(selector, "Plus"), [](ItemInfoUI* w) { w->OnClickPlusUseItemCount(1); });
  Drovane::ButtonEx* use = AddButton(content, "UseButton");
  // Keeps the button's object rather than the button, because the fill methods switch it on and
  // off and the selector check reads its state.
  window->goUsedBtn = use->gameObject();
  Drovane::ButtonBinding::Bind(use, "OnClickUsedItem", [self] {
    if (ItemInfoUI* w = self.Get()) w->OnClickUsedItem();
  });
  Drovane::ButtonEx* sell = AddButton(content, "SellButton");
  window->goSellBtn = sell->gameObject();
  Drovane::ButtonBinding::Bind(sell, "OnClickSellItem", [self] {
    if (ItemInfoUI* w = self.Get()) w->OnClickSellItem();
  });
  return window;
}

void ItemInfoUI::Register() {
  Drovane::WindowTemplates::RegisterKind();
  // Ties the class name to Build, so the window can be made from code.
  Drovane::WindowTemplates::Register("ItemInfoUI", &ItemInfoUI::Build);
}

}  // namespace VantrelPuzzle::GameItem
