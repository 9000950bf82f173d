#pragma once
#include <cstdint>

#include "PellowFwd.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameui/common/UIAssetPanelData.h"
#include "gameui/item/ComplexItemComponent.h"

namespace VantrelPuzzle {

// What an action costs against what the player owns: icon, owned/needed (the
// owned part in the warning colour when short), optionally the needed amount
// alone. Figures are read from the mirror when set; owners set it again on change.
class AssetPanelUI : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, AssetPanelUI)
  ENGINE_COMPONENT(AssetPanelUI)

  Engine::Ref<Engine::Image> itemTypeImage;  // optional
  Engine::Ref<Engine::Text> itemAmountTxt;   // optional
  // Optional item slot; the by-id setter fills it with the item and the cost.
  Engine::Ref<GameItem::ComplexItemComponent> complexItemComponent;
  Engine::Ref<Engine::Text> assetCostAmount;

  bool IsEnough() const { return _isEnough; }

  // Shows the panel, then SetAsset by kind.
  void SetAssetData(const UIAssetPanelData& itemTypeCostAmount);
  void SetAsset(PellowBase::ItemType itemType, int64_t itemCost);
  void SetAsset(int32_t itemID, int64_t itemCost);
  // The caller's own amount (a deposit, say); leaves the panel's visibility alone.
  void SetAssetCustomAmount(PellowBase::ItemType itemType, int64_t itemAmount, int64_t itemCost);
  void Deactive();

  // Icon loads started so far. A completion of an older one is ignored, so a
  // panel set twice in quick succession never ends on the first item's icon.
  uint64_t IconGeneration() const { return _iconGeneration; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetCommon(int64_t owned, int64_t itemCost);
  void _LoadIcon(const std::string& iconPath);
  static Engine::Task<> _LoadIconAsync(Engine::Ref<AssetPanelUI> self, std::string iconPath, uint64_t generation);

  bool _isEnough = false;
  uint64_t _iconGeneration = 0;
};

}  // namespace VantrelPuzzle
