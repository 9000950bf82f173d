/*
 * Offers "All" and one entry per configured element, and turns a clicked entry into
 * SelectedElement. Awake builds the labels first because the later steps use their count or text.
 */
#include "hero/collection/DropdownElement.h"

#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "gameui/common/VantrelString.h"
#include "hero/collection/DropdownLabels.h"

namespace VantrelPuzzle::Collection {

void DropdownElement::Awake() {
  _labels.assign(1, Localization::GetLocalString("Common/UI_All"));
  for (PellowBase::CharacterElementType element : elements)
    _labels.push_back(VantrelString::GetCharacterElementString(element));
  _Init(EntryCount());
  SetDropdownLabels(*this, _labels);
  _SelectDefault();
}

void DropdownElement::_SelectDefault() {
  SelectedElement = PellowBase::CharacterElementType::ALL;
  ShowDropdownLabel(*this, _labels, 0);
}

void DropdownElement::ClickDropdownButton(int buttonIndex) {
  if (buttonIndex < 0 || buttonIndex >= EntryCount()) {
    Engine::Log::Errorf("collection: DropdownElement has no entry {} of {}", buttonIndex, EntryCount());
    return;
  }
  // Entry 0 has no counterpart in `elements`, so the list is shifted by one: index 3 reads
  // elements[2], Wind by default.
  if (buttonIndex == 0)
    SelectedElement = PellowBase::CharacterElementType::ALL;
  else
    SelectedElement = elements[static_cast<size_t>(buttonIndex - 1)];
  ShowDropdownLabel(*this, _labels, buttonIndex);
  // Runs after the selection is stored, so a listener reads the new choice.
  if (_onDropdownChanged) _onDropdownChanged();
}

}  // namespace VantrelPuzzle::Collection
