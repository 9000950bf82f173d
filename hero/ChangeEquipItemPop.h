#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "hero/FilterGroupItem.h"

namespace PellowShare::Packet::CGPacket {
struct GCEquipEquipmentAnsPacket;
struct GCUnEquipEquipmentAnsPacket;
struct GCEquipMountAnsPacket;
struct GCUnEquipMountAnsPacket;
}  // namespace PellowShare::Packet::CGPacket

namespace VantrelPuzzle::GameItem {
class EquipItemComponent;
class MountItemComponent;
}  // namespace VantrelPuzzle::GameItem

namespace VantrelPuzzle::Hero {

// One candidate of the change pop-up: icon, name, main stat and the marks.
class EquipItemSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipItemSlot)
  ENGINE_COMPONENT(EquipItemSlot)

  Engine::Ref<Engine::Text> itemNameTxt;
  Engine::Ref<Engine::GameObject> equipedMarkObj;
  Engine::Ref<Engine::GameObject> selectedLineObj;
  Engine::Ref<Engine::GameObject> equipItemInfoObj;
  Engine::Ref<GameItem::EquipItemComponent> itemComponent;
  Engine::Ref<Engine::Text> mainStatTxt;
  Engine::Ref<Engine::GameObject> equipMountInfoObj;
  Engine::Ref<GameItem::MountItemComponent> mountComponent;
  Engine::Ref<Engine::Text> mountMainStatTxt;
  Engine::Ref<Engine::Text> mountSubStatTxt;
  Engine::Ref<Engine::Button> button;

  void InitEquipItem(int32_t equipmentTableId, int32_t slotLevel);
  void InitMountItem(int32_t mountTableId, int32_t elementalLevel);
  void EquipedMarkOnOff(bool onOff);
  void SelectLineOnOff(bool onOff);
  // The table id shown; candidates are compared by it.
  int32_t TableId() const { return _tableId; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _tableId = 0;
};

// Chooses what the selected hero wears in one equipment slot, or rides in one
// mount slot, and equips or takes it off through the game server.
class ChangeEquipItemPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, ChangeEquipItemPop)
  ENGINE_COMPONENT(ChangeEquipItemPop)

  static constexpr const char* SlotTemplate = "EquipItemSlot";
  static constexpr int ShownRows = 8;
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> popTitleTxt;
  // Only its rarity narrows the list.
  Engine::Ref<FilterGroupItem> filterGroupItem;
  Engine::Ref<Engine::LoopGridView> equipSlotListScroll;
  Engine::Ref<Engine::GameObject> equipBtnObj;
  Engine::Ref<Engine::GameObject> unEquipBtnObj;

  void InitEquipPop(PellowBase::EquipmentSlotType slotType);
  void InitMountPop(PellowBase::MountSlotType slotType);
  void OnClickEquipItem(EquipItemSlot* selectedSlot);
  void OnClickDoEquipItem();
  void OnClickDoUnEquipItem();

  // The candidates the list shows now, in order, and the selection (0 for none).
  const std::vector<int32_t>& ShownCandidates() const;
  int32_t SelectedTableId() const { return _selected.value_or(0); }
  bool IsMountPop() const { return _isMountPop; }
  PellowBase::EquipmentSlotType EquipSlot() const { return _selectedEquipSlotType; }
  PellowBase::MountSlotType MountSlot() const { return _selectedMountSlotType; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Init(bool mount);
  void _FilterInit();
  // The bar's change: All shows every candidate.
  void _GridListItemSortEvet(const FilterGroupData& sortData);
  void _CheckEquipBtns();
  bool _SelectedIsOn() const;
  // The list's entry builders, one per mode; a kept window that changes mode
  // still builds the entries of the mode it shows.
  Engine::LoopGridViewItem* OnSetEquipItemByIndex(Engine::LoopGridView* listView, int index);
  Engine::LoopGridViewItem* OnSetMountItemByIndex(Engine::LoopGridView* listView, int index);
  EquipItemSlot* _NewEntry(Engine::LoopGridView* listView, int index, int32_t& tableId,
                           Engine::LoopGridViewItem*& item);
  // The answers apply to the mirror even when the pop-up has gone meanwhile.
  static void _ReceiveEquipItemPacket(Engine::Ref<ChangeEquipItemPop> self,
                                      PellowShare::Packet::CGPacket::GCEquipEquipmentAnsPacket& answer);
  static void _ReceiveUnEquipItemPacket(Engine::Ref<ChangeEquipItemPop> self,
                                        PellowShare::Packet::CGPacket::GCUnEquipEquipmentAnsPacket& answer);
  static void _ReceiveEquipMountPacket(Engine::Ref<ChangeEquipItemPop> self,
                                       PellowShare::Packet::CGPacket::GCEquipMountAnsPacket& answer);
  static void _ReceiveUnEquipMountPacket(Engine::Ref<ChangeEquipItemPop> self,
                                         PellowShare::Packet::CGPacket::GCUnEquipMountAnsPacket& answer);
  static void _AfterAnswer(Engine::Ref<ChangeEquipItemPop> self);
  // The lock is released by the request road and the common error boxes have spoken; the pop-up stays.
  void _PacketError() {}

  std::map<PellowBase::EquipmentRarityType, std::vector<int32_t>> _rarityDic;
  std::vector<int32_t> _allItemList;
  std::optional<int32_t> _selected;
  int32_t _selectedHeroId = 0;
  PellowBase::MountSlotType _selectedMountSlotType = PellowBase::MountSlotType::None;
  PellowBase::EquipmentSlotType _selectedEquipSlotType = PellowBase::EquipmentSlotType::None;
  bool _isMountPop = false;
  bool _isInit = false;
};

}  // namespace VantrelPuzzle::Hero
