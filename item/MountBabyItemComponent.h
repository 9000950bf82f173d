/*
 * Declares a view that shows one of three looks: a filled slot, an empty slot or the unknown look.
 * Callers enter through the setters, which store the item data and slot type; image loading then
 * runs as a coroutine that can outlast the call. Private state is small: the slot type, and a
 * counter that tells a running load whether it is still the current one.
 */
#pragma once
#include <cstdint>

#include "PellowTypes.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "item/BaseItemComponent.h"

namespace VantrelPuzzle::Data {
class MountBabyTableData;
}

namespace VantrelPuzzle::GameItem {

// A mount baby: icon with rarity background and mark; no grade, no level.
class MountBabyItemComponent : public BaseItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, MountBabyItemComponent)
  ENGINE_COMPONENT(MountBabyItemComponent)

  static constexpr const char* NotMountBabyMessage = "MountBabyItemComponent - 마운트 데이터가 아닙니다.";

  // This and emptySlotObj are switched together: one is on for a filled or empty slot, and both
  // are off for the unknown look.
  Engine::Ref<Engine::GameObject> mountSlotObj;
  Engine::Ref<Engine::GameObject> emptySlotObj;
  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> lineImg;
  Engine::Ref<Engine::Image> rarityMarkImg;

  PellowBase::MountSlotType SlotType() const { return _slotType; }

  void SetEmptySlot(PellowBase::MountSlotType slotType);
  void SetMountBaby(const Data::MountBabyTableData& mountBabyTableData);
  void SetMount(int32_t mountTableId, PellowBase::MountSlotType slotType);

  using BaseItemComponent::SetItem;
  void SetItem(int32_t itemId, int64_t amount) override;
  Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount) override;
  void SetItem(const Data::IItem* item, int64_t amount) override;
  Engine::Task<> SetItemAsync(const Data::IItem* item, int64_t amount) override;

  // Starts the image load without waiting for it, so the sprites may change after the call
  // returns.
  virtual void _UpdateIcon();
  virtual void OnClickEquip();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The row to show; none for none (the unknown look is shown) or another kind.
  const Data::MountBabyTableData* _Row(const Data::IItem* item);
  void _Show(const Data::MountBabyTableData& row);
  void _ShowUnknown();
  Engine::Task<> _SetImage();
  // Static so that the coroutine reaches the view only through `self`, which has to be checked
  // after each await.
  static Engine::Task<> _LoadImages(Engine::Ref<MountBabyItemComponent> self, uint64_t generation);

  PellowBase::MountSlotType _slotType = PellowBase::MountSlotType::None;
  // Number of the newest load. It only goes up; a load keeps the value it started with and gives
  // up once the two differ.
  uint64_t _imageGeneration = 0;
};

}  // namespace VantrelPuzzle::GameItem
