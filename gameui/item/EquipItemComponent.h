/*
 * Declares the view that draws one equipment row or an empty equipment slot, and leaves the
 * handling common to item views to TypedItemComponent. That base is instantiated with this class,
 * and the friend declaration together with FillRow lets it reach the private _SetEquipment. The
 * public SetEquipment overloads start from a row or a table id, while SetEmptySlot starts from a
 * slot type alone.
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
class EquipmentTableData;
}

namespace VantrelPuzzle::GameItem {

// A piece of equipment (or the hero's empty equipment slot): icon, rarity
// background and mark, the owned grade's stars and the hero slot's level.
class EquipItemComponent : public TypedItemComponent<EquipItemComponent, Data::EquipmentTableData> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, EquipItemComponent)
  ENGINE_COMPONENT(EquipItemComponent)

  static constexpr const char* NotOursMessage = "EquipItemComponent - 장비 데이터가 아닙니다.";

  Engine::Ref<Engine::GameObject> itemSlotObj;
  Engine::Ref<Engine::GameObject> emptySlotObj;
  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> lineImg;
  Engine::Ref<Engine::Image> rarityMarkImg;
  Engine::Ref<Engine::Text> levelTxt;
  Engine::Ref<CharacterGrade> grade;
  Engine::Ref<Drovane::ButtonEx> equipBtn;

  PellowBase::EquipmentSlotType SlotType() const { return _slotType; }

  void EnableEquipButton(bool enable);
  void SetEmptySlot(PellowBase::EquipmentSlotType slotType);
  void SetEquipment(const Data::EquipmentTableData& equipmentTableData);
  void SetEquipment(int32_t equipmentTableId);

  void SetRewardView() override;

  virtual void OnClickEquip();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The base needs this to name private members here, such as FillRow and _SetEquipment.
  friend class TypedItemComponent<EquipItemComponent, Data::EquipmentTableData>;
  void _SetEquipment(const Data::EquipmentTableData& row);
  // A compile-time member pointer, so that code holding just the class type can fill a row without
  // knowing the method's name.
  static constexpr void (EquipItemComponent::*FillRow)(const Data::EquipmentTableData&) =
      &EquipItemComponent::_SetEquipment;
  void _ShowUnknown();
  // Static and given a Ref instead of using this, so the task can check whether the component
  // still exists. The generation comes by value: the task keeps the number it was started with.
  static Engine::Task<> _LoadImages(Engine::Ref<EquipItemComponent> self, uint64_t generation);

  PellowBase::EquipmentSlotType _slotType = PellowBase::EquipmentSlotType::None;
  bool _levelHiddenForMissingSlot = false;
};

}  // namespace VantrelPuzzle::GameItem
