#pragma once
#include <set>

#include "data/TableEnums.h"

namespace VantrelPuzzle::Lobby {

// Least form: a content is unlocked unless it is in the locked set (empty
// until the unlock work fills it; tests fill it directly).
class ContentsUnlockManager {
 public:
  static bool IsUnlock(Data::ContentsType contentsType);
  static void ShowContentsUnlockInfo(Data::ContentsType contentsType);
  static std::set<Data::ContentsType>& LockedContents() {
    static std::set<Data::ContentsType> locked;
    return locked;
  }
};

}  // namespace VantrelPuzzle::Lobby
