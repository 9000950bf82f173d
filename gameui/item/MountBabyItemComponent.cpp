/*
 * Puts a view into one of three states: a mount baby, an empty slot, or nothing at all when the
 * item is unknown. Filling sets the two root objects and the item data, while sprites arrive
 * through a coroutine that carries a generation number. The empty and unknown states raise that
 * number, so loads begun earlier count as outdated.
 */
#include "gameui/item/MountBabyItemComponent.h"

#include "PellowEnums.h"
#include "data/ItemTable.h"
#include "data/MountTable.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/item/ItemViewSupport.h"

namespace VantrelPuzzle::GameItem {

using Hero::GetGameUIAtlasPath;

void MountBabyItemComponent::SetEmptySlot(PellowBase::MountSlotType slotType) {
  ++_imageGeneration;
  SetShown(mountSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), true);
  _slotType = slotType;
}

void MountBabyItemComponent::SetMountBaby(const Data::MountBabyTableData& mountBabyTableData) {
  _SetMountBaby(mountBabyTableData);
  _UpdateIcon();
}

void MountBabyItemComponent::SetMount(int32_t mountTableId, PellowBase::MountSlotType slotType) {
  // Turns the mount's table id into an item id by adding a base: id 3 becomes MountBabyItemMinID +
  // 3. The slot type is stored separately because SetItem is not given it.
  SetItem(Data::ItemTable::MountBabyItemMinID + mountTableId, 0);
  _slotType = slotType;
}

void MountBabyItemComponent::_SetMountBaby(const Data::MountBabyTableData& row) {
  SetShown(mountSlotObj.Get(), true);
  SetShown(emptySlotObj.Get(), false);
  SetItemData(&row);
}

void MountBabyItemComponent::_ShowUnknown() {
  ++_imageGeneration;
  SetItemData(nullptr);
  _ClearIcon();
  SetShown(mountSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), false);
}

// Takes a Ref instead of using this, since the view may be gone when an await resumes. The mark is
// requested only after the background step reports success.
Engine::Task<> MountBabyItemComponent::_LoadImages(Engine::Ref<MountBabyItemComponent> self, uint64_t generation) {
  auto opening = _IconThenRow(self, generation);
  const Data::MountBabyTableData* row = co_await opening;
  if (!row) co_return;
  const auto atlas = GetGameUIAtlasPath::AtlasTypes::Common;
  const auto cache = Drovane::AssetCacheType::OutGame;
  auto bg = _SpriteInto(self, &MountBabyItemComponent::bgImg,
                        GetGameUIAtlasPath::GetItemRarityBgSpriteName(atlas, row->Rarity), cache, generation);
  if (!co_await bg) co_return;
  auto mark = _SpriteInto(self, &MountBabyItemComponent::rarityMarkImg,
                          GetGameUIAtlasPath::GetItemRarityRankSpriteName(atlas, row->Rarity), cache, generation);
  co_await mark;
}

void MountBabyItemComponent::OnClickEquip() {
  // Null item data and a row of another type both make the cast null, and the click then does
  // nothing.
  const auto* row = dynamic_cast<const Data::MountBabyTableData*>(ItemData());
  if (!row) return;
  if (IItemPopups* popups = ItemViewSupport::Popups()) popups->ShowMountBabyInfo(*row);
}

void MountBabyItemComponent::RemapReferences(const Engine::CloneMap& map) {
  BaseItemComponent::RemapReferences(map);
  map.Remap(mountSlotObj);
  map.Remap(emptySlotObj);
  map.Remap(bgImg);
  map.Remap(lineImg);
  map.Remap(rarityMarkImg);
}

}  // namespace VantrelPuzzle::GameItem
