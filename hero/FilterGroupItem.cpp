/*
 * Keeps one record of an element, a rarity and a sort choice, and passes it whole to the owner's
 * callback when a tab or sort button changes it. Set-up goes through _ResetTabs, which wires the
 * tabs and picks the unrestricted ones while _init is false, so the change methods can run without
 * notifying the owner. Set-up also clears CallBackEvent, so an owner assigns it after SetInit or
 * SetInitWithOutSort, not before.
 */
#include "hero/FilterGroupItem.h"

#include "engine/CloneMap.h"

namespace VantrelPuzzle::Hero {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

void FilterGroupItem::_ResetTabs(bool sortGrade) {
  CallBackEvent = nullptr;
  // Must be false before the tabs are touched: the change methods end in _CallBackEvent, which
  // then returns early.
  _init = false;
  filterData = FilterGroupData{};
  filterData.sortGrade = sortGrade;
  // The tab callbacks hold a Ref and resolve it on each call, so a tab whose bar is gone does
  // nothing.
  Engine::Ref<FilterGroupItem> self(this);
  if (elementGroupTabsCheckOn) {
    for (auto& tab : attributeTypeTabs)
      if (CharacterElementTypeTab* t = tab.Get())
        t->callback = [self](PellowBase::CharacterElementType type, bool refresh) {
          if (FilterGroupItem* me = self.Get()) me->ChangeAtttributeTabs(type, refresh);
        };
    ChangeAtttributeTabs(PellowBase::CharacterElementType::ALL, false);
  }
  // A group that is switched off is hidden, and its filter value stays at the unrestricted default
  // set above.
  Show(elementGroupObj, elementGroupTabsCheckOn);
  if (rarityGroupTabsCheckOn) {
    for (auto& tab : rarityTypeTab)
      if (RarityTypeTab* t = tab.Get())
        t->callback = [self](PellowBase::EquipmentRarityType rarity, bool refresh) {
          if (FilterGroupItem* me = self.Get()) me->ChangeRarityTabs(rarity, refresh);
        };
    ChangeRarityTabs(PellowBase::EquipmentRarityType::All, false);
  }
  Show(rarityGroupObj, rarityGroupTabsCheckOn);
}

void FilterGroupItem::SetInit() {
  _ResetTabs(true);
  OnClickSortUpDown(false);
  OnClickSortToGrade();
  _init = true;
}

void FilterGroupItem::SetInitWithOutSort() {
  _ResetTabs(false);
  _ShowSortKeyMarks();
  _init = true;
}

void FilterGroupItem::ChangeAtttributeTabs(PellowBase::CharacterElementType elementType, bool) {
  filterData.elementType = elementType;
  // Tabs are matched by value, so ALL selects the tab whose type is ALL and deselects the others.
  for (auto& tab : attributeTypeTabs)
    if (CharacterElementTypeTab* t = tab.Get()) t->ChangeState(t->type == elementType);
  _CallBackEvent();
}

void FilterGroupItem::ChangeRarityTabs(PellowBase::EquipmentRarityType rarity, bool) {
  filterData.rarityType = rarity;
  for (auto& tab : rarityTypeTab)
    if (RarityTypeTab* t = tab.Get()) t->ChangeState(t->rarityType == rarity);
  _CallBackEvent();
}

void FilterGroupItem::OnClickSortUpDown(bool isChageUp) {
  filterData.sortUp = isChageUp;
  Show(sortUp, isChageUp);
  Show(sortDown, !isChageUp);
  _CallBackEvent();
}

// Grade and level exclude each other: either handler sets one flag and clears the other before the
// owner sees the record.
void FilterGroupItem::OnClickSortToGrade() {
  filterData.sortLevel = false;
  filterData.sortGrade = true;
  _ShowSortKeyMarks();
  _CallBackEvent();
}

void FilterGroupItem::OnClickToSortToLevel() {
  filterData.sortLevel = true;
  filterData.sortGrade = false;
  _ShowSortKeyMarks();
  _CallBackEvent();
}

void FilterGroupItem::_ShowSortKeyMarks() {
  Show(sortLevel, filterData.sortLevel);
  Show(sortGrad, filterData.sortGrade);
}

void FilterGroupItem::_CallBackEvent() {
  if (!_init || !CallBackEvent) return;
  // A copy: the owner may set up the bar again from inside its callback.
  auto callback = CallBackEvent;
  callback(filterData);
}

void FilterGroupItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(elementGroupObj);
  for (auto& t : attributeTypeTabs) map.Remap(t);
  map.Remap(rarityGroupObj);
  for (auto& t : rarityTypeTab) map.Remap(t);
  map.Remap(sortUp);
  map.Remap(sortDown);
  map.Remap(sortLevel);
  map.Remap(sortGrad);
}

}  // namespace VantrelPuzzle::Hero
