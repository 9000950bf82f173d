/*
 * Offers "All" and one entry per configured mount type, and turns a clicked entry into
 * SelectedMountType. Labels come first in Awake because the entry count is their number.
 */
#include "hero/collection/DropdownMount.h"

#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "gameui/common/VantrelString.h"
#include "hero/collection/DropdownLabels.h"

namespace VantrelPuzzle::Collection {

void DropdownMount::Awake() {
  _labels.assign(1, Localization::GetLocalString("Common/UI_All"));
  for (PellowBase::MountType type : mountType) _labels.push_back(VantrelString::GetMountTypeString(type));
  _Init(EntryCount());
  SetDropdownLabels(*this, _labels);
  _SelectDefault();
}

void DropdownMount::_SelectDefault() {
  SelectedMountType = PellowBase::MountType::None;
  ShowDropdownLabel(*this, _labels, 0);
}

void DropdownMount::ClickDropdownButton(int buttonIndex) {
  if (buttonIndex < 0 || buttonIndex >= EntryCount()) {
    Engine::Log::Errorf("collection: DropdownMount has no entry {} of {}", buttonIndex, EntryCount());
    return;
  }
  // The "All" entry shifts the list by one: with the default types, index 1 reads mountType[0],
  // Bull, and index 2 reads Horse.
  if (buttonIndex == 0)
    SelectedMountType = PellowBase::MountType::None;
  else
    SelectedMountType = mountType[static_cast<size_t>(buttonIndex - 1)];
  ShowDropdownLabel(*this, _labels, buttonIndex);
  // Comes last so that a listener sees the new type.
  if (_onDropdownChanged) _onDropdownChanged();
}

}  // namespace VantrelPuzzle::Collection
