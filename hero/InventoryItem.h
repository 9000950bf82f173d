#pragma once
#include "engine/core/TypeName.h"
#include "item/ItemComponent.h"

namespace VantrelPuzzle::Hero {

// Least form: the inventory's item view is the plain item view; SetItem(item,
// amount) with a negative amount shows no count.
class InventoryItem : public GameItem::ItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, InventoryItem)
  ENGINE_COMPONENT(InventoryItem)
};

}  // namespace VantrelPuzzle::Hero
