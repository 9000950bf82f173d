#pragma once
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/core/TypeName.h"
#include "framework/ui/Dropdown.h"

namespace VantrelPuzzle::Collection {

// An element choice: every element, then each of `elements`.
class DropdownElement : public Drovane::Dropdown {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, DropdownElement)
  ENGINE_COMPONENT(DropdownElement)

  std::vector<PellowBase::CharacterElementType> elements{
      PellowBase::CharacterElementType::Fire, PellowBase::CharacterElementType::Ice,
      PellowBase::CharacterElementType::Wind, PellowBase::CharacterElementType::Light,
      PellowBase::CharacterElementType::Dark};
  PellowBase::CharacterElementType SelectedElement = PellowBase::CharacterElementType::ALL;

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
