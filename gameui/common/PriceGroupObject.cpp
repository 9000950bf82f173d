/*
 * Shows up to two costs in the asset panels: each cost becomes a record, and its panel is filled
 * before it is shown.
 */
#include "gameui/common/PriceGroupObject.h"

#include <array>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/UIAssetPanelData.h"

namespace VantrelPuzzle::Shop {

namespace {

// An empty record keeps item id 0, so its panel stays hidden.
UIAssetPanelData Record(int32_t id, int64_t count) {
  // Negative ids become 0 here, and the count is dropped with them.
  if (id <= 0) {
    UIAssetPanelData none;
    none.ItemId = 0;
    return none;
  }
  return UIAssetPanelData(id, count);
}

}  // namespace

void PriceGroupObject::SetItemPrice(int32_t id1, int64_t count1, int32_t id2, int64_t count2) {
  const std::array<UIAssetPanelData, 2> records = {Record(id1, count1), Record(id2, count2)};
  // Every panel goes off first because the loop below reaches two at most: a third panel in the
  // list would otherwise stay as it was.
  for (auto& ref : priceType)
    if (AssetPanelUI* panel = ref.Get()) panel->gameObject()->SetActive(false);
  for (size_t i = 0; i < priceType.size() && i < records.size(); ++i) {
    AssetPanelUI* panel = priceType[i].Get();
    if (!panel) continue;
    panel->SetAssetData(records[i]);
    panel->gameObject()->SetActive(records[i].ItemId > 0);
  }
}

void PriceGroupObject::RemapReferences(const Engine::CloneMap& map) {
  for (auto& ref : priceType) map.Remap(ref);
}

}  // namespace VantrelPuzzle::Shop
