#pragma once
#include <cstdint>
#include <functional>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/TabButton.h"
#include "hero/collection/DropdownHero.h"
#include "hero/collection/DropdownMount.h"

namespace VantrelPuzzle::Collection {

// The equipment bar: a tab per slot, the set view and a hero choice; the
// owning panel rebuilds its list from these values on OnFilterChanged.
class FilterEquipment : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, FilterEquipment)
  ENGINE_COMPONENT(FilterEquipment)

  PellowBase::EquipmentSlotType EquipSlot = PellowBase::EquipmentSlotType::Hair;
  bool IsSet = false;
  // -1 is every hero.
  int32_t HeroId = -1;
  // Tabs 0-5 in the order of PressTab; the chosen one shows its disabled look,
  // so pressing it again changes nothing.
  Engine::Ref<Drovane::TabButton> equipSlotTab;
  Engine::Ref<DropdownHero> dropdownHero;
  Engine::Ref<Engine::GameObject> setButton;
  std::function<void()> OnFilterChanged;
  // Extra listeners (the growth tab's track header), called after OnFilterChanged.
  std::function<void()> OnFilterChangedExtra;
  bool setButtonShown = true;

  void ClickHair() { _Slot(PellowBase::EquipmentSlotType::Hair); }
  void ClickAcc() { _Slot(PellowBase::EquipmentSlotType::Acc); }
  void ClickBody() { _Slot(PellowBase::EquipmentSlotType::Body); }
  void ClickPants() { _Slot(PellowBase::EquipmentSlotType::Pants); }
  void ClickShoes() { _Slot(PellowBase::EquipmentSlotType::Shoes); }
  void ClickGloves() { _Slot(PellowBase::EquipmentSlotType::Gloves); }
  // The set view: no slot tab stays chosen, so any of them leads back.
  void ClickSet();
  // Tab i in the bar's order Hair, Acc, Body, Pants, Shoes, Gloves; the tab
  // group shows it chosen.
  void PressTab(int index);
  // Takes the hero dropdown's changes and starts the slot tab group.
  void Awake() override;
  // Hiding the bar marks slot tab 0 chosen and puts the hero dropdown back on
  // every hero, and the value with it, without notice.
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _OnHeroFilterChanged();
  void _Slot(PellowBase::EquipmentSlotType slot);
  void _Fire();
};

// The mount bar: a tab per element and a mount-type choice.
class FilterMount : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, FilterMount)
  ENGINE_COMPONENT(FilterMount)

  PellowBase::CharacterElementType SelectedElement = PellowBase::CharacterElementType::Fire;
  // Tabs 0-4 in the order of PressTab.
  Engine::Ref<Drovane::TabButton> elementTab;
  Engine::Ref<DropdownMount> dropdownMount;
  std::function<void()> OnFilterChanged;
  std::function<void()> OnFilterChangedExtra;

  void ClickFire() { _Element(PellowBase::CharacterElementType::Fire); }
  void ClickIce() { _Element(PellowBase::CharacterElementType::Ice); }
  void ClickWind() { _Element(PellowBase::CharacterElementType::Wind); }
  void ClickLight() { _Element(PellowBase::CharacterElementType::Light); }
  void ClickDark() { _Element(PellowBase::CharacterElementType::Dark); }
  // Tab i in the bar's order Fire, Ice, Wind, Light, Dark; the tab group
  // shows it chosen.
  void PressTab(int index);
  // The dropdown's choice; None (every type) without one. Hiding the bar
  // hides the dropdown, which goes back to every type.
  PellowBase::MountType SelectedMountType() const;
  // Takes the mount dropdown's changes and starts the element tab group.
  void Awake() override;
  // Hiding the bar marks element tab 0 chosen (the element stays as it is).
  void OnDisable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The mount-type dropdown's choice changed.
  void _OnMountFilterChanged() { _Fire(); }
  void _Element(PellowBase::CharacterElementType element);
  void _Fire();
};

}  // namespace VantrelPuzzle::Collection
