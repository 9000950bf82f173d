/*
 * Writes a cost into its text against what the player holds, and keeps the type, the cost and the
 * icon's address for the getters. The held amount is read once per SetCost, so a later change in
 * holdings shows only after another call.
 */
#include "lobby/common/CostIndicator.h"

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "engine/CloneMap.h"
#include "framework/core/Utils.h"
#include "framework/scene/StandInLog.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle {

void CostIndicator::SetCost(PellowBase::ItemType itemType, int64_t cost) {
  Drovane::StandInLog::Announce("CostIndicator");
  Drovane::StandInLog::Record("CostIndicator.SetCost " + std::to_string(static_cast<int>(itemType)) + " " +
                              std::to_string(cost));
  _itemType = itemType;
  _cost = cost;
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // Without server data the player counts as holding 0, and the cost is still drawn.
  const int64_t held = mirror ? mirror->GetItemCountForDiamond(itemType) : 0;
  if (Engine::Text* text = costText.Get()) text->SetText(Drovane::Utils::ToEnoughCostOnly(held, cost));
  // Cleared first, so a Mount or a type without a row does not keep the address from the previous
  // call.
  _iconPath.clear();
  Data::DataTable* tables = Data::DataTable::Instance();
  // Mounts have no single row for their type.
  if (tables && tables->itemTable && itemType != PellowBase::ItemType::Mount) {
    if (const Data::IItem* row = tables->itemTable->GetItem(itemType)) _iconPath = row->IconPath();
  }
}

void CostIndicator::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(icon);
  map.Remap(costText);
}

}  // namespace VantrelPuzzle
