/*
 * Binds one row's controls to the callbacks given at construction. The constructor looks the
 * elements up by name, sets the toggles' starting state and adds listeners that pass this
 * controller on; afterwards only SetTexts changes the row.
 */
#include "devtools/dev/testscene/PartSelectItemController.h"

namespace VantrelPuzzle::DevTools {

using namespace Engine::UIElements;

PartSelectItemController::PartSelectItemController(VisualElement* rowElement, GameItem::CHARACTER_PARTS_TYPE type,
                                                   std::any data, RowCallback onPrevious, RowCallback onNext,
                                                   ToggleCallback onRandomToggled, ToggleCallback onShowToggled)
    : row(rowElement),
      partsType(type),
      userData(std::move(data)),
      _onPrevious(std::move(onPrevious)),
      _onNext(std::move(onNext)),
      _onRandom(std::move(onRandomToggled)),
      _onShow(std::move(onShowToggled)) {
  if (!row) return;
  title = row->Q<Label>("TextTitle");
  parts = row->Q<Label>("TextParts");
  buttonLeft = row->Q<Button>("ButtonLeft");
  buttonRight = row->Q<Button>("ButtonRight");
  randomToggle = row->Q<Toggle>("RandomToggle");
  showToggle = row->Q<Toggle>("ShowToggle");
  // The elements may outlive this controller: listeners test that it lives.
  std::weak_ptr<bool> alive = _alive;
  // A template may lack a control: its pointer then stays null and nothing is bound.
  if (buttonLeft)
    buttonLeft->clicked.AddListener([this, alive] {
      if (alive.lock() && _onPrevious) _onPrevious(*this);
    });
  if (buttonRight)
    buttonRight->clicked.AddListener([this, alive] {
      if (alive.lock() && _onNext) _onNext(*this);
    });
  if (randomToggle) {
    // The starting values, random lock off here and show on below, match SelectItemData's
    // defaults, so they are set without a notification.
    randomToggle->SetValueWithoutNotify(false);
    randomToggle->SetEnabled(isParts());
    randomToggle->valueChanged.AddListener([this, alive](bool v) {
      if (alive.lock() && _onRandom) _onRandom(*this, v);
    });
  }
  if (showToggle) {
    showToggle->SetValueWithoutNotify(true);
    showToggle->SetEnabled(isParts());
    showToggle->valueChanged.AddListener([this, alive](bool v) {
      if (alive.lock() && _onShow) _onShow(*this, v);
    });
  }
}

// The title is more than display text: PartSelectListController picks a row's action by
// titleText(), so pass the same title on each update.
void PartSelectItemController::SetTexts(const std::string& titleValue, const std::string& partsValue) {
  if (title) title->text = titleValue;
  if (parts) parts->text = partsValue;
}

}  // namespace VantrelPuzzle::DevTools
