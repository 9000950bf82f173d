/*
 * Shows a price with its item icon and colours it by whether the player can pay. SetCost writes
 * the text at once and starts an icon load that finishes later; a generation counter ties each
 * load to the price that asked for it. SetCostText can also be called alone, and then the icon
 * stays as it is.
 */
#include "gameui/common/CostIndicator.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {

void CostIndicator::SetCost(PellowBase::ItemType itemType, int64_t cost) {
  CurrentItemType = itemType;
  _cost = cost;
  // Raised even when no load follows, so a load still running for the previous item cannot put its
  // icon on this price.
  const uint64_t generation = ++_iconGeneration;
  if (Engine::Image* icon = itemIcon.Get()) Drovane::Utils::SetObjectActive(icon->gameObject(), false);
  _iconPath.clear();
  Data::DataTable* tables = Data::DataTable::Instance();
  // Mounts have no single row for their kind.
  if (tables && tables->itemTable && itemType != PellowBase::ItemType::Mount)
    if (const Data::IItem* row = tables->itemTable->GetItem(itemType)) _iconPath = row->IconPath();
  if (!_iconPath.empty()) _LoadIconAsync(Engine::Ref<CostIndicator>(this), _iconPath, generation).Forget();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // Without the state mirror the price counts as not affordable: the text takes notEnoughColor and
  // the linked button is disabled.
  SetCostText(std::to_string(cost), mirror && mirror->IsEnoughAssetForDiamond(itemType, cost));
}

void CostIndicator::SetCostText(const std::string& costText, bool isEnough) {
  if (Engine::Text* text = textCost.Get()) {
    text->SetText(costText);
    text->color = isEnough ? enoughColor : notEnoughColor;
  }
  if (Drovane::DisableStateButton* button = linkedButton.Get()) button->SetDisableState(!isEnough);
}

Engine::Task<> CostIndicator::_LoadIconAsync(Engine::Ref<CostIndicator> self, std::string iconPath,
                                             uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  std::shared_ptr<Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(iconPath, Drovane::AssetCacheType::Overall);
  // The indicator may be gone by the time the load ends, so it is fetched from the reference only
  // after the wait.
  CostIndicator* indicator = self.Get();
  // A later price started its own load: this icon is no longer the indicator's.
  if (!indicator || indicator->_iconGeneration != generation || !sprite) co_return;
  if (Engine::Image* icon = indicator->itemIcon.Get()) {
    icon->sprite = sprite;
    Drovane::Utils::SetObjectActive(icon->gameObject(), true);
  }
}

void CostIndicator::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(textCost);
  map.Remap(itemIcon);
  map.Remap(linkedButton);
}

}  // namespace VantrelPuzzle
