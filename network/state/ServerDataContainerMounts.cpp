/*
 * Keeps the mirror's mounts and mount slots, filled page by page from a request and later by
 * single updates. Page 1 restarts the mount map and later pages add to it; an update also fires
 * its subscribers and runs the mount alarm checks. While a ranked player is viewed, the two
 * lookups read that player's lists where they are present. Which mounts a hero wears is held in
 * the hero's own MountMap, which the equip updates write and the full-set checks count.
 */
#include <fmt/format.h>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "network/state/PagedLoad.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

// Null also stands for a missing table root or mount table, so a caller tests one pointer before
// it reads the row.
const Data::MountTableData* MountRow(int32_t mountId) {
  const Data::DataTable* root = Data::DataTable::Instance();
  if (!root || !root->mountTable) return nullptr;
  return root->mountTable->FindMountData(mountId);
}

}  // namespace

Engine::Task<bool> ServerDataContainer::ReqMountList() {
  using Answer = PellowShare::Packet::CGPacket::GCSendMountListAnsPacket;
  // The handlers capture this Ref instead of the raw pointer and test Get() before use, because an
  // answer can come after the mirror is gone.
  Engine::Ref<ServerDataContainer> self(this);
  auto load = PagedLoad::Run<Answer>(
      "mount",
      [](int32_t page) {
        auto request = std::make_unique<PellowShare::Packet::CGPacket::CGSendMountListReqPacket>();
        request->Page = page;
        return request;
      },
      PellowShare::Packet::CGPacketId::GC_SendMountListAnsPacketId,
      std::function<void(Answer&)>([self](Answer& answer) {
        // The page number is taken from the answer, and _InitMountDataList needs it to know when
        // to start afresh.
        if (ServerDataContainer* m = self.Get()) m->_InitMountDataList(answer.MountDatas, answer.Page);
      }),
      [self] {
        if (ServerDataContainer* m = self.Get()) m->CheckAllMountCollectionAlarm();
      });
  bool result = co_await load;
  co_return result;
}

void ServerDataContainer::_InitMountDataList(const std::vector<PellowBase::MountData2>& list, int32_t page) {
  // Page 1 drops the old map, so mounts missing from the new load disappear. A later page adds to
  // what is there, or creates the map if none exists yet.
  if (page == 1 || !MountDataDictionary) MountDataDictionary.emplace();
  // A repeated id replaces the earlier record.
  for (const PellowBase::MountData2& data : list)
    (*MountDataDictionary)[data.TableId] = CharacterUtils::CloneMountData(data);
}

// The record is stored before any callback or alarm check runs, so they read the new values.
void ServerDataContainer::UpdateMountData(const PellowBase::MountData2& data, bool isNew) {
  (void)isNew;
  if (!MountDataDictionary) MountDataDictionary.emplace();
  auto it = MountDataDictionary->find(data.TableId);
  if (it != MountDataDictionary->end())
    CharacterUtils::Set(it->second, data);
  else
    MountDataDictionary->emplace(data.TableId, CharacterUtils::CloneMountData(data));

  // Subscribers to this one table id fire first, then those registered without an id.
  if (_CharacterDataUpdateAction) {
    auto cb = _CharacterDataUpdateAction->find(data.TableId);
    if (cb != _CharacterDataUpdateAction->end()) cb->second.Fire();
  }
  CharacterDataChageAction.Fire();
  CheckMountFirstEarnAlarm();
  CheckMountGrowthAlarm();
}

void ServerDataContainer::UpdateMountSlotData(
    const std::map<PellowBase::CharacterElementType, std::optional<PellowBase::MountSlotData>>& slots) {
  if (!MountSlotDictionary) MountSlotDictionary.emplace();
  for (const auto& [element, slot] : slots) {
    // A missing record leaves the slot's earlier state as it was and does not stop the rest of the
    // batch.
    if (!slot) {
      Engine::Log::Warningf("mirror: mount slot {} arrived without a record; skipped", static_cast<int>(element));
      continue;
    }
    auto it = MountSlotDictionary->find(element);
    if (it != MountSlotDictionary->end()) {
      CharacterUtils::Replace(it->second, *slot);
    } else {
      ClientMountSlotData record = CharacterUtils::CloneMountSlotData(*slot);
      // The element arrives as the map key, so it is copied into the record to keep SlotType and
      // key equal.
      record.SlotType = element;
      MountSlotDictionary->emplace(element, record);
    }
  }
}

// A slot seen for the first time starts from a default record and gets its type before level and
// exp are applied.
void ServerDataContainer::UpdateMountSlotLevel(PellowBase::CharacterElementType slotType, int32_t level, int64_t exp) {
  if (!MountSlotDictionary) MountSlotDictionary.emplace();
  auto it = MountSlotDictionary->find(slotType);
  if (it != MountSlotDictionary->end()) {
    CharacterUtils::Replace(it->second, level, exp);
    return;
  }
  ClientMountSlotData record;
  record.SlotType = slotType;
  CharacterUtils::Replace(record, level, exp);
  MountSlotDictionary->emplace(slotType, record);
}

void ServerDataContainer::CheckAllMountCollectionAlarm() {
  CheckMountFirstEarnAlarm();
  CheckMountGrowthAlarm();
}

// Forwards to the non-const overload so that the choice between own and ranked mounts is written
// once; the lookup itself changes nothing.
const ClientMountData* ServerDataContainer::GetMountData(int32_t mountTableId) const {
  return const_cast<ServerDataContainer*>(this)->GetMountData(mountTableId);
}

