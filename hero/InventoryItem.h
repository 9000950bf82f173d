#pragma once
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "gameui/item/ItemComponent.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::Hero {

// Which items the inventory lets the player use: boxes and ticket charges.
class InventoryCheck {
 public:
  static bool InventoryUseCheckItem(const Data::IItem* item);
};

// One inventory cell: the item view with its count, and the use action for
// usable items. Keeps the row it shows, never a record of the mirror.
class InventoryItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, InventoryItem)
  ENGINE_COMPONENT(InventoryItem)

  using UseAction = std::function<void(const Data::IItem* item, int32_t amount)>;

  Engine::Ref<GameItem::ItemComponent> item;

  // The row of `itemId` with its count; the action is kept only for a usable item.
  void SetItem(int32_t itemId, int64_t amount, UseAction action);
  // An item without a use action; a negative amount shows no count.
  void SetItem(const Data::IItem* itemData, int64_t amount);
  // Keeps the data and count and completes once the view has its icon; a mount
  // stays hidden and completes at once. The use action is left as it is.
  Engine::Task<> SetItemAsync(const Data::IItem* itemData, int64_t amount);
  void SetEmpty();
  // The tap: the information pop-up, in inventory mode for a usable item
  // (whose use button does nothing when the cell has no action).
  void ShowItemInfo();

  const Data::IItem* ItemData() const { return _itemData; }
  int64_t Amount() const { return _amount; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _DoCallBackAction(int32_t amount);
  static Engine::Task<> _SetItemAsync(Engine::Ref<InventoryItem> self, const Data::IItem* itemData, int64_t amount);
  const Data::IItem* _itemData = nullptr;
  UseAction _callBackAction;
  int64_t _amount = 0;
};

}  // namespace VantrelPuzzle::Hero
