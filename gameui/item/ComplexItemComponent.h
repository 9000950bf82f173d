#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "gameui/item/BaseItemComponent.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/ItemComponent.h"
#include "gameui/item/ItemViewType.h"
#include "gameui/item/MountBabyItemComponent.h"
#include "gameui/item/MountItemComponent.h"

namespace VantrelPuzzle::GameItem {

// Any item id: shows exactly one of its four children, the one for the row's
// item type (equipment, mount, mount baby, or the plain view for the rest).
class ComplexItemComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, ComplexItemComponent)
  ENGINE_COMPONENT(ComplexItemComponent)
  ComplexItemComponent() = default;
  ComplexItemComponent(const ComplexItemComponent&) = default;

  Engine::Ref<ItemComponent> item;
  Engine::Ref<EquipItemComponent> equip;
  Engine::Ref<MountItemComponent> mount;
  Engine::Ref<MountBabyItemComponent> mountBaby;

  const Data::IItem* ItemData() const { return _itemData; }
  int64_t Amount() const { return _Amount; }
  BaseItemComponent* SelectedItemComponent() const { return _selectedItemComponent.Get(); }

  // An id without a row (logged once per id) shows the plain child empty and opens nothing.
  virtual void SetItem(int32_t itemId, int64_t amount);
  virtual Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount);
  virtual void SetItem(const Data::IItem* itemData, int64_t amount);
  virtual Engine::Task<> SetItemAsync(const Data::IItem* itemData, int64_t amount);
  virtual void ShowItemInfo();
  void ShowItemInfo(int32_t viewType);
  void ShowItemInfo(ItemViewType viewType) { ShowItemInfo(static_cast<int32_t>(viewType)); }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  virtual void _PostSetItem() {}
  BaseItemComponent* _SelectItemComponent();

  const Data::IItem* _itemData = nullptr;
  int64_t _Amount = 0;
  Engine::Ref<BaseItemComponent> _selectedItemComponent;

 private:
  static Engine::Task<> _SetItemAsync(Engine::Ref<ComplexItemComponent> self, const Data::IItem* itemData,
                                      int64_t amount);
};

}  // namespace VantrelPuzzle::GameItem
