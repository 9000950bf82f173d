#pragma once
#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Shop {

// Least form: the shop window; its Init cancels the "UIShop" input lock.
class UIShop : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, UIShop)
  ENGINE_COMPONENT(UIShop)
  void Init(PellowBase::ItemType shotcutTarget, Data::MainShopTabType shopTapType);
};

}  // namespace VantrelPuzzle::Shop
