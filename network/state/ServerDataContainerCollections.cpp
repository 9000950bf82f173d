/*
 * Works out which reward and growth badges the stored equipment and mounts call for, and counts
 * records that reach a given grade or level. The check methods feed one shared routine with a
 * badge family, a dictionary, a table lookup and a test for a single record. The reward handlers
 * first mark records as received and then rerun the matching check, so badges are recomputed from
 * the dictionaries rather than adjusted. The counting methods only read, and give 0 while their
 * dictionary has not been filled.
 */
#include <fmt/format.h>

#include <array>
#include <utility>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

using Lobby::DotALARM_TYPE;
using PellowBase::CharacterElementType;
using PellowBase::EquipmentSlotType;

// Ties related badges together: one per kind, keyed by slot or element, and an aggregate that
// stands for the whole group. The array has room for six kinds, and count says how many are in
// use. The mount families fill five, so loops must stop at count; their sixth entry is only a
// zero-filled pair that could match a key of value 0.
template <class Key>
struct AlarmFamily {
  DotALARM_TYPE aggregate;
  std::array<std::pair<Key, DotALARM_TYPE>, 6> kinds;
  size_t count;
};

// Shoes take the higher number and Gloves the lower one in both equipment families.
const AlarmFamily<EquipmentSlotType> kEquipFirstEarn{
    DotALARM_TYPE::도감_장비_획득_보상,
    {{{EquipmentSlotType::Hair, DotALARM_TYPE::도감_장비_획득_보상_머리},
      {EquipmentSlotType::Acc, DotALARM_TYPE::도감_장비_획득_보상_악세},
      {EquipmentSlotType::Body, DotALARM_TYPE::도감_장비_획득_보상_상의},
      {EquipmentSlotType::Pants, DotALARM_TYPE::도감_장비_획득_보상_하의},
      {EquipmentSlotType::Shoes, DotALARM_TYPE::도감_장비_획득_보상_신발},
      {EquipmentSlotType::Gloves, DotALARM_TYPE::도감_장비_획득_보상_장갑}}},
    6};
const AlarmFamily<EquipmentSlotType> kEquipGrowth{DotALARM_TYPE::도감_장비_성장,
                                                  {{{EquipmentSlotType::Hair, DotALARM_TYPE::도감_장비_성장_머리},
                                                    {EquipmentSlotType::Acc, DotALARM_TYPE::도감_장비_성장_악세},
                                                    {EquipmentSlotType::Body, DotALARM_TYPE::도감_장비_성장_상의},
                                                    {EquipmentSlotType::Pants, DotALARM_TYPE::도감_장비_성장_하의},
                                                    {EquipmentSlotType::Shoes, DotALARM_TYPE::도감_장비_성장_신발},
                                                    {EquipmentSlotType::Gloves, DotALARM_TYPE::도감_장비_성장_장갑}}},
                                                  6};
const AlarmFamily<CharacterElementType> kMountFirstEarn{
    DotALARM_TYPE::도감_마운트_획득_보상,
    {{{CharacterElementType::Fire, DotALARM_TYPE::도감_마운트_획득_불},
      {CharacterElementType::Ice, DotALARM_TYPE::도감_마운트_획득_얼음},
      {CharacterElementType::Wind, DotALARM_TYPE::도감_마운트_획득_바람},
      {CharacterElementType::Light, DotALARM_TYPE::도감_마운트_획득_빛},
      {CharacterElementType::Dark, DotALARM_TYPE::도감_마운트_획득_어둠}}},
    5};
const AlarmFamily<CharacterElementType> kMountGrowth{
    DotALARM_TYPE::도감_마운트_성장,
    {{{CharacterElementType::Fire, DotALARM_TYPE::도감_마운트_성장_불},
      {CharacterElementType::Ice, DotALARM_TYPE::도감_마운트_성장_얼음},
      {CharacterElementType::Wind, DotALARM_TYPE::도감_마운트_성장_바람},
      {CharacterElementType::Light, DotALARM_TYPE::도감_마운트_성장_빛},
      {CharacterElementType::Dark, DotALARM_TYPE::도감_마운트_성장_어둠}}},
    5};

// Gives nullptr both when the root or the table is missing and when the id has no row, so callers
// need one test and treat these cases alike.
const Data::EquipmentTableData* EquipRow(int32_t id) {
  const Data::DataTable* root = Data::DataTable::Instance();
  return root && root->equipmentTable ? root->equipmentTable->FindEquipmentData(id) : nullptr;
}

const Data::MountTableData* MountRow(int32_t id) {
  const Data::DataTable* root = Data::DataTable::Instance();
  return root && root->mountTable ? root->mountTable->FindMountData(id) : nullptr;
}

