#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "hero/InventoryItem.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::GameItem {

// A small window with an item's view (no count), name and description.
class ItemUseUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ItemUseUI)
  ENGINE_COMPONENT(ItemUseUI)

  // A null item (an id without a row) is logged and opens nothing.
  static void Show(const Data::IItem* item);

  Engine::Ref<Engine::GameObject> contentRoot;
  Engine::Ref<Hero::InventoryItem> item;
  Engine::Ref<Engine::Text> itemName;
  Engine::Ref<Engine::Text> itemDesc;

  void SetItem(const Data::IItem* itemData);
  const Data::IItem* ShownItem() const { return _shownItem; }

  void RemapReferences(const Engine::CloneMap& map) override;
  static Drovane::BaseUI* Build(Engine::GameObject* go, const nlohmann::json& params);
  // The window template. Idempotent.
  static void Register();

 private:
  const Data::IItem* _shownItem = nullptr;
};

}  // namespace VantrelPuzzle::GameItem
