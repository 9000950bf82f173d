/*
 * Fills a counter with an owned amount and an icon. Both SetItem overloads read the amount from
 * the server data and the icon path from the item table, then pass them to _Show, which writes the
 * number at once and starts the icon load. The generation number shared by _Show and _Load lets
 * only the latest setting apply its icon.
 */
#include "gameui/presentation/UICashItem.h"

#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {

void UICashItem::OnEnable() {
  if (myItemType != PellowBase::ItemType::None) SetItem(myItemType);
}

void UICashItem::SetItem(PellowBase::ItemType itemType) {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* row = nullptr;
  if (itemType == PellowBase::ItemType::Mount)
    Engine::Log::Error("lobby: a currency counter cannot show mounts; no icon");
  else if (tables && tables->itemTable)
    row = tables->itemTable->GetItem(itemType);
  // Missing server data shows as 0 and a missing row as no icon; neither stops the other from
  // being shown.
  _Show(mirror ? mirror->GetItemCountForDiamond(itemType) : 0, row ? row->IconPath() : std::string());
}

void UICashItem::SetItem(int32_t itemID) {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::IItem* row = tables && tables->itemTable ? tables->itemTable->TryGetItem(itemID) : nullptr;
  _Show(mirror ? mirror->GetItemCount(itemID) : 0, row ? row->IconPath() : std::string());
}

void UICashItem::_Show(int64_t amount, const std::string& iconPath) {
  // Comes first because activation can run OnEnable and, through it, a nested SetItem with
  // myItemType; this call then writes its own number and takes the later generation, so it wins.
  Drovane::Utils::SetObjectActive(gameObject(), true);
  if (Engine::Text* text = assetCostAmount.Get()) text->SetText(std::to_string(amount));
  const uint64_t generation = ++_iconGeneration;
  // Hidden until the new icon arrives, so the old one never stands beside the new amount; with an
  // empty path it stays hidden.
  if (Engine::Image* image = itemTypeImage.Get()) Drovane::Utils::SetObjectActive(image->gameObject(), false);
  if (!iconPath.empty()) _Load(Engine::Ref<UICashItem>(this), iconPath, generation).Forget();
}

// Takes the path by value, since the caller's string may be gone when the load resumes, and a Ref
// because the counter may be too.
Engine::Task<> UICashItem::_Load(Engine::Ref<UICashItem> self, std::string iconPath, uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  std::shared_ptr<Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(iconPath, Drovane::AssetCacheType::Overall);
  // A later setting started its own load: this icon is no longer the counter's.
  UICashItem* item = self.Get();
  if (!item || item->_iconGeneration != generation || !sprite) co_return;
  if (Engine::Image* image = item->itemTypeImage.Get()) {
    image->sprite = sprite;
    Drovane::Utils::SetObjectActive(image->gameObject(), true);
  }
}

void UICashItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemTypeImage);
  map.Remap(assetCostAmount);
}

}  // namespace VantrelPuzzle
