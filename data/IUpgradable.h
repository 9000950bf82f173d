#pragma once
#include <cstdint>

#include "data/ClientCollectionData.h"

// The collection screens' view of a row that grows by grade (equipment and
// mounts); the collection screens own these interfaces once they exist.
namespace VantrelPuzzle::Collection {

class IUpgradable {
 public:
  virtual ~IUpgradable() = default;
  virtual int32_t GetTableId() const = 0;
  virtual int32_t GetCollectionExp(int32_t currentGrade) const = 0;
  virtual int32_t GetCountForUpgrade(int32_t currentGrade) const = 0;
  virtual int32_t GetItemIdForUpgrade(int32_t currentGrade) const = 0;
  virtual int32_t GetItemCountForUpgrade(int32_t currentGrade) const = 0;
  virtual bool IsUpgradable(const Network::ClientCollectionData& record) const = 0;
};

// Marker of rows the collection screens list (equipment sets).
class ICollectionData {
 public:
  virtual ~ICollectionData() = default;
};

}  // namespace VantrelPuzzle::Collection
