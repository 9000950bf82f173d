#pragma once
#include <map>
#include <set>
#include <vector>

#include "data/StageTable.h"
#include "data/TableEnums.h"
#include "engine/Ref.h"
#include "lobby/IContent.h"

namespace VantrelPuzzle::Lobby {

// The contents still locked by their design-table conditions, the locked
// buttons waiting for them, and the re-check that opens them. Computed from
// the mirror during boot; nothing is saved. Until PrepareLockedContents runs,
// everything counts as open.
class ContentsUnlockManager {
 public:
  // Rebuilds the locked set from the table rows whose conditions do not hold.
  // Two locked rows of one type are a table error: logged, the first kept.
  static void PrepareLockedContents();
  // A type without a table row is always open.
  static bool IsUnlock(Data::ContentsType contentsType);
  // Re-checks, in table order, the locked rows that list the condition type;
  // each that now holds is opened: its buttons are told, its banner queued.
  static void UpdateUnlockCondition(Data::UnlockConditionType unlockConditionType);
  // The same button twice is kept once.
  static void RegistContents(Data::ContentsType contentsType, IContent* content);
  static void UnRegistContents(Data::ContentsType contentsType, IContent* content);
  // An OK box with the first row's unlock description.
  static void ShowContentsUnlockInfo(Data::ContentsType contentsType);

  // The locked types (tests may fill it directly; such a type has no row to re-check).
  static std::set<Data::ContentsType>& LockedContents() {
    static std::set<Data::ContentsType> locked;
    return locked;
  }
  // The row that locks the type, or null.
  static const Data::ContentsUnlockData* LockedRow(Data::ContentsType contentsType);
  static size_t RegisteredCount(Data::ContentsType contentsType);
  static void ResetForTests();

 private:
  struct LockedEntry {
    size_t tableOrder = 0;
    Data::ContentsUnlockData row;
  };
  static std::map<Data::ContentsType, LockedEntry>& _lockedContents();
  static std::map<Data::ContentsType, std::vector<IContent*>>& _registedContents();
  static std::vector<std::vector<Data::ContentsType>>& _listPool();
};

}  // namespace VantrelPuzzle::Lobby
