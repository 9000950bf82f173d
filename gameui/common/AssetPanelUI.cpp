/*
 * Fills a cost panel in two stages: a setter writes the figures at once, then starts an icon load
 * that finishes later. The owned count comes from the server mirror, or from the caller in
 * SetAssetCustomAmount. A generation number ties each load to the setter that started it, so only
 * the latest load may change the image.
 */
#include "gameui/common/AssetPanelUI.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {

namespace {

Network::ServerDataContainer* Mirror() { return Network::ServerDataContainer::Instance(); }

std::string IconPathOf(const Data::IItem* item) { return item ? item->IconPath() : std::string(); }

}  // namespace

void AssetPanelUI::SetAssetData(const UIAssetPanelData& itemTypeCostAmount) {
  Drovane::Utils::SetObjectActive(gameObject(), true);
  SetAsset(itemTypeCostAmount.itemType, itemTypeCostAmount.itemCost);
}

void AssetPanelUI::SetAsset(PellowBase::ItemType itemType, int64_t itemCost) {
  Network::ServerDataContainer* mirror = Mirror();
  // Without a mirror the player counts as owning nothing: a cost of 50 is then not enough, while a
  // cost of 0 still is.
  _SetCommon(mirror ? mirror->GetItemCountForDiamond(itemType) : 0, itemCost);
  Data::DataTable* tables = Data::DataTable::Instance();
  // Mount is not looked up by kind, so item stays null, the path comes out empty and the icon
  // stays hidden.
  const Data::IItem* item = nullptr;
  if (tables && tables->itemTable && itemType != PellowBase::ItemType::Mount)
    item = tables->itemTable->GetItem(itemType);
  _LoadIcon(IconPathOf(item));
}

void AssetPanelUI::SetAsset(int32_t itemID, int64_t itemCost) {
  if (GameItem::ComplexItemComponent* slot = complexItemComponent.Get()) slot->SetItem(itemID, itemCost);
  Network::ServerDataContainer* mirror = Mirror();
  _SetCommon(mirror ? mirror->GetItemCount(itemID) : 0, itemCost);
  Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemID) : nullptr;
  _LoadIcon(IconPathOf(item));
}

void AssetPanelUI::SetAssetCustomAmount(PellowBase::ItemType itemType, int64_t itemAmount, int64_t itemCost) {
  _SetCommon(itemAmount, itemCost);
  Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* item = nullptr;
  if (tables && tables->itemTable && itemType != PellowBase::ItemType::Mount)
    item = tables->itemTable->GetItem(itemType);
  _LoadIcon(IconPathOf(item));
}

void AssetPanelUI::Deactive() { Drovane::Utils::SetObjectActive(gameObject(), false); }

void AssetPanelUI::_SetCommon(int64_t owned, int64_t itemCost) {
  if (assetCostAmount) assetCostAmount->SetText(Drovane::Utils::ToEnoughCost(owned, itemCost));
  // Owning exactly the cost is enough: 100 against 100 passes, 99 does not.
  _isEnough = owned >= itemCost;
  if (itemAmountTxt) itemAmountTxt->SetText(std::to_string(itemCost));
}

void AssetPanelUI::_LoadIcon(const std::string& iconPath) {
  // Raised before the empty-path return, so setting an item without an icon also outdates a load
  // still in flight.
  uint64_t generation = ++_iconGeneration;
  // Hidden until the new sprite arrives, so the previous item's icon does not stand beside the new
  // figures.
  if (itemTypeImage) Drovane::Utils::SetObjectActive(itemTypeImage->gameObject(), false);
  if (iconPath.empty()) return;
  _LoadIconAsync(Engine::Ref<AssetPanelUI>(this), iconPath, generation).Forget();
}

// Static and given a Ref because the panel may be gone by the time the load completes. The path is
// taken by value: a reference to the caller's temporary string would dangle once the coroutine
// suspends.
Engine::Task<> AssetPanelUI::_LoadIconAsync(Engine::Ref<AssetPanelUI> self, std::string iconPath, uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  Engine::Task<std::shared_ptr<Engine::Sprite>> load =
      assets->LoadAssetAsync<Engine::Sprite>(iconPath, Drovane::AssetCacheType::Overall);
  std::shared_ptr<Engine::Sprite> sprite = co_await load;
  AssetPanelUI* panel = self.Get();
  // A later setter started its own load: this icon is no longer the panel's.
  if (!panel || panel->_iconGeneration != generation) co_return;
  if (!sprite) co_return;  // a failed load leaves the icon hidden
  if (Engine::Image* image = panel->itemTypeImage.Get()) {
    image->sprite = sprite;
    Drovane::Utils::SetObjectActive(image->gameObject(), true);
  }
}

void AssetPanelUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemTypeImage);
  map.Remap(itemAmountTxt);
  map.Remap(complexItemComponent);
  map.Remap(assetCostAmount);
}

}  // namespace VantrelPuzzle
