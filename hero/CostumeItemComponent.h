/*
 * Declares a costume slot whose state is a pointer to a design row and a counter that tells icon
 * loads apart. The Set methods choose what the slot shows, and the click handlers act on the row
 * or the marks left by them.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "framework/ui/ButtonEx.h"

namespace VantrelPuzzle::Data {
class EquipCostumeTableData;
}

namespace VantrelPuzzle::GameItem {

// The hero's costume slot: icon, the shown-on-rider marks and a gray look.
class CostumeItemComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CostumeItemComponent)
  ENGINE_COMPONENT(CostumeItemComponent)

  Engine::Ref<Engine::GameObject> itemSlotObj;
  Engine::Ref<Engine::GameObject> emptySlotObj;
  Engine::Ref<Engine::Image> itemIcon;
  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> lineImg;
  Engine::Ref<Engine::Image> rarityMarkImg;
  // [0] shown on the rider, [1] not shown.
  std::array<Engine::Ref<Engine::GameObject>, 2> showingMarkObj;
  Engine::Ref<Drovane::ButtonEx> equipBtn;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> grayEffects;

  // Null for an empty slot and for an id without a row.
  const Data::EquipCostumeTableData* CostumeTableData() const { return _costumeTableData; }

  void SetEmptySlot();
  // An id without a row shows neither look and opens nothing.
  void SetCostume(int32_t costumeTableId);
  // Keeps the row's address, so the row must stay alive while the slot shows it.
  void SetCostume(const Data::EquipCostumeTableData& equipCostumeTableData);
  void SetGrayEffect(bool grayOn);
  void SetCostumeShowOnOff(bool showOn);
  // Reads the active flag of mark [0]; false when that mark is not assigned.
  bool IsCostumeShowOn() const;
  void OnClickCostumeShowOnOff(bool onOff);
  void OnClickShowCostumeInfo();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _EnableButton(bool enable);
  Engine::Task<> _SetImage();
  // Static with a Ref argument, so no raw pointer to the slot has to survive the wait.
  static Engine::Task<> _LoadIcon(Engine::Ref<CostumeItemComponent> self, uint64_t generation);

  const Data::EquipCostumeTableData* _costumeTableData = nullptr;
  uint64_t _imageGeneration = 0;
};

}  // namespace VantrelPuzzle::GameItem
