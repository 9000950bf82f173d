/*
 * Sorts the design tables into one list per rarity, then cuts those lists into the flat sequence
 * of headers and rows that a collection list draws by index. InitEquipment or InitMount must run
 * before the matching filter, which otherwise finds empty lists. Equipment and mounts share one
 * view, one pair of counts and one set of headers, so a filter for either kind replaces the result
 * of the last. The view and its rows hold plain pointers into the design tables and the row pools.
 * Whether something is collected is read from the server mirror while filtering, so the counts are
 * a snapshot.
 */
#include "hero/collection/CollectionDataPresenter.h"

#include <algorithm>

#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/IShowOrderUtil.h"
#include "data/MountTable.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Collection {

namespace {

using PellowBase::EquipmentRarityType;

template <class Row>
void SortByDesign(std::vector<const Row*>& rows) {
  // Sort gives a negative number when a comes first. Rows that compare equal keep their table
  // order, so the catalogue comes out the same on each build.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row* a, const Row* b) { return Data::IShowOrderUtil::Sort(*a, *b) < 0; });
}

}  // namespace

CollectionDataPresenter& CollectionDataPresenter::Instance() {
  static CollectionDataPresenter instance;
  return instance;
}

// The result indexes _headers and both list arrays. Callers must test for -1 before casting to
// size_t, where it would become a huge index.
int CollectionDataPresenter::RarityIndex(EquipmentRarityType rarity) {
  switch (rarity) {
    case EquipmentRarityType::Legend:
      return 0;
    case EquipmentRarityType::Epic:
      return 1;
    case EquipmentRarityType::Rare:
      return 2;
    case EquipmentRarityType::Normal:
      return 3;
    default:
      return -1;
  }
}

void CollectionDataPresenter::InitEquipment() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->equipmentTable) return;
  // Address and row count stand for the loaded table. The built flag is tested beside them because
  // an empty table can give null and 0, which equals the default source.
  const std::pair<const void*, size_t> source{tables->equipmentTable->datas.data(),
                                               tables->equipmentTable->datas.size()};
  if (_equipmentBuilt && source == _equipmentSource) return;
  if (_equipmentBuilt) {
    // The view may still point at sets and rows of the old table, so it goes first. This empties
    // the shared view even if it was showing mounts; a filter has to follow.
    _Clear();
    for (auto* list : _EquipmentLists()) list->clear();
    _sets.clear();
  }
  _equipmentBuilt = true;
  _equipmentSource = source;
  static constexpr EquipmentRarityType kOrder[] = {EquipmentRarityType::Legend, EquipmentRarityType::Epic,
                                                   EquipmentRarityType::Rare, EquipmentRarityType::Normal};
  for (int i = 0; i < kRarityCount; ++i) _headers[static_cast<size_t>(i)].rarity = kOrder[i];
  for (const Data::EquipmentTableData& row : tables->equipmentTable->datas) {
    if (row.IsShow == 0) continue;
    const int index = RarityIndex(row.Rarity);
    if (index < 0) {
      Engine::Log::Errorf("잘못 된 장비 희귀도 타입 입니다.{}, ID:{}", static_cast<int>(row.Rarity), row.Id);
      continue;
    }
    // Points at the table's own row, so the entry lasts only as long as that table's storage.
    _EquipmentLists()[static_cast<size_t>(index)]->push_back(&row);
  }
  for (auto* list : _EquipmentLists()) SortByDesign(*list);
  if (tables->equipmentSetTable)
    for (const Data::EquipmentSetTableData& set : tables->equipmentSetTable->datas) _sets.push_back(&set);
  SortByDesign(_sets);
}

void CollectionDataPresenter::InitMount() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->mountTable) return;
  const std::pair<const void*, size_t> source{tables->mountTable->datas.data(), tables->mountTable->datas.size()};
  if (_mountBuilt && source == _mountSource) return;
  if (_mountBuilt) {
    _Clear();
    for (auto* list : _MountLists()) list->clear();
  }
  _mountBuilt = true;
  _mountSource = source;
  static constexpr EquipmentRarityType kOrder[] = {EquipmentRarityType::Legend, EquipmentRarityType::Epic,
                                                   EquipmentRarityType::Rare, EquipmentRarityType::Normal};
  // The same values InitEquipment writes, so it does not matter which of the two runs first.
  for (int i = 0; i < kRarityCount; ++i) _headers[static_cast<size_t>(i)].rarity = kOrder[i];
  for (const Data::MountTableData& row : tables->mountTable->datas) {
    if (row.IsShow == 0) continue;
    const int index = RarityIndex(row.Rarity);
    if (index < 0) {
      Engine::Log::Errorf("잘못 된 마운트 희귀도 타입 입니다.{}, ID:{}", static_cast<int>(row.Rarity), row.Id);
      continue;
    }
    _MountLists()[static_cast<size_t>(index)]->push_back(&row);
  }
  for (auto* list : _MountLists()) SortByDesign(*list);
}

void CollectionDataPresenter::Reset() {
  _Clear();
  _equipmentBuilt = _mountBuilt = false;
  _equipmentSource = _mountSource = {};
  for (auto* list : _EquipmentLists()) list->clear();
  for (auto* list : _MountLists()) list->clear();
  _sets.clear();
}

// Rows are handed back by resetting the used counts, not freed. A row pointer kept from an earlier
// view will show other items after the next filter.
void CollectionDataPresenter::_Clear() {
  _viewItems.clear();
  _totalCount = _collectedCount = 0;
  _usedEquipRows = _usedMountRows = 0;
}

