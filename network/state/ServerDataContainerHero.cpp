/*
 * Keeps the mirror's hero level, hero records, owned costumes and equipped costumes, and holds the
 * copy and compare helpers for decks. Level and experience setters store their values, refresh the
 * level-up badge, then fire the change callback, so a subscriber finds both already current. Hero
 * records live in HeroDictionary, which stays unset until the first SetHeroList; the costume
 * updates reach a record through GetHeroData and do nothing when it is absent. CostumeList is
 * likewise created by its first update, and the costume queries treat an unset list as empty.
 */
#include <fmt/format.h>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

constexpr auto kLevelUpAlarm = static_cast<int32_t>(Lobby::DotALARM_TYPE::유저_레벨업_가능);

}  // namespace

void ServerDataContainer::SetHeroLevelInfo(int32_t level, int64_t exp) {
  HeroLevel = level;
  HeroExp = exp;
  CheckHeroExpDotAlarm();
  OnHeroLevelOrExpChanged.Fire();
}

void ServerDataContainer::SetHeroExp(int64_t exp) {
  HeroExp = exp;
  CheckHeroExpDotAlarm();
  OnHeroLevelOrExpChanged.Fire();
}

// Switches the badge on only when the level is below the maximum and the experience covers the
// current row's NeedExp; the other outcomes switch it off. Without an alarm controller nothing is
// touched, yet the callers still fire their change callback.
void ServerDataContainer::CheckHeroExpDotAlarm() {
  if (!Lobby::DotAlarmController::Instance()) return;
  const Data::DataTable* root = Data::DataTable::Instance();
  const Data::HeroLevelTable* table = root ? root->heroLevelTable.get() : nullptr;
  // The level check runs inside the login application: a table fault must not stop it.
  if (!table || table->datas.empty()) {
    Engine::Log::Error("mirror: no hero level rows; the level-up badge is removed");
    _ShowCharacterAlarm(kLevelUpAlarm, false);
    return;
  }
  const int32_t max = table->GetHeroMaxLevel();
  // At the maximum level there is nothing to reach, so the row lookup is skipped and control falls
  // to the final switch-off.
  if (HeroLevel < max) {
    const Data::HeroLevelTableData* row = table->FindHeroLevelTableData(HeroLevel);
    // A NeedExp of zero or less must stop here, because it is the divisor below.
    if (!row || row->NeedExp <= 0) {
      Engine::Log::Errorf("mirror: hero level {} has {}; the level-up badge is removed", HeroLevel,
                          row ? "no positive NeedExp" : "no level row");
      _ShowCharacterAlarm(kLevelUpAlarm, false);
      return;
    }
    // With NeedExp 200, 150 experience gives 0.75 and no badge, while 200 gives 1.0 and shows it.
    if (static_cast<float>(HeroExp) / static_cast<float>(row->NeedExp) >= 1.0f) {
      _ShowCharacterAlarm(kLevelUpAlarm, true);
      return;
    }
  }
  _ShowCharacterAlarm(kLevelUpAlarm, false);
}

// Merges rather than replaces: heroes the list doesn't name keep their entries, and a known hero
// is overwritten in place. Even an empty list leaves HeroDictionary set.
void ServerDataContainer::SetHeroList(const std::vector<PellowBase::HeroData>& heroes) {
  if (!HeroDictionary) HeroDictionary.emplace();
  for (const PellowBase::HeroData& record : heroes) {
    auto it = HeroDictionary->find(record.HeroTableId);
    if (it != HeroDictionary->end())
      SetHeroData(it->second, record);
    else
      HeroDictionary->emplace(record.HeroTableId, CloneHeroData(record));
    // Comes after the record is stored, for new and known heroes alike.
    _SetEquipItemSkillData(record.HeroTableId);
  }
}

PellowBase::HeroData ServerDataContainer::CloneHeroData(const PellowBase::HeroData& hero) {
  PellowBase::HeroData out;
  out.HeroTableId = hero.HeroTableId;
  SetHeroData(out, hero);
  return out;
}

// Copies everything the mirror keeps except HeroTableId, which CloneHeroData sets itself and
// which, for a stored record, already matches its dictionary key.
void ServerDataContainer::SetHeroData(PellowBase::HeroData& target, const PellowBase::HeroData& source) {
  // Copying a record onto itself would otherwise clear its maps before reading them.
  if (&target == &source) return;
  target.CostumeTableId = source.CostumeTableId;
  target.EquipmentMap.clear();
  target.EquipmentMap.insert(source.EquipmentMap.begin(), source.EquipmentMap.end());
  target.MountMap.clear();
  target.MountMap.insert(source.MountMap.begin(), source.MountMap.end());
  target.CostumeEquipMap.clear();
  target.CostumeEquipMap.insert(source.CostumeEquipMap.begin(), source.CostumeEquipMap.end());
}

// Null means either that no hero list has arrived or that this hero isn't in it. The pointer
// refers to the dictionary's own entry, so the caller must not free it.
const PellowBase::HeroData* ServerDataContainer::GetHeroData(int32_t heroTableId) const {
  if (!HeroDictionary) return nullptr;
  auto it = HeroDictionary->find(heroTableId);
  return it == HeroDictionary->end() ? nullptr : &it->second;
}

