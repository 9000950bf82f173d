#pragma once
#include <cstdint>
#include <optional>

#include "PellowFwd.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "hero/ChangeEquipItemPop.h"
#include "network/state/ClientEquipmentSlotData.h"

namespace VantrelPuzzle::Hero {

// The hero screens' detail popups that the item views open.
// Each records its Init call in Drovane::StandInLog and keeps what it was given.

class EquipItemInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, EquipItemInfoPop)
  ENGINE_COMPONENT(EquipItemInfoPop)
  // slotData may be null: the mirror holds no record of the slot.
  void Init(const Data::EquipmentTableData& equipmentTableData, const Network::ClientEquipmentSlotData* slotData);
  void InitRewardView(const Data::EquipmentTableData& equipmentTableData);
  int32_t ShownTableId = 0;
  bool RewardView = false;
};

class MountInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, MountInfoPop)
  ENGINE_COMPONENT(MountInfoPop)
  void Init(const Data::MountTableData& mountTableData, PellowBase::MountSlotType slotType, int32_t level,
            bool showButtons);
  void InitRewardView(const Data::MountTableData& mountTableData);
  int32_t ShownTableId = 0;
  bool ShowButtons = false;
};

class MountBabyInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, MountBabyInfoPop)
  ENGINE_COMPONENT(MountBabyInfoPop)
  // A baby of the ranch, which the player may release.
  void Init(const PellowBase::MountBabyData& mountBaby, bool showButtons);
  // A design row only: nothing to release.
  void Init(const Data::MountBabyTableData& mountBabyTableData, bool showButtons);
  void InitRewardView(const Data::MountBabyTableData& mountBabyTableData);
  // Releases the selected baby through the game server; nothing without one.
  void OnClickRelease();
  bool CanRelease() const { return _selectedMountBabyId.has_value(); }
  int32_t ShownTableId = 0;
  bool ShowButtons = false;

 private:
  std::optional<int64_t> _selectedMountBabyId;
};

class CostumeInfoPop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, CostumeInfoPop)
  ENGINE_COMPONENT(CostumeInfoPop)
  void Init(const Data::EquipCostumeTableData& costumeTableData);
  int32_t ShownTableId = 0;
};

}  // namespace VantrelPuzzle::Hero
