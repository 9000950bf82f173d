/*
 * Shows the held amount of one item id, drawing it on enable and again on each callback from the
 * server data container until disabled.
 */
#include "gameui/item/ItemCountByID.h"

#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

void ItemCountByID::OnEnable() {
  if (!Network::ServerDataContainer::IsAssigned()) {
    _SetText("0");
    return;
  }
  _UpdateCount();
  Engine::Ref<ItemCountByID> self(this);
  // The Ref is resolved when the callback runs, so a destroyed widget is skipped.
  Network::ServerDataContainer::Instance()->RegistItemUpdateCallback(itemId, _who, [self] {
    if (ItemCountByID* widget = self.Get()) widget->_UpdateCount();
  });
}

void ItemCountByID::OnDisable() {
  if (!Network::ServerDataContainer::IsAssigned()) return;
  // Removes by the current itemId, so the id must not change while the component is enabled.
  Network::ServerDataContainer::Instance()->UnRegistItemUpdateCallback(itemId, _who);
}

void ItemCountByID::_UpdateCount() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  _SetText(Engine::Format::Number(mirror ? mirror->GetItemCount(itemId) : 0, "N0"));
}

void ItemCountByID::_SetText(const std::string& text) {
  if (Engine::Text* t = itemCount.Get()) t->SetText(text);
}

void ItemCountByID::RemapReferences(const Engine::CloneMap& map) { map.Remap(itemCount); }

}  // namespace VantrelPuzzle::GameItem
