/*
 * Opens a small window for one item and fills in its picture, name and description. Show checks
 * its input, registers the template and asks the window manager for the window; SetItem then runs
 * in the manager's callback, once there is a window to fill. Build makes the widget tree that
 * SetItem writes to, and RemapReferences carries the references to those widgets over to a clone.
 */
#include "hero/ItemUseUI.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/IItem.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::GameItem {

void ItemUseUI::Show(const Data::IItem* item) {
  if (!item) {
    Engine::Log::Warning("item: use window asked for an item without a row; nothing opens");
    return;
  }
  Drovane::UIManager* ui = Drovane::UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("item: no window manager for the item use window");
    return;
  }
  // Comes before the Show call below, which asks for the window by type and needs its template to
  // be known.
  Register();
  ui->Show<ItemUseUI>([item](ItemUseUI* window) { window->SetItem(item); }, {}, false,
                      [] { Engine::Log::Error("item: the item use window could not be shown"); });
}

// Keeps the pointer and does not copy the row, so the row must outlive its use by the window. Each
// label is tested first, so a window built without one still fills the rest.
void ItemUseUI::SetItem(const Data::IItem* itemData) {
  _shownItem = itemData;
  if (!itemData) {
    Engine::Log::Warning("item: the item use window was given no row");
    if (itemName) itemName->SetText("");
    if (itemDesc) itemDesc->SetText("");
    return;
  }
  // -1: the view shows no count.
  if (Hero::InventoryItem* view = item.Get()) view->SetItem(itemData, -1);
  if (itemName) itemName->SetText(itemData->LocalizedName());
  if (itemDesc) itemDesc->SetText(itemData->ItemDescription());
}

void ItemUseUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(contentRoot);
  map.Remap(item);
  map.Remap(itemName);
  map.Remap(itemDesc);
}

Drovane::BaseUI* ItemUseUI::Build(Engine::GameObject* go, const nlohmann::json&) {
  using namespace WindowParts;
  auto* window = go->AddComponent<ItemUseUI>();
  Engine::GameObject* content = Child(go, "Content");
  window->contentRoot = content;
  auto* view = Child(content, "Item")->AddComponent<Hero::InventoryItem>();
  auto* plain = Child(view->gameObject(), "View")->AddComponent<ItemComponent>();
  plain->itemIcon = AddImage(plain->gameObject(), "Icon");
  plain->count = AddText(plain->gameObject(), "Count");
  view->item = plain;
  window->item = view;
  window->itemName = AddText(content, "ItemName");
  window->itemDesc = AddText(content, "ItemDesc");
  return window;
}

void ItemUseUI::Register() {
  Drovane::WindowTemplates::RegisterKind();
  Drovane::WindowTemplates::Register("ItemUseUI", &ItemUseUI::Build);
}

}  // namespace VantrelPuzzle::GameItem
