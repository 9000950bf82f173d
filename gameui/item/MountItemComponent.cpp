/*
 * Shows a mount, an empty slot or a blank view, and opens the matching pop-up on a click. Names
 * and rarity come from the table row, while grade and slot level are read from the server data
 * container during filling, so they do not follow later changes by themselves. Sprites load in a
 * coroutine tagged with a generation number, which the empty and blank states raise to outdate
 * earlier loads.
 */
#include "gameui/item/MountItemComponent.h"

#include "PellowEnums.h"
#include "data/ItemTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/item/ItemViewSupport.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

namespace {

using Hero::GetGameUIAtlasPath;

Network::ServerDataContainer* Mirror() {
  return Network::ServerDataContainer::TryInstance();
}

// Null both when the container does not exist and when it has no record for the element, so
// callers handle a single case.
const Network::ClientMountSlotData* SlotRecord(PellowBase::CharacterElementType element) {
  Network::ServerDataContainer* mirror = Mirror();
  return mirror ? mirror->GetMountSlotData(element) : nullptr;
}

}  // namespace

void MountItemComponent::SetEmptySlot(PellowBase::MountSlotType slotType) {
  ++_imageGeneration;
  SetShown(mountSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), true);
  _slotType = slotType;
  if (Drovane::ButtonEx* button = equipBtn.Get()) button->SetInteractable(ItemViewSupport::Editable());
}

void MountItemComponent::SetMount(const Data::MountTableData& mountTableData) {
  _SetMountData(mountTableData);
  _UpdateIcon();
}

void MountItemComponent::SetMount(int32_t mountTableId, PellowBase::MountSlotType slotType) {
  // Mount 12 is looked up as item MountItemMinID + 12. The slot type is set on its own, as SetItem
  // does not receive it.
  SetItem(Data::ItemTable::MountItemMinID + mountTableId, 0);
  _slotType = slotType;
}

void MountItemComponent::_ShowUnknown() {
  ++_imageGeneration;
  SetItemData(nullptr);
  _ClearIcon();
  SetShown(mountSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), false);
  if (Drovane::ButtonEx* button = equipBtn.Get()) button->SetInteractable(false);
}

void MountItemComponent::_SetMountData(const Data::MountTableData& row) {
  SetShown(mountSlotObj.Get(), true);
  SetShown(emptySlotObj.Get(), false);
  SetItemData(&row);
  Network::ServerDataContainer* mirror = Mirror();
  const Network::ClientMountData* owned = mirror ? mirror->GetMountData(row.Id) : nullptr;
  // A mount that is not owned, or a missing container, gives grade 0.
  if (CharacterGrade* stars = grade.Get()) stars->SetGrade(owned ? owned->Grade : 0);
  if (Engine::Text* level = levelTxt.Get()) {
    if (const Network::ClientMountSlotData* slot = SlotRecord(row.ElementType)) {
      level->SetText(Localization::GetLocalString("Common/UI_Level_Dot", slot->Level));
      if (_levelHiddenForMissingSlot) SetShown(level, true);
      _levelHiddenForMissingSlot = false;
    } else if (level->gameObject()->activeSelf()) {
      SetShown(level, false);
      // Remembers that the missing record hid the text, so the next mount with a record shows it
      // again. A text that was already hidden, for example by SetRewardView, does not set the
      // flag, and a later update changes its words without showing it.
      _levelHiddenForMissingSlot = true;
    }
  }
  if (Drovane::ButtonEx* button = equipBtn.Get()) button->SetInteractable(ItemViewSupport::Editable());
}

Engine::Task<> MountItemComponent::_LoadImages(Engine::Ref<MountItemComponent> self, uint64_t generation) {
  auto opening = _IconThenRow(self, generation);
  const Data::MountTableData* row = co_await opening;
  if (!row) co_return;
  const auto atlas = GetGameUIAtlasPath::AtlasTypes::Common;
  // Built before the first sprite load, so the row is not read again after those suspensions.
  // Entry i belongs to targets[i]: 0 is the background, 1 the rarity mark, 2 the element mark.
  const std::string addresses[] = {GetGameUIAtlasPath::GetItemRarityBgSpriteName(atlas, row->Rarity),
                                   GetGameUIAtlasPath::GetItemRarityRankSpriteName(atlas, row->Rarity),
                                   GetGameUIAtlasPath::GetElementSpriteName(atlas, row->ElementType)};
  Engine::Ref<Engine::Image> MountItemComponent::*targets[] = {&MountItemComponent::bgImg,
                                                                &MountItemComponent::rarityMarkImg,
                                                                &MountItemComponent::elementalTypeMarkImg};
  for (size_t i = 0; i < 3; ++i) {
    auto load = _SpriteInto(self, targets[i], addresses[i], Drovane::AssetCacheType::Overall, generation);
    if (!co_await load) co_return;
  }
}

void MountItemComponent::OnClickEquip() {
  // Checked before the item data, because SetEmptySlot leaves the previous mount's row in place
  // and the cast below could still succeed.
  if (Engine::GameObject* empty = emptySlotObj.Get(); empty && empty->activeSelf()) {
    const PellowBase::MountSlotType slotType = _slotType;
    if (IItemPopups* popups = ItemViewSupport::Popups()) popups->ShowMountChange(slotType);
    return;
  }
  const auto* row = dynamic_cast<const Data::MountTableData*>(ItemData());
  if (!row) return;
  const Network::ClientMountSlotData* slot = SlotRecord(row->ElementType);
  const int32_t level = slot ? slot->Level : 0;
  const PellowBase::MountSlotType slotType = _slotType;
  if (IItemPopups* popups = ItemViewSupport::Popups()) popups->ShowMountInfo(*row, slotType, level);
}

void MountItemComponent::SetRewardView() {
  SetShown(levelTxt.Get(), false);
  SetShown(grade.Get(), false);
}

void MountItemComponent::RemapReferences(const Engine::CloneMap& map) {
  // Every Ref declared in this class is listed here; a new one needs its own line to be remapped
  // in a clone.
  BaseItemComponent::RemapReferences(map);
  map.Remap(mountSlotObj);
  map.Remap(emptySlotObj);
  map.Remap(bgImg);
  map.Remap(lineImg);
  map.Remap(rarityMarkImg);
  map.Remap(elementalTypeMarkImg);
  map.Remap(levelTxt);
  map.Remap(grade);
  map.Remap(equipBtn);
}

}  // namespace VantrelPuzzle::GameItem
