#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"
#include "network/state/ClientCollectionData.h"
#include "network/state/ClientHeroData.h"
#include "network/state/ShopUserStateData.h"

namespace VantrelPuzzle::Network {

// The mirror of the player's state as the servers last reported it. Only the
// parts the design tables ask about are here yet; the mirror issues add the rest.
class ServerDataContainer : public Drovane::Singleton<ServerDataContainer> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Network, ServerDataContainer)

  // ==== Core: conventions, login application, clock, focus; tickets and reset values ====
  // ==== end core ====

  // ==== Items and assets ====
  // ==== end items ====

  // ==== Mounts, equipment, item skills, hero, costumes, decks, collections, rankings ====
  // ==== end characters ====

  // ==== Stages, shop, quests, season pass, total war, attendance, mail, pop-up store ====
  // ==== end stages and shop ====

  // ==== Buildings, production, craft, missions, mount training, search ====
  // ==== end ranch and search ====

  // Collected equipment by equipment id; absent until the first equipment page.
  std::optional<std::unordered_map<int32_t, ClientEquipData>> EquipmentDictionary;

  // Null when the piece is not collected (or nothing is mirrored yet).
  const ClientEquipData* GetEquipmentData(int32_t equipmentId) const {
    if (!EquipmentDictionary) return nullptr;
    auto it = EquipmentDictionary->find(equipmentId);
    return it == EquipmentDictionary->end() ? nullptr : &it->second;
  }

  // Least forms of the reads the lobby makes; the mirror work completes them.
  std::vector<HeroData> HeroDatas;
  // Absent until the first main-quest notify.
  std::optional<MainQuestData> MainQuestInfo;
  std::vector<ClientPopupStoreData> PopupStoreList;

  // Null when the mirror holds no such hero.
  const HeroData* GetHeroData(int32_t heroId) const {
    for (const HeroData& h : HeroDatas)
      if (h.HeroId == heroId) return &h;
    return nullptr;
  }
  bool CheckMainQuestClearID(int32_t questId, Data::QuestProgressState state) const {
    return MainQuestInfo && MainQuestInfo->QuestTableId == questId && MainQuestInfo->State == state;
  }

  // Stages: stage id -> clear count.
  std::unordered_map<int32_t, int32_t> StageClearCounts;
  bool CheckStageClear(int32_t stageID) const {
    if (stageID < 1) return true;
    auto it = StageClearCounts.find(stageID);
    return it != StageClearCounts.end() && it->second > 0;
  }

  // Buildings: building id -> level.
  std::unordered_map<int32_t, int32_t> BuildingLevels;
  int32_t GetBuildingLevel(int32_t id) const {
    auto it = BuildingLevels.find(id);
    return it == BuildingLevels.end() ? -1 : it->second;
  }

  // Items by id and the asset totals by type.
  std::unordered_map<int32_t, int64_t> ItemAmounts;
  std::unordered_map<PellowBase::ItemType, int64_t> ItemTypeAmounts;
  int64_t GetItemCount(int32_t itemId) const {
    auto it = ItemAmounts.find(itemId);
    return it == ItemAmounts.end() ? 0 : it->second;
  }
  int64_t GetItemCount(PellowBase::ItemType type) const {
    auto it = ItemTypeAmounts.find(type);
    return it == ItemTypeAmounts.end() ? 0 : it->second;
  }
  // Either diamond kind pays for both.
  int64_t GetItemCountForDiamond(PellowBase::ItemType type) const {
    if (type == PellowBase::ItemType::CashDiamond || type == PellowBase::ItemType::FreeDiamond)
      return GetItemCount(PellowBase::ItemType::CashDiamond) + GetItemCount(PellowBase::ItemType::FreeDiamond);
    return GetItemCount(type);
  }

  // Worn pieces per hero (slot -> equipment id) and ridden mounts per hero (slot -> mount id, map order).
  std::unordered_map<int32_t, std::map<PellowBase::EquipmentSlotType, int32_t>> HeroEquipment;
  std::unordered_map<int32_t, std::map<PellowBase::MountSlotType, int32_t>> HeroMounts;
  bool IsEquipedItem(int32_t heroId, PellowBase::EquipmentSlotType slot, int32_t equipmentTableId) const {
    auto hero = HeroEquipment.find(heroId);
    if (hero == HeroEquipment.end()) return false;
    auto it = hero->second.find(slot);
    return it != hero->second.end() && it->second == equipmentTableId;
  }
  PellowBase::MountSlotType IsEquipedMount(int32_t heroId, int32_t mountTableId) const {
    auto hero = HeroMounts.find(heroId);
    if (hero == HeroMounts.end()) return PellowBase::MountSlotType::None;
    for (auto& [slot, id] : hero->second)
      if (id == mountTableId) return slot;
    return PellowBase::MountSlotType::None;
  }

  // Shop counters.
  std::optional<ShopUserStateData> ShopState;
  void SetShopState(const ShopUserStateData* state) {
    if (state) ShopState = *state;
  }
  int32_t GetShopBuyCount(int32_t merchandiseID, PellowBase::ShopResetType resetType) const {
    if (!ShopState) return 0;
    const std::optional<std::map<int32_t, int32_t>>* map = &ShopState->BuyLImitInfinite;
    if (resetType == PellowBase::ShopResetType::Month) map = &ShopState->BuyLImitMonth;
    if (resetType == PellowBase::ShopResetType::Week) map = &ShopState->BuyLImitWeek;
    if (resetType == PellowBase::ShopResetType::Day) map = &ShopState->BuyLImitDay;
    if (!*map) return 0;
    auto it = (*map)->find(merchandiseID);
    return it == (*map)->end() ? 0 : it->second;
  }
};

}  // namespace VantrelPuzzle::Network
