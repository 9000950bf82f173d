#pragma once
#include "PellowFwd.h"
#include "data/IPlayerState.h"

namespace VantrelPuzzle::Network {

class ServerDataContainer;

// The tables' view of the player's state, answered by the mirror.
class MirrorPlayerState final : public Data::IPlayerState {
 public:
  // Registers the provider: the mirror's Instance (created as for any caller), null when it has none.
  static void Install();

  int64_t GetItemCount(int32_t itemId) const override;
  int64_t GetItemCount(PellowBase::ItemType type) const override;
  int64_t GetItemCountForDiamond(PellowBase::ItemType type) const override;
  bool HasEquipment(int32_t equipmentTableId) const override;
  std::optional<int32_t> GetEquipmentGrade(int32_t equipmentTableId) const override;
  bool IsEquipedItem(int32_t heroId, PellowBase::EquipmentSlotType slot, int32_t equipmentTableId) const override;
  PellowBase::MountSlotType IsEquipedMount(int32_t heroId, int32_t mountTableId) const override;
  bool CheckMainQuestClearID(int32_t questID, Data::QuestProgressState checkState) const override;
  bool CheckStageClear(int32_t stageID) const override;
  int32_t GetBuildingLevel(int32_t id) const override;
  const ShopUserStateData* GetShopState() const override;
  int32_t GetShopBuyCount(int32_t merchandiseID, PellowBase::ShopResetType resetType) const override;
  void SetShopState(const ShopUserStateData* userStateData) override;

 private:
  // Set by each Current(); the caller uses it within the same step.
  ServerDataContainer* _mirror = nullptr;
};

}  // namespace VantrelPuzzle::Network
