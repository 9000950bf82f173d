#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "PellowFwd.h"
#include "PellowRecords.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "hero/ChangeEquipItemPop.h"
#include "network/state/ClientEquipmentSlotData.h"
#include "network/state/DotAlarmController.h"

namespace VantrelPuzzle::GameItem {
class EquipItemComponent;
class MountItemComponent;
class CostumeItemComponent;
class ComplexItemComponent;
}  // namespace VantrelPuzzle::GameItem

namespace VantrelPuzzle::Hero {

// The player's slot record under the name the pop-up's data model uses: a
// plain value of the mirror; the anti-cheat wrapper it names guards nothing
// in a headless client.
using ObscuredEquipmentSlotData = Network::ClientEquipmentSlotData;

class EquipmentDetailInfo;
class MountInfoStat;
class UI_SkillSlot;

// One piece in detail. Owned mode shows a piece of the selected hero with its
// set's skills lit by the worn count and offers change and growth; reward
// mode shows any row without buttons.
class EquipItemInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipItemInfoPop)
  ENGINE_COMPONENT(EquipItemInfoPop)
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<GameItem::EquipItemComponent> equipItemComponent;
  Engine::Ref<EquipmentDetailInfo> equipmentDetailInfo;
  std::vector<Engine::Ref<UI_SkillSlot>> equipmentSkillSlot;
  std::vector<Engine::Ref<Engine::GameObject>> hideTargetForRewardView;
  Engine::Ref<Engine::GameObject> growthRedDot;

  // equipmentSlotData may be null: the mirror holds no record of the slot,
  // whose growth then reads as level 1. The slot is the row's.
  void Init(const Data::EquipmentTableData& equipmentTableData, const ObscuredEquipmentSlotData* equipmentSlotData);
  void InitRewardView(const Data::EquipmentTableData& equipmentTableData);
  void OnClickEquip();
  void OnClickGoToCollection();

  // The growth alarm of a slot; nullopt for None or an unknown slot.
  static std::optional<Lobby::DotALARM_TYPE> GrowthAlarm(PellowBase::EquipmentSlotType slotType);

  int32_t ShownTableId = 0;
  bool RewardView = false;
  // The slot record's level as given; none without a record or in reward mode.
  std::optional<int32_t> ShownSlotLevel;
  PellowBase::EquipmentSlotType SlotType() const { return _slotType; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _UpdateSetSkillSlot(UI_SkillSlot* skillSlot, int32_t skillId, bool skillUnlock,
                           const Data::EquipmentTableData& equipmentTableData);
  PellowBase::EquipmentSlotType _slotType = PellowBase::EquipmentSlotType::None;
};

// An adult mount in detail: icon, name, class, rarity, the two stats at the
// slot level and the three skills with the one its grade has made active.
class MountInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, MountInfoPop)
  ENGINE_COMPONENT(MountInfoPop)
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<GameItem::MountItemComponent> mountItemComponent;
  Engine::Ref<Engine::Text> mountNameTxt;
  Engine::Ref<Engine::Text> classText;
  Engine::Ref<Engine::Text> rarityText;
  std::vector<Engine::Color> rarityColors;
  Engine::Ref<MountInfoStat> mainStat;
  Engine::Ref<MountInfoStat> subStat;
  std::vector<Engine::Ref<UI_SkillSlot>> mountSkillSlot;
  std::vector<Engine::Ref<Engine::GameObject>> mountSkillArrowObj;
  Engine::Ref<Engine::GameObject> buttonParent;
  Engine::Ref<Engine::GameObject> 폭죽Parent;

  void Init(const Data::MountTableData& mountTableData, PellowBase::MountSlotType slotType, int32_t level,
            bool showButtons);
  void InitRewardView(const Data::MountTableData& mountTableData);
  void OnClickEquip();
  void OnClickGoToCollection();
  void Enable폭죽이펙트(bool enable);

  int32_t ShownTableId = 0;
  bool ShowButtons = false;
  int32_t ShownLevel = 0;
  PellowBase::MountSlotType SlotType() const { return _slotType; }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  static void BuildContent(MountInfoPop* pop, Engine::GameObject* go);
  void _SetMountTableDataInfo(const Data::MountTableData& mountTableData, bool isRewardView);
  void _SetMountStat(const Data::MountTableData& mountTableData, int32_t level);
  void _SetRarity(PellowBase::EquipmentRarityType rarity);

  PellowBase::MountSlotType _slotType = PellowBase::MountSlotType::None;
};

// A ranch baby in detail: the adult it becomes and its own icon; a baby of the
// player may be released.
class MountBabyInfoPop : public MountInfoPop {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, MountBabyInfoPop)
  ENGINE_COMPONENT(MountBabyInfoPop)
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<GameItem::ComplexItemComponent> mountBabyItemComponent;
  Engine::Ref<Engine::Button> releaseBtn;

  // A baby of the ranch, which the player may release.
  void Init(const PellowBase::MountBabyData& mountBaby, bool showButtons = false);
  // A design row only: nothing to release.
  void Init(const Data::MountBabyTableData& mountBabyTableData, bool showButtons);
  void InitRewardView(const Data::MountBabyTableData& mountBabyTableData);
  // Releases the selected baby through the game server; nothing without one.
  void OnClickRelease();
  bool CanRelease() const { return _selectedMountBaby.has_value(); }
  int32_t BabyTableId() const { return _babyTableId; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _ShowBaby(const Data::MountBabyTableData& row);
  void _SetSelected(std::optional<PellowBase::MountBabyData> baby);
  void _TODO_놓아주기성공연출() {}
  // A copy of the mirror's record: the release needs it after the mirror has moved on.
  std::optional<PellowBase::MountBabyData> _selectedMountBaby;
  int32_t _babyTableId = 0;
};

// A costume in detail: its three bonuses and one of take off, wear or buy.
class CostumeInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CostumeInfoPop)
  ENGINE_COMPONENT(CostumeInfoPop)
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<GameItem::CostumeItemComponent> costumeItemComponent;
  Engine::Ref<Engine::Text> costumeNameTxt;
  // Attack, defence, HP bonus.
  std::vector<Engine::Ref<Engine::Text>> statTxts;
  // 0 take off, 1 wear, 2 buy.
  std::vector<Engine::Ref<Engine::GameObject>> buttonObjs;

  void Init(const Data::EquipCostumeTableData& costumeTableData);
  void OnClickEquip();
  void OnClickUnEquip();
  void OnClickBuyCostume();

  int32_t ShownTableId = 0;
  // The button shown: 0, 1, 2, or -1 for none.
  int ShownButton() const;

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _ReceiveEquipCostumePacket(const PellowShare::Packet::CGPacket::GCEquipCostumeAnsPacket& answer);
  void _ReceiveUnEquipCostumePacket(const PellowShare::Packet::CGPacket::GCUnEquipCostumeAnsPacket& answer);
  void _PacketError();

  // The row shown; design rows live as long as the tables.
  const Data::EquipCostumeTableData* _equipCostumeTableData = nullptr;
};

}  // namespace VantrelPuzzle::Hero
