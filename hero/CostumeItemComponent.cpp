/*
 * Drives one costume slot through three states: empty, showing a costume row, or blank for an id
 * that has no row. Each change of state sets the row pointer, switches the slot objects and the
 * button, and raises _imageGeneration, so an icon load still running for an earlier state drops
 * its result. The click handlers start from what the last change left: one opens the info popup
 * for the stored row, the other flips the shown marks and then calls the hero screen.
 */
#include "hero/CostumeItemComponent.h"

#include <set>

#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "gameui/item/BaseItemComponent.h"
#include "gameui/item/ItemViewSupport.h"
#include "hero/HeroItemPops.h"
#include "hero/UIHero.h"

namespace VantrelPuzzle::GameItem {

void CostumeItemComponent::_EnableButton(bool enable) {
  if (Drovane::ButtonEx* button = equipBtn.Get()) button->SetEnabled(enable);
}

void CostumeItemComponent::SetEmptySlot() {
  // Raising the counter without starting a load makes a pending load fail its generation check, so
  // it cannot bring back the icon of the costume just removed.
  ++_imageGeneration;
  SetShown(itemSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), true);
  _costumeTableData = nullptr;
  _EnableButton(ItemViewSupport::Editable());
}

void CostumeItemComponent::SetCostume(int32_t costumeTableId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::EquipCostumeTableData* row =
      tables && tables->costumeTable ? tables->costumeTable->FindCostumeData(costumeTableId) : nullptr;
  if (row) {
    SetCostume(*row);
    return;
  }
  // The set is shared by all slots, so an id without a row is logged once per run however many
  // slots ask for it.
  static std::set<int32_t> logged;
  if (logged.insert(costumeTableId).second)
    Engine::Log::Warning("item: CostumeItemComponent has no row for costume " + std::to_string(costumeTableId) +
                         "; shown empty");
  ++_imageGeneration;
  _costumeTableData = nullptr;
  SetShown(itemIcon.Get(), false);
  SetShown(itemSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), false);
  _EnableButton(false);
}

void CostumeItemComponent::SetCostume(const Data::EquipCostumeTableData& equipCostumeTableData) {
  SetShown(itemSlotObj.Get(), true);
  SetShown(emptySlotObj.Get(), false);
  // Must be stored before _SetImage, since _LoadIcon takes the icon path from this pointer.
  _costumeTableData = &equipCostumeTableData;
  _EnableButton(ItemViewSupport::Editable());
  _SetImage().Forget();
}

Engine::Task<> CostumeItemComponent::_SetImage() {
  return _LoadIcon(Engine::Ref<CostumeItemComponent>(this), ++_imageGeneration);
}

Engine::Task<> CostumeItemComponent::_LoadIcon(Engine::Ref<CostumeItemComponent> self, uint64_t generation) {
  CostumeItemComponent* view = self.Get();
  if (!view) co_return;
  // The old icon goes first, so the previous costume is not seen during the load. It stays hidden
  // if no sprite arrives.
  SetShown(view->itemIcon.Get(), false);
  if (!view->itemIcon.IsAssigned() || !view->_costumeTableData) co_return;
  auto load = ItemViewSupport::LoadSprite(view->_costumeTableData->IconPath(), Drovane::AssetCacheType::Overall);
  auto sprite = co_await load;
  // The component may be gone after the wait, so the reference is resolved again before a member
  // is touched.
  view = self.Get();
  // No cancel token here: a newer costume's load owns the icon instead.
  if (!view || view->_imageGeneration != generation || !sprite) co_return;
  if (Engine::Image* icon = view->itemIcon.Get()) {
    icon->sprite = sprite;
    SetShown(icon, true);
  }
}

void CostumeItemComponent::SetGrayEffect(bool grayOn) {
  for (auto& effect : grayEffects) {
    if (Engine::GrayOutEffect* gray = effect.Get()) gray->SetEnabled(grayOn);
  }
}

// Where editing is off both marks are hidden, so IsCostumeShowOn then reports false even after a
// call with true.
void CostumeItemComponent::SetCostumeShowOnOff(bool showOn) {
  const bool editable = ItemViewSupport::Editable();
  SetShown(showingMarkObj[0].Get(), editable && showOn);
  SetShown(showingMarkObj[1].Get(), editable && !showOn);
}

bool CostumeItemComponent::IsCostumeShowOn() const {
  const Engine::GameObject* mark = showingMarkObj[0].Get();
  return mark && mark->activeSelf();
}

void CostumeItemComponent::OnClickCostumeShowOnOff(bool onOff) {
  SetCostumeShowOnOff(onOff);
  if (!Drovane::UIManager::IsAssigned()) return;
  if (Hero::UIHero* hero = Drovane::UIManager::Instance()->GetUI<Hero::UIHero>()) {
    if (hero->UpdateHeroCostumeEquipMap()) hero->ReInitAfterHeroDataUpdate(true);
  }
}

void CostumeItemComponent::OnClickShowCostumeInfo() {
  const Data::EquipCostumeTableData* row = _costumeTableData;
  if (!row) return;
  // The lambda captures the row and not the slot, so the popup does not depend on this component
  // staying alive.
  ItemViewSupport::OpenPopup<Hero::CostumeInfoPop>([row](Hero::CostumeInfoPop* pop) { pop->Init(*row); });
}

void CostumeItemComponent::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemSlotObj);
  map.Remap(emptySlotObj);
  map.Remap(itemIcon);
  map.Remap(bgImg);
  map.Remap(lineImg);
  map.Remap(rarityMarkImg);
  for (auto& mark : showingMarkObj) map.Remap(mark);
  map.Remap(equipBtn);
  for (auto& effect : grayEffects) map.Remap(effect);
}

}  // namespace VantrelPuzzle::GameItem
