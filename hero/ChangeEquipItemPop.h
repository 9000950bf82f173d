#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/ClientCollectionData.h"
#include "data/ClientMountData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "hero/FilterGroupItem.h"
#include "network/state/ClientEquipData.h"

namespace PellowShare::Packet::CGPacket {
struct GCEquipEquipmentAnsPacket;
struct GCUnEquipEquipmentAnsPacket;
struct GCEquipMountAnsPacket;
struct GCUnEquipMountAnsPacket;
}  // namespace PellowShare::Packet::CGPacket

namespace VantrelPuzzle::Data {
class EquipmentTableData;
class MountTableData;
class SkillTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::GameItem {
class EquipItemComponent;
class MountItemComponent;
}  // namespace VantrelPuzzle::GameItem

namespace VantrelPuzzle::Hero {

// The mirror's owned records under the names the pop-up's data model uses.
// They are plain values: the anti-cheat memory wrappers they name guard
// nothing in a headless client.
using ObscuredCollectionData = Network::ClientCollectionData;
using ObscuredEquipData = Network::ClientEquipData;
using ObscuredMountData = Network::ClientMountData;

// One candidate of the change pop-up: icon, name, stats, set or mount skills
// and the marks.
class EquipItemSlot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipItemSlot)
  ENGINE_COMPONENT(EquipItemSlot)

  Engine::Ref<Engine::Text> itemNameTxt;
  Engine::Ref<Engine::GameObject> equipedMarkObj;
  Engine::Ref<Engine::GameObject> selectedLineObj;
  Engine::Ref<Engine::GameObject> equipItemInfoObj;
  Engine::Ref<GameItem::EquipItemComponent> itemComponent;
  Engine::Ref<Engine::Image> mainStatMarkImg;
  Engine::Ref<Engine::Text> mainStatTxt;
  // The three grade stats: group, icon, value.
  std::vector<Engine::Ref<Engine::GameObject>> addStatObj;
  std::vector<Engine::Ref<Engine::Image>> addStatMarkImg;
  std::vector<Engine::Ref<Engine::Text>> addStatTxt;
  std::vector<Engine::Ref<Engine::Button>> setSkillBtns;
  std::vector<Engine::Ref<Engine::Image>> setSkillIconImg;
  // [0] an active set effect, [1] an inactive one.
  std::vector<Engine::Color> setSkillTxtColor{Engine::Color::white(), Engine::Color(0.5f, 0.5f, 0.5f)};
  std::vector<Engine::Ref<Engine::Text>> setSkillTxt;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> set2SkillGrayEffects;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> set4SkillGrayEffects;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> set6SkillGrayEffects;
  Engine::Ref<Engine::GameObject> equipMountInfoObj;
  Engine::Ref<GameItem::MountItemComponent> mountComponent;
  Engine::Ref<Engine::Image> mountMainStatMarkImg;
  Engine::Ref<Engine::Text> mountMainStatTxt;
  Engine::Ref<Engine::Image> mountSubStatMarkImg;
  Engine::Ref<Engine::Text> mountSubStatTxt;
  std::vector<Engine::Ref<Engine::Button>> mountSkillBtns;
  std::vector<Engine::Ref<Engine::Image>> mountSkillIconImg;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> mountSkill1GrayEffects;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> mountSkill2GrayEffects;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> mountSkill3GrayEffects;
  Engine::Ref<Engine::Button> button;

  void InitEquipItem(const ObscuredEquipData& equipmentData, const Data::EquipmentTableData& equipmentTableData,
                     int32_t slotLevel);
  void InitMountItem(const ObscuredMountData& mountData, const Data::MountTableData& mountTableData,
                     int32_t elemetalLevel);
  void EquipedMarkOnOff(bool onOff);
  void SelectLineOnOff(bool onOff);
  const ObscuredEquipData& GetEquipmentData() const { return _equipmentData; }
  const ObscuredMountData& GetMountData() const { return _mountData; }
  // The table id shown; candidates are compared by it.
  int32_t TableId() const { return _tableId; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // The icons load in tasks of their own, started and not awaited; the
  // texts, groups and buttons are set at once.
  void _SetEquipItem(int32_t slotLevel);
  void _SetMountItem(int32_t elementalLevel);
  void _LoadSkillIcon(const Data::SkillTableData& skill, const Engine::Ref<Engine::Image>& icon);
  bool _Current(uint64_t generation) const { return _generation == generation; }
  static Engine::Task<> _ShowSkillInfo(Engine::Ref<EquipItemSlot> self, int32_t skillId,
                                       Engine::Ref<Engine::Image> skillIconImg, std::string skillTitleDesc,
                                       std::string skillTitleAdd, int32_t skillLevel);

  // Copies of the mirror's record: a pooled entry outlives what it shows.
  ObscuredEquipData _equipmentData;
  const Data::EquipmentTableData* _equipmentTableData = nullptr;
  ObscuredMountData _mountData;
  const Data::MountTableData* _mountTableData = nullptr;
  int32_t _tableId = 0;
  // Bumped by each fill; an icon that arrives for an older fill is dropped.
  uint64_t _generation = 0;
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
  // Laid out by the scene; the logic never reads it.
  Engine::Ref<Engine::RectTransform> slotContentsRectTr;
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
  int32_t SelectedTableId() const;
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
  // The selection of the mode shown.
  std::optional<int32_t>& _Selection() { return _isMountPop ? _selectedMountData : _selectedEquipItem; }
  const std::optional<int32_t>& _Selection() const { return _isMountPop ? _selectedMountData : _selectedEquipItem; }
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

  // The candidates by table id, the key of the mirror's maps: a reload of a
  // map leaves no reference dangling, and equal ids are the same record.
  std::map<PellowBase::EquipmentRarityType, std::vector<int32_t>> _equipItemRarityDic;
  std::vector<int32_t> _allEquipItemList;
  std::map<PellowBase::EquipmentRarityType, std::vector<int32_t>> _equipMountTypeDic;
  std::vector<int32_t> _allMountItemList;
  int _allItemCount = 0;
  std::optional<int32_t> _selectedEquipItem;
  std::optional<int32_t> _selectedMountData;
  int32_t _selectedHeroId = 0;
  PellowBase::MountSlotType _selectedMountSlotType = PellowBase::MountSlotType::None;
  PellowBase::EquipmentSlotType _selectedEquipSlotType = PellowBase::EquipmentSlotType::None;
  bool _isMountPop = false;
  bool _isInit = false;
};

}  // namespace VantrelPuzzle::Hero
