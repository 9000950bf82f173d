#pragma once
#include "gameui/item/IItemPopups.h"

namespace VantrelPuzzle::Hero {

// The hero screen's pop-ups and inventory behind the item views.
class HeroItemPopups final : public GameItem::IItemPopups {
 public:
  // Registers a fresh set as the current item pop-ups.
  static void Install();

  void ShowEquipChange(PellowBase::EquipmentSlotType slotType) override;
  void ShowMountChange(PellowBase::MountSlotType slotType) override;
  void ShowEquipInfo(const Data::EquipmentTableData& row,
                     std::optional<Network::ClientEquipmentSlotData> slot) override;
  void ShowMountInfo(const Data::MountTableData& row, PellowBase::MountSlotType slotType, int32_t level) override;
  void ShowMountBabyInfo(const Data::MountBabyTableData& row) override;
  void ShowEquipRewardView(const Data::EquipmentTableData& row) override;
  void ShowMountRewardView(const Data::MountTableData& row) override;
  void ShowMountBabyRewardView(const Data::MountBabyTableData& row) override;
  bool InventoryOpen() const override;
  void RefreshInventory() override;
};

}  // namespace VantrelPuzzle::Hero
