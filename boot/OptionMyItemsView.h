#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "gameui/item/ItemComponent.h"

namespace VantrelPuzzle::Data {
class ItemTableData;
}

namespace VantrelPuzzle::Boot {

// One owned currency or material in the options window's list.
class OptionMyListItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, OptionMyListItem)
  ENGINE_COMPONENT(OptionMyListItem)

  Engine::Ref<Engine::Text> itemName;
  Engine::Ref<Engine::Text> itemCount;
  Engine::Ref<GameItem::ItemComponent> assetItem;

  void SetData(const Data::ItemTableData& row);
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The owned gold, diamonds, iron and crops, in item table order.
class OptionMyItemsView : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Boot, OptionMyItemsView)
  ENGINE_COMPONENT(OptionMyItemsView)

  static constexpr const char* ItemTemplateName = "OptinoMyItemsView";

  Engine::Ref<Engine::LoopGridView> listMyItemView;
  std::vector<const Data::ItemTableData*> tableitems;

  // Hides the panel and collects the rows; the list fills when first shown.
  void SetInit();
  void Show();
  void OnClose();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::LoopGridViewItem* _GetItem(Engine::LoopGridView* grid, int index);
};

}  // namespace VantrelPuzzle::Boot
