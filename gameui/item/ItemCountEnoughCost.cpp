/*
 * Redraws the held amount against a cost whenever the cost is set or the inherited item callback
 * fires.
 */
#include "gameui/item/ItemCountEnoughCost.h"

#include "framework/core/Utils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

void ItemCountEnoughCost::SetCost(int32_t cost) {
  _costAmount = cost;
  _UpdateText();
}

void ItemCountEnoughCost::_UpdateText() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const int64_t amount = mirror ? mirror->GetItemCountForDiamond(itemType) : 0;
  _SetText(Drovane::Utils::ToEnoughCost(amount, _costAmount));
  // Runs after the text is set, so a listener sees the new state.
  if (updateCallback) updateCallback();
}

}  // namespace VantrelPuzzle::GameItem
