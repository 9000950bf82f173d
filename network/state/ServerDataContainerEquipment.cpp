/*
 * Holds the player's equipment and slot levels and derives from them the best pieces to wear, the
 * unlocked set skills and the bulk-equip badges. Records arrive as numbered pages or as single
 * updates, and both end in the same copy helpers. Changing what a hero wears writes the hero
 * record first and then rebuilds that hero's cached set skills, which are computed from it. While
 * _ViewingRankedPlayer holds and a ranking list is present, the record lookups read that list
 * instead of the dictionaries.
 */
#include <fmt/format.h>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "network/state/DotAlarmController.h"
#include "network/state/PagedLoad.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

using Lobby::DotALARM_TYPE;
using PellowBase::EquipmentSlotType;

const Data::EquipmentTableData* EquipRow(int32_t equipmentId) {
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!root || !root->equipmentTable) return nullptr;
  return root->equipmentTable->FindEquipmentData(equipmentId);
}

const Data::EquipmentSetTableData* SetRow(int32_t setGroupId) {
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!root || !root->equipmentSetTable) return nullptr;
  return root->equipmentSetTable->GetEquipmentSetTableData(setGroupId);
}

// IShowOrderUtil::SortForEquip on rows already looked up: higher rarity, then
// higher grade, then the rows' show order and id.
bool EquipOrderFirst(const ClientEquipData& a, const Data::EquipmentTableData& ra, const ClientEquipData& b,
                     const Data::EquipmentTableData& rb) {
  // A tie at one key falls through to the next. A rarer piece at grade 1 beats a commoner one at
  // grade 5, because grade counts only between equal rarities. Order numbers run the other way:
  // the smaller comes first.
  if (ra.Rarity != rb.Rarity) return ra.Rarity > rb.Rarity;
  if (a.Grade != b.Grade) return a.Grade > b.Grade;
  if (ra.MainOrder() != rb.MainOrder()) return ra.MainOrder() < rb.MainOrder();
  return ra.SubOrder() < rb.SubOrder();
}

// Only heroes 1 and 2 have a bulk-equip badge.
std::optional<DotALARM_TYPE> BulkEquipAlarm(int32_t heroId) {
  if (heroId == 1) return DotALARM_TYPE::캐릭터1_일괄_장비_장착_가능;
  if (heroId == 2) return DotALARM_TYPE::캐릭터2_일괄_장비_장착_가능;
  return std::nullopt;
}

}  // namespace

Engine::Task<bool> ServerDataContainer::ReqEquipmentList() {
  using Answer = PellowShare::Packet::CGPacket::GCSendEquipmentListAnsPacket;
  // The callbacks may run after the mirror is gone, so they go through a Ref rather than this.
  Engine::Ref<ServerDataContainer> self(this);
  auto load = PagedLoad::Run<Answer>(
      "equipment",
      [](int32_t page) {
        auto request = std::make_unique<PellowShare::Packet::CGPacket::CGSendEquipmentListReqPacket>();
        request->Page = page;
        return request;
      },
      PellowShare::Packet::CGPacketId::GC_SendEquipmentListAnsPacketId,
      std::function<void(Answer&)>([self](Answer& answer) {
        if (ServerDataContainer* m = self.Get()) m->_InitEquipmentDataList(answer.EquipmentDatas, answer.Page);
      }),
      [self] {
        if (ServerDataContainer* m = self.Get()) {
          m->CheckCanAllEquipAlarm();
          m->CheckAllEquipCollectionAlarm();
        }
      });
  bool result = co_await load;
  co_return result;
}

void ServerDataContainer::_InitEquipmentDataList(const std::vector<PellowBase::EquipmentData>& list, int32_t page) {
  // Page 1 starts a fresh dictionary, so pieces absent from the new list disappear, while later
  // pages add to it. Page 1 with ids 10 and 11, then page 2 with 12, leaves three records.
  // Pointers into the dictionary obtained earlier from GetEquipmentData die with page 1.
  if (page == 1 || !EquipmentDictionary) EquipmentDictionary.emplace();
  // A repeated id replaces the earlier record.
  for (const PellowBase::EquipmentData& data : list) (*EquipmentDictionary)[data.TableId] = CloneEquipmentData(data);
}

void ServerDataContainer::UpdateEquipmentData(const PellowBase::EquipmentData& data, bool isNew) {
  (void)isNew;
  if (!EquipmentDictionary) EquipmentDictionary.emplace();
  auto it = EquipmentDictionary->find(data.TableId);
  if (it != EquipmentDictionary->end())
    ReplaceEquipmentData(it->second, data);
  else
    it = EquipmentDictionary->emplace(data.TableId, CloneEquipmentData(data)).first;

  // Callbacks run after the record is stored and before the badges are checked. They get the
  // stored record, and only those registered for this id fire.
  if (_OnEquipmentDataUpdate) {
    auto cb = _OnEquipmentDataUpdate->find(data.TableId);
    if (cb != _OnEquipmentDataUpdate->end()) cb->second.Fire(it->second);
  }
  CheckCanAllEquipAlarm();
  CheckEquipFirtEarnAlarm();
  CheckEquipGrowthAlarm();
}

