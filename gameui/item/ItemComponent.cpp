/*
 * Fills an item view with an icon and a count, starting from a row or from an id that is looked up
 * first. The row and amount are stored before _UpdateIcon starts the icon load; the plain setters
 * drop the resulting task, and the async ones return it so that the caller can wait for the
 * picture. A null row is passed along like any other and ends with icon and count hidden.
 */
#include "gameui/item/ItemComponent.h"

#include "PellowEnums.h"
#include "data/IItem.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle::GameItem {

std::string ItemComponent::CountText(int64_t amount) { return Drovane::Utils::ToCountString(amount); }

void ItemComponent::SetItem(int32_t itemId, int64_t amount) { SetItem(FindItem(itemId, "ItemComponent"), amount); }

Engine::Task<> ItemComponent::SetItemAsync(int32_t itemId, int64_t amount) {
  return SetItemAsync(FindItem(itemId, "ItemComponent"), amount);
}

void ItemComponent::SetItem(const Data::IItem* item, int64_t amount) {
  _SetItem(item, amount);
  _UpdateIcon().Forget();
}

Engine::Task<> ItemComponent::SetItemAsync(const Data::IItem* item, int64_t amount) {
  _SetItem(item, amount);
  return _UpdateIcon();
}

void ItemComponent::_SetItem(const Data::IItem* item, int64_t amount) {
  SetItemData(item);
  if (!item) {
    // The amount is kept even without a row; just its text is hidden.
    _itemAmount = amount;
    SetShown(count.Get(), false);
    return;
  }
  UpdateCount(amount);
}

void ItemComponent::UpdateCount(int64_t amount) {
  _itemAmount = amount;
  // Asks for the short form, for diamonds too; the full form comes from SetItemFullNumber.
  _SetCountText(amount, false);
}

void ItemComponent::SetItemFullNumber(int32_t itemId, int64_t amount) {
  SetItemFullNumber(FindItem(itemId, "ItemComponent"), amount);
}

// Does not go through the virtual _SetItem, so an override of that method takes no part here.
void ItemComponent::SetItemFullNumber(const Data::IItem* item, int64_t amount) {
  SetItemData(item);
  _itemAmount = amount;
  if (!item) {
    SetShown(count.Get(), false);
  } else {
    const bool diamond = item->ItemType() == PellowBase::ItemType::CashDiamond ||
                         item->ItemType() == PellowBase::ItemType::FreeDiamond;
    _SetCountText(amount, diamond);
  }
  _UpdateIcon().Forget();
}

void ItemComponent::_SetCountText(int64_t amount, bool fullNumber) {
  Engine::Text* text = count.Get();
  if (!text) return;
  // Zero is a real count and stays visible. A text hidden by a negative amount comes back with the
  // next amount of 0 or more.
  if (amount < 0) {
    SetShown(text, false);
    return;
  }
  SetShown(text, true);
  text->SetText(fullNumber ? Engine::Format::Composite("{0:#,##0}", amount) : CountText(amount));
}

Engine::Task<> ItemComponent::_UpdateIcon() {
  const Data::IItem* item = ItemData();
  if (!item) {
    _ClearIcon();
    // A finished task rather than none, so callers can wait on the result in both cases.
    return Engine::Task<>::CompletedTask();
  }
  // Hidden before the load starts, so the previous item's picture does not stand beside the new
  // item's count meanwhile.
  SetShown(itemIcon.Get(), false);
  return SetItemIcon(item->IconPath());
}

void ItemComponent::Awake() {
  // A view never set shows no count.
  if (_itemAmount < 0) SetShown(count.Get(), false);
}

void ItemComponent::RemapReferences(const Engine::CloneMap& map) {
  BaseItemComponent::RemapReferences(map);
  map.Remap(count);
}

}  // namespace VantrelPuzzle::GameItem
