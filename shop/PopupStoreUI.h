#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "network/state/ClientPopupStoreData.h"

namespace VantrelPuzzle::Shop {

// Least form: the pop-up store window. Showing an offer marks it shown in the
// mirror and records the call.
class PopupStoreUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, PopupStoreUI)
  ENGINE_COMPONENT(PopupStoreUI)
  void ShowPopupStore(const Network::ClientPopupStoreData& showData);
};

}  // namespace VantrelPuzzle::Shop