EquipmentSlotType KeyOf(const Data::EquipmentTableData& row) { return row.SlotType; }
CharacterElementType KeyOf(const Data::MountTableData& row) { return row.ElementType; }

// One badge per kind in the family's order, then the aggregate. A record counts
// once for its kind; records without a row are skipped.
template <class Key, class Record, class RowOf, class Counts>
void RunCheck(const AlarmFamily<Key>& family, const std::optional<std::map<int32_t, Record>>& records, RowOf rowOf,
              Counts counts) {
  Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance();
  if (!alarms) return;
  // Results are gathered first and badges touched afterwards, so a kind with many records gets one
  // update. Missing records leave every flag false, which takes the family's badges down.
  std::array<bool, 6> shown{};
  if (records) {
    for (const auto& [id, record] : *records) {
      const auto* row = rowOf(id);
      if (!row) continue;
      for (size_t i = 0; i < family.count; ++i) {
        if (family.kinds[i].first != KeyOf(*row)) continue;
        // Once a kind is flagged, counts is not called for its later records, which also saves
        // repeated log lines for grades that cannot be checked. A row has one key, so the search
        // ends here.
        if (!shown[i] && counts(record, *row)) shown[i] = true;
        break;
      }
    }
  }
  bool any = false;
  for (size_t i = 0; i < family.count; ++i) {
    if (shown[i]) {
      alarms->UpdateAlarm(family.kinds[i].second, 1, Lobby::DotALARM_COLOR::Red);
      any = true;
    } else {
      // Removal is explicit: a badge set by an earlier run would otherwise stay after its last
      // reason has gone.
      alarms->RemoveAlarm(family.kinds[i].second);
    }
  }
  // With only Shoes flagged, the Shoes badge and the aggregate go up and the other five are
  // removed.
  if (any)
    alarms->UpdateAlarm(family.aggregate, 1, Lobby::DotALARM_COLOR::Red);
  else
    alarms->RemoveAlarm(family.aggregate);
}

// 0 means not yet received; the reward handlers below set 1.
bool WaitsForReward(const ClientCollectionData& record) { return record.ReceivedReward == 0; }

// A grade or table array the row cannot answer for is a data fault, not a reason to stop the check.
template <class Row>
bool CanGrow(const ClientCollectionData& record, const Row& row, const char* kind) {
  bool upgradable = false;
  try {
    upgradable = row.IsUpgradable(record);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("mirror: {} {} grade {} cannot be checked for upgrade: {}", kind, record.TableId, record.Grade,
                        e.what());
  }
  // Either reason is enough. With Amount 0 the answer rests on IsUpgradable; with Amount 1 it is
  // true even if that call threw.
  return upgradable || record.Amount >= 1;
}

}  // namespace

// Takes the badge as a plain int32_t and casts it back to the enum without a range check, so the
// value must come from a DotALARM_TYPE, as it does in CheckCanAllEquipAlarm.
void ServerDataContainer::_ShowCharacterAlarm(int32_t alarmType, bool show) {
  Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance();
  if (!alarms) return;
  auto type = static_cast<DotALARM_TYPE>(alarmType);
  if (show)
    alarms->UpdateAlarm(type, 1, Lobby::DotALARM_COLOR::Red);
  else
    alarms->RemoveAlarm(type);
}

void ServerDataContainer::CheckEquipFirtEarnAlarm() {
  RunCheck(kEquipFirstEarn, EquipmentDictionary, EquipRow,
           [](const ClientEquipData& r, const Data::EquipmentTableData&) { return WaitsForReward(r); });
}

void ServerDataContainer::CheckEquipGrowthAlarm() {
  RunCheck(kEquipGrowth, EquipmentDictionary, EquipRow,
           [](const ClientEquipData& r, const Data::EquipmentTableData& row) { return CanGrow(r, row, "equipment"); });
}

void ServerDataContainer::CheckMountFirstEarnAlarm() {
  RunCheck(kMountFirstEarn, MountDataDictionary, MountRow,
           [](const ClientMountData& r, const Data::MountTableData&) { return WaitsForReward(r); });
}

void ServerDataContainer::CheckMountGrowthAlarm() {
  RunCheck(kMountGrowth, MountDataDictionary, MountRow,
           [](const ClientMountData& r, const Data::MountTableData& row) { return CanGrow(r, row, "mount"); });
}

// Marks the record locally and recomputes the badges. With two Hair records at 0, the first call
// leaves the Hair badge up and the second takes it down. An id with no record changes no flag, but
// the check still runs.
void ServerDataContainer::OnEquipmentFirstReward(int32_t equipmentTableId) {
  if (ClientEquipData* record = GetEquipmentData(equipmentTableId)) record->ReceivedReward = 1;
  CheckEquipFirtEarnAlarm();
}

