/*
 * Works out how often a gacha's one-draw gives each of four rarities and shows the figures as
 * percentages in a popup. SetGachaData hands the design row to Rates, which follows it through the
 * tables to the weighted reward entries, adds the weights per rarity and lets Percent format each
 * share. The order Legend, Epic, Rare, Normal is the contract between Rates and SetGachaData, as
 * values are matched to texts by index alone. Make builds the texts and must run before
 * SetGachaData has anything to fill.
 */
#include "shop/gacha/UIGachaRateInfo.h"

#include <cmath>
#include <map>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/ItemTable.h"
#include "data/ShopTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"

namespace VantrelPuzzle::Shop {

using PellowBase::EquipmentRarityType;

// Takes a fraction of 1, not a percentage: 0.0305 becomes 305 hundredths, split into 3 and 5, and
// gives "3.05%".
std::string UIGachaRateInfo::Percent(double share) {
  // In hundredths of a percent, so the two decimals are exact.
  const long long basisPoints = std::llround(share * 10000.0);
  const long long whole = basisPoints / 100;
  const long long cents = std::llabs(basisPoints % 100);
  // The added zero keeps two decimals: without it 305 would read "3.5%".
  return std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents) + "%";
}

// The chain is the row's one-draw product, its reward item, that item's value as reward group, the
// group's packages and their entries. Weights from several packages go into the same sums as they
// stand. With weights of 1 Legend, 9 Epic and 90 Normal the result is "1.00%", "9.00%", "0.00%"
// and "90.00%".
std::array<std::string, 4> UIGachaRateInfo::Rates(const Data::ShopGachaData& row, const Data::DataTableSet& tables) {
  std::map<EquipmentRarityType, double> sums;
  const Data::ShopData* shop = tables.shopTable ? tables.shopTable->GetShopData(row.Gacha1MerchandiseId) : nullptr;
  const Data::ItemTableData* box = shop && tables.itemTable ? tables.itemTable->FindPlain(shop->RewardId) : nullptr;
  if (box && tables.rewardInfoTable && tables.rewardPackageInfoTable) {
    for (const Data::RewardInfoTableData* info : tables.rewardInfoTable->GetRewardInfoDatas(box->ItemValue()))
      for (const Data::RewardPackageInfoData* entry :
           tables.rewardPackageInfoTable->GetRewardPackageInfos(info->RewardPackageID)) {
        // Entries with a weight below 1 count neither for their rarity nor for the total.
        if (entry->RelativeGetRate < 1) continue;
        const Data::EquipmentTableData* equipment = nullptr;
        if (tables.equipmentTable && entry->RewardItemID >= Data::ItemTable::EquipmentItemMinID &&
            entry->RewardItemID <= Data::ItemTable::EquipmentItemMaxID)
          equipment =
              tables.equipmentTable->FindEquipmentData(entry->RewardItemID - Data::ItemTable::EquipmentItemMinID);
        // An entry that isn't a known piece of equipment is summed under None. It still enters the
        // total, so the four shown rates can add up to less than 100%.
        sums[equipment ? equipment->Rarity : EquipmentRarityType::None] += entry->RelativeGetRate;
      }
  } else {
    Engine::Log::Warningf("gacha: the rates of gacha {} have no reward group (product {})", row.GachaId,
                          row.Gacha1MerchandiseId);
  }
  double total = 0;
  for (auto& [rarity, sum] : sums) total += sum;
  std::array<std::string, 4> out;
  const EquipmentRarityType order[] = {EquipmentRarityType::Legend, EquipmentRarityType::Epic,
                                       EquipmentRarityType::Rare, EquipmentRarityType::Normal};
  // The total is taken before this loop because indexing the map inserts a zero for a rarity
  // without entries. The test on the total also prevents a division by zero.
  for (size_t i = 0; i < out.size(); ++i) out[i] = total > 0 ? Percent(sums[order[i]] / total) : "-";
  return out;
}

void UIGachaRateInfo::SetGachaData(const Data::ShopGachaData& shopGachaTableData) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto rates = tables ? Rates(shopGachaTableData, *tables) : std::array<std::string, 4>{"-", "-", "-", "-"};
  // Same order as the array from Rates; a text that isn't set is skipped.
  Engine::Text* texts[] = {legendRate.Get(), epicRate.Get(), rareRate.Get(), normalRate.Get()};
  for (size_t i = 0; i < rates.size(); ++i)
    if (texts[i]) texts[i]->SetText(rates[i]);
}

Drovane::BaseUI* UIGachaRateInfo::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIGachaRateInfo>();
  auto text = [go](const char* name) {
    Engine::GameObject* child = Engine::GameObject::CreateUI(name);
    child->transform()->SetParent(go->transform(), false);
    return child->AddComponent<Engine::Text>();
  };
  ui->legendRate = text("legendRate");
  ui->epicRate = text("epicRate");
  ui->rareRate = text("rareRate");
  ui->normalRate = text("normalRate");
  Engine::GameObject* close = Engine::GameObject::CreateUI("closeButton");
  close->transform()->SetParent(go->transform(), false);
  Engine::Ref<UIGachaRateInfo> self(ui);
  // The handler keeps a Ref instead of the raw pointer and checks it on each click, as the window
  // may be gone by then.
  Drovane::ButtonBinding::Bind(close->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIGachaRateInfo* info = self.Get()) info->Close();
  });
  return ui;
}

void UIGachaRateInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(legendRate);
  map.Remap(epicRate);
  map.Remap(rareRate);
  map.Remap(normalRate);
}

}  // namespace VantrelPuzzle::Shop
