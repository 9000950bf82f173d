#include "hero/collection/CollectionFilters.h"

#include "data/DataTable.h"
#include "data/HeroTable.h"

namespace VantrelPuzzle::Collection {

void FilterEquipment::_Fire() {
  if (OnFilterChanged) OnFilterChanged();
  if (OnFilterChangedExtra) OnFilterChangedExtra();
}

void FilterEquipment::_Slot(PellowBase::EquipmentSlotType slot) {
  EquipSlot = slot;
  IsSet = false;
  _Fire();
}

void FilterEquipment::ClickSet() {
  IsSet = true;
  EquipSlot = PellowBase::EquipmentSlotType::Hair;
  _Fire();
}

void FilterEquipment::PressTab(int index) {
  using S = PellowBase::EquipmentSlotType;
  static constexpr S kTabs[] = {S::Hair, S::Acc, S::Body, S::Pants, S::Shoes, S::Gloves};
  if (index < 0 || index >= 6) return;
  _Slot(kTabs[index]);
}

void FilterEquipment::ClickHeroMenu(int index) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* heroes = tables && tables->heroTable ? &tables->heroTable->datas : nullptr;
  if (index <= 0 || !heroes || static_cast<size_t>(index) > heroes->size()) {
    SelectedIndex = 0;
    HeroId = -1;
  } else {
    SelectedIndex = index;
    HeroId = (*heroes)[static_cast<size_t>(index - 1)].Id;
  }
  _Fire();
}

void FilterEquipment::OnDisable() {
  // Without notice: the panel that shows the bar again presses its first tab.
  SelectedIndex = 0;
  HeroId = -1;
}

void FilterMount::_Fire() {
  if (OnFilterChanged) OnFilterChanged();
  if (OnFilterChangedExtra) OnFilterChangedExtra();
}

void FilterMount::_Element(PellowBase::CharacterElementType element) {
  SelectedElement = element;
  _Fire();
}

void FilterMount::PressTab(int index) {
  using E = PellowBase::CharacterElementType;
  static constexpr E kTabs[] = {E::Fire, E::Ice, E::Wind, E::Light, E::Dark};
  if (index < 0 || index >= 5) return;
  _Element(kTabs[index]);
}

void FilterMount::ClickMountTypeMenu(int index) {
  static constexpr PellowBase::MountType kTypes[] = {PellowBase::MountType::Bull, PellowBase::MountType::Horse};
  SelectedMountType = index >= 1 && index <= 2 ? kTypes[index - 1] : PellowBase::MountType::None;
  _Fire();
}

void FilterMount::OnDisable() { SelectedMountType = PellowBase::MountType::None; }

}  // namespace VantrelPuzzle::Collection
