#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "PellowFwd.h"
#include "data/ShopUserStateData.h"
#include "data/TableEnums.h"

namespace VantrelPuzzle::Data {

// What the table rows ask of the player's state, and the one write a shop
// purchase makes. The state mirror registers the way to reach it when it
// wakes; Current() is null when there is no mirror (or none registered), and
// a row then answers as it does without a mirror.
class IPlayerState {
 public:
  virtual ~IPlayerState() = default;

  virtual int64_t GetItemCount(int32_t itemId) const = 0;
  virtual int64_t GetItemCount(PellowBase::ItemType type) const = 0;
  virtual int64_t GetItemCountForDiamond(PellowBase::ItemType type) const = 0;
  // The piece is in the collected equipment.
  virtual bool HasEquipment(int32_t equipmentTableId) const = 0;
  // The collected piece's grade; empty when it is not collected.
  virtual std::optional<int32_t> GetEquipmentGrade(int32_t equipmentTableId) const = 0;
  virtual bool IsEquipedItem(int32_t heroId, PellowBase::EquipmentSlotType slot, int32_t equipmentTableId) const = 0;
  virtual PellowBase::MountSlotType IsEquipedMount(int32_t heroId, int32_t mountTableId) const = 0;
  virtual bool CheckMainQuestClearID(int32_t questID, QuestProgressState checkState) const = 0;
  virtual bool CheckStageClear(int32_t stageID) const = 0;
  virtual int32_t GetBuildingLevel(int32_t id) const = 0;
  // The shop counters, or null before the server sent them; valid until the mirror next changes.
  virtual const Network::ShopUserStateData* GetShopState() const = 0;
  virtual int32_t GetShopBuyCount(int32_t merchandiseID, PellowBase::ShopResetType resetType) const = 0;
  virtual void SetShopState(const Network::ShopUserStateData* userStateData) = 0;

  // Asked on every use: the mirror may be created or gone between two uses.
  static void Register(std::function<IPlayerState*()> provider) { _provider = std::move(provider); }
  static IPlayerState* Current() { return _provider ? _provider() : nullptr; }

 private:
  static inline std::function<IPlayerState*()> _provider;
};

}  // namespace VantrelPuzzle::Data
