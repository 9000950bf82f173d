/*
 * Holds the choices made on the equipment and mount bars and reports changes to whoever shows the
 * list. A press or dropdown change stores its value first and then fires callbacks without
 * arguments, so listeners read the fields back from the bar. Hiding a bar moves its tab mark back
 * to the first tab without firing.
 */
#include "hero/collection/CollectionFilters.h"

#include "data/DataTable.h"
#include "data/HeroTable.h"
#include "engine/CloneMap.h"

namespace VantrelPuzzle::Collection {

// The order matters to listeners: the list is rebuilt before the extra listener runs. Either may
// be unset.
void FilterEquipment::_Fire() {
  if (OnFilterChanged) OnFilterChanged();
  if (OnFilterChangedExtra) OnFilterChangedExtra();
}

void FilterEquipment::_Slot(PellowBase::EquipmentSlotType slot) {
  EquipSlot = slot;
  // Picking a slot is the way out of the set view; with IsSet left on, the list would go on
  // showing sets.
  IsSet = false;
  _Fire();
}

void FilterEquipment::ClickSet() {
  if (Drovane::TabButton* tab = equipSlotTab.Get()) tab->SelectTab(static_cast<Drovane::DisableStateButton*>(nullptr));
  IsSet = true;
  // Code that reads EquipSlot during the set view gets Hair, not the slot chosen before.
  EquipSlot = PellowBase::EquipmentSlotType::Hair;
  _Fire();
}

void FilterEquipment::PressTab(int index) {
  using S = PellowBase::EquipmentSlotType;
  // CollectionInfo::MoveToGrowthItemPos keeps a table in the same order and presses tabs by its
  // index, so the two must change together.
  static constexpr S kTabs[] = {S::Hair, S::Acc, S::Body, S::Pants, S::Shoes, S::Gloves};
  if (index < 0 || index >= 6) return;
  if (Drovane::TabButton* tab = equipSlotTab.Get()) tab->SelectTab(index);
  _Slot(kTabs[index]);
}

void FilterEquipment::Awake() {
  Engine::Ref<FilterEquipment> self(this);
  if (DropdownHero* dropdown = dropdownHero.Get())
    dropdown->SetChangedCallback([self] {
      if (FilterEquipment* me = self.Get()) me->_OnHeroFilterChanged();
    });
  if (Drovane::TabButton* tab = equipSlotTab.Get()) tab->InitTab();
}

void FilterEquipment::_OnHeroFilterChanged() {
  const DropdownHero* dropdown = dropdownHero.Get();
  const int index = dropdown ? dropdown->SelectedIndex : 0;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* heroes = tables && tables->heroTable ? &tables->heroTable->datas : nullptr;
  // Entry 0 stands for every hero, so entry 3 is table row 2. A missing table or an index past its
  // end also falls back to every hero.
  if (index <= 0 || !heroes || static_cast<size_t>(index) > heroes->size())
    HeroId = -1;
  else
    HeroId = (*heroes)[static_cast<size_t>(index - 1)].Id;
  _Fire();
}

void FilterEquipment::OnDisable() {
  // Without notice: the panel that shows the bar again presses its first tab.
  HeroId = -1;
  if (Drovane::TabButton* tab = equipSlotTab.Get()) tab->SelectTab(0);
}

void FilterEquipment::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(equipSlotTab);
  map.Remap(dropdownHero);
  map.Remap(setButton);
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
  if (Drovane::TabButton* tab = elementTab.Get()) tab->SelectTab(index);
  _Element(kTabs[index]);
}

PellowBase::MountType FilterMount::SelectedMountType() const {
  const DropdownMount* dropdown = dropdownMount.Get();
  return dropdown ? dropdown->SelectedMountType : PellowBase::MountType::None;
}

void FilterMount::Awake() {
  Engine::Ref<FilterMount> self(this);
  if (DropdownMount* dropdown = dropdownMount.Get())
    dropdown->SetChangedCallback([self] {
      if (FilterMount* me = self.Get()) me->_OnMountFilterChanged();
    });
  if (Drovane::TabButton* tab = elementTab.Get()) tab->InitTab();
}

void FilterMount::OnDisable() {
  if (Drovane::TabButton* tab = elementTab.Get()) tab->SelectTab(0);
}

void FilterMount::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(elementTab);
  map.Remap(dropdownMount);
}

}  // namespace VantrelPuzzle::Collection
