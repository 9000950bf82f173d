#pragma once
#include "PellowRecords.h"

namespace VantrelPuzzle::Network {

// One pop-up store offer as the server announced it, plus whether the pop-up
// store window already showed it.
class ClientPopupStoreData : public PellowBase::ShopPopUpStoreProceesionData {
 public:
  ClientPopupStoreData() = default;
  explicit ClientPopupStoreData(const PellowBase::ShopPopUpStoreProceesionData& data)
      : PellowBase::ShopPopUpStoreProceesionData(data) {}

  bool isPopuped = false;
};

}  // namespace VantrelPuzzle::Network
