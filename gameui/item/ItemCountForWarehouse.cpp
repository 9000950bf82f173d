/*
 * Draws the warehouse stock of one item in three states: unknown, below its limit, or at its
 * limit. The inherited callback handling calls _UpdateCount, which looks the item up in the
 * warehouse data and sets text, bar and full mark together. Bar and mark exclude each other when
 * an entry exists.
 */
#include "gameui/item/ItemCountForWarehouse.h"

#include "PellowRecords.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "framework/core/Utils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

void ItemCountForWarehouse::_UpdateCount() {
  Engine::Slider* bar = slider.Get();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror || !mirror->BuildingWarehouseDatas) {
    // A dash stands for data that is not there, as distinct from a known stock of 0.
    _SetText("-");
    if (bar) bar->SetValue(0.0f);
    return;
  }
  auto it = mirror->BuildingWarehouseDatas->find(itemId);
  // An item without an entry counts as an empty stock: 0, an empty bar and no full mark.
  if (it == mirror->BuildingWarehouseDatas->end()) {
    _SetText("0");
    if (bar) bar->SetValue(0.0f);
    Drovane::Utils::SetObjectActive(maxObject, false);
    if (bar) Drovane::Utils::SetObjectActive(bar, true);
    return;
  }
  const PellowBase::BuildingWarehouseData& entry = it->second;
  _SetText(Engine::Format::Number(entry.Amount, "N0"));
  Engine::Text* text = itemCount.Get();
  // With 30 of 120 the bar is shown at 0.25; with 120 of 120, or more, the full mark replaces it.
  if (entry.Amount < entry.MaxAmount) {
    Drovane::Utils::SetObjectActive(maxObject, false);
    if (bar) {
      Drovane::Utils::SetObjectActive(bar, true);
      // A negative stock under a zero limit must not divide by zero.
      const double fill =
          entry.MaxAmount > 0 ? static_cast<double>(entry.Amount) / static_cast<double>(entry.MaxAmount) : 0.0;
      bar->SetValue(static_cast<float>(fill));
    }
    // Set back explicitly, because an earlier full stock may have left maxFontColor on the text.
    if (text) text->color = Engine::Color::white();
  } else {
    // Equal limits, 0 and 0 included, read as full.
    Drovane::Utils::SetObjectActive(maxObject, true);
    if (bar) Drovane::Utils::SetObjectActive(bar, false);
    if (text) text->color = maxFontColor;
  }
}

void ItemCountForWarehouse::RemapReferences(const Engine::CloneMap& map) {
  // The base remaps the amount text; just the fields added here follow.
  ItemCountByID::RemapReferences(map);
  map.Remap(slider);
  map.Remap(maxObject);
}

}  // namespace VantrelPuzzle::GameItem
