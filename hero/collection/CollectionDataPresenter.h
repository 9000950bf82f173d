#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "PellowEnums.h"
#include "data/IUpgradable.h"

namespace VantrelPuzzle::Data {
class EquipmentTableData;
class EquipmentSetTableData;
class MountTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Collection {

// The four kinds of entry the collection lists show.
class CollectionDataRarity : public ICollectionData {
 public:
  PellowBase::EquipmentRarityType rarity = PellowBase::EquipmentRarityType::None;
};

class CollectionDataEquipment : public ICollectionData {
 public:
  std::vector<const Data::EquipmentTableData*> equipDatas;
};

class CollectionDataMount : public ICollectionData {
 public:
  std::vector<const Data::MountTableData*> mountDatas;
};

// The catalogue behind every collection list: built once per run from the
// design tables, then cut into rows of a slot, element or hero on each filter.
// Row objects are reused from filter to filter, so a filter allocates nothing
// once the lists have grown to their size.
class CollectionDataPresenter {
 public:
  static CollectionDataPresenter& Instance();

  void InitEquipment();
  void InitMount();
  void ApplyEquipmentFilter(PellowBase::EquipmentSlotType slotType, int32_t heroId, int rowCount);
  void ApplyEquipmentSetFilter(int32_t heroId);
  void ApplyMountFilter(PellowBase::CharacterElementType elementType, PellowBase::MountType mountType,
                        int mountRowCount);
  int GetEquipDataIndex(int32_t equipTableId) const;
  int GetMountDataIndex(int32_t mountId) const;

  const std::vector<const ICollectionData*>& ViewItems() const { return _viewItems; }
  int TotalCount() const { return _totalCount; }
  int CollectedCount() const { return _collectedCount; }

  // Forgets the catalogues, so the next Init reads the tables again (tests load other tables).
  void Reset();

  static bool IsCollected(const Data::EquipmentTableData& row);
  static bool IsCollected(const Data::MountTableData& row);
  static bool IsComplete(const Data::EquipmentSetTableData& set);

 private:
  // Legend, Epic, Rare, Normal.
  static constexpr int kRarityCount = 4;
  static int RarityIndex(PellowBase::EquipmentRarityType rarity);

  CollectionDataEquipment* _NextEquipRow();
  CollectionDataMount* _NextMountRow();
  void _Clear();

  bool _equipmentBuilt = false;
  bool _mountBuilt = false;
  // The rows the catalogues point into: tables loaded again (a new root) are
  // read again, never read through pointers into the old ones.
  std::pair<const void*, size_t> _equipmentSource{};
  std::pair<const void*, size_t> _mountSource{};
  std::array<CollectionDataRarity, kRarityCount> _headers;
  // The catalogue by rarity, each in design order.
  std::vector<const Data::EquipmentTableData*> legendEquipment, epicEquipment, rareEquipment, normalEquipment;
  std::vector<const Data::MountTableData*> legendMount, epicMount, rareMount, normalMount;
  std::vector<const Data::EquipmentSetTableData*> _sets;
  // The lists above in the order Legend, Epic, Rare, Normal.
  std::array<std::vector<const Data::EquipmentTableData*>*, kRarityCount> _EquipmentLists() {
    return {&legendEquipment, &epicEquipment, &rareEquipment, &normalEquipment};
  }
  std::array<std::vector<const Data::MountTableData*>*, kRarityCount> _MountLists() {
    return {&legendMount, &epicMount, &rareMount, &normalMount};
  }

  std::vector<std::unique_ptr<CollectionDataEquipment>> _equipRows;
  std::vector<std::unique_ptr<CollectionDataMount>> _mountRows;
  size_t _usedEquipRows = 0;
  size_t _usedMountRows = 0;

  std::vector<const ICollectionData*> _viewItems;
  int _totalCount = 0;
  int _collectedCount = 0;
};

}  // namespace VantrelPuzzle::Collection
