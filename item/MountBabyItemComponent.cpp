/*
 * Fills a mount baby view and loads its images so that an old load can't overwrite a newer one. A
 * row passes through _Fill, which switches the slot objects and stores the row, then _UpdateIcon,
 * which starts the load. The load reads the row back from ItemData, so filling has to come first.
 * _imageGeneration links the two: starting a load or switching to the empty or unknown look raises
 * it, and a load that wakes to a different number stops.
 */
#include "item/MountBabyItemComponent.h"

#include "data/ItemTable.h"
#include "data/MountTable.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "hero/GetGameUIAtlasPath.h"
#include "hero/HeroItemPops.h"
#include "item/ItemViewSupport.h"

namespace VantrelPuzzle::GameItem {

using Hero::GetGameUIAtlasPath;

void MountBabyItemComponent::SetEmptySlot(PellowBase::MountSlotType slotType) {
  // Makes a load still in flight stop at its next check, so it can't paint a slot that has since
  // become empty.
  ++_imageGeneration;
  SetShown(mountSlotObj.Get(), false);
  SetShown(emptySlotObj.Get(), true);
  _slotType = slotType;
}

void MountBabyItemComponent::SetMountBaby(const Data::MountBabyTableData& mountBabyTableData) {
  _Fill(mountBabyTableData);
  _UpdateIcon();
}

void MountBabyItemComponent::SetMount(int32_t mountTableId, PellowBase::MountSlotType slotType) {
  // Mount babies have their own item id range: mount id 7 is looked up as MountBabyItemMinID + 7.
  SetItem(Data::ItemTable::MountBabyItemMinID + mountTableId, 0);
  _slotType = slotType;
}

void MountBabyItemComponent::_Fill(const Data::MountBabyTableData& row) {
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

void MountBabyItemComponent::_UpdateIcon() { _SetImage().Forget(); }

Engine::Task<> MountBabyItemComponent::_SetImage() {
  return _LoadImages(Engine::Ref<MountBabyItemComponent>(this), ++_imageGeneration);
}

// Takes a Ref instead of `this` because the view can be destroyed during an await; the pointer is
// fetched again after each one. Example: row A starts with generation 1, then row B with 2; when
// A's icon load resumes it finds 2 and returns before touching the background or mark.
Engine::Task<> MountBabyItemComponent::_LoadImages(Engine::Ref<MountBabyItemComponent> self, uint64_t generation) {
  MountBabyItemComponent* view = self.Get();
  if (!view || !view->ItemData()) co_return;
  SetShown(view->itemIcon.Get(), false);
  Engine::Task<> icon = view->SetItemIcon(view->ItemData()->IconPath());
  co_await icon;
  view = self.Get();
  if (!view || view->_imageGeneration != generation) co_return;
  const auto* row = dynamic_cast<const Data::MountBabyTableData*>(view->ItemData());
  if (!row) co_return;
  const auto atlas = GetGameUIAtlasPath::AtlasType::Common;
  auto bgLoad = ItemViewSupport::LoadSprite(GetGameUIAtlasPath::GetItemRarityBgSpriteName(atlas, row->Rarity),
                                            Drovane::AssetCacheType::OutGame);
  auto bg = co_await bgLoad;
  view = self.Get();
  if (!view || view->_imageGeneration != generation) co_return;
  // A null sprite leaves the previous background in place, and the mark is still loaded.
  if (Engine::Image* image = view->bgImg.Get(); image && bg) image->sprite = bg;
  auto markLoad = ItemViewSupport::LoadSprite(GetGameUIAtlasPath::GetItemRarityRankSpriteName(atlas, row->Rarity),
                                              Drovane::AssetCacheType::OutGame);
  auto mark = co_await markLoad;
  view = self.Get();
  if (!view || view->_imageGeneration != generation) co_return;
  if (Engine::Image* image = view->rarityMarkImg.Get(); image && mark) image->sprite = mark;
}

void MountBabyItemComponent::OnClickEquip() {
  const auto* row = dynamic_cast<const Data::MountBabyTableData*>(ItemData());
  if (!row) return;
  // The lambda holds a pointer to the row, not a copy, so the row must still exist when the
  // callback runs.
  ItemViewSupport::OpenPopup<Hero::MountBabyInfoPop>([row](Hero::MountBabyInfoPop* pop) { pop->Init(*row, false); });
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
