#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Hero {

// Least form: the inventory window.
class InventoryUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, InventoryUI)
  ENGINE_COMPONENT(InventoryUI)
  void RefreshAllShowItems();
};

}  // namespace VantrelPuzzle::Hero
