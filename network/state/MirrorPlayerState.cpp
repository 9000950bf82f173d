/*
 * Answers the data tables' questions about the player by passing them on to the server data
 * mirror. Install registers a provider that refreshes the mirror pointer at each call, and the
 * methods then use that pointer without a null test.
 */
#include "network/state/MirrorPlayerState.h"

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

void MirrorPlayerState::Install() {
  Data::IPlayerState::Register([]() -> Data::IPlayerState* {
    // One object serves every call, so the pointer it holds is the one from the latest provider
    // call.
    static MirrorPlayerState state;
    state._mirror = ServerDataContainer::Instance();
    // Returning null here is what lets the methods dereference _mirror unchecked.
    return state._mirror ? &state : nullptr;
  });
}

int64_t MirrorPlayerState::GetItemCount(int32_t itemId) const { return _mirror->GetItemCount(itemId); }

int64_t MirrorPlayerState::GetItemCount(PellowBase::ItemType type) const { return _mirror->GetItemCount(type); }

int64_t MirrorPlayerState::GetItemCountForDiamond(PellowBase::ItemType type) const {
  return _mirror->GetItemCountForDiamond(type);
}

bool MirrorPlayerState::HasEquipment(int32_t equipmentTableId) const {
  // Until the equipment dictionary exists, the answer is false for every id.
  return _mirror->EquipmentDictionary && _mirror->EquipmentDictionary->count(equipmentTableId) != 0;
}

// Nullopt means not owned, which keeps that apart from an owned piece of grade 0.
std::optional<int32_t> MirrorPlayerState::GetEquipmentGrade(int32_t equipmentTableId) const {
  if (const ClientEquipData* owned = _mirror->GetEquipmentData(equipmentTableId)) return owned->Grade;
  return std::nullopt;
}

bool MirrorPlayerState::IsEquipedItem(int32_t heroId, PellowBase::EquipmentSlotType slot,
                                      int32_t equipmentTableId) const {
  return _mirror->IsEquipedItem(heroId, slot, equipmentTableId);
}

PellowBase::MountSlotType MirrorPlayerState::IsEquipedMount(int32_t heroId, int32_t mountTableId) const {
  return _mirror->IsEquipedMount(heroId, mountTableId);
}

bool MirrorPlayerState::CheckMainQuestClearID(int32_t questID, Data::QuestProgressState checkState) const {
  return _mirror->CheckMainQuestClearID(questID, checkState);
}

bool MirrorPlayerState::CheckStageClear(int32_t stageID) const { return _mirror->CheckStageClear(stageID); }

int32_t MirrorPlayerState::GetBuildingLevel(int32_t id) const { return _mirror->GetBuildingLevel(id); }

const ShopUserStateData* MirrorPlayerState::GetShopState() const {
  // Points at the mirror's own state rather than a copy, so it should not be kept for later use.
  return _mirror->ShopState ? &*_mirror->ShopState : nullptr;
}

int32_t MirrorPlayerState::GetShopBuyCount(int32_t merchandiseID, PellowBase::ShopResetType resetType) const {
  return _mirror->GetShopBuyCount(merchandiseID, resetType);
}

void MirrorPlayerState::SetShopState(const ShopUserStateData* userStateData) { _mirror->SetShopState(userStateData); }

}  // namespace VantrelPuzzle::Network