void ServerDataContainer::UpdateEquipmentSlotData(
    const std::map<EquipmentSlotType, std::optional<PellowBase::EquipmentSlotData>>& slots) {
  if (!EquipSlotDictionary) EquipSlotDictionary.emplace();
  for (const auto& [slotType, slot] : slots) {
    if (!slot) {
      Engine::Log::Warningf("mirror: equipment slot {} arrived without a record; skipped", static_cast<int>(slotType));
      continue;
    }
    auto it = EquipSlotDictionary->find(slotType);
    if (it != EquipSlotDictionary->end()) {
      ReplaceEquipmentSlotData(it->second, *slot);
    } else {
      ClientEquipmentSlotData record = CloenEquipmentSlotData(*slot);
      // The map key wins over the SlotType inside the record, so a new record always names the
      // slot it is filed under.
      record.SlotType = slotType;
      EquipSlotDictionary->emplace(slotType, record);
    }
  }
}

void ServerDataContainer::UpdateEquipmentSlotData(EquipmentSlotType slotType, int32_t level, int64_t exp) {
  if (!EquipSlotDictionary) EquipSlotDictionary.emplace();
  auto it = EquipSlotDictionary->find(slotType);
  if (it != EquipSlotDictionary->end()) {
    ReplaceEquipmentSlotData(it->second, level, exp);
    return;
  }
  ClientEquipmentSlotData record;
  record.SlotType = slotType;
  ReplaceEquipmentSlotData(record, level, exp);
  EquipSlotDictionary->emplace(slotType, record);
}

ClientEquipData ServerDataContainer::CloneEquipmentData(const PellowBase::EquipmentData& data) {
  ClientEquipData out;
  // TableId is set here because ReplaceEquipmentData leaves it out; an update in place therefore
  // never alters the id a record is filed under.
  out.TableId = data.TableId;
  ReplaceEquipmentData(out, data);
  return out;
}

void ServerDataContainer::ReplaceEquipmentData(ClientEquipData& target, const PellowBase::EquipmentData& data) {
  target.Amount = data.Amount;
  target.Grade = data.Grade;
  target.RegisteredCount = data.RegisteredCount;
  target.ReceivedReward = data.ReceivedReward;
}

ClientEquipmentSlotData ServerDataContainer::CloenEquipmentSlotData(const PellowBase::EquipmentSlotData& data) {
  ClientEquipmentSlotData out;
  out.SlotType = data.SlotType;
  ReplaceEquipmentSlotData(out, data);
  return out;
}

void ServerDataContainer::ReplaceEquipmentSlotData(ClientEquipmentSlotData& target,
                                                   const PellowBase::EquipmentSlotData& data) {
  ReplaceEquipmentSlotData(target, data.Level, data.Exp);
}

void ServerDataContainer::ReplaceEquipmentSlotData(ClientEquipmentSlotData& target, int32_t level, int64_t exp) {
  target.Level = level;
  target.Exp = exp;
}

const ClientEquipData* ServerDataContainer::GetEquipmentData(int32_t equipmentTableId) const {
  return const_cast<ServerDataContainer*>(this)->GetEquipmentData(equipmentTableId);
}

ClientEquipData* ServerDataContainer::GetEquipmentData(int32_t equipmentTableId) {
  // With a ranking list in use, it is the only source: a piece not in it gives nullptr, never the
  // player's own record. Without a list the search falls back to the dictionary. The pointer aims
  // into the container and is lost when that list or dictionary is rebuilt.
  if (_ViewingRankedPlayer() && _rankingEquipList) {
    for (ClientEquipData& e : *_rankingEquipList)
      if (e.TableId == equipmentTableId) return &e;
    return nullptr;
  }
  if (!EquipmentDictionary) return nullptr;
  auto it = EquipmentDictionary->find(equipmentTableId);
  return it == EquipmentDictionary->end() ? nullptr : &it->second;
}

const ClientEquipmentSlotData* ServerDataContainer::GetEquipmentSlotData(EquipmentSlotType slotType) const {
  if (_ViewingRankedPlayer() && _rankingEquipSlotList) {
    for (const ClientEquipmentSlotData& s : *_rankingEquipSlotList)
      if (s.SlotType == slotType) return &s;
    return nullptr;
  }
  if (!EquipSlotDictionary) return nullptr;
  auto it = EquipSlotDictionary->find(slotType);
  return it == EquipSlotDictionary->end() ? nullptr : &it->second;
}

