/*
 * Declares the mount view, which has two roots: one for the mount itself and one for the empty
 * slot, with at most one shown by each state. The template base works through the private hooks,
 * while the public setters fill the view from a row, resolve an id, or mark the slot empty. A
 * click acts on whichever state is current.
 */
#pragma once
#include <cstdint>

#include "PellowEnums.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/item/CharacterGrade.h"
#include "gameui/item/TypedItemComponent.h"

namespace VantrelPuzzle::Data {
class MountTableData;
}

namespace VantrelPuzzle::GameItem {

// A mount (or a deck's empty mount slot): icon, rarity background and mark,
// element mark, the owned grade's stars and the element slot's level. Setting
// an item keeps the slot type the view had.
class MountItemComponent : public TypedItemComponent<MountItemComponent, Data::MountTableData> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, MountItemComponent)
  ENGINE_COMPONENT(MountItemComponent)

  static constexpr const char* NotOursMessage = "MountItemComponent - 마운트 데이터가 아닙니다.";

  Engine::Ref<Engine::GameObject> mountSlotObj;
  Engine::Ref<Engine::GameObject> emptySlotObj;
  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> lineImg;
  Engine::Ref<Engine::Image> rarityMarkImg;
  Engine::Ref<Engine::Image> elementalTypeMarkImg;
  Engine::Ref<Engine::Text> levelTxt;
  Engine::Ref<CharacterGrade> grade;
  Engine::Ref<Drovane::ButtonEx> equipBtn;

  PellowBase::MountSlotType SlotType() const { return _slotType; }

  void SetEmptySlot(PellowBase::MountSlotType slotType);
  void SetMount(const Data::MountTableData& mountTableData);
  // Unlike the overload that takes a row, this one also replaces the slot type.
  void SetMount(int32_t mountTableId, PellowBase::MountSlotType slotType);

  void SetRewardView() override;

  virtual void OnClickEquip();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The base needs this to use FillRow, _ShowUnknown and _LoadImages, which are private.
  friend class TypedItemComponent<MountItemComponent, Data::MountTableData>;
  void _SetMountData(const Data::MountTableData& row);
  static constexpr void (MountItemComponent::*FillRow)(const Data::MountTableData&) =
      &MountItemComponent::_SetMountData;
  void _ShowUnknown();
  // Static with a Ref, so a running load does not depend on a raw this pointer.
  static Engine::Task<> _LoadImages(Engine::Ref<MountItemComponent> self, uint64_t generation);

  PellowBase::MountSlotType _slotType = PellowBase::MountSlotType::None;
  // Set when the level text is hidden because its element has no slot record, to tell that apart
  // from hiding by SetRewardView.
  bool _levelHiddenForMissingSlot = false;
};

}  // namespace VantrelPuzzle::GameItem
