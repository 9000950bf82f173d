/*
 * Shows a piece of equipment in one of three looks: filled slot, empty slot, or neither when the
 * item has no row. The row supplies slot type and rarity, while ServerDataContainer supplies the
 * owned grade and the slot's level. Texts and buttons are set at once, and the background and
 * rarity mark follow from a coroutine that carries the _imageGeneration it was started with. A
 * click checks the empty look first and only then uses the row.
 */
#include "gameui/item/EquipItemComponent.h"

#include <optional>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/item/ItemViewSupport.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

namespace {

using Hero::GetGameUIAtlasPath;

Network::ServerDataContainer* Mirror() { return Network::ServerDataContainer::TryInstance(); }

// Null both without a container and without a record; callers treat the two alike.
const Network::ClientEquipmentSlotData* SlotRecord(PellowBase::EquipmentSlotType slotType) {
  Network::ServerDataContainer* mirror = Mirror();
  return mirror ? mirror->GetEquipmentSlotData(slotType) : nullptr;
}

}  // namespace

void EquipItemComponent::EnableEquipButton(bool enable) {
  if (Drovane::ButtonEx* button = equipBtn.Get()) button->SetInteractable(enable);
}

void EquipItemComponent::SetEmptySlot(PellowBase::EquipmentSlotType slotType) {
  // A new generation marks image loads begun for the previous look as outdated.
  ++_imageGeneration;
  SetShown(itemSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), true);
  // A click on the empty look passes this type on and never reaches the row, so item data left
  // from before does not matter.
  _slotType = slotType;
  EnableEquipButton(ItemViewSupport::Editable());
}

void EquipItemComponent::SetEquipment(const Data::EquipmentTableData& equipmentTableData) {
  _SetEquipment(equipmentTableData);
  _UpdateIcon();
}

void EquipItemComponent::SetEquipment(int32_t equipmentTableId) {
  // Equipment shares the item id space at an offset: table id 7 is looked up as EquipmentItemMinID
  // + 7.
  SetItem(Data::ItemTable::EquipmentItemMinID + equipmentTableId, 0);
}

void EquipItemComponent::_ShowUnknown() {
  // Neither look: a tap on it must open nothing.
  ++_imageGeneration;
  SetItemData(nullptr);
  // Also cancels an icon load under way, so a late sprite cannot appear on the blank view.
  _ClearIcon();
  SetShown(itemSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), false);
  EnableEquipButton(false);
}

void EquipItemComponent::_SetEquipment(const Data::EquipmentTableData& row) {
  SetShown(itemSlotObj.Get(), true);
  SetShown(emptySlotObj.Get(), false);
  // Only the address is kept, so the argument must be a lasting table row, not a temporary.
  SetItemData(&row);
  Network::ServerDataContainer* mirror = Mirror();
  const Network::ClientEquipData* owned = mirror ? mirror->GetEquipmentData(row.Id) : nullptr;
  // A piece the player does not own gets grade 0, which turns every star off.
  if (CharacterGrade* stars = grade.Get()) stars->SetGrade(owned ? owned->Grade : 0);
  if (Engine::Text* level = levelTxt.Get()) {
    if (const Network::ClientEquipmentSlotData* slot = SlotRecord(row.SlotType)) {
      level->SetText(Localization::GetLocalString("Common/UI_Level_Dot", slot->Level));
      // The flag tells a label hidden here for want of a record from one that was already
      // inactive. Only the former is shown again once a record exists, so a label hidden by
      // SetRewardView beforehand stays hidden.
      if (_levelHiddenForMissingSlot) SetShown(level, true);
      _levelHiddenForMissingSlot = false;
    } else if (level->gameObject()->activeSelf()) {
      // No record of the hero's slot: reading its level would fail, so the level hides.
      SetShown(level, false);
      _levelHiddenForMissingSlot = true;
    }
  }
  EnableEquipButton(ItemViewSupport::Editable());
}

Engine::Task<> EquipItemComponent::_LoadImages(Engine::Ref<EquipItemComponent> self, uint64_t generation) {
  auto opening = _IconThenRow(self, generation);
  const Data::EquipmentTableData* row = co_await opening;
  if (!row) co_return;
  // OnClickEquip ignores clicks while the slot type is None, so it is stored before the remaining
  // images load.
  self->_slotType = row->SlotType;
  const auto atlas = GetGameUIAtlasPath::AtlasTypes::Common;
  const auto cache = Drovane::AssetCacheType::OutGame;
  // An unassigned image is skipped before a sprite is requested for it.
  if (self->bgImg.IsAssigned()) {
    auto bg = _SpriteInto(self, &EquipItemComponent::bgImg,
                          GetGameUIAtlasPath::GetItemRarityBgSpriteName(atlas, row->Rarity), cache, generation);
    // A false result ends the sequence, so the rarity mark is not requested either. The mark's own
    // result is not needed, as nothing follows it.
    if (!co_await bg) co_return;
  }
  if (self->rarityMarkImg.IsAssigned()) {
    auto mark = _SpriteInto(self, &EquipItemComponent::rarityMarkImg,
                            GetGameUIAtlasPath::GetItemRarityRankSpriteName(atlas, row->Rarity), cache, generation);
    co_await mark;
  }
}

void EquipItemComponent::OnClickEquip() {
  if (_slotType == PellowBase::EquipmentSlotType::None) return;
  if (Engine::GameObject* empty = emptySlotObj.Get(); empty && empty->activeSelf()) {
    const PellowBase::EquipmentSlotType slotType = _slotType;
    if (IItemPopups* popups = ItemViewSupport::Popups()) popups->ShowEquipChange(slotType);
    return;
  }
  // A null row, or one of another item kind, gives null here and the click opens nothing.
  const auto* row = dynamic_cast<const Data::EquipmentTableData*>(ItemData());
  if (!row) return;
  const Network::ClientEquipmentSlotData* slot = SlotRecord(row->SlotType);
  // The popup runs a frame later: it takes a copy of the record, not a pointer into the mirror.
  std::optional<Network::ClientEquipmentSlotData> slotCopy;
  // An empty optional tells the popup that the slot has no record.
  if (slot) slotCopy = *slot;
  if (IItemPopups* popups = ItemViewSupport::Popups()) popups->ShowEquipInfo(*row, slotCopy);
}

void EquipItemComponent::SetRewardView() {
  SetShown(levelTxt.Get(), false);
  SetShown(grade.Get(), false);
}

void EquipItemComponent::RemapReferences(const Engine::CloneMap& map) {
  // The base remaps the icon; the references below are this class's own.
  BaseItemComponent::RemapReferences(map);
  map.Remap(itemSlotObj);
  map.Remap(emptySlotObj);
  map.Remap(bgImg);
  map.Remap(lineImg);
  map.Remap(rarityMarkImg);
  map.Remap(levelTxt);
  map.Remap(grade);
  map.Remap(equipBtn);
}

}  // namespace VantrelPuzzle::GameItem
