#include "shop/gacha/GachaCutsceneManager.h"

#include <memory>
#include <string>
#include <utility>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/ItemTable.h"
#include "data/SimpleRewardItem.h"
#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "item/RewardUI.h"

namespace VantrelPuzzle::Shop {

std::vector<int32_t> GachaCutsceneManager::Cards(const std::vector<PellowBase::SimpleRewardItem>& rewards) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  std::vector<int32_t> cards;
  for (const auto& r : rewards) {
    const bool ranged =
        r.ItemTableId >= Data::ItemTable::EquipmentItemMinID && r.ItemTableId <= Data::ItemTable::EquipmentItemMaxID;
    const bool known = ranged && tables && tables->equipmentTable &&
                       tables->equipmentTable->FindEquipmentData(r.ItemTableId - Data::ItemTable::EquipmentItemMinID);
    if (!known) {
      Engine::Log::Infof("gacha: reward {} is no equipment; it shows only in the reward window", r.ItemTableId);
      continue;
    }
    for (int64_t i = 0; i < r.ItemAmount; ++i) cards.push_back(r.ItemTableId);
  }
  return cards;
}

void GachaCutsceneManager::SetGachaData(const std::vector<PellowBase::SimpleRewardItem>& rewards, CutsceneType type,
                                        std::function<void()> endCallback) {
  const auto cards = Cards(rewards);
  Drovane::StandInLog::Record("GachaCutscene " + std::to_string(static_cast<int>(type)) + " cards " +
                              std::to_string(cards.size()));
  auto done = std::make_shared<std::function<void()>>(std::move(endCallback));
  std::vector<Network::SimpleRewardItem> shown;
  for (const auto& r : rewards) shown.push_back(Network::SimpleRewardItem{r.ItemAmount, r.ItemTableId});
  GameItem::RewardUI::ShowReward(shown, nullptr, [done](Drovane::BaseUI*) {
    if (*done) std::exchange(*done, {})();
  });
}

}  // namespace VantrelPuzzle::Shop
