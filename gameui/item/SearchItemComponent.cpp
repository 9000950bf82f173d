/*
 * Shows one item in one of three looks (plain item, mount, mount baby), chosen by the item's type.
 * Both SetItem forms end in the same steps: store the row and amount, raise _generation, switch
 * the looks and start the image loads. Each load carries the generation it began with and compares
 * it with the view's before writing a sprite, so a slow load for an earlier item cannot overwrite
 * a later one. The mount look also reads grade and slot level from ServerDataContainer.
 */
#include "gameui/item/SearchItemComponent.h"

#include "PellowEnums.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/item/BaseItemComponent.h"
#include "gameui/item/ItemComponent.h"
#include "gameui/item/ItemViewSupport.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

void SearchItemComponent::SetItem(int32_t itemId, int64_t amount) {
  // A null row is passed on as it is; the other overload then clears the view.
  SetItem(BaseItemComponent::FindItem(itemId, "the search point view"), amount);
}

void SearchItemComponent::SetItem(const Data::IItem* itemData, int64_t amount) {
  _itemAmount = amount;
  _ItemData = itemData;
  // This must come before _SelectItemComponent, which starts loads tagged with the current value.
  // If it goes from 4 to 5, a load tagged 4 is dropped and the new ones, tagged 5, may write.
  ++_generation;
  _SelectItemComponent();
}

bool SearchItemComponent::IsMountItem() const {
  return _ItemData && _ItemData->ItemType() == PellowBase::ItemType::Mount;
}

void SearchItemComponent::_SelectItemComponent() {
  const Data::IItem* item = _ItemData;
  if (!item) {
    // With no item all three looks go dark, and the raised generation already stops loads still
    // under way.
    for (Engine::GameObject* go : {itemObj.Get(), mountObj.Get(), mountBabyObj.Get()}) SetShown(go, false);
    return;
  }
  switch (item->ItemType()) {
    case PellowBase::ItemType::MountBaby:
      SetShown(mountObj.Get(), false);
      SetShown(mountRankBgImg.Get(), false);
      // The amount is kept but not written here; only the default look calls _UpdateCount.
      SetShown(mountBabyObj.Get(), true);
      SetShown(itemObj.Get(), false);
      SetItemIcon(item->IconPath()).Forget();
      break;
    case PellowBase::ItemType::Mount:
      SetShown(mountObj.Get(), true);
      SetShown(mountRankBgImg.Get(), true);
      SetShown(mountBabyObj.Get(), false);
      SetShown(itemObj.Get(), false);
      _SetMountData();
      break;
    default:
      SetShown(mountObj.Get(), false);
      SetShown(mountRankBgImg.Get(), false);
      SetShown(mountBabyObj.Get(), false);
      SetShown(itemObj.Get(), true);
      _UpdateCount();
      SetItemIcon(item->IconPath()).Forget();
      break;
  }
}

void SearchItemComponent::_SetMountData() {
  // The cast gives null when the row is not a mount row; the grade then falls to 0 and the level
  // is hidden.
  const auto* row = dynamic_cast<const Data::MountTableData*>(_ItemData);
  Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const Network::ClientMountData* owned = mirror && row ? mirror->GetMountData(row->Id) : nullptr;
  if (CharacterGrade* grade = mountGrade.Get()) grade->SetGrade(owned ? owned->Grade : 0);
  if (Engine::Text* level = mountLevelTxt.Get()) {
    // The level belongs to the slot of the mount's element, not to the mount, so mounts of one
    // element show the same level.
    const Network::ClientMountSlotData* slot = mirror && row ? mirror->GetMountSlotData(row->ElementType) : nullptr;
    SetShown(level, slot != nullptr);
    if (slot) level->SetText(Localization::GetLocalString("Common/UI_Level_Dot", slot->Level));
  }
  _SetMountImage(Engine::Ref<SearchItemComponent>(this), _generation).Forget();
}

void SearchItemComponent::_UpdateCount() {
  Engine::Text* count = countTxt.Get();
  if (!count) return;
  // Zero is a real count and is shown as such; a negative amount, like the initial -1, hides the
  // text.
  SetShown(count, _itemAmount >= 0);
  if (_itemAmount >= 0) count->SetText(ItemComponent::CountText(_itemAmount));
}

// Uses the current generation without raising it, so calling this again for the same item does not
// cancel the earlier load.
Engine::Task<> SearchItemComponent::SetItemIcon(const std::string&) {
  return _LoadIcon(Engine::Ref<SearchItemComponent>(this), _generation);
}

Engine::Task<> SearchItemComponent::_LoadIcon(Engine::Ref<SearchItemComponent> self, uint64_t generation) {
  const Data::IItem* item = _ItemData;
  if (!item) co_return;
  auto load = ItemViewSupport::LoadSprite(item->IconPath(), Drovane::AssetCacheType::Overall);
  auto sprite = co_await load;
  SearchItemComponent* view = self.Get();
  // The view may have been destroyed or set again during the wait, so it is reached through the
  // reference and checked before any member is used.
  if (!view || view->_generation != generation) co_return;
  if (Engine::Image* icon = view->itemIcon.Get()) icon->sprite = std::move(sprite);
}

Engine::Task<> SearchItemComponent::_SetMountImage(Engine::Ref<SearchItemComponent> self, uint64_t generation) {
  const auto* row = dynamic_cast<const Data::MountTableData*>(_ItemData);
  // The images load one after another: icon, rarity background, element mark.
  auto icon = _LoadIcon(self, generation);
  co_await icon;
  // A row that is not a mount row still gets its icon, but no background or mark.
  if (!row) co_return;
  using Hero::GetGameUIAtlasPath;
  const auto atlas = GetGameUIAtlasPath::AtlasTypes::Common;
  auto rarity = ItemViewSupport::LoadSprite(GetGameUIAtlasPath::GetItemRarityBgSpriteName(atlas, row->Rarity),
                                            Drovane::AssetCacheType::OutGame);
  auto rarityBg = co_await rarity;
  SearchItemComponent* view = self.Get();
  if (!view || view->_generation != generation) co_return;
  if (Engine::Image* bg = view->mountRankBgImg.Get()) bg->sprite = std::move(rarityBg);
  auto element = ItemViewSupport::LoadSprite(GetGameUIAtlasPath::GetElementSpriteName(atlas, row->ElementType),
                                             Drovane::AssetCacheType::Overall);
  auto mark = co_await element;
  // The second wait needs its own check; the earlier result says nothing about what happened
  // since.
  view = self.Get();
  if (!view || view->_generation != generation) co_return;
  if (Engine::Image* img = view->mountElementalTypeMarkImg.Get()) img->sprite = std::move(mark);
}

// Covers the object references only; the item, amount and generation are left alone. A new
// reference field needs its own line here.
void SearchItemComponent::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemIcon);
  map.Remap(itemObj);
  map.Remap(mountObj);
  map.Remap(mountBabyObj);
  map.Remap(countTxt);
  map.Remap(mountRankBgImg);
  map.Remap(mountElementalTypeMarkImg);
  map.Remap(mountLevelTxt);
  map.Remap(mountGrade);
}

}  // namespace VantrelPuzzle::GameItem
