/*
 * Declares a view that shows a mount baby or an empty slot and remembers the slot type given to
 * it. The shared template base supplies the item handling, and this class plugs in its own row
 * filling, unknown display and image loading.
 */
#pragma once
#include <cstdint>

#include "PellowEnums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "gameui/item/TypedItemComponent.h"

namespace VantrelPuzzle::Data {
class MountBabyTableData;
}

namespace VantrelPuzzle::GameItem {

// A mount baby: icon with rarity background and mark; no grade, no level.
class MountBabyItemComponent : public TypedItemComponent<MountBabyItemComponent, Data::MountBabyTableData> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, MountBabyItemComponent)
  ENGINE_COMPONENT(MountBabyItemComponent)

  static constexpr const char* NotOursMessage = "MountBabyItemComponent - 마운트 데이터가 아닙니다.";

  Engine::Ref<Engine::GameObject> mountSlotObj;
  Engine::Ref<Engine::GameObject> emptySlotObj;
  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> lineImg;
  Engine::Ref<Engine::Image> rarityMarkImg;

  PellowBase::MountSlotType SlotType() const { return _slotType; }

  void SetEmptySlot(PellowBase::MountSlotType slotType);
  void SetMountBaby(const Data::MountBabyTableData& mountBabyTableData);
  void SetMount(int32_t mountTableId, PellowBase::MountSlotType slotType);

  virtual void OnClickEquip();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // Lets the base template reach the private hooks below.
  friend class TypedItemComponent<MountBabyItemComponent, Data::MountBabyTableData>;
  void _SetMountBaby(const Data::MountBabyTableData& row);
  // Gives _SetMountBaby the fixed name FillRow, so the base template can use it without knowing
  // this class's own method name.
  static constexpr void (MountBabyItemComponent::*FillRow)(const Data::MountBabyTableData&) =
      &MountBabyItemComponent::_SetMountBaby;
  void _ShowUnknown();
  static Engine::Task<> _LoadImages(Engine::Ref<MountBabyItemComponent> self, uint64_t generation);

  // Stays None until SetEmptySlot or SetMount stores a type; SetMountBaby leaves it as it was.
  PellowBase::MountSlotType _slotType = PellowBase::MountSlotType::None;
};

}  // namespace VantrelPuzzle::GameItem