// Picks one piece per slot for the hero in a single pass. The result may name pieces already worn,
// and slots with no owned piece for this hero are absent. It reads the player's own dictionary
// directly, so ranked view has no effect.
std::map<EquipmentSlotType, int32_t> ServerDataContainer::GetAutoEquipItemDic(int32_t heroId) const {
  std::map<EquipmentSlotType, int32_t> result;
  if (!EquipmentDictionary) return result;
  // Only the first of the equipment order is wanted, so keep the best per slot as we go.
  struct Best {
    const ClientEquipData* record;
    const Data::EquipmentTableData* row;
  };
  std::map<EquipmentSlotType, Best> best;
  for (const auto& [id, record] : *EquipmentDictionary) {
    const Data::EquipmentTableData* row = EquipRow(id);
    if (!row || row->HeroId != heroId) continue;
    // emplace keeps an existing entry and reports that through added, so the first piece goes in
    // and later ones must beat it. On a full tie the earlier one stays, which is the lower id
    // because the map is sorted.
    auto [it, added] = best.emplace(row->SlotType, Best{&record, row});
    if (!added && EquipOrderFirst(record, *row, *it->second.record, *it->second.row)) it->second = Best{&record, row};
  }
  for (const auto& [slot, b] : best) result.emplace(slot, b.record->TableId);
  return result;
}

// True means the hero already wears the whole proposal, in spite of what the name suggests;
// CheckCanAllEquipAlarm negates it to learn whether something can be changed. One differing or
// missing slot gives false, and an empty proposal gives true.
bool ServerDataContainer::CheckAllEquipItemCanEquip(const std::map<EquipmentSlotType, int32_t>& equipItems,
                                                    const PellowBase::HeroData& hero) {
  for (const auto& [slot, id] : equipItems) {
    auto it = hero.EquipmentMap.find(slot);
    if (it == hero.EquipmentMap.end() || it->second != id) return false;
  }
  return true;
}

bool ServerDataContainer::IsEquipedItem(int32_t heroId, EquipmentSlotType slot, int32_t equipmentTableId) const {
  const PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero || hero->EquipmentMap.empty()) return false;
  auto it = hero->EquipmentMap.find(slot);
  return it != hero->EquipmentMap.end() && it->second == equipmentTableId;
}

bool ServerDataContainer::IsFullSetEquipItem() const {
  if (!HeroDictionary || HeroDictionary->empty()) return false;
  for (const auto& [heroId, hero] : *HeroDictionary) {
    // Some hero, not the first: one without any leaves the others to be asked.
    if (hero.EquipmentMap.empty()) continue;
    int count = 0;
    // An id of 0 marks an emptied slot, so the map's size is not enough: six keys with one at 0
    // count as 5 and do not make a full set.
    for (const auto& [slot, id] : hero.EquipmentMap) count += id > 0;
    if (count >= 6) return true;
  }
  return false;
}

bool ServerDataContainer::IsFullSetEquipItem(PellowBase::EquipmentRarityType rarityType) const {
  if (!HeroDictionary || HeroDictionary->empty()) return false;
  for (const auto& [heroId, hero] : *HeroDictionary) {
    if (hero.EquipmentMap.empty()) continue;
    int count = 0;
    bool below = false;
    for (const auto& [slot, id] : hero.EquipmentMap) {
      if (id < 1) continue;
      const Data::EquipmentTableData* row = EquipRow(id);
      if (!row) continue;  // a piece without a row is not counted
      // A piece below the rarity rules out this hero only.
      if (row->Rarity < rarityType) {
        below = true;
        break;
      }
      ++count;
    }
    if (below) continue;
    if (count >= 6) return true;
  }
  return false;
}

const std::map<int32_t, std::set<int32_t>>& ServerDataContainer::_SetEquipItemSkillData(int32_t heroId) {
  if (!EquipItemSkillDictionary) EquipItemSkillDictionary.emplace();
  std::map<int32_t, std::set<int32_t>>& groups = (*EquipItemSkillDictionary)[heroId];
  // Emptied first so that groups from pieces since taken off do not linger. A missing hero leaves
  // an empty entry, which GetEquipItemSkillData then returns as cached.
  groups.clear();
  const PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return groups;

  std::map<int32_t, int32_t> worn;
  for (const auto& [slot, id] : hero->EquipmentMap) {
    if (id == 0) continue;
    const Data::EquipmentTableData* row = EquipRow(id);
    if (!row) continue;
    if (row->EquipmentSetGroupId != 0) ++worn[row->EquipmentSetGroupId];
  }
  for (const auto& [group, n] : worn) {
    std::set<int32_t>& skills = groups[group];
    const Data::EquipmentSetTableData* set = SetRow(group);
    if (!set) continue;  // a group without a set row unlocks nothing
    // The second and third skills are considered only once the first condition is met. With
    // conditions 2, 4 and 6, four worn pieces unlock the first two skills, and one piece unlocks
    // none.
    if (n >= set->SetSkillUnlockCondition1) {
      skills.insert(set->SetSkillId1);
      if (n >= set->SetSkillUnlockCondition2) skills.insert(set->SetSkillId2);
      if (n >= set->SetSkillUnlockCondition3) skills.insert(set->SetSkillId3);
    }
  }
  return groups;
}

