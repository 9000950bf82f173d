#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/ui/Slider.h"
#include "gameui/item/ItemCountByID.h"

namespace VantrelPuzzle::GameItem {

// The ranch warehouse stock of one item: amount, a fill bar, and a full mark
// with its own text colour once the stock reaches its maximum.
class ItemCountForWarehouse : public ItemCountByID {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ItemCountForWarehouse)
  ENGINE_COMPONENT(ItemCountForWarehouse)

  Engine::Ref<Engine::Slider> slider;
  Engine::Ref<Engine::GameObject> maxObject;
  Engine::Color maxFontColor = Engine::Color::white();

  void _UpdateCount() override;

  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::GameItem