ClientMountData* ServerDataContainer::GetMountData(int32_t mountTableId) {
  // With a ranked list present, a miss ends in null and does not fall back to the player's own
  // mount, which would mix two owners. Without that list the own map answers.
  if (_ViewingRankedPlayer() && _rankingMountList) {
    for (ClientMountData& m : *_rankingMountList)
      if (m.TableId == mountTableId) return &m;
    return nullptr;
  }
  if (!MountDataDictionary) return nullptr;
  auto it = MountDataDictionary->find(mountTableId);
  return it == MountDataDictionary->end() ? nullptr : &it->second;
}

const ClientMountSlotData* ServerDataContainer::GetMountSlotData(PellowBase::CharacterElementType slotType) const {
  // Tests the ranked slot list by itself, so the source of slots is chosen independently of the
  // source of mounts.
  if (_ViewingRankedPlayer() && _rankingMountSlotList) {
    for (const ClientMountSlotData& s : *_rankingMountSlotList)
      if (s.SlotType == slotType) return &s;
    return nullptr;
  }
  if (!MountSlotDictionary) return nullptr;
  auto it = MountSlotDictionary->find(slotType);
  return it == MountSlotDictionary->end() ? nullptr : &it->second;
}

// Gives the first matching slot in map order; None means either an unknown hero or a mount not
// worn. An emptied slot holds 0, so asking for id 0 can match one.
PellowBase::MountSlotType ServerDataContainer::IsEquipedMount(int32_t heroId, int32_t mountTableId) const {
  const PellowBase::HeroData* hero = GetHeroData(heroId);
  if (!hero) return PellowBase::MountSlotType::None;
  for (const auto& [slot, id] : hero->MountMap)
    if (id == mountTableId) return slot;
  return PellowBase::MountSlotType::None;
}

// Five mounts must sit on the same hero: three on one and two on another give false.
bool ServerDataContainer::IsFullSetMount() const {
  if (!HeroDictionary || HeroDictionary->empty()) return false;
  for (const auto& [heroId, hero] : *HeroDictionary) {
    // Some hero, not the first: one without any leaves the others to be asked.
    if (hero.MountMap.empty()) continue;
    int count = 0;
    // Emptied slots stay in the map with id 0, so its size would count too many. Ids 11, 12, 0, 13
    // and 14 give 4, which is not a full set.
    for (const auto& [slot, id] : hero.MountMap) count += id > 0;
    if (count >= 5) return true;
  }
  return false;
}

bool ServerDataContainer::IsFullSetMount(PellowBase::EquipmentRarityType rarityType) const {
  if (!HeroDictionary || HeroDictionary->empty()) return false;
  for (const auto& [heroId, hero] : *HeroDictionary) {
    if (hero.MountMap.empty()) continue;
    int count = 0;
    bool below = false;
    for (const auto& [slot, id] : hero.MountMap) {
      if (id < 1) continue;
      const Data::MountTableData* row = MountRow(id);
      if (!row) continue;  // a mount without a row is not counted
      // A piece below the rarity rules out this hero only.
      if (row->Rarity < rarityType) {
        below = true;
        break;
      }
      ++count;
    }
    // Tested before the count, because five good mounts may already be counted when a sixth, lower
    // one is met; that hero still fails.
    if (below) continue;
    if (count >= 5) return true;
  }
  return false;
}

void ServerDataContainer::UpdateEquipMountInfo(int32_t heroId, PellowBase::MountSlotType slot, int32_t mountTableId,
                                               int32_t unequipmountTableId) {
  (void)unequipmountTableId;
  // Assigning the slot also removes the mount that was in it, so the old id needs no step of its
  // own. An unknown hero is ignored.
  if (PellowBase::HeroData* hero = GetHeroData(heroId)) hero->MountMap[slot] = mountTableId;
}

void ServerDataContainer::UpdateUnEquipMountInfo(int32_t heroId, PellowBase::MountSlotType slot) {
  // Writes 0 and keeps the key, so readers of MountMap must test the id and not just whether the
  // slot exists.
  if (PellowBase::HeroData* hero = GetHeroData(heroId)) hero->MountMap[slot] = 0;
}

// The callback fires when UpdateMountData receives the mount with this table id; who identifies it
// for removal later.
void ServerDataContainer::RegistCharacterDataUpdateAction(int32_t id, CallbackId who, std::function<void()> callback) {
  if (!_CharacterDataUpdateAction) _CharacterDataUpdateAction.emplace();
  (*_CharacterDataUpdateAction)[id].Add(who, std::move(callback));
}

void ServerDataContainer::UnRegistCharacterDataUpdateAction(int32_t id, CallbackId who) {
  if (!_CharacterDataUpdateAction) return;
  auto it = _CharacterDataUpdateAction->find(id);
  if (it != _CharacterDataUpdateAction->end()) it->second.Remove(who);
}

// This overload takes no id and hears of each mount that UpdateMountData handles.
void ServerDataContainer::RegistCharacterDataUpdateAction(CallbackId who, std::function<void()> callback) {
  CharacterDataChageAction.Add(who, std::move(callback));
}

void ServerDataContainer::UnRegistCharacterDataUpdateAction(CallbackId who) { CharacterDataChageAction.Remove(who); }

}  // namespace VantrelPuzzle::Network
