#pragma once
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "engine/core/TypeName.h"
#include "framework/ui/Dropdown.h"

namespace VantrelPuzzle::Collection {

// The mount-type choice of the mount bar: every type, then each of `mountType`.
class DropdownMount : public Drovane::Dropdown {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, DropdownMount)
  ENGINE_COMPONENT(DropdownMount)

  std::vector<PellowBase::MountType> mountType{PellowBase::MountType::Bull, PellowBase::MountType::Horse};
  // None is every type.
  PellowBase::MountType SelectedMountType = PellowBase::MountType::None;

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
