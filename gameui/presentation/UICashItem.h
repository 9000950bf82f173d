#pragma once
#include <cstdint>
#include <string>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle {

// The icon of a currency or item and how much of it the player owns, read
// when set or enabled (both diamond kinds as one sum, plain digits).
class UICashItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UICashItem)
  ENGINE_COMPONENT(UICashItem)

  PellowBase::ItemType myItemType = PellowBase::ItemType::None;
  Engine::Ref<Engine::Image> itemTypeImage;
  Engine::Ref<Engine::Text> assetCostAmount;

  void SetItem(PellowBase::ItemType itemType);
  void SetItem(int32_t itemID);
  uint64_t IconGeneration() const { return _iconGeneration; }

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Show(int64_t amount, const std::string& iconPath);
  static Engine::Task<> _Load(Engine::Ref<UICashItem> self, std::string iconPath, uint64_t generation);
  uint64_t _iconGeneration = 0;
};

// A layout marker of the shop's product slots; it does nothing.
class ShopProductLimitCount : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, ShopProductLimitCount)
  ENGINE_COMPONENT(ShopProductLimitCount)
};

}  // namespace VantrelPuzzle
