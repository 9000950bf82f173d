#pragma once
#include <cstdint>
#include <string>

#include "data/TableEnums.h"

namespace VantrelPuzzle::Network {

// Least forms of the mirror's hero, main-quest and pop-up store records, until
// the mirror work brings the shared-model records.
struct HeroData {
  int32_t HeroId = 0;
};

struct MainQuestData {
  int32_t QuestTableId = 0;
  Data::QuestProgressState State = Data::QuestProgressState::ONGOING;
};

struct ClientPopupStoreData {
  int32_t StoreId = 0;
  bool isPopuped = false;
};

}  // namespace VantrelPuzzle::Network