CollectionDataEquipment* CollectionDataPresenter::_NextEquipRow() {
  // With three rows in the pool and three used, a fourth is made. The unique_ptr keeps row
  // addresses fixed while the vector grows, which the pointers already in _viewItems rely on.
  if (_usedEquipRows == _equipRows.size()) _equipRows.push_back(std::make_unique<CollectionDataEquipment>());
  CollectionDataEquipment* row = _equipRows[_usedEquipRows++].get();
  // A reused row still holds the items of an earlier filter.
  row->equipDatas.clear();
  return row;
}

CollectionDataMount* CollectionDataPresenter::_NextMountRow() {
  if (_usedMountRows == _mountRows.size()) _mountRows.push_back(std::make_unique<CollectionDataMount>());
  CollectionDataMount* row = _mountRows[_usedMountRows++].get();
  row->mountDatas.clear();
  return row;
}

bool CollectionDataPresenter::IsCollected(const Data::EquipmentTableData& row) {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  // Having an entry is enough, whatever its amount; without a mirror nothing counts as collected.
  return mirror && mirror->GetEquipmentData(row.Id) != nullptr;
}

bool CollectionDataPresenter::IsCollected(const Data::MountTableData& row) {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  return mirror && mirror->GetMountData(row.Id) != nullptr;
}

bool CollectionDataPresenter::IsComplete(const Data::EquipmentSetTableData& set) {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) return false;
  // An id of 0 is a slot the set does not use and is skipped, so a set of four pieces needs just
  // those four.
  for (int32_t id :
       {set.EquipIdHair, set.EquipIdBody, set.EquipIdPants, set.EquipIdGloves, set.EquipIdShoes, set.EquipIdAcc})
    if (id != 0 && !mirror->GetEquipmentData(id)) return false;
  return true;
}

void CollectionDataPresenter::ApplyEquipmentFilter(PellowBase::EquipmentSlotType slotType, int32_t heroId,
                                                   int rowCount) {
  _Clear();
  // Zero or a negative count becomes one item per row; cast directly, -1 would put a whole rarity
  // into a single row.
  const size_t perRow = static_cast<size_t>(std::max(rowCount, 1));
  for (int i = 0; i < kRarityCount; ++i) {
    const auto& list = *_EquipmentLists()[static_cast<size_t>(i)];
    if (list.empty()) continue;
    // Decided by the whole rarity, before slot and hero are looked at, so a header can stand with
    // no rows under it.
    _viewItems.push_back(&_headers[static_cast<size_t>(i)]);
    CollectionDataEquipment* current = nullptr;
    for (const Data::EquipmentTableData* row : list) {
      if (row->SlotType != slotType || (heroId != -1 && row->HeroId != heroId)) continue;
      // With four per row, nine matching pieces give rows of 4, 4 and 1. Since current starts as
      // null for each rarity, no row mixes two of them.
      if (!current || current->equipDatas.size() >= perRow) {
        current = _NextEquipRow();
        _viewItems.push_back(current);
      }
      current->equipDatas.push_back(row);
      ++_totalCount;
      if (IsCollected(*row)) ++_collectedCount;
    }
  }
}

void CollectionDataPresenter::ApplyEquipmentSetFilter(int32_t heroId) {
  _Clear();
  for (const Data::EquipmentSetTableData* set : _sets) {
    if (heroId != -1 && set->HeroId != heroId) continue;
    // A set row is itself a list entry, so it needs no pooled row, and the counts here are of
    // sets, not pieces.
    _viewItems.push_back(set);
    ++_totalCount;
    if (IsComplete(*set)) ++_collectedCount;
  }
}

void CollectionDataPresenter::ApplyMountFilter(PellowBase::CharacterElementType elementType,
                                               PellowBase::MountType mountType, int mountRowCount) {
  _Clear();
  const size_t perRow = static_cast<size_t>(std::max(mountRowCount, 1));
  for (int i = 0; i < kRarityCount; ++i) {
    const auto& list = *_MountLists()[static_cast<size_t>(i)];
    if (list.empty()) continue;
    _viewItems.push_back(&_headers[static_cast<size_t>(i)]);
    CollectionDataMount* current = nullptr;
    for (const Data::MountTableData* row : list) {
      if (row->ElementType != elementType) continue;
      // None lets every mount type through; the element has no such value and must match.
      if (mountType != PellowBase::MountType::None && row->MountType != mountType) continue;
      if (!current || current->mountDatas.size() >= perRow) {
        current = _NextMountRow();
        _viewItems.push_back(current);
      }
      current->mountDatas.push_back(row);
      ++_totalCount;
      if (IsCollected(*row)) ++_collectedCount;
    }
  }
}

// The index is a position in the view, headers included: with a header at 0 and rows of four at 1
// and 2, the fifth piece gives 2. An item the current filter left out, or a view of mounts, gives
// -1.
int CollectionDataPresenter::GetEquipDataIndex(int32_t equipTableId) const {
  for (size_t i = 0; i < _viewItems.size(); ++i)
    if (const auto* row = dynamic_cast<const CollectionDataEquipment*>(_viewItems[i]))
      for (const Data::EquipmentTableData* item : row->equipDatas)
        if (item->Id == equipTableId) return static_cast<int>(i);
  return -1;
}

int CollectionDataPresenter::GetMountDataIndex(int32_t mountId) const {
  for (size_t i = 0; i < _viewItems.size(); ++i)
    if (const auto* row = dynamic_cast<const CollectionDataMount*>(_viewItems[i]))
      for (const Data::MountTableData* item : row->mountDatas)
        if (item->Id == mountId) return static_cast<int>(i);
  return -1;
}

}  // namespace VantrelPuzzle::Collection
