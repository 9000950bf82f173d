#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Hero {

// Least form: the collection window and its two tabs.
class UICollection : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UICollection)
  ENGINE_COMPONENT(UICollection)
  void ClickEquipmentCollection();
  void ClickCharacterCollection();
};

}  // namespace VantrelPuzzle::Hero