PellowBase::HeroData* ServerDataContainer::GetHeroData(int32_t heroTableId) {
  if (!HeroDictionary) return nullptr;
  auto it = HeroDictionary->find(heroTableId);
  return it == HeroDictionary->end() ? nullptr : &it->second;
}

void ServerDataContainer::UpdateHeroUI() { OnHeroUIUpdate.Fire(); }

// Appends only ids not yet listed, so [3, 5, 3] on an empty list leaves [3, 5]. The bonus sum and
// the count rely on this, since they walk or measure the list without checking for repeats.
void ServerDataContainer::UpdateCostumeList(const std::vector<int32_t>& costumeIds) {
  if (!CostumeList) CostumeList.emplace();
  for (int32_t id : costumeIds)
    if (std::find(CostumeList->begin(), CostumeList->end(), id) == CostumeList->end()) CostumeList->push_back(id);
}

void ServerDataContainer::UpdateCostumeList(int32_t costumeId) {
  if (!CostumeList) CostumeList.emplace();
  if (std::find(CostumeList->begin(), CostumeList->end(), costumeId) == CostumeList->end())
    CostumeList->push_back(costumeId);
}

void ServerDataContainer::GetCostumeBonus(int32_t& bonusAtk, int32_t& bonusDef, int32_t& bonusHp) const {
  // Zeroed before the early return, so callers get defined values even without a list or table.
  bonusAtk = bonusDef = bonusHp = 0;
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!CostumeList || !root || !root->costumeTable) return;
  for (int32_t id : *CostumeList) {
    const Data::EquipCostumeTableData* row = root->costumeTable->FindCostumeData(id);
    // An id without a table row adds nothing; the other costumes still count.
    if (!row) continue;
    bonusAtk += row->BonusAtk;
    bonusDef += row->BonusDef;
    bonusHp += row->BonusHp;
  }
}

int32_t ServerDataContainer::GetMyCostumeCount() const {
  return CostumeList ? static_cast<int32_t>(CostumeList->size()) : 0;
}

bool ServerDataContainer::IsHaveCostume(int32_t costumeId) const {
  if (!CostumeList || CostumeList->empty()) return false;
  return std::find(CostumeList->begin(), CostumeList->end(), costumeId) != CostumeList->end();
}

void ServerDataContainer::UpdateEquipCostumeInfo(int32_t heroId,
                                                 const std::map<PellowBase::EquipmentSlotType, uint8_t>& equipInfo,
                                                 int32_t CostumeTableId, int32_t UnequipCostumeTableId) {
  (void)UnequipCostumeTableId;
  PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return;
  hero->CostumeEquipMap.clear();
  hero->CostumeEquipMap.insert(equipInfo.begin(), equipInfo.end());
  hero->CostumeTableId = CostumeTableId;
}

// Replaces the equipped slots but leaves CostumeTableId alone, unlike the overload above.
void ServerDataContainer::UpdateEquipCostumeInfo(int32_t heroId,
                                                 const std::map<PellowBase::EquipmentSlotType, uint8_t>& equipInfo) {
  PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return;
  hero->CostumeEquipMap.clear();
  hero->CostumeEquipMap.insert(equipInfo.begin(), equipInfo.end());
}

void ServerDataContainer::UpdateUnEquipCostumeInfo(int32_t heroId) {
  PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return;
  hero->CostumeEquipMap.clear();
  hero->CostumeTableId = 0;
}

PellowBase::CharacterDeckData ServerDataContainer::CloneDeckData(const PellowBase::CharacterDeckData& deck) {
  PellowBase::CharacterDeckData out;
  // An empty name is stored as no name at all.
  if (deck.DeckName && !deck.DeckName->empty()) out.DeckName = deck.DeckName;
  out.DeckNo = deck.DeckNo;
  out.LeaderSlotNo = deck.LeaderSlotNo;
  out.DeckInfos = CloneDeckInfos(deck.DeckInfos);
  return out;
}

std::vector<PellowBase::DeckInfo> ServerDataContainer::CloneDeckInfos(const std::vector<PellowBase::DeckInfo>& infos) {
  std::vector<PellowBase::DeckInfo> out;
  out.reserve(infos.size());
  for (const PellowBase::DeckInfo& info : infos) {
    PellowBase::DeckInfo copy;
    copy.SlotNo = info.SlotNo;
    copy.MountId = info.MountId;
    out.push_back(copy);
  }
  return out;
}

// Slot order doesn't matter: slots 1 and 2 with mounts 10 and 20 match the same pairs listed in
// reverse. Equal sizes plus a match for each origin slot suffice as long as slot numbers are
// unique within a deck. LeaderSlotNo is not compared.
bool ServerDataContainer::IsSameDeck(const PellowBase::CharacterDeckData& origin,
                                     const PellowBase::CharacterDeckData& diff) {
  if (origin.DeckName != diff.DeckName) return false;
  if (origin.DeckNo != diff.DeckNo) return false;
  if (origin.DeckInfos.size() != diff.DeckInfos.size()) return false;
  for (const PellowBase::DeckInfo& info : origin.DeckInfos) {
    auto it = std::find_if(diff.DeckInfos.begin(), diff.DeckInfos.end(),
                           [&](const PellowBase::DeckInfo& d) { return d.SlotNo == info.SlotNo; });
    if (it == diff.DeckInfos.end() || it->MountId != info.MountId) return false;
  }
  return true;
}

}  // namespace VantrelPuzzle::Network
