#pragma once
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/core/TypeName.h"
#include "framework/ui/Dropdown.h"

namespace VantrelPuzzle::Collection {

// The hero choice of the equipment bar: every hero, then the hero table's
// rows in their order.
class DropdownHero : public Drovane::Dropdown {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, DropdownHero)
  ENGINE_COMPONENT(DropdownHero)

  // 0 is every hero, i the hero table's row i - 1.
  int SelectedIndex = 0;

  // Builds the menu (entry 0 is "every"), then takes the default.
  void Awake() override;
  // Back to the default without notice.
  void OnDisable() override { _SelectDefault(); }
  void ClickDropdownButton(int buttonIndex) override;
  int EntryCount() const { return static_cast<int>(_labels.size()); }

 protected:
  void _SelectDefault();

 private:
  std::vector<std::string> _labels;
};

}  // namespace VantrelPuzzle::Collection