void ServerDataContainer::OnEquipmentAllFirstReward(EquipmentSlotType slotType) {
  if (EquipmentDictionary) {
    for (auto& [id, record] : *EquipmentDictionary) {
      const Data::EquipmentTableData* row = EquipRow(id);
      // Only records whose row can be found are marked; without a row the slot is unknown. The
      // check runs once after the loop instead of per record.
      if (row && row->SlotType == slotType) record.ReceivedReward = 1;
    }
  }
  CheckEquipFirtEarnAlarm();
}

void ServerDataContainer::OnMountFirstReward(int32_t mountTableId) {
  if (ClientMountData* record = GetMountData(mountTableId)) record->ReceivedReward = 1;
  CheckMountFirstEarnAlarm();
}

void ServerDataContainer::OnMountAllFirstReward(CharacterElementType elementType) {
  if (MountDataDictionary) {
    for (auto& [id, record] : *MountDataDictionary) {
      const Data::MountTableData* row = MountRow(id);
      if (row && row->ElementType == elementType) record.ReceivedReward = 1;
    }
  }
  CheckMountFirstEarnAlarm();
}

int32_t ServerDataContainer::GetCheckEquipGrowthCollectionGradeHaveCount(int32_t grade) const {
  if (!EquipmentDictionary) return 0;
  int32_t n = 0;
  // The comparison adds 1 or 0, so grades 1, 3 and 5 asked for grade 3 give 2.
  for (const auto& [id, record] : *EquipmentDictionary) n += record.Grade >= grade;
  return n;
}

// Counts records at or above both limits. The rarity comes from the table, so a record without a
// row is left out here although the overload by grade alone counts it.
int32_t ServerDataContainer::GetCheckEquipGrowthCollectionGradeHaveCount(PellowBase::EquipmentRarityType rarityType,
                                                                         int32_t grade) const {
  if (!EquipmentDictionary) return 0;
  int32_t n = 0;
  for (const auto& [id, record] : *EquipmentDictionary) {
    if (record.Grade < grade) continue;
    const Data::EquipmentTableData* row = EquipRow(id);
    n += row && row->Rarity >= rarityType;
  }
  return n;
}

int32_t ServerDataContainer::GetCheckEquipGrowthTotalCollectionLevelHaveCount(int32_t level) const {
  if (!EquipSlotDictionary) return 0;
  int32_t n = 0;
  for (const auto& [slot, record] : *EquipSlotDictionary) n += record.Level >= level;
  return n;
}

// Answers for one slot as 1 or 0, so it can be used like a count. A slot with no record gives 0
// even if level is 0 or less.
int32_t ServerDataContainer::GetCheckEquipGrowthTotalCollectionLevelHaveCount(EquipmentSlotType slotType,
                                                                              int32_t level) const {
  if (!EquipSlotDictionary) return 0;
  auto it = EquipSlotDictionary->find(slotType);
  return it != EquipSlotDictionary->end() && it->second.Level >= level ? 1 : 0;
}

int32_t ServerDataContainer::GetCheckMountGrowthCollectionGradeHaveCount(int32_t grade) const {
  if (!MountDataDictionary) return 0;
  int32_t n = 0;
  for (const auto& [id, record] : *MountDataDictionary) n += record.Grade >= grade;
  return n;
}

int32_t ServerDataContainer::GetCheckMountGrowthCollectionGradeHaveCount(PellowBase::EquipmentRarityType rarityType,
                                                                         int32_t grade) const {
  if (!MountDataDictionary) return 0;
  int32_t n = 0;
  for (const auto& [id, record] : *MountDataDictionary) {
    if (record.Grade < grade) continue;
    const Data::MountTableData* row = MountRow(id);
    n += row && row->Rarity >= rarityType;
  }
  return n;
}

int32_t ServerDataContainer::GetCheckMountGrowthTotalCollectionLevelHaveCount(int32_t level) const {
  if (!MountSlotDictionary) return 0;
  int32_t n = 0;
  for (const auto& [slot, record] : *MountSlotDictionary) n += record.Level >= level;
  return n;
}

// Mount slots are keyed by element, so the element is looked up directly without a table row.
int32_t ServerDataContainer::GetCheckMountGrowthTotalCollectionLevelHaveCount(CharacterElementType elementType,
                                                                              int32_t level) const {
  if (!MountSlotDictionary) return 0;
  auto it = MountSlotDictionary->find(elementType);
  return it != MountSlotDictionary->end() && it->second.Level >= level ? 1 : 0;
}

}  // namespace VantrelPuzzle::Network
