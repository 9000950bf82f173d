/*
 * Looks a hero up in the shared data tables and turns its row into battle stats or a list of model
 * part names. Both helpers begin with the same row lookup, which logs a miss and gives null, so an
 * unknown hero ends in a null or empty result. The stats need a second lookup, keyed by the row's
 * stat group and the level.
 */
#include "lobby/common/VantrelUtils.h"

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/HeroTable.h"
#include "data/TableErrors.h"
#include "engine/core/Log.h"
#include "lobby/common/HeroBattleInfo.h"

namespace VantrelPuzzle {

using PellowBase::EquipmentSlotType;
using PellowBase::StatType;

namespace {

// The purpose goes only into the log text, so that one lookup can say which result its caller had
// to give up.
const Data::HeroTableData* HeroRow(int32_t heroTableId, const char* purpose) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->heroTable) {
    Engine::Log::Errorf("lobby: no hero table; no {} for hero {}", purpose, heroTableId);
    return nullptr;
  }
  const Data::HeroTableData* row = tables->heroTable->FindHeroData(heroTableId);
  if (!row) Engine::Log::Errorf("lobby: hero {} is not in the hero table; no {}", heroTableId, purpose);
  return row;
}

}  // namespace

std::shared_ptr<HeroBattleInfo> VantrelUtils::GetHeroTotalStat(const PellowBase::HeroData& heroData,
                                                               int32_t heroLevel) {
  const Data::HeroTableData* hero = HeroRow(heroData.HeroTableId, "battle stats");
  if (!hero) return nullptr;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // HeroRow returned a row, so the table set is known to exist here; the stat table is still
  // unchecked.
  if (!tables->heroStatTable) {
    Engine::Log::Errorf("lobby: no hero stat table; no battle stats for hero {}", heroData.HeroTableId);
    return nullptr;
  }
  const Data::HeroStatTableData* level = nullptr;
  // This lookup reports a missing group or level by throwing, which is turned into the null result
  // callers test for.
  try {
    level = &tables->heroStatTable->GetHeroStatTableData(hero->StatGroupId, heroLevel);
  } catch (const Data::KeyNotFoundError& e) {
    Engine::Log::Errorf("lobby: hero {} has no stats at level {} ({}); no battle stats", heroData.HeroTableId,
                        heroLevel, e.what());
    return nullptr;
  }
  auto info = std::make_shared<HeroBattleInfo>();
  info->SetStat(StatType::Attack, level->Attack);
  info->SetStat(StatType::Defense, level->Defense);
  info->SetStat(StatType::Hp, level->Health);
  info->SetStat(StatType::CriticalRate, level->CriticalRate);
  info->SetStat(StatType::CriticalDamage, level->CriticalDamage);
  return info;
}

std::vector<std::string> VantrelUtils::GetHeroModelInfo(const PellowBase::HeroData& heroData) {
  const Data::HeroTableData* hero = HeroRow(heroData.HeroTableId, "model parts");
  if (!hero) return {};
  std::vector<std::string> parts;
  for (EquipmentSlotType slot : {EquipmentSlotType::Hair, EquipmentSlotType::Acc, EquipmentSlotType::Body,
                                 EquipmentSlotType::Pants, EquipmentSlotType::Shoes, EquipmentSlotType::Gloves}) {
    const std::string* part = hero->GetDefaultModelPartsName(slot);
    // A slot without a default part adds an empty string, so positions stay fixed: Hair is index 0
    // and Gloves index 5.
    parts.push_back(part ? *part : std::string());
  }
  return parts;
}

}  // namespace VantrelPuzzle
