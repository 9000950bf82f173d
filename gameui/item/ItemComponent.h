#pragma once
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "gameui/item/BaseItemComponent.h"

namespace VantrelPuzzle::GameItem {

// The plain item view: icon and count. A negative amount shows no count.
class ItemComponent : public BaseItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ItemComponent)
  ENGINE_COMPONENT(ItemComponent)

  Engine::Ref<Engine::Text> count;

  using BaseItemComponent::SetItem;
  // An id without a row leaves ItemData null and shows neither icon nor count.
  void SetItem(int32_t itemId, int64_t amount) override;
  Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount) override;
  void SetItem(const Data::IItem* item, int64_t amount) override;
  Engine::Task<> SetItemAsync(const Data::IItem* item, int64_t amount) override;

  void UpdateCount(int64_t amount);
  // Diamonds in full ("#,##0"), every other type abbreviated.
  void SetItemFullNumber(int32_t itemId, int64_t amount);
  void SetItemFullNumber(const Data::IItem* item, int64_t amount);

  // What a count text shows for an amount: 9,999 / 10K / 2M / 1B.
  static std::string CountText(int64_t amount);

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  virtual void _SetItem(const Data::IItem* item, int64_t amount);
  Engine::Task<> _UpdateIcon();
  void _SetCountText(int64_t amount, bool fullNumber);
};

}  // namespace VantrelPuzzle::GameItem
