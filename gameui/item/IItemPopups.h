#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "PellowFwd.h"
#include "network/state/ClientEquipmentSlotData.h"

namespace VantrelPuzzle::Data {
class EquipmentTableData;
class MountTableData;
class MountBabyTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::GameItem {

// What the item views and the information window open of the hero screen
// (its slot change and detail pop-ups) and the inventory they look at. The
// hero screen registers it at start-up; without it a tap is a log line.
class IItemPopups {
 public:
  virtual ~IItemPopups() = default;
  // An empty slot's candidates.
  virtual void ShowEquipChange(PellowBase::EquipmentSlotType slotType) = 0;
  virtual void ShowMountChange(PellowBase::MountSlotType slotType) = 0;
  // The owned views; the popup shows a frame later, so the slot is a copy of the record.
  virtual void ShowEquipInfo(const Data::EquipmentTableData& row,
                             std::optional<Network::ClientEquipmentSlotData> slot) = 0;
  virtual void ShowMountInfo(const Data::MountTableData& row, PellowBase::MountSlotType slotType,
                             int32_t level) = 0;
  virtual void ShowMountBabyInfo(const Data::MountBabyTableData& row) = 0;
  // The reward views the information window opens for pieces, mounts and babies.
  virtual void ShowEquipRewardView(const Data::EquipmentTableData& row) = 0;
  virtual void ShowMountRewardView(const Data::MountTableData& row) = 0;
  virtual void ShowMountBabyRewardView(const Data::MountBabyTableData& row) = 0;
  // Whether the inventory window is open; its cells redrawn after a sale.
  virtual bool InventoryOpen() const = 0;
  virtual void RefreshInventory() = 0;

  static void Register(std::shared_ptr<IItemPopups> popups) { _current = std::move(popups); }
  static IItemPopups* Current() { return _current.get(); }

 private:
  static inline std::shared_ptr<IItemPopups> _current;
};

}  // namespace VantrelPuzzle::GameItem
