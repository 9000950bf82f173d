/*
 * Routes an item to the child view that fits its type. Both the direct and the async path store
 * the row and amount, choose a child, let it fill itself and then call the _PostSetItem hook. The
 * row must be stored before the choice, because _SelectItemComponent reads it. A later
 * ShowItemInfo relies on the remembered row and child.
 */
#include "gameui/item/ComplexItemComponent.h"

#include "PellowEnums.h"
#include "data/IItem.h"
#include "engine/CloneMap.h"

namespace VantrelPuzzle::GameItem {

void ComplexItemComponent::SetItem(int32_t itemId, int64_t amount) {
  _Amount = amount;
  _itemData = BaseItemComponent::FindItem(itemId, "ComplexItemComponent");
  // The row overload is virtual, so a subclass that overrides it also receives calls made by id.
  SetItem(_itemData, amount);
}

Engine::Task<> ComplexItemComponent::SetItemAsync(int32_t itemId, int64_t amount) {
  _Amount = amount;
  return SetItemAsync(BaseItemComponent::FindItem(itemId, "ComplexItemComponent"), amount);
}

void ComplexItemComponent::SetItem(const Data::IItem* itemData, int64_t amount) {
  _Amount = amount;
  _itemData = itemData;
  _selectedItemComponent = _SelectItemComponent();
  if (BaseItemComponent* child = _selectedItemComponent.Get()) child->SetItem(_itemData, amount);
  _PostSetItem();
}

Engine::Task<> ComplexItemComponent::SetItemAsync(const Data::IItem* itemData, int64_t amount) {
  return _SetItemAsync(Engine::Ref<ComplexItemComponent>(this), itemData, amount);
}

// Holds the component through a Ref, which is resolved again after the child's fill because the
// component may be gone by then.
Engine::Task<> ComplexItemComponent::_SetItemAsync(Engine::Ref<ComplexItemComponent> self,
                                                   const Data::IItem* itemData, int64_t amount) {
  ComplexItemComponent* view = self.Get();
  if (!view) co_return;
  view->_Amount = amount;
  view->_itemData = itemData;
  view->_selectedItemComponent = view->_SelectItemComponent();
  if (BaseItemComponent* child = view->_selectedItemComponent.Get()) {
    Engine::Task<> fill = child->SetItemAsync(itemData, amount);
    // If the fill throws out of this await, _PostSetItem is not called.
    co_await fill;
  }
  if (ComplexItemComponent* after = self.Get()) after->_PostSetItem();
}

BaseItemComponent* ComplexItemComponent::_SelectItemComponent() {
  // The plain view serves a null row and every type without a case below.
  BaseItemComponent* chosen = item.Get();
  if (_itemData) {
    switch (_itemData->ItemType()) {
      case PellowBase::ItemType::MountBaby:
        chosen = mountBaby.Get();
        break;
      case PellowBase::ItemType::Equipment:
        chosen = equip.Get();
        break;
      case PellowBase::ItemType::Mount:
        chosen = mount.Get();
        break;
      default:
        break;
    }
  }
  BaseItemComponent* children[] = {item.Get(), equip.Get(), mount.Get(), mountBaby.Get()};
  for (BaseItemComponent* child : children) {
    // Skipping the chosen child avoids switching it off and on again.
    if (child && child != chosen) SetShown(child, false);
  }
  // When the chosen reference is empty, nothing is shown: a Mount row without a mount child hides
  // the other three and returns null, and the callers then fill nothing.
  SetShown(chosen, true);
  return chosen;
}

void ComplexItemComponent::ShowItemInfo() { ShowItemInfo(ItemViewType::Reward); }

void ComplexItemComponent::ShowItemInfo(int32_t viewType) {
  if (!_itemData) return;
  BaseItemComponent* shown = _selectedItemComponent.Get();
  // The class of the shown child decides, not the row's type. The three special views open their
  // own popup and use neither viewType nor the amount; a missing child falls through to the
  // general popup.
  if (auto* e = dynamic_cast<EquipItemComponent*>(shown)) {
    e->OnClickEquip();
  } else if (auto* m = dynamic_cast<MountItemComponent*>(shown)) {
    m->OnClickEquip();
  } else if (auto* b = dynamic_cast<MountBabyItemComponent*>(shown)) {
    b->OnClickEquip();
  } else {
    BaseItemComponent::OpenItemInfo(_itemData, _Amount, static_cast<ItemViewType>(viewType));
  }
}

void ComplexItemComponent::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(item);
  map.Remap(equip);
  map.Remap(mount);
  map.Remap(mountBaby);
  // Without this a copy would keep sending clicks to the child of the object it was cloned from.
  map.Remap(_selectedItemComponent);
}

}  // namespace VantrelPuzzle::GameItem
