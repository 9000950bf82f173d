#pragma once
#include <cstdint>

#include "PellowTypes.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonEx.h"
#include "item/BaseItemComponent.h"
#include "item/CharacterGrade.h"

namespace VantrelPuzzle::Data {
class MountTableData;
}

namespace VantrelPuzzle::GameItem {

// A mount (or a deck's empty mount slot): icon, rarity background and mark,
// element mark, the owned grade's stars and the element slot's level.
class MountItemComponent : public BaseItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, MountItemComponent)
  ENGINE_COMPONENT(MountItemComponent)

  static constexpr const char* NotMountMessage = "MountItemComponent - 마운트 데이터가 아닙니다.";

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
  void SetMount(int32_t mountTableId, PellowBase::MountSlotType slotType);

  using BaseItemComponent::SetItem;
  // These keep the slot type the view had.
  void SetItem(int32_t itemId, int64_t amount) override;
  Engine::Task<> SetItemAsync(int32_t itemId, int64_t amount) override;
  void SetItem(const Data::IItem* item, int64_t amount) override;
  Engine::Task<> SetItemAsync(const Data::IItem* item, int64_t amount) override;
  void SetRewardView() override;

  virtual void _UpdateIcon();
  virtual void OnClickEquip();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The row to show; none for none (the unknown look is shown) or another kind.
  const Data::MountTableData* _Row(const Data::IItem* item);
  void _SetMountData(const Data::MountTableData& row);
  void _ShowUnknown();
  Engine::Task<> _SetImage();
  static Engine::Task<> _LoadImages(Engine::Ref<MountItemComponent> self, uint64_t generation);

  PellowBase::MountSlotType _slotType = PellowBase::MountSlotType::None;
  uint64_t _imageGeneration = 0;
  bool _levelHiddenForMissingSlot = false;
};

}  // namespace VantrelPuzzle::GameItem