const std::map<int32_t, std::set<int32_t>>& ServerDataContainer::GetEquipItemSkillData(int32_t heroId) {
  // Computed on first request and then served from the cache, so code that changes EquipmentMap
  // must call _SetEquipItemSkillData, as the update methods below do. The reference stays usable
  // after a rebuild for that hero, but its contents change.
  if (!EquipItemSkillDictionary || !EquipItemSkillDictionary->count(heroId)) return _SetEquipItemSkillData(heroId);
  return EquipItemSkillDictionary->at(heroId);
}

bool ServerDataContainer::IsOpenedEquipItemSkillData(int32_t groupId, int32_t skillId) const {
  if (!EquipItemSkillDictionary) return false;
  for (const auto& [heroId, groups] : *EquipItemSkillDictionary) {
    auto it = groups.find(groupId);
    if (it != groups.end()) return it->second.count(skillId) != 0;
  }
  return false;
}

void ServerDataContainer::UpdateEquipmentInfo(int32_t heroId, EquipmentSlotType slot, int32_t equipmentTableId,
                                              int32_t unequipEquipmentTableId) {
  (void)unequipEquipmentTableId;
  PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return;
  hero->EquipmentMap[slot] = equipmentTableId;
  _SetEquipItemSkillData(heroId);
  CheckCanAllEquipAlarm();
}

// Slots not named in equipItems keep their piece. Skills and badges are refreshed once, after the
// whole map is written, so no half-changed outfit is evaluated.
void ServerDataContainer::UpdateAllEquipmentInfo(int32_t heroId,
                                                 const std::map<EquipmentSlotType, int32_t>& equipItems) {
  PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return;
  for (const auto& [slot, id] : equipItems) hero->EquipmentMap[slot] = id;
  _SetEquipItemSkillData(heroId);
  CheckCanAllEquipAlarm();
}

void ServerDataContainer::UpdateUnEquipmentInfo(int32_t heroId, EquipmentSlotType slot) {
  PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return;
  // 0 is the empty mark that the set-skill and full-set counts leave out; the key itself stays in
  // the map.
  hero->EquipmentMap[slot] = 0;
  _SetEquipItemSkillData(heroId);
}

// The id need not have a record yet; the callback then fires when the first one arrives through
// UpdateEquipmentData.
void ServerDataContainer::RegistEquipmentDataUpdateCallback(int32_t id, CallbackId who,
                                                            std::function<void(const ClientEquipData&)> callback) {
  if (!_OnEquipmentDataUpdate) _OnEquipmentDataUpdate.emplace();
  (*_OnEquipmentDataUpdate)[id].Add(who, std::move(callback));
}

void ServerDataContainer::UnRegistEquipmentDataUpdateCallback(int32_t id, CallbackId who) {
  if (!_OnEquipmentDataUpdate) return;
  auto it = _OnEquipmentDataUpdate->find(id);
  if (it != _OnEquipmentDataUpdate->end()) it->second.Remove(who);
}

// Puts a hero's badge up when at least one best piece differs from what is worn. If the best Hair
// is 12 and the hero wears 11, the badge shows; a check after 12 is equipped removes it, provided
// the other slots match too. Missing tables leave the badges as they are.
void ServerDataContainer::CheckCanAllEquipAlarm() {
  Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance();
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!alarms || !root || !root->heroTable) return;
  for (const Data::HeroTableData& row : root->heroTable->datas) {
    std::optional<DotALARM_TYPE> alarm = BulkEquipAlarm(row.Id);
    if (!alarm) continue;
    std::map<EquipmentSlotType, int32_t> best = GetAutoEquipItemDic(row.Id);
    if (best.empty()) {
      alarms->RemoveAlarm(*alarm);
      continue;
    }
    const PellowBase::HeroData* hero = GetHeroData(row.Id);
    if (!hero) continue;  // left as it is until the hero record arrives
    _ShowCharacterAlarm(static_cast<int32_t>(*alarm), !CheckAllEquipItemCanEquip(best, *hero));
  }
}

void ServerDataContainer::CheckAllEquipCollectionAlarm() {
  CheckEquipFirtEarnAlarm();
  CheckEquipGrowthAlarm();
}

}  // namespace VantrelPuzzle::Network
